// The line editor's loop: it ties the terminal (a TerminalPort), the key
// decoder, the editing of the line and its drawing together, from a key's
// bytes to what the screen shows, and hands the answer back as the askLine
// end of the console (console/console_ends.h) does. It decides what reaches
// the line at once (a paste, keys typed ahead) and what is left on the
// terminal for whoever reads it next; it draws before every wait for a key
// and does the work a signal left (a resume, a resize) when the terminal
// reports one. Nothing here calls the system: the port does.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_LINE_EDITOR_H_
#define MOVIE_MENU_CONSOLE_EDITOR_LINE_EDITOR_H_

#include <memory>
#include <string>
#include <string_view>

#include "console/console_ends.h"
#include "console/editor/line_screen.h"
#include "console/editor/line_view.h"
#include "console/editor/terminal_port.h"

class LineEditor {
 public:
  // Edits over `terminal`, which must be in the editor's modes (keys one by
  // one, unechoed, carriage return and line feed as typed) from the first
  // answer on, drawing on `screen` (rows for a terminal that moves its
  // cursor, one row for one that cannot) as a terminal that does
  // `rewrapping` on a resize. The characters are decoded and shown in the
  // locale that the environment names (LC_ALL, LC_CTYPE, LANG), whatever
  // the program's own.
  explicit LineEditor(TerminalPort terminal,
                      LineView::Screen screen = LineView::Screen::kFull,
                      Rewrapping rewrapping = Rewrapping::kUnknown);
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // The askLine end: draws `prompt`, lets the answer be edited, Tab
  // completing it from `candidates`, and replaces `line` with it, its bytes
  // as they came. Returns true with a line: on Enter, or on Ctrl-D at its
  // end (the line handed on without a newline, as the terminal's own Ctrl-D
  // does). Returns false at the end of the input (Ctrl-D on an empty line),
  // and from then on. Throws ConsoleFault when the terminal cannot be read
  // or written, and std::bad_alloc when the line does not fit in memory; the
  // run cannot go on with this editor after either.
  bool ask(std::string_view prompt, const AnswerCandidates& candidates,
           std::string& line);

  // At the end of the run: a paste that the program ended in the middle of
  // is read to its end marker and dropped, waiting a little for each of its
  // bytes, so that none of it is left for the shell to run. Keys typed
  // outside a paste stay on the terminal. Never throws.
  void finish() noexcept;

 private:
  struct State;
  std::unique_ptr<State> state;
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_LINE_EDITOR_H_
