// What the terminal shows of the prompt and the line being edited, and the
// bytes that bring it up to date with a new layout
// (console/editor/line_layout.h): only the rows that differ are written
// again, from their first differing glyph, and never more rows than the
// screen has. The line's view (console/editor/line_view.h) owns one; the
// loop writes the bytes to the terminal. Nothing here writes anything.
//
// The rows wrap as the terminal wraps them: the text runs on past the last
// column into the next row, as a shell's line does, and no line break is
// written inside the line. So the terminal knows the prompt and the line
// for one line of its own, and what is copied from the screen is the line
// as it is stored. Two habits of terminals are kept in mind:
// - The deferred wrap: after a character in the last column the cursor
//   stays there until the next character, and terminals disagree on what a
//   cursor move or an erase does then. From there only a character (which
//   wraps) or a carriage return is sent. A row is entered from the one above
//   by writing through the margin, so that the terminal marks the row above
//   as wrapped; where the cursor must stand at the start of an empty row
//   below a full one, a blank is written there, and a carriage return.
// - A wide character that does not fit in a row's last column goes to the
//   next row in every terminal; a shown form of several characters (^[,
//   \x9B) would be cut there, so the rest of the row is filled with blanks
//   before it.
// When the window's width changes, terminals of two kinds move the rows
// differently (Rewrapping below): one joins the rows it wrapped and cuts the
// line again at the new width, the cursor moving with its character (or,
// after the line's end, staying at its end); the other leaves each row where
// it is, cut at the new width, the cursor in its row. The prompt's first row
// is found as the kind at hand has moved it, the old rows are cleared from
// there down and the line is drawn again: nothing stale is left and no row of
// the dialogue above is cleared. Where the kind is not known, the terminal is
// asked where the cursor now stands (ESC [ 6 n), and its answer tells the
// kinds apart whenever the two would put the cursor in different columns;
// once told, the kind is kept for the run. Without an answer that tells, the
// nearer of the two places is taken, which may leave old rows above the
// prompt but never clears the dialogue.
//
// Rows of a line taller than the screen that went up into the terminal's
// history stay there (a terminal that rejoins rows cuts them again, and may
// bring them back onto a screen that now holds the whole line): the line is
// drawn again, from the prompt's row where that is on the screen, otherwise
// on a row of its own near the screen's top (not through the history once
// more at every step of a resize), and written whole at its end (settle).
// Whether the prompt's row is on the screen after such a resize only the
// cursor's place tells, and it is asked for as above.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_LINE_SCREEN_H_
#define MOVIE_MENU_CONSOLE_EDITOR_LINE_SCREEN_H_

#include <string>
#include <string_view>
#include <vector>

#include "console/editor/line_layout.h"

// What a terminal does with its rows when its window's width changes.
enum class Rewrapping {
  // Joins the rows that it wrapped itself and cuts them again at the new
  // width: tmux, VTE's terminals, and most others.
  kRejoins,
  // Leaves every row where it is, cut at the new width: xterm.
  kKeepsRows,
  // Not known: the terminal is asked at the first resize that needs it.
  kUnknown,
};

class LineScreen {
 public:
  // Turns the glyphs' characters into the bytes that the terminal is sent:
  // the editor's locale's encoding.
  using Encoder = std::string (*)(std::wstring_view);

  // The request for the cursor's position, answered by the terminal with
  // ESC [ row ; column R (a key event of the decoder's).
  static constexpr std::string_view kCursorPositionRequest = "\033[6n";

  // `newline` is what takes the cursor to the start of the next row, and
  // scrolls at the bottom of the screen: "\n" where the terminal turns a
  // newline into a carriage return and a line feed (its output modes OPOST
  // and ONLCR), "\r\n" where it does not. It ends the line (leave), never a
  // row inside it. `rewrapping` says what the terminal does on a resize, as
  // far as the caller knows.
  LineScreen(Encoder encode, std::string newline,
             Rewrapping rewrapping = Rewrapping::kUnknown);

  // Starts the record afresh: nothing of the line is shown, and the cursor
  // stands at column `column` of its row (0 unless something was written on
  // the row before the prompt; a column beyond the row is taken as 0), in a
  // terminal `columns` wide and `rows` high (both taken as at least 1).
  void startAt(int column, int columns, int rows);

  // For a terminal that is now `columns` wide and `rows` high (both taken as
  // at least 1): when that is not the size the line was drawn at, appends to
  // `out` the bytes that take the cursor to where the prompt now begins and
  // clear the screen from there down, and starts the record afresh there.
  // Where the terminal's kind must be asked, or whether the prompt's row is
  // still on the screen (see the top of this file), appends the request
  // (kCursorPositionRequest) instead, and awaitsCursorReport() is true
  // until cursorReported or cursorUnreported is called: the caller hands in
  // the answer, or says that none came (within a short wait), and draws
  // nothing in between.
  void fitTo(int columns, int rows, std::string& out);

  // Whether a request for the cursor's position waits for its answer.
  bool awaitsCursorReport() const { return reportAwaited; }

  // The terminal's answer to the request: the cursor at `row` and `column`,
  // counted from 1 as the terminal counts them. Appends the bytes that
  // finish the resize, as fitTo describes. Ignored unless awaited.
  void cursorReported(int row, int column, std::string& out);

  // No answer came: the resize is finished as the kind known so far has it
  // (see the top of this file).
  void cursorUnreported(std::string& out);

  // What the terminal is known to do on a resize, told by the caller or
  // learnt from its answers.
  Rewrapping rewrapping() const { return kind; }

  // For a resume after a stop, when others may have written on the screen:
  // appends the bytes that clear the cursor's row and those below, and
  // starts the record afresh at column 0 of that row.
  void restart(std::string& out);

  // Where the next layout's first row begins, and the size to lay out for.
  int firstColumn() const { return startColumn; }
  int columns() const { return columnCount; }
  int rows() const { return rowCount; }

  // Appends to `out` the bytes that make the screen show `layout` (laid out
  // at columns() from firstColumn()), with the cursor where the layout has
  // it. A layout of more rows than the screen has is shown in a window of
  // the screen's height that holds the cursor's row. A window lower than
  // any shown before is reached by scrolling the screen up, a row at a
  // time, so that every row above it goes into the terminal's history as
  // the layout has it; one at or above a window shown before (after a key
  // that takes the cursor back up) is drawn in place. Appends nothing while
  // a cursor report is awaited.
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

  // The column that the cursor stands in now (below columns()).
  int cursorColumn() const { return column; }

 private:
  struct Row {
    int start = 0;  // the column of its first glyph
    std::vector<Glyph> glyphs;
    // Blanks written after the glyphs, up to the margin, where the next
    // row's first glyph is a shown form that would be cut there.
    int padding = 0;
    // The column after its last glyph.
    int glyphsEnd() const;
    // The column after everything written on it: its glyphs and padding.
    int usedEnd() const { return glyphsEnd() + padding; }
  };

  // Where the cursor stands once the terminal has moved the rows for a new
  // width `columns`, as each kind has it: the rows from the prompt's first
  // row down to the cursor's, and the cursor's column.
  struct Place {
    int rowsDown = 0;
    int column = 0;
    int rows = 1;  // the rows that the line takes from the prompt's
  };
  Place placeAfterRejoin(int columns) const;
  Place placeKept(int columns) const;
  // Appends the moves from `place` to where the prompt now begins, for a
  // terminal of the kind `assumed` at the pending size, or to the screen's
  // top where the prompt's row has gone up into the history
  // (`promptAbove`).
  void movesToPrompt(const Place& place, Rewrapping assumed, bool promptAbove,
                     std::string& out) const;
  // Takes the cursor to where the prompt now begins, as a terminal of the
  // kind `assumed` (kUnknown: the nearer place) has moved it, clears the
  // screen from there, and starts afresh at the pending size. With
  // `cutAbove`, the row above the prompt's is ended as a line of its own
  // first; with `promptAbove`, the prompt's row is taken to have gone up
  // into the history, and the line starts again on a row of its own near
  // the screen's top.
  void finishResize(Rewrapping assumed, std::string& out, bool cutAbove,
                    bool promptAbove);
  // Whether rows of the line went up into the history since the start.
  bool keptGoneUp() const;
  // Whether the prompt's row may now be above the screen, or back on it
  // after rows went up: only the cursor's place on the screen tells.
  bool mayLeaveTheScreen() const;

  // What the row shows, its glyphs' characters.
  static std::wstring textOf(const Row& shownRow);

  // The layout's rows from `first`, `count` of them, as the screen is to
  // show them, with the padding each needs before the next.
  std::vector<Row> wantedRows(const LineLayout& layout, int first,
                              int count) const;
  // Takes the cursor to `toColumn` (below columnCount) of row `toRow` with
  // moves alone, from any place, the deferred wrap included.
  void moveTo(int toRow, int toColumn, std::string& out);
  void writeGlyphs(const std::vector<Glyph>& glyphs, std::size_t from,
                   std::string& out);
  // Writes `wanted` from its glyph `from` to its end, padding included, the
  // cursor standing where that glyph goes.
  void writeRowFrom(const Row& wanted, std::size_t from, std::string& out);
  // Makes row `index` of the record show `wanted`, from its first differing
  // glyph; returns whether anything was written, which leaves the cursor
  // at the row's end.
  bool showRow(int index, Row wanted, std::string& out);
  // Makes row `index` (at most one below the last recorded) show `wanted`
  // by writing on through the margin of the row above, which must be shown
  // as wanted; `atAboveEnd` says that the cursor stands at that row's end,
  // just written. Past the screen's last row, the screen scrolls up.
  void enterRowBelow(int index, Row wanted, bool atAboveEnd, std::string& out);
  // Makes the screen show the layout's rows from `first`, as many as fit.
  void showWindow(const LineLayout& layout, int first, std::string& out);

  Encoder encode;
  std::string newline;
  Rewrapping kind;
  int columnCount = 80;
  int rowCount = 24;
  int startColumn = 0;
  std::vector<Row> shown;  // the rows that the line took, from the top
  int lineHeight = 1;      // how many of them the line takes now
  int top = 0;             // the layout's row that shown[0] holds
  int scrolledAway = 0;    // the layout's rows gone up into the history
  // What the rows that went up since the start showed, oldest first: its
  // last scrolledAway are those above the screen.
  std::vector<std::wstring> wentUp;
  // The columns that the rows gone up held, for the terminal's line as it
  // cuts it again on a resize.
  int cellsWentUp = 0;
  // After a resize: the next window is drawn where it is, not scrolled.
  bool windowInPlace = false;
  // After a resize with rows gone up: the history holds rows of earlier
  // drawings that would be read with the line.
  bool historyDoubtful = false;
  // A resize waits for the cursor's position; the size it is for.
  bool reportAwaited = false;
  bool kindAsked = false;  // the request is for the kind, not only the row
  int pendingColumns = 0;
  int pendingRows = 0;
  int row = 0;  // the cursor, in shown
  // The cursor's column; columnCount after a glyph in the last column, until
  // the next character wraps (the deferred wrap).
  int column = 0;
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_LINE_SCREEN_H_
