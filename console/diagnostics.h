// Reports of faults outside the dialogue: memory exhausted, standard input
// that cannot be read, standard output that cannot be written. Each is one
// line on standard error, "movie-menu: " and what went wrong; the dialogue on
// standard output never shows them.
#ifndef MOVIE_MENU_CONSOLE_DIAGNOSTICS_H_
#define MOVIE_MENU_CONSOLE_DIAGNOSTICS_H_

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "console/console_ends.h"

// Writes "movie-menu: ", the pieces (at most five) and a newline to the
// report end. Allocates nothing and never throws.
void reportProblem(std::initializer_list<std::string_view> pieces);

// Reports `fault`: "cannot read standard input: ", "cannot write standard
// output: " and the system's text for its error, or, for an input line too
// long to hold, that memory ran out.
void reportFault(const ConsoleFault& fault);

// How many reports have been written since the program started. A run that
// reported anything ends with a non-zero status, however it went on.
std::size_t problemsReported();

#endif  // MOVIE_MENU_CONSOLE_DIAGNOSTICS_H_
