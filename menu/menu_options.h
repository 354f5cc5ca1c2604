// A menu is one table of options that both prints and dispatches: an option's
// number is its place in the table, counted from 1, and its action runs when
// that number is chosen. An option without an action leaves the menu.
#ifndef MOVIE_MENU_MENU_MENU_OPTIONS_H_
#define MOVIE_MENU_MENU_MENU_OPTIONS_H_

#include <span>
#include <string_view>

#include "model/movie_queue.h"

struct MenuOption {
  std::string_view label;
  void (*action)(MovieQueue& queue);  // null for the option that leaves
  // What is left undone when memory runs out in the action, for the report:
  // "the movie was not added".
  std::string_view undone;
};

// Writes one line "N. label" for each option, in table order.
void writeMenuOptions(std::span<const MenuOption> options);

// Asks "Enter option: " until the answer is a number of the table (1 to the
// number of options) and returns that option. `options` must not be empty.
const MenuOption& promptMenuOption(std::span<const MenuOption> options);

// Runs the action of `option` on `queue`. When memory runs out in it, the
// action is abandoned where it stands, which leaves the queue as it was, and
// reports what was left undone; the menu then goes on. That is sound only
// because no action can run out of memory before its last answer is read
// (an answer too long to hold ends the run instead): an action abandoned
// half-way through its questions would leave its remaining answers to be
// taken for the menu's. The end of the input and console faults pass
// through.
void runMenuOption(const MenuOption& option, MovieQueue& queue);

#endif  // MOVIE_MENU_MENU_MENU_OPTIONS_H_
