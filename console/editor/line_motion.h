// Where the editing keys move the cursor, or how far they delete, in a line
// of the editor's characters: by units (what a person takes for one
// character, console/editor/text_units.h), by words (letters and digits of
// any script, as a shell's Alt-f and Alt-b take them) and by blank-delimited
// words (as a shell's Ctrl-W takes them), and which two units Ctrl-T swaps.
// Pure, and the same in every locale.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_LINE_MOTION_H_
#define MOVIE_MENU_CONSOLE_EDITOR_LINE_MOTION_H_

#include <cstddef>
#include <string_view>

// Each takes the line and a cursor position in it (0 to line.size(); one
// beyond is taken as the end) and returns a position in the same range.

// The start of the unit before `cursor`; 0 at the start.
std::size_t previousUnitStart(std::wstring_view line, std::size_t cursor);

// The end of the unit at `cursor`; line.size() at the end.
std::size_t nextUnitEnd(std::wstring_view line, std::size_t cursor);

// The start of the word before `cursor`, over anything that is no word
// between them: where Ctrl-Left and Alt-b go, and back to where Alt-Backspace
// deletes.
std::size_t previousWordStart(std::wstring_view line, std::size_t cursor);

// The end of the word at or after `cursor`: where Ctrl-Right and Alt-f go,
// and up to where Ctrl-Delete and Alt-d delete.
std::size_t nextWordEnd(std::wstring_view line, std::size_t cursor);

// The start of the run of non-blanks before `cursor`, over the blanks
// between them: back to where Ctrl-W deletes.
std::size_t previousBlankWordStart(std::wstring_view line, std::size_t cursor);

// Two neighbouring units of a line: [begin, middle) and [middle, end).
struct UnitPair {
  std::size_t begin;
  std::size_t middle;
  std::size_t end;
};

// The units that Ctrl-T swaps, as a shell's does: the one before `cursor`
// and the one at it, or at the end of the line the two before it; the
// cursor then goes to `end`, after both. All three are 0 when there are no
// two to swap: at the start of the line, or in a line of one unit.
UnitPair unitsToTranspose(std::wstring_view line, std::size_t cursor);

#endif  // MOVIE_MENU_CONSOLE_EDITOR_LINE_MOTION_H_
