#include "console/descriptor_io.h"

// The standard handles are read and written with ReadFile and WriteFile, not
// with the C runtime's _read and _write: even in binary mode the runtime
// would add only its own mapping of the system's error codes onto errno
// values, which loses the system's message for a failed write, and in text
// mode it would rewrite line ends and take Ctrl-Z for the end of a file.
//
// A console is read with ReadConsoleW and written with WriteConsoleW, and
// the UTF-16 of both is turned from and into UTF-8 here, so that the
// console's code pages play no part and are never changed: they belong to
// the window, which would be left at another code page by a run that ends
// without running any code of its own (TerminateProcess, as Task Manager and
// `taskkill /F` do). ReadFile and ReadConsoleA at the UTF-8 code page give
// NULs or nothing for characters beyond ASCII on many Windows versions, and
// WriteFile to a UTF-8 console before Windows 10 reports characters rather
// than bytes.
//
// Every call goes through the table of console/windows_system_calls.h, so
// that tests can make the standard handles behave as Wine's do not.
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <utility>

#include "console/console_tab_key.h"
#include "console/windows_system_calls.h"

namespace {

const WindowsSystemCalls& calls() { return windowsSystemCalls(); }

// The standard handles stand for descriptors 0, 1 and 2; there are no others
// here.
constexpr int kDescriptors = 3;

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

// Whether `handle` is a console's input or screen buffer. GetConsoleMode
// needs read access: on a screen buffer opened for writing only (CONOUT$
// with GENERIC_WRITE) it fails with ERROR_ACCESS_DENIED, and the handle is
// still a character device. Other character devices (NUL, a serial port)
// make it fail with ERROR_INVALID_HANDLE, so the two tests together tell a
// console from them whatever the handle may do.
bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  if (calls().getConsoleMode(handle, &mode) != 0) return true;
  return GetLastError() == ERROR_ACCESS_DENIED &&
         calls().getFileType(handle) == FILE_TYPE_CHAR;
}

// Whether the standard handle of `descriptor`, `handle`, is a console,
// asked of the system once per handle rather than at every line written.
bool isConsole(int descriptor, HANDLE handle) {
  struct Known {
    HANDLE handle = nullptr;
    unsigned callsChanges = 0;
    bool console = false;
  };
  static std::array<Known, kDescriptors> known;
  if (descriptor < 0 || descriptor >= kDescriptors) return isConsole(handle);
  Known& entry = known[static_cast<std::size_t>(descriptor)];
  if (entry.handle != handle ||
      entry.callsChanges != windowsSystemCallsChanges()) {
    entry = {handle, windowsSystemCallsChanges(), isConsole(handle)};
  }
  return entry.console;
}

// Pipes in the old PIPE_NOWAIT mode come back at once from a read or write
// that finds nothing to do, and Windows gives no way to wait until an
// anonymous pipe is ready. Trying again after Sleep(1) would cost a whole
// timer tick (15.6 ms unless some program has asked for finer ticks) each
// time, and a long listing through a full pipe takes thousands of tries.
// So the standard handle is switched to waiting mode for the rest of the
// run, keeping its read mode, and from then on the system waits in the read
// or write as on any other pipe. Since the handle may be shared with the
// program that started this one, its mode is set back at exit; a killed run
// leaves it waiting, and that program's own reads and writes of it then wait
// where they came back at once. Where the mode may not be changed (a handle
// opened without FILE_WRITE_ATTRIBUTES), the wait gives the processor up to
// the other end and tries again, for as long as that is quick (a reader
// that drains the pipe as fast as it fills), and sleeps between tries only
// once the other end has stayed idle.
class NonWaitingPipes {
 public:
  NonWaitingPipes() = default;
  ~NonWaitingPipes() {
    for (int descriptor = 0; descriptor < kDescriptors; ++descriptor) {
      const Switched& entry = switched[static_cast<std::size_t>(descriptor)];
      if (entry.handle != nullptr && entry.handle == handleOf(descriptor)) {
        calls().setNamedPipeMode(entry.handle, entry.formerMode);
      }
    }
  }
  NonWaitingPipes(const NonWaitingPipes&) = delete;
  NonWaitingPipes& operator=(const NonWaitingPipes&) = delete;

  // Called when a read or write of `handle`, the standard handle of
  // `descriptor`, came back with nothing done. Returns false when `handle`
  // is not a non-waiting pipe, which means the read or write failed;
  // otherwise true once it is worth trying again, `tries` counting the
  // tries of the one read or write made so far (0 at the first).
  bool waitForReady(int descriptor, HANDLE handle, unsigned tries) {
    DWORD state = 0;
    if (calls().getNamedPipeState(handle, &state) == 0 ||
        (state & PIPE_NOWAIT) == 0) {
      return false;
    }
    const DWORD readMode = state & PIPE_READMODE_MESSAGE;
    if (calls().setNamedPipeMode(handle, PIPE_WAIT | readMode) != 0) {
      if (descriptor >= 0 && descriptor < kDescriptors) {
        switched[static_cast<std::size_t>(descriptor)] = {
            handle, PIPE_NOWAIT | readMode};
      }
      return true;
    }
    constexpr unsigned kQuickTries = 1000;
    if (tries < kQuickTries) {
      SwitchToThread();
    } else {
      Sleep(1);
    }
    return true;
  }

 private:
  struct Switched {
    HANDLE handle = nullptr;
    DWORD formerMode = 0;
  };
  std::array<Switched, kDescriptors> switched{};
};

NonWaitingPipes& nonWaitingPipes() {
  static NonWaitingPipes pipes;
  return pipes;
}

// The console standard input: its line input mode, the units it has read
// and not yet handed on, and Tab. One per run.
//
// A parent that turned line input off (a text-mode program or a script
// runtime starting this one) leaves keys coming as typed, unechoed, Enter
// as a lone CR, and no line ever ends (as does a parent that left line
// input on but turned processed input off): the console is set to line input
// with echo and processed input (and without virtual-terminal input, whose
// key sequences the console's line editing does not take) for the run, and
// put back as it was at exit and, as far as a handler runs, at Ctrl-C,
// Ctrl-Break and the window's closing.
//
// A line is read into a buffer of a million units: the classic console
// keeps the line being typed in the reader's buffer and drops every key
// past its end, so that a line that fills the buffer to its last unit,
// CR LF included, may have been cut. Such a line is reported as too long
// rather than taken as an answer; newer consoles (and Wine) hand a longer
// line on in parts instead, and a line of exactly the buffer's length less
// its CR LF is then refused where it would have fitted.
class ConsoleInput {
 public:
  ConsoleInput() = default;
  ~ConsoleInput() { putModeBack(); }
  ConsoleInput(const ConsoleInput&) = delete;
  ConsoleInput& operator=(const ConsoleInput&) = delete;

  // Reads what the console `input` has, as UTF-8, into `into`, `size` bytes
  // at most (at least 4); `got` is 0 when the input has ended. Returns 0 or
  // the error code.
  DWORD read(HANDLE input, char* into, std::size_t size, bool lineStart,
             std::size_t& got) {
    setLineInput(input);
    if (next == end) {
      if (const DWORD error = fill(input, lineStart)) return error;
      if (next == end) {
        got = 0;
        return 0;
      }
    }
    // A UTF-16 unit becomes at most three bytes of UTF-8 (a surrogate
    // pair, two units, becomes four), and a pair is never cut in two.
    std::size_t count = std::min(end - next, size / 3);
    if (count < end - next && IS_HIGH_SURROGATE(units[next + count - 1])) {
      // The pair goes whole into the next piece, or into this one where it
      // would hold nothing else (four bytes always fit).
      count = count > 1 ? count - 1 : 2;
    }
    const int bytes = WideCharToMultiByte(
        CP_UTF8, 0, units.data() + next, static_cast<int>(count), into,
        static_cast<int>(size), nullptr, nullptr);
    if (bytes <= 0) return GetLastError();
    next += count;
    got = static_cast<std::size_t>(bytes);
    return 0;
  }

  ConsoleTabAction* tabAction = nullptr;

 private:
  static constexpr std::size_t kUnits = std::size_t{1} << 20;

  // Reads the console once more into `units`, leaving what was read in
  // [next, end): nothing at the end of the input. Returns 0 or the error
  // code.
  DWORD fill(HANDLE input, bool lineStart) {
    next = end = 0;
    if (heldBack != 0) {
      units[end++] = heldBack;
      heldBack = 0;
      lineStart = false;
    }
    // Tab completes only a line that this read begins.
    bool completing = tabAction != nullptr && lineStart;
    DWORD initial = 0;  // units of the line that a completion put before
    while (true) {
      const auto room = static_cast<DWORD>(kUnits - end);
      CONSOLE_READCONSOLE_CONTROL control{sizeof control, initial, 1UL << L'\t',
                                          0};
      DWORD read = 0;
      SetLastError(ERROR_SUCCESS);
      if (calls().readConsole(input, units.data() + end, room, &read,
                              completing ? &control : nullptr) == 0) {
        return GetLastError();
      }
      // Ctrl-C breaks off the read with nothing in it while the console
      // ends the process; where Ctrl-C is ignored, the read is made again,
      // as an interrupted read is on POSIX. The console has dropped the
      // line typed so far.
      if (read == 0 && GetLastError() == ERROR_OPERATION_ABORTED) {
        initial = 0;
        continue;
      }
      if (read == 0) {
        next = end = 0;
        return 0;
      }
      read = std::min(read, room);
      const std::wstring_view line(units.data() + end, read);
      const std::size_t tab = tabAt(line, initial);
      if (completing && !line.ends_with(L'\n') && read < room &&
          tab != std::wstring_view::npos) {
        // The read woke at Tab: the line from its start to the Tab is
        // completed, and the read goes on after what the completion put
        // there (what stood after the cursor is not kept).
        const std::wstring_view typed = line.substr(0, tab);
        const std::wstring goesOn = (*tabAction)(typed);
        if (goesOn.size() + 2 < room) {
          goesOn.copy(units.data() + end, goesOn.size());
          initial = static_cast<DWORD>(goesOn.size());
        } else {
          initial = static_cast<DWORD>(typed.size());
        }
        continue;
      }
      // Ctrl-Z then Enter, as the console's own programs take it: the end
      // of the input.
      if (lineStart && line.front() == L'\x1a') {
        next = end = 0;
        return 0;
      }
      if (lineStart && read == room && line.ends_with(L"\r\n")) {
        return ERROR_INSUFFICIENT_BUFFER;
      }
      end += read;
      // The first half of a surrogate pair whose second half is still
      // unread waits for it; alone, it is kept and the read made again.
      if (IS_HIGH_SURROGATE(units[end - 1])) {
        if (end == 1) {
          lineStart = completing = false;
          continue;
        }
        heldBack = units[--end];
      }
      return 0;
    }
  }

  // Where the Tab that woke a read stands in `line`, whose first `initial`
  // units a completion put there: the first Tab after them (a name may hold
  // one of its own), else the last Tab among them (the cursor moved back);
  // npos for none.
  static std::size_t tabAt(std::wstring_view line, DWORD initial) {
    const std::size_t after = line.find(L'\t', initial);
    if (after != std::wstring_view::npos) return after;
    return line.substr(0, initial).rfind(L'\t');
  }

  // Turns line input on where the console came without it, or without
  // processed input, without which the console ends a line with a lone CR.
  void setLineInput(HANDLE input) {
    const unsigned changes = windowsSystemCallsChanges();
    if (modeChecked && input == modeHandle && changes == callsChanges) return;
    // Calls swapped by a test belong to another console: what was set
    // through the former ones is not put back through these.
    if (changes == callsChanges) {
      putModeBack();
    } else {
      modeChanged.store(false);
    }
    modeChecked = true;
    modeHandle = input;
    callsChanges = changes;
    DWORD mode = 0;
    constexpr DWORD kLines = ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT;
    if (calls().getConsoleMode(input, &mode) == 0 ||
        (mode & kLines) == kLines) {
      return;
    }
    const DWORD lineMode = (mode | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                            ENABLE_PROCESSED_INPUT) &
                           ~DWORD{ENABLE_VIRTUAL_TERMINAL_INPUT};
    if (calls().setConsoleMode(input, lineMode) == 0) return;
    formerMode = mode;
    modeChanged.store(true);
    SetConsoleCtrlHandler(putModeBackAtTheEnd, TRUE);
  }

  void putModeBack() {
    if (modeChanged.exchange(false)) {
      calls().setConsoleMode(modeHandle, formerMode);
    }
  }

  // Ctrl-C, Ctrl-Break, the window closed: the mode is put back before the
  // system's own handler ends the process.
  static BOOL WINAPI putModeBackAtTheEnd(DWORD /*event*/);

  // Not filled at start-up: the object is static, so its storage starts
  // zeroed without a page of it being touched.
  std::array<wchar_t, kUnits> units;
  std::size_t next = 0;  // units read and not handed on: [next, end)
  std::size_t end = 0;
  // The first half of a surrogate pair whose second half is still unread.
  wchar_t heldBack = 0;
  bool modeChecked = false;
  HANDLE modeHandle = nullptr;
  unsigned callsChanges = 0;  // windowsSystemCallsChanges() when checked
  DWORD formerMode = 0;
  std::atomic<bool> modeChanged{false};
};

ConsoleInput& consoleInput() {
  static ConsoleInput input;
  return input;
}

BOOL WINAPI ConsoleInput::putModeBackAtTheEnd(DWORD /*event*/) {
  consoleInput().putModeBack();
  return FALSE;
}

// Whether a read of `handle` that succeeded with 0 bytes is the end of the
// input. On a file it is. On a pipe it is only what a writer that wrote 0
// bytes (a parent flushing an empty buffer) leaves, or an empty message: the
// end of a pipe is ERROR_BROKEN_PIPE, and the read is made again. Wine hands
// a pipe from a POSIX shell over as a handle that reads 0 bytes at its end
// and on which PeekNamedPipe fails, so only a handle that PeekNamedPipe
// works on is taken for a pipe that goes on; a pipe whose writer has gone
// meanwhile fails it too.
bool emptyReadEnds(HANDLE handle) {
  DWORD available = 0;
  return calls().peekNamedPipe(handle, &available) == 0;
}

// Reads what there is, `size` bytes at most, into `into`; `got` is 0 when the
// input has ended. `lineStart`: nothing of the current line is read yet.
// Returns 0 or the error code.
DWORD readSome(int descriptor, char* into, std::size_t size, bool lineStart,
               std::size_t& got) {
  const HANDLE input = handleOf(descriptor);
  if (isConsole(descriptor, input)) {
    return consoleInput().read(input, into, size, lineStart, got);
  }
  for (unsigned tries = 0;; ++tries) {
    DWORD read = 0;
    if (calls().readFile(input, into, static_cast<DWORD>(size), &read) != 0) {
      if (read == 0 && !emptyReadEnds(input)) continue;
      got = std::min<std::size_t>(read, size);
      return 0;
    }
    const DWORD error = GetLastError();
    // A message of a message-mode pipe longer than the buffer: what was read
    // is its first part, and the rest comes with the next read.
    if (error == ERROR_MORE_DATA && read > 0) {
      got = std::min<std::size_t>(read, size);
      return 0;
    }
    // The writing end of the pipe was closed: that is the end of the input.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
      got = 0;
      return 0;
    }
    if (error != ERROR_NO_DATA ||
        !nonWaitingPipes().waitForReady(descriptor, input, tries)) {
      return error;
    }
  }
}

// Writes `size` bytes from `data` to `output`, the standard handle of
// `descriptor`, with WriteFile, in as many writes as it takes. Returns 0 or
// the error code.
DWORD writeBytes(int descriptor, HANDLE output, const char* data,
                 std::size_t size) {
  // WriteFile takes a 32-bit count; a line longer than this goes out in
  // parts.
  constexpr std::size_t kLargestWrite = std::size_t{1} << 30;
  for (unsigned tries = 0; size > 0;) {
    const auto asked = static_cast<DWORD>(std::min(size, kLargestWrite));
    DWORD written = 0;
    if (calls().writeFile(output, data, asked, &written) == 0) {
      return GetLastError();
    }
    if (written == 0) {
      // A write that takes nothing would be asked again for ever, unless
      // the pipe only has no room yet.
      if (!nonWaitingPipes().waitForReady(descriptor, output, tries++)) {
        return ERROR_WRITE_FAULT;
      }
      continue;
    }
    // A console of one Windows 10 release reports more than it was given
    // while a selection holds its window; all of it went.
    written = std::min(written, asked);
    data += written;
    size -= written;
    tries = 0;
  }
  return 0;
}

// How many bytes at the end of `text` begin a UTF-8 character whose later
// bytes are not there (0 to 3): a character split between two writes.
std::size_t unfinishedCharacter(const char* text, std::size_t size) {
  const std::size_t reach = std::min<std::size_t>(size, 3);
  for (std::size_t back = 1; back <= reach; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation: look further
    std::size_t length = 1;
    if (byte >= 0xC2 && byte <= 0xDF) length = 2;
    if (byte >= 0xE0 && byte <= 0xEF) length = 3;
    if (byte >= 0xF0 && byte <= 0xF4) length = 4;
    return length > back ? back : 0;
  }
  return 0;
}

// Writes UTF-16 `units` to the console `output`. Returns 0 or the error
// code.
DWORD writeUnits(HANDLE output, const wchar_t* units, DWORD count) {
  while (count > 0) {
    DWORD written = 0;
    if (calls().writeConsole(output, units, count, &written) == 0) {
      return GetLastError();
    }
    if (written == 0) return ERROR_WRITE_FAULT;
    written = std::min(written, count);  // as for WriteFile above
    units += written;
    count -= written;
  }
  return 0;
}

// Writes `size` bytes of UTF-8 from `data` to the console `output`, the
// standard handle of `descriptor`, as UTF-16. The first bytes of a
// character that the bytes end within wait for the rest of it, which the
// next write to the descriptor brings. Returns 0 or the error code.
DWORD writeConsole(int descriptor, HANDLE output, const char* data,
                   std::size_t size) {
  constexpr std::size_t kLargestPart = std::size_t{16} * 1024;
  struct Unfinished {
    std::array<char, 3> bytes{};
    std::size_t count = 0;
  };
  static std::array<Unfinished, kDescriptors> unfinished;
  static std::array<char, kLargestPart + 3> part;
  // Each byte of UTF-8 makes at most one unit of UTF-16.
  static std::array<wchar_t, kLargestPart + 3> units;
  Unfinished& held = unfinished[static_cast<std::size_t>(descriptor)];
  while (size > 0) {
    std::memcpy(part.data(), held.bytes.data(), held.count);
    const std::size_t taken = std::min(size, kLargestPart);
    std::memcpy(part.data() + held.count, data, taken);
    data += taken;
    size -= taken;
    std::size_t length = held.count + taken;
    held.count = unfinishedCharacter(part.data(), length);
    length -= held.count;
    std::memcpy(held.bytes.data(), part.data() + length, held.count);
    if (length == 0) continue;
    // Bytes that are no UTF-8 show as U+FFFD, the replacement character.
    const int count =
        MultiByteToWideChar(CP_UTF8, 0, part.data(), static_cast<int>(length),
                            units.data(), static_cast<int>(units.size()));
    if (count <= 0) return GetLastError();
    if (const DWORD error =
            writeUnits(output, units.data(), static_cast<DWORD>(count))) {
      return error;
    }
  }
  return 0;
}

DWORD writeWhole(int descriptor, HANDLE output, std::string_view bytes) {
  if (isConsole(descriptor, output)) {
    return writeConsole(descriptor, output, bytes.data(), bytes.size());
  }
  return writeBytes(descriptor, output, bytes.data(), bytes.size());
}

}  // namespace

int readSome(int descriptor, std::span<char> into, bool atLineStart,
             std::size_t& got) {
  if (descriptor < 0 || descriptor >= kDescriptors) {
    return ERROR_INVALID_HANDLE;
  }
  return static_cast<int>(
      readSome(descriptor, into.data(), into.size(), atLineStart, got));
}

void writeBuffer(int descriptor, std::string_view bytes, WriteFailed failed) {
  if (descriptor < 0 || descriptor >= kDescriptors) {
    failed(ERROR_INVALID_HANDLE);
    return;
  }
  if (const DWORD error = writeWhole(descriptor, handleOf(descriptor), bytes)) {
    failed(static_cast<int>(error));
  }
}

int writeAll(int descriptor, std::span<const std::string_view> pieces) {
  if (pieces.size() > kMaxPieces) return ERROR_INVALID_PARAMETER;
  if (descriptor < 0 || descriptor >= kDescriptors) {
    return ERROR_INVALID_HANDLE;
  }
  const HANDLE output = handleOf(descriptor);
  // A line of ordinary length is gathered and goes out in one write, so that
  // a reader never sees part of it; WriteFile has no gathering form, so a
  // longer one goes out a piece at a time.
  if (const std::string_view gathered = gatheredLine(pieces);
      !gathered.empty()) {
    return static_cast<int>(writeWhole(descriptor, output, gathered));
  }
  for (const std::string_view piece : pieces) {
    if (const DWORD error = writeWhole(descriptor, output, piece)) {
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

ConsoleTabKey::ConsoleTabKey(ConsoleTabAction action)
    : action(std::move(action)),
      former(std::exchange(consoleInput().tabAction, &this->action)) {}

ConsoleTabKey::~ConsoleTabKey() { consoleInput().tabAction = former; }

bool isTerminal(int descriptor) {
  if (descriptor < 0 || descriptor >= kDescriptors) return false;
  return isConsole(descriptor, handleOf(descriptor));
}
