#include "menu/main_menu.h"

#include <new>

#include "console/console_ends.h"
#include "console/diagnostics.h"
#include "console/line_output.h"
#include "console/prompt.h"
#include "menu/display_menu.h"
#include "menu/menu_options.h"
#include "menu/movie_actions.h"

namespace {

constexpr MenuOption kMainOptions[] = {
    {"Display Movie Queue", displayMenu, "the display menu was left"},
    {"Add Movie to Queue", addMovie, "the movie was not added"},
    {"Edit Movie in Queue", editMovie, "the movie was not changed"},
    {"Remove Movie from Queue", removeMovie, "the movie was not removed"},
    {"Search for Movie in Queue", searchMovie, "the movie was not shown"},
    {"Exit Program", nullptr, {}},
};

// The dialogue from the greeting to the farewell.
void converse(MovieQueue& movies) {
  writeLine("Welcome to the Vidalto Movie Menu!");
  try {
    while (true) {
      writeLine();
      writeMenuOptions(kMainOptions);
      writeLine();
      const MenuOption& chosen = promptMenuOption(kMainOptions);
      writeLine();
      if (chosen.action == nullptr) break;
      runMenuOption(chosen, movies);
      writeLine();
    }
  } catch (const EndOfInput&) {
    // Input ended with a prompt waiting: end the prompt's line, then leave as
    // the exit option does. Every action changes the queue only as its last
    // step, so no half-made change is left behind.
    writeLine();
  }
  writeLine("Exit Program. Good Bye!");
}

}  // namespace

int runMainMenu(MovieQueue& movies) {
  const std::size_t reportedBefore = problemsReported();
  try {
    converse(movies);
  } catch (const ConsoleFault& fault) {
    if (fault.side == ConsoleFault::Side::kInput) {
      // A prompt is waiting on standard output, which still works: end its
      // line, so that the report does not stand on it on a terminal.
      try {
        writeLine();
      } catch (const ConsoleFault&) {
      }
    }
    reportFault(fault);
  } catch (const std::bad_alloc&) {
    // Outside any action: in the menu itself, which allocates next to
    // nothing, so there is nothing sound to go on with.
    reportProblem({"out of memory"});
  }
  return problemsReported() == reportedBefore ? 0 : 1;
}
