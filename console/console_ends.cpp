#include "console/console_ends.h"

#include <array>
#include <cassert>
#include <utility>

namespace {

constexpr int kInput = 0;
constexpr int kOutput = 1;
constexpr int kErrors = 2;

ConsoleEnds standardEnds() {
  ConsoleEnds ends{
      .readLine = readStandardInput,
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
      .readByPerson = isTerminal(kOutput),
  };
  return ends;
}

// kOutput while the standard ends are in use; -1 while any others are.
constinit int directOutputDescriptor = kOutput;

// The ends for the whole run, standard until a swap changes them. Never
// inlined into endsInUse(): setting them up needs a stack canary and
// registers saved, which every look-up would pay for otherwise.
[[gnu::noinline]] ConsoleEnds& endsSetUp() {
  static ConsoleEnds ends = standardEnds();
  return ends;
}

// endsSetUp()'s, once it has been called; the swaps change the ends, never
// where they are.
ConsoleEnds* endsAtHand = nullptr;

ConsoleEnds& endsInUse() {
  if (endsAtHand == nullptr) endsAtHand = &endsSetUp();
  return *endsAtHand;
}

}  // namespace

bool readStandardInput(std::string& line) {
  // Static: bytes read ahead of one line belong to the next.
  static DescriptorLineReader input(kInput);
  const int result = input.readLine(line);
  if (result > 0) throw ConsoleFault{ConsoleFault::Side::kInput, result};
  return result == 0;
}

const ConsoleEnds& consoleEnds() { return endsInUse(); }

int directOutput() { return directOutputDescriptor; }

bool directInput() {
  return directOutputDescriptor >= 0 && !endsInUse().askLine;
}

void sendLine(const std::function<void(std::span<const std::string_view>)>& end,
              std::string_view prefix,
              std::initializer_list<std::string_view> pieces) {
  assert(pieces.size() + (prefix.empty() ? 1 : 2) <= kMaxPieces);
  std::array<std::string_view, kMaxPieces> line{};
  std::size_t count = 0;
  if (!prefix.empty()) line[count++] = prefix;
  for (const std::string_view piece : pieces) {
    if (count + 1 == kMaxPieces) break;
    line[count++] = piece;
  }
  line[count++] = "\n";
  end(std::span(line.data(), count));
}

ConsoleEndsSwap::ConsoleEndsSwap(ConsoleEnds ends)
    : saved(std::exchange(endsInUse(), std::move(ends))),
      savedDirectOutput(std::exchange(directOutputDescriptor, -1)) {}

ConsoleEndsSwap::~ConsoleEndsSwap() {
  endsInUse() = std::move(saved);
  directOutputDescriptor = savedDirectOutput;
}
