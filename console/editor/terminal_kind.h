// What the environment says of the terminal that answers are typed at, and
// so how they are read there: edited on as many rows as they take, on a
// terminal whose description names one that moves its cursor as the editor
// asks (xterm and those that follow it, the Linux console, tmux, screen);
// edited on one row that scrolls sideways, drawn with carriage return and
// blanks alone, on one that says nothing of itself, says it can do no more
// than write characters one after another (dumb), or names a terminal not
// known here; read plainly, as from a pipe, in an Emacs shell buffer (TERM
// dumb and INSIDE_EMACS set), which sends whole lines and shows its own
// echo. Pure: the caller reads the environment.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_TERMINAL_KIND_H_
#define MOVIE_MENU_CONSOLE_EDITOR_TERMINAL_KIND_H_

enum class TerminalKind {
  kEditedInRows,
  kEditedInOneRow,
  kReadPlainly,
};

// The kind for the values of TERM and INSIDE_EMACS, each null when unset.
TerminalKind terminalKindOf(const char* term, const char* insideEmacs);

// Whether the terminal that TERM names is known to join the rows it wrapped
// and cut them again when its window is resized, as tmux and screen do
// (TERM screen or tmux, and their variants). For any other (xterm keeps its
// rows; most terminals that call themselves xterm rejoin) the editor does
// not know, and asks the terminal at a resize.
bool rejoinsRowsOnResize(const char* term);

#endif  // MOVIE_MENU_CONSOLE_EDITOR_TERMINAL_KIND_H_
