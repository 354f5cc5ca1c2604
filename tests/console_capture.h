// Runs the console on memory for the life of one object, so that a test or
// the fuzzer can drive the dialogue in process and read what it wrote: the
// input is given whole as a string, the output and the reports are collected
// in strings. The former console ends come back when the object goes.
#ifndef MOVIE_MENU_TESTS_CONSOLE_CAPTURE_H_
#define MOVIE_MENU_TESTS_CONSOLE_CAPTURE_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "console/console_ends.h"

// Takes the next line of `input` from `next` on, as the standard ends would
// read it from a file; moves `next` past it. False once nothing is left.
inline bool takeLine(std::string_view input, std::size_t& next,
                     std::string& line) {
  if (next >= input.size()) return false;
  std::size_t end = input.find('\n', next);
  if (end == std::string_view::npos) end = input.size();
  line.assign(input.substr(next, end - next));
  next = end + 1;
  return true;
}

class ConsoleCapture {
 public:
  // `reserved` bytes of room are made for the output and for the reports
  // beforehand, so that collecting that much allocates nothing: for tests
  // that count the program's allocations.
  explicit ConsoleCapture(std::string input, std::size_t reserved = 0)
      : inputText(std::move(input)),
        outputText(reservedString(reserved)),
        errorText(reservedString(reserved)),
        swap({.readLine =
                  [this](std::string& line) {
                    return takeLine(inputText, next, line);
                  },
              .write =
                  [this](std::span<const std::string_view> pieces) {
                    for (const std::string_view piece : pieces) {
                      outputText += piece;
                    }
                  },
              .report =
                  [this](std::span<const std::string_view> pieces) {
                    for (const std::string_view piece : pieces) {
                      errorText += piece;
                    }
                  }}) {}

  // Everything written to the output so far.
  const std::string& output() const { return outputText; }

  // Every report written so far.
  const std::string& errors() const { return errorText; }

 private:
  static std::string reservedString(std::size_t reserved) {
    std::string text;
    text.reserve(reserved);
    return text;
  }

  std::string inputText;
  std::size_t next = 0;
  std::string outputText;
  std::string errorText;
  ConsoleEndsSwap swap;  // last, so the former ends come back first
};

#endif  // MOVIE_MENU_TESTS_CONSOLE_CAPTURE_H_
