#include "menu/menu_options.h"

#include <string>

#include "console/line_output.h"
#include "console/prompt.h"

void writeMenuOptions(std::span<const MenuOption> options) {
  for (std::size_t index = 0; index < options.size(); ++index) {
    writeLine(std::to_string(index + 1) + ". " +
              std::string(options[index].label));
  }
}

const MenuOption& promptMenuOption(std::span<const MenuOption> options) {
  const auto count = static_cast<std::int32_t>(options.size());
  const std::int32_t number = promptIntInRange("Enter option: ", 1, count);
  return options[static_cast<std::size_t>(number - 1)];
}
