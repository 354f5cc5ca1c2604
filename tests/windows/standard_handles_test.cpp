// The platform file's reads and writes of the standard handles, in this
// process, with the Windows calls under them replaced by substitutes
// (console/windows_system_calls.h) that behave as pipes and consoles do on
// some Windows releases and not under Wine: a writer's empty write, a
// message longer than the read buffer, a write count reported too large, an
// input pipe that does not wait, a console opened for writing only. Each
// substitute calls through to the system's own functions for the rest, on
// real pipes. Whole golden sessions run through the main menu as the program
// runs them and must give their golden output exactly.
//
//   standard_handles_test GOLDEN_DIR [gtest options]
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console_ends.h"
#include "console/descriptor_io.h"
#include "console/windows_system_calls.h"
#include "dialogue.h"
#include "menu/main_menu.h"
#include "model/movie_queue.h"
#include "test_scaffolding.h"

namespace {

// Room in every pipe of these tests for a whole session, which a test may
// write in before the dialogue reads it.
constexpr DWORD kSessionRoom = DWORD{1} << 20;

// `text` with every `from` in it replaced by `to`.
std::string replaced(std::string text, std::string_view from,
                     std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A golden session and the output it must give.
struct Session {
  std::string input;
  std::string expected;
};

// The golden session that adds a movie and looks it up, its name (which it
// shows twice) replaced by `name` in both.
Session addedMovieNamed(std::string_view name) {
  return {replaced(goldenFile("add_movie_added.in"), "Night Harbor", name),
          replaced(goldenFile("add_movie_added.out"), "Night Harbor", name)};
}

std::wstring utf16(std::string_view text) {
  std::wstring wide(text.size(), L'\0');
  const int units = MultiByteToWideChar(
      CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
      static_cast<int>(wide.size()));
  wide.resize(units > 0 ? static_cast<std::size_t>(units) : 0);
  return wide;
}

// The process's standard handles for the life of this object.
class StandardHandles {
 public:
  StandardHandles(HANDLE input, HANDLE output, HANDLE errors)
      : saved{GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE),
              GetStdHandle(STD_ERROR_HANDLE)} {
    SetStdHandle(STD_INPUT_HANDLE, input);
    SetStdHandle(STD_OUTPUT_HANDLE, output);
    SetStdHandle(STD_ERROR_HANDLE, errors);
  }
  ~StandardHandles() {
    SetStdHandle(STD_INPUT_HANDLE, saved[0]);
    SetStdHandle(STD_OUTPUT_HANDLE, saved[1]);
    SetStdHandle(STD_ERROR_HANDLE, saved[2]);
  }
  StandardHandles(const StandardHandles&) = delete;
  StandardHandles& operator=(const StandardHandles&) = delete;

 private:
  HANDLE saved[3];
};

struct Outcome {
  int status = -1;
  std::string output;
  std::string errors;
};

// Runs the main menu in this process as the program runs it, over the
// standard handles: `input` is its standard input, its output and reports
// go into pipes, and `calls` are in use meanwhile. Each run has a line
// reader of its own.
Outcome runDialogue(HANDLE input, WindowsSystemCalls calls) {
  Pipe output(kSessionRoom);
  Pipe errors(kSessionRoom);
  Drain shown(output.reading);
  Drain reported(errors.reading);
  Outcome outcome;
  {
    const StandardHandles handles(input, output.writing, errors.writing);
    auto reader = std::make_unique<DescriptorLineReader>(0);
    const ConsoleEndsSwap ends(
        {.readLine =
             [&reader](std::string& line) {
               const int result = reader->readLine(line);
               if (result > 0) {
                 throw ConsoleFault{ConsoleFault::Side::kInput, result};
               }
               return result == 0;
             },
         .write =
             [](std::span<const std::string_view> pieces) {
               if (const int error = writeAll(1, pieces)) {
                 throw ConsoleFault{ConsoleFault::Side::kOutput, error};
               }
             },
         .report =
             [](std::span<const std::string_view> pieces) {
               writeAll(2, pieces);
             }});
    const WindowsSystemCallsSwap swap(std::move(calls));
    MovieQueue movies;
    outcome.status = runMainMenu(movies);
  }
  output.closeWriting();
  errors.closeWriting();
  outcome.output = shown.finish();
  outcome.errors = reported.finish();
  return outcome;
}

void expectWhole(const Outcome& outcome, const std::string& expected) {
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.errors, "");
  EXPECT_EQ(outcome.output, expected);
}

// A writer that writes 0 bytes (a parent flushing an empty buffer) makes
// the read succeed with nothing: the first half of the session is in the
// pipe, the read after it finds the empty write, then the second half
// comes and the writer goes.
TEST(InputPipe, EmptyWriteBetweenTwoHalvesLeavesTheDialogueWhole) {
  const Session session = addedMovieNamed("Night Harbor");
  const std::size_t half = session.input.find("1987\n");  // at Enter Year:
  Pipe input(kSessionRoom);
  input.send(std::string_view(session.input).substr(0, half));
  int reads = 0;
  WindowsSystemCalls calls = systemsOwnCalls();
  calls.readFile = [&, ownRead = calls.readFile](HANDLE file, void* into,
                                                 DWORD size, DWORD* read) {
    ++reads;
    if (reads == 2) {
      input.send(std::string_view(session.input).substr(half));
      *read = 0;
      return TRUE;
    }
    if (reads == 3) input.closeWriting();
    return ownRead(file, into, size, read);
  };
  expectWhole(runDialogue(input.reading, std::move(calls)), session.expected);
  EXPECT_GT(reads, 2) << "the empty write was not met";
}

// Under Wine a pipe from a POSIX shell reads 0 bytes at its end, and
// PeekNamedPipe fails on it with ERROR_NOT_SUPPORTED: there the 0-byte read
// is the end, as for a file, and is not made again for ever. The session
// ends with its input, in the middle of adding a movie.
TEST(InputPipe, EmptyReadWherePeekingFailsIsTheEnd) {
  const std::string session = goldenFile("eof_mid_add_after_year.in");
  Pipe input(kSessionRoom);
  input.send(session);
  input.closeWriting();
  int emptyReads = 0;
  WindowsSystemCalls calls = systemsOwnCalls();
  calls.readFile = [&, ownRead = calls.readFile](HANDLE file, void* into,
                                                 DWORD size, DWORD* read) {
    if (ownRead(file, into, size, read) != 0) return TRUE;
    if (GetLastError() != ERROR_BROKEN_PIPE) return FALSE;
    // Enough to tell a loop from a run that stopped at its end.
    if (++emptyReads > 100) {
      SetLastError(ERROR_INVALID_FUNCTION);
      return FALSE;
    }
    *read = 0;
    return TRUE;
  };
  calls.peekNamedPipe = [](HANDLE /*pipe*/, DWORD* /*available*/) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  };
  expectWhole(runDialogue(input.reading, std::move(calls)),
              goldenFile("eof_mid_add_after_year.out"));
  EXPECT_EQ(emptyReads, 1);
}

// One message of a message-mode pipe that is longer than the reader's
// buffer: each read but the last gives a buffer's worth and fails with
// ERROR_MORE_DATA. The session, with a movie name of 100 000 letters, is
// one message.
TEST(InputPipe, MessageLongerThanTheBufferIsReadWhole) {
  const Session session = addedMovieNamed(std::string(100000, 'M'));
  Pipe input(kSessionRoom);
  std::size_t next = 0;
  int partialReads = 0;
  WindowsSystemCalls calls = systemsOwnCalls();
  calls.readFile = [&](HANDLE /*file*/, void* into, DWORD size, DWORD* read) {
    const std::size_t left = session.input.size() - next;
    if (left == 0) {
      *read = 0;
      SetLastError(ERROR_BROKEN_PIPE);
      return FALSE;
    }
    *read = static_cast<DWORD>(std::min<std::size_t>(left, size));
    session.input.copy(static_cast<char*>(into), *read, next);
    next += *read;
    if (*read < left) {
      ++partialReads;
      SetLastError(ERROR_MORE_DATA);
      return FALSE;
    }
    return TRUE;
  };
  expectWhole(runDialogue(input.reading, std::move(calls)), session.expected);
  EXPECT_GT(partialReads, 0) << "the message fitted in one read";
}

// An input pipe in PIPE_NOWAIT mode: a read that finds it empty fails at
// once with ERROR_NO_DATA. The first such read lets the session come.
// Where the handle may be switched to waiting mode, no read after that is
// refused; where it may not, the session comes only at the fifth refusal,
// and the reads are made again until then.
struct NonWaitingCase {
  const char* title;
  bool switchable;
};

void PrintTo(const NonWaitingCase& test, std::ostream* out) {
  *out << test.title;
}

class NonWaitingInput : public testing::TestWithParam<NonWaitingCase> {};

TEST_P(NonWaitingInput, CarriesTheWholeDialogue) {
  const NonWaitingCase& test = GetParam();
  const Session session = addedMovieNamed("Night Harbor");
  Pipe input(kSessionRoom);
  bool waiting = false;
  int refusals = 0;
  const int refusalsBeforeTheSession = test.switchable ? 1 : 5;
  WindowsSystemCalls calls = systemsOwnCalls();
  calls.getNamedPipeState = [&](HANDLE /*pipe*/, DWORD* state) {
    *state = waiting ? PIPE_WAIT : PIPE_NOWAIT;
    return TRUE;
  };
  calls.setNamedPipeMode = [&](HANDLE /*pipe*/, DWORD mode) {
    if (!test.switchable) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    waiting = (mode & PIPE_NOWAIT) == 0;
    return TRUE;
  };
  calls.readFile = [&, ownRead = calls.readFile, ownPeek = calls.peekNamedPipe](
                       HANDLE file, void* into, DWORD size, DWORD* read) {
    DWORD available = 0;
    if (!waiting && ownPeek(file, &available) != 0 && available == 0) {
      if (++refusals == refusalsBeforeTheSession) {
        input.send(session.input);
        input.closeWriting();
      }
      *read = 0;
      SetLastError(ERROR_NO_DATA);
      return FALSE;
    }
    return ownRead(file, into, size, read);
  };
  expectWhole(runDialogue(input.reading, std::move(calls)), session.expected);
  EXPECT_EQ(waiting, test.switchable);
  EXPECT_EQ(refusals, refusalsBeforeTheSession);
}

INSTANTIATE_TEST_SUITE_P(
    ReadSide, NonWaitingInput,
    testing::Values(NonWaitingCase{"SwitchedToWaiting", true},
                    NonWaitingCase{"ModeThatCannotChange", false}),
    [](const testing::TestParamInfo<NonWaitingCase>& info) {
      return std::string(info.param.title);
    });

// A console standard input, for the substitutes: the lines typed, each
// handed out by ReadConsoleW with its CR LF as the console hands it out.
// `part` (0 for no limit) is the most units that one read gives, as a newer
// console (and Wine) gives a line longer than the reader's buffer in parts;
// with `cutsLongLines`, as the classic console, a line longer than the
// buffer less its CR LF is cut there and the rest of it dropped. The reads
// numbered in `brokenOff` (from 1) are broken off with nothing read, as
// Ctrl-C breaks them off where it is ignored. The console comes in `mode`,
// which the program may change, and reads as the console does in the mode
// it has: without processed input a line ends with a lone CR, without line
// input each read gives one key, Enter as a lone CR.
struct TypedLines {
  std::vector<std::wstring> lines = {};
  std::size_t part = 0;
  bool cutsLongLines = false;
  std::vector<int> brokenOff = {};
  DWORD mode = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;
};

// The lines of `session`, a golden input, as typed.
std::vector<std::wstring> linesOf(std::string_view session) {
  std::vector<std::wstring> lines;
  while (!session.empty()) {
    const std::size_t end = session.find('\n');
    lines.push_back(utf16(session.substr(0, end)));
    session.remove_prefix(std::min(end + 1, session.size()));
  }
  return lines;
}

// Runs the dialogue with `typed` as its standard input, a console, and
// counts the reads of it in `reads`; `mode` is the console's mode at the end.
Outcome runAtConsole(const TypedLines& typed, int& reads, DWORD& mode) {
  Pipe stand(kSessionRoom);  // its reading end stands for the console
  std::size_t line = 0;
  std::size_t at = 0;  // units of the line handed out
  reads = 0;
  mode = typed.mode;
  WindowsSystemCalls calls = systemsOwnCalls();
  calls.getConsoleMode = [&, ownMode = calls.getConsoleMode](HANDLE handle,
                                                             DWORD* found) {
    if (handle != stand.reading) return ownMode(handle, found);
    *found = mode;
    return TRUE;
  };
  calls.setConsoleMode = [&, ownMode = calls.setConsoleMode](HANDLE handle,
                                                             DWORD given) {
    if (handle != stand.reading) return ownMode(handle, given);
    mode = given;
    return TRUE;
  };
  calls.readConsole = [&](HANDLE /*console*/, wchar_t* into, DWORD size,
                          DWORD* read, CONSOLE_READCONSOLE_CONTROL* /*c*/) {
    *read = 0;
    if (std::ranges::find(typed.brokenOff, ++reads) != typed.brokenOff.end()) {
      SetLastError(ERROR_OPERATION_ABORTED);
      return TRUE;
    }
    if (line == typed.lines.size()) return TRUE;  // the end: nothing read
    std::wstring text =
        typed.lines[line] +
        ((mode & ENABLE_PROCESSED_INPUT) != 0 ? L"\r\n" : L"\r");
    if (typed.cutsLongLines && text.size() > size) {
      text = text.substr(0, size - 2) + L"\r\n";
    }
    std::size_t count = std::min<std::size_t>(text.size() - at, size);
    if (typed.part != 0) count = std::min(count, typed.part);
    if ((mode & ENABLE_LINE_INPUT) == 0) count = 1;
    text.copy(into, count, at);
    at += count;
    if (at == text.size()) {
      ++line;
      at = 0;
    }
    *read = static_cast<DWORD>(count);
    return TRUE;
  };
  return runDialogue(stand.reading, std::move(calls));
}

Outcome runAtConsole(const TypedLines& typed, int& reads) {
  DWORD mode = 0;
  return runAtConsole(typed, reads, mode);
}

// Ctrl-Z then Enter at the start of an answer ends the input there, at the
// first prompt as at any other; within an answer it is a character of it.
TEST(ConsoleInput, CtrlZEnterAtTheStartOfAnAnswerEndsTheInput) {
  using namespace dialogue;
  int reads = 0;
  expectWhole(runAtConsole({.lines = {L"\x1a", L"6"}}, reads),
              text(kGreeting) + text(kMainMenu) + text(kFarewell));
  expectWhole(runAtConsole({.lines = {L"2", L"Night Harbor",
                                      L"\x1a"
                                      L"1987",
                                      L"6"}},
                           reads),
              text(kGreeting) + text(kMainMenu) + text(kOptionRead) +
                  "Enter Movie Name: Enter Year: " + text(kFarewell));
  const Session session = addedMovieNamed("Night\x1aHarbor");
  expectWhole(runAtConsole({.lines = linesOf(session.input)}, reads),
              session.expected);
}

// A long answer beyond ASCII: a newer console hands it out in parts, the
// first of which ends on the first half of a surrogate pair, and the
// conversion to UTF-8 goes through it in pieces; the name is whole.
TEST(ConsoleInput, LongAnswerWhoseReadEndsOnAHighSurrogateIsWhole) {
  std::string name;
  for (int i = 0; i < 100000; ++i) name += "\xc3\xa9\xf0\x9f\x8e\xac";  // é🎬
  const Session session = addedMovieNamed(name);
  // 1001 units: é, then the two halves of 🎬, 333 times, and a first half.
  int reads = 0;
  expectWhole(
      runAtConsole({.lines = linesOf(session.input), .part = 1001}, reads),
      session.expected);
  expectWhole(runAtConsole({.lines = linesOf(session.input)}, reads),
              session.expected);
  // A unit a read: each first half comes alone.
  const Session shorter = addedMovieNamed(name.substr(0, std::size_t{6} * 100));
  expectWhole(runAtConsole({.lines = linesOf(shorter.input), .part = 1}, reads),
              shorter.expected);
}

// Reads broken off with nothing in them (Ctrl-C where it is ignored) are
// made again: at the first prompt and in the middle of the session.
TEST(ConsoleInput, ReadBrokenOffIsMadeAgain) {
  const Session session = addedMovieNamed("Night Harbor");
  int reads = 0;
  expectWhole(
      runAtConsole({.lines = linesOf(session.input), .brokenOff = {1, 4, 5}},
                   reads),
      session.expected);
  EXPECT_GT(reads, 5);
}

// A classic console cuts a line at the reader's buffer: an answer that
// fills it is reported as too long and ends the run, where a long one that
// fits is whole.
TEST(ConsoleInput, LineThatFillsTheBufferIsReportedNotCut) {
  const Session fits = addedMovieNamed(std::string(200000, 'M'));
  int reads = 0;
  expectWhole(runAtConsole(
                  {.lines = linesOf(fits.input), .cutsLongLines = true}, reads),
              fits.expected);
  const Session cut = addedMovieNamed(std::string(std::size_t{1} << 21, 'M'));
  const Outcome outcome =
      runAtConsole({.lines = linesOf(cut.input), .cutsLongLines = true}, reads);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.errors,
            "movie-menu: cannot read standard input: " +
                std::string(systemErrorText(ERROR_INSUFFICIENT_BUFFER)) + "\n");
  EXPECT_EQ(outcome.output.find("Movie added"), std::string::npos);
}

// A console handed over without line input (a text-mode program's raw
// input) or without processed input, where no line would ever end with a
// newline: it is set to line input with echo and processed input, and the
// session is whole.
TEST(ConsoleInput, ConsoleWithoutLinesIsGivenThem) {
  const Session session = addedMovieNamed("Night Harbor");
  for (const DWORD handedOver :
       {DWORD{ENABLE_WINDOW_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT},
        DWORD{ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT}}) {
    int reads = 0;
    DWORD mode = 0;
    expectWhole(
        runAtConsole({.lines = linesOf(session.input), .mode = handedOver},
                     reads, mode),
        session.expected);
    EXPECT_EQ(mode, (handedOver | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                     ENABLE_PROCESSED_INPUT) &
                        ~DWORD{ENABLE_VIRTUAL_TERMINAL_INPUT})
        << "handed over in mode " << handedOver;
  }
}

// A write that reports more bytes than it was given (a console fault of
// one Windows 10 release): every byte was written, and no more is owed.
TEST(OutputPipe, WriteCountReportedTooLargeIsWhatWasAsked) {
  const Session session = addedMovieNamed("Night Harbor");
  Pipe input(kSessionRoom);
  input.send(session.input);
  input.closeWriting();
  WindowsSystemCalls calls = systemsOwnCalls();
  calls.writeFile = [ownWrite = calls.writeFile](HANDLE file, const void* data,
                                                 DWORD size, DWORD* written) {
    if (ownWrite(file, data, size, written) == 0) return FALSE;
    *written += 7;
    return TRUE;
  };
  expectWhole(runDialogue(input.reading, std::move(calls)), session.expected);
}

// Standard output as a console, or as a character device that is none.
// The console is recorded as the UTF-16 it was given; what goes through
// WriteFile arrives in the output pipe as bytes.
struct OutputDeviceCase {
  const char* title;
  BOOL modeFound;  // what GetConsoleMode gives
  DWORD modeError;
  bool console;  // whether the dialogue must go to the console
};

void PrintTo(const OutputDeviceCase& test, std::ostream* out) {
  *out << test.title;
}

class OutputDevice : public testing::TestWithParam<OutputDeviceCase> {};

TEST_P(OutputDevice, GetsTheDialogueInItsOwnForm) {
  const OutputDeviceCase& test = GetParam();
  const Session session =
      addedMovieNamed("Amélie à Montréal, 東京物語 🎬 Ωmega");
  Pipe input(kSessionRoom);
  input.send(session.input);
  input.closeWriting();
  HANDLE output = nullptr;
  std::wstring console;
  WindowsSystemCalls calls = systemsOwnCalls();
  calls.getConsoleMode = [&, ownMode = calls.getConsoleMode](HANDLE handle,
                                                             DWORD* mode) {
    if (handle != GetStdHandle(STD_OUTPUT_HANDLE)) {
      return ownMode(handle, mode);
    }
    output = handle;
    *mode = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;
    SetLastError(test.modeError);
    return test.modeFound;
  };
  calls.getFileType = [&, ownType = calls.getFileType](HANDLE handle) {
    return handle == output ? DWORD{FILE_TYPE_CHAR} : ownType(handle);
  };
  calls.writeConsole = [&](HANDLE handle, const wchar_t* text, DWORD size,
                           DWORD* written) {
    if (handle != output) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    console.append(text, size);
    *written = size;
    return TRUE;
  };
  const Outcome outcome = runDialogue(input.reading, std::move(calls));
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.errors, "");
  if (test.console) {
    EXPECT_EQ(console, utf16(session.expected));
    EXPECT_EQ(outcome.output, "");
  } else {
    EXPECT_EQ(console, L"");
    EXPECT_EQ(outcome.output, session.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Consoles, OutputDevice,
    testing::Values(
        OutputDeviceCase{"ConsoleOpenedForReadingAndWriting", TRUE,
                         ERROR_SUCCESS, true},
        // CONOUT$ opened with GENERIC_WRITE alone: GetConsoleMode needs
        // read access.
        OutputDeviceCase{"ConsoleOpenedForWritingOnly", FALSE,
                         ERROR_ACCESS_DENIED, true},
        // NUL, a serial port: character devices that are no console.
        OutputDeviceCase{"CharacterDeviceThatIsNoConsole", FALSE,
                         ERROR_INVALID_HANDLE, false}),
    [](const testing::TestParamInfo<OutputDeviceCase>& info) {
      return std::string(info.param.title);
    });

// Writes of UTF-8 to a console, one writeAll each, and the UTF-16 that the
// console must get: a character split between two writes is whole on the
// console, bytes that are no UTF-8 show as U+FFFD, and a line longer than
// one conversion keeps the characters at the seams.
struct ConsoleWritesCase {
  const char* title;
  std::vector<std::string> writes;
  std::wstring shown;
};

void PrintTo(const ConsoleWritesCase& test, std::ostream* out) {
  *out << test.title;
}

class ConsoleWrites : public testing::TestWithParam<ConsoleWritesCase> {};

TEST_P(ConsoleWrites, ShowEveryCharacterWhole) {
  const ConsoleWritesCase& test = GetParam();
  Pipe stand(kSessionRoom);  // a handle of its own, which the substitutes call
                             // a console
  std::wstring console;
  WindowsSystemCalls calls = systemsOwnCalls();
  calls.getConsoleMode = [&, ownMode = calls.getConsoleMode](HANDLE handle,
                                                             DWORD* mode) {
    if (handle != stand.writing) return ownMode(handle, mode);
    *mode = ENABLE_PROCESSED_OUTPUT;
    return TRUE;
  };
  calls.writeConsole = [&](HANDLE /*handle*/, const wchar_t* text, DWORD size,
                           DWORD* written) {
    console.append(text, size);
    *written = size;
    return TRUE;
  };
  {
    const StandardHandles handles(GetStdHandle(STD_INPUT_HANDLE), stand.writing,
                                  GetStdHandle(STD_ERROR_HANDLE));
    const WindowsSystemCallsSwap swap(std::move(calls));
    for (const std::string& write : test.writes) {
      const std::string_view piece = write;
      EXPECT_EQ(writeAll(1, std::span(&piece, 1)), 0);
    }
  }
  EXPECT_EQ(console, test.shown);
}

std::wstring repeated(std::wstring_view unit, std::size_t times) {
  std::wstring text;
  for (std::size_t i = 0; i < times; ++i) text += unit;
  return text;
}

std::string repeated(std::string_view bytes, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += bytes;
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Utf8ToUtf16, ConsoleWrites,
    testing::Values(
        ConsoleWritesCase{"TwoByteCharacterSplit",
                          {"Caf\xc3", "\xa9 au lait\n"},
                          L"Caf\u00e9 au lait\n"},
        ConsoleWritesCase{"ThreeByteCharacterSplitTwice",
                          {"\xe6", "\x9d", "\xb1\xe4\xba\xac\n"},
                          L"\u6771\u4eac\n"},
        ConsoleWritesCase{"FourByteCharacterSplitAfterThree",
                          {"Film \xf0\x9f\x8e", "\xac\n"},
                          L"Film \U0001F3AC\n"},
        ConsoleWritesCase{
            "SplitCharacterNeverFinished", {"A\xc3", "B\n"}, L"A\uFFFDB\n"},
        ConsoleWritesCase{
            "BytesThatAreNoUtf8", {"\xff\xfe ok\n"}, L"\uFFFD\uFFFD ok\n"},
        ConsoleWritesCase{
            "LineLongerThanOneConversion",
            {repeated("\xc3\xa9\xe6\x9d\xb1\xf0\x9f\x8e\xac", 5000) + "\n"},
            repeated(L"\u00e9\u6771\U0001F3AC", 5000) + L"\n"}),
    [](const testing::TestParamInfo<ConsoleWritesCase>& info) {
      return std::string(info.param.title);
    });

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: standard_handles_test GOLDEN_DIR\n");
    return 2;
  }
  goldenDirectory = argv[1];
  return RUN_ALL_TESTS();
}
