#include "console/console_ends.h"

#include <utility>

#include "console/descriptor_io.h"

namespace {

constexpr int kInput = 0;
constexpr int kOutput = 1;
constexpr int kErrors = 2;

ConsoleEnds standardEnds() {
  return {
      .readLine =
          [](std::string& line) {
            // Static: bytes read ahead of one line belong to the next.
            static DescriptorLineReader input(kInput);
            const int result = input.readLine(line);
            if (result > 0) {
              throw ConsoleFault{ConsoleFault::Side::kInput, result};
            }
            return result == 0;
          },
      .write =
          [](std::span<const std::string_view> pieces) {
            if (const int error = writeAll(kOutput, pieces)) {
              throw ConsoleFault{ConsoleFault::Side::kOutput, error};
            }
          },
      .report =
          [](std::span<const std::string_view> pieces) {
            writeAll(kErrors, pieces);
          },
  };
}

ConsoleEnds& endsInUse() {
  static ConsoleEnds ends = standardEnds();
  return ends;
}

}  // namespace

const ConsoleEnds& consoleEnds() { return endsInUse(); }

ConsoleEndsSwap::ConsoleEndsSwap(ConsoleEnds ends)
    : saved(std::exchange(endsInUse(), std::move(ends))) {}

ConsoleEndsSwap::~ConsoleEndsSwap() { endsInUse() = std::move(saved); }
