// On Windows the console edits its input line itself, with its own keys and
// history; where standard input and output are both the console, Tab
// completes the answer there (console/console_completion.h). Everywhere
// else the plain ends serve, and nothing is wired in their place.
#include "console/standard_ends.h"

#include <new>
#include <utility>

#include "console/console_completion.h"
#include "console/descriptor_io.h"

namespace {

constexpr int kInput = 0;
constexpr int kOutput = 1;

}  // namespace

struct StandardEnds::Editing {};

StandardEnds::StandardEnds() noexcept {
  if (!isTerminal(kInput) || !isTerminal(kOutput)) return;
  try {
    ConsoleEnds ends = consoleEnds();
    ends.askLine = consoleCompletion(ends.readLine);
    swap.emplace(std::move(ends));
  } catch (const std::bad_alloc&) {
    // No memory to wire Tab: the console's own editing serves without it.
  }
}

StandardEnds::~StandardEnds() = default;
