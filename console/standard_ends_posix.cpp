/*
 * Installs an askLine end when input and output are both terminals of a kind not read plainly;
 * otherwise the constructor returns early and the ends stay as they were. The installed closure
 * sets up the terminal and the editor at the first question, and reads through the plain readLine
 * if that fails. The destructor takes the closure out of use before it finishes the editor that
 * the closure refers to.
 */
#include "console/standard_ends.h"

#include <cstdlib>
#include <new>
#include <utility>

#include "console/descriptor_io.h"
#include "console/editor/line_editor.h"
#include "console/editor/terminal_kind.h"
#include "console/editor/terminal_posix.h"
#include "console/line_output.h"

namespace {

constexpr int kInput = 0;
constexpr int kOutput = 1;

}  // namespace

// The terminal and the editor over it, once set up.
struct StandardEnds::Editing {
  PosixTerminal terminal;
  // Declared after `terminal`, whose port it is built on, so that it is destroyed first.
  std::optional<LineEditor> editor;
  bool tried = false;  // to set them up
};

StandardEnds::StandardEnds() noexcept {
  if (!isTerminal(kInput) || !isTerminal(kOutput)) return;
  const TerminalKind kind =
      terminalKindOf(std::getenv("TERM"), std::getenv("INSIDE_EMACS"));
  if (kind == TerminalKind::kReadPlainly) return;
  const LineView::Screen screen = kind == TerminalKind::kEditedInRows
                                      ? LineView::Screen::kFull
                                      : LineView::Screen::kOneRow;
  const Rewrapping rewrapping = rejoinsRowsOnResize(std::getenv("TERM"))
                                    ? Rewrapping::kRejoins
                                    : Rewrapping::kUnknown;
  try {
    editing = std::make_unique<Editing>();
    ConsoleEnds ends = consoleEnds();
    ends.askLine = [&editing = *editing, plainReadLine = ends.readLine, screen,
                    rewrapping](std::string_view prompt,
                                const AnswerCandidates& candidates,
                                std::string& line) {
      if (!editing.tried) {
        // Set before the attempt, so that a setup that fails is not tried again at each answer.
        editing.tried = true;
        if (editing.terminal.open()) {
          try {
            editing.terminal.enterEditingModes();
            editing.editor.emplace(editing.terminal.port(), screen, rewrapping);
          } catch (const std::bad_alloc&) {
            // No memory for the editor: the plain ends' reading serves.
          }
        }
      }
      if (editing.editor) return editing.editor->ask(prompt, candidates, line);
      // readAnswerLine writes no prompt itself when there is an askLine end, so this path has to.
      writePrompt(prompt);
      return plainReadLine(line);
    };
    swap.emplace(std::move(ends));
  } catch (const std::bad_alloc&) {
    // No memory even to wire the editor: the plain ends stay.
    editing.reset();
  }
}

StandardEnds::~StandardEnds() {
  swap.reset();
  if (editing && editing->editor) editing->editor->finish();
}
