#include "menu/main_menu.h"

#include "console/line_output.h"
#include "console/prompt.h"
#include "menu/display_menu.h"
#include "menu/menu_options.h"
#include "menu/movie_actions.h"

namespace {

constexpr MenuOption kMainOptions[] = {
    {"Display Movie Queue", displayMenu},
    {"Add Movie to Queue", addMovie},
    {"Edit Movie in Queue", editMovie},
    {"Remove Movie from Queue", removeMovie},
    {"Search for Movie in Queue", searchMovie},
    {"Exit Program", nullptr},
};

}  // namespace

void runMainMenu(MovieQueue& movies) {
  writeLine("Welcome to the Vidalto Movie Menu!");
  try {
    while (true) {
      writeLine();
      writeMenuOptions(kMainOptions);
      writeLine();
      const MenuOption& chosen = promptMenuOption(kMainOptions);
      writeLine();
      if (chosen.action == nullptr) break;
      chosen.action(movies);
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
