// What the rules of text_units.h make of a whole text, the same on every
// system: the walks over its units. Where a unit ends and how wide it is are
// the platform's files' (text_units_utf8proc.cpp, text_units_windows.cpp).
#include "console/editor/text_units.h"

#include <utility>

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
