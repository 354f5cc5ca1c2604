// What the person at the terminal sees of an answer being edited, drawn by
// the line's view and played on a small model of a terminal
// (tests/terminal_model.h): the prompt and line, the incremental search's
// prompt, a listing and the question before it, and the one row that
// scrolls sideways where the terminal can only return the carriage.
#include "console/editor/line_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/editor/candidate_listing.h"
#include "console/editor/text_units.h"
#include "terminal_model.h"

namespace {

using terminal_model::Kind;
using terminal_model::Terminal;
using terminal_model::utf8;

// A full screen 30 columns wide and 8 rows high, with a dialogue line above.
class LineViewTest : public testing::Test {
 protected:
  static constexpr int kColumns = 30;
  static constexpr int kRows = 8;
  const std::wstring prompt = L"Enter movie name: ";

  void SetUp() override {
    terminal.play("Option: 5\n");
    view.startLine(prompt, 0, kColumns, kRows);
  }

  void play(const std::string& bytes) { terminal.play(bytes); }

  // The rows of the screen from `top` on, down to the last that holds
  // anything.
  std::vector<std::wstring> rowsFrom(int top) const {
    std::vector<std::wstring> rows;
    for (int row = top; row < kRows; ++row)
      rows.push_back(terminal.rowText(row));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }

  Terminal terminal{kColumns, kRows};
  LineView view{utf8, "\n", LineView::Screen::kFull, Rewrapping::kRejoins};
};

// Ended with Enter, the answer is one line for a copy and what is written
// next a line of its own; handed on without Enter (Ctrl-D at its end), the
// next prompt begins right after it.
TEST_F(LineViewTest, AFinishedLineIsOneLine) {
  const std::wstring name(40, L'n');
  std::string bytes;
  view.showLine(name, 3, bytes);
  view.finishLine(name, true, bytes);
  play(bytes);
  EXPECT_EQ(view.nextPromptColumn(), 0);
  play("Enter year: ");
  const std::vector<std::wstring> copied{L"Option: 5", prompt + name,
                                         L"Enter year:"};
  EXPECT_EQ(terminal.copied(), copied);

  bytes.clear();
  view.startLine(L"Year: ", 12, kColumns, kRows);
  view.showLine(L"19", 2, bytes);
  view.finishLine(L"19", false, bytes);
  play(bytes);
  EXPECT_EQ(view.nextPromptColumn(), 20);
  bytes.clear();
  view.startLine(L"Rating: ", view.nextPromptColumn(), kColumns, kRows);
  view.showLine(L"R", 1, bytes);
  play(bytes);
  EXPECT_EQ(terminal.copied().back(), L"Enter year: Year: 19Rating: R");
}

// The search's prompt and match stand in place of the prompt and the line,
// the cursor where the query was found; the answer taken is shown after the
// answer's own prompt again.
TEST_F(LineViewTest, TheSearchShowsInPlaceOfTheLine) {
  std::string bytes;
  view.showLine(L"Ni", 2, bytes);
  const std::wstring match = L"Night Harbor, a long title of rows";
  struct Step {
    std::wstring wording;
    std::wstring match;
    std::size_t cursor;
    std::wstring row;  // the first row shown
    int cursorRow;
    int cursorColumn;
  };
  const Step steps[] = {
      {L"(reverse-i-search)`': ", L"Ni", 2, L"(reverse-i-search)`': Ni", 0, 24},
      {L"(reverse-i-search)`Harb': ", match, 6,
       L"(reverse-i-search)`Harb': Nigh", 1, 2},
      {L"(failed i-search)`Harbz': ", match, 6,
       L"(failed i-search)`Harbz': Nigh", 1, 2},
  };
  for (const Step& step : steps) {
    view.showSearch(step.wording, step.match, step.cursor, bytes);
    play(bytes);
    bytes.clear();
    EXPECT_EQ(terminal.rowText(1), step.row);
    EXPECT_EQ(terminal.cursorRow(), 1 + step.cursorRow);
    EXPECT_EQ(terminal.cursorColumn(), step.cursorColumn);
  }
  view.finishLine(match, true, bytes);
  play(bytes);
  const std::vector<std::wstring> copied{L"Option: 5", prompt + match};
  EXPECT_EQ(terminal.copied(), copied);
}

// A listing goes below the whole line, wherever the cursor stood, each name
// row on a row of its own; the prompt and line come again below it. With
// the question first, the rows come after the answer, none after a no; a
// resume while it waits asks again below the line drawn again.
TEST_F(LineViewTest, AListingAndTheQuestionGoBelowTheLine) {
  const std::wstring line = L"Night" + std::wstring(30, L'x');
  const std::vector<std::wstring> names{L"Night Harbor  Night Train"};
  struct Case {
    const char* what;
    bool asks;
    bool lists;
    bool resumed;
  };
  const Case cases[] = {
      {"listed", false, true, false},
      {"asked, yes", true, true, false},
      {"asked, no", true, false, false},
      {"asked, resumed, yes", true, true, true},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    terminal = Terminal(kColumns, kRows);
    play("Option: 5\n");
    view.startLine(prompt, 0, kColumns, kRows);
    std::string bytes;
    view.showLine(line, 2, bytes);
    std::vector<std::wstring> wanted{prompt + line.substr(0, 12),
                                     line.substr(12)};
    if (each.asks) {
      view.askQuestion(2, bytes);
      EXPECT_TRUE(view.questionWaits());
      // Nothing is drawn while it waits.
      std::string held;
      view.showLine(line, 2, held);
      EXPECT_EQ(held, "");
      if (each.resumed) {
        play(bytes);
        bytes.clear();
        play("\n[1]+ Stopped\n");
        view.restart(bytes);
      }
      play(bytes);
      // Wider than the screen, it wraps as any text does.
      EXPECT_EQ(terminal.copied().back(),
                L"Display all 2 possibilities? (y or n)");
      EXPECT_EQ(terminal.cursorColumn(), 7);
      bytes.clear();
      view.answerQuestion(each.lists ? names : std::vector<std::wstring>{},
                          bytes);
      wanted.push_back(L"Display all 2 possibilities? (");
      wanted.push_back(L"y or n)");
    } else {
      view.showListing(names, bytes);
    }
    if (each.lists) wanted.insert(wanted.end(), names.begin(), names.end());
    view.showLine(line, 2, bytes);
    play(bytes);
    wanted.push_back(prompt + line.substr(0, 12));
    wanted.push_back(line.substr(12));
    const std::vector<std::wstring> rows = terminal.transcript();
    const std::vector<std::wstring> last(
        rows.end() - static_cast<std::ptrdiff_t>(wanted.size()), rows.end());
    EXPECT_EQ(last, wanted);
    EXPECT_EQ(terminal.cursorColumn(), 20);
  }
}

// A window that gives no size is taken as 80 by 24, so that two names are
// listed without a question.
TEST_F(LineViewTest, AWindowOfNoSizeIsTheUsualOne) {
  view.startLine(prompt, 0, 0, 0);
  EXPECT_EQ(view.columns(), 80);
  EXPECT_EQ(view.rows(), 24);
  std::string bytes;
  view.showLine(L"Night", 5, bytes);
  EXPECT_FALSE(asksBeforeListing(1, view.lineRows(), view.rows()));
  view.resize(0, 0, bytes);
  EXPECT_EQ(view.columns(), 80);
}

// Ctrl-L: the screen is cleared and the line drawn at its top.
TEST_F(LineViewTest, ClearingTheScreenDrawsTheLineAtItsTop) {
  std::string bytes;
  view.showLine(L"Night", 3, bytes);
  view.clearScreen(bytes);
  view.showLine(L"Night", 3, bytes);
  play(bytes);
  EXPECT_EQ(rowsFrom(0), std::vector<std::wstring>{prompt + L"Night"});
  EXPECT_EQ(terminal.cursorRow(), 0);
  EXPECT_EQ(terminal.cursorColumn(), 21);
}

// Asked for the cursor's position after a resize, the view draws nothing
// until the answer comes; then the line is whole at the new width.
TEST_F(LineViewTest, AResizeWaitsForTheCursorsPosition) {
  LineView asking{utf8, "\n", LineView::Screen::kFull};
  asking.startLine(prompt, 0, kColumns, kRows);
  const std::wstring line = L"The quick brown fox jumps over";
  std::string bytes;
  asking.showLine(line, 20, bytes);
  play(bytes);
  bytes.clear();
  terminal.resize(Kind::kKeepsRows, 50);
  asking.resize(50, kRows, bytes);
  ASSERT_TRUE(asking.awaitsCursorReport());
  std::string held;
  asking.showLine(line, 20, held);
  EXPECT_EQ(held, "");
  play(bytes);
  bytes.clear();
  asking.cursorReported(terminal.cursorRow() + 1, terminal.cursorColumn() + 1,
                        bytes);
  asking.showLine(line, 20, bytes);
  play(bytes);
  const std::vector<std::wstring> copied{L"Option: 5", prompt + line};
  EXPECT_EQ(terminal.copied(), copied);
  EXPECT_EQ(rowsFrom(1), std::vector<std::wstring>{prompt + line});
}

// Where the terminal can only return the carriage: one row, scrolled
// sideways so that the cursor stays on it, drawn with carriage returns,
// characters and blanks alone, never in the row's last column.
class OneRowViewTest : public testing::Test {
 protected:
  static constexpr int kColumns = 20;
  const std::wstring prompt = L"Name: ";

  void SetUp() override { view.startLine(prompt, 0, kColumns, 5); }

  // Shows `line` with the cursor at `cursor` and checks the row: a window
  // of the prompt and line that holds the cursor, the cursor where it is.
  void show(const std::wstring& line, std::size_t cursor) {
    std::string bytes;
    view.showLine(line, cursor, bytes);
    for (const char c : bytes) {
      const auto byte = static_cast<unsigned char>(c);
      ASSERT_TRUE(byte == '\r' || byte == '\n' || byte >= 0x20)
          << "byte " << static_cast<int>(byte);
    }
    terminal.play(bytes);
    std::wstring whole;
    for (const Glyph& glyph : glyphsOf(prompt)) whole += glyph.shown;
    const std::size_t promptColumns = whole.size();
    for (const Glyph& glyph : glyphsOf(line)) whole += glyph.shown;
    // The tests' shown forms are of one column a character.
    const std::wstring row = terminal.rowText(terminal.cursorRow());
    const std::size_t from = whole.find(row);
    ASSERT_NE(from, std::wstring::npos)
        << "row " << std::string(row.begin(), row.end());
    EXPECT_LE(row.size(), static_cast<std::size_t>(kColumns - 1));
    const auto cursorAt =
        promptColumns +
        static_cast<std::size_t>(displayWidth(line.substr(0, cursor)));
    EXPECT_EQ(static_cast<std::size_t>(terminal.cursorColumn()),
              cursorAt - from);
    EXPECT_LT(terminal.cursorColumn(), kColumns - 1);
    if (whole.size() - from < static_cast<std::size_t>(kColumns - 1)) {
      std::wstring rest = whole.substr(from);
      rest.erase(rest.find_last_not_of(L' ') + 1);
      EXPECT_EQ(row, rest);
    }
  }

  Terminal terminal{kColumns, 5};
  LineView view{utf8, "\n", LineView::Screen::kOneRow};
};

TEST_F(OneRowViewTest, TheRowScrollsSidewaysWithTheCursor) {
  const std::wstring title = L"Night Harbor by the Northern Sea";
  struct Step {
    const char* what;
    std::wstring line;
    std::size_t cursor;
  };
  std::vector<Step> steps;
  for (std::size_t typed = 0; typed <= title.size(); ++typed) {
    steps.push_back({"typed", title.substr(0, typed), typed});
  }
  const Step more[] = {
      {"Home", title, 0},
      {"Right", title, 1},
      {"End", title, title.size()},
      {"Left across the window", title, 15},
      {"deleted in the middle", L"Night Harbor Sea", 13},
      {"a control shown", L"Night\x1b Harbor", 6},
      {"all deleted", L"", 0},
  };
  steps.insert(steps.end(), std::begin(more), std::end(more));
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    SCOPED_TRACE(step.cursor);
    show(step.line, step.cursor);
  }
  // Typing at the end of a row that does not scroll sends the character.
  std::string bytes;
  view.showLine(L"ab", 2, bytes);
  bytes.clear();
  view.showLine(L"abc", 3, bytes);
  EXPECT_EQ(bytes, "c");
}

// The search, a listing and the question take no escape sequence either:
// the line is written whole, then the rows, then the line again below.
TEST_F(OneRowViewTest, ListingsAndTheSearchNeedNoEscapes) {
  std::string bytes;
  view.showLine(L"Ni", 2, bytes);
  view.showSearch(L"(reverse-i-search)`Harb': ", L"Night Harbor", 6, bytes);
  view.showLine(L"Night", 5, bytes);
  view.showListing({L"Night Harbor  Night Train"}, bytes);
  view.showLine(L"Night", 5, bytes);
  view.askQuestion(120, bytes);
  EXPECT_EQ(bytes.find('\033'), std::string::npos);
  terminal.play(bytes);
  bytes.clear();
  terminal.play("\n[1]+ Stopped\n");  // Ctrl-Z, then fg
  view.restart(bytes);
  view.answerQuestion({}, bytes);
  view.showLine(L"Night", 5, bytes);
  EXPECT_EQ(bytes.find('\033'), std::string::npos);
  terminal.play(bytes);
  const std::wstring question = L"Display all 120 possibilities? (y or n)";
  const std::vector<std::wstring> wanted{
      L"Name: Night",  L"Night Harbor  Night Train",
      L"Name: Night",  question,
      L"[1]+ Stopped", L"Name: Night",
      question,        L"Name: Night"};
  EXPECT_EQ(terminal.copied(), wanted);
}

// Enter ends the row with a newline; a resize begins the row again below,
// since the row cannot be cleared.
TEST_F(OneRowViewTest, EnterAndAResizeGoToTheNextRow) {
  show(L"Night", 5);
  std::string bytes;
  view.resize(30, 5, bytes);
  view.showLine(L"Night", 5, bytes);
  terminal.play(bytes);
  EXPECT_EQ(terminal.cursorRow(), 1);
  EXPECT_EQ(terminal.rowText(1), L"Name: Night");
  bytes.clear();
  view.finishLine(L"Night", true, bytes);
  terminal.play(bytes);
  EXPECT_EQ(terminal.cursorRow(), 2);
  EXPECT_EQ(terminal.cursorColumn(), 0);
  EXPECT_EQ(view.nextPromptColumn(), 0);
}

}  // namespace
