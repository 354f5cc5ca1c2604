// How the editor's text falls into units, what each unit shows on a
// terminal and how wide it is, and that going back and forth by units finds
// the same units as cutting the text from its start. The rules do not
// depend on the locale: the cases hold in every one.
#include "console/editor/text_units.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace {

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
  const std::vector<Glyph> glyphs = glyphsOf(given.text);
  EXPECT_EQ(shownOf(glyphs), given.shown);
  EXPECT_EQ(widthsOf(glyphs), given.widths);
  int total = 0;
  for (const int width : given.widths) total += width;
  EXPECT_EQ(displayWidth(given.text), total);
}

std::string caseName(const char* what) {
  std::string name;
  for (const char c : std::string(what)) {
    name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
  }
  return name;
}

// A family: man, woman and girl joined by U+200D.
const std::wstring kFamily = L"\U0001F468\u200D\U0001F469\u200D\U0001F467";
// The flags of France and Germany: two regional indicators each.
const std::wstring kFrance = L"\U0001F1EB\U0001F1F7";
const std::wstring kGermany = L"\U0001F1E9\U0001F1EA";
// Thumbs up with a medium skin tone.
const std::wstring kThumbsUp = L"\U0001F44D\U0001F3FD";
// A heavy black heart, drawn as an emoji with U+FE0F.
const std::wstring kRedHeart = L"\u2764\uFE0F";
// The Hangul syllable gak written as three conjoining jamo.
const std::wstring kGakInJamo = L"\u1100\u1161\u11A8";

INSTANTIATE_TEST_SUITE_P(
    Units, GlyphTest,
    testing::Values(
        GlyphCase{"plain", L"ab", {L"a", L"b"}, {1, 1}},
        GlyphCase{"wide", L"\u7269x", {L"\u7269", L"x"}, {2, 1}},
        GlyphCase{"base and marks together",
                  L"Cafe\u0301\u0302!",
                  {L"C", L"a", L"f", L"e\u0301\u0302", L"!"},
                  {1, 1, 1, 1, 1}},
        GlyphCase{"a family joined by U+200D is one glyph two wide",
                  kFamily + L"x",
                  {kFamily, L"x"},
                  {2, 1}},
        GlyphCase{"a heart on fire: U+FE0F, then U+200D",
                  L"\u2764\uFE0F\u200D\U0001F525",
                  {L"\u2764\uFE0F\u200D\U0001F525"},
                  {2}},
        GlyphCase{"a family of skin tones",
                  L"\U0001F469\U0001F3FD\u200D\U0001F466\U0001F3FB",
                  {L"\U0001F469\U0001F3FD\u200D\U0001F466\U0001F3FB"},
                  {2}},
        GlyphCase{"a flag is two regional indicators",
                  kFrance + kGermany,
                  {kFrance, kGermany},
                  {2, 2}},
        GlyphCase{"a regional indicator left over stands alone",
                  kFrance + L"\U0001F1E9",
                  {kFrance, L"\U0001F1E9"},
                  {2, 1}},
        GlyphCase{"a skin tone goes with its emoji",
                  kThumbsUp + L"!",
                  {kThumbsUp, L"!"},
                  {2, 1}},
        GlyphCase{"emoji presentation makes a narrow symbol wide",
                  kRedHeart + L"\u2764",
                  {kRedHeart, L"\u2764"},
                  {2, 1}},
        GlyphCase{"a keycap", L"#\uFE0F\u20E3", {L"#\uFE0F\u20E3"}, {2}},
        GlyphCase{"conjoining jamo are one syllable",
                  kGakInJamo + L"\uAC01",
                  {kGakInJamo, L"\uAC01"},
                  {2, 2}},
        GlyphCase{"a spacing mark takes a column of its own",
                  L"\u0E01\u0E33\u0915\u093F",
                  {L"\u0E01\u0E33", L"\u0915\u093F"},
                  {2, 2}},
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
        GlyphCase{"bytes that are not text are never joined",
                  L"\xDCFF\xDC80\u0301\xDCE2\u200D\U0001F469",
                  {L"\\xFF", L"\\x80", L"\u25CC\u0301", L"\\xE2", L"\\u200D",
                   L"\U0001F469"},
                  {4, 4, 1, 4, 6, 2}},
        GlyphCase{"a control between a base and its mark",
                  L"e\x1b\u0301",
                  {L"e", L"^[", L"\u25CC\u0301"},
                  {1, 2, 1}},
        GlyphCase{"invisible format characters are shown",
                  L"a\u200Bb\u200E\u200F\u2066\uFEFF\u061C",
                  {L"a", L"\\u200B", L"b", L"\\u200E", L"\\u200F", L"\\u2066",
                   L"\\uFEFF", L"\\u061C"},
                  {1, 6, 1, 6, 6, 6, 6, 6}},
        GlyphCase{"a right-to-left override is shown, not obeyed",
                  L"ab\u202Edc",
                  {L"a", L"b", L"\\u202E", L"d", L"c"},
                  {1, 1, 6, 1, 1}},
        GlyphCase{"a joiner or non-joiner that joins nothing is shown",
                  L"a\u200Cb\u200Dc" + kFamily.substr(0, 2),
                  {L"a\\u200C", L"b\\u200D", L"c", L"\U0001F468\\u200D"},
                  {7, 7, 1, 8}},
        GlyphCase{"a joiner at the start is shown",
                  L"\u200D\U0001F469",
                  {L"\\u200D", L"\U0001F469"},
                  {6, 2}},
        GlyphCase{"other characters that are not printable",
                  L"\u0085\U000E0001\u2028\u0378",
                  {L"\\u0085", L"\\U000E0001", L"\\u2028", L"\\u0378"},
                  {6, 10, 6, 6}},
        GlyphCase{"private use is printable", L"\uE000", {L"\uE000"}, {1}},
        GlyphCase{"empty", L"", {}, {}}),
    [](const testing::TestParamInfo<GlyphCase>& info) {
      return caseName(info.param.what);
    });

// Texts whose units are cut anew from every place, going back and forth.
class UnitWalkTest : public testing::TestWithParam<std::wstring> {};

// The unit boundaries as glyphs cut the text from its start.
std::vector<std::size_t> boundariesOf(std::wstring_view text) {
  std::vector<std::size_t> boundaries{0};
  std::size_t at = 0;
  while (at < text.size()) {
    Glyph glyph;
    at = nextGlyph(text, at, glyph);
    boundaries.push_back(at);
  }
  return boundaries;
}

// From any place, back and forth by units lands on the boundaries that
// cutting from the start finds: the unit before, and the unit that holds
// the place.
void expectWalkFindsTheCutUnits(const std::wstring& text) {
  const std::vector<std::size_t> boundaries = boundariesOf(text);
  std::size_t unit = 0;  // boundaries[unit] <= at < boundaries[unit + 1]
  for (std::size_t at = 0; at <= text.size(); ++at) {
    while (unit + 1 < boundaries.size() && boundaries[unit + 1] <= at) ++unit;
    const bool onBoundary = boundaries[unit] == at;
    const std::size_t before =
        at == 0 ? 0 : boundaries[onBoundary ? unit - 1 : unit];
    ASSERT_EQ(unitStartBefore(text, at), before) << "at " << at;
    const std::size_t after =
        at == text.size() ? text.size() : boundaries[unit + 1];
    ASSERT_EQ(unitEndAfter(text, at), after) << "at " << at;
  }
}

TEST_P(UnitWalkTest, BackAndForthFindsTheUnitsCutFromTheStart) {
  expectWalkFindsTheCutUnits(GetParam());
}

// The same over short texts drawn at random from the characters whose units
// depend on their neighbours, the same texts in every run.
TEST(UnitWalkRandomTest, BackAndForthFindsTheUnitsCutFromTheStart) {
  const std::wstring pool =
      L"a \x1b\u0301\u093F\u094D\u0915\u200D\u200C\u202E\uFE0F\u1100"
      L"\u1161\u11A8\uAC00\u0600\xDC80\U0001F468\U0001F469\U0001F3FD"
      L"\U0001F1EB\U0001F1F7\u2764\u0378\U000E0067";
  std::minstd_rand random(28);
  for (int run = 0; run < 3000; ++run) {
    std::wstring text;
    for (std::size_t length = random() % 16; length > 0; --length) {
      text.push_back(pool[random() % pool.size()]);
    }
    SCOPED_TRACE(run);
    expectWalkFindsTheCutUnits(text);
    if (testing::Test::HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnitWalkTest,
    testing::Values(
        L"Cafe\u0301 noir", kFamily + kFamily + L"x" + kFamily,
        // Flags counted in pairs from the first of a run, wherever one looks.
        kFrance + kGermany + kFrance + L"\U0001F1E9" + L"a" + kGermany,
        kThumbsUp + kRedHeart + L"\u0301" + kGakInJamo + kGakInJamo,
        L"\u0915\u094D\u0937\u093F \u0E01\u0E33\u0E01",
        L"\xDCFF\u0301\x1b\u0301\u200D\u200D\U0001F469\u202E\u200Cx\u200D",
        L"\u0600\u0661\u0662", std::wstring(1, L'\0') + L"\u0301"));

// Whether a unit belongs to a word, by its first character, in any script.
TEST(WordUnitTest, LettersAndDigitsOfAnyScript) {
  for (const wchar_t c : {L'a', L'Z', L'7', L'\u00E9', L'\u0416', L'\u05D0',
                          L'\u0915', L'\u7269', L'\uAC01', L'\u0663'}) {
    EXPECT_TRUE(beginsWordUnit(c)) << static_cast<unsigned long>(c);
  }
  for (const wchar_t c : {L' ', L'\t', L'-', L'\'', L'.', L'\u00A0', L'\x1b',
                          L'\u0301', L'\u202E', L'\xDCE9', wchar_t{0x1F468}}) {
    EXPECT_FALSE(beginsWordUnit(c)) << static_cast<unsigned long>(c);
  }
}

}  // namespace
