/*
 * Checks the store of past answers directly, then drives the line editor through searches of that
 * store, key by key. The search cases are rows of a table: one test body gives a fresh editor the
 * same four answers, presses the row's keys, and compares the last key's outcome, the line with
 * its cursor, and the search prompt. Rows share no editor, so a row has to press whatever it
 * depends on, even an earlier search whose query it wants to take up again. The closing tests hand
 * text over in one call and look at what an accepted match adds to the store.
 */
#include "console/editor/history.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "console/editor/line_editing.h"
#include "editing_keys.h"

namespace {

// Copies the store out, oldest first, so that one expectation can compare the whole history.
std::vector<std::wstring> entries(const History& history) {
  std::vector<std::wstring> all;
  for (std::size_t i = 0; i < history.size(); ++i) all.push_back(history[i]);
  return all;
}

TEST(HistoryTest, KeepsTheLastThousandAnswers) {
  History history;
  // The bound is inclusive, so 1001 answers go in, "0" to "1000", one more than fits. "0" is
  // pushed out and index 0 then holds "1".
  for (int i = 0; i <= 1000; ++i) history.add(std::to_wstring(i));
  ASSERT_EQ(history.size(), History::kCapacity);
  EXPECT_EQ(history[0], L"1");
  EXPECT_EQ(history[999], L"1000");
}

TEST(HistoryTest, KeepsNoEmptyAnswerAndNoRepeatInARow) {
  History history;
  // The empty answer is dropped without parting its neighbours: the second "Night" still counts as
  // a repeat of the first. The one after "1987" stays, because only a repeat of the newest kept
  // answer is refused.
  for (const wchar_t* given :
       {L"Night", L"", L"Night", L"1987", L"Night", L"Night"}) {
    history.add(given);
  }
  EXPECT_EQ(entries(history),
            (std::vector<std::wstring>{L"Night", L"1987", L"Night"}));
}

// Keys pressed at a new answer after these answers, oldest first: the line
// they leave (with | at the cursor), the prompt before it, and what the last
// key asks of the loop.
const std::vector<std::wstring> kAnswers = {L"Night Harbor", L"Amber Fields",
                                            L"Night Tide", L"1987"};

// `prompt` is nullopt where the keys must have ended the search. A row leaves `last` out when its
// final key redraws without ringing the bell.
struct Case {
  const char* what;
  Keys keys;
  std::wstring line;
  std::optional<std::wstring> prompt;
  EditOutcome last = {EditAction::kRedraw};
};

// GoogleTest prints a failing row through this, and finds it because it stands in the same
// namespace as Case.
std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.what;
}

class HistorySearchTest : public testing::TestWithParam<Case> {};

TEST_P(HistorySearchTest, FindsAnswersAsAShellDoes) {
  const Case& c = GetParam();
  LineEditing editing;
  answer(editing, kAnswers);
  // Has to run before the two checks below, which read the state these keys leave behind.
  EXPECT_EQ(press(editing, c.keys), c.last);
  EXPECT_EQ(marked(editing.line()), c.line);
  EXPECT_EQ(editing.searchPrompt(), c.prompt);
}

// These stop at the opening quote; a row adds the query and the closing quote, colon and blank
// itself.
const std::wstring kReverse = L"(reverse-i-search)`";
const std::wstring kFailedReverse = L"(failed reverse-i-search)`";
// The flag is the bell. A failed search rings it and still redraws, since the prompt has to
// change.
constexpr EditOutcome kFailed{EditAction::kRedraw, true};
const Keys kSearchBack = ctrl('R');
const Keys kSearchOn = ctrl('S');

// Matches are places within answers, not just answers. With the query "i", "Night Tide" matches at
// index 7, the next Ctrl-R moves to index 1 of the same answer, and another goes to index 7 of
// "Amber Fields", giving "Amber F|ields". A failing query keeps the last match: "Harz" stays where
// "Har" was found, so one Backspace is enough to bring back the plain prompt.
INSTANTIATE_TEST_SUITE_P(
    Search, HistorySearchTest,
    testing::Values(
        Case{"Ctrl-R finds the latest answer holding the query",
             kSearchBack + typed(L"Ni"), L"|Night Tide", kReverse + L"Ni': "},
        Case{"Ctrl-R begun shows the line as it is", typed(L"x") + kSearchBack,
             L"x|", kReverse + L"': "},
        Case{"Ctrl-R again finds the next older",
             kSearchBack + typed(L"Ni") + kSearchBack, L"|Night Harbor",
             kReverse + L"Ni': "},
        Case{"Ctrl-R again goes back within an answer, then to older ones",
             kSearchBack + typed(L"i") + kSearchBack + kSearchBack,
             L"Amber F|ields", kReverse + L"i': "},
        Case{"a query found nowhere fails, the match staying",
             kSearchBack + typed(L"Night") + kSearchBack + kSearchBack,
             L"|Night Harbor", kFailedReverse + L"Night': ", kFailed},
        Case{"a query that fails at once leaves the line as it was",
             typed(L"x") + kSearchBack + typed(L"zz"), L"x|",
             kFailedReverse + L"zz': ", kFailed},
        Case{"Backspace shortens the query, the match staying",
             kSearchBack + typed(L"Harz") + kBackspace, L"Night |Harbor",
             kReverse + L"Har': "},
        Case{"Backspace on an empty query rings the bell",
             kSearchBack + kBackspace,
             L"|",
             kReverse + L"': ",
             {EditAction::kNothing, true}},
        Case{"Ctrl-S finds a newer answer",
             key(EditKey::kUp) + key(EditKey::kUp) + key(EditKey::kUp) +
                 key(EditKey::kUp) + kSearchOn + typed(L"Ni"),
             L"|Night Tide", L"(i-search)`Ni': "},
        Case{"Ctrl-S after Ctrl-R turns the search round",
             kSearchBack + typed(L"Ni") + kSearchBack + kSearchOn,
             L"|Night Tide", L"(i-search)`Ni': "},
        Case{"Ctrl-S beyond the newest fails",
             kSearchBack + typed(L"Tide") + kSearchOn, L"Night |Tide",
             L"(failed i-search)`Tide': ", kFailed},
        Case{"Enter takes the match as the answer",
             typed(L"x") + kSearchBack + typed(L"Fie") + kEnter,
             L"Amber |Fields",
             std::nullopt,
             {EditAction::kAccept}},
        Case{"Enter with nothing found takes the line as it was",
             typed(L"x") + kSearchBack + typed(L"zz") + kEnter,
             L"x|",
             std::nullopt,
             {EditAction::kAccept}},
        Case{"Ctrl-G gives the line back as before the search",
             typed(L"Night x") + key(EditKey::kLeft) + kSearchBack +
                 typed(L"Fie") + ctrl('G'),
             L"Night |x", std::nullopt},
        Case{"Escape gives the line back too",
             typed(L"x") + kSearchBack + typed(L"Fie") + key(EditKey::kEscape),
             L"x|", std::nullopt},
        Case{"the line given back keeps its undo steps",
             typed(L"Night Harbor") + kSearchBack + typed(L"Am") + ctrl('G') +
                 ctrl('_'),
             L"Night |", std::nullopt},
        Case{"another key ends the search with the match, then acts",
             kSearchBack + typed(L"Harbor") + ctrl('E'), L"Night Harbor|",
             std::nullopt},
        Case{"typing after a move edits the match",
             kSearchBack + typed(L"Harbor") + ctrl('A') + typed(L"The "),
             L"The |Night Harbor", std::nullopt},
        Case{"a key of no meaning leaves the search on",
             kSearchBack + typed(L"Harbor") +
                 Keys{{KeyEvent::Kind::kCursorReport, 0, EditKey::kUp, 1, 1}},
             L"Night |Harbor",
             kReverse + L"Harbor': ",
             {EditAction::kNothing}},
        Case{"Up after a search recalls the answer before the match",
             kSearchBack + typed(L"Tide") + key(EditKey::kUp), L"Amber Fields|",
             std::nullopt},
        Case{"Down after a search recalls the answer after the match",
             kSearchBack + typed(L"Harbor") + key(EditKey::kDown),
             L"Amber Fields|", std::nullopt},
        Case{"Down from a match comes back to the line being typed",
             typed(L"x") + kSearchBack + typed(L"Tide") + key(EditKey::kDown) +
                 key(EditKey::kDown),
             L"x|", std::nullopt},
        Case{
            "Ctrl-R on an empty query takes up the last search's",
            kSearchBack + typed(L"Amb") + ctrl('G') + kSearchBack + kSearchBack,
            L"|Amber Fields", kReverse + L"Amb': "},
        Case{"Ctrl-R on an empty query with none before rings the bell",
             typed(L"x") + kSearchBack + kSearchBack, L"x|", kReverse + L"': ",
             kFailed},
        Case{"the query holds what Ctrl-V quotes",
             kSearchBack + Keys{{KeyEvent::Kind::kText, L'\t'}}, L"|",
             kFailedReverse + L"\t': ", kFailed}),
    NamedByWhat());

TEST(HistorySearchInsertTest, TextInAtOnceGoesIntoTheQuery) {
  LineEditing editing;
  answer(editing, kAnswers);
  press(editing, ctrl('R'));
  // The three characters are searched for as one query, found at index 6 of "Amber Fields".
  EXPECT_EQ(editing.insert(L"Fie"), (EditOutcome{EditAction::kRedraw}));
  EXPECT_EQ(marked(editing.line()), L"Amber |Fields");
  // Later text joins the query instead of replacing it. "Fiezz" is in no answer, so the bell
  // rings.
  EXPECT_EQ(editing.insert(L"zz"), (EditOutcome{EditAction::kRedraw, true}));
  EXPECT_EQ(editing.searchPrompt(), kFailedReverse + L"Fiezz': ");
}

TEST(HistorySearchInsertTest, AnAnswerTakenFromASearchIsKeptAsTheNewest) {
  LineEditing editing;
  answer(editing, kAnswers);
  press(editing, ctrl('R') + typed(L"Fie") + kEnter);
  EXPECT_EQ(entries(editing.history()).back(), L"Amber Fields");
  // "Amber Fields" was already stored, but "1987" was the newest, so this is no repeat in a row:
  // the count goes from 4 to 5 and the older copy stays.
  EXPECT_EQ(editing.history().size(), kAnswers.size() + 1);
}

}  // namespace
