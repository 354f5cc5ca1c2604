#include "console/editor/terminal_kind.h"

#include <string_view>

namespace {

// The terminals whose descriptions begin so move the cursor with the ANSI
// sequences the editor writes (CSI A, B, C, D, K and J), mark pastes when
// asked, and wrap at their margin as xterm does. Emacs' own terminal
// emulators (eterm-color, as term.el names itself) are among them.
constexpr std::string_view kCursorTerminals[] = {
    "xterm",   "screen",      "tmux",   "rxvt",      "linux",   "vt",
    "ansi",    "konsole",     "gnome",  "alacritty", "kitty",   "foot",
    "st",      "putty",       "cygwin", "eterm",     "Eterm",   "iterm",
    "wezterm", "contour",     "mlterm", "kterm",     "aterm",   "cons25",
    "interix", "ms-terminal", "mintty", "teraterm",  "ghostty",
};

// Whether `name` is `known`'s, or one of its variants (xterm-256color,
// screen.xterm, vt220): not a longer word that begins the same.
bool isVariantOf(std::string_view name, std::string_view known) {
  if (!name.starts_with(known)) return false;
  const std::string_view rest = name.substr(known.size());
  return rest.empty() || rest.front() == '-' || rest.front() == '.' ||
         rest.front() == '+' || (rest.front() >= '0' && rest.front() <= '9');
}

bool isCursorTerminal(std::string_view name) {
  for (const std::string_view known : kCursorTerminals) {
    if (isVariantOf(name, known)) return true;
  }
  return false;
}

}  // namespace

TerminalKind terminalKindOf(const char* term, const char* insideEmacs) {
  const std::string_view name = term == nullptr ? "" : term;
  if (name == "dumb" && insideEmacs != nullptr) {
    return TerminalKind::kReadPlainly;
  }
  return isCursorTerminal(name) ? TerminalKind::kEditedInRows
                                : TerminalKind::kEditedInOneRow;
}

bool rejoinsRowsOnResize(const char* term) {
  const std::string_view name = term == nullptr ? "" : term;
  return isVariantOf(name, "screen") || isVariantOf(name, "tmux");
}
