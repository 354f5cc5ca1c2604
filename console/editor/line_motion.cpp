/*
 * Finds cursor positions by stepping over whole units, so that no move or deletion by words ends
 * inside one. The word searches run two loops: first over what separates words, then over the word
 * itself.
 */
#include "console/editor/line_motion.h"

#include <algorithm>

#include "console/editor/text_units.h"

namespace {

// Whether the unit that begins at `at` belongs to a word.
bool isWordUnit(std::wstring_view line, std::size_t at) {
  // The unit's first character decides for all of it; `at` must be below line.size().
  return beginsWordUnit(line[at]);
}

bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

std::size_t previousUnitStart(std::wstring_view line, std::size_t cursor) {
  return unitStartBefore(line, cursor);
}

std::size_t nextUnitEnd(std::wstring_view line, std::size_t cursor) {
  return unitEndAfter(line, cursor);
}

std::size_t previousWordStart(std::wstring_view line, std::size_t cursor) {
  // The clamp keeps every index read below inside the line.
  cursor = std::min(cursor, line.size());
  while (cursor > 0 && !isWordUnit(line, previousUnitStart(line, cursor))) {
    cursor = previousUnitStart(line, cursor);
  }
  while (cursor > 0 && isWordUnit(line, previousUnitStart(line, cursor))) {
    cursor = previousUnitStart(line, cursor);
  }
  return cursor;
}

std::size_t nextWordEnd(std::wstring_view line, std::size_t cursor) {
  cursor = std::min(cursor, line.size());
  while (cursor < line.size() && !isWordUnit(line, cursor)) {
    cursor = nextUnitEnd(line, cursor);
  }
  while (cursor < line.size() && isWordUnit(line, cursor)) {
    cursor = nextUnitEnd(line, cursor);
  }
  return cursor;
}

std::size_t previousBlankWordStart(std::wstring_view line, std::size_t cursor) {
  cursor = std::min(cursor, line.size());
  // Only spaces and tabs separate here: from the end of "a b.c " this goes over the blank to 5,
  // then back to 2, punctuation included.
  while (cursor > 0 && isBlank(line[previousUnitStart(line, cursor)])) {
    cursor = previousUnitStart(line, cursor);
  }
  while (cursor > 0 && !isBlank(line[previousUnitStart(line, cursor)])) {
    cursor = previousUnitStart(line, cursor);
  }
  return cursor;
}

UnitPair unitsToTranspose(std::wstring_view line, std::size_t cursor) {
  cursor = std::min(cursor, line.size());
  // At the end of "abc" the cursor steps back from 3 to 2, giving {1, 2, 3}; in "a" it steps back
  // to 0, and there is no pair.
  if (cursor == line.size()) cursor = previousUnitStart(line, cursor);
  if (cursor == 0) return {0, 0, 0};
  return {previousUnitStart(line, cursor), cursor, nextUnitEnd(line, cursor)};
}
