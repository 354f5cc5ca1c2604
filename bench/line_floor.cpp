// The floor of the whole-program benchmark: copies standard input to
// standard output one line at a time, flushing after every line, through
// the same streams the program uses. Fed the program's own output, it
// writes exactly what the program writes, with none of the work behind it.
#include <iostream>
#include <string>

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) std::cout << line << '\n' << std::flush;
  return 0;
}
