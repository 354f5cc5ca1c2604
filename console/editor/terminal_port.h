// What the line editor's loop needs of a terminal, as a port of functions:
// PosixTerminal (console/editor/terminal_posix.h) fills it for the program,
// and a test fills it with a substitute to run the loop in process, bytes in
// and bytes out, with no terminal.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_TERMINAL_PORT_H_
#define MOVIE_MENU_CONSOLE_EDITOR_TERMINAL_PORT_H_

#include <functional>
#include <string_view>

struct WindowSize {
  int columns = 80;
  int rows = 24;
};

// The work that signals left for the loop, noted by their handlers.
struct SignalWork {
  bool resumed = false;  // continued after a stop: others may have written
  bool resized = false;  // the window changed size
};

struct TerminalPort {
  // What readByte returns besides a byte (0 to 255).
  static constexpr int kNoByte = -1;     // none came within the wait
  static constexpr int kSignalled = -2;  // a signal left work: takeSignalWork

  // One byte typed, one read each, so that no byte past the answer is taken
  // from whoever reads the terminal next. Waits at most `waitMs` (-1: as
  // long as it takes); calls `beforeWait` first when it would wait at all.
  // Throws ConsoleFault (input side) when the terminal cannot be read, or
  // gives no byte where one is waited for (it has been hung up).
  std::function<int(int waitMs, const std::function<void()>& beforeWait)>
      readByte;

  // Writes `bytes` whole. Throws ConsoleFault (output side) when they
  // cannot be written, as the dialogue's writes do.
  std::function<void(std::string_view bytes)> write;

  // The window's size now.
  std::function<WindowSize()> windowSize;

  // What signals noted since the last call; the notes are cleared.
  std::function<SignalWork()> takeSignalWork;

  // With true, the signal keys come as bytes, for the one key after Ctrl-V;
  // false puts them back. Throws as write does.
  std::function<void(bool)> takeSignalKeysAsBytes;

  // With true, the terminal marks pastes while the answer is edited; false
  // after it. Throws as write does.
  std::function<void(bool)> markPastes;
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_TERMINAL_PORT_H_
