// The Tab listing of several candidates: sorted columns as wide as the
// terminal, names shown as the line shows them, and when to ask first.
#include "console/editor/candidate_listing.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::wstring>;

// Some cases give their names out of order, as sorting is part of what is checked. The rows are
// compared whole, so blanks left over at the end of a row fail a case too.
struct ListingCase {
  const char* what;
  std::vector<std::wstring> names;
  int columns;
  Rows rows;
};

// The table runs as the suite Columns/ListingTest, so the plain TEST of the same name further down
// is a suite of its own and takes no parameter.
class ListingTest : public testing::TestWithParam<ListingCase> {};

TEST_P(ListingTest, ListsInSortedColumnsDownThenAcross) {
  const ListingCase& given = GetParam();
  EXPECT_EQ(candidateRows(given.names, given.columns), given.rows);
}

// Columns share the width of the widest name in the list, with two blanks between them. Names of
// one character fit three to 7 columns (1+2+1+2+1), so five of them take two rows; two names of
// four need 10 and do not fit 9. Widths are those of the names as shown: N^[[7m takes 6, so N^MX
// is followed by four blanks to reach 8.
INSTANTIATE_TEST_SUITE_P(
    Columns, ListingTest,
    testing::Values(ListingCase{"none", {}, 80, {}},
                    ListingCase{"two side by side",
                                {L"Night Train", L"Night Harbor"},
                                80,
                                {L"Night Harbor  Night Train"}},
                    ListingCase{"filled down before across",
                                {L"e", L"d", L"c", L"b", L"a"},
                                7,
                                {L"a  c  e", L"b  d"}},
                    ListingCase{"the last column needs no blanks after it",
                                {L"aa", L"bb", L"cc"},
                                10,
                                {L"aa  bb  cc"}},
                    ListingCase{"one column when two do not fit",
                                {L"aaaa", L"bbbb"},
                                9,
                                {L"aaaa", L"bbbb"}},
                    ListingCase{"a name wider than the terminal",
                                {L"a", std::wstring(30, L'b')},
                                10,
                                {L"a", std::wstring(30, L'b')}},
                    ListingCase{"padded by columns, not characters",
                                {L"\u7269\u7269", L"ab", L"cd"},
                                20,
                                {L"ab    cd    \u7269\u7269"}},
                    ListingCase{
                        "controls and bytes shown as the line shows them",
                        {L"N\x1b[7m", L"N\rX", L"N\xDCFF"},
                        80,
                        {L"N^M"
                         L"X    N^[[7m  N\\xFF"}},
                    ListingCase{"a combining mark counts no column",
                                {L"Cafe\u0301", L"Cafx"},
                                80,
                                {L"Cafe\u0301  Cafx"}}),
    [](const testing::TestParamInfo<ListingCase>& info) {
      // GoogleTest takes only letters, digits and underscores in a name, so each other character
      // becomes an underscore: "two side by side" is two_side_by_side.
      std::string name;
      for (const char c : std::string(info.param.what)) {
        // Without the cast a char with a negative value would be undefined input for isalnum.
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
      }
      return name;
    });

// 150 names of 16 characters at 80 columns: four columns of 38 rows, more
// than a screen of 24 holds, so the listing asks first.
TEST(ListingTest, ManyNamesAskFirst) {
  std::vector<std::wstring> names;
  // Counting down hands the names over in reverse, so the rows below come out right only if they
  // are sorted.
  for (int number = 150; number >= 1; --number) {
    std::wstring digits = std::to_wstring(number);
    // Leading zeros make the order of the texts that of the numbers. The numbers have at most
    // three digits, so the subtraction cannot wrap around.
    names.push_back(L"Night Harbor " + std::wstring(3 - digits.size(), L'0') +
                    digits);
  }
  // Four names need 4*16 + 3*2 = 70 columns; a fifth would need 88.
  const Rows rows = candidateRows(names, 80);
  // An assertion that ends the test, since front and back need a row to exist.
  ASSERT_EQ(rows.size(), 38U);
  EXPECT_EQ(rows.front(),
            L"Night Harbor 001  Night Harbor 039  Night Harbor 077  "
            L"Night Harbor 115");
  // Three full columns hold 114 names and the fourth the remaining 36, so the last two rows end
  // after three names.
  EXPECT_EQ(rows.back(),
            L"Night Harbor 038  Night Harbor 076  "
            L"Night Harbor 114");
  EXPECT_TRUE(asksBeforeListing(rows.size(), 1, 24));
  EXPECT_EQ(displayAllQuestion(names.size()),
            L"Display all 150 possibilities? (y or n)");
}

// The same 150 names of 9 characters at the widths a window may take while
// the question waits: laid out afresh at each, they fill the width given and
// no more, and only the narrower screens need the question.
struct SizeCase {
  int columns;
  std::size_t rows;
  std::wstring firstRow;
  bool asks;
};

class SizeTest : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeTest, LaidOutForTheWidthGiven) {
  const SizeCase& given = GetParam();
  std::vector<std::wstring> names;
  for (int number = 1; number <= 150; ++number) {
    const std::wstring digits = std::to_wstring(number);
    names.push_back(L"Night " + std::wstring(3 - digits.size(), L'0') + digits);
  }
  const Rows rows = candidateRows(names, given.columns);
  ASSERT_EQ(rows.size(), given.rows);
  EXPECT_EQ(rows.front(), given.firstRow);
  for (const std::wstring& row : rows) {
    // Characters can stand for columns here only because these names are plain ASCII.
    EXPECT_LE(row.size(), static_cast<std::size_t>(given.columns)) << row;
  }
  EXPECT_EQ(asksBeforeListing(rows.size(), 1, 24), given.asks);
}

// With n names to a row, a row takes 11n - 2 columns: 20 holds two exactly, 19 only one, and 80
// holds seven in 75, which gives 22 rows.
INSTANTIATE_TEST_SUITE_P(
    Widths, SizeTest,
    testing::Values(
        SizeCase{40, 50, L"Night 001  Night 051  Night 101", true},
        SizeCase{20, 75, L"Night 001  Night 076", true},
        SizeCase{19, 150, L"Night 001", true},
        SizeCase{80, 22,
                 L"Night 001  Night 023  Night 045  Night 067  Night 089  "
                 L"Night 111  Night 133",
                 false}),
    [](const testing::TestParamInfo<SizeCase>& info) {
      return "Columns" + std::to_string(info.param.columns);
    });

struct AskCase {
  std::size_t listingRows;
  int lineRows;
  int screenRows;
  bool asks;
};

class AskTest : public testing::TestWithParam<AskCase> {};

TEST_P(AskTest, AsksWhenListingAndLineOutgrowTheScreen) {
  const AskCase& given = GetParam();
  EXPECT_EQ(
      asksBeforeListing(given.listingRows, given.lineRows, given.screenRows),
      given.asks);
}

// The question comes once listing and line together exceed the screen: 23 + 1 fits 24, 22 + 3 does
// not. A line of 0 rows acts as one of 1, so a single listing row on a screen of 1 asks.
INSTANTIATE_TEST_SUITE_P(
    Bounds, AskTest,
    testing::Values(AskCase{23, 1, 24, false}, AskCase{24, 1, 24, true},
                    AskCase{21, 3, 24, false}, AskCase{22, 3, 24, true},
                    AskCase{1, 0, 1, true}, AskCase{0, 1, 1, false}),
    [](const testing::TestParamInfo<AskCase>& info) {
      return "Listing" + std::to_string(info.param.listingRows) + "_Line" +
             std::to_string(info.param.lineRows) + "_Screen" +
             std::to_string(info.param.screenRows);
    });

TEST(AnswerTest, OnlyYesLists) {
  EXPECT_TRUE(listsOnAnswer(L'y'));
  EXPECT_TRUE(listsOnAnswer(L'Y'));
  for (const wchar_t other : {L'n', L'N', L' ', L'\r', L'\x1b', L'q'}) {
    // Printed as a number, because Enter and Escape have no visible form in a failure message.
    EXPECT_FALSE(listsOnAnswer(other)) << static_cast<int>(other);
  }
}

}  // namespace
