/*
 * Checks which number parseLeadingInteger finds at the start of a line, or that it finds none.
 * Blanks before the number are skipped, one sign may follow, and digits are read in base ten up to
 * the first other character.
 */
#include "console/leading_integer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "case_name.h"

namespace {

struct IntegerCase {
  std::string line;
  std::optional<std::int32_t> expected;
};

// GoogleTest prints a failing case with this; the quotes make blanks at the ends visible.
void PrintTo(const IntegerCase& c, std::ostream* out) {
  *out << '"' << c.line << '"';
}

class LeadingIntegerTest : public testing::TestWithParam<IntegerCase> {};

TEST_P(LeadingIntegerTest, ReadsLikeFormattedInput) {
  EXPECT_EQ(parseLeadingInteger(GetParam().line), GetParam().expected)
      << "line: \"" << GetParam().line << '"';
}

constexpr std::nullopt_t kNoNumber = std::nullopt;

// A value outside 32 bits gives no number rather than the nearest limit, but leading zeros do not
// count towards it. The lowest value is written -2147483647 - 1 because 2147483648 does not fit an
// int.
INSTANTIATE_TEST_SUITE_P(
    Lines, LeadingIntegerTest,
    testing::Values(
        IntegerCase{"7", 7}, IntegerCase{"  7", 7},
        IntegerCase{"\t\v\f\r 7", 7}, IntegerCase{"+5", 5},
        IntegerCase{"-3", -3}, IntegerCase{"-0", 0}, IntegerCase{"007", 7},
        IntegerCase{"010", 10}, IntegerCase{"12abc", 12}, IntegerCase{"3.9", 3},
        IntegerCase{"12 34", 12}, IntegerCase{"0x10", 0},
        IntegerCase{"1,000", 1}, IntegerCase{"2147483647", 2147483647},
        IntegerCase{"-2147483648", -2147483647 - 1},
        IntegerCase{"000000000000000000000000042", 42},
        IntegerCase{"-00000000000000000002147483648", -2147483647 - 1},
        IntegerCase{"", kNoNumber}, IntegerCase{"   ", kNoNumber},
        IntegerCase{"abc", kNoNumber}, IntegerCase{"+", kNoNumber},
        IntegerCase{"-", kNoNumber}, IntegerCase{"- 5", kNoNumber},
        IntegerCase{"+-5", kNoNumber}, IntegerCase{"--5", kNoNumber},
        IntegerCase{"2147483648", kNoNumber},
        IntegerCase{"-2147483649", kNoNumber},
        IntegerCase{"12345678901", kNoNumber},
        IntegerCase{"99999999999999999999999999999999", kNoNumber},
        IntegerCase{".5", kNoNumber}, IntegerCase{"x1", kNoNumber}),
    [](const testing::TestParamInfo<IntegerCase>& info) {
      // Test names may hold only letters, digits and underscores, so the raw line cannot serve as
      // one.
      return spelledName(info.param.line);
    });

}  // namespace
