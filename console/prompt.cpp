#include "console/prompt.h"

#include <iostream>
#include <optional>

#include "console/leading_integer.h"
#include "console/line_output.h"

namespace {

// One line of standard input, without its line end.
std::string readAnswerLine() {
  std::string line;
  if (!std::getline(std::cin, line)) throw EndOfInput{};
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

std::string promptLine(std::string_view prompt) {
  while (true) {
    std::cout << prompt << std::flush;
    // With nobody able to read the questions, answering them would only
    // spin through the rest of the input.
    if (!std::cout) throw EndOfInput{};
    std::string value = readAnswerLine();
    if (!value.empty()) return value;
    writeLine("Error: Please provide a value.");
  }
}

std::int32_t promptInt(std::string_view prompt) {
  while (true) {
    const std::optional<std::int32_t> integer =
        parseLeadingInteger(promptLine(prompt));
    if (integer) return *integer;
    writeLine("Error: Please enter a number.");
  }
}

std::int32_t promptIntInRange(std::string_view prompt, std::int32_t low,
                              std::int32_t high) {
  while (true) {
    const std::int32_t value = promptInt(prompt);
    if (low <= value && value <= high) return value;
    writeLine("Error: Please enter a value between " + std::to_string(low) +
              " and " + std::to_string(high));
  }
}
