// How the prompt and the line being edited fall into rows of a given width
// on a terminal, with the cursor's row and column, each unit of text shown as
// console/editor/text_units.h shows it. Pure layout: nothing here writes to a
// terminal; the line editor's drawing (console/editor/line_screen.h) owns
// that.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_LINE_LAYOUT_H_
#define MOVIE_MENU_CONSOLE_EDITOR_LINE_LAYOUT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/editor/text_units.h"

// The prompt and the line laid out in rows of `columns` columns (at least
// 1), the first row beginning at column `firstColumn` (below `columns`): the
// terminal's cursor may stand after text of its own there. A glyph that
// does not fit in what is left of a row, such as a wide character in the
// last column, begins the next one; a row is never wider than `columns`
// unless a single glyph is. The prompt and the line are cut into glyphs
// separately, so a combining mark at the line's start does not join the
// prompt. A layout is kept from one change of the line to the next: laying
// it out again costs time in proportion to the text from the first change
// on, and only the rows asked for are turned into glyphs.
class LineLayout {
 public:
  // Lays out `prompt` and `line`, with the cursor at index `cursor` of
  // `line` (line.size() at its end; an index inside a unit stands for the
  // unit's start). `unchanged` says how many characters at the start of the
  // line are those of the last layout, with the same prompt, columns and
  // first column (0 when unsure). The layout keeps views of `prompt` and
  // `line`, which must stay as they are until the next call.
  void update(std::wstring_view prompt, std::wstring_view line,
              std::size_t cursor, int columns, int firstColumn,
              std::size_t unchanged);

  // Rows from the first, that of the prompt, to the last, which is that of
  // the cursor when the cursor stands after a full last row.
  int rowCount() const;
  int cursorRow() const { return cursorRowIndex; }
  int cursorColumn() const { return cursorColumnIndex; }
  int columns() const { return columnCount; }
  int firstColumn() const { return startColumn; }

  // The glyphs of row `row` (0 to rowCount()-1; empty beyond), left to
  // right; the first row's begin at firstColumn().
  std::vector<Glyph> row(int row) const;

 private:
  // A place in the prompt followed by the line, as one index: below
  // prompt.size() in the prompt, from there on in the line. Returns the end
  // of the glyph that begins at `at`, with its width.
  std::size_t glyphEnd(std::size_t at, int& width, std::wstring* shown) const;

  std::wstring_view promptText;
  std::wstring_view lineText;
  int columnCount = 1;
  int startColumn = 0;
  std::vector<std::size_t> rowStarts{0};  // the first place of every row
  int endColumn = 0;                      // the column after the last glyph
  int cursorRowIndex = 0;
  int cursorColumnIndex = 0;
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_LINE_LAYOUT_H_
