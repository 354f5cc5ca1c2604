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
      : input_(input),
        savedIn_(std::cin.rdbuf(input_.rdbuf())),
        savedOut_(std::cout.rdbuf(output_.rdbuf())) {}

  ~ConsoleCapture() {
    std::cin.rdbuf(savedIn_);
    std::cout.rdbuf(savedOut_);
    std::cin.clear();
    std::cout.clear();
  }

  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  // Everything written to std::cout so far.
  std::string output() const { return output_.str(); }

 private:
  std::istringstream input_;
  std::ostringstream output_;
  std::streambuf* savedIn_;
  std::streambuf* savedOut_;
};

#endif  // MOVIE_MENU_TESTS_CONSOLE_CAPTURE_H_
