// The program's entry point: the console's ends wired for the run, one queue
// for the whole run, handed to the main menu loop and destroyed after it
// returns. Arguments are ignored.
#include "console/standard_ends.h"
#include "menu/main_menu.h"
#include "model/movie_queue.h"

int main() {
  const StandardEnds ends;
  MovieQueue movies;
  return runMainMenu(movies);
}
