#include "menu/display_menu.h"

#include <string>

#include "console/line_output.h"
#include "console/prompt.h"
#include "console/typed_text.h"
#include "menu/menu_options.h"
#include "menu/movie_output.h"
#include "menu/queue_candidates.h"
#include "model/queue_order.h"

namespace {

void listQueue(const MovieQueue& queue) {
  writeLine("The movies in your Queue are displayed below.");
  printQueue(queue);
}

void listHighestRankingFirst(MovieQueue& queue) {
  sortByRankingDescending(queue);
  listQueue(queue);
}

void listLowestRankingFirst(MovieQueue& queue) {
  sortByRankingAscending(queue);
  listQueue(queue);
}

void listByName(MovieQueue& queue) {
  sortByName(queue);
  listQueue(queue);
}

// Lists the movies whose rating is exactly the one typed, in the queue's
// current order. They are written straight from the queue in one walk:
// copying them into a queue of their own would cost a second copy of every
// match and, appended one by one to a list that holds only its head, a walk
// per match.
void listOneRating(MovieQueue& queue) {
  const std::string rating = promptLine("Enter rating: ", ratingsIn(queue));
  const TypedText shownRating(rating);
  writeLine({"The movies in your Queue with Rating ", shownRating.text(),
             " are displayed below."});
  printQueue(queue, [&](const Movie& movie) { return movie.rating == rating; });
}

constexpr MenuOption kDisplayOptions[] = {
    {"Highest to Lowest Ranking", listHighestRankingFirst,
     "the queue was not reordered"},
    {"Lowest to Highest Ranking", listLowestRankingFirst,
     "the queue was not reordered"},
    {"Filter by Rating", listOneRating, "the movies were not listed"},
    {"Sorted movie queue", listByName, "the queue was not reordered"},
    {"Exit Display Menu", nullptr, {}},
};

}  // namespace

void displayMenu(MovieQueue& queue) {
  if (queue.isEmpty()) {
    writeLine("The movie queue is empty! Please add movies to the queue.");
    return;
  }
  while (true) {
    writeLine();
    writeLine("Display options:");
    writeLine();
    writeMenuOptions(kDisplayOptions);
    writeLine();
    // Unlike the main menu, no empty line follows the answer here.
    const MenuOption& chosen = promptMenuOption(kDisplayOptions);
    if (chosen.action == nullptr) return;
    runMenuOption(chosen, queue);
  }
}
