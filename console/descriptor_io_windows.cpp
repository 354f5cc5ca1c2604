#include "console/descriptor_io.h"

// The standard handles are read and written with ReadFile and WriteFile, not
// with the C runtime's _read and _write: even in binary mode the runtime
// would add only its own mapping of the system's error codes onto errno
// values, which loses the system's message for a failed write, and in text
// mode it would rewrite line ends and take Ctrl-Z for the end of a file.
//
// A console is read with ReadConsoleW instead, and what it gives is turned
// into UTF-8 here: ReadFile and ReadConsoleA at the UTF-8 code page give NULs
// or nothing for characters beyond ASCII on many Windows versions. Output
// goes out as UTF-8 bytes with WriteFile everywhere, so the console's output
// code page is set to UTF-8 for the run.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// The standard handles stand for descriptors 0, 1 and 2; there are no others
// here.
HANDLE handleOf(int descriptor) {
  switch (descriptor) {
    case 0:
      return GetStdHandle(STD_INPUT_HANDLE);
    case 1:
      return GetStdHandle(STD_OUTPUT_HANDLE);
    case 2:
      return GetStdHandle(STD_ERROR_HANDLE);
    default:
      return INVALID_HANDLE_VALUE;
  }
}

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// The console's code pages as they were before the run: 0 for one left as
// it was. Put back at exit, and when the console is about to end the process
// (Ctrl-C, Ctrl-Break, the window closed), which runs no destructor.
UINT savedInputCodePage = 0;
UINT savedOutputCodePage = 0;

void restoreCodePages() {
  if (savedInputCodePage != 0) SetConsoleCP(savedInputCodePage);
  if (savedOutputCodePage != 0) SetConsoleOutputCP(savedOutputCodePage);
}

BOOL WINAPI restoreBeforeEnd(DWORD /*event*/) {
  restoreCodePages();
  return FALSE;  // and let the console end the process as it would have
}

// Sets the console's code pages to UTF-8, for as long as the program runs,
// where standard input or output is a console.
struct Utf8Console {
  Utf8Console() {
    if (isConsole(GetStdHandle(STD_INPUT_HANDLE))) {
      savedInputCodePage = GetConsoleCP();
      SetConsoleCP(CP_UTF8);
    }
    if (isConsole(GetStdHandle(STD_OUTPUT_HANDLE)) ||
        isConsole(GetStdHandle(STD_ERROR_HANDLE))) {
      savedOutputCodePage = GetConsoleOutputCP();
      SetConsoleOutputCP(CP_UTF8);
    }
    if (savedInputCodePage != 0 || savedOutputCodePage != 0) {
      SetConsoleCtrlHandler(restoreBeforeEnd, TRUE);
    }
  }
  ~Utf8Console() { restoreCodePages(); }
  Utf8Console(const Utf8Console&) = delete;
  Utf8Console& operator=(const Utf8Console&) = delete;
};

void useUtf8Console() { static const Utf8Console kUtf8Console; }

// A pipe in the old PIPE_NOWAIT mode: its reads and writes come back at once
// with nothing done rather than wait, so they are made again after a pause.
bool pipeWaitsNot(HANDLE handle) {
  DWORD state = 0;
  return GetNamedPipeHandleStateW(handle, &state, nullptr, nullptr, nullptr,
                                  nullptr, 0) != 0 &&
         (state & PIPE_NOWAIT) != 0;
}

// Reads what a console has, as UTF-8, into `into`, `size` bytes at most;
// `got` is 0 when the input has ended. Returns 0 or the error code.
DWORD readConsole(HANDLE input, char* into, std::size_t size, bool lineStart,
                  std::size_t& got) {
  // A UTF-16 unit becomes at most three bytes of UTF-8 (a surrogate pair,
  // two units, becomes four), so a third of the buffer's size always fits.
  static std::array<wchar_t, std::size_t{16} * 1024> units;
  // The first half of a surrogate pair whose second half is still unread.
  static wchar_t heldBack = 0;
  while (true) {
    DWORD count = 0;
    if (heldBack != 0) {
      units[count++] = heldBack;
      heldBack = 0;
      lineStart = false;
    }
    const std::size_t room = std::min(units.size(), size / 3) - count;
    DWORD read = 0;
    SetLastError(ERROR_SUCCESS);
    if (ReadConsoleW(input, units.data() + count, static_cast<DWORD>(room),
                     &read, nullptr) == 0) {
      return GetLastError();
    }
    // Ctrl-C breaks off the read with nothing in it while the console ends
    // the process; where Ctrl-C is ignored, the read is made again, as an
    // interrupted read is on POSIX.
    if (read == 0 && GetLastError() == ERROR_OPERATION_ABORTED) {
      if (count > 0) heldBack = units[0];
      continue;
    }
    if (read == 0) {
      got = 0;
      return 0;
    }
    // Ctrl-Z then Enter, as the console's own programs take it: the end of
    // the input.
    if (lineStart && units[0] == L'\x1a') {
      got = 0;
      return 0;
    }
    count += read;
    if (IS_HIGH_SURROGATE(units[count - 1])) {
      heldBack = units[--count];
      if (count == 0) continue;
    }
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, units.data(), static_cast<int>(count),
                            into, static_cast<int>(size), nullptr, nullptr);
    if (bytes <= 0) return GetLastError();
    got = static_cast<std::size_t>(bytes);
    return 0;
  }
}

// Reads what there is, `size` bytes at most, into `into`; `got` is 0 when the
// input has ended. `lineStart`: nothing of the current line is read yet.
// Returns 0 or the error code.
DWORD readSome(HANDLE input, char* into, std::size_t size, bool lineStart,
               std::size_t& got) {
  useUtf8Console();
  if (isConsole(input)) return readConsole(input, into, size, lineStart, got);
  while (true) {
    DWORD read = 0;
    if (ReadFile(input, into, static_cast<DWORD>(size), &read, nullptr) != 0) {
      got = read;
      return 0;
    }
    const DWORD error = GetLastError();
    // The writing end of the pipe was closed: that is the end of the input.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
      got = 0;
      return 0;
    }
    if (error != ERROR_NO_DATA || !pipeWaitsNot(input)) return error;
    Sleep(1);
  }
}

// Writes `size` bytes from `data`, in as many writes as it takes. Returns 0
// or the error code.
DWORD writeWhole(HANDLE output, const char* data, std::size_t size) {
  // WriteFile takes a 32-bit count; a line longer than this goes out in
  // parts.
  constexpr std::size_t kLargestWrite = std::size_t{1} << 30;
  while (size > 0) {
    const auto asked = static_cast<DWORD>(std::min(size, kLargestWrite));
    DWORD written = 0;
    if (WriteFile(output, data, asked, &written, nullptr) == 0) {
      return GetLastError();
    }
    if (written == 0) {
      // A write that takes nothing would be asked again for ever, unless
      // the pipe only has no room yet.
      if (!pipeWaitsNot(output)) return ERROR_WRITE_FAULT;
      Sleep(1);
      continue;
    }
    data += written;
    size -= written;
  }
  return 0;
}

}  // namespace

int readSome(int descriptor, std::span<char> into, bool atLineStart,
             std::size_t& got) {
  return static_cast<int>(readSome(handleOf(descriptor), into.data(),
                                   into.size(), atLineStart, got));
}

int writeAll(int descriptor, std::span<const std::string_view> pieces) {
  if (pieces.size() > kMaxPieces) return ERROR_INVALID_PARAMETER;
  useUtf8Console();
  const HANDLE output = handleOf(descriptor);
  // A line of ordinary length is gathered and goes out in one write, so that
  // a reader never sees part of it; WriteFile has no gathering form, so a
  // longer one goes out a piece at a time.
  if (const std::string_view gathered = gatheredLine(pieces);
      !gathered.empty()) {
    return static_cast<int>(
        writeWhole(output, gathered.data(), gathered.size()));
  }
  for (const std::string_view piece : pieces) {
    if (const DWORD error = writeWhole(output, piece.data(), piece.size())) {
      return static_cast<int>(error);
    }
  }
  return 0;
}

const char* systemErrorText(int error) {
  static std::array<wchar_t, 512> wide;
  static std::array<char, 3 * 512 + 1> text;
  DWORD length =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, static_cast<DWORD>(error), 0, wide.data(),
                     static_cast<DWORD>(wide.size()), nullptr);
  // The report line has a line end of its own.
  while (length > 0 &&
         (wide[length - 1] == L'\n' || wide[length - 1] == L'\r' ||
          wide[length - 1] == L' ')) {
    --length;
  }
  const int bytes =
      length == 0
          ? 0
          : WideCharToMultiByte(
                CP_UTF8, 0, wide.data(), static_cast<int>(length), text.data(),
                static_cast<int>(text.size() - 1), nullptr, nullptr);
  if (bytes <= 0) {
    std::snprintf(text.data(), text.size(), "Unknown error %d", error);
  } else {
    text[static_cast<std::size_t>(bytes)] = '\0';
  }
  return text.data();
}

bool isTerminal(int descriptor) { return isConsole(handleOf(descriptor)); }
