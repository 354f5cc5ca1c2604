// How the prompt and the line being edited fall into rows, with the
// cursor's place.
#include "console/editor/line_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

namespace {

// Each row's glyphs written out, for comparing whole layouts.
std::vector<std::wstring> rowsOf(const LineLayout& layout) {
  // A control appears here in its shown form, so \x01 comes out as ^A, and the prompt's glyphs
  // stand before the line's in the same text.
  std::vector<std::wstring> rows;
  for (int row = 0; row < layout.rowCount(); ++row) {
    std::wstring text;
    for (const Glyph& glyph : layout.row(row)) text += glyph.shown;
    // A row without glyphs is kept as an empty string. That is how the fresh row below a full last
    // row shows up in a comparison.
    rows.push_back(text);
  }
  return rows;
}

// One layout made from nothing, and what it must give. Rows and columns count from 0. The cursor
// is an index into the line alone, without the prompt: after the prompt "P: ", index 1 in "abc"
// stands at column 3 + 1 = 4.
struct LayoutCase {
  const char* what;
  std::wstring prompt;
  std::wstring line;
  std::size_t cursor;
  int columns;
  // Columns of the first row already taken by other text; the rows below have their full width.
  // With 8 columns and 5 taken, "ab" and "cdefgh" are cut into "abc" and "defgh".
  int firstColumn;
  std::vector<std::wstring> rows;
  int cursorRow;
  int cursorColumn;
};

class LayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, CutsRowsAndPlacesTheCursor) {
  const LayoutCase& given = GetParam();
  LineLayout layout;
  // The last argument is how many characters at the line's start stayed as they were since the
  // update before. A new layout has nothing to keep, so it is 0.
  layout.update(given.prompt, given.line, given.cursor, given.columns,
                given.firstColumn, 0);
  // These checks do not stop the test, so a wrong cut is reported together with the cursor place
  // that came of it.
  EXPECT_EQ(rowsOf(layout), given.rows);
  EXPECT_EQ(layout.cursorRow(), given.cursorRow);
  EXPECT_EQ(layout.cursorColumn(), given.cursorColumn);
}

// Widths are counted in columns, not characters. In the case of controls, "P:", ^A and x fill 5 of
// 6 columns; ^[ needs two, so it moves down whole, one column stays empty, and the cursor ends at
// row 1, column 2. A full row opens an empty one below only when the cursor stands after its last
// glyph: with 10 columns, "P: abcdefg" gives a second row for cursor 7 but not for cursor 6.
INSTANTIATE_TEST_SUITE_P(
    Rows, LayoutTest,
    testing::Values(
        LayoutCase{"one row", L"P: ", L"abc", 3, 10, 0, {L"P: abc"}, 0, 6},
        LayoutCase{
            "cursor inside", L"P: ", L"abc", 1, 10, 0, {L"P: abc"}, 0, 4},
        LayoutCase{"empty line", L"P: ", L"", 0, 10, 0, {L"P: "}, 0, 3},
        LayoutCase{"wrapped",
                   L"P: ",
                   L"abcdefghijklm",
                   13,
                   5,
                   0,
                   {L"P: ab", L"cdefg", L"hijkl", L"m"},
                   3,
                   1},
        LayoutCase{"a full last row puts the cursor below it",
                   L"P: ",
                   L"abcdefg",
                   7,
                   10,
                   0,
                   {L"P: abcdefg", L""},
                   1,
                   0},
        LayoutCase{"a full last row, the cursor inside it",
                   L"P: ",
                   L"abcdefg",
                   6,
                   10,
                   0,
                   {L"P: abcdefg"},
                   0,
                   9},
        LayoutCase{"a wide character never split at a row's end",
                   L"P: ",
                   L"abcdef\u7269z",
                   8,
                   10,
                   0,
                   {L"P: abcdef", L"\u7269z"},
                   1,
                   3},
        LayoutCase{"the cursor on a wide character moved to the next row",
                   L"P: ",
                   L"abcdef\u7269z",
                   6,
                   10,
                   0,
                   {L"P: abcdef", L"\u7269z"},
                   1,
                   0},
        LayoutCase{"a mark stays with its base at a row's end",
                   L"P: ",
                   L"abcdefg\u0301h",
                   9,
                   10,
                   0,
                   {L"P: abcdefg\u0301", L"h"},
                   1,
                   1},
        LayoutCase{"an index between base and mark stands for the base",
                   L"P: ",
                   L"e\u0301x",
                   1,
                   10,
                   0,
                   {L"P: e\u0301x"},
                   0,
                   3},
        LayoutCase{"a mark at the line's start does not join the prompt",
                   L"P: ",
                   L"\u0301",
                   1,
                   10,
                   0,
                   {L"P: \u25CC\u0301"},
                   0,
                   4},
        LayoutCase{"controls take two columns each",
                   L"P:",
                   L"\x01x\x1b",
                   3,
                   6,
                   0,
                   {L"P:^Ax", L"^["},
                   1,
                   2},
        LayoutCase{"a first row that begins after other text",
                   L"ab",
                   L"cdefgh",
                   6,
                   8,
                   5,
                   {L"abc", L"defgh"},
                   1,
                   5},
        LayoutCase{"the prompt goes on below other text",
                   L"abcd",
                   L"",
                   0,
                   8,
                   6,
                   {L"ab", L"cd"},
                   1,
                   2},
        LayoutCase{"a glyph wider than the row has one of its own",
                   L"",
                   L"a\xDCFF"
                   L"b",
                   3,
                   3,
                   0,
                   {L"a", L"\\xFF", L"b"},
                   2,
                   1},
        LayoutCase{"a cursor beyond the line stands at its end",
                   L"P: ",
                   L"ab",
                   9,
                   10,
                   0,
                   {L"P: ab"},
                   0,
                   5}),
    [](const testing::TestParamInfo<LayoutCase>& info) {
      // GoogleTest takes only letters, digits and underscores in these names and wants them
      // unique, so two titles must differ in more than their punctuation.
      std::string name;
      for (const char c : std::string(info.param.what)) {
        // The cast matters: isalnum is undefined for a negative char.
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
      }
      return name;
    });

// A layout kept from one edit to the next, told how much of the line stayed
// as it was, comes out as one laid out afresh.
TEST(LayoutUpdateTest, LaysOutAgainAsFromScratch) {
  const std::wstring prompt = L"Enter Movie Name: ";
  std::wstring line(300, L'a');
  // Wide characters go to 7, 18, 29 and on, then marks to 5, 18, 31 and on, so that row ends meet
  // both in changing places. Where the two series meet, as at 18, the mark replaces the wide
  // character.
  for (std::size_t at = 7; at < line.size(); at += 11) line[at] = L'\u7269';
  for (std::size_t at = 5; at < line.size(); at += 13) line[at] = L'\u0301';
  LineLayout kept;
  kept.update(prompt, line, line.size(), 20, 0, 0);

  // Erases first, then inserts at the same index. The edits build on one another, so a position
  // refers to the line as the edits before it left it.
  struct Edit {
    const char* what;
    std::size_t at;
    std::size_t erase;
    std::wstring insert;
  };
  // Some edits change glyphs that begin before them. The emoji inserted at 64 joins the one at 62
  // through the joiner at 63, so the glyph to lay out again starts two characters before the edit.
  // The regional indicator put in at 80 shifts the pairs after it: FR DE becomes DF RD and a
  // single E.
  const Edit edits[] = {
      {"insert at the start", 0, 0, L"WXYZ"},
      {"insert a wide character inside", 41, 0, L"\u7269"},
      {"a mark after a row's last glyph", 59, 0, L"\u0301"},
      {"an emoji", 62, 0, L"\U0001F468"},
      {"a joiner after it", 63, 0, L"\u200D"},
      {"an emoji that the joiner joins", 64, 0, L"\U0001F469"},
      {"two flags", 80, 0, L"\U0001F1EB\U0001F1F7\U0001F1E9\U0001F1EA"},
      {"a regional indicator that pairs them anew", 80, 0, L"\U0001F1E9"},
      {"erase inside", 100, 30, L""},
      {"append", std::wstring::npos, 0, L"tail"},
      {"erase to the end", 150, std::wstring::npos, L""},
      {"erase all", 0, std::wstring::npos, L""},
      {"type again", 0, 0, L"b"},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    // For the append, npos becomes the line's length; erase and insert throw for an index beyond
    // it.
    const std::size_t at = std::min(edit.at, line.size());
    line.erase(at, edit.erase);
    line.insert(at, edit.insert);
    const std::size_t cursor = at + edit.insert.size();
    // Nothing before the edit changed, so its index is the highest count that may be passed as
    // unchanged. The same layout object goes through all the edits, so an error left by one can
    // also show in a later one.
    kept.update(prompt, line, cursor, 20, 0, at);
    LineLayout fresh;
    fresh.update(prompt, line, cursor, 20, 0, 0);
    EXPECT_EQ(rowsOf(kept), rowsOf(fresh));
    EXPECT_EQ(kept.cursorRow(), fresh.cursorRow());
    EXPECT_EQ(kept.cursorColumn(), fresh.cursorColumn());
  }
}

// Edits anywhere in short lines of the characters whose units and widths
// depend on their neighbours (marks, spacing marks, joiners, regional
// indicators, U+FE0F, jamo, bytes that are not text, controls), at several
// widths, come out as the same lines laid out afresh: an edit may split the
// glyph before it into narrower ones, which then fit on the row before.
TEST(LayoutUpdateTest, EditsAmongJoiningCharactersLayOutAsFromScratch) {
  const std::wstring pool =
      L"a \x1b\u0301\u093F\u094D\u0915\u200D\u200C\uFE0F\u1100\u1161"
      L"\u11A8\u7269\xDC80\U0001F468\U0001F469\U0001F3FD\U0001F1EB"
      L"\U0001F1F7\u2764";
  std::minstd_rand random(28);  // the same cases in every run
  // Gives 0 to bound - 1. The bound must not be 0, hence the 1 added to a line's length, which may
  // be 0.
  const auto below = [&](std::size_t bound) {
    return static_cast<std::size_t>(random()) % bound;
  };
  for (int run = 0; run < 3000; ++run) {
    std::wstring line;
    // Lengths run from 0 to 23, so empty lines occur too.
    for (std::size_t length = below(24); length > 0; --length) {
      line.push_back(pool[below(pool.size())]);
    }
    // From 3 to 10 columns. At 3 the prompt alone fills the first row.
    const int columns = 3 + static_cast<int>(below(8));
    LineLayout kept;
    kept.update(L"P: ", line, line.size(), columns, 0, 0);
    const std::size_t at = below(line.size() + 1);
    // The index may be the line's end, where erase removes nothing; near the end it removes just
    // what is left.
    line.erase(at, below(3));
    const std::size_t inserted = below(3);
    for (std::size_t count = 0; count < inserted; ++count) {
      // A second character goes in at the same index and pushes the first to the right. What
      // stands before the index stays as it was, and the cursor belongs after both.
      line.insert(at, 1, pool[below(pool.size())]);
    }
    kept.update(L"P: ", line, at + inserted, columns, 0, at);
    LineLayout fresh;
    fresh.update(L"P: ", line, at + inserted, columns, 0, 0);
    // Stops at the first run that differs; with the fixed seed, its number finds the same line
    // again.
    ASSERT_EQ(rowsOf(kept), rowsOf(fresh)) << "run " << run;
    ASSERT_EQ(kept.cursorRow(), fresh.cursorRow()) << "run " << run;
    ASSERT_EQ(kept.cursorColumn(), fresh.cursorColumn()) << "run " << run;
  }
}

// Another width or first column lays everything out again, whatever the
// caller says stayed the same.
TEST(LayoutUpdateTest, AnotherWidthLaysOutAgain) {
  const std::wstring line(50, L'x');
  LineLayout layout;
  layout.update(L"P: ", line, 50, 20, 0, 0);
  // The prompt and line take 3 + 50 = 53 columns: rows of 20, 20 and 13.
  EXPECT_EQ(layout.rowCount(), 3);
  // Claims that all 50 characters stayed the same, which is true of the text but not of the rows.
  // The 53 columns now fill one row exactly, so the cursor goes to an empty row below it.
  layout.update(L"P: ", line, 50, 53, 0, 50);
  EXPECT_EQ(rowsOf(layout), (std::vector<std::wstring>{L"P: " + line, L""}));
  EXPECT_EQ(layout.cursorRow(), 1);
  EXPECT_EQ(layout.cursorColumn(), 0);
}

}  // namespace
