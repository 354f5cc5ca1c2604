#include "console/editor/text_units.h"

#include <type_traits>
#include <utility>

namespace {

constexpr wchar_t kDottedCircle = 0x25CC;

bool isControl(wchar_t c) { return c < 0x20 || c == 0x7F; }

// Printable ASCII is by far the most common, and takes one column in every
// locale: the layout of a long line asks no width for it.
bool isPlainAscii(wchar_t c) { return c >= 0x20 && c < 0x7F; }

// A character that joins the glyph before it rather than beginning one.
bool joinsBase(wchar_t c, CharacterWidth width) {
  return !isPlainAscii(c) && !isControl(c) && !isEscapedByte(c) &&
         width(c) == 0;
}

// `prefix` and `value` in `digits` capital hex digits.
std::wstring hexForm(std::wstring_view prefix, unsigned long value,
                     int digits) {
  std::wstring shown(prefix);
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
    shown.push_back(L"0123456789ABCDEF"[(value >> shift) & 0xFU]);
  }
  return shown;
}

// The glyph that begins at `at`: its end, and its width in `columns`; its
// text too where `shown` is not null.
std::size_t measureGlyph(std::wstring_view text, std::size_t at,
                         CharacterWidth width, int& columns,
                         std::wstring* shown) {
  const wchar_t c = text[at];
  if (isPlainAscii(c) || (!isControl(c) && !isEscapedByte(c))) {
    int own = isPlainAscii(c) ? 1 : width(c);
    std::size_t end = at + 1;
    if (own >= 0) {
      while (end < text.size() && joinsBase(text[end], width)) ++end;
      if (shown != nullptr) {
        if (own == 0) {
          // A mark with nothing to sit on would join whatever the terminal
          // shows before it.
          shown->assign(1, kDottedCircle);
          own = 1;
        } else {
          shown->clear();
        }
        shown->append(text.substr(at, end - at));
      } else if (own == 0) {
        own = 1;
      }
      columns = own;
      return end;
    }
    const auto value = static_cast<unsigned long>(
        static_cast<std::make_unsigned_t<wchar_t>>(c));
    const std::wstring form =
        value > 0xFFFF ? hexForm(L"\\U", value, 8) : hexForm(L"\\u", value, 4);
    columns = static_cast<int>(form.size());
    if (shown != nullptr) *shown = form;
    return end;
  }
  if (isControl(c)) {
    columns = 2;
    if (shown != nullptr) {
      *shown = L"^";
      shown->push_back(static_cast<wchar_t>(c ^ 0x40));
    }
    return at + 1;
  }
  columns = 4;
  if (shown != nullptr) {
    *shown = hexForm(L"\\x", static_cast<unsigned long>(c - 0xDC00), 2);
  }
  return at + 1;
}

}  // namespace

std::size_t nextGlyph(std::wstring_view text, std::size_t at,
                      CharacterWidth width, Glyph& glyph) {
  return measureGlyph(text, at, width, glyph.width, &glyph.shown);
}

std::vector<Glyph> glyphsOf(std::wstring_view text, CharacterWidth width) {
  std::vector<Glyph> glyphs;
  std::size_t at = 0;
  while (at < text.size()) {
    Glyph glyph;
    at = nextGlyph(text, at, width, glyph);
    glyphs.push_back(std::move(glyph));
  }
  return glyphs;
}

std::size_t nextGlyphWidth(std::wstring_view text, std::size_t at,
                           CharacterWidth width, int& columns) {
  return measureGlyph(text, at, width, columns, nullptr);
}

int displayWidth(std::wstring_view text, CharacterWidth width) {
  int columns = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    int own = 0;
    at = measureGlyph(text, at, width, own, nullptr);
    columns += own;
  }
  return columns;
}
