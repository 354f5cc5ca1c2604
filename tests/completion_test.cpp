/*
 * Checks that completionOf picks the candidates beginning with the text typed and finds the
 * longest beginning they share. Each case of one table goes through the same body, which compares
 * both results exactly, so the matches have to keep the order of the candidates. The words that
 * describe a case also become its test name and its text in a failure.
 */
#include "console/editor/completion.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"

namespace {

struct Case {
  const char* what;
  std::wstring typed;
  std::vector<std::wstring> candidates;
  std::vector<std::wstring> matches;
  std::wstring common;
};

// GoogleTest prints a parameter through this operator, instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.what;
}

class CompletionTest : public testing::TestWithParam<Case> {};

TEST_P(CompletionTest, MatchesWhatBeginsWithTheTextTyped) {
  const Case& c = GetParam();
  const Completion completion = completionOf(c.typed, c.candidates);
  EXPECT_EQ(completion.matches, c.matches);
  EXPECT_EQ(completion.common, c.common);
}

const std::vector<std::wstring> kNames = {L"Amber Fields", L"Night Harbor",
                                          L"Night Harbor Part 2", L"Night Tide",
                                          L"night owl"};

// For "Ni" the three matches part at H and T, so the common part is "Night " with its blank. The
// accented case shows that comparison goes by character: "Cafe" ends between the e and its accent.
INSTANTIATE_TEST_SUITE_P(
    Matches, CompletionTest,
    testing::Values(
        Case{"one", L"Am", kNames, {L"Amber Fields"}, L"Amber Fields"},
        Case{"several, and their common part",
             L"Ni",
             kNames,
             {L"Night Harbor", L"Night Harbor Part 2", L"Night Tide"},
             L"Night "},
        Case{"one a beginning of another",
             L"Night H",
             kNames,
             {L"Night Harbor", L"Night Harbor Part 2"},
             L"Night Harbor"},
        Case{"none", L"Solar", kNames, {}, L""},
        Case{"letters' cases count",
             L"ni",
             kNames,
             {L"night owl"},
             L"night owl"},
        Case{"nothing typed: all of them",
             L"",
             {L"PG-13", L"PG", L"R"},
             {L"PG-13", L"PG", L"R"},
             L""},
        Case{"a whole name typed",
             L"Night Tide",
             kNames,
             {L"Night Tide"},
             L"Night Tide"},
        Case{"longer than any", L"Night Tide 2", kNames, {}, L""},
        Case{"an accent is a character of its own",
             L"Cafe",
             {L"Cafe\u0301", L"Cafeteria"},
             {L"Cafe\u0301", L"Cafeteria"},
             L"Cafe"},
        Case{"no candidates", L"N", {}, {}, L""}),
    NamedByWhat());

}  // namespace
