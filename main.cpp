// The program's entry point: one queue for the whole run, handed to the main
// menu loop and destroyed after the farewell line. Arguments are ignored.
#include <iostream>

#include "menu/main_menu.h"
#include "model/movie_queue.h"

int main() {
  // Our own buffered streams instead of the C library's; std::cin stays tied
  // to std::cout, so every prompt is flushed before a read.
  std::ios::sync_with_stdio(false);
  MovieQueue movies;
  runMainMenu(movies);
  return 0;
}
