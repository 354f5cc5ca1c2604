#include "console/editor/line_screen.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kClearToRowEnd = "\033[K";
constexpr std::string_view kClearToScreenEnd = "\033[J";

void appendMove(int count, char direction, std::string& out) {
  if (count <= 0) return;
  out += "\033[";
  if (count > 1) out += std::to_string(count);
  out += direction;
}

// Lays out, as a terminal that re-wraps its rows cuts them at `columns`,
// first `before` columns of text of one column each (text of others before
// the line on its first row), then `glyphs`: a glyph that does not fit in
// what is left of a row goes to the next. Calls `each` with the row and
// column of every glyph; returns the row and column after the last.
template <typename Each>
std::pair<int, int> rewrap(int before, const std::vector<Glyph>& glyphs,
                           int columns, Each each) {
  int row = 0;
  int column = 0;
  auto place = [&](int width) {
    if (column > 0 && column + width > columns) {
      ++row;
      column = 0;
    }
    column += width;
  };
  for (int cell = 0; cell < before; ++cell) place(1);
  for (const Glyph& glyph : glyphs) {
    place(glyph.width);
    each(row, column - glyph.width, glyph.width);
  }
  return {row, column};
}

}  // namespace

int LineScreen::rewrappedRows(const Row& shownRow, int columns) {
  return rewrap(shownRow.start, shownRow.glyphs, columns, [](int, int, int) {})
             .first +
         1;
}

int LineScreen::rewrappedRowOf(const Row& shownRow, int at, int columns) {
  // The glyph that stands at column `at` of the old row, or the place after
  // the last one.
  int found = -1;
  int oldColumn = shownRow.start;
  const auto [lastRow, lastColumn] =
      rewrap(shownRow.start, shownRow.glyphs, columns,
             [&](int newRow, int, int width) {
               if (found < 0 && at < oldColumn + width) found = newRow;
               oldColumn += width;
             });
  if (found >= 0) return found;
  if (at < shownRow.start) return at / columns;
  const int past = lastColumn + (at - oldColumn);
  return lastRow + past / columns;
}

std::wstring LineScreen::textOf(const Row& shownRow) {
  std::wstring text;
  for (const Glyph& glyph : shownRow.glyphs) text += glyph.shown;
  return text;
}

int LineScreen::Row::end() const {
  int at = start;
  for (const Glyph& glyph : glyphs) at += glyph.width;
  return at;
}

LineScreen::LineScreen(Encoder encode, std::string newline)
    : encode(encode), newline(std::move(newline)) {}

void LineScreen::begin(int column, int columns, int rows) {
  columnCount = std::max(columns, 1);
  rowCount = std::max(rows, 1);
  startColumn = column > 0 && column < columnCount ? column : 0;
  shown.assign(1, Row{startColumn, {}});
  top = 0;
  scrolledAway = 0;
  wentUp.clear();
  windowInPlace = false;
  row = 0;
  this->column = startColumn;
}

void LineScreen::fitTo(int columns, int rows, std::string& out) {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  if (columns == columnCount && rows == rowCount) return;
  // The rows above the cursor's, and the cursor's own up to the cursor, as
  // a terminal that re-wraps has them now: see the header.
  int above = row;
  if (columns < columnCount) {
    above = 0;
    for (int index = 0; index < row; ++index) {
      above += rewrappedRows(shown[static_cast<std::size_t>(index)], columns);
    }
    above +=
        rewrappedRowOf(shown[static_cast<std::size_t>(row)], column, columns);
  }
  // Text of others before the prompt on its row stays, cut as the rows are.
  int promptRow = 0;
  int promptColumn = 0;
  if (top == 0 && startColumn > 0) {
    promptRow = columns < columnCount ? startColumn / columns : 0;
    promptColumn = columns < columnCount ? startColumn % columns : startColumn;
  }
  out += '\r';
  appendMove(above - promptRow, 'A', out);
  appendMove(promptColumn, 'C', out);
  out += kClearToScreenEnd;
  // Rows that went up into the history stay there: see the header.
  const bool partlyGoneUp = scrolledAway > 0;
  begin(promptColumn, columns, rows);
  windowInPlace = partlyGoneUp;
}

void LineScreen::restart(std::string& out) {
  out += '\r';
  out += kClearToScreenEnd;
  begin(0, columnCount, rowCount);
}

void LineScreen::moveTo(int toRow, int toColumn, std::string& out) {
  if (column >= columnCount) {
    // Just past the last column: terminals differ in where the cursor is
    // until the next character, but a carriage return settles it.
    out += '\r';
    column = 0;
  }
  appendMove(row - toRow, 'A', out);
  appendMove(toRow - row, 'B', out);
  row = toRow;
  if (toColumn == column) return;
  if (toColumn == 0) {
    out += '\r';
  } else if (toColumn == column - 1) {
    out += '\b';
  } else if (toColumn < column) {
    appendMove(column - toColumn, 'D', out);
  } else {
    appendMove(toColumn - column, 'C', out);
  }
  column = toColumn;
}

void LineScreen::writeGlyphs(const std::vector<Glyph>& glyphs, std::size_t from,
                             std::string& out) {
  std::wstring text;
  for (std::size_t index = from; index < glyphs.size(); ++index) {
    text += glyphs[index].shown;
    column += glyphs[index].width;
  }
  out += encode(text);
}

void LineScreen::showRow(int index, Row wanted, std::string& out) {
  Row& old = shown[static_cast<std::size_t>(index)];
  std::size_t same = 0;
  int at = wanted.start;
  if (old.start == wanted.start) {
    while (same < old.glyphs.size() && same < wanted.glyphs.size() &&
           old.glyphs[same] == wanted.glyphs[same]) {
      at += wanted.glyphs[same].width;
      ++same;
    }
    if (same == old.glyphs.size() && same == wanted.glyphs.size()) return;
  } else {
    // Another row of the line now begins this one: written from the left.
    at = std::min(old.start, wanted.start);
  }
  const int oldEnd = old.end();
  moveTo(index, at, out);
  while (column < wanted.start) {
    out += ' ';
    ++column;
  }
  writeGlyphs(wanted.glyphs, same, out);
  if (oldEnd > column) out += kClearToRowEnd;
  old = std::move(wanted);
}

void LineScreen::showWindow(const LineLayout& layout, int first,
                            std::string& out) {
  const int height = std::min(layout.rowCount() - first, rowCount);
  const int oldHeight = static_cast<int>(shown.size());
  top = first;
  for (int index = 0; index < std::max(height, oldHeight); ++index) {
    Row wanted;
    if (index < height) {
      wanted.start = first + index == 0 ? layout.firstColumn() : 0;
      wanted.glyphs = layout.row(first + index);
    }
    if (index >= static_cast<int>(shown.size())) {
      // A row the line has not taken yet: the row below its last, reached
      // with a line break, which scrolls the screen at its bottom.
      if (row != index - 1) moveTo(index - 1, 0, out);
      out += newline;
      shown.push_back(Row{});
      row = index;
      column = 0;
    }
    showRow(index, std::move(wanted), out);
  }
}

void LineScreen::draw(const LineLayout& layout, std::string& out) {
  // The window: all of the line when it fits on the screen, or else as many
  // rows as the screen has, kept where they were as long as they hold the
  // cursor.
  const int rows = layout.rowCount();
  int first = 0;
  if (rows > rowCount) {
    first =
        std::clamp(top, layout.cursorRow() - rowCount + 1, layout.cursorRow());
    first = std::min(first, rows - rowCount);
  }
  // After a resize the window is drawn where it is: the rows above it are
  // taken as gone up (settle writes the line whole at its end).
  if (windowInPlace) {
    scrolledAway = first;
    windowInPlace = false;
  }
  // A shorter line leaves fewer rows above the screen: when it grows again,
  // its rows go up again after those.
  scrolledAway = std::min(scrolledAway, std::max(rows - rowCount, 0));
  if (first > scrolledAway) {
    // Rows below any that have gone up: the screen is scrolled a row at a
    // time, as the terminal does when text is written at its bottom, so
    // that the rows leaving the top go into its history as the line has
    // them and, read back from there, the prompt and the line are whole.
    showWindow(layout, scrolledAway, out);
    const int last = rowCount - 1;
    while (top < first) {
      if (row != last) moveTo(last, 0, out);
      out += newline;
      wentUp.push_back(textOf(shown.front()));
      shown.erase(shown.begin());
      shown.push_back(Row{});
      column = 0;
      ++top;
      showRow(last, Row{0, layout.row(top + last)}, out);
    }
    scrolledAway = first;
  }
  showWindow(layout, first, out);
  moveTo(layout.cursorRow() - first, layout.cursorColumn(), out);
}

void LineScreen::settle(const LineLayout& layout, std::string& out) {
  // The rows that went up last are those above the screen.
  const auto above = static_cast<std::size_t>(scrolledAway);
  bool same = wentUp.size() >= above;
  for (std::size_t index = 0; same && index < above; ++index) {
    same = textOf(Row{0, layout.row(static_cast<int>(index))}) ==
           wentUp[wentUp.size() - above + index];
  }
  if (same) return;
  // The line's rows fill the screen: from its top, the whole line is
  // written again and goes up through the screen into the history.
  moveTo(0, 0, out);
  out += kClearToScreenEnd;
  shown.assign(1, Row{});
  top = 0;
  scrolledAway = 0;
  draw(layout, out);
}

void LineScreen::leave(std::string& out) {
  int last = static_cast<int>(shown.size()) - 1;
  while (last > 0 && shown[static_cast<std::size_t>(last)].glyphs.empty()) {
    --last;
  }
  if (last != row) moveTo(last, 0, out);
  out += newline;
  begin(0, columnCount, rowCount);
}
