// What the screen shows after the line editor's drawing: the bytes of each
// redraw are played on a small model of a terminal (tests/terminal_model.h),
// and the model's rows must be the layout's rows, the cursor where the
// layout has it, nothing left of earlier drawings, and what is copied from
// the screen the prompt and the line as one line, as the terminal wrapped
// it: no line break written inside it.
#include "console/editor/line_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "console/editor/line_layout.h"
#include "line_display_width.h"
#include "terminal_model.h"

namespace {

using terminal_model::Kind;
using terminal_model::Terminal;
using terminal_model::utf8;

constexpr int kColumns = 20;
constexpr int kRows = 6;

// The text of a layout's row, blanks at its end left out.
std::wstring rowText(const LineLayout& layout, int row) {
  std::wstring text;
  for (const Glyph& glyph : layout.row(row)) text += glyph.shown;
  text.erase(text.find_last_not_of(L' ') + 1);
  return text;
}

// A dialogue line above the prompt, then the line drawn from the row below.
class LineScreenTest : public testing::Test {
 protected:
  const std::wstring prompt = L"Name: ";
  const std::wstring dialogue = L"Option: 2";

  void SetUp() override { restartWith(Rewrapping::kRejoins); }

  // A fresh terminal and screen, for a terminal of the kind `kind`.
  void restartWith(Rewrapping kind, int columns = kColumns) {
    terminal = Terminal(columns, kRows);
    terminal.play(utf8(dialogue) + "\n");
    screen = LineScreen(utf8, "\n", kind);
    screen.startAt(0, columns, kRows);
    shownLine.clear();
  }

  // Draws `line` with the cursor at `cursor`; returns the bytes sent.
  std::string draw(const std::wstring& line, std::size_t cursor,
                   std::size_t unchanged = 0) {
    shownLine = line;  // the layout keeps a view of it
    layout.update(prompt, shownLine, cursor, screen.columns(),
                  screen.firstColumn(), unchanged);
    std::string bytes;
    screen.draw(layout, bytes);
    terminal.play(bytes);
    EXPECT_FALSE(terminal.wrapDeferred()) << "the cursor left at the margin";
    return bytes;
  }

  // The window resized to `columns` in a terminal of the kind `kind`, the
  // drawing told, a request for the cursor's position answered as the
  // terminal answers it, and the line drawn again.
  void resize(Kind kind, int columns, std::size_t cursor) {
    ASSERT_NO_FATAL_FAILURE(fitTo(kind, columns));
    draw(shownLine, cursor);
  }

  // The same, without drawing the line again.
  void fitTo(Kind kind, int columns) {
    terminal.resize(kind, columns);
    std::string bytes;
    screen.fitTo(columns, kRows, bytes);
    const int asked = terminal.positionRequests();
    terminal.play(bytes);
    if (terminal.positionRequests() > asked) {
      ASSERT_TRUE(screen.awaitsCursorReport());
      bytes.clear();
      screen.cursorReported(terminal.cursorRow() + 1,
                            terminal.cursorColumn() + 1, bytes);
      terminal.play(bytes);
    }
    ASSERT_FALSE(screen.awaitsCursorReport());
  }

  // The screen, from row `top` on, shows the layout's rows `first` on, and
  // blanks below them; the cursor is where the layout has it.
  void expectShown(int top, int first = 0, bool cursorToo = true) {
    const int shownRows = std::min(layout.rowCount() - first, kRows - top);
    for (int index = 0; index < kRows - top; ++index) {
      const std::wstring wanted =
          index < shownRows ? rowText(layout, first + index) : L"";
      EXPECT_EQ(terminal.rowText(top + index), wanted) << "row " << index;
    }
    if (cursorToo) {
      EXPECT_EQ(terminal.cursorRow(), top + layout.cursorRow() - first);
      EXPECT_EQ(terminal.cursorColumn(), layout.cursorColumn());
    }
  }

  // What a copy of the whole terminal gives: the dialogue line, then the
  // prompt and the line as one line, and nothing else.
  void expectCopiedAsOneLine(const std::wstring& before = L"") {
    std::wstring line = before + prompt + shownLine;
    line.erase(line.find_last_not_of(L' ') + 1);
    const std::vector<std::wstring> wanted{dialogue, line};
    EXPECT_EQ(terminal.copied(), wanted);
  }

  Terminal terminal{kColumns, kRows};
  std::wstring shownLine;
  LineScreen screen{utf8, "\n", Rewrapping::kRejoins};
  LineLayout layout;
};

// Typing at the end sends the characters typed and nothing else, so that
// the terminal shows what its own echo would, also when the line runs on
// into the next row; a row filled to the margin takes the cursor to the
// next with a blank and a carriage return.
TEST_F(LineScreenTest, TypingAtTheEndSendsOnlyTheCharacters) {
  EXPECT_EQ(draw(L"", 0), "Name: ");
  const std::wstring name = L"Night Harbor, by the sea, in winter";
  for (std::size_t typed = 1; typed <= name.size(); ++typed) {
    const std::string bytes = draw(name.substr(0, typed), typed, typed - 1);
    const std::string character = utf8(name.substr(typed - 1, 1));
    if ((prompt.size() + typed) % kColumns == 0) {
      EXPECT_EQ(bytes, character + " \r");
    } else {
      EXPECT_EQ(bytes, character);
    }
  }
  expectShown(1);
  expectCopiedAsOneLine();
}

// Edits anywhere in a line of several rows leave every row as the line has
// it, with wide characters and combining marks, the dialogue above it
// untouched, and the line one line for a copy.
TEST_F(LineScreenTest, EditsLeaveTheWholeLineDrawn) {
  struct Step {
    const char* what;
    std::wstring line;
    std::size_t cursor;
    bool copiesAsStored;  // no shown forms of controls
  };
  const wchar_t* const as = L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
  const Step steps[] = {
      {"a wrapped line", std::wstring(as).append(L" bbbbbbbbbb"), 41, true},
      {"typed in front of it",
       std::wstring(L"WXYZ").append(as).append(L" bbbbbbbbbb"), 4, true},
      {"a wide character inserted",
       std::wstring(L"WX\u7269YZ").append(as).append(L" bbbbbbbbbb"), 3, true},
      {"a combining mark",
       std::wstring(L"WX\u7269YZ\u0301").append(as).append(L" bbbbbbbbbb"), 6,
       true},
      {"the mark deleted",
       std::wstring(L"WX\u7269YZ").append(as).append(L" bbbbbbbbbb"), 5, true},
      {"shorter by a row", std::wstring(L"WX\u7269").append(as), 3, true},
      {"controls", std::wstring(L"\x1b[7m\r").append(as), 1, false},
      {"a control at the margin", std::wstring(L"0123456789abc\x1b").append(as),
       0, false},
      {"all deleted", L"", 0, true},
      {"wide characters at a row's end", L"xxxxxxxxxxxxx\u7269\u7269", 15,
       true},
      {"a row filled to the margin", L"xxxxxxxxxxxxxx", 14, true},
      {"then a character deleted in it", L"xxxxxxxxxxxxx", 13, true},
      {"a wide character after the margin's column",
       L"xxxxxxxxxxxxx\u7269\u7269yyyyyyyyyyyyyyyyyyy\u7269z", 0, true},
      {"one narrower before it", L"xxxxxxxxxxxx\u7269\u7269yyyy", 16, true},
      {"typed at the start of it", L"Axxxxxxxxxxxx\u7269\u7269yyyy", 1, true},
      {"and again", L"ABxxxxxxxxxxxx\u7269\u7269yyyy", 2, true},
  };
  EXPECT_EQ(draw(L"", 0), "Name: ");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    draw(step.line, step.cursor);
    expectShown(1);
    if (step.copiesAsStored) expectCopiedAsOneLine();
  }
}

// The cursor moves over a row's end and back, in a line whose rows end at
// the margin, without a move at the deferred wrap (which terminals take
// differently): the model fails on any.
TEST_F(LineScreenTest, TheCursorCrossesFullRows) {
  const std::wstring line(54, L'm');  // three full rows with the prompt
  for (const std::size_t cursor :
       {std::size_t{54}, std::size_t{13}, std::size_t{14}, std::size_t{34},
        std::size_t{0}, std::size_t{54}, std::size_t{33}}) {
    SCOPED_TRACE(cursor);
    draw(line, cursor);
    expectShown(1);
  }
  expectCopiedAsOneLine();
}

// A key near the start of a long line costs the rows on the screen, not the
// line: at most a screenful is written again.
TEST_F(LineScreenTest, AKeyInALongLineRewritesAtMostAScreen) {
  std::wstring line(10000, L'x');
  draw(line, 3);
  line.insert(3, L"b");
  const std::string bytes = draw(line, 4, 3);
  EXPECT_LE(bytes.size(), static_cast<std::size_t>(kRows * (kColumns + 8)));
  expectShown(0);  // the line has scrolled the dialogue away
}

// A line taller than the screen shows the rows that hold the cursor: the
// last ones at its end, the first ones (the prompt's) at its start.
TEST_F(LineScreenTest, ATallLineShowsAWindowHoldingTheCursor) {
  const std::wstring line(200, L'x');
  draw(line, line.size());
  EXPECT_GT(terminal.scrolled(), 0);
  const int rows = layout.rowCount();
  expectShown(0, rows - kRows);
  draw(line, 0);
  expectShown(0, 0);
  draw(line, 100);
  EXPECT_EQ(terminal.cursorColumn(), layout.cursorColumn());
  draw(L"short", 5);
  expectShown(0, 0);
}

// A line that grows taller than the screen, typed or pasted at its end,
// scrolls the screen as text written at its bottom does: after Enter the
// terminal's history and screen hold the dialogue, then the prompt and every
// row of the line once, in order, and a copy gives the line as one line.
// Keys that take the cursor up into rows that have gone into the history,
// and back, add nothing to it. After an edit in those rows, a shorter line
// or a resize, the history no longer holds the line's rows: at the end the
// whole line is written again below what it holds, or its rows go up again
// as it grows, and the last rows read as the line.
TEST_F(LineScreenTest, ATallLineGoesIntoTheHistoryInOrder) {
  // Every row of the line different from the others.
  std::wstring whole;
  for (int count = 0; whole.size() < 300; ++count) {
    whole += std::to_wstring(count) + L"_";
  }
  whole.resize(300);
  const std::wstring edited = L"X" + whole;
  struct Draw {
    std::wstring line;
    std::size_t cursor;  // npos: at the end
    int columns = 0;     // a resize to that width first, in a terminal
                         // that rejoins its rows
  };
  constexpr auto kEnd = std::wstring::npos;
  struct Case {
    const char* what;
    std::vector<Draw> draws;  // then the last line, at its end, and Enter
    bool earlierRowsAbove;    // rows of earlier drawings stay in the history
  };
  std::vector<Draw> typed;
  for (std::size_t length = 1; length <= 300; ++length) {
    typed.push_back({whole.substr(0, length), kEnd});
  }
  const Case cases[] = {
      {"typed", typed, false},
      {"pasted", {{whole, kEnd}}, false},
      {"pasted in pieces",
       {{whole.substr(0, 5), kEnd},
        {whole.substr(0, 130), kEnd},
        {whole.substr(0, 131), kEnd},
        {whole, kEnd}},
       false},
      {"typed, then Home and End",
       {{whole.substr(0, 150), kEnd}, {whole.substr(0, 150), 0}, {whole, kEnd}},
       false},
      {"edited at its start", {{whole, kEnd}, {whole, 0}, {edited, 1}}, true},
      {"shortened, then longer again",
       {{whole, kEnd}, {whole.substr(0, 80), kEnd}, {whole, kEnd}},
       true},
      {"narrower", {{whole, kEnd}, {whole, kEnd, 13}}, true},
      {"wider", {{whole, kEnd}, {whole, 3, 30}}, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    restartWith(Rewrapping::kRejoins);
    for (const Draw& step : each.draws) {
      if (step.columns > 0) fitTo(Kind::kRejoins, step.columns);
      draw(step.line, step.cursor == kEnd ? step.line.size() : step.cursor);
    }
    const std::wstring last = each.draws.back().line;
    draw(last, last.size());
    std::string bytes;
    screen.settle(layout, bytes);
    screen.leave(bytes);
    terminal.play(bytes);
    std::vector<std::wstring> lineRows;
    lineRows.reserve(static_cast<std::size_t>(layout.rowCount()));
    for (int row = 0; row < layout.rowCount(); ++row) {
      lineRows.push_back(rowText(layout, row));
    }
    const std::vector<std::wstring> all = terminal.transcript();
    const std::vector<std::wstring> copied = terminal.copied();
    ASSERT_FALSE(copied.empty());
    EXPECT_EQ(copied.front(), dialogue);
    EXPECT_EQ(copied.back(), prompt + last);
    if (each.earlierRowsAbove) {
      EXPECT_EQ(all.front(), dialogue);
      const std::vector<std::wstring> lastRows(
          all.end() - static_cast<std::ptrdiff_t>(
                          std::min(all.size(), lineRows.size())),
          all.end());
      EXPECT_EQ(lastRows, lineRows);
    } else {
      std::vector<std::wstring> wanted{dialogue};
      wanted.insert(wanted.end(), lineRows.begin(), lineRows.end());
      EXPECT_EQ(all, wanted);
      EXPECT_EQ(copied.size(), 2U);
    }
    EXPECT_EQ(terminal.cursorRow(), kRows - 1);
    EXPECT_EQ(terminal.cursorColumn(), 0);
  }
}

// A resize in either kind of terminal, told to the drawing or found out by
// asking for the cursor's position: the line is drawn again at the new width
// from the prompt's row, nothing of the old rows left above or below it, no
// row of the dialogue above cleared, and a copy still gives the line as one
// line. Narrowing with the cursor at the line's end once cleared the
// dialogue above.
TEST_F(LineScreenTest, AResizeLeavesTheLineWholeAndTheDialogue) {
  struct Case {
    const char* what;
    std::wstring line;
    std::size_t cursor;
    std::vector<int> widths;
    bool copiesAsStored = true;  // no shown forms of controls
  };
  const std::wstring fox = L"The quick brown fox jumps over the dog";
  const std::wstring wide = L"quick \u7269\u7269 fox jumps";
  const std::wstring control = L"0123456789abc\x1b" + fox;
  const Case cases[] = {
      {"wider, the cursor at the end", fox, fox.size(), {50}},
      {"wider, the cursor inside", fox, 30, {31, 50}},
      {"narrower, the cursor at the end", fox, fox.size(), {13}},
      {"narrower, the cursor at the start", fox, 0, {13, 11}},
      {"narrower and wider again", fox, 25, {13, 20, 40, 17}},
      {"wide characters cut", wide, 7, {13, 11, 20}},
      {"wide characters, the cursor at the end", wide, wide.size(), {11, 20}},
      {"a row filled to the margin", std::wstring(34, L'f'), 34, {10, 25}},
      {"a control's shown form moved past the margin",
       control,
       20,
       {16, 40},
       false},
  };
  const Kind kinds[] = {Kind::kRejoins, Kind::kKeepsRows};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    for (const Kind kind : kinds) {
      SCOPED_TRACE(kind == Kind::kRejoins ? "rejoins" : "keeps its rows");
      for (const bool told : {true, false}) {
        SCOPED_TRACE(told ? "told" : "asked");
        restartWith(!told                    ? Rewrapping::kUnknown
                    : kind == Kind::kRejoins ? Rewrapping::kRejoins
                                             : Rewrapping::kKeepsRows);
        draw(each.line, each.cursor);
        bool undecided = false;
        for (const int width : each.widths) {
          SCOPED_TRACE(width);
          resize(kind, width, each.cursor);
          // Asked with an answer that cannot tell the kinds apart, the
          // nearer place may leave old rows above, on lines of their own:
          // the dialogue is never cleared, and the line is one line.
          undecided = undecided || screen.rewrapping() == Rewrapping::kUnknown;
          const std::vector<std::wstring> copied = terminal.copied();
          ASSERT_FALSE(copied.empty());
          EXPECT_EQ(copied.front(), dialogue);
          if (each.copiesAsStored) {
            EXPECT_EQ(copied.back(), prompt + shownLine);
          }
          if (!undecided) {
            expectShown(1);
            if (each.copiesAsStored) expectCopiedAsOneLine();
            EXPECT_EQ(copied.size(), 2U);
          }
        }
      }
    }
  }
}

// Asked, a terminal's answer that puts the cursor where only one kind would
// tells the kind, which is kept for the rest of the run; a request is made
// only when the two kinds would need different moves.
TEST_F(LineScreenTest, TheCursorsPositionTellsTheKind) {
  const std::wstring fox = L"The quick brown fox jumps over the dog";
  for (const Kind kind : {Kind::kRejoins, Kind::kKeepsRows}) {
    restartWith(Rewrapping::kUnknown);
    draw(fox, 30);  // on row 1, column 16
    resize(kind, 40, 30);
    EXPECT_EQ(terminal.positionRequests(), 1);
    EXPECT_EQ(screen.rewrapping(), kind == Kind::kRejoins
                                       ? Rewrapping::kRejoins
                                       : Rewrapping::kKeepsRows);
    expectShown(1);
    resize(kind, 25, 30);
    EXPECT_EQ(terminal.positionRequests(), 1);
    expectShown(1);
    expectCopiedAsOneLine();
  }
  // A line on one row moves alike in both: nothing is asked.
  restartWith(Rewrapping::kUnknown);
  draw(L"short", 2);
  resize(Kind::kKeepsRows, 30, 2);
  EXPECT_EQ(terminal.positionRequests(), 0);
  expectShown(1);
}

// No answer: the resize is finished at the nearer place, which clears no
// row of the dialogue, and the line is drawn whole below.
TEST_F(LineScreenTest, NoAnswerKeepsTheDialogue) {
  const std::wstring fox = L"The quick brown fox jumps over the dog";
  for (const Kind kind : {Kind::kRejoins, Kind::kKeepsRows}) {
    restartWith(Rewrapping::kUnknown);
    draw(fox, fox.size());
    terminal.resize(kind, 50);
    std::string bytes;
    screen.fitTo(50, kRows, bytes);
    ASSERT_TRUE(screen.awaitsCursorReport());
    // Drawing waits for the answer.
    std::string held;
    screen.draw(layout, held);
    EXPECT_EQ(held, "");
    screen.cursorUnreported(bytes);
    terminal.play(bytes);
    draw(fox, fox.size());
    // Old rows may be left above, and read with the line.
    const std::vector<std::wstring> copied = terminal.copied();
    EXPECT_EQ(copied.front(), dialogue);
    EXPECT_TRUE(copied.back().ends_with(prompt + fox));
    expectShown(static_cast<int>(terminal.transcript().size()) -
                layout.rowCount());
  }
}

// A line that begins after text of others on its row (an answer handed on
// with Ctrl-D at its end leaves the next prompt there) keeps that text
// before it through a resize, in either kind of terminal.
TEST_F(LineScreenTest, TextBeforeThePromptStaysThroughAResize) {
  const std::wstring line = L"quick \u7269\u7269 fox jumps";
  for (const auto& [kind, told] :
       {std::pair{Kind::kRejoins, Rewrapping::kRejoins},
        std::pair{Kind::kKeepsRows, Rewrapping::kKeepsRows},
        std::pair{Kind::kRejoins, Rewrapping::kUnknown},
        std::pair{Kind::kKeepsRows, Rewrapping::kUnknown}}) {
    SCOPED_TRACE(kind == Kind::kRejoins ? "rejoins" : "keeps its rows");
    SCOPED_TRACE(told == Rewrapping::kUnknown ? "asked" : "told");
    terminal = Terminal(kColumns, kRows);
    terminal.play(utf8(dialogue) + "\nSolar");
    screen = LineScreen(utf8, "\n", told);
    screen.startAt(5, kColumns, kRows);
    draw(line, 4);
    for (const int columns : {13, 11, 20, 45}) {
      SCOPED_TRACE(columns);
      resize(kind, columns, 4);
      std::wstring wanted;
      for (int row = 0; row < layout.rowCount(); ++row) {
        wanted += rowText(layout, row);
      }
      const std::vector<std::wstring> copied = terminal.copied();
      ASSERT_EQ(copied.size(), 2U);
      EXPECT_EQ(copied.front(), dialogue);
      EXPECT_EQ(copied.back(), L"Solar" + prompt + line);
      EXPECT_EQ(terminal.cursorColumn(), layout.cursorColumn());
    }
  }
}

// Leaving puts the cursor at the start of a fresh row below the whole line,
// wherever in the line it stood, and what is written next is a line of its
// own, also after a line that filled its last row or grew shorter.
TEST_F(LineScreenTest, LeavingGoesBelowTheWholeLine) {
  struct Case {
    const char* what;
    std::vector<std::wstring> lines;  // drawn in turn, the cursor at 2
  };
  const Case cases[] = {
      {"a line of two rows", {std::wstring(30, L'y')}},
      {"a line filling its rows", {std::wstring(34, L'y')}},
      {"a line that grew shorter",
       {std::wstring(40, L'y'), std::wstring(10, L'y')}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    restartWith(Rewrapping::kRejoins);
    for (const std::wstring& line : each.lines) draw(line, line.size());
    draw(shownLine, 2);
    std::string bytes;
    screen.leave(bytes);
    terminal.play(bytes);
    EXPECT_EQ(terminal.cursorColumn(), 0);
    EXPECT_EQ(terminal.rowText(terminal.cursorRow()), L"");
    EXPECT_EQ(terminal.rowText(terminal.cursorRow() - 1),
              rowText(layout, layout.rowCount() - 1));
    terminal.play("Year:");
    const std::vector<std::wstring> wanted{dialogue, prompt + shownLine,
                                           L"Year:"};
    EXPECT_EQ(terminal.copied(), wanted);
  }
}

// Random edits and resizes, in either kind of terminal, told to the drawing
// or asked: after every step the screen shows the layout from the prompt's
// row with nothing stale, and a copy gives the dialogue and the line alone.
// Lines of letters, blanks and wide characters that fit on the screen (one
// taller is read whole only once it is settled at its end).
TEST_F(LineScreenTest, RandomEditsAndResizesKeepTheScreenTrue) {
  std::mt19937 random(2027);
  const std::wstring alphabet = L"abcdefghij klmno\u7269\u7269";
  auto below = [&random](int bound) {
    return static_cast<int>(random() % static_cast<unsigned>(bound));
  };
  for (const Kind kind : {Kind::kRejoins, Kind::kKeepsRows}) {
    for (const bool told : {true, false}) {
      SCOPED_TRACE(kind == Kind::kRejoins ? "rejoins" : "keeps its rows");
      SCOPED_TRACE(told ? "told" : "asked");
      restartWith(!told                    ? Rewrapping::kUnknown
                  : kind == Kind::kRejoins ? Rewrapping::kRejoins
                                           : Rewrapping::kKeepsRows);
      std::wstring line;
      std::size_t cursor = 0;
      bool undecided = false;
      for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        const int what = below(10);
        if (what == 0) {
          resize(kind, 12 + below(29), cursor);
        } else {
          if (what < 6 && line.size() < 40) {
            line.insert(cursor, 1,
                        alphabet[static_cast<std::size_t>(
                            below(static_cast<int>(alphabet.size())))]);
            ++cursor;
          } else if (what < 8 && cursor > 0) {
            line.erase(--cursor, 1);
          } else {
            cursor = static_cast<std::size_t>(
                below(static_cast<int>(line.size()) + 1));
          }
          draw(line, cursor);
        }
        undecided = undecided || screen.rewrapping() == Rewrapping::kUnknown;
        const std::vector<std::wstring> copied = terminal.copied();
        ASSERT_FALSE(copied.empty());
        ASSERT_EQ(copied.front(), dialogue);
        std::wstring whole = prompt + line;
        whole.erase(whole.find_last_not_of(L' ') + 1);
        ASSERT_EQ(copied.back(), whole);
        if (!undecided) {
          // The line may have scrolled the dialogue away.
          int top = 0;
          while (top < kRows && terminal.rowText(top).rfind(L"Name:", 0) != 0) {
            ++top;
          }
          ASSERT_NO_FATAL_FAILURE(expectShown(top));
          ASSERT_EQ(copied.size(), 2U);
        }
      }
    }
  }
}

// The same with lines taller than the screen: while one is edited the
// history may hold rows of earlier drawings, but once settled at its end
// the last line of a copy is the line, and the dialogue is still above.
TEST_F(LineScreenTest, RandomTallLinesReadWholeOnceSettled) {
  std::mt19937 random(2028);
  const std::wstring alphabet = L"abcdefghij klmno\u7269";
  auto below = [&random](int bound) {
    return static_cast<int>(random() % static_cast<unsigned>(bound));
  };
  for (const Kind kind : {Kind::kRejoins, Kind::kKeepsRows}) {
    SCOPED_TRACE(kind == Kind::kRejoins ? "rejoins" : "keeps its rows");
    for (int run = 0; run < 20; ++run) {
      SCOPED_TRACE(run);
      restartWith(kind == Kind::kRejoins ? Rewrapping::kRejoins
                                         : Rewrapping::kKeepsRows);
      std::wstring line;
      std::size_t cursor = 0;
      for (int step = 0; step < 60; ++step) {
        const int what = below(12);
        if (what == 0) {
          resize(kind, 10 + below(31), cursor);
        } else if (what < 3) {
          const std::size_t at = static_cast<std::size_t>(
              below(static_cast<int>(line.size()) + 1));
          line.insert(
              at, std::wstring(static_cast<std::size_t>(below(60)),
                               alphabet[static_cast<std::size_t>(
                                   below(static_cast<int>(alphabet.size())))]));
          cursor = at;
          draw(line, cursor);
        } else if (what < 5 && !line.empty()) {
          const std::size_t at =
              static_cast<std::size_t>(below(static_cast<int>(line.size())));
          line.erase(at, static_cast<std::size_t>(below(40)));
          cursor = at;
          draw(line, cursor);
        } else {
          cursor = static_cast<std::size_t>(
              below(static_cast<int>(line.size()) + 1));
          draw(line, cursor);
        }
      }
      draw(line, line.size());
      std::string bytes;
      screen.settle(layout, bytes);
      screen.leave(bytes);
      terminal.play(bytes);
      const std::vector<std::wstring> copied = terminal.copied();
      ASSERT_FALSE(copied.empty());
      EXPECT_EQ(copied.front(), dialogue);
      std::wstring whole = prompt + line;
      whole.erase(whole.find_last_not_of(L' ') + 1);
      EXPECT_EQ(copied.back(), whole);
    }
  }
}

// A terminal one column wide still gets every character, one a row.
TEST_F(LineScreenTest, ANarrowestWindowShowsTheLine) {
  restartWith(Rewrapping::kRejoins, 1);
  screen.startAt(0, 0, kRows);
  EXPECT_EQ(screen.columns(), 1);
  draw(L"ab", 1);
  EXPECT_EQ(terminal.cursorColumn(), 0);
  const std::vector<std::wstring> copied = terminal.copied();
  EXPECT_EQ(copied.back(), prompt + L"ab");
}

}  // namespace
