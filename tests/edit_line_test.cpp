/*
 * Runs EditLine's commands on short lines and checks the text, the cursor, what a command returned
 * and how undo goes back. In the tables, a line is built from text with a | for the cursor, the
 * case's command runs on it, and the result is written back in the same notation to be compared.
 * Two adapters give commands that return a bool and commands that return killed text one
 * signature, so that both fit the same table. The undo tests call EditLine directly, because they
 * need several commands on one line.
 */
#include "console/editor/edit_line.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "case_name.h"

namespace {

// Lines are written with a | where the cursor stands: "Night| Harbor".
EditLine lineOf(std::wstring_view marked) {
  // The text must hold a |, or find gives npos and erase throws std::out_of_range. The place is
  // taken before the mark is erased, and stays right as the cursor: "Night| Harbor" gives 5.
  const std::size_t cursor = marked.find(L'|');
  std::wstring text(marked);
  text.erase(cursor, 1);
  EditLine line;
  line.reset(text);
  // Needed after reset, which leaves the cursor at the end of the text. Neither call leaves a step
  // to undo, so a line built here starts with an empty history.
  line.moveTo(cursor);
  return line;
}

std::wstring marked(const EditLine& line) {
  std::wstring text = line.text();
  // The cursor counts wchar_t elements, not what the screen shows: after Cafe and its accent it is
  // 5. A cursor equal to the size is valid here and puts the mark at the end.
  text.insert(line.cursor(), 1, L'|');
  return text;
}

// Cases run in a UTF-8 locale, where the widths of marks and the cases of
// letters beyond ASCII are known.
template <typename Param>
class InUtf8 : public testing::TestWithParam<Param> {
 protected:
  void SetUp() override {
    // newlocale gives a null locale when the system has no such locale; the test is then skipped,
    // but TearDown still runs, hence its checks.
    if (utf8 == locale_t{}) GTEST_SKIP() << "no C.UTF-8 locale";
    // Changes the locale of this thread only, and keeps the former one to be put back.
    saved = uselocale(utf8);
  }
  void TearDown() override {
    // The former locale comes back before the other is freed, since a locale still in use must not
    // be freed.
    if (saved != locale_t{}) uselocale(saved);
    if (utf8 != locale_t{}) freelocale(utf8);
  }
  // The fixture is built anew for every test, so each loads and frees its own locale. Only the
  // character type category is asked for, which is what widths and letter cases depend on.
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  locale_t saved{};
};

// One command on one line: the line after it, and what it took.
struct Case {
  const char* what;
  std::function<std::wstring(EditLine&)> command;
  std::wstring_view before;
  std::wstring_view after;
  // Left out by cases whose kill has nothing to take, where an empty text is expected.
  std::wstring_view killed = {};
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.what;
}

// A command that gives whether it did anything: "1" or "0" for `killed`.
template <bool (EditLine::*Command)()>
std::wstring done(EditLine& line) {
  // The command is a template argument, so each instance is a plain function that std::function
  // can hold.
  return (line.*Command)() ? L"1" : L"0";
}
template <std::wstring (EditLine::*Command)()>
std::wstring kills(EditLine& line) {
  return (line.*Command)();
}

class EditLineTest : public InUtf8<Case> {};

TEST_P(EditLineTest, DoesWhatTheKeyDoes) {
  const Case& c = GetParam();
  EditLine line = lineOf(c.before);
  // This has to come first, as it is the call that changes the line examined next.
  EXPECT_EQ(c.command(line), c.killed);
  EXPECT_EQ(marked(line), c.after);
}

// Cafe and a combining acute accent: what the screen shows as Café.
INSTANTIATE_TEST_SUITE_P(
    Moves, EditLineTest,
    testing::Values(
        Case{"Left", done<&EditLine::moveUnitLeft>, L"Night|", L"Nigh|t", L"1"},
        Case{"Left at the start", done<&EditLine::moveUnitLeft>, L"|Night",
             L"|Night", L"0"},
        Case{"Left over an accent and its letter",
             done<&EditLine::moveUnitLeft>, L"Cafe\u0301|", L"Caf|e\u0301",
             L"1"},
        Case{"Right", done<&EditLine::moveUnitRight>, L"|Night", L"N|ight",
             L"1"},
        Case{"Right at the end", done<&EditLine::moveUnitRight>, L"Night|",
             L"Night|", L"0"},
        Case{"Right over a letter and its accent",
             done<&EditLine::moveUnitRight>, L"Caf|e\u0301", L"Cafe\u0301|",
             L"1"},
        Case{"Alt-b", done<&EditLine::moveWordLeft>, L"Night Harbor|",
             L"Night |Harbor", L"1"},
        Case{"Alt-b over punctuation", done<&EditLine::moveWordLeft>,
             L"O'Brien, |", L"O'|Brien, ", L"1"},
        Case{"Alt-f", done<&EditLine::moveWordRight>, L"|Night Harbor",
             L"Night| Harbor", L"1"},
        Case{"Home", done<&EditLine::moveToStart>, L"Night| Harbor",
             L"|Night Harbor", L"1"},
        Case{"End", done<&EditLine::moveToEnd>, L"Night| Harbor",
             L"Night Harbor|", L"1"}),
    NamedByWhat());

// Two ideas of a word are at work. Ctrl-W goes back to a blank and takes "O'Brien  " whole, while
// Alt-Backspace stops at the apostrophe and takes "Brien". Killed text is returned in reading
// order even when it was taken backwards, and Alt-d includes the blanks it crosses to reach a
// word.
INSTANTIATE_TEST_SUITE_P(
    Deletions, EditLineTest,
    testing::Values(
        Case{"Backspace", done<&EditLine::deleteUnitBefore>, L"Nightx|",
             L"Night|", L"1"},
        Case{"Backspace at the start", done<&EditLine::deleteUnitBefore>,
             L"|Night", L"|Night", L"0"},
        Case{"Backspace takes a letter with its accent",
             done<&EditLine::deleteUnitBefore>, L"Cafe\u0301|", L"Caf|", L"1"},
        Case{"Delete", done<&EditLine::deleteUnitAfter>, L"|xNight", L"|Night",
             L"1"},
        Case{"Delete at the end", done<&EditLine::deleteUnitAfter>, L"Night|",
             L"Night|", L"0"},
        Case{"Delete takes a letter with its accent",
             done<&EditLine::deleteUnitAfter>, L"Caf|e\u0301s", L"Caf|s", L"1"},
        Case{"Ctrl-U", kills<&EditLine::killToStart>, L"Night |Harbor",
             L"|Harbor", L"Night "},
        Case{"Ctrl-U at the start", kills<&EditLine::killToStart>, L"|Night",
             L"|Night"},
        Case{"Ctrl-K", kills<&EditLine::killToEnd>, L"Night| Harbor", L"Night|",
             L" Harbor"},
        Case{"Ctrl-K at the end", kills<&EditLine::killToEnd>, L"Night|",
             L"Night|"},
        Case{"Ctrl-W takes punctuation and the blanks after the word",
             kills<&EditLine::killBlankWordBefore>, L"x O'Brien  |", L"x |",
             L"O'Brien  "},
        Case{"Alt-Backspace stops at punctuation",
             kills<&EditLine::killWordBefore>, L"x O'Brien|", L"x O'|",
             L"Brien"},
        Case{"Alt-Backspace in a word", kills<&EditLine::killWordBefore>,
             L"Night Har|bor", L"Night |bor", L"Har"},
        Case{"Alt-d", kills<&EditLine::killWordAfter>, L"|Night Harbor",
             L"| Harbor", L"Night"},
        Case{"Alt-d over the blanks before the word",
             kills<&EditLine::killWordAfter>, L"Night| Harbor!", L"Night|!",
             L" Harbor"}),
    NamedByWhat());

// Both swaps leave the cursor after the second of the pair. What lies between two words stays in
// place: "The Harbor, Night" becomes "The Night, Harbor". An accent travels with its letter. With
// nothing before the cursor to swap with, the command returns false and the line is unchanged.
INSTANTIATE_TEST_SUITE_P(
    Transpositions, EditLineTest,
    testing::Values(
        Case{"Ctrl-T", done<&EditLine::transposeUnits>, L"Nigt|h Harbor",
             L"Night| Harbor", L"1"},
        Case{"Ctrl-T at the end swaps the two before",
             done<&EditLine::transposeUnits>, L"Nigth|", L"Night|", L"1"},
        Case{"Ctrl-T with an accent", done<&EditLine::transposeUnits>,
             L"Cafe\u0301f|", L"Caffe\u0301|", L"1"},
        Case{"Ctrl-T at the start", done<&EditLine::transposeUnits>, L"|Night",
             L"|Night", L"0"},
        Case{"Ctrl-T on one unit", done<&EditLine::transposeUnits>, L"N|",
             L"N|", L"0"},
        Case{"Alt-t between two words", done<&EditLine::transposeWords>,
             L"Harbor |Night", L"Night Harbor|", L"1"},
        Case{"Alt-t in the second word", done<&EditLine::transposeWords>,
             L"Harbor Ni|ght!", L"Night Harbor|!", L"1"},
        Case{"Alt-t at the end swaps the last two",
             done<&EditLine::transposeWords>, L"The Harbor, Night|",
             L"The Night, Harbor|", L"1"},
        Case{"Alt-t at the end after blanks", done<&EditLine::transposeWords>,
             L"Harbor Night  |", L"Night Harbor|  ", L"1"},
        Case{"Alt-t in the first word", done<&EditLine::transposeWords>,
             L"Ni|ght Harbor", L"Ni|ght Harbor", L"0"},
        Case{"Alt-t with one word", done<&EditLine::transposeWords>,
             L"  Night|", L"  Night|", L"0"}),
    NamedByWhat());

// These commands work from the cursor to the end of the word, not from its beginning: "nig|ht"
// becomes "nigHT" and "ni|GHT" becomes "niGht". They return true when only the cursor moved. The
// literals with \xdcff are split because a and b would otherwise be read as further digits of the
// escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditLineTest,
    testing::Values(
        Case{"Alt-u", done<&EditLine::upcaseWord>, L"|night harbor",
             L"NIGHT| harbor", L"1"},
        Case{"Alt-u from inside a word", done<&EditLine::upcaseWord>,
             L"nig|ht harbor", L"nigHT| harbor", L"1"},
        Case{"Alt-u over the blanks before the word",
             done<&EditLine::upcaseWord>, L"night| harbor", L"night HARBOR|",
             L"1"},
        Case{"Alt-u beyond ASCII", done<&EditLine::upcaseWord>,
             L"|\u00e9t\u00e9 x", L"\u00c9T\u00c9| x", L"1"},
        Case{"Alt-u at the end", done<&EditLine::upcaseWord>, L"night|",
             L"night|", L"0"},
        Case{"Alt-l", done<&EditLine::downcaseWord>, L"|NIGHT Harbor",
             L"night| Harbor", L"1"},
        Case{"Alt-c", done<&EditLine::capitalizeWord>, L"|nIGHT harbor",
             L"Night| harbor", L"1"},
        Case{"Alt-c after blanks", done<&EditLine::capitalizeWord>,
             L"night| HARBOR", L"night Harbor|", L"1"},
        Case{"Alt-c from inside a word", done<&EditLine::capitalizeWord>,
             L"ni|GHT", L"niGht|", L"1"},
        Case{"Alt-c of a word already so moves over it",
             done<&EditLine::capitalizeWord>, L"|Night", L"Night|", L"1"},
        Case{"a byte that is no character stays", done<&EditLine::upcaseWord>,
             L"|\xdcff"
             L"ab",
             L"\xdcff"
             L"AB|",
             L"1"}),
    NamedByWhat());

TEST(EditLineUndoTest, GoesBackStepByStepToTheLineBegun) {
  EditLine line;
  line.reset(L"Night");
  // Each of the three changes below is a step of its own; the move between them is not.
  line.insert(L"x");
  line.moveToStart();
  line.deleteUnitAfter();
  const std::wstring killed = line.killToEnd();
  EXPECT_EQ(killed, L"ightx");
  EXPECT_EQ(marked(line), L"|");
  ASSERT_TRUE(line.undo());
  EXPECT_EQ(marked(line), L"|ightx");
  ASSERT_TRUE(line.undo());
  EXPECT_EQ(marked(line), L"|Nightx");
  ASSERT_TRUE(line.undo());
  // Undo also brings back the cursor from before the change: it returns to 5, where x was typed,
  // although it had since moved to the start.
  EXPECT_EQ(marked(line), L"Night|");
  EXPECT_FALSE(line.canUndo());
  // With no step left, undo returns false and leaves the text and cursor alone.
  EXPECT_FALSE(line.undo());
  EXPECT_EQ(marked(line), L"Night|");
}

TEST(EditLineUndoTest, TypingIsUndoneAWordAtATime) {
  EditLine line;
  line.reset({});
  for (const wchar_t c : std::wstring_view(L"Night Harbor  2")) {
    // One character to a call, as typing arrives; a longer text in one call is a step of its own.
    line.insert(std::wstring_view(&c, 1));
  }
  // A step is a word with the blanks after it, so the 15 characters typed make three: "2" goes
  // first, then "Harbor" with its two blanks, then "Night ".
  const std::wstring_view steps[] = {L"Night Harbor  |", L"Night |", L"|"};
  for (const std::wstring_view expected : steps) {
    ASSERT_TRUE(line.undo());
    EXPECT_EQ(marked(line), expected);
  }
  EXPECT_FALSE(line.undo());
}

TEST(EditLineUndoTest, AMoveOrAPasteEndsARunOfTyping) {
  EditLine line;
  line.reset(L"Harbor");
  line.insert(L"s");
  line.moveToStart();
  line.insert(L"N");
  line.insert(L"i");
  line.insert(L"ght ");  // pasted
  line.insert(L"x");
  // From "Night x|Harbors", undo takes x, then the pasted text whole, then N and i together, and
  // last the s, which the move had cut off from them.
  const std::wstring_view steps[] = {L"Night |Harbors", L"Ni|Harbors",
                                     L"|Harbors", L"Harbor|"};
  for (const std::wstring_view expected : steps) {
    ASSERT_TRUE(line.undo());
    EXPECT_EQ(marked(line), expected);
  }
}

TEST(EditLineUndoTest, ATranspositionAndACaseChangeAreOneStepEach) {
  EditLine line = lineOf(L"harbor |night");
  line.transposeWords();
  line.moveToStart();
  line.capitalizeWord();
  // The transposition gave "night harbor|", and after the move the capital fell on its first
  // letter.
  EXPECT_EQ(marked(line), L"Night| harbor");
  // One undo reverts a whole command, however many characters it touched, and the cursor returns
  // to where that command began.
  line.undo();
  EXPECT_EQ(marked(line), L"|night harbor");
  line.undo();
  EXPECT_EQ(marked(line), L"harbor |night");
}

TEST(EditLineUndoTest, ChangesThatChangeNothingAreNoSteps) {
  EditLine line = lineOf(L"|NIGHT");
  // True because the cursor moved over the word, though its letters were capitals already; history
  // records changes of text, not moves.
  EXPECT_TRUE(line.upcaseWord());
  EXPECT_EQ(marked(line), L"NIGHT|");
  EXPECT_FALSE(line.canUndo());
  // An empty text put in place of an empty range, with the cursor staying at 5, changes nothing:
  // replace says so by returning false.
  EXPECT_FALSE(line.replace(5, 5, {}, 5));
  EXPECT_FALSE(line.canUndo());
}

}  // namespace
