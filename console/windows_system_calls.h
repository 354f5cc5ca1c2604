// The Windows calls through which descriptor_io_windows.cpp reads, writes and
// looks at the standard handles, gathered in one table so that a test can put
// substitutes in their place for a while: pipes and consoles that behave as
// some Windows releases do and Wine does not. The table in use holds the
// system's own functions unless a WindowsSystemCallsSwap is alive. Windows
// only; one thread.
#ifndef MOVIE_MENU_CONSOLE_WINDOWS_SYSTEM_CALLS_H_
#define MOVIE_MENU_CONSOLE_WINDOWS_SYSTEM_CALLS_H_

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <functional>

// Each member does what the Windows function of its name does, with the
// arguments that the platform file uses, and like it sets the thread's last
// error (GetLastError) when it fails.
struct WindowsSystemCalls {
  // ReadFile without an OVERLAPPED structure.
  std::function<BOOL(HANDLE file, void* into, DWORD size, DWORD* read)>
      readFile;
  // WriteFile without an OVERLAPPED structure.
  std::function<BOOL(HANDLE file, const void* data, DWORD size, DWORD* written)>
      writeFile;
  // ReadConsoleW; `size` in UTF-16 units. `control` is null, or names the
  // characters that end the read early (Tab for completion) and how many
  // units at the start of `into` the line already holds.
  std::function<BOOL(HANDLE console, wchar_t* into, DWORD size, DWORD* read,
                     CONSOLE_READCONSOLE_CONTROL* control)>
      readConsole;
  // WriteConsoleW; `size` and `written` in UTF-16 units.
  std::function<BOOL(HANDLE console, const wchar_t* text, DWORD size,
                     DWORD* written)>
      writeConsole;
  std::function<BOOL(HANDLE console, DWORD* mode)> getConsoleMode;
  std::function<BOOL(HANDLE console, DWORD mode)> setConsoleMode;
  std::function<DWORD(HANDLE file)> getFileType;
  // PeekNamedPipe asked only for the number of bytes that wait in the pipe.
  std::function<BOOL(HANDLE pipe, DWORD* available)> peekNamedPipe;
  // GetNamedPipeHandleStateW asked only for the handle's state (PIPE_NOWAIT,
  // PIPE_READMODE_MESSAGE).
  std::function<BOOL(HANDLE pipe, DWORD* state)> getNamedPipeState;
  // SetNamedPipeHandleState given only a mode (PIPE_WAIT or PIPE_NOWAIT and
  // a read mode).
  std::function<BOOL(HANDLE pipe, DWORD mode)> setNamedPipeMode;
};

// The system's own functions, for a substitute to call through to.
WindowsSystemCalls systemsOwnCalls();

// The calls in use: the system's own unless a WindowsSystemCallsSwap has put
// others in their place.
const WindowsSystemCalls& windowsSystemCalls();

// How many times the calls in use have been replaced or put back since the
// program started: what the platform file has learned about a handle (that
// it is a console) holds only as long as this stays the same.
unsigned windowsSystemCallsChanges();

// Puts `calls` in place of the calls in use for the life of this object; the
// former calls come back when it goes. Swaps nest. Every member must be set.
class WindowsSystemCallsSwap {
 public:
  explicit WindowsSystemCallsSwap(WindowsSystemCalls calls);
  ~WindowsSystemCallsSwap();
  WindowsSystemCallsSwap(const WindowsSystemCallsSwap&) = delete;
  WindowsSystemCallsSwap& operator=(const WindowsSystemCallsSwap&) = delete;

 private:
  WindowsSystemCalls saved;
};

#endif  // MOVIE_MENU_CONSOLE_WINDOWS_SYSTEM_CALLS_H_
