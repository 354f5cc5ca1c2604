// What a terminal that can do no more than write characters and return the
// carriage (TERM unset, empty, dumb or unknown) shows of the prompt and the
// line being edited: one row, scrolled sideways so that the cursor is always
// on it, and the bytes that bring it up to date. Drawn with carriage
// return, printable characters and blanks alone: the cursor is moved left
// by a carriage return and the glyphs before it written again, and what is
// left of a longer row is covered with blanks. The row's last column is
// never written, so that no terminal wraps the row. Pure: the line's view
// (console/editor/line_view.h) owns one; nothing here writes anything.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_ONE_ROW_SCREEN_H_
#define MOVIE_MENU_CONSOLE_EDITOR_ONE_ROW_SCREEN_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/editor/text_units.h"

class OneRowScreen {
 public:
  // As LineScreen's: the glyphs' characters as the bytes to send.
  using Encoder = std::string (*)(std::wstring_view);

  // `newline` as LineScreen's: what takes the cursor to the start of the
  // next row.
  OneRowScreen(Encoder encode, std::string newline);

  // Starts the record afresh in a row `columns` wide (taken as at least 2),
  // the cursor at column `column` of it. Text of others before the cursor
  // (a column above 0) cannot be written again to move over it, so the
  // prompt then begins on the next row.
  void startAt(int column, int columns);

  // The row is now `columns` wide: the terminal may have cut or moved it,
  // and a moving terminal cannot be told to clear it, so the prompt and line
  // are drawn again on the next row by the next show().
  void fitTo(int columns, std::string& out);

  // Appends to `out` the bytes that make the row show `prompt` followed by
  // `line`, with the cursor before the line's unit at index `cursor`
  // (line.size(): after the last; an index inside a unit stands for its
  // start). The row shows a window of them, moved sideways by half the
  // row's width when the cursor would leave it; a glyph wider than the
  // whole row is shown cut.
  void show(std::wstring_view prompt, std::wstring_view line,
            std::size_t cursor, std::string& out);

  // For a resume after a stop, when the shell may have written on the row:
  // appends the bytes that blank it from its start; the next show() draws
  // the row again whole.
  void restart(std::string& out);

  // Appends the bytes that take the cursor to the start of the next row, and
  // starts the record afresh there.
  void leave(std::string& out);

  // The column that the cursor stands in now, and the row's width.
  int cursorColumn() const { return column; }
  int columns() const { return columnCount; }

 private:
  // Brings the row from `shownGlyphs` to `wanted`, the cursor to column
  // `cursorAt`.
  void showGlyphs(std::vector<Glyph> wanted, int cursorAt, std::string& out);
  // Moves the cursor to column `to`, the start of a glyph shown or the
  // column after the last: right by writing the shown glyphs again, left
  // by a carriage return first.
  void moveTo(int to, std::string& out);

  Encoder encode;
  std::string newline;
  int columnCount = 80;
  bool rowOfItsOwn = true;  // false: the next show() begins on a new row
  // The first column of the prompt and line that the row shows.
  int scroll = 0;
  std::vector<Glyph> shownGlyphs;  // what the row shows, from its start
  int shownWidth = 0;              // the columns written, blanks included
  int column = 0;                  // the cursor
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_ONE_ROW_SCREEN_H_
