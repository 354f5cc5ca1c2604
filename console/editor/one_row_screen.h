// What a terminal that can do no more than write characters and return the
// carriage (TERM unset, empty, dumb or unknown) shows of the prompt and the
// line being edited: one row, scrolled sideways so that the cursor is always
// on it, and the bytes that bring it up to date. Drawn with carriage
// return, printable characters and blanks alone: the cursor is moved left
// by a carriage return and the glyphs before it written again, and what is
// left of a longer row is covered with blanks. The last column is never
// written, so that no terminal wraps the row. Pure: the line's view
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

  OneRowScreen(Encoder encode, CharacterWidth width);

  // Starts the record afresh: nothing is shown, and the cursor stands at
  // column `column` of its row (0 unless others wrote on it first; a column
  // that leaves fewer than 2 columns of the row is taken as 0) in a row
  // `columns` wide (taken as at least 2).
  void startAt(int column, int columns);

  // A new width: the row is drawn again at it by the next show().
  void fitTo(int columns, std::string& out);

  // Appends to `out` the bytes that make the row show `prompt` followed by
  // `line`, with the cursor before the line's glyph at index `cursor`
  // (line.size(): after the last), scrolled sideways as little as keeps the
  // cursor on the row, by half the row's width at a time. Glyphs are those
  // of glyphsOf; a glyph wider than the row is shown cut.
  void show(std::wstring_view prompt, std::wstring_view line,
            std::size_t cursor, std::string& out);

  // For the line's last drawing: the row shown from its start with the
  // cursor at its end, as show() has it; then, when `ended`, a newline
  // (`newline`) and the record afresh at column 0.
  void finish(std::wstring_view prompt, std::wstring_view line, bool ended,
              std::string_view newline, std::string& out);

  // For a resume after a stop: the row is drawn again whole, from a
  // carriage return, by the next show().
  void restart(std::string& out);

  // The column that the cursor stands in now.
  int cursorColumn() const { return column; }
  int columns() const { return columnCount; }

 private:
  // Brings the row from `shownGlyphs` to `wanted`, the cursor to column
  // `cursorAt`.
  void showGlyphs(std::vector<Glyph> wanted, int cursorAt, std::string& out);
  // Moves the cursor to column `to` of the row: right by writing the shown
  // glyphs again, left by a carriage return first.
  void moveTo(int to, std::string& out);

  Encoder encode;
  CharacterWidth characterWidth;
  int columnCount = 80;
  int startColumn = 0;
  // The first column of the prompt and line that the row shows, from the
  // prompt's first (startColumn is before it).
  int scroll = 0;
  std::vector<Glyph> shownGlyphs;  // what the row shows from startColumn
  int column = 0;                  // the cursor
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_ONE_ROW_SCREEN_H_
