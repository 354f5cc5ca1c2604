// The console end for a person at a Windows console: the console's own line
// editing and history as they are, and Tab completing the answer from the
// caller's candidates as the line editor does at a Linux terminal (one
// match: the whole of it; several: their common part, and the names listed
// below the line, a question first when they would not fit, then the prompt
// and the line again; none: a bell). Windows only; the standard ends choose
// it only when standard input and output are both the console.
#ifndef MOVIE_MENU_CONSOLE_CONSOLE_COMPLETION_H_
#define MOVIE_MENU_CONSOLE_CONSOLE_COMPLETION_H_

#include <functional>
#include <string>
#include <string_view>

#include "console/console_ends.h"

// The askLine end (console/console_ends.h) over descriptors 0 and 1, which
// must both be the console: writes the prompt, then reads the line with
// `plainReadLine`, during which Tab completes the text from the line's start
// to the cursor (console/console_tab_key.h). Returns and throws as
// `plainReadLine` does, and throws ConsoleFault when the listing cannot be
// written. Without candidates, Tab is a character as any other.
std::function<bool(std::string_view, const AnswerCandidates&, std::string&)>
consoleCompletion(std::function<bool(std::string&)> plainReadLine);

#endif  // MOVIE_MENU_CONSOLE_CONSOLE_COMPLETION_H_
