#include "console/editor/edit_line.h"

#include <algorithm>
#include <cwctype>
#include <utility>

#include "console/editor/line_motion.h"

namespace {

// Where typing begins a new undo step: a word begun after a blank.
bool isBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

wchar_t upper(wchar_t c) {
  return static_cast<wchar_t>(std::towupper(static_cast<std::wint_t>(c)));
}
wchar_t lower(wchar_t c) {
  return static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
}

}  // namespace

void EditLine::reset(std::wstring text) {
  line = std::move(text);
  at = line.size();
  steps.clear();
  typing = false;
}

bool EditLine::moveTo(std::size_t position) {
  typing = false;
  position = std::min(position, line.size());
  if (position == at) return false;
  at = position;
  return true;
}

bool EditLine::replace(std::size_t begin, std::size_t end,
                       std::wstring_view with, std::size_t cursorAfter) {
  if (line.compare(begin, end - begin, with) == 0) return moveTo(cursorAfter);
  steps.push_back({begin, with.size(), line.substr(begin, end - begin), at});
  try {
    line.replace(begin, end - begin, with);
  } catch (...) {
    steps.pop_back();
    throw;
  }
  at = std::min(cursorAfter, line.size());
  typing = false;
  return true;
}

bool EditLine::insert(std::wstring_view typed) {
  if (typed.empty()) return false;
  const bool startsWord =
      at > 0 && isBlank(line[at - 1]) && !isBlank(typed.front());
  if (typed.size() == 1 && typing && !startsWord &&
      steps.back().begin + steps.back().insertedLength == at) {
    line.insert(at, typed);
    ++steps.back().insertedLength;
    ++at;
    return true;
  }
  replace(at, at, typed, at + typed.size());
  typing = typed.size() == 1;
  return true;
}

bool EditLine::undo() {
  typing = false;
  if (steps.empty()) return false;
  const Step& last = steps.back();
  line.replace(last.begin, last.insertedLength, last.removed);
  at = std::min(last.cursorBefore, line.size());
  steps.pop_back();
  return true;
}

bool EditLine::moveUnitLeft() { return moveTo(previousUnitStart(line, at)); }
bool EditLine::moveUnitRight() { return moveTo(nextUnitEnd(line, at)); }
bool EditLine::moveWordLeft() { return moveTo(previousWordStart(line, at)); }
bool EditLine::moveWordRight() { return moveTo(nextWordEnd(line, at)); }
bool EditLine::moveToStart() { return moveTo(0); }
bool EditLine::moveToEnd() { return moveTo(line.size()); }

bool EditLine::deleteUnitBefore() {
  const std::size_t begin = previousUnitStart(line, at);
  typing = false;
  return begin < at && replace(begin, at, {}, begin);
}

bool EditLine::deleteUnitAfter() {
  const std::size_t end = nextUnitEnd(line, at);
  typing = false;
  return at < end && replace(at, end, {}, at);
}

std::wstring EditLine::killBetween(std::size_t begin, std::size_t end) {
  typing = false;
  if (begin >= end) return {};
  std::wstring taken = line.substr(begin, end - begin);
  replace(begin, end, {}, begin);
  return taken;
}

std::wstring EditLine::killToStart() { return killBetween(0, at); }
std::wstring EditLine::killToEnd() { return killBetween(at, line.size()); }
std::wstring EditLine::killBlankWordBefore() {
  return killBetween(previousBlankWordStart(line, at), at);
}
std::wstring EditLine::killWordBefore() {
  return killBetween(previousWordStart(line, at), at);
}
std::wstring EditLine::killWordAfter() {
  return killBetween(at, nextWordEnd(line, at));
}

bool EditLine::transposeUnits() {
  typing = false;
  const UnitPair units = unitsToTranspose(line, at);
  if (units.begin == units.end) return false;
  std::wstring swapped = line.substr(units.middle, units.end - units.middle);
  swapped.append(line, units.begin, units.middle - units.begin);
  return replace(units.begin, units.end, swapped, units.end);
}

bool EditLine::transposeWords() {
  typing = false;
  // As a shell finds them: the word that ends at or after the cursor, and
  // the one before it.
  const std::size_t laterBegin = previousWordStart(line, nextWordEnd(line, at));
  const std::size_t laterEnd = nextWordEnd(line, laterBegin);
  const std::size_t earlierBegin = previousWordStart(line, laterBegin);
  const std::size_t earlierEnd = nextWordEnd(line, earlierBegin);
  if (earlierBegin == laterBegin || laterBegin < earlierEnd ||
      laterBegin == laterEnd) {
    return false;
  }
  std::wstring swapped = line.substr(laterBegin, laterEnd - laterBegin);
  swapped.append(line, earlierEnd, laterBegin - earlierEnd);
  swapped.append(line, earlierBegin, earlierEnd - earlierBegin);
  return replace(earlierBegin, laterEnd, swapped, laterEnd);
}

bool EditLine::changeCase(Case to) {
  typing = false;
  const std::size_t end = nextWordEnd(line, at);
  if (end == at) return false;
  // The word's first letter, or the cursor's when it stands inside it.
  const std::size_t first = std::max(at, previousWordStart(line, end));
  std::wstring changed = line.substr(at, end - at);
  for (std::size_t i = 0; i < changed.size(); ++i) {
    const bool capital =
        to == Case::kUpper || (to == Case::kCapitalized && at + i == first);
    changed[i] = capital ? upper(changed[i]) : lower(changed[i]);
  }
  return replace(at, end, changed, end);
}

bool EditLine::upcaseWord() { return changeCase(Case::kUpper); }
bool EditLine::downcaseWord() { return changeCase(Case::kLower); }
bool EditLine::capitalizeWord() { return changeCase(Case::kCapitalized); }
