// A small model of a terminal for the tests of the line editor's drawing:
// it applies the bytes that the drawing sends and keeps what the screen and
// the history above it show, as a person would read and copy them. It
// understands UTF-8 text, CR, LF (with the carriage return that output
// processing adds), BS, the cursor moves CSI A, B, C, D and H, the erases
// CSI K, CSI J and CSI 2 J, and the request CSI 6 n. Its rows wrap at the
// margin as terminals' do: a character after the last column goes on at the
// start of the next row, which the row above is marked as continuing, and
// a wide character that does not fit in a row goes to the next whole. The
// wrap is deferred: after a character in the last column the cursor stays
// there until the next character; since terminals disagree on what a move,
// an erase or a backspace does meanwhile, any of them is a failure here.
// A resize moves the rows as one of two kinds of terminal does: rejoining
// the rows that wrapped and cutting them again (tmux, VTE), or keeping every
// row where it is, cut short (xterm).
#ifndef MOVIE_MENU_TESTS_TERMINAL_MODEL_H_
#define MOVIE_MENU_TESTS_TERMINAL_MODEL_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "line_display_width.h"

namespace terminal_model {

// `text` in UTF-8, as the drawing's encoder for the tests.
inline std::string utf8(std::wstring_view text) {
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

enum class Kind { kRejoins, kKeepsRows };

class Terminal {
 public:
  Terminal(int columns, int rows)
      : columns(columns),
        rows(rows),
        screen(static_cast<std::size_t>(rows), Row(columns)) {}

  void play(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
      const auto byte = static_cast<unsigned char>(bytes[at]);
      if (byte == 0x1B) {
        ASSERT_LT(at + 1, bytes.size());
        ASSERT_EQ(bytes[at + 1], '[');
        at += 2;
        std::vector<int> numbers{0};
        bool given = false;
        while (at < bytes.size() &&
               ((bytes[at] >= '0' && bytes[at] <= '9') || bytes[at] == ';')) {
          if (bytes[at] == ';') {
            numbers.push_back(0);
          } else {
            numbers.back() = numbers.back() * 10 + (bytes[at] - '0');
            given = true;
          }
          ++at;
        }
        ASSERT_LT(at, bytes.size());
        control(bytes[at++], given ? numbers : std::vector<int>{});
        continue;
      }
      if (byte == '\r') {
        column = 0;
      } else if (byte == '\n') {
        column = 0;
        lineFeed(false);
      } else if (byte == '\b') {
        EXPECT_LT(column, columns) << "a backspace at the deferred wrap";
        column = std::max(0, column - 1);
      } else if (byte < 0x20 || byte == 0x7F) {
        ADD_FAILURE() << "a control character " << static_cast<int>(byte);
      } else {
        const int length = byte < 0x80   ? 1
                           : byte < 0xE0 ? 2
                           : byte < 0xF0 ? 3
                                         : 4;
        unsigned long c = length == 1   ? byte
                          : length == 2 ? byte & 0x1FU
                          : length == 3 ? byte & 0x0FU
                                        : byte & 0x07U;
        for (int more = 1; more < length; ++more) {
          c = (c << 6) | (static_cast<unsigned char>(
                              bytes[at + static_cast<std::size_t>(more)]) &
                          0x3FU);
        }
        at += static_cast<std::size_t>(length);
        put(static_cast<wchar_t>(c));
        continue;
      }
      ++at;
    }
  }

  // Row `row` of the screen as text, blanks at its end left out.
  std::wstring rowText(int row) const {
    if (row < 0 || row >= rows) return {};
    return trimmed(textOf(screen[static_cast<std::size_t>(row)], columns));
  }

  // The rows scrolled off the top, oldest first, then those of the screen
  // down to the last that holds anything, blanks at their ends left out.
  std::vector<std::wstring> transcript() const {
    std::vector<std::wstring> all;
    for (const Row& row : history) all.push_back(trimmed(textOf(row, columns)));
    for (int r = 0; r < rows; ++r) all.push_back(rowText(r));
    while (!all.empty() && all.back().empty()) all.pop_back();
    return all;
  }

  // What a copy of everything shows, history included: the rows that wrap
  // joined into one line with the row they go on in, each line's blanks at
  // its end left out; empty lines at the end left out.
  std::vector<std::wstring> copied() const {
    std::vector<std::wstring> lines;
    std::wstring line;
    auto add = [&](const Row& row) {
      line += textOf(row, row.wrapped ? row.used : columns);
      if (!row.wrapped) {
        lines.push_back(trimmed(line));
        line.clear();
      }
    };
    for (const Row& row : history) add(row);
    for (const Row& row : screen) add(row);
    if (!line.empty()) lines.push_back(trimmed(line));
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }

  void resize(Kind kind, int newColumns) {
    if (kind == Kind::kRejoins) {
      rejoin(newColumns);
    } else {
      keepRows(newColumns);
    }
  }

  int cursorRow() const { return row; }
  // The cursor's column as the terminal reports it: the last column during
  // the deferred wrap.
  int cursorColumn() const { return std::min(column, columns - 1); }
  bool wrapDeferred() const { return column >= columns; }
  int positionRequests() const { return requests; }
  int scrolled() const { return scrolls; }
  int width() const { return columns; }

 private:
  struct Cell {
    std::wstring text;
    bool continued = false;  // the right half of a wide character
  };
  struct Row {
    explicit Row(int columns) : cells(static_cast<std::size_t>(columns)) {}
    std::vector<Cell> cells;
    int used = 0;          // the cells written, from the left
    bool wrapped = false;  // the row goes on in the next
  };

  static std::wstring textOf(const Row& row, int upTo) {
    std::wstring text;
    const int end = std::min(upTo, static_cast<int>(row.cells.size()));
    for (int c = 0; c < end; ++c) {
      const Cell& cell = row.cells[static_cast<std::size_t>(c)];
      if (!cell.continued) text += cell.text.empty() ? L" " : cell.text;
    }
    return text;
  }
  static std::wstring trimmed(std::wstring text) {
    text.erase(text.find_last_not_of(L' ') + 1);
    return text;
  }

  Row& current() { return screen[static_cast<std::size_t>(row)]; }

  void lineFeed(bool wrapping) {
    current().wrapped = wrapping;
    if (row + 1 < rows) {
      ++row;
      return;
    }
    history.push_back(screen.front());
    screen.erase(screen.begin());
    screen.emplace_back(columns);
    ++scrolls;
  }

  void put(wchar_t c) {
    const int width = testing_width::tableWidth(c);
    if (width == 0) {
      const int before = std::min(column, columns) - 1;
      if (before >= 0) {
        current().cells[static_cast<std::size_t>(before)].text += c;
      }
      return;
    }
    if (width < 0) {
      ADD_FAILURE() << "a character that is not printable: " << int(c);
      return;
    }
    if (column + width > columns) {
      column = 0;
      lineFeed(true);
    }
    Row& here = current();
    here.cells[static_cast<std::size_t>(column)] = Cell{std::wstring(1, c)};
    if (width == 2) {
      here.cells[static_cast<std::size_t>(column) + 1] = Cell{L"", true};
    }
    column += width;
    here.used = std::max(here.used, column);
  }

  void clearRow(Row& row, int from) const {
    for (int c = from; c < columns; ++c) {
      row.cells[static_cast<std::size_t>(c)] = Cell{};
    }
    row.used = std::min(row.used, from);
  }

  void control(char final, const std::vector<int>& numbers) {
    const int count = numbers.empty() || numbers[0] == 0 ? 1 : numbers[0];
    if (final == 'n') {
      ++requests;
      return;
    }
    if (column >= columns) {
      ADD_FAILURE() << "CSI " << final << " at the deferred wrap";
    }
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
      case 'H':
        row = numbers.empty() ? 0 : std::max(numbers[0], 1) - 1;
        column = numbers.size() < 2 ? 0 : std::max(numbers[1], 1) - 1;
        break;
      case 'K':
        clearRow(current(), column);
        break;
      case 'J':
        if (!numbers.empty() && numbers[0] == 2) {
          for (Row& each : screen) each = Row(columns);
          break;
        }
        clearRow(current(), column);
        for (int r = row + 1; r < rows; ++r) {
          screen[static_cast<std::size_t>(r)] = Row(columns);
        }
        break;
      default:
        ADD_FAILURE() << "unknown control " << final;
    }
  }

  // As tmux: the lines (rows joined while they wrap) cut again at the new
  // width, a wide character that does not fit going to the next row; the
  // cursor goes with the cell it stands on, or to the end of its line when
  // it stands after every cell written on its row. Rows beyond the screen's
  // bottom push the top ones into the history, after the empty rows below
  // the cursor's.
  void rejoin(int newColumns) {
    std::vector<Row> all = history;
    const int cursorAt = static_cast<int>(history.size()) + row;
    all.insert(all.end(), screen.begin(), screen.end());
    std::vector<Row> cut;
    int newCursorRow = 0;
    int newCursorColumn = 0;
    bool placed = false;
    std::size_t index = 0;
    while (index < all.size()) {
      cut.emplace_back(newColumns);
      int c = 0;
      bool cursorInLine = false;
      while (true) {
        const Row& old = all[index];
        const bool cursorHere = static_cast<int>(index) == cursorAt;
        cursorInLine = cursorInLine || cursorHere;
        const int end = old.used;
        for (int oldColumn = 0; oldColumn < end; ++oldColumn) {
          const Cell& cell = old.cells[static_cast<std::size_t>(oldColumn)];
          if (cell.continued) continue;
          const bool wide =
              oldColumn + 1 < static_cast<int>(old.cells.size()) &&
              old.cells[static_cast<std::size_t>(oldColumn) + 1].continued;
          const int width = wide ? 2 : 1;
          if (c + width > newColumns) {
            cut.back().wrapped = true;
            cut.emplace_back(newColumns);
            c = 0;
          }
          if (cursorHere && oldColumn == std::min(column, columns - 1) &&
              column < old.used) {
            newCursorRow = static_cast<int>(cut.size()) - 1;
            newCursorColumn = c;
            placed = true;
          }
          cut.back().cells[static_cast<std::size_t>(c)] = cell;
          if (wide) {
            cut.back().cells[static_cast<std::size_t>(c) + 1] = Cell{L"", true};
          }
          c += width;
          cut.back().used = c;
        }
        ++index;
        if (!old.wrapped || index >= all.size()) break;
      }
      if (cursorInLine && !placed) {
        newCursorRow = static_cast<int>(cut.size()) - 1;
        newCursorColumn = std::min(c, newColumns - 1);
        placed = true;
      }
    }
    while (static_cast<int>(cut.size()) >
               rows + static_cast<int>(history.size()) &&
           static_cast<int>(cut.size()) - 1 > newCursorRow &&
           cut.back().used == 0) {
      cut.pop_back();
    }
    // The screen: the last rows, at least down to the cursor's.
    int screenTop = std::max(0, static_cast<int>(cut.size()) - rows);
    screenTop = std::min(screenTop, newCursorRow);
    history.assign(cut.begin(), cut.begin() + screenTop);
    screen.assign(
        cut.begin() + screenTop,
        cut.begin() + std::min(static_cast<int>(cut.size()), screenTop + rows));
    while (static_cast<int>(screen.size()) < rows)
      screen.emplace_back(newColumns);
    columns = newColumns;
    row = newCursorRow - screenTop;
    column = newCursorColumn;
  }

  // As xterm: every row stays where it is, cut at the new width; the cursor
  // stays in its row.
  void keepRows(int newColumns) {
    auto cutShort = [newColumns](Row& each) {
      // A wide character cut in two shows neither half.
      const bool halved =
          newColumns < static_cast<int>(each.cells.size()) &&
          each.cells[static_cast<std::size_t>(newColumns)].continued;
      each.cells.resize(static_cast<std::size_t>(newColumns));
      if (halved) each.cells.back() = Cell{};
      each.used = std::min(each.used, newColumns);
    };
    for (Row& each : history) cutShort(each);
    for (Row& each : screen) cutShort(each);
    columns = newColumns;
    column = std::min(column, columns - 1);
  }

  int columns;
  int rows;
  std::vector<Row> screen;
  std::vector<Row> history;  // the rows scrolled off the top
  int row = 0;
  int column = 0;  // columns during the deferred wrap
  int requests = 0;
  int scrolls = 0;
};

}  // namespace terminal_model

#endif  // MOVIE_MENU_TESTS_TERMINAL_MODEL_H_
