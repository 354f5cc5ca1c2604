// The main menu loop: greets the user, then shows the main menu and runs the
// chosen action on the run's queue until the user exits or the input ends.
// The caller owns the queue and destroys it after the loop returns.
#ifndef MOVIE_MENU_MENU_MAIN_MENU_H_
#define MOVIE_MENU_MENU_MAIN_MENU_H_

#include "model/movie_queue.h"

// Runs the whole dialogue of one run on the console (console/console_ends.h),
// changing `movies` as the user asks, and returns the run's exit status.
//
// 0: the user chose to exit, or the input ended at a prompt; either way the
// farewell line is the last line written. 1: something was reported on
// standard error. Memory running out in an action abandons that action and
// the run goes on; standard input that cannot be read (or a line of it too
// long for memory) and standard output that cannot be written end the run
// at once, without the farewell. `movies` keeps every change made before.
int runMainMenu(MovieQueue& movies);

#endif  // MOVIE_MENU_MENU_MAIN_MENU_H_
