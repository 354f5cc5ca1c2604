// The program's console ends as main wires them: standard input, output and
// error, as console/console_ends.h gives them, and where a person types the
// answers at a terminal (standard input and output both terminals, of a
// kind that is edited: console/editor/terminal_kind.h) the line editor as
// their askLine end. On pipes and files, and in an Emacs shell buffer,
// nothing changes: the editor is never set up.
#ifndef MOVIE_MENU_CONSOLE_STANDARD_ENDS_H_
#define MOVIE_MENU_CONSOLE_STANDARD_ENDS_H_

#include <memory>
#include <optional>

#include "console/console_ends.h"

class StandardEnds {
 public:
  // Puts the ends in place for the life of this object. The editor itself,
  // and the terminal's modes, are set up at the first answer; where that
  // cannot be done (no memory, modes that cannot be read), each answer is
  // read as the plain ends read it. Never throws.
  StandardEnds() noexcept;
  // The end of the run at a terminal: a paste that the program ended in is
  // dropped to its end, and the terminal gets its modes of before back.
  ~StandardEnds();
  StandardEnds(const StandardEnds&) = delete;
  StandardEnds& operator=(const StandardEnds&) = delete;

 private:
  struct Editing;
  std::unique_ptr<Editing> editing;
  std::optional<ConsoleEndsSwap> swap;
};

#endif  // MOVIE_MENU_CONSOLE_STANDARD_ENDS_H_
