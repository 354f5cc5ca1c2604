// What the person at the terminal sees while an answer is edited: the prompt
// and the line with the cursor in it, the incremental search's prompt with
// its match in their place, the listing of candidates below the line, and
// the question asked before a long listing. Each is given as the bytes that
// bring the screen to it, appended to a string. Pure: the loop writes the
// bytes to the terminal, and hands in what the terminal tells (its size, the
// cursor's position when asked). What should be shown is laid out afresh at
// every call (console/editor/line_layout.h); what the screen shows is the
// record of a LineScreen (a terminal that moves its cursor) or of a
// OneRowScreen (one that can only return the carriage), kept apart.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_LINE_VIEW_H_
#define MOVIE_MENU_CONSOLE_EDITOR_LINE_VIEW_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/editor/line_layout.h"
#include "console/editor/line_screen.h"
#include "console/editor/one_row_screen.h"

class LineView {
 public:
  // The glyphs' characters as the bytes to send: the editor's locale's
  // encoding.
  using Encoder = std::string (*)(std::wstring_view);

  // How the screen is drawn.
  enum class Screen {
    kFull,    // the cursor moves and rows are erased (a known TERM)
    kOneRow,  // carriage return, characters and blanks only (dumb, unknown)
  };

  // `newline` takes the cursor to the start of the next row ("\n" with the
  // terminal's output processing ONLCR, "\r\n" without); `rewrapping` is
  // what a full screen's terminal is known to do on a resize
  // (console/editor/line_screen.h).
  LineView(Encoder encode, std::string newline, Screen screen,
           Rewrapping rewrapping = Rewrapping::kUnknown);

  // A new answer is asked for with `prompt` (the editor's characters), which
  // begins at column `column` of the cursor's row (nextPromptColumn() of the
  // answer before), in a window `columns` wide and `rows` high. A size of 0
  // or less is one the terminal did not give: 80 by 24 is taken. Nothing is
  // drawn until showLine.
  void startLine(std::wstring_view prompt, int column, int columns, int rows);

  // Appends the bytes that make the screen show the prompt and `line`, with
  // the cursor before the character at index `cursor` (line.size(): at its
  // end; an index inside a unit of the line stands for the unit's start).
  // Only what differs from the screen is written. Appends nothing while a
  // cursor report is awaited (see resize), or while the question waits for
  // its answer.
  void showLine(std::wstring_view line, std::size_t cursor, std::string& out);

  // As showLine, for an incremental search: its prompt as the editing core
  // words it (console/editor/history.h) and the match in place of the
  // prompt and the line, the cursor at `cursor` of the match, where the
  // query was found.
  void showSearch(std::wstring_view wording, std::wstring_view match,
                  std::size_t cursor, std::string& out);

  // The window is now `columns` wide and `rows` high (0 or less: 80 by 24).
  // Appends the bytes that clear the old rows from where the prompt now
  // begins, so that the next showLine draws the line whole at the new size;
  // or, where the terminal must be asked where its cursor now stands, the
  // request ESC [ 6 n, and then awaitsCursorReport() holds until the loop
  // hands the answer to cursorReported, or tells cursorUnreported that
  // none came within a short wait. Either appends the rest of the resize.
  // Keys may be taken meanwhile; they are drawn after. With the question
  // waiting, the size is noted for the answer's listing and nothing drawn.
  void resize(int columns, int rows, std::string& out);
  bool awaitsCursorReport() const;
  // `row` and `column` as the terminal reports them, counted from 1.
  void cursorReported(int row, int column, std::string& out);
  void cursorUnreported(std::string& out);

  // After a stop and a resume, when the shell may have written on the
  // screen: appends the bytes that clear the cursor's row and those below
  // and, with the question waiting, draw the line whole and ask the
  // question again below it. The line is drawn again by the next showLine.
  void restart(std::string& out);

  // Ctrl-L: appends the bytes that clear the screen and put the cursor at
  // its top left, where the next showLine draws the prompt and line (a one
  // row screen goes to a fresh row instead: it cannot clear).
  void clearScreen(std::string& out);

  // The candidates' listing, `rows` as candidateRows laid them out for
  // columns(): appends the bytes that draw the last line shown whole, take
  // the cursor below it, clear what is below and write the rows, each on a
  // row of its own; the next showLine draws the prompt and line again below
  // them.
  void showListing(const std::vector<std::wstring>& rows, std::string& out);

  // The question before a long listing of `count` candidates ("Display all
  // N possibilities? (y or n)", as candidate_listing.h words it): appends
  // the bytes that draw the last line shown whole and ask the question on
  // a clean row below it, the cursor after it. Until answerQuestion, the
  // question is what the screen waits on.
  void askQuestion(std::size_t count, std::string& out);
  bool questionWaits() const { return questionAsked; }

  // The question's answer was taken: appends the bytes that end the
  // question's row and write `rows` (none when the answer said no, or
  // candidateRows laid out for columns() now), as showListing does; the next
  // showLine draws the prompt and line again below them.
  void answerQuestion(const std::vector<std::wstring>& rows, std::string& out);

  // The answer is handed on: appends the bytes that show the prompt and
  // `line` whole, the cursor after it, with the rows that went up into the
  // terminal's history made to read as the line; then, when `ended` (Enter),
  // a newline, and the next prompt begins at column 0; otherwise (Ctrl-D at
  // the line's end, or the input's end) the cursor stays after the line and
  // nextPromptColumn() says where.
  void finishLine(std::wstring_view line, bool ended, std::string& out);

  // The column where the next answer's prompt begins.
  int nextPromptColumn() const { return promptColumnNext; }

  // The window's size, for laying out a listing, and the rows that the
  // prompt and line last shown take (for asksBeforeListing).
  int columns() const { return columnCount; }
  int rows() const { return rowCount; }
  int lineRows() const;

 private:
  // Draws `prompt` and `line` through the screen at hand.
  void show(std::wstring_view prompt, std::wstring_view line,
            std::size_t cursor, std::string& out);
  // Draws the last line shown whole and takes the cursor to a clean row
  // below it.
  void leaveBelowLine(std::string& out);
  // Starts the screen's record afresh at column 0 of the cursor's row.
  void startAfresh();
  void writeRows(const std::vector<std::wstring>& rows, std::string& out);

  Encoder encode;
  std::string newline;
  Screen screenKind;
  LineScreen full;
  OneRowScreen oneRow;
  LineLayout layout;
  int columnCount = 80;
  int rowCount = 24;
  // The answer's own prompt; what was last laid out (the layout keeps views
  // of both), and where its cursor was.
  std::wstring prompt;
  std::wstring promptShown;
  std::wstring lineShown;
  std::size_t cursorShown = 0;
  bool questionAsked = false;
  std::string questionBytes;  // the question as sent, for a resume
  int promptColumnNext = 0;
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_LINE_VIEW_H_
