// The display menu, behind option 1 of the main menu: lists the queue highest
// or lowest ranking first or by name, or only the movies of one rating. The
// orderings rearrange the run's queue itself, so the order chosen stays in
// force for the rest of the run; the rating filter never changes the queue.
#ifndef MOVIE_MENU_MENU_DISPLAY_MENU_H_
#define MOVIE_MENU_MENU_DISPLAY_MENU_H_

#include "model/movie_queue.h"

// On an empty `queue`, says so and returns without showing the menu.
// Otherwise shows the display menu and runs the chosen options until its exit
// option is chosen.
void displayMenu(MovieQueue& queue);

#endif  // MOVIE_MENU_MENU_DISPLAY_MENU_H_
