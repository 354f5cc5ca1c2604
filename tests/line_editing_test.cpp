/*
 * Drives LineEditing with key events, without a terminal, and checks the line left, the cursor and
 * what the last key asks of the loop. Most checks are rows of a table run by one parameterized
 * test; the tests at the end call begin(), insert(), complete() and history() themselves. begin()
 * starts each answer on the same object: the history and the kill ring carry over from one answer
 * to the next, while undo starts afresh.
 */
#include "console/editor/line_editing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "editing_keys.h"

namespace {

constexpr EditOutcome kRedraw{EditAction::kRedraw};
constexpr EditOutcome kNothing{};
// The second member is the bell. It is apart from the action, so a key can change nothing and
// still ring, or redraw and ring at once.
constexpr EditOutcome kBell{EditAction::kNothing, true};

// Keys pressed at a new answer, after the answers given before: the line
// they leave, and what the last one asks of the loop.
struct Case {
  const char* what;
  // Earlier answers, oldest first, so Up meets the last of them first.
  std::vector<std::wstring> before;
  Keys keys;
  // The bar stands for the cursor and is not part of the text: "Nigh|t" is Night with the cursor
  // before the t.
  std::wstring line;
  // Cases whose last key changes the line or moves the cursor leave this out.
  EditOutcome last = kRedraw;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.what;
}

class LineEditingTest : public testing::TestWithParam<Case> {};

TEST_P(LineEditingTest, LeavesTheLineAsAShellDoes) {
  const Case& c = GetParam();
  LineEditing editing;
  answer(editing, c.before);
  // The outcome is that of the last key alone; a bell rung by an earlier key does not show here.
  // The keys must be pressed before the line is read below.
  EXPECT_EQ(press(editing, c.keys), c.last);
  EXPECT_EQ(marked(editing.line()), c.line);
}

const Keys kLeft = key(EditKey::kLeft);
const Keys kUp = key(EditKey::kUp);
const Keys kDown = key(EditKey::kDown);
const Keys kAltY = key(EditKey::kYankPop);
// Ctrl-_ is the byte 0x1F, which is '_' (0x5F) with its top three bits cleared.
const Keys kUndo = ctrl('_');

// Kills in a row join in the line's order, whichever way they went. In the first case Ctrl-W takes
// "Part", then "Harbor " is put before it, and Ctrl-Y gives back "Harbor Part". A move between
// ends the run: after Left the second Ctrl-W takes "Harbor" alone and leaves two blanks, hence
// "Night  Harbor", and Alt-y then swaps in "Part". Alt-y works only right after a yank or another
// Alt-y, and is an undo step of its own.
INSTANTIATE_TEST_SUITE_P(
    KillRing, LineEditingTest,
    testing::Values(
        Case{"Ctrl-W twice, then Ctrl-Y: both words back",
             {},
             typed(L"Night Harbor Part") + ctrl('W') + ctrl('W') + ctrl('Y'),
             L"Night Harbor Part|"},
        Case{"Ctrl-K then Ctrl-U: the text back as it stood",
             {},
             typed(L"Night Harbor") + ctrl('A') + key(EditKey::kWordRight) +
                 ctrl('K') + ctrl('U') + ctrl('Y'),
             L"Night Harbor|"},
        Case{"Alt-d twice adds after",
             {},
             typed(L"Night Harbor Part") + ctrl('A') +
                 key(EditKey::kDeleteWordAfter) +
                 key(EditKey::kDeleteWordAfter) + ctrl('E') + ctrl('Y'),
             L" PartNight Harbor|"},
        Case{"Alt-Backspace twice adds before",
             {},
             typed(L"Night Harbor Part") + key(EditKey::kDeleteWordBefore) +
                 key(EditKey::kDeleteWordBefore) + ctrl('A') + ctrl('Y'),
             L"Harbor Part|Night "},
        Case{"a move between two kills keeps them apart",
             {},
             typed(L"Night Harbor Part") + ctrl('W') + kLeft + ctrl('W') +
                 ctrl('E') + ctrl('Y'),
             L"Night  Harbor|"},
        Case{"Alt-y after Ctrl-Y turns to the kill before",
             {},
             typed(L"Night Harbor Part") + ctrl('W') + kLeft + ctrl('W') +
                 ctrl('E') + ctrl('Y') + kAltY,
             L"Night  Part|"},
        Case{"Alt-y goes round to the newest again",
             {},
             typed(L"a b") + ctrl('W') + kLeft + ctrl('W') + ctrl('E') +
                 ctrl('Y') + kAltY + kAltY,
             L" a|"},
        Case{"Alt-y not after a yank rings the bell",
             {},
             typed(L"Night") + ctrl('W') + typed(L"x") + kAltY,
             L"x|",
             kBell},
        Case{"Ctrl-Y with nothing killed does nothing",
             {},
             typed(L"Night") + ctrl('Y'),
             L"Night|",
             kNothing},
        Case{"a kill that takes nothing does nothing",
             {},
             typed(L"Night") + ctrl('K'),
             L"Night|",
             kNothing},
        Case{"undo after Alt-y goes back to the first yank",
             {},
             typed(L"a b") + ctrl('W') + kLeft + ctrl('W') + ctrl('E') +
                 ctrl('Y') + kAltY + kUndo,
             L" a|"}),
    NamedByWhat());

// Typing is undone by the word and a kill as one step. For "Night Harbor" and Ctrl-W, three undos
// give "Night Harbor", "Night " and the empty line; one more would ring the bell. Each line has
// its own steps: a recalled answer undoes back to its text as recalled and no further, and the
// line being typed finds its steps again when Down returns to it.
INSTANTIATE_TEST_SUITE_P(
    Undo, LineEditingTest,
    testing::Values(
        Case{"Ctrl-_ takes back the last word typed",
             {},
             typed(L"Night Harbor") + kUndo,
             L"Night |"},
        Case{"Ctrl-X Ctrl-U undoes as Ctrl-_ does",
             {},
             typed(L"Night Harbor") + ctrl('X') + ctrl('U'),
             L"Night |"},
        Case{"undo back to the empty line begun",
             {},
             typed(L"Night Harbor") + ctrl('W') + kUndo + kUndo + kUndo,
             L"|"},
        Case{"undo with nothing to undo rings the bell",
             {},
             typed(L"Night") + kUndo + kUndo,
             L"|",
             kBell},
        Case{"undo after a recall goes back to the answer recalled",
             {L"Night Harbor"},
             typed(L"x") + kUp + ctrl('W') + typed(L"Tide") + kUndo + kUndo,
             L"Night Harbor|"},
        Case{"the answer recalled is where undo stops",
             {L"Night Harbor"},
             kUp + ctrl('W') + kUndo + kUndo,
             L"Night Harbor|",
             kBell},
        Case{"the line being typed keeps its steps while another is recalled",
             {L"Amber Fields"},
             typed(L"Night Harbor") + kUp + kDown + kUndo,
             L"Night |"},
        Case{"Ctrl-X then another key rings the bell and does nothing more",
             {},
             typed(L"Night") + ctrl('X') + typed(L"u"),
             L"Night|",
             kBell}),
    NamedByWhat());

// The line being typed sits below the newest answer and survives a trip up. Either end stops
// without a bell. Edits to a recalled answer last only until the next move: Ctrl-U empties "1987",
// Up goes to "Night Harbor", and Down shows "1987" whole again. Since a repeated answer is kept
// once, two Ups after Amber, Night, Night reach Amber.
INSTANTIATE_TEST_SUITE_P(
    Recall, LineEditingTest,
    testing::Values(
        Case{"Up recalls the latest answer first",
             {L"Night Harbor", L"1987"},
             kUp,
             L"1987|"},
        Case{"Up stops at the oldest",
             {L"Night Harbor", L"1987"},
             kUp + kUp + kUp,
             L"Night Harbor|",
             kNothing},
        Case{"Down comes back to the line being typed",
             {L"Night Harbor"},
             typed(L"Am") + kUp + kDown,
             L"Am|"},
        Case{"Down at the line being typed does nothing",
             {L"Night Harbor"},
             typed(L"Am") + kDown,
             L"Am|",
             kNothing},
        Case{"Ctrl-P and Ctrl-N move as Up and Down",
             {L"Night Harbor", L"1987"},
             ctrl('P') + ctrl('P') + ctrl('N'),
             L"1987|"},
        Case{"an edit of an answer recalled is dropped when another is",
             {L"Night Harbor", L"1987"},
             kUp + ctrl('U') + kUp + kDown,
             L"1987|"},
        Case{"no empty answer is kept",
             {L"Night Harbor", L""},
             kUp,
             L"Night Harbor|"},
        Case{"an answer given twice in a row is kept once",
             {L"Amber", L"Night", L"Night"},
             kUp + kUp,
             L"Amber|"}),
    NamedByWhat());

// Ctrl-D depends on the line: it ends the input when the line is empty, accepts at the end of a
// text, and deletes when something follows the cursor. The row of word commands goes from "harbor
// night" to "night harbor", then "NIGHT harbor" and "NIGHT Harbor". Each case change leaves the
// cursor after its word, so the next takes the word that follows, until Ctrl-A goes back to lower
// the first.
INSTANTIATE_TEST_SUITE_P(
    OtherKeys, LineEditingTest,
    testing::Values(Case{"Ctrl-D on an empty line ends the input",
                         {},
                         ctrl('D'),
                         L"|",
                         {EditAction::kEndOfInput}},
                    Case{"Ctrl-D at the end of a line gives it as typed",
                         {},
                         typed(L"Night") + ctrl('D'),
                         L"Night|",
                         {EditAction::kAcceptAsTyped}},
                    Case{"Ctrl-D inside a line deletes under the cursor",
                         {},
                         typed(L"xNight") + ctrl('A') + ctrl('D'),
                         L"|Night"},
                    Case{"Enter gives the line",
                         {},
                         typed(L"Night") + kLeft + kEnter,
                         L"Nigh|t",
                         {EditAction::kAccept}},
                    Case{"LF is Enter too",
                         {},
                         typed(L"N") + ctrl('J'),
                         L"N|",
                         {EditAction::kAccept}},
                    Case{"Tab asks the loop to complete",
                         {},
                         typed(L"N") + ctrl('I'),
                         L"N|",
                         {EditAction::kComplete}},
                    Case{"Ctrl-L asks the loop to clear the screen",
                         {},
                         typed(L"N") + ctrl('L'),
                         L"N|",
                         {EditAction::kClearScreen}},
                    Case{"a control character after Ctrl-V goes in as text",
                         {},
                         typed(L"N") + Keys{{KeyEvent::Kind::kText, 0x03}},
                         L"N\x03|"},
                    Case{"Escape alone does nothing",
                         {},
                         typed(L"N") + key(EditKey::kEscape),
                         L"N|",
                         kNothing},
                    Case{"Ctrl-G outside a search rings the bell",
                         {},
                         typed(L"N") + ctrl('G'),
                         L"N|",
                         kBell},
                    Case{"a cursor report does nothing to the line",
                         {},
                         typed(L"N") + Keys{{KeyEvent::Kind::kCursorReport, 0,
                                             EditKey::kUp, 12, 40}},
                         L"N|",
                         kNothing},
                    Case{"Alt-t, Alt-u, Alt-l and Alt-c",
                         {},
                         typed(L"harbor night") +
                             key(EditKey::kTransposeWords) + ctrl('A') +
                             key(EditKey::kUpcaseWord) +
                             key(EditKey::kCapitalizeWord) + ctrl('A') +
                             key(EditKey::kDowncaseWord),
                         L"night| Harbor"},
                    Case{"Ctrl-T", {}, typed(L"Nigth") + ctrl('T'), L"Night|"}),
    NamedByWhat());

// Four answers are begun but two are kept: the empty one given by the third Enter adds nothing.
// Ctrl-D counts as an answer here because it comes at the end of a text.
TEST(LineEditingAnswerTest, EnterAndCtrlDKeepTheAnswerForUp) {
  LineEditing editing;
  editing.begin();
  press(editing, typed(L"Night Harbor") + kEnter);
  editing.begin();
  press(editing, typed(L"1987") + ctrl('D'));
  editing.begin();
  press(editing, kEnter);
  editing.begin();
  // ASSERT stops the test here if an answer is missing, since the lines below index both entries.
  ASSERT_EQ(editing.history().size(), 2U);
  EXPECT_EQ(editing.history()[0], L"Night Harbor");
  EXPECT_EQ(editing.history()[1], L"1987");
}

// The kill is made in the first answer and yanked in the second, so begin() must leave the ring
// alone while it drops the undo steps.
TEST(LineEditingAnswerTest, TheKillRingLastsFromOneAnswerToTheNext) {
  LineEditing editing;
  editing.begin();
  press(editing, typed(L"Harbor") + ctrl('U') + typed(L"x") + kEnter);
  editing.begin();
  EXPECT_EQ(press(editing, typed(L"y") + ctrl('Y')), kRedraw);
  EXPECT_EQ(marked(editing.line()), L"yHarbor|");
  // Undo does not reach into the answer before.
  press(editing, ctrl('_') + ctrl('_'));
  EXPECT_EQ(marked(editing.line()), L"|");
  // The yank and the typed y were the two steps of this answer; a third undo finds nothing and
  // rings.
  EXPECT_EQ(press(editing, ctrl('_')), kBell);
}

// insert() puts a whole text in at the cursor, as a paste does, and leaves the cursor after it.
TEST(LineEditingAnswerTest, InsertTakesTextInAtOnce) {
  LineEditing editing;
  editing.begin();
  press(editing, typed(L"Harbor") + ctrl('A'));
  EXPECT_EQ(editing.insert(L"Night "), kRedraw);
  EXPECT_EQ(marked(editing.line()), L"Night |Harbor");
  // A paste is one step for undo.
  press(editing, ctrl('_'));
  EXPECT_EQ(marked(editing.line()), L"|Harbor");
  // After Ctrl-X the first character completes it.
  press(editing, ctrl('X'));
  // The u is used up by the prefix, has no meaning there and rings the bell; "ab" still goes in,
  // so the one outcome carries both the redraw and the bell.
  EXPECT_EQ(editing.insert(L"uab"), (EditOutcome{EditAction::kRedraw, true}));
  EXPECT_EQ(marked(editing.line()), L"ab|Harbor");
}

// The cursor stands after the N of "Nigt Harbor", so "N" picks the two candidates that begin with
// it. Their longest shared start, "Night " with its blank, replaces the "N", and "igt Harbor"
// stays behind the cursor.
TEST(LineEditingCompletionTest, FillsInTheCommonPartOfTheMatches) {
  LineEditing editing;
  editing.begin();
  press(editing, typed(L"Nigt Harbor") + ctrl('A') + key(EditKey::kRight));
  // Only the text before the cursor counts.
  Completion completion =
      editing.complete({L"Amber Fields", L"Night Harbor", L"Night Tide"});
  EXPECT_EQ(completion.matches,
            (std::vector<std::wstring>{L"Night Harbor", L"Night Tide"}));
  EXPECT_EQ(completion.common, L"Night ");
  EXPECT_EQ(marked(editing.line()), L"Night |igt Harbor");
  // The completion is a single undo step, and undoing it brings back the cursor's place as well as
  // the text.
  press(editing, ctrl('_'));
  EXPECT_EQ(marked(editing.line()), L"N|igt Harbor");
}

}  // namespace
