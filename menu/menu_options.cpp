#include "menu/menu_options.h"

#include <new>
#include <string>

#include "console/diagnostics.h"
#include "console/line_output.h"
#include "console/prompt.h"

void writeMenuOptions(std::span<const MenuOption> options) {
  for (std::size_t index = 0; index < options.size(); ++index) {
    writeLine({std::to_string(index + 1), ". ", options[index].label});
  }
}

const MenuOption& promptMenuOption(std::span<const MenuOption> options) {
  const auto count = static_cast<std::int32_t>(options.size());
  const std::int32_t number = promptIntInRange("Enter option: ", 1, count);
  return options[static_cast<std::size_t>(number - 1)];
}

void runMenuOption(const MenuOption& option, MovieQueue& queue) {
  try {
    option.action(queue);
  } catch (const std::bad_alloc&) {
    // Every action changes the queue only as its last step, and each step
    // that allocates leaves the queue as it was when it fails.
    reportProblem({"out of memory; ", option.undone});
  }
}
