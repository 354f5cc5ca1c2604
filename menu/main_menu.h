// The main menu loop: greets the user, then shows the main menu and runs the
// chosen action on the run's queue until the user exits or the input ends.
// The caller owns the queue and destroys it after the loop returns.
#ifndef MOVIE_MENU_MENU_MAIN_MENU_H_
#define MOVIE_MENU_MENU_MAIN_MENU_H_

#include "model/movie_queue.h"

// Runs the whole dialogue of one run on standard input and output, changing
// `movies` as the user asks. Returns after the farewell line, which is written
// both when the exit option is chosen and when the input ends at any prompt.
void runMainMenu(MovieQueue& movies);

#endif  // MOVIE_MENU_MENU_MAIN_MENU_H_
