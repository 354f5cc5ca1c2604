#include "console/editor/text_units.h"

#include <utf8proc.h>

#include <algorithm>
#include <type_traits>
#include <utility>

#include "console/shown_text.h"

static_assert(sizeof(wchar_t) >= 4,
              "the editor's characters are whole code points (UTF-32)");

namespace {

using CodePoint = utf8proc_int32_t;

constexpr CodePoint kDottedCircle = 0x25CC;
constexpr CodePoint kZeroWidthNonJoiner = 0x200C;
constexpr CodePoint kZeroWidthJoiner = 0x200D;
constexpr CodePoint kEmojiPresentation = 0xFE0F;  // variation selector 16

CodePoint codePointOf(wchar_t c) {
  return static_cast<CodePoint>(static_cast<std::make_unsigned_t<wchar_t>>(c));
}

// Printable ASCII is by far the most common, and takes one column on every
// terminal: a long line of it is laid out without asking utf8proc.
bool isPlainAscii(CodePoint c) { return c >= 0x20 && c < 0x7F; }

bool isJoinerOrNonJoiner(CodePoint c) {
  return c == kZeroWidthJoiner || c == kZeroWidthNonJoiner;
}

int boundClassOf(CodePoint c) { return utf8proc_get_property(c)->boundclass; }

bool isSurrogate(CodePoint c) { return c >= 0xD800 && c <= 0xDFFF; }

// Whether `c` is a unit of its own, shown in a visible form: what
// console/shown_text.h shows so (but for the joiner and non-joiner, which
// join the unit before them, as marks do, and show their visible form inside
// it), and what only the editor can tell: bytes that are not text and other
// surrogates, and code points not assigned to any character.
bool standsAlone(CodePoint c) {
  if (isPlainAscii(c)) return false;
  if (isShownVisibly(static_cast<char32_t>(c))) {
    return !isJoinerOrNonJoiner(c);
  }
  return isSurrogate(c) || c < 0 || c > 0x10FFFF ||
         utf8proc_category(c) == UTF8PROC_CATEGORY_CN;
}

bool isMark(CodePoint c) {
  const utf8proc_category_t category = utf8proc_category(c);
  return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
         category == UTF8PROC_CATEGORY_ME;
}

// Whether `c` may join the unit before it however that unit began: then no
// boundary before it is certain.
bool mayJoinBefore(CodePoint c) {
  switch (boundClassOf(c)) {
    case UTF8PROC_BOUNDCLASS_EXTEND:
    case UTF8PROC_BOUNDCLASS_ZWJ:
    case UTF8PROC_BOUNDCLASS_SPACINGMARK:
    case UTF8PROC_BOUNDCLASS_E_MODIFIER:
      return true;
    default:
      return false;
  }
}

bool isHangulJamoOrSyllable(int boundClass) {
  return boundClass == UTF8PROC_BOUNDCLASS_L ||
         boundClass == UTF8PROC_BOUNDCLASS_V ||
         boundClass == UTF8PROC_BOUNDCLASS_T ||
         boundClass == UTF8PROC_BOUNDCLASS_LV ||
         boundClass == UTF8PROC_BOUNDCLASS_LVT;
}

// Whether a unit certainly ends between `before` and `after`, whatever
// text came before them: the place to begin cutting units when going back
// in a line, since units are cut from the start on.
bool certainBoundary(CodePoint before, CodePoint after) {
  if (isPlainAscii(before) && after < 0x80) return true;
  if (standsAlone(before) || standsAlone(after)) return true;
  if (mayJoinBefore(after)) return false;
  const int beforeClass = boundClassOf(before);
  const int afterClass = boundClassOf(after);
  // A mark may link two consonants into one unit (Unicode 15.1's conjuncts),
  // a prepended character joins what follows, and pairs of regional
  // indicators are counted from the first of them.
  if (beforeClass == UTF8PROC_BOUNDCLASS_EXTEND ||
      beforeClass == UTF8PROC_BOUNDCLASS_ZWJ ||
      beforeClass == UTF8PROC_BOUNDCLASS_PREPEND) {
    return false;
  }
  if (beforeClass == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR &&
      afterClass == UTF8PROC_BOUNDCLASS_REGIONAL_INDICATOR) {
    return false;
  }
  return !(isHangulJamoOrSyllable(beforeClass) &&
           isHangulJamoOrSyllable(afterClass));
}

// The end of the unit that begins at `at`, a unit's start.
std::size_t unitEnd(std::wstring_view text, std::size_t at) {
  const CodePoint first = codePointOf(text[at]);
  if (isPlainAscii(first) &&
      (at + 1 == text.size() || codePointOf(text[at + 1]) < 0x80)) {
    return at + 1;
  }
  if (standsAlone(first) || isJoinerOrNonJoiner(first)) return at + 1;
  utf8proc_int32_t state = 0;
  CodePoint before = first;
  std::size_t end = at + 1;
  while (end < text.size()) {
    const CodePoint c = codePointOf(text[end]);
    if (standsAlone(c) || utf8proc_grapheme_break_stateful(before, c, &state)) {
      break;
    }
    before = c;
    ++end;
  }
  return end;
}

// The start of a unit at or before `at` (below text.size()) from which units
// may be cut forward as from the start of the text.
std::size_t cuttingStart(std::wstring_view text, std::size_t at) {
  while (at > 0 &&
         !certainBoundary(codePointOf(text[at - 1]), codePointOf(text[at]))) {
    --at;
  }
  return at;
}

// The columns of a visible form.
int formWidth(std::string_view form) { return static_cast<int>(form.size()); }

std::string_view visibleForm(CodePoint c, VisibleForm& room) {
  room =
      isEscapedByte(static_cast<wchar_t>(c))
          ? visibleFormOfByte(static_cast<unsigned char>(c - kEscapedByteBase))
          : visibleFormOf(static_cast<char32_t>(c));
  return room.text();
}

// Whether the joiner at `at`, inside a unit that ends at `end`, joins the
// character after it into the unit (emoji into one sequence, consonants
// into one conjunct), rather than only following what it comes after.
bool joinsNext(std::wstring_view text, std::size_t at, std::size_t end) {
  return at + 1 < end && !mayJoinBefore(codePointOf(text[at + 1]));
}

// The columns of the unit [at, end), with its shown form in `shown` where
// that is not null. The columns are those terminals give it: the base's
// (a printable one at least 1), nothing for marks and for what a joiner
// joins or Hangul jamo add to a syllable, a column for each spacing mark,
// and 2 for an emoji in emoji presentation.
int measureUnit(std::wstring_view text, std::size_t at, std::size_t end,
                std::wstring* shown) {
  const CodePoint first = codePointOf(text[at]);
  if (isPlainAscii(first) && end == at + 1) {
    if (shown != nullptr) shown->assign(1, text[at]);
    return 1;
  }
  VisibleForm room;
  if (standsAlone(first) || isJoinerOrNonJoiner(first)) {
    const std::string_view form = visibleForm(first, room);
    if (shown != nullptr) shown->assign(form.begin(), form.end());
    return formWidth(form);
  }
  if (shown != nullptr) shown->clear();
  int columns = 0;
  const bool noBase = isMark(first);
  if (noBase) {
    // A mark with nothing to sit on would join whatever the terminal shows
    // before it.
    if (shown != nullptr) shown->push_back(static_cast<wchar_t>(kDottedCircle));
    columns = 1;
  } else {
    columns = std::max(1, utf8proc_charwidth(first));
    if (shown != nullptr) shown->push_back(text[at]);
  }
  bool joined = false;  // after a joiner that joins what follows
  bool presentation = false;
  for (std::size_t index = noBase ? at : at + 1; index < end; ++index) {
    const CodePoint c = codePointOf(text[index]);
    if (isJoinerOrNonJoiner(c) &&
        !(c == kZeroWidthJoiner && joinsNext(text, index, end))) {
      const std::string_view form = visibleForm(c, room);
      if (shown != nullptr) shown->append(form.begin(), form.end());
      columns += formWidth(form);
      continue;
    }
    if (shown != nullptr) shown->push_back(text[index]);
    presentation = presentation || c == kEmojiPresentation;
    const int boundClass = boundClassOf(c);
    if (c == kZeroWidthJoiner) {
      joined = true;
    } else if (boundClass == UTF8PROC_BOUNDCLASS_SPACINGMARK) {
      columns += 1;
    } else if (!joined && boundClass != UTF8PROC_BOUNDCLASS_EXTEND &&
               boundClass != UTF8PROC_BOUNDCLASS_E_MODIFIER &&
               boundClass != UTF8PROC_BOUNDCLASS_V &&
               boundClass != UTF8PROC_BOUNDCLASS_T) {
      columns += std::max(0, utf8proc_charwidth(c));
    }
  }
  const bool emoji =
      boundClassOf(first) == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC ||
      (first >= '0' && first <= '9') || first == '#' || first == '*';
  if (presentation && emoji) columns = std::max(columns, 2);
  return columns;
}

}  // namespace

std::size_t nextGlyph(std::wstring_view text, std::size_t at, Glyph& glyph) {
  const std::size_t end = unitEnd(text, at);
  glyph.width = measureUnit(text, at, end, &glyph.shown);
  return end;
}

std::size_t nextGlyphWidth(std::wstring_view text, std::size_t at,
                           int& columns) {
  const std::size_t end = unitEnd(text, at);
  columns = measureUnit(text, at, end, nullptr);
  return end;
}

std::vector<Glyph> glyphsOf(std::wstring_view text) {
  std::vector<Glyph> glyphs;
  std::size_t at = 0;
  while (at < text.size()) {
    Glyph glyph;
    at = nextGlyph(text, at, glyph);
    glyphs.push_back(std::move(glyph));
  }
  return glyphs;
}

int displayWidth(std::wstring_view text) {
  int columns = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    int own = 0;
    at = nextGlyphWidth(text, at, own);
    columns += own;
  }
  return columns;
}

std::size_t unitStartBefore(std::wstring_view text, std::size_t at) {
  at = std::min(at, text.size());
  if (at == 0) return 0;
  std::size_t start = cuttingStart(text, at - 1);
  while (true) {
    const std::size_t end = unitEnd(text, start);
    if (end >= at) return start;
    start = end;
  }
}

std::size_t unitEndAfter(std::wstring_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  std::size_t start = cuttingStart(text, at);
  while (true) {
    const std::size_t end = unitEnd(text, start);
    if (end > at) return end;
    start = end;
  }
}

bool beginsWordUnit(wchar_t c) {
  const CodePoint code = codePointOf(c);
  if (isSurrogate(code)) return false;
  const utf8proc_category_t category = utf8proc_category(code);
  return (category >= UTF8PROC_CATEGORY_LU &&
          category <= UTF8PROC_CATEGORY_LO) ||
         (category >= UTF8PROC_CATEGORY_ND && category <= UTF8PROC_CATEGORY_NO);
}
