/*
 * Counts each problem and sends it as one line to the console's report end, turning a ConsoleFault
 * into words first.
 */
#include "console/diagnostics.h"

#include "console/descriptor_io.h"

namespace {

std::size_t reportCount = 0;

}  // namespace

void reportProblem(std::initializer_list<std::string_view> pieces) {
  // Counted before the line is sent, so the count does not hang on the write.
  ++reportCount;
  sendLine(consoleEnds().report, "movie-menu: ", pieces);
}

void reportFault(const ConsoleFault& fault) {
  if (fault.error == ConsoleFault::kLineTooLong) {
    reportProblem(
        {"out of memory; a line of standard input is too long to hold"});
    return;
  }
  reportProblem({fault.side == ConsoleFault::Side::kInput
                     ? "cannot read standard input: "
                     : "cannot write standard output: ",
                 systemErrorText(fault.error)});
}

std::size_t problemsReported() { return reportCount; }
