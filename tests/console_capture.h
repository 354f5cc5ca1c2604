// Points std::cin and std::cout at in-memory buffers for the life of one
// object, so that a test or the fuzzer can drive the dialogue in process and
// read what it wrote. The streams get their own buffers back, with clean
// states, when the object goes.
#ifndef MOVIE_MENU_TESTS_CONSOLE_CAPTURE_H_
#define MOVIE_MENU_TESTS_CONSOLE_CAPTURE_H_

#include <iostream>
#include <sstream>
#include <string>

// Swaps in the caller's buffers, which must outlive this object.
class RedirectedConsole {
 public:
  RedirectedConsole(std::streambuf* in, std::streambuf* out)
      : savedIn(std::cin.rdbuf(in)), savedOut(std::cout.rdbuf(out)) {
    std::cin.clear();
    std::cout.clear();
  }
  ~RedirectedConsole() {
    std::cin.rdbuf(savedIn);
    std::cout.rdbuf(savedOut);
    std::cin.clear();
    std::cout.clear();
  }
  RedirectedConsole(const RedirectedConsole&) = delete;
  RedirectedConsole& operator=(const RedirectedConsole&) = delete;

 private:
  std::streambuf* savedIn;
  std::streambuf* savedOut;
};

// Reads std::cin from `input` and collects std::cout in a string.
class ConsoleCapture {
 public:
  explicit ConsoleCapture(const std::string& input)
      : inputText(input), redirect(inputText.rdbuf(), outputText.rdbuf()) {}

  // Everything written to std::cout so far.
  std::string output() const { return outputText.str(); }

 private:
  std::istringstream inputText;
  std::ostringstream outputText;
  RedirectedConsole redirect;  // last, so the streams are restored first
};

#endif  // MOVIE_MENU_TESTS_CONSOLE_CAPTURE_H_
