#include <utf8proc.h>

#include <algorithm>
#include <type_traits>
#include <utility>

#include "console/editor/text_unit_cutting.h"
#include "console/editor/text_units.h"
#include "console/shown_text.h"

static_assert(sizeof(wchar_t) >= 4,
              "the editor's characters are whole code points (UTF-32)");

namespace {

using CodePoint = utf8proc_int32_t;
using Property = utf8proc_property_t;

constexpr CodePoint kDottedCircle = 0x25CC;
constexpr CodePoint kZeroWidthNonJoiner = 0x200C;
constexpr auto kJoiner = static_cast<CodePoint>(kZeroWidthJoiner);
constexpr auto kPresentation = static_cast<CodePoint>(kEmojiPresentation);

CodePoint codePointOf(wchar_t c) {
  return static_cast<CodePoint>(static_cast<std::make_unsigned_t<wchar_t>>(c));
}

// Printable ASCII is by far the most common, and takes one column on every
// terminal: a long line of it is laid out without asking utf8proc.
bool isPlainAscii(CodePoint c) { return c >= 0x20 && c < 0x7F; }

bool isJoinerOrNonJoiner(CodePoint c) {
  return c == kJoiner || c == kZeroWidthNonJoiner;
}

bool isSurrogate(CodePoint c) { return c >= 0xD800 && c <= 0xDFFF; }

// Whether `c`, of utf8proc's `property`, is a unit of its own, shown in a
// visible form: what console/shown_text.h shows so (but for the joiner and
// non-joiner, which join the unit before them, as marks do, and show their
// visible form inside it), and what only the editor can tell: bytes that are
// not text and other surrogates, and code points assigned to no character.
bool standsAlone(CodePoint c, const Property& property) {
  if (isPlainAscii(c)) return false;
  if (isShownVisibly(static_cast<char32_t>(c))) {
    return !isJoinerOrNonJoiner(c);
  }
  return isSurrogate(c) || c < 0 || c > 0x10FFFF ||
         property.category == UTF8PROC_CATEGORY_CN;
}

bool isMark(const Property& property) {
  return property.category == UTF8PROC_CATEGORY_MN ||
         property.category == UTF8PROC_CATEGORY_MC ||
         property.category == UTF8PROC_CATEGORY_ME;
}

// Whether a character of this class may join the unit before it however
// that unit began: then no boundary before it is certain.
bool mayJoinBefore(int boundClass) {
  return boundClass == UTF8PROC_BOUNDCLASS_EXTEND ||
         boundClass == UTF8PROC_BOUNDCLASS_ZWJ ||
         boundClass == UTF8PROC_BOUNDCLASS_SPACINGMARK ||
         boundClass == UTF8PROC_BOUNDCLASS_E_MODIFIER;
}

bool isHangulJamoOrSyllable(int boundClass) {
  return boundClass == UTF8PROC_BOUNDCLASS_L ||
         boundClass == UTF8PROC_BOUNDCLASS_V ||
         boundClass == UTF8PROC_BOUNDCLASS_T ||
         boundClass == UTF8PROC_BOUNDCLASS_LV ||
         boundClass == UTF8PROC_BOUNDCLASS_LVT;
}

// Whether a unit certainly ends between two characters of these classes,
// whatever text came before them. A mark may link two consonants into one
// unit (Unicode 15.1's conjuncts), a prepended character joins what follows,
// and regional indicators pair from the first of a run.
bool certainBoundary(int beforeClass, int afterClass) {
  if (mayJoinBefore(afterClass)) return false;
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

// As certainBoundary, for two characters of the text: where cutting units
// may begin when going back in a line, since units are cut from the start.
bool certainBoundaryBetween(CodePoint before, CodePoint after) {
  if (isPlainAscii(before) && after < 0x80) return true;
  const Property& beforeProperty = *utf8proc_get_property(before);
  const Property& afterProperty = *utf8proc_get_property(after);
  return standsAlone(before, beforeProperty) ||
         standsAlone(after, afterProperty) ||
         certainBoundary(beforeProperty.boundclass, afterProperty.boundclass);
}

std::string_view visibleForm(CodePoint c, VisibleForm& room) {
  room =
      isEscapedByte(static_cast<wchar_t>(c))
          ? visibleFormOfByte(static_cast<unsigned char>(c - kEscapedByteBase))
          : visibleFormOf(static_cast<char32_t>(c));
  return room.text();
}

// One unit measured as its characters come, with its shown form where
// `shown` is not null. The columns are those terminals give it: the base's
// (a printable one at least 1), nothing for marks and for what a joiner
// joins or Hangul jamo add to a syllable, a column for each spacing mark,
// and 2 for an emoji in emoji presentation.
class UnitMeasure {
 public:
  UnitMeasure(CodePoint first, const Property& property, std::wstring* shown)
      : emojiBase(
            property.boundclass == UTF8PROC_BOUNDCLASS_EXTENDED_PICTOGRAPHIC ||
            (first >= '0' && first <= '9') || first == '#' || first == '*'),
        shown(shown) {
    if (shown != nullptr) shown->clear();
    if (isMark(property)) {
      // A mark with nothing to sit on would join whatever the terminal
      // shows before it.
      columns = 1;
      appendShown(kDottedCircle);
      add(first, property);
    } else {
      columns = std::max(1, static_cast<int>(property.charwidth));
      appendShown(first);
      beforeJoiner = first;
    }
  }

  // Takes `c`, the next character of the unit.
  void add(CodePoint c, const Property& property) {
    settleJoiner(joinsPictographs(static_cast<char32_t>(beforeJoiner),
                                  static_cast<char32_t>(c)));
    if (c == kJoiner) {
      joinerPending = true;
      return;
    }
    if (c != kPresentation) beforeJoiner = c;
    if (c == kZeroWidthNonJoiner) {
      addVisibleForm(c);
      return;
    }
    appendShown(c);
    presentation = presentation || c == kPresentation;
    switch (property.boundclass) {
      case UTF8PROC_BOUNDCLASS_SPACINGMARK:
        columns += 1;
        break;
      case UTF8PROC_BOUNDCLASS_EXTEND:
      case UTF8PROC_BOUNDCLASS_E_MODIFIER:
      case UTF8PROC_BOUNDCLASS_V:
      case UTF8PROC_BOUNDCLASS_T:
        break;
      default:
        if (!joined) columns += static_cast<int>(property.charwidth);
    }
  }

  // The unit's columns, once its last character was taken.
  int finish() {
    settleJoiner(false);
    if (presentation && emojiBase) columns = std::max(columns, 2);
    return columns;
  }

 private:
  void appendShown(CodePoint c) {
    if (shown != nullptr) shown->push_back(static_cast<wchar_t>(c));
  }

  void addVisibleForm(CodePoint c) {
    VisibleForm room;
    const std::string_view form = visibleForm(c, room);
    if (shown != nullptr) shown->append(form.begin(), form.end());
    columns += static_cast<int>(form.size());
  }

  // A joiner is shown as it is only when it joins two pictographs of the
  // unit into one emoji (console/shown_text.h), as the dialogue writes it;
  // what it joins then takes no column of its own.
  void settleJoiner(bool joinsNext) {
    if (!joinerPending) return;
    joinerPending = false;
    if (joinsNext) {
      appendShown(kJoiner);
      joined = true;
    } else {
      addVisibleForm(kJoiner);
    }
  }

  bool emojiBase;  // a pictograph or a keycap's base, which U+FE0F widens
  std::wstring* shown;
  int columns = 0;
  CodePoint beforeJoiner = 0;  // the last character, U+FE0F skipped
  bool joinerPending = false;
  bool joined = false;
  bool presentation = false;
};

}  // namespace

std::size_t cutUnit(std::wstring_view text, std::size_t at, int& columns,
                    std::wstring* shown) {
  const CodePoint first = codePointOf(text[at]);
  if (isPlainAscii(first) &&
      (at + 1 == text.size() || codePointOf(text[at + 1]) < 0x80)) {
    columns = 1;
    if (shown != nullptr) shown->assign(1, text[at]);
    return at + 1;
  }
  const Property* property = utf8proc_get_property(first);
  if (standsAlone(first, *property) || isJoinerOrNonJoiner(first)) {
    VisibleForm room;
    const std::string_view form = visibleForm(first, room);
    if (shown != nullptr) shown->assign(form.begin(), form.end());
    columns = static_cast<int>(form.size());
    return at + 1;
  }
  UnitMeasure measure(first, *property, shown);
  utf8proc_int32_t state = 0;
  CodePoint before = first;
  std::size_t end = at + 1;
  for (; end < text.size(); ++end) {
    const CodePoint c = codePointOf(text[end]);
    if (c < 0x80 && property->boundclass != UTF8PROC_BOUNDCLASS_PREPEND) break;
    const Property* next = utf8proc_get_property(c);
    // Most characters begin a unit whatever came before: utf8proc, which
    // must see every pair of a unit in order, is asked only of the others.
    if (standsAlone(c, *next) ||
        certainBoundary(property->boundclass, next->boundclass) ||
        utf8proc_grapheme_break_stateful(before, c, &state)) {
      break;
    }
    measure.add(c, *next);
    before = c;
    property = next;
  }
  columns = measure.finish();
  return end;
}

// Back over the characters that may belong to the unit before, to a
// boundary that no context can move.
std::size_t unitCuttingStart(std::wstring_view text, std::size_t at) {
  while (at > 0 && !certainBoundaryBetween(codePointOf(text[at - 1]),
                                           codePointOf(text[at]))) {
    --at;
  }
  return at;
}

bool beginsWordUnit(wchar_t c) {
  const CodePoint code = codePointOf(c);
  if (isSurrogate(code)) return false;
  const utf8proc_category_t category = utf8proc_category(code);
  return (category >= UTF8PROC_CATEGORY_LU &&
          category <= UTF8PROC_CATEGORY_LO) ||
         (category >= UTF8PROC_CATEGORY_ND && category <= UTF8PROC_CATEGORY_NO);
}
