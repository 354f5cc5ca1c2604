// What the environment's TERM and INSIDE_EMACS make of a terminal: edited
// on rows, on one row, or read plainly; and which terminals are known to
// rejoin their rows at a resize.
#include "console/editor/terminal_kind.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_name.h"

namespace {

struct KindCase {
  const char* term;  // null: unset
  const char* insideEmacs;
  TerminalKind kind;
};

void PrintTo(const KindCase& test, std::ostream* out) {
  *out << "TERM=" << (test.term == nullptr ? "(unset)" : test.term)
       << " INSIDE_EMACS="
       << (test.insideEmacs == nullptr ? "(unset)" : test.insideEmacs);
}

// TERM_xterm_Minus_256color, TERM_unset, TERM_dumb_INSIDE_EMACS_Empty...
std::string kindCaseName(const testing::TestParamInfo<KindCase>& info) {
  const KindCase& test = info.param;
  std::string name =
      "TERM_" + (test.term == nullptr ? "unset" : spelledName(test.term));
  if (test.insideEmacs != nullptr) {
    name += "_INSIDE_EMACS_" + spelledName(test.insideEmacs);
  }
  return name;
}

class TerminalKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(TerminalKindTest, FollowsTheEnvironment) {
  EXPECT_EQ(terminalKindOf(GetParam().term, GetParam().insideEmacs),
            GetParam().kind);
}

constexpr TerminalKind kRows = TerminalKind::kEditedInRows;
constexpr TerminalKind kOneRow = TerminalKind::kEditedInOneRow;
constexpr TerminalKind kPlain = TerminalKind::kReadPlainly;

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalKindTest,
    testing::Values(
        KindCase{"xterm", nullptr, kRows},
        KindCase{"xterm-256color", nullptr, kRows},
        KindCase{"screen", nullptr, kRows},
        KindCase{"screen.xterm-256color", nullptr, kRows},
        KindCase{"tmux-256color", nullptr, kRows},
        KindCase{"linux", nullptr, kRows}, KindCase{"vt100", nullptr, kRows},
        KindCase{"vt220", nullptr, kRows},
        KindCase{"rxvt-unicode-256color", nullptr, kRows},
        // Emacs' terminal emulators are terminals like any.
        KindCase{"eterm-color", "29.1,term:0.96", kRows},
        KindCase{"xterm", "29.1,vterm", kRows},
        KindCase{nullptr, nullptr, kOneRow}, KindCase{"", nullptr, kOneRow},
        KindCase{"dumb", nullptr, kOneRow},
        KindCase{"unknown-terminal", nullptr, kOneRow},
        // A longer word that begins as a known name is none.
        KindCase{"xtermish", nullptr, kOneRow},
        KindCase{"stupid", nullptr, kOneRow},
        // An Emacs shell buffer sends whole lines.
        KindCase{"dumb", "29.1,comint", kPlain}, KindCase{"dumb", "", kPlain}),
    kindCaseName);

TEST(TerminalKindTest, TmuxAndScreenAreKnownToRejoinTheirRows) {
  EXPECT_TRUE(rejoinsRowsOnResize("screen"));
  EXPECT_TRUE(rejoinsRowsOnResize("screen-256color"));
  EXPECT_TRUE(rejoinsRowsOnResize("tmux-256color"));
  EXPECT_FALSE(rejoinsRowsOnResize("xterm"));
  EXPECT_FALSE(rejoinsRowsOnResize("screenplay"));
  EXPECT_FALSE(rejoinsRowsOnResize(nullptr));
}

}  // namespace
