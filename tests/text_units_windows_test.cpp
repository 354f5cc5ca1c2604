// The units of text and their widths as the Windows console draws them
// (console/editor/text_units_windows.cpp): UTF-16, where a character beyond
// U+FFFF is a surrogate pair, and the classic console's cells, which join no
// emoji sequence; what is shown visibly is console/shown_text.h's, as on
// every system.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "case_name.h"
#include "console/editor/text_units.h"

namespace {

// One text and the units it must be cut into: `shown` and `widths` run in parallel, one entry for
// each unit in the order of the text, so a new case needs both lists at the same length.
struct GlyphCase {
  const char* what;
  std::wstring text;
  std::vector<std::wstring> shown;
  std::vector<int> widths;
};

class WindowsGlyphTest : public testing::TestWithParam<GlyphCase> {};

// The glyphs are split into two lists before comparing, so a wrong cut, a wrong visible form and a
// wrong width each show up as a whole list in the failure.
TEST_P(WindowsGlyphTest, ShowsEachUnitAsTheConsoleDrawsIt) {
  const GlyphCase& given = GetParam();
  std::vector<std::wstring> shown;
  std::vector<int> widths;
  for (const Glyph& glyph : glyphsOf(given.text)) {
    shown.push_back(glyph.shown);
    widths.push_back(glyph.width);
  }
  EXPECT_EQ(shown, given.shown);
  EXPECT_EQ(widths, given.widths);
  // displayWidth must agree with the sum of the units' widths: for the family and its x that is 6
  // + 1 = 7.
  int total = 0;
  for (const int width : given.widths) total += width;
  EXPECT_EQ(displayWidth(given.text), total);
}

// A family: man, woman and girl joined by U+200D.
const std::wstring kFamily = L"\U0001F468\u200D\U0001F469\u200D\U0001F467";

// Widths count cells of the shown form, not wchar_t: the joiner after a letter becomes six
// characters, so that unit takes 1 + 6 = 7, and the family takes three times 2, its joiners adding
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Units, WindowsGlyphTest,
    testing::Values(
        GlyphCase{"plain", L"ab", {L"a", L"b"}, {1, 1}},
        GlyphCase{"wide", L"\u7269x", {L"\u7269", L"x"}, {2, 1}},
        GlyphCase{"a surrogate pair is one character two cells wide",
                  L"\U0001F600x",
                  {L"\U0001F600", L"x"},
                  {2, 1}},
        GlyphCase{"base and marks together",
                  L"Cafe\u0301\u0302!",
                  {L"C", L"a", L"f", L"e\u0301\u0302", L"!"},
                  {1, 1, 1, 1, 1}},
        GlyphCase{"a mark with no base on a dotted circle",
                  L"\u0301a",
                  {L"\u25CC\u0301", L"a"},
                  {1, 1}},
        GlyphCase{"a family is one unit, each person in its own cells",
                  kFamily + L"x",
                  {kFamily, L"x"},
                  {6, 1}},
        GlyphCase{"a joiner between letters shown visibly",
                  L"a\u200Db",
                  {L"a\\u200D", L"b"},
                  {7, 1}},
        GlyphCase{"controls as caret forms",
                  L"\x1b[\r\x7f",
                  {L"^[", L"[", L"^M", L"^?"},
                  {2, 1, 2, 2}},
        GlyphCase{"a right-to-left override shown visibly",
                  L"\u202Eab",
                  {L"\\u202E", L"a", L"b"},
                  {6, 1, 1}},
        GlyphCase{"a lone high surrogate is no character",
                  L"\xD83Dx",
                  {L"\\uD83D", L"x"},
                  {6, 1}},
        GlyphCase{
            "a byte that is no text", L"N\xDCFF", {L"N", L"\\xFF"}, {1, 4}}),
    NamedByWhat());

// `at` and both results are offsets in wchar_t, not counts of units, so a surrogate pair moves
// them by two.
struct StepCase {
  const char* what;
  std::wstring text;
  std::size_t at;
  std::size_t startBefore;
  std::size_t endAfter;
};

class WindowsUnitStepTest : public testing::TestWithParam<StepCase> {};

// From inside a unit the two steps reach the edges of that same unit; from a boundary they cross
// the unit on either side.
TEST_P(WindowsUnitStepTest, StepsOverWholeUnits) {
  const StepCase& given = GetParam();
  EXPECT_EQ(unitStartBefore(given.text, given.at), given.startBefore);
  EXPECT_EQ(unitEndAfter(given.text, given.at), given.endAfter);
}

// In the family case x is at 0 and the family fills 1 to 8, three pairs and two joiners; 3 is its
// first joiner, so the steps give 1 and 9. At either end of the text the step outwards stays put.
INSTANTIATE_TEST_SUITE_P(
    Steps, WindowsUnitStepTest,
    testing::Values(StepCase{"inside a surrogate pair", L"a\U0001F600b", 2, 1,
                             3},
                    StepCase{"after an accented letter", L"e\u0301x", 2, 0, 3},
                    StepCase{"inside a family", L"x" + kFamily, 3, 1, 9},
                    StepCase{"at the start", L"ab", 0, 0, 1},
                    StepCase{"at the end", L"ab", 2, 1, 2}),
    NamedByWhat());

TEST(WindowsWordUnitTest, LettersAndDigitsOfAnyScriptBeginWords) {
  for (const wchar_t c : {L'a', L'Z', L'7', L'\u00E9', L'\u041D', L'\u7269'}) {
    EXPECT_TRUE(beginsWordUnit(c)) << static_cast<int>(c);
  }
  // The function sees a single wchar_t, so the first half of a surrogate pair has to be judged
  // alone, and it begins no word.
  for (const wchar_t c : {L' ', L'(', L'-', L'\xD83D'}) {
    EXPECT_FALSE(beginsWordUnit(c)) << static_cast<int>(c);
  }
}

}  // namespace
