// The line editor's loop in process, over a substitute terminal that holds
// what the person typed, all of it at once, and keeps what was written: the
// answers it hands on, what it leaves unread for whoever reads the terminal
// next (keys typed ahead stay, the rest of a paste goes), the signal keys
// around Ctrl-V, the Tab dialogue, and faults of the terminal's writes.
#include "console/editor/line_editor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.h"
#include "console/console_ends.h"
#include "console/editor/terminal_port.h"
#include "substitute_terminal.h"

namespace {

// The answers one editor hands on for the keys typed, and the bytes left.
struct AnswersCase {
  const char* title;
  std::string typed;
  std::vector<std::string> answers;  // then the input ends (Ctrl-D)
  bool endsTheInput;                 // with Ctrl-D on an empty line
  std::string leftAfterTheRun;       // for the shell
};

void PrintTo(const AnswersCase& test, std::ostream* out) { *out << test.title; }

class LineEditorAnswersTest : public testing::TestWithParam<AnswersCase> {};

TEST_P(LineEditorAnswersTest, HandsOnTheAnswersAndLeavesTheRest) {
  const AnswersCase& test = GetParam();
  SubstituteTerminal terminal(test.typed);
  std::vector<std::string> answers;
  bool ended = false;
  {
    LineEditor editor(terminal.port());
    for (std::size_t i = 0; i < test.answers.size(); ++i) {
      std::string line;
      ASSERT_TRUE(editor.ask("Enter: ", {}, line)) << "answer " << i;
      answers.push_back(line);
    }
    if (test.endsTheInput) {
      std::string line;
      ended = !editor.ask("Enter: ", {}, line);
      std::string again;
      EXPECT_FALSE(editor.ask("Enter: ", {}, again)) << "the input has ended";
    }
    editor.finish();
  }
  EXPECT_EQ(answers, test.answers);
  EXPECT_EQ(ended, test.endsTheInput);
  EXPECT_EQ(terminal.unread(), test.leftAfterTheRun);
}

const AnswersCase kAnswersCases[] = {
    {"enter ends the answer", "Night Harbor\r", {"Night Harbor"}, false, ""},
    {"line feed ends it too", "Night Harbor\n", {"Night Harbor"}, false, ""},
    {"keys edit the answer",
     "Harbor\x01Night \x05!\x08\r",
     {"Night Harbor"},
     false,
     ""},
    {"keys typed ahead of the last answer stay for the shell",
     "6\recho typed ahead\r",
     {"6"},
     false,
     "echo typed ahead\r"},
    {"a paste that the run ends in is dropped to its end marker",
     "\x1b[200~6\recho pasted\rtouch FILE\r\x1b[201~",
     {"6"},
     false,
     ""},
    {"what follows the paste's end stays",
     "\x1b[200~6\recho pasted\r\x1b[201~typed",
     {"6"},
     false,
     "typed"},
    {"pasted answers answer one prompt each",
     "\x1b[200~Night Harbor\r1987\r\x1b[201~",
     {"Night Harbor", "1987"},
     false,
     ""},
    {"ctrl-d on an empty line ends the input",
     "Night\r\x04",
     {"Night"},
     true,
     ""},
    {"ctrl-d at the end hands the line on",
     "Solar Tide\x04"
     "1987\r",
     {"Solar Tide", "1987"},
     false,
     ""},
    {"ctrl-d inside the line deletes",
     "xNight\x01\x04\r",
     {"Night"},
     false,
     ""},
    {"ctrl-v takes a signal key as its byte",
     "Night\x16\x03Harbor\r",
     {"Night\x03Harbor"},
     false,
     ""},
    {"ctrl-v takes enter as its byte",
     "Night\x16\rHarbor\r",
     {"Night\rHarbor"},
     false,
     ""},
    {"undo takes a kill back",
     "Night Harbor\x17\x1f\r",
     {"Night Harbor"},
     false,
     ""},
    {"up recalls the answer before",
     "Night Harbor\r\x1b[A\r",
     {"Night Harbor", "Night Harbor"},
     false,
     ""},
    {"ctrl-r finds an earlier answer",
     "Night Harbor\rAmber\r\x12Harb\r",
     {"Night Harbor", "Amber", "Night Harbor"},
     false,
     ""},
    {"ctrl-g gives the line back from a search",
     "Night\rAm\x12Nig\x07"
     "ber\r",
     {"Night", "Amber"},
     false,
     ""},
};

INSTANTIATE_TEST_SUITE_P(Keys, LineEditorAnswersTest,
                         testing::ValuesIn(kAnswersCases),
                         [](const auto& info) {
                           return caseName(info.param.title);
                         });

// The signal keys are bytes from the Ctrl-V to the key it quotes, and
// signals again after it.
TEST(LineEditorTest, SignalKeysAreBytesOnlyForTheKeyAfterCtrlV) {
  SubstituteTerminal terminal(
      "a\x16\x1a"
      "b\r");
  LineEditor editor(terminal.port());
  std::string line;
  ASSERT_TRUE(editor.ask("Enter: ", {}, line));
  EXPECT_EQ(line,
            "a\x1a"
            "b");
  EXPECT_EQ(terminal.signalKeysAsBytes, (std::vector<bool>{true, false}));
}

// Pastes are marked while the answer is edited; keys that came all at once
// are drawn once, the line whole with a fresh row below it.
TEST(LineEditorTest, DrawsKeysTypedAheadOnceWhenTheLineIsHandedOn) {
  SubstituteTerminal terminal("Night\r");
  LineEditor editor(terminal.port());
  std::string line;
  ASSERT_TRUE(editor.ask("Enter: ", {}, line));
  EXPECT_EQ(terminal.screen, "<marking></marking>Enter: Night\n");
}

// A resize: the line is drawn again at the new width. Where the kind of
// terminal is not known, the editor asks where the cursor stands, takes the
// answer as the terminal sends it, and goes on with the keys after it; where
// no answer comes, it goes on all the same.
struct ResizeCase {
  const char* title;
  Rewrapping rewrapping;
  std::string typed;
  bool asks;
};

void PrintTo(const ResizeCase& test, std::ostream* out) { *out << test.title; }

class LineEditorResizeTest : public testing::TestWithParam<ResizeCase> {};

TEST_P(LineEditorResizeTest, DrawsTheLineAgainAtTheNewWidth) {
  const ResizeCase& test = GetParam();
  SubstituteTerminal terminal(test.typed);
  terminal.size = {40, 24};
  terminal.resizedTo = {20, 24};
  LineEditor editor(terminal.port(), LineView::Screen::kFull, test.rewrapping);
  std::string line;
  ASSERT_TRUE(editor.ask("Enter: ", {}, line));
  EXPECT_EQ(line, "Night Harbor at Dawn, Again");
  const std::size_t asked = terminal.screen.find("\x1b[6n");
  EXPECT_EQ(asked != std::string::npos, test.asks) << terminal.screen;
  // The line is drawn again after the resize, its end on the screen.
  const std::size_t resized =
      asked != std::string::npos ? asked : terminal.screen.find("Night") + 5;
  EXPECT_NE(terminal.screen.find("Night", resized), std::string::npos)
      << terminal.screen;
}

const ResizeCase kResizeCases[] = {
    {"a terminal known to rejoin its rows", Rewrapping::kRejoins,
     std::string("Night Harbor at Dawn") + kPause + kResize + ", Again\r",
     false},
    {"a terminal of no known kind, that answers", Rewrapping::kUnknown,
     std::string("Night Harbor at Dawn") + kPause + kResize +
         "\x1b[5;8R, Again\r",
     true},
    {"a terminal of no known kind, that says nothing", Rewrapping::kUnknown,
     std::string("Night Harbor at Dawn") + kPause + kResize + ", Again\r",
     true},
};

INSTANTIATE_TEST_SUITE_P(Terminals, LineEditorResizeTest,
                         testing::ValuesIn(kResizeCases), [](const auto& info) {
                           return caseName(info.param.title);
                         });

// After a stop and a resume, the prompt and line are drawn again, below
// what the shell wrote meanwhile, and editing goes on.
TEST(LineEditorTest, DrawsThePromptAndLineAgainAfterAResume) {
  SubstituteTerminal terminal(std::string("Night") + kPause + kResume +
                              " Harbor\r");
  LineEditor editor(terminal.port());
  std::string line;
  ASSERT_TRUE(editor.ask("Enter: ", {}, line));
  EXPECT_EQ(line, "Night Harbor");
  const std::size_t first = terminal.screen.find("Enter: Night");
  ASSERT_NE(first, std::string::npos) << terminal.screen;
  EXPECT_NE(terminal.screen.find("Enter: Night", first + 1), std::string::npos)
      << terminal.screen;
}

// Tab with several names: listed below the line at once where they fit on
// the screen; on a screen too small, after a question, and only on y.
struct ListingCase {
  const char* title;
  int rows;
  std::string typed;
  bool asks;
  bool lists;
};

void PrintTo(const ListingCase& test, std::ostream* out) { *out << test.title; }

class LineEditorListingTest : public testing::TestWithParam<ListingCase> {};

TEST_P(LineEditorListingTest, ListsOrAsksFirst) {
  const ListingCase& test = GetParam();
  SubstituteTerminal terminal(test.typed);
  terminal.size.rows = test.rows;
  LineEditor editor(terminal.port());
  const AnswerCandidates names = [] {
    return std::vector<std::string>{"Night Train", "Night Harbor", "Amber"};
  };
  std::string line;
  ASSERT_TRUE(editor.ask("Name: ", names, line));
  EXPECT_EQ(line, "Night Train");
  const bool asked =
      terminal.screen.find("Display all 2 possibilities? (y or n)") !=
      std::string::npos;
  EXPECT_EQ(asked, test.asks);
  const bool listed =
      terminal.screen.find("Night Harbor  Night Train\n") != std::string::npos;
  EXPECT_EQ(listed, test.lists);
}

const ListingCase kListingCases[] = {
    {"room on the screen", 24, "N\tT\t\r", false, true},
    {"a screen of 1 row, answered y", 1, "N\tyT\t\r", true, true},
    {"a screen of 1 row, answered n", 1, "N\tnT\t\r", true, false},
};

INSTANTIATE_TEST_SUITE_P(Screens, LineEditorListingTest,
                         testing::ValuesIn(kListingCases),
                         [](const auto& info) {
                           return caseName(info.param.title);
                         });

// Every write of the editor (the paste marking, the prompt's drawing, a
// key's echo, the line's end) that fails is a fault of the output, never
// passed over.
TEST(LineEditorTest, EachFailedWriteIsAFaultOfTheOutput) {
  const std::string typed = "Night\xFF\x01\xFFX\xFF\r";
  SubstituteTerminal clean(typed);
  {
    LineEditor editor(clean.port());
    std::string line;
    ASSERT_TRUE(editor.ask("Enter: ", {}, line));
    ASSERT_EQ(line, "XNight");
  }
  ASSERT_GE(clean.writes, 5U);
  for (std::size_t failing = 0; failing < clean.writes; ++failing) {
    SubstituteTerminal terminal(typed);
    terminal.writesLeft = failing;
    LineEditor editor(terminal.port());
    std::string line;
    try {
      editor.ask("Enter: ", {}, line);
      ADD_FAILURE() << "write " << failing << " failed unseen";
    } catch (const ConsoleFault& fault) {
      EXPECT_EQ(fault.side, ConsoleFault::Side::kOutput);
      EXPECT_EQ(fault.error, EIO);
    }
  }
}

}  // namespace
