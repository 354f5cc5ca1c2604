// Writing the dialogue: every line of output is flushed as soon as it ends,
// so a person or a program at the other end of a pipe sees it at once.
#ifndef MOVIE_MENU_CONSOLE_LINE_OUTPUT_H_
#define MOVIE_MENU_CONSOLE_LINE_OUTPUT_H_

#include <string_view>

// Writes `text` and a newline to standard output, then flushes it. An empty
// `text` writes an empty line.
void writeLine(std::string_view text = {});

#endif  // MOVIE_MENU_CONSOLE_LINE_OUTPUT_H_
