#include "console/diagnostics.h"

#include <array>
#include <cassert>
#include <cerrno>
#include <cstring>

#include "console/descriptor_io.h"

namespace {

std::size_t reportCount = 0;

}  // namespace

void reportProblem(std::initializer_list<std::string_view> pieces) {
  assert(pieces.size() + 2 <= kMaxPieces);
  std::array<std::string_view, kMaxPieces> line{};
  std::size_t count = 0;
  line[count++] = "movie-menu: ";
  for (const std::string_view piece : pieces) {
    if (count + 1 == kMaxPieces) break;
    line[count++] = piece;
  }
  line[count++] = "\n";
  ++reportCount;
  consoleEnds().report(std::span(line.data(), count));
}

void reportFault(const ConsoleFault& fault) {
  if (fault.side == ConsoleFault::Side::kInput && fault.error == ENOMEM) {
    reportProblem(
        {"out of memory; a line of standard input is too long to "
         "hold"});
    return;
  }
  reportProblem({fault.side == ConsoleFault::Side::kInput
                     ? "cannot read standard input: "
                     : "cannot write standard output: ",
                 std::strerror(fault.error)});
}

std::size_t problemsReported() { return reportCount; }
