// The terminal that a person edits answers at, as the line editor sees it:
// its modes before the run and while editing, the signals that stop or end
// the program (each puts the modes of before back first), the window's size,
// the marking of pastes, one byte per read and writes whose failures are
// faults. The only code of the editor that calls the system: POSIX calls on
// descriptors 0 and 1, kept in this file as the platform files
// (console/descriptor_io_posix.cpp) keep the dialogue's. Passive: the line
// editor's loop (console/editor/line_editor.h) drives it, draws nothing
// through it but what it writes, and does the work a signal leaves (a resume,
// a resize) when a read returns kSignalled.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_TERMINAL_POSIX_H_
#define MOVIE_MENU_CONSOLE_EDITOR_TERMINAL_POSIX_H_

#include <functional>
#include <string_view>

#include "console/editor/terminal_port.h"

// Descriptors 0 and 1 as one terminal. One for the whole run: its signal
// handlers and the modes they put back are the process's.
class PosixTerminal {
 public:
  PosixTerminal() = default;
  // Puts the modes of before back (after the output is out, keeping what
  // was typed ahead for whoever reads the terminal next), stops the marking
  // of pastes and gives the signals back their former actions.
  ~PosixTerminal();
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  // Takes the terminal's modes as they are and installs the signal
  // handlers, each only for a signal whose action is the default (one
  // ignored, as under nohup, or handled by a parent stays so). False when
  // descriptor 0 is no terminal whose modes can be read: nothing is then
  // changed, and the terminal must not be used.
  bool open();

  // Sets the editor's modes: keys come one by one, unechoed, carriage return
  // and line feed as typed, Ctrl-S and Ctrl-Q as keys rather than flow
  // control, Ctrl-C, Ctrl-Z and Ctrl-\ still signals; output as before. Kept
  // between answers, so that keys typed ahead wait unechoed for the next
  // prompt. Only in the foreground: in the background the modes are set at
  // the resume that brings the program back. Throws ConsoleFault (output
  // side) when the modes cannot be set.
  void enterEditingModes();

  // With `on`, the terminal marks what is pasted (bracketed paste), for the
  // answer being edited; off again after it. Throws ConsoleFault when the
  // request cannot be written.
  void markPastes(bool on);

  // With `on`, the signal keys (Ctrl-C, Ctrl-Z, Ctrl-\) come as bytes, for
  // the one key after Ctrl-V; off puts them back. Throws ConsoleFault
  // (output side) when the modes cannot be set.
  void takeSignalKeysAsBytes(bool on);

  // As TerminalPort::readByte (console/editor/terminal_port.h).
  int readByte(int waitMs, const std::function<void()>& beforeWait);

  // As TerminalPort::write.
  void write(std::string_view bytes);

  // As TerminalPort::windowSize: the usual 80 by 24 where the terminal
  // gives no size or a size of 0.
  WindowSize windowSize() const;

  // As TerminalPort::takeSignalWork: what the handlers noted since the last
  // call, cleared.
  SignalWork takeSignalWork();

  // The port that the line editor's loop uses, over this terminal.
  TerminalPort port();

 private:
  bool opened = false;
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_TERMINAL_POSIX_H_
