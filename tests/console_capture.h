// Points std::cin and std::cout at in-memory text for the life of one object,
// so that a test can drive the dialogue in process and read what it wrote.
#ifndef MOVIE_MENU_TESTS_CONSOLE_CAPTURE_H_
#define MOVIE_MENU_TESTS_CONSOLE_CAPTURE_H_

#include <iostream>
#include <sstream>
#include <string>

class ConsoleCapture {
 public:
  explicit ConsoleCapture(const std::string& input)
      : inputText(input),
        savedIn(std::cin.rdbuf(inputText.rdbuf())),
        savedOut(std::cout.rdbuf(outputText.rdbuf())) {}

  ~ConsoleCapture() {
    std::cin.rdbuf(savedIn);
    std::cout.rdbuf(savedOut);
    std::cin.clear();
    std::cout.clear();
  }

  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  // Everything written to std::cout so far.
  std::string output() const { return outputText.str(); }

 private:
  std::istringstream inputText;
  std::ostringstream outputText;
  std::streambuf* savedIn;
  std::streambuf* savedOut;
};

#endif  // MOVIE_MENU_TESTS_CONSOLE_CAPTURE_H_
