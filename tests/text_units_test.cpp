// What each unit of the editor's text shows on a terminal and how wide it
// is. The widths come from a small table of their own, so the cases hold in
// every locale.
#include "console/editor/text_units.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "line_display_width.h"

namespace {

using testing_width::tableWidth;

std::vector<std::wstring> shownOf(const std::vector<Glyph>& glyphs) {
  std::vector<std::wstring> shown;
  shown.reserve(glyphs.size());
  for (const Glyph& glyph : glyphs) shown.push_back(glyph.shown);
  return shown;
}

std::vector<int> widthsOf(const std::vector<Glyph>& glyphs) {
  std::vector<int> widths;
  widths.reserve(glyphs.size());
  for (const Glyph& glyph : glyphs) widths.push_back(glyph.width);
  return widths;
}

struct GlyphCase {
  const char* what;
  std::wstring text;
  std::vector<std::wstring> shown;
  std::vector<int> widths;
};

class GlyphTest : public testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphTest, ShowsEachUnitInItsVisibleForm) {
  const GlyphCase& given = GetParam();
  const std::vector<Glyph> glyphs = glyphsOf(given.text, tableWidth);
  EXPECT_EQ(shownOf(glyphs), given.shown);
  EXPECT_EQ(widthsOf(glyphs), given.widths);
  int total = 0;
  for (const int width : given.widths) total += width;
  EXPECT_EQ(displayWidth(given.text, tableWidth), total);
}

INSTANTIATE_TEST_SUITE_P(
    Units, GlyphTest,
    testing::Values(GlyphCase{"plain", L"ab", {L"a", L"b"}, {1, 1}},
                    GlyphCase{"wide", L"\u7269x", {L"\u7269", L"x"}, {2, 1}},
                    GlyphCase{"base and marks together",
                              L"Cafe\u0301\u0302!",
                              {L"C", L"a", L"f", L"e\u0301\u0302", L"!"},
                              {1, 1, 1, 1, 1}},
                    GlyphCase{"zero-width space joins its base",
                              L"a\u200Bb",
                              {L"a\u200B", L"b"},
                              {1, 1}},
                    GlyphCase{"controls as caret forms",
                              L"\x1b[7m\r\t\x7f",
                              {L"^[", L"[", L"7", L"m", L"^M", L"^I", L"^?"},
                              {2, 1, 1, 1, 2, 2, 2}},
                    GlyphCase{"NUL", std::wstring(1, L'\0'), {L"^@"}, {2}},
                    GlyphCase{"a mark after a control has no base",
                              L"\x01\u0301",
                              {L"^A", L"\u25CC\u0301"},
                              {2, 1}},
                    GlyphCase{"a mark at the start has no base",
                              L"\u0301a",
                              {L"\u25CC\u0301", L"a"},
                              {1, 1}},
                    GlyphCase{"bytes that are not text",
                              L"\xDCFF\xDC80\u0301",
                              {L"\\xFF", L"\\x80", L"\u25CC\u0301"},
                              {4, 4, 1}},
                    GlyphCase{"other characters that are not printable",
                              L"\u0085\U000E0001",
                              {L"\\u0085", L"\\U000E0001"},
                              {6, 10}},
                    GlyphCase{"empty", L"", {}, {}}),
    [](const testing::TestParamInfo<GlyphCase>& info) {
      std::string name;
      for (const char c : std::string(info.param.what)) {
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
      }
      return name;
    });

}  // namespace
