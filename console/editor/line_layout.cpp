/*
 * Cuts the prompt and the line, indexed as one run of characters, into rows, and stores only the
 * index at which each row begins. An update finds those starts and the cursor's place from glyph
 * widths alone, keeping the rows that a change cannot have touched. Glyphs are built later, when a
 * row is asked for, from the views stored by the last update.
 */
#include "console/editor/line_layout.h"

#include <algorithm>
#include <utility>

void LineLayout::update(std::wstring_view prompt, std::wstring_view line,
                        std::size_t cursor, int columns, int firstColumn,
                        std::size_t unchanged) {
  columns = columns < 1 ? 1 : columns;
  firstColumn = firstColumn < 0 || firstColumn >= columns ? 0 : firstColumn;
  // The last prompt is compared through its old view, so this comes before the views are replaced.
  // No old row start holds for another prompt, width or first column.
  if (prompt != promptText || columns != columnCount ||
      firstColumn != startColumn) {
    unchanged = 0;
  }
  promptText = prompt;
  lineText = line;
  columnCount = columns;
  startColumn = firstColumn;
  const std::size_t total = prompt.size() + line.size();

  // A change alters the glyph of the character before it at most: it may
  // join that glyph or split it, and a glyph split may grow narrower (a flag
  // cut into its two regional indicators) and then fit at the end of the row
  // before. So the rows before that one stay as they were.
  const std::size_t kept =
      unchanged == 0 ? 0 : prompt.size() + std::min(unchanged, line.size()) - 1;
  auto from = std::upper_bound(rowStarts.begin(), rowStarts.end(), kept);
  // With rows starting at 0, 10 and 20 and `kept` 13, both 10 and 20 go, since the glyph at 10 may
  // now fit on the row above. The first start, 0, always stays for back() below.
  if (from - rowStarts.begin() > 1) --from;
  rowStarts.erase(from, rowStarts.end());
  std::size_t at = rowStarts.back();
  int column = rowStarts.size() == 1 ? startColumn : 0;
  while (at < total) {
    int own = 0;
    const std::size_t end = glyphEnd(at, own, nullptr);
    // A glyph wider than a whole row stays at column 0, as a further row would give it no more
    // room.
    if (column > 0 && column + own > columnCount) {
      rowStarts.push_back(at);
      column = 0;
    }
    column += own;
    at = end;
  }
  endColumn = column;

  const std::size_t place = prompt.size() + std::min(cursor, line.size());
  if (place == total) {
    cursorRowIndex = static_cast<int>(rowStarts.size()) - 1;
    cursorColumnIndex = endColumn;
    // Ten one-column glyphs in ten columns put the cursor at row 1, column 0, a row that rowStarts
    // does not hold and rowCount() adds.
    if (endColumn >= columnCount) {
      ++cursorRowIndex;
      cursorColumnIndex = 0;
    }
    return;
  }
  const auto row =
      std::upper_bound(rowStarts.begin(), rowStarts.end(), place) - 1;
  cursorRowIndex = static_cast<int>(row - rowStarts.begin());
  column = cursorRowIndex == 0 ? startColumn : 0;
  at = *row;
  while (true) {
    int own = 0;
    const std::size_t end = glyphEnd(at, own, nullptr);
    // A cursor inside a glyph stops here too, at the column where that glyph begins.
    if (place < end) break;
    column += own;
    at = end;
  }
  cursorColumnIndex = column;
}

int LineLayout::rowCount() const {
  const bool cursorBelow = endColumn >= columnCount &&
                           cursorRowIndex == static_cast<int>(rowStarts.size());
  return static_cast<int>(rowStarts.size()) + (cursorBelow ? 1 : 0);
}

std::size_t LineLayout::glyphEnd(std::size_t at, int& width,
                                 std::wstring* shown) const {
  const bool inPrompt = at < promptText.size();
  const std::wstring_view text = inPrompt ? promptText : lineText;
  const std::size_t offset = inPrompt ? 0 : promptText.size();
  if (shown == nullptr) {
    return offset + nextGlyphWidth(text, at - offset, width);
  }
  Glyph glyph;
  const std::size_t end = nextGlyph(text, at - offset, glyph);
  width = glyph.width;
  *shown = std::move(glyph.shown);
  return offset + end;
}

std::vector<Glyph> LineLayout::row(int row) const {
  std::vector<Glyph> glyphs;
  if (row < 0 || row >= static_cast<int>(rowStarts.size())) return glyphs;
  const auto index = static_cast<std::size_t>(row);
  const std::size_t end = index + 1 < rowStarts.size()
                              ? rowStarts[index + 1]
                              : promptText.size() + lineText.size();
  std::size_t at = rowStarts[index];
  while (at < end) {
    Glyph glyph;
    at = glyphEnd(at, glyph.width, &glyph.shown);
    glyphs.push_back(std::move(glyph));
  }
  return glyphs;
}
