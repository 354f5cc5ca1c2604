// The console end for a person at a terminal: answers are read through
// libedit, so the line can be edited in place, earlier answers of the run are
// recalled with the arrow keys, and Tab completes from the caller's
// candidates. Built only where libedit was found (POSIX); the standard ends
// choose it only when standard input and output are both terminals.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_LINE_EDITOR_H_
#define MOVIE_MENU_CONSOLE_EDITOR_LINE_EDITOR_H_

#include <functional>
#include <string>
#include <string_view>

#include "console/console_ends.h"

// The askLine end (console/console_ends.h) over descriptors 0 and 1, which
// must both be terminals. Nothing is set up until its first call; from then
// on one editor serves the whole run, and at exit the terminal's modes are
// put back as they were before it. The end returns true with the line as
// typed (its bytes kept as they came, whatever the locale), false at the end
// of the input (Ctrl-D on an empty line), and throws ConsoleFault when the
// terminal cannot be read, as when it has been hung up. Where the editor
// cannot be set up at all (no memory for it), it writes the prompt to
// descriptor 1 and reads the line with `plainReadLine`, as the other ends do.
std::function<bool(std::string_view, const AnswerCandidates&, std::string&)>
terminalLineEditor(std::function<bool(std::string&)> plainReadLine);

#endif  // MOVIE_MENU_CONSOLE_EDITOR_LINE_EDITOR_H_
