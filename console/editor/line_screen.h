// What the terminal shows of the prompt and the line being edited, and the
// bytes that bring it up to date with a new layout
// (console/editor/line_layout.h): only the rows that differ are written again,
// from their first differing glyph, and never more rows than the screen has.
// The line editor owns one and writes the bytes to the terminal; nothing here
// writes anything.
//
// The rows are the screen's own: every row ends where the layout ends it,
// with a line break written here, never by the terminal wrapping at its
// margin. That is what makes a change of the window's size work out the
// same in terminals that re-wrap their lines when resized (tmux, VTE and
// most others) and in those that leave them where they are (xterm):
// - Wider: no row is too long for the new width, so neither kind moves
//   anything; a re-wrapping terminal joins only rows that it wrapped itself.
//   The prompt's first row is as many rows above the cursor as before.
// - Narrower: a re-wrapping terminal cuts each row longer than the new width
//   into as many rows as it needs, and the cursor moves with its character;
//   xterm cuts the rows short where they are. The distance back to the
//   prompt's first row is counted as the re-wrapping kind has it, which is
//   exact there; in xterm it may overshoot upwards, so that rows above the
//   prompt are cleared, but never is a piece of the old line left behind.
// After a resize the old rows are cleared from the prompt's first row to the
// end of the screen and the whole line is drawn again at the new width.
// Rows of a line taller than the screen that went up into the terminal's
// history stay there as they were, at the old width: the line is drawn
// again in a window from the screen's top (not through the history once
// more at every step of a resize), and written whole at its end (settle).
#ifndef MOVIE_MENU_CONSOLE_EDITOR_LINE_SCREEN_H_
#define MOVIE_MENU_CONSOLE_EDITOR_LINE_SCREEN_H_

#include <string>
#include <string_view>
#include <vector>

#include "console/editor/line_layout.h"

class LineScreen {
 public:
  // Turns the glyphs' characters into the bytes that the terminal is sent:
  // the editor's locale's encoding.
  using Encoder = std::string (*)(std::wstring_view);

  // `newline` is what takes the cursor to the start of the next row, and
  // scrolls at the bottom of the screen: "\n" where the terminal turns a
  // newline into a carriage return and a line feed (its output modes OPOST
  // and ONLCR), "\r\n" where it does not.
  LineScreen(Encoder encode, std::string newline);

  // Starts the record afresh: nothing of the line is shown, and the cursor
  // stands at column `column` of its row (0 unless something was written on
  // the row before the prompt), in a terminal `columns` wide and `rows`
  // high (both taken as at least 1).
  void begin(int column, int columns, int rows);

  // For a terminal that is now `columns` wide and `rows` high: when that is
  // not the size the line was drawn at, appends to `out` the bytes that take
  // the cursor to where the prompt now begins and clear the screen from
  // there down, and starts the record afresh there.
  void fitTo(int columns, int rows, std::string& out);

  // For a resume after a stop, when others may have written on the screen:
  // appends the bytes that clear the cursor's row and those below, and
  // starts the record afresh at column 0 of that row.
  void restart(std::string& out);

  // Where the next layout's first row begins, and the size to lay out for.
  int firstColumn() const { return startColumn; }
  int columns() const { return columnCount; }

  // Appends to `out` the bytes that make the screen show `layout` (laid out
  // at columns() from firstColumn()), with the cursor where the layout has
  // it. A layout of more rows than the screen has is shown in a window of
  // the screen's height that holds the cursor's row. A window lower than
  // any shown before is reached by scrolling the screen up, a row at a
  // time, so that every row above it goes into the terminal's history as
  // the layout has it; one at or above a window shown before (after a key
  // that takes the cursor back up) is drawn in place.
  void draw(const LineLayout& layout, std::string& out);

  // For the line's last drawing, `layout` as draw() has just shown it: when
  // rows of it went up into the terminal's history and the history does not
  // hold them as the layout has them any more (after an edit in them, a
  // shorter line or a resize), appends the bytes that clear the line's rows
  // from the screen's top and write the whole line again, through the
  // screen into the history, so that the history and the screen read as
  // the line. Appends nothing otherwise.
  void settle(const LineLayout& layout, std::string& out);

  // Appends the bytes that take the cursor to the start of a fresh row below
  // every row shown, and starts the record afresh there.
  void leave(std::string& out);

  // The column that the cursor stands in now.
  int cursorColumn() const { return column; }

 private:
  struct Row {
    int start = 0;  // the column of its first glyph
    std::vector<Glyph> glyphs;
    int end() const;
  };

  // For a terminal that re-wraps `shownRow` at `columns`: the rows it takes,
  // and the one of them (from 0) that holds its column `at`.
  static int rewrappedRows(const Row& shownRow, int columns);
  static int rewrappedRowOf(const Row& shownRow, int at, int columns);
  // What the row shows, its glyphs' characters.
  static std::wstring textOf(const Row& shownRow);

  void moveTo(int row, int toColumn, std::string& out);
  void writeGlyphs(const std::vector<Glyph>& glyphs, std::size_t from,
                   std::string& out);
  void showRow(int index, Row wanted, std::string& out);
  // Makes the screen show the layout's rows from `first`, as many as fit.
  void showWindow(const LineLayout& layout, int first, std::string& out);

  Encoder encode;
  std::string newline;
  int columnCount = 80;
  int rowCount = 24;
  int startColumn = 0;
  std::vector<Row> shown;  // the rows that the line takes, from the top
  int top = 0;             // the layout's row that shown[0] holds
  int scrolledAway = 0;    // the layout's rows gone up into the history
  // What the rows that went up since the start showed, oldest first: its
  // last scrolledAway are those above the screen.
  std::vector<std::wstring> wentUp;
  // After a resize: the next window is drawn where it is, not scrolled.
  bool windowInPlace = false;
  int row = 0;  // the cursor, in shown
  int column = 0;
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_LINE_SCREEN_H_
