// What the screen shows after the line editor's drawing: the bytes of each
// redraw are played on a small model of a terminal (one that keeps its rows
// where they are when resized, as xterm does), and the model's rows must be
// the layout's rows, the cursor where the layout has it, nothing left of
// earlier drawings, and never a row wrapped by the terminal at its margin.
#include "console/editor/line_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

#include "console/editor/line_layout.h"
#include "line_display_width.h"

namespace {

using testing_width::tableWidth;

std::string utf8(std::wstring_view text) {
  std::string bytes;
  for (const wchar_t wide : text) {
    const auto c = static_cast<unsigned long>(
        static_cast<std::make_unsigned_t<wchar_t>>(wide));
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else if (c < 0x800) {
      bytes += static_cast<char>(0xC0 | (c >> 6));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      bytes += static_cast<char>(0xE0 | (c >> 12));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | (c >> 18));
      bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return bytes;
}

// A terminal of fixed rows that understands what the drawing sends: UTF-8
// text, CR, LF (with the carriage return that the terminal's output
// processing adds), BS, the cursor moves CSI A, B, C, D and the erases
// CSI K and CSI J. A character written past the last column wraps, as real
// terminals do, and is counted.
class ModelTerminal {
 public:
  ModelTerminal(int columns, int rows)
      : columns(columns), rows(rows), cells(rows, Row(columns)) {}

  void play(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      const auto byte = static_cast<unsigned char>(bytes[at]);
      if (byte == 0x1B) {
        ASSERT_LT(at + 1, bytes.size());
        ASSERT_EQ(bytes[at + 1], '[');
        at += 2;
        int count = 0;
        bool given = false;
        while (bytes[at] >= '0' && bytes[at] <= '9') {
          count = count * 10 + (bytes[at++] - '0');
          given = true;
        }
        control(bytes[at++], given ? count : 1);
        continue;
      }
      if (byte == '\r') {
        column = 0;
      } else if (byte == '\n') {
        column = 0;
        lineFeed();
      } else if (byte == '\b') {
        column = std::max(0, std::min(column, columns - 1) - 1);
      } else {
        int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        unsigned long c = length == 1   ? byte
                          : length == 2 ? byte & 0x1FU
                          : length == 3 ? byte & 0x0FU
                                        : byte & 0x07U;
        for (int more = 1; more < length; ++more) {
          c = (c << 6) | (static_cast<unsigned char>(bytes[at + more]) & 0x3FU);
        }
        at += static_cast<std::size_t>(length);
        put(static_cast<wchar_t>(c));
        continue;
      }
      ++at;
    }
  }

  // Row `row` as text, blanks at its end left out; empty below the screen.
  std::wstring rowText(int row) const {
    if (row < 0 || row >= rows) return {};
    return textOf(cells[static_cast<std::size_t>(row)]);
  }

  // The rows scrolled off the top, oldest first, then those of the screen
  // down to the last that holds anything.
  std::vector<std::wstring> transcript() const {
    std::vector<std::wstring> all = history;
    for (int r = 0; r < rows; ++r) all.push_back(rowText(r));
    while (!all.empty() && all.back().empty()) all.pop_back();
    return all;
  }

  // As xterm: every row stays where it is, cut at the new width.
  void resize(int newColumns) {
    columns = newColumns;
    for (Row& row : cells) row.resize(static_cast<std::size_t>(columns));
    column = std::min(column, columns - 1);
  }

  // As tmux and VTE: each row is cut into as many rows of the new width as
  // it needs (none of them is joined, since none wrapped), a wide character
  // that does not fit going to the next; the cursor moves with the
  // character it stands on. Rows beyond the screen's bottom push the top
  // ones away.
  void rewrap(int newColumns) {
    std::vector<Row> rewrapped;
    int cursorRowNow = 0;
    int cursorColumnNow = 0;
    for (int r = 0; r < rows; ++r) {
      Row& old = cells[static_cast<std::size_t>(r)];
      int used = columns;
      while (used > 0 && old[static_cast<std::size_t>(used - 1)].text.empty() &&
             !old[static_cast<std::size_t>(used - 1)].continued) {
        --used;
      }
      rewrapped.emplace_back(static_cast<std::size_t>(newColumns));
      int c = 0;
      for (int oldColumn = 0; oldColumn < std::max(used, 1); ++oldColumn) {
        const Cell& cell = old[static_cast<std::size_t>(oldColumn)];
        if (cell.continued) continue;
        const int next = oldColumn + 1;
        const bool wide =
            next < columns && old[static_cast<std::size_t>(next)].continued;
        const int width = wide ? 2 : 1;
        if (c > 0 && c + width > newColumns) {
          rewrapped.emplace_back(static_cast<std::size_t>(newColumns));
          c = 0;
        }
        if (r == row && oldColumn == column) {
          cursorRowNow = static_cast<int>(rewrapped.size()) - 1;
          cursorColumnNow = c;
        }
        rewrapped.back()[static_cast<std::size_t>(c)] = cell;
        if (wide) {
          const int right = c + 1;
          rewrapped.back()[static_cast<std::size_t>(right)] = Cell{L"", true};
        }
        c += width;
      }
      if (r == row && column >= std::max(used, 1)) {
        const int past = c + (column - std::max(used, 1));
        cursorRowNow =
            static_cast<int>(rewrapped.size()) - 1 + past / newColumns;
        cursorColumnNow = past % newColumns;
      }
    }
    // The rows below the cursor's that hold nothing go first, then the top.
    while (static_cast<int>(rewrapped.size()) > rows &&
           static_cast<int>(rewrapped.size()) - 1 > cursorRowNow) {
      rewrapped.pop_back();
    }
    const int away = std::max(0, static_cast<int>(rewrapped.size()) - rows);
    rewrapped.erase(rewrapped.begin(), rewrapped.begin() + away);
    cells = std::move(rewrapped);
    columns = newColumns;
    row = cursorRowNow - away;
    column = std::min(cursorColumnNow, columns - 1);
  }

  int cursorRow() const { return row; }
  int cursorColumn() const { return column; }
  int wrapsAtMargin() const { return wraps; }
  int scrolled() const { return scrolls; }

 private:
  struct Cell {
    std::wstring text;
    bool continued = false;  // the right half of a wide character
  };
  using Row = std::vector<Cell>;

  static std::wstring textOf(const Row& cellsOfRow) {
    std::wstring text;
    for (const Cell& cell : cellsOfRow) {
      if (!cell.continued) text += cell.text.empty() ? L" " : cell.text;
    }
    text.erase(text.find_last_not_of(L' ') + 1);
    return text;
  }

  Cell& at(int r, int c) {
    return cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
  }

  void lineFeed() {
    if (row + 1 < rows) {
      ++row;
      return;
    }
    history.push_back(textOf(cells.front()));
    cells.erase(cells.begin());
    cells.emplace_back(static_cast<std::size_t>(columns));
    ++scrolls;
  }

  void put(wchar_t c) {
    const int width = tableWidth(c);
    if (width == 0) {
      if (column > 0) at(row, std::min(column, columns) - 1).text += c;
      return;
    }
    if (column + width > columns) {
      ++wraps;
      column = 0;
      lineFeed();
    }
    at(row, column) = Cell{std::wstring(1, c), false};
    if (width == 2) at(row, column + 1) = Cell{L"", true};
    column += width;
  }

  void control(char final, int count) {
    column = std::min(column, columns - 1);
    switch (final) {
      case 'A':
        row = std::max(0, row - count);
        break;
      case 'B':
        row = std::min(rows - 1, row + count);
        break;
      case 'C':
        column = std::min(columns - 1, column + count);
        break;
      case 'D':
        column = std::max(0, column - count);
        break;
      case 'K':
        for (int c = column; c < columns; ++c) at(row, c) = Cell{};
        break;
      case 'J':
        for (int c = column; c < columns; ++c) at(row, c) = Cell{};
        for (int r = row + 1; r < rows; ++r) {
          cells[static_cast<std::size_t>(r)].assign(
              static_cast<std::size_t>(columns), Cell{});
        }
        break;
      default:
        ADD_FAILURE() << "unknown control " << final;
    }
  }

  int columns;
  int rows;
  std::vector<Row> cells;
  std::vector<std::wstring> history;  // the rows scrolled off the top
  int row = 0;
  int column = 0;
  int wraps = 0;
  int scrolls = 0;
};

// A dialogue line above the prompt, then the line drawn from the row below.
class LineScreenTest : public testing::Test {
 protected:
  static constexpr int kColumns = 20;
  static constexpr int kRows = 6;
  const std::wstring prompt = L"Name: ";

  void SetUp() override {
    terminal.play("Enter option: 2\n");
    screen.begin(0, kColumns, kRows);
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
    return bytes;
  }

  // The screen, from row `top` on, shows the layout's rows `first` on, and
  // blanks below them; the cursor is where the layout has it.
  void expectShown(int top, int first = 0, bool cursorToo = true) {
    const int shownRows = std::min(layout.rowCount() - first, kRows - top);
    for (int index = 0; index < kRows - top; ++index) {
      std::wstring wanted;
      if (index < shownRows) {
        for (const Glyph& glyph : layout.row(first + index)) {
          wanted += glyph.shown;
        }
        wanted.erase(wanted.find_last_not_of(L' ') + 1);
      }
      EXPECT_EQ(terminal.rowText(top + index), wanted) << "row " << index;
    }
    if (cursorToo) {
      EXPECT_EQ(terminal.cursorRow(), top + layout.cursorRow() - first);
      EXPECT_EQ(terminal.cursorColumn(), layout.cursorColumn());
    }
    EXPECT_EQ(terminal.wrapsAtMargin(), 0);
  }

  ModelTerminal terminal{kColumns, kRows};
  std::wstring shownLine;
  LineScreen screen{utf8, "\n"};
  LineLayout layout;
};

// Typing at the end sends the characters typed and nothing else, so that
// the terminal shows what a terminal's own echo would.
TEST_F(LineScreenTest, TypingAtTheEndSendsOnlyTheCharacters) {
  EXPECT_EQ(draw(L"", 0), "Name: ");
  const std::wstring name = L"Night Harbor";
  for (std::size_t typed = 1; typed <= name.size(); ++typed) {
    EXPECT_EQ(draw(name.substr(0, typed), typed, typed - 1),
              utf8(name.substr(typed - 1, 1)));
  }
  expectShown(1);
  EXPECT_EQ(terminal.rowText(0), L"Enter option: 2");
}

// Edits anywhere in a line of several rows leave every row as the line has
// it, with wide characters and combining marks, and the dialogue above it
// untouched.
TEST_F(LineScreenTest, EditsLeaveTheWholeLineDrawn) {
  struct Step {
    const char* what;
    std::wstring line;
    std::size_t cursor;
  };
  const wchar_t* const as = L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
  const Step steps[] = {
      {"a wrapped line", std::wstring(as).append(L" bbbbbbbbbb"), 41},
      {"typed in front of it",
       std::wstring(L"WXYZ").append(as).append(L" bbbbbbbbbb"), 4},
      {"a wide character inserted",
       std::wstring(L"WX\u7269YZ").append(as).append(L" bbbbbbbbbb"), 3},
      {"a combining mark",
       std::wstring(L"WX\u7269YZ\u0301").append(as).append(L" bbbbbbbbbb"), 6},
      {"the mark deleted",
       std::wstring(L"WX\u7269YZ").append(as).append(L" bbbbbbbbbb"), 5},
      {"shorter by a row", std::wstring(L"WX\u7269").append(as), 3},
      {"controls", std::wstring(L"\x1b[7m\r").append(as), 1},
      {"all deleted", L"", 0},
      {"wide characters at a row's end",
       std::wstring(L"xxxxxxxxxxxxx\u7269\u7269"), 15},
  };
  EXPECT_EQ(draw(L"", 0), "Name: ");
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    draw(step.line, step.cursor);
    expectShown(1);
  }
  EXPECT_EQ(terminal.rowText(0), L"Enter option: 2");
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
  EXPECT_EQ(terminal.wrapsAtMargin(), 0);
  draw(L"short", 5);
  expectShown(0, 0);
}

// A line that grows taller than the screen, typed or pasted at its end,
// scrolls the screen as text written at its bottom does: after Enter the
// terminal's history and screen hold the dialogue, then the prompt and every
// row of the line once, in order. Keys that take the cursor up into rows
// that have gone into the history, and back, add nothing to it. After an
// edit in those rows, a shorter line or a resize, the history no longer
// holds the line's rows: at the end the whole line is written again below
// what it holds, or its rows go up again as it grows, and the last rows
// read as the line.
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
                         // that re-wraps its rows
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
    ModelTerminal fresh(kColumns, kRows);
    terminal = fresh;
    terminal.play("Enter option: 2\n");
    screen.begin(0, kColumns, kRows);
    for (const Draw& step : each.draws) {
      if (step.columns > 0) {
        terminal.rewrap(step.columns);
        std::string bytes;
        screen.fitTo(step.columns, kRows, bytes);
        terminal.play(bytes);
      }
      draw(step.line, step.cursor == kEnd ? step.line.size() : step.cursor);
    }
    const std::wstring last = each.draws.back().line;
    draw(last, last.size());
    std::string bytes;
    screen.settle(layout, bytes);
    screen.leave(bytes);
    terminal.play(bytes);
    std::vector<std::wstring> lineRows;
    for (int row = 0; row < layout.rowCount(); ++row) {
      std::wstring text;
      for (const Glyph& glyph : layout.row(row)) text += glyph.shown;
      lineRows.push_back(text);
    }
    const std::vector<std::wstring> all = terminal.transcript();
    if (each.earlierRowsAbove) {
      EXPECT_EQ(all.front(), L"Enter option: 2");
      const std::vector<std::wstring> lastRows(
          all.end() - static_cast<std::ptrdiff_t>(
                          std::min(all.size(), lineRows.size())),
          all.end());
      EXPECT_EQ(lastRows, lineRows);
    } else {
      std::vector<std::wstring> wanted{L"Enter option: 2"};
      wanted.insert(wanted.end(), lineRows.begin(), lineRows.end());
      EXPECT_EQ(all, wanted);
    }
    EXPECT_EQ(terminal.cursorRow(), kRows - 1);
    EXPECT_EQ(terminal.cursorColumn(), 0);
    EXPECT_EQ(terminal.wrapsAtMargin(), 0);
  }
}

// Wider, in a terminal that leaves its rows where they are: the line is
// drawn again at the new width from the prompt's row, nothing of the old
// rows left, the dialogue above as it was.
TEST_F(LineScreenTest, AWiderWindowGetsTheLineAgain) {
  const std::wstring line = L"The quick brown fox jumps over the lazy dog";
  draw(line, line.size());
  draw(line, 30);
  terminal.resize(50);
  std::string bytes;
  screen.fitTo(50, kRows, bytes);
  terminal.play(bytes);
  shownLine = line;
  layout.update(prompt, shownLine, 30, screen.columns(), screen.firstColumn(),
                0);
  bytes.clear();
  screen.draw(layout, bytes);
  terminal.play(bytes);
  expectShown(1);
  EXPECT_EQ(terminal.rowText(0), L"Enter option: 2");
}

// Narrower and wider again, in a terminal that re-wraps its rows: from the
// cursor the drawing finds the prompt's row as the terminal has moved it,
// and leaves nothing of the old rows, with wide characters cut where the
// terminal cuts them.
TEST_F(LineScreenTest, ARewrappingTerminalGetsTheLineAgain) {
  const std::wstring line = L"quick \u7269\u7269 fox jumps";
  for (const std::size_t cursor :
       {line.size(), std::size_t{7}, std::size_t{2}}) {
    SCOPED_TRACE(cursor);
    ModelTerminal fresh(kColumns, kRows);
    terminal = fresh;
    terminal.play("Enter option: 2\n");
    screen.begin(0, kColumns, kRows);
    draw(line, cursor);
    for (const int columns : {13, 7, 20}) {
      SCOPED_TRACE(columns);
      terminal.rewrap(columns);
      std::string bytes;
      screen.fitTo(columns, kRows, bytes);
      terminal.play(bytes);
      bytes.clear();
      layout.update(prompt, shownLine, cursor, screen.columns(),
                    screen.firstColumn(), 0);
      screen.draw(layout, bytes);
      terminal.play(bytes);
      // The dialogue above was cut too, and may have scrolled away; below
      // the line nothing is left.
      int top = 0;
      while (top < kRows && terminal.rowText(top).rfind(L"Name:", 0) != 0)
        ++top;
      ASSERT_LT(top, kRows);
      expectShown(top);
    }
  }
}

// A line that begins after text of others on its row (an answer handed on
// with Ctrl-D at its end leaves the next prompt there) keeps that text
// before it through a resize, in either kind of terminal.
TEST_F(LineScreenTest, TextBeforeThePromptStaysThroughAResize) {
  const std::wstring line = L"quick \u7269\u7269 fox jumps";
  for (const bool rewrapping : {true, false}) {
    SCOPED_TRACE(rewrapping);
    ModelTerminal fresh(kColumns, kRows);
    terminal = fresh;
    terminal.play("Enter option: 2\nSolar");
    screen.begin(5, kColumns, kRows);
    draw(line, 4);
    // xterm keeps the rows as they are, so only a wider window is exact
    // there (see console/editor/line_screen.h).
    const std::vector<int> widths =
        rewrapping ? std::vector<int>{13, 7, 20} : std::vector<int>{30, 45};
    for (const int columns : widths) {
      SCOPED_TRACE(columns);
      if (rewrapping) {
        terminal.rewrap(columns);
      } else {
        terminal.resize(columns);
      }
      std::string bytes;
      screen.fitTo(columns, kRows, bytes);
      terminal.play(bytes);
      bytes.clear();
      layout.update(prompt, shownLine, 4, screen.columns(),
                    screen.firstColumn(), 0);
      screen.draw(layout, bytes);
      terminal.play(bytes);
      int top = 0;
      while (top < kRows && terminal.rowText(top).rfind(L"Solar", 0) != 0) {
        ++top;
      }
      ASSERT_LT(top, kRows);
      for (int row = 0; row < layout.rowCount(); ++row) {
        std::wstring wanted = row == 0 ? L"Solar" : L"";
        for (const Glyph& glyph : layout.row(row)) wanted += glyph.shown;
        wanted.erase(wanted.find_last_not_of(L' ') + 1);
        EXPECT_EQ(terminal.rowText(top + row), wanted) << "row " << row;
      }
      EXPECT_EQ(terminal.rowText(top + layout.rowCount()), L"");
      EXPECT_EQ(terminal.cursorRow(), top + layout.cursorRow());
      EXPECT_EQ(terminal.cursorColumn(), layout.cursorColumn());
    }
  }
}

// Leaving puts the cursor at the start of a fresh row below the whole line,
// wherever in the line it stood.
TEST_F(LineScreenTest, LeavingGoesBelowTheWholeLine) {
  const std::wstring line(30, L'y');
  draw(line, 2);
  std::string bytes;
  screen.leave(bytes);
  terminal.play(bytes);
  EXPECT_EQ(terminal.cursorRow(), 1 + layout.rowCount());
  EXPECT_EQ(terminal.cursorColumn(), 0);
  expectShown(1, 0, /*cursorToo=*/false);
}

}  // namespace
