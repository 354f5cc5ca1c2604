#include "console/editor/text_units.h"

// The units of text and their widths as the Windows console draws them, for
// the listing that Tab writes there (console/console_completion.h). The
// text is UTF-16, so a character beyond U+FFFF is a surrogate pair, and
// there is no utf8proc in the Windows build: a mark's class comes from the
// system's own character types (GetStringTypeW), and the widths are the
// classic console's, which gives every character its own cells and joins no
// emoji sequence. What is shown in a visible form is decided by
// console/shown_text.h, as on every system, so a name looks in the listing
// as the dialogue writes it.
#include <windows.h>

#include "console/editor/text_unit_cutting.h"
#include "console/shown_text.h"

namespace {

constexpr wchar_t kDottedCircle = 0x25CC;
constexpr char32_t kZeroWidthNonJoiner = 0x200C;

// The code point that begins at `at` (below text.size()), and in `length`
// its units: 2 for a surrogate pair, 1 for anything else, a lone surrogate
// included.
char32_t codePointAt(std::wstring_view text, std::size_t at,
                     std::size_t& length) {
  const wchar_t first = text[at];
  if (IS_HIGH_SURROGATE(first) && at + 1 < text.size() &&
      IS_LOW_SURROGATE(text[at + 1])) {
    length = 2;
    return 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10U) +
           (static_cast<char32_t>(text[at + 1]) - 0xDC00);
  }
  length = 1;
  return static_cast<char32_t>(first);
}

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

WORD typeOf(DWORD kind, char32_t c) {
  if (c > 0xFFFF) return 0;  // the system's types are those of UTF-16 units
  const auto unit = static_cast<wchar_t>(c);
  WORD type = 0;
  if (GetStringTypeW(kind, &unit, 1, &type) == 0) return 0;
  return type;
}

// A mark that sits on the character before it (Unicode's nonspacing and
// enclosing marks, the variation selectors among them), as the system's
// character types tell them.
bool isMark(char32_t c) { return (typeOf(CT_CTYPE3, c) & C3_NONSPACING) != 0; }

// Shown in a visible form, a unit of its own: what console/shown_text.h
// shows so (but for the joiner and non-joiner, which join the unit before
// them, as marks do) and a lone surrogate, which is no character.
bool standsAlone(char32_t c) {
  if (c == kZeroWidthJoiner || c == kZeroWidthNonJoiner) return false;
  return isShownVisibly(c) || isSurrogate(c);
}

// The cells the classic console gives a character shown as it is: none for
// a mark, two for the East Asian wide and full-width blocks and for any
// character beyond U+FFFF (most in use there are emoji and CJK ideographs),
// one for anything else.
int cellsOf(char32_t c) {
  if (isMark(c)) return 0;
  const auto within = [c](char32_t first, char32_t last) {
    return c >= first && c <= last;
  };
  if (c > 0xFFFF || within(0x1100, 0x115F) || within(0x2E80, 0x303E) ||
      within(0x3041, 0x33FF) || within(0x3400, 0x4DBF) ||
      within(0x4E00, 0x9FFF) || within(0xA000, 0xA4CF) ||
      within(0xAC00, 0xD7A3) || within(0xF900, 0xFAFF) ||
      within(0xFE30, 0xFE4F) || within(0xFF00, 0xFF60) ||
      within(0xFFE0, 0xFFE6)) {
    return 2;
  }
  return 1;
}

std::string_view visibleForm(char32_t c, VisibleForm& room) {
  room =
      c <= 0xFFFF && isEscapedByte(static_cast<wchar_t>(c))
          ? visibleFormOfByte(static_cast<unsigned char>(c - kEscapedByteBase))
          : visibleFormOf(c);
  return room.text();
}

void appendVisibleForm(char32_t c, int& columns, std::wstring* shown) {
  VisibleForm room;
  const std::string_view form = visibleForm(c, room);
  if (shown != nullptr) shown->append(form.begin(), form.end());
  columns += static_cast<int>(form.size());
}

void appendAsItIs(std::wstring_view units, int cells, int& columns,
                  std::wstring* shown) {
  if (shown != nullptr) shown->append(units);
  columns += cells;
}

}  // namespace

// A unit is a character with the marks, joiners and non-joiners after it,
// and the pictograph that a joiner joins to the one before it: the classic
// console draws each of them in its own cells, so the unit's width is
// theirs added up.
std::size_t cutUnit(std::wstring_view text, std::size_t at, int& columns,
                    std::wstring* shown) {
  columns = 0;
  if (shown != nullptr) shown->clear();
  std::size_t length = 0;
  const char32_t first = codePointAt(text, at, length);
  if (standsAlone(first)) {
    appendVisibleForm(first, columns, shown);
    return at + length;
  }
  std::size_t end = at + length;
  char32_t beforeJoiner = first;  // the last character, U+FE0F skipped
  if (first == kZeroWidthJoiner || first == kZeroWidthNonJoiner) {
    // Nothing before it to join.
    appendVisibleForm(first, columns, shown);
    return end;
  }
  if (isMark(first)) {
    // A mark with nothing to sit on would join whatever the console shows
    // before it.
    appendAsItIs(std::wstring_view(&kDottedCircle, 1), 1, columns, shown);
  }
  appendAsItIs(text.substr(at, length), cellsOf(first), columns, shown);
  while (end < text.size()) {
    const char32_t c = codePointAt(text, end, length);
    if (c == kZeroWidthJoiner || c == kZeroWidthNonJoiner) {
      std::size_t nextLength = 0;
      const bool joins =
          c == kZeroWidthJoiner && end + 1 < text.size() &&
          joinsPictographs(beforeJoiner,
                           codePointAt(text, end + 1, nextLength));
      if (!joins) {
        appendVisibleForm(c, columns, shown);
        end += length;
        continue;
      }
      // The joiner as it is, and the pictograph it joins in its own cells.
      appendAsItIs(text.substr(end, length), 0, columns, shown);
      end += length;
      const char32_t joined = codePointAt(text, end, length);
      appendAsItIs(text.substr(end, length), cellsOf(joined), columns, shown);
      beforeJoiner = joined;
      end += length;
      continue;
    }
    if (standsAlone(c) || !isMark(c)) break;
    appendAsItIs(text.substr(end, length), 0, columns, shown);
    if (c != kEmojiPresentation) beforeJoiner = c;
    end += length;
  }
  return end;
}

// Units are cut from the start of the text: a unit's end depends on what
// came before it only within the unit, but a walk from the start is short
// for the names of a listing, the one use of these rules on Windows.
std::size_t unitCuttingStart(std::wstring_view /*text*/, std::size_t /*at*/) {
  return 0;
}

bool beginsWordUnit(wchar_t c) {
  if (isSurrogate(static_cast<char32_t>(c))) return false;
  return (typeOf(CT_CTYPE1, static_cast<char32_t>(c)) &
          (C1_ALPHA | C1_DIGIT)) != 0;
}
