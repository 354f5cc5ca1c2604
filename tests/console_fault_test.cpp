// How a run ends when its console fails: each fault is named in one report
// line, with the system's own words for the system's errors, and the run
// ends at once with status 1, keeping the queue as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "console/console_ends.h"
#include "console/descriptor_io.h"
#include "hardening/dialogue.h"
#include "menu/main_menu.h"
#include "model/movie_queue.h"

namespace {

using Side = ConsoleFault::Side;

struct FaultCase {
  const char* title;
  ConsoleFault fault;
  std::string_view report;  // followed by the system's text for the error
};

void PrintTo(const FaultCase& test, std::ostream* out) { *out << test.title; }

class ConsoleFaultTest : public testing::TestWithParam<FaultCase> {};

// The report's words for a system error are the system's own, whatever the
// system: glibc's "Cannot allocate memory" for ENOMEM.
// The fault strikes the first read, or the first write after the menu's
// prompt: the empty line that follows the option read.
TEST_P(ConsoleFaultTest, IsReportedInItsOwnWordsAndEndsTheRun) {
  const FaultCase& test = GetParam();
  const bool inputFails = test.fault.side == Side::kInput;
  std::string output;
  std::string errors;
  bool promptWritten = false;
  const ConsoleEndsSwap swap(
      {.readLine =
           [&](std::string& line) {
             if (inputFails) throw test.fault;
             line = "5";
             return true;
           },
       .write =
           [&](std::span<const std::string_view> pieces) {
             if (!inputFails && promptWritten) throw test.fault;
             for (const std::string_view piece : pieces) output += piece;
             promptWritten = output.ends_with("Enter option: ");
           },
       .report =
           [&](std::span<const std::string_view> pieces) {
             for (const std::string_view piece : pieces) errors += piece;
           }});
  MovieQueue movies;
  movies.enqueue(Movie("Night Harbor", 1987, 3, "PG-13"));

  EXPECT_EQ(runMainMenu(movies), 1);
  const std::string systemText = test.fault.error == ConsoleFault::kLineTooLong
                                     ? ""
                                     : systemErrorText(test.fault.error);
  EXPECT_EQ(errors,
            "movie-menu: " + std::string(test.report) + systemText + "\n");
  // A failed read leaves a prompt waiting, whose line is ended; no farewell.
  EXPECT_EQ(output, dialogue::text(dialogue::kGreeting) +
                        dialogue::text(dialogue::kMainMenu) +
                        (inputFails ? "\n" : ""));
  EXPECT_EQ(movies.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ConsoleFaultTest,
    testing::Values(
        // The system's ENOMEM is a read that failed, not a line too long.
        FaultCase{"ReadOutOfMemory",
                  {Side::kInput, ENOMEM},
                  "cannot read standard input: "},
        FaultCase{
            "ReadFailed", {Side::kInput, EIO}, "cannot read standard input: "},
        FaultCase{"LineTooLong",
                  {Side::kInput, ConsoleFault::kLineTooLong},
                  "out of memory; a line of standard input is too long to "
                  "hold"},
        FaultCase{"WriteOutOfMemory",
                  {Side::kOutput, ENOMEM},
                  "cannot write standard output: "},
        FaultCase{"WriteFailed",
                  {Side::kOutput, ENOSPC},
                  "cannot write standard output: "}),
    [](const testing::TestParamInfo<FaultCase>& info) {
      return std::string(info.param.title);
    });

}  // namespace
