// The three ways the program asks for an answer: a line, an integer, or an
// integer within bounds. Each writes its prompt, reads one whole line of
// standard input and, while the answer fails its test, writes a one-line
// "Error: " message and asks again, so callers only ever receive acceptable
// values. The routines keep no state between calls.
#ifndef MOVIE_MENU_CONSOLE_PROMPT_H_
#define MOVIE_MENU_CONSOLE_PROMPT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console_ends.h"

// Thrown by the routines below when the input ends before an answer
// arrives. The main menu catches it and ends the run as if the user had chosen
// to exit. A read that fails, an answer too long for the memory left and
// output that cannot be written throw ConsoleFault (console/console_ends.h)
// instead.
struct EndOfInput {};

// Writes `prompt` as it is (no newline), flushes, and reads one line. The
// newline, and one carriage return directly before it or ending the input, are
// not part of the line; nothing else is trimmed. Returns the first non-empty
// line, after answering each empty one with "Error: Please provide a value.".
// Where the answer is edited at a terminal, Tab completes it from
// `candidates`; without them Tab does nothing. Elsewhere they are never
// asked for.
std::string promptLine(std::string_view prompt,
                       const AnswerCandidates& candidates = {});

// As promptLine, then reads an integer from the start of the line (see
// parseLeadingInteger) and discards the rest of it. A line that holds no
// acceptable integer is answered with "Error: Please enter a number." and the
// prompt again.
std::int32_t promptInt(std::string_view prompt);

// As promptInt, until the integer lies within `low` to `high`, both included
// (`low` must not exceed `high`). An integer outside is answered with
// "Error: Please enter a value between LOW and HIGH" and the prompt again.
std::int32_t promptIntInRange(std::string_view prompt, std::int32_t low,
                              std::int32_t high);

#endif  // MOVIE_MENU_CONSOLE_PROMPT_H_
