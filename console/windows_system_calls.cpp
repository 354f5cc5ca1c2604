// The table of the platform file's Windows calls, the system's own functions
// in it unless a test has swapped them.
#include "console/windows_system_calls.h"

#include <utility>

namespace {

// A local static, built at the first call, so the table is ready even if another file's static
// initialization asks for it.
WindowsSystemCalls& callsInUse() {
  static WindowsSystemCalls calls = systemsOwnCalls();
  return calls;
}

// Goes up at both ends of a swap and never back: one swap made and destroyed adds 2, though the
// table is then as before.
unsigned changes = 0;

}  // namespace

WindowsSystemCalls systemsOwnCalls() {
  return {
      .readFile =
          [](HANDLE file, void* into, DWORD size, DWORD* read) {
            return ReadFile(file, into, size, read, nullptr);
          },
      .writeFile =
          [](HANDLE file, const void* data, DWORD size, DWORD* written) {
            return WriteFile(file, data, size, written, nullptr);
          },
      .readConsole =
          [](HANDLE console, wchar_t* into, DWORD size, DWORD* read,
             CONSOLE_READCONSOLE_CONTROL* control) {
            return ReadConsoleW(console, into, size, read, control);
          },
      .writeConsole =
          [](HANDLE console, const wchar_t* text, DWORD size, DWORD* written) {
            return WriteConsoleW(console, text, size, written, nullptr);
          },
      .getConsoleMode =
          [](HANDLE console, DWORD* mode) {
            return GetConsoleMode(console, mode);
          },
      .setConsoleMode =
          [](HANDLE console, DWORD mode) {
            return SetConsoleMode(console, mode);
          },
      .getFileType = [](HANDLE file) { return GetFileType(file); },
      .peekNamedPipe =
          [](HANDLE pipe, DWORD* available) {
            // With no buffer and a size of 0, nothing is copied out and the waiting bytes stay in
            // the pipe.
            return PeekNamedPipe(pipe, nullptr, 0, nullptr, available, nullptr);
          },
      .getNamedPipeState =
          [](HANDLE pipe, DWORD* state) {
            return GetNamedPipeHandleStateW(pipe, state, nullptr, nullptr,
                                            nullptr, nullptr, 0);
          },
      .setNamedPipeMode =
          [](HANDLE pipe, DWORD mode) {
            // The null arguments leave the pipe's collection settings as they are.
            return SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
          },
  };
}

// The reference stays valid across swaps, which assign into the same object: a caller that keeps
// it sees the new functions.
const WindowsSystemCalls& windowsSystemCalls() { return callsInUse(); }

unsigned windowsSystemCallsChanges() { return changes; }

// Keeps the table it found, so with B made inside A, B's end brings A's calls back and A's end the
// earlier ones; they must end in that order.
WindowsSystemCallsSwap::WindowsSystemCallsSwap(WindowsSystemCalls calls)
    : saved(std::exchange(callsInUse(), std::move(calls))) {
  ++changes;
}

WindowsSystemCallsSwap::~WindowsSystemCallsSwap() {
  callsInUse() = std::move(saved);
  ++changes;
}
