#include "console/line_motion.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <cstddef>
#include <ostream>
#include <string_view>

namespace {

using Motion = std::size_t (*)(std::wstring_view, std::size_t);

struct Case {
  const char* what;
  Motion motion;
  std::wstring_view line;
  std::size_t cursor;
  std::size_t expected;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.what;
}

class LineMotionTest : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    if (utf8 == locale_t{}) GTEST_SKIP() << "no C.UTF-8 locale";
    saved = uselocale(utf8);
  }
  void TearDown() override {
    if (saved != locale_t{}) uselocale(saved);
    if (utf8 != locale_t{}) freelocale(utf8);
  }
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  locale_t saved{};
};

TEST_P(LineMotionTest, GoesWhereTheKeyGoes) {
  const Case& c = GetParam();
  EXPECT_EQ(c.motion(c.line, c.cursor), c.expected);
}

// Cafe and a combining acute accent: what the screen shows as Café.
constexpr std::wstring_view kCafe = L"Cafe\u0301";

INSTANTIATE_TEST_SUITE_P(
    Units, LineMotionTest,
    testing::Values(
        Case{"back over a letter", previousUnitStart, L"abc", 3, 2},
        Case{"back at the start", previousUnitStart, L"abc", 0, 0},
        Case{"back over an accent and its letter", previousUnitStart, kCafe, 5,
             3},
        Case{"back over two marks", previousUnitStart, L"xe\u0301\u0323", 4, 1},
        Case{"a mark at the start is a unit", previousUnitStart, L"\u0301a", 1,
             0},
        Case{"back from beyond the end", previousUnitStart, L"ab", 9, 1},
        Case{"over a letter and its accent", nextUnitEnd, kCafe, 3, 5},
        Case{"over a letter", nextUnitEnd, kCafe, 0, 1},
        Case{"over nothing at the end", nextUnitEnd, kCafe, 5, 5},
        Case{"a wide character is one", nextUnitEnd, L"\u7269x", 0, 1},
        Case{"an escaped byte is one", nextUnitEnd, L"\xdcff\u0301", 0, 2}));

INSTANTIATE_TEST_SUITE_P(
    Words, LineMotionTest,
    testing::Values(
        Case{"back to the word's start", previousWordStart, L"Night Harbor", 12,
             6},
        Case{"back over blanks first", previousWordStart, L"Night Harbor  ", 14,
             6},
        Case{"back from inside a word", previousWordStart, L"Night Harbor", 9,
             6},
        Case{"back to the line's start", previousWordStart, L"Night", 3, 0},
        Case{"punctuation ends a word", previousWordStart, L"x O'Brien", 9, 4},
        Case{"an accent is part of its word", previousWordStart,
             L"Cafe\u0301 x", 6, 0},
        Case{"back at the start", previousWordStart, L"  ", 2, 0},
        Case{"on to the word's end", nextWordEnd, L"Night Harbor", 0, 5},
        Case{"over blanks first", nextWordEnd, L"Night Harbor", 5, 12},
        Case{"a word with its accent", nextWordEnd, L"Cafe\u0301 noir", 0, 5},
        Case{"on at the end", nextWordEnd, L"Night", 5, 5},
        Case{"digits are a word", nextWordEnd, L"(1987) x", 0, 5}));

INSTANTIATE_TEST_SUITE_P(
    BlankWords, LineMotionTest,
    testing::Values(
        Case{"the run of non-blanks", previousBlankWordStart, L"x O'Brien", 9,
             2},
        Case{"blanks after it go with it", previousBlankWordStart,
             L"x O'Brien  ", 11, 2},
        Case{"a Tab is a blank", previousBlankWordStart, L"a\tb", 3, 2},
        Case{"the whole line", previousBlankWordStart, L"a-b.c", 5, 0},
        Case{"from inside a word", previousBlankWordStart, L"ab cd", 4, 3},
        Case{"a mark goes with the blank it follows", previousBlankWordStart,
             L"a \u0301b", 4, 3}));

}  // namespace
