#include "console/line_output.h"

#include <iostream>

void writeLine(std::string_view text) {
  std::cout << text << '\n' << std::flush;
}
