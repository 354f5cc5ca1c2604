// A terminal for the line editor's loop in process (console/editor/
// terminal_port.h): the keys the person typed are given whole beforehand,
// what the editor writes is kept, and a write can be made to fail.
#ifndef MOVIE_MENU_TESTS_SUBSTITUTE_TERMINAL_H_
#define MOVIE_MENU_TESTS_SUBSTITUTE_TERMINAL_H_

#include <cerrno>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console_ends.h"
#include "console/editor/terminal_port.h"

// A terminal whose keys were all typed before the first answer, in bursts
// split by kPause: the person pauses there, until the editor waits for a
// key with no limit. kResize and kResume stand for a signal that comes
// there: the window takes the size `resizedTo`, or the program is resumed
// after a stop. When the keys run out, a wait for more fails as a hung-up
// terminal does; a wait with a limit finds nothing.
inline constexpr char kPause = '\xFF';
inline constexpr char kResize = '\xFE';
inline constexpr char kResume = '\xFD';

class SubstituteTerminal {
 public:
  // With `reserved` bytes of room made for what is written, so that keeping
  // that much allocates nothing: for tests that count allocations.
  explicit SubstituteTerminal(std::string typed, std::size_t reserved = 0)
      : input(std::move(typed)) {
    screen.reserve(reserved);
    signalKeysAsBytes.reserve(reserved);
  }

  TerminalPort port() {
    return TerminalPort{
        .readByte =
            [this](int waitMs, const std::function<void()>& beforeWait) {
              return readByte(waitMs, beforeWait);
            },
        .write = [this](std::string_view bytes) { write(bytes); },
        .windowSize = [this] { return size; },
        .takeSignalWork = [this] { return std::exchange(work, {}); },
        .takeSignalKeysAsBytes =
            [this](bool on) { signalKeysAsBytes.push_back(on); },
        .markPastes =
            [this](bool on) { write(on ? "<marking>" : "</marking>"); },
    };
  }

  int readByte(int waitMs, const std::function<void()>& beforeWait) {
    while (true) {
      if (next < input.size() &&
          (input[next] == kResize || input[next] == kResume)) {
        if (input[next++] == kResize) {
          work.resized = true;
          size = resizedTo;
        } else {
          work.resumed = true;
        }
        return TerminalPort::kSignalled;
      }
      const bool paused = next < input.size() && input[next] == kPause;
      if (next < input.size() && !paused) {
        return static_cast<int>(static_cast<unsigned char>(input[next++]));
      }
      if (waitMs == 0) return TerminalPort::kNoByte;
      if (beforeWait) beforeWait();
      if (waitMs > 0) return TerminalPort::kNoByte;
      if (!paused) throw ConsoleFault{ConsoleFault::Side::kInput, EIO};
      ++next;  // the pause is over
    }
  }

  void write(std::string_view bytes) {
    ++writes;
    if (writesLeft && (*writesLeft)-- == 0) {
      throw ConsoleFault{ConsoleFault::Side::kOutput, EIO};
    }
    screen += bytes;
  }

  // What is left for whoever reads the terminal next.
  std::string_view unread() const {
    return std::string_view(input).substr(next);
  }

  std::string input;
  std::size_t next = 0;
  std::string screen;
  std::vector<bool> signalKeysAsBytes;  // each change, in order
  WindowSize size;
  WindowSize resizedTo;
  SignalWork work;  // noted, not yet taken
  std::size_t writes = 0;
  std::optional<std::size_t> writesLeft;  // before a write fails
};

#endif  // MOVIE_MENU_TESTS_SUBSTITUTE_TERMINAL_H_
