// The walks of text_units.h over a text's units, the same on every system,
// built on the two rules of each system's own file
// (console/editor/text_unit_cutting.h): where a unit ends and how wide it
// is, and where cutting may start.
#include "console/editor/text_units.h"

#include <algorithm>
#include <utility>

#include "console/editor/text_unit_cutting.h"

std::size_t nextGlyph(std::wstring_view text, std::size_t at, Glyph& glyph) {
  return cutUnit(text, at, glyph.width, &glyph.shown);
}

std::size_t nextGlyphWidth(std::wstring_view text, std::size_t at,
                           int& columns) {
  return cutUnit(text, at, columns, nullptr);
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
  std::size_t start = unitCuttingStart(text, at - 1);
  int columns = 0;
  while (true) {
    const std::size_t end = cutUnit(text, start, columns, nullptr);
    if (end >= at) return start;
    start = end;
  }
}

std::size_t unitEndAfter(std::wstring_view text, std::size_t at) {
  if (at >= text.size()) return text.size();
  std::size_t start = unitCuttingStart(text, at);
  int columns = 0;
  while (true) {
    const std::size_t end = cutUnit(text, start, columns, nullptr);
    if (end > at) return end;
    start = end;
  }
}
