// The actions of the main menu that work on one movie: add, edit, remove and
// search. Each takes the run's queue, runs its own dialogue through the
// prompting routines and returns. No two movies may share name and year, and
// the actions enforce it; an action changes the queue at most once, as its
// last step, so one that ends with an error leaves the queue as it was.
// Between its first question and its last answer an action does nothing that
// can run out of memory, so one abandoned for want of memory has read all of
// its answers and leaves none to be taken for the menu's.
#ifndef MOVIE_MENU_MENU_MOVIE_ACTIONS_H_
#define MOVIE_MENU_MENU_MOVIE_ACTIONS_H_

#include "model/movie_queue.h"

// Asks for name, year, rating and ranking (1 to 5), then appends the movie at
// the end of `queue`, or refuses it when a movie of that name and year is
// already there.
void addMovie(MovieQueue& queue);

// Asks for a name and year, shows that movie's information, asks for all four
// fields anew (name, year, ranking, rating) and replaces the movie in place,
// unless another movie already has the new name and year.
void editMovie(MovieQueue& queue);

// Asks for a name and year and removes that movie at once.
void removeMovie(MovieQueue& queue);

// Asks for a name and year and shows that movie's information. Never changes
// `queue`.
void searchMovie(MovieQueue& queue);

#endif  // MOVIE_MENU_MENU_MOVIE_ACTIONS_H_
