// The two rules that each system's file of text units gives (utf8proc's on
// POSIX, text_units_utf8proc.cpp; the Windows console's,
// text_units_windows.cpp), and on which text_units.cpp builds every walk of
// console/editor/text_units.h, the same on both. For those three files
// alone.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_TEXT_UNIT_CUTTING_H_
#define MOVIE_MENU_CONSOLE_EDITOR_TEXT_UNIT_CUTTING_H_

#include <cstddef>
#include <string>
#include <string_view>

// Cuts the unit that begins at `at` (a unit's start, below text.size()):
// sets `columns` to its width and, where `shown` is not null, `shown` to
// its shown form. Returns the unit's end.
std::size_t cutUnit(std::wstring_view text, std::size_t at, int& columns,
                    std::wstring* shown);

// A unit's start at or before `at` (below text.size()) from which units may
// be cut forward as from the start of the text.
std::size_t unitCuttingStart(std::wstring_view text, std::size_t at);

#endif  // MOVIE_MENU_CONSOLE_EDITOR_TEXT_UNIT_CUTTING_H_
