// Writing the dialogue: each line, its newline included, and each prompt goes
// out whole in one write as soon as it is complete, so a person or a program
// at the other end of a pipe sees it at once and never half a line. Nothing
// here allocates memory, so a line can always be written, however little
// memory is left.
#ifndef MOVIE_MENU_CONSOLE_LINE_OUTPUT_H_
#define MOVIE_MENU_CONSOLE_LINE_OUTPUT_H_

#include <initializer_list>
#include <string_view>

// Writes `text` and a newline. An empty `text` writes an empty line. Throws
// ConsoleFault (console/console_ends.h) when the output cannot be written.
void writeLine(std::string_view text = {});

// Writes the pieces one after another, then a newline, as one line: at most
// seven pieces. Throws ConsoleFault as writeLine(text) does.
void writeLine(std::initializer_list<std::string_view> pieces);

// Writes `prompt` as it is, with no newline. Throws ConsoleFault as writeLine
// does.
void writePrompt(std::string_view prompt);

#endif  // MOVIE_MENU_CONSOLE_LINE_OUTPUT_H_
