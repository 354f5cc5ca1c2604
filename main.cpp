// The program's entry point: one queue for the whole run, handed to the main
// menu loop and destroyed after it returns. Arguments are ignored.
#include "menu/main_menu.h"
#include "model/movie_queue.h"

int main() {
  MovieQueue movies;
  return runMainMenu(movies);
}
