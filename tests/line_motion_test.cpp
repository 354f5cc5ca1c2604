/*
 * Checks where the line editor's motions take the cursor, by characters, words and runs of
 * non-blanks, and which two characters Ctrl-T swaps. Motions are plain functions from a line and
 * an index to a new index, so one test body calls them all through a pointer kept in the case. The
 * swap is tested apart, because its function returns only the bounds of two neighbouring units and
 * the test rebuilds the line from them. Indexes count wchar_t elements, and the expected numbers
 * need a wchar_t that holds an emoji in one element.
 */
#include "console/editor/line_motion.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "case_name.h"

namespace {

using Motion = std::size_t (*)(std::wstring_view, std::size_t);

// One call of a motion. The line is a view, which is sound here because the cases point at string
// literals and constants that last as long as the program. The cursor may lie beyond the line's
// end or inside a unit.
struct Case {
  const char* what;
  Motion motion;
  std::wstring_view line;
  std::size_t cursor;
  std::size_t expected;
};

// GoogleTest prints a failing case through this operator; without it, it would print the bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.what;
}

// The units do not depend on the locale: no case sets one.
class LineMotionTest : public testing::TestWithParam<Case> {};

TEST_P(LineMotionTest, GoesWhereTheKeyGoes) {
  const Case& c = GetParam();
  EXPECT_EQ(c.motion(c.line, c.cursor), c.expected);
}

// Cafe and a combining acute accent: what the screen shows as Café.
constexpr std::wstring_view kCafe = L"Cafe\u0301";
// A family (man, woman, girl joined by U+200D) after an x: 6 characters.
constexpr std::wstring_view kXFamily =
    L"x\U0001F468\u200D\U0001F469\u200D\U0001F467";
// The flags of France and Germany, two regional indicators each.
constexpr std::wstring_view kTwoFlags =
    L"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA";

// A unit is what the screen shows as one character, however many elements it has. In the family
// line, x is at 0 and the family covers 1 to 5, so going back from 6 gives 1 and going on from 1
// gives 6. A cursor inside a unit goes to that unit's own edge, as from 3 to 6 or from 4 to 1. A
// cursor beyond the end counts as the end: 9 in "ab" is taken as 2, and one unit back is 1.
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
        Case{"an escaped byte is one, never joined by a mark", nextUnitEnd,
             L"\xdcff\u0301", 0, 1},
        Case{"a control is one, never joined by a mark", previousUnitStart,
             L"\x1b\u0301", 1, 0},
        Case{"back over a family", previousUnitStart, kXFamily, 6, 1},
        Case{"over a family", nextUnitEnd, kXFamily, 1, 6},
        Case{"from inside a family to its end", nextUnitEnd, kXFamily, 3, 6},
        Case{"back from inside a family to its start", previousUnitStart,
             kXFamily, 4, 1},
        Case{"back over the last flag", previousUnitStart, kTwoFlags, 4, 2},
        Case{"over the first flag", nextUnitEnd, kTwoFlags, 0, 2},
        Case{"back over a skin-toned emoji", previousUnitStart,
             L"a\U0001F44D\U0001F3FD", 3, 1},
        Case{"back over an emoji and U+FE0F", previousUnitStart,
             L"a\u2764\uFE0F", 3, 1},
        Case{"back over a syllable of jamo", previousUnitStart,
             L"a\u1100\u1161\u11A8", 4, 1},
        Case{"back over a spacing mark with its letter", previousUnitStart,
             L"\u0915\u093F", 2, 0},
        Case{"a right-to-left override is one", nextUnitEnd, L"\u202Eab", 0,
             1}),
    NamedByWhat());

// Both directions first pass what is not part of a word, then the word itself. In "(1987) x" the
// bracket at 0 is passed and the digits end at 5. In the last case the family and the blank before
// it are both passed on the way back from 6, and the word "ab" gives 0.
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
        Case{"digits are a word", nextWordEnd, L"(1987) x", 0, 5},
        Case{"a word of another script", previousWordStart,
             L"\u041D\u043E\u0447\u044C \u0413\u043E\u0440\u043E\u0434", 10, 5},
        Case{"a spacing mark is part of its word", nextWordEnd,
             L"\u0915\u093F\u0924\u093E\u092C x", 0, 5},
        Case{"an emoji ends a word", nextWordEnd, L"ab\U0001F44D\U0001F3FDcd",
             0, 2},
        Case{"a family is no word", previousWordStart,
             L"ab \U0001F468\u200D\U0001F469", 6, 0}),
    NamedByWhat());

// Here only blanks divide, so punctuation stays inside a run: from the end of "x O'Brien" this
// goes back to 2, where the word motion stops at 4, after the apostrophe. In the last case the
// mark at 2 belongs to the blank at 1, so the run is only the b at 3; taken as a non-blank, the
// mark would give 2.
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
             L"a \u0301b", 4, 3}),
    NamedByWhat());

// The line and cursor after Ctrl-T, from what it is before.
struct TransposeCase {
  const char* what;
  std::wstring_view line;
  std::size_t cursor;
  std::wstring_view expectedLine;
  std::size_t expectedCursor;
};

std::ostream& operator<<(std::ostream& out, const TransposeCase& c) {
  return out << c.what;
}

// Needs a fixture of its own, since a suite's parameter has one type and these cases expect a line
// as well as a cursor.
class TransposeTest : public testing::TestWithParam<TransposeCase> {};

TEST_P(TransposeTest, SwapsWholeCharacters) {
  const TransposeCase& c = GetParam();
  // The first unit runs from begin to middle, the second from middle to end. For "abc" with the
  // cursor at 1 that is 0, 1, 2; with the cursor at the end it is 1, 2, 3, the last two letters.
  const UnitPair units = unitsToTranspose(c.line, c.cursor);
  std::wstring line(c.line);
  std::size_t cursor = c.cursor;
  // An empty range means that there is nothing to swap, as at the line's start or in a line of one
  // unit. The line and cursor then stay as given.
  if (units.begin != units.end) {
    // These must stop the test. Bounds out of order would make the unsigned lengths below wrap
    // around to huge counts, and an end beyond the line would make substr throw.
    ASSERT_LT(units.begin, units.middle);
    ASSERT_LT(units.middle, units.end);
    ASSERT_LE(units.end, c.line.size());
    // Puts together the text before, the second unit, the first unit and the text after. With
    // bounds 1, 3, 4, an accented e between a and b gives "a", "b", the e with its accent, and
    // nothing more. The pieces are cut from the case's own view, so assigning to the line does not
    // disturb them.
    line = std::wstring(c.line.substr(0, units.begin))
               .append(c.line.substr(units.middle, units.end - units.middle))
               .append(c.line.substr(units.begin, units.middle - units.begin))
               .append(c.line.substr(units.end));
    // The cursor goes after both units, so pressing the key again carries the same character
    // further on.
    cursor = units.end;
  }
  EXPECT_EQ(line, c.expectedLine);
  EXPECT_EQ(cursor, c.expectedCursor);
}

// The expected cursor follows the lengths of the units. With a at 0 and an accented e at 1 and 2,
// a cursor at 1 swaps one element with two and ends at 3, not 2.
INSTANTIATE_TEST_SUITE_P(
    Transpose, TransposeTest,
    testing::Values(
        TransposeCase{"the one before and the one under", L"abc", 1, L"bac", 2},
        TransposeCase{"the two before at the end", L"abc", 3, L"acb", 3},
        TransposeCase{"beyond the end is the end", L"abc", 9, L"acb", 3},
        TransposeCase{"an accent moves with its letter", L"ae\u0301b", 3,
                      L"abe\u0301", 4},
        TransposeCase{"the one under with its accent", L"ae\u0301b", 1,
                      L"e\u0301ab", 3},
        TransposeCase{"two marks at the end", L"xe\u0301\u0323", 4,
                      L"e\u0301\u0323x", 4},
        TransposeCase{"a wide character is one", L"\u7269x", 2, L"x\u7269", 2},
        TransposeCase{"a family moves whole", kXFamily, 6,
                      L"\U0001F468\u200D\U0001F469\u200D\U0001F467x", 6},
        TransposeCase{"flags swap whole", kTwoFlags, 4,
                      L"\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7", 4},
        TransposeCase{"nothing at the start", L"abc", 0, L"abc", 0},
        TransposeCase{"nothing in a line of one", L"e\u0301", 2, L"e\u0301", 2},
        TransposeCase{"nothing in an empty line", L"", 0, L"", 0}),
    NamedByWhat());

}  // namespace
