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
};

// Writes one line "N. label" for each option, in table order.
void writeMenuOptions(std::span<const MenuOption> options);

// Asks "Enter option: " until the answer is a number of the table (1 to the
// number of options) and returns that option. `options` must not be empty.
const MenuOption& promptMenuOption(std::span<const MenuOption> options);

#endif  // MOVIE_MENU_MENU_MENU_OPTIONS_H_
