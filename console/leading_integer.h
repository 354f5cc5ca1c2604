// How an answer becomes a number: a signed 32-bit decimal integer read from
// the start of a line, the way formatted stream input reads one. Whatever
// follows the digits is ignored.
#ifndef MOVIE_MENU_CONSOLE_LEADING_INTEGER_H_
#define MOVIE_MENU_CONSOLE_LEADING_INTEGER_H_

#include <cstdint>
#include <optional>
#include <string_view>

// Skips leading blanks, tabs, vertical tabs, form feeds, carriage returns and
// newlines, takes one optional '+' or '-', then at least one decimal digit
// and as many more as follow. Leading zeros keep the number decimal ("010" is
// 10) and no base prefix is known ("0x10" is 0). Returns nothing when no digit
// comes where one must, or when the value lies outside the 32-bit range; it
// is never clamped or wrapped.
std::optional<std::int32_t> parseLeadingInteger(std::string_view line);

#endif  // MOVIE_MENU_CONSOLE_LEADING_INTEGER_H_
