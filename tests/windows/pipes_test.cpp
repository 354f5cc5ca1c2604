// movie-menu.exe at the ends of pipes, on Windows. Its standard output
// cannot be written: a pipe whose reader has gone before the first line or in
// the middle of the dialogue, or no standard output at all. Windows has no
// SIGPIPE, so the program must end with status 1 and one report line that
// gives the system's own message for the failed write. And pipes in the old
// PIPE_NOWAIT mode, which come back at once with nothing done, must carry a
// whole golden dialogue as pipes that wait do. Each case starts the real
// program with the handles of the case.
//
//   pipes_test PROGRAM GOLDEN_DIR [gtest options]
#include <cstdio>
#include <string>
#include <string_view>

#include "dialogue.h"
#include "test_scaffolding.h"

namespace {

const char* programPath = nullptr;

// The system's message for `error` as the program reports it: in UTF-8,
// without the line end that FormatMessage puts after it.
std::string messageOf(DWORD error) {
  wchar_t wide[512];
  DWORD length =
      FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, wide, 512, nullptr);
  while (length > 0 &&
         (wide[length - 1] == L'\n' || wide[length - 1] == L'\r' ||
          wide[length - 1] == L' ')) {
    --length;
  }
  std::string text(std::size_t{4} * length, '\0');
  const int bytes = WideCharToMultiByte(
      CP_UTF8, 0, wide, static_cast<int>(length), text.data(),
      static_cast<int>(text.size()), nullptr, nullptr);
  text.resize(bytes > 0 ? static_cast<std::size_t>(bytes) : 0);
  return text;
}

// Of the pipes' ends, those that the program gets are the only ones it
// inherits.
void inherit(HANDLE handle) {
  if (handle != nullptr) {
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }
}

// The error that a write of one byte to `handle` ends with, 0 if it works.
DWORD errorOfWriting(HANDLE handle) {
  DWORD written = 0;
  return WriteFile(handle, "x", 1, &written, nullptr) != 0 ? 0 : GetLastError();
}

// Reads `from` until the bytes read end with `last` (unless it is empty), or
// until it ends.
std::string readUntil(HANDLE from, std::string_view last) {
  std::string text;
  char buffer[4096];
  DWORD got = 0;
  while ((last.empty() || !text.ends_with(last)) &&
         ReadFile(from, buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) {
    text.append(buffer, got);
  }
  return text;
}

struct Outcome {
  DWORD status = 0;
  std::string errors;
};

// Makes `handle`, an end of a pipe, one that does not wait.
void waitNot(HANDLE handle) {
  DWORD mode = PIPE_READMODE_BYTE | PIPE_NOWAIT;
  ASSERT_NE(SetNamedPipeHandleState(handle, &mode, nullptr, nullptr), 0)
      << messageOf(GetLastError());
}

// Starts the program with `output` as its standard output and a pipe as its
// standard input and error; its end of the input does not wait if
// `inputWaitsNot`. Once it has started, `whileRunning` is called with the
// writing end of that input and a handle of the program's end of it (whose
// mode the program shares); then the input is closed, and the program's
// status and standard error are collected when it ends.
template <typename WhileRunning>
Outcome runProgram(HANDLE output, WhileRunning whileRunning,
                   bool inputWaitsNot = false) {
  Pipe input;
  Pipe errors;
  if (inputWaitsNot) waitNot(input.reading);
  HANDLE programsEnd = nullptr;
  DuplicateHandle(GetCurrentProcess(), input.reading, GetCurrentProcess(),
                  &programsEnd, 0, FALSE, DUPLICATE_SAME_ACCESS);
  inherit(input.reading);
  inherit(output);
  inherit(errors.writing);
  const HANDLE process =
      startProgram(programPath, input.reading, output, errors.writing);
  Outcome outcome;
  if (process == nullptr) {
    CloseHandle(programsEnd);
    ADD_FAILURE() << "cannot start " << programPath << ": "
                  << messageOf(GetLastError());
    return outcome;
  }
  input.closeReading();
  errors.closeWriting();
  whileRunning(input.writing, programsEnd);
  CloseHandle(programsEnd);
  input.closeWriting();
  outcome.errors = readUntil(errors.reading, {});
  WaitForSingleObject(process, INFINITE);
  GetExitCodeProcess(process, &outcome.status);
  CloseHandle(process);
  return outcome;
}

std::string reportFor(DWORD error) {
  return "movie-menu: cannot write standard output: " + messageOf(error) + "\n";
}

TEST(OutputThatFails, ReaderGoneBeforeTheFirstLine) {
  Pipe output;
  output.closeReading();
  const DWORD error = errorOfWriting(output.writing);
  ASSERT_NE(error, 0U) << "a pipe without a reader took a write";
  const Outcome outcome = runProgram(
      output.writing, [](HANDLE input, HANDLE) { send(input, "6\n"); });
  EXPECT_EQ(outcome.status, 1U);
  EXPECT_EQ(outcome.errors, reportFor(error));
}

TEST(OutputThatFails, ReaderGoneInTheMiddleOfTheDialogue) {
  Pipe output;
  std::string shown;
  DWORD error = 0;
  const Outcome outcome = runProgram(output.writing, [&](HANDLE input, HANDLE) {
    // The whole first screen, up to the prompt, arrives; then the reader
    // goes, and the answer makes the program write again.
    shown = readUntil(output.reading, "Enter option: ");
    output.closeReading();
    error = errorOfWriting(output.writing);
    output.closeWriting();
    send(input, "1\n");
  });
  EXPECT_EQ(shown, std::string(dialogue::kGreeting) +
                       std::string(dialogue::kMainMenu));
  ASSERT_NE(error, 0U) << "a pipe without a reader took a write";
  EXPECT_EQ(outcome.status, 1U);
  EXPECT_EQ(outcome.errors, reportFor(error));
}

TEST(OutputThatFails, NoStandardOutput) {
  const DWORD error = errorOfWriting(nullptr);
  ASSERT_NE(error, 0U);
  const Outcome outcome =
      runProgram(nullptr, [](HANDLE input, HANDLE) { send(input, "6\n"); });
  EXPECT_EQ(outcome.status, 1U);
  EXPECT_EQ(outcome.errors, reportFor(error));
}

TEST(PipesThatDoNotWait, CarryAWholeDialogue) {
  const std::string input = goldenFile("add_movie_added.in");
  const std::string expected = goldenFile("add_movie_added.out");
  // A pipe of the smallest size, so that the program's writes find it full
  // while the test does not read yet.
  Pipe output(1);
  waitNot(output.writing);
  std::string shown;
  bool metAnEmptyInput = false;
  const Outcome outcome = runProgram(
      output.writing,
      [&](HANDLE programInput, HANDLE programsEnd) {
        output.closeWriting();
        Sleep(200);
        // Once its first prompt is out, the program reads its input and
        // finds it empty: it then makes its end wait, which the test sees
        // in the mode it shares.
        shown = readUntil(output.reading, "Enter option: ");
        Sleep(200);
        DWORD state = PIPE_NOWAIT;
        GetNamedPipeHandleStateW(programsEnd, &state, nullptr, nullptr, nullptr,
                                 nullptr, 0);
        metAnEmptyInput = (state & PIPE_NOWAIT) == 0;
        // Then the session comes in two parts; it ends the dialogue itself.
        const std::size_t half = input.size() / 2;
        send(programInput, std::string_view(input).substr(0, half));
        Sleep(200);
        send(programInput, std::string_view(input).substr(half));
        shown += readUntil(output.reading, {});
      },
      true);
  EXPECT_EQ(outcome.status, 0U);
  EXPECT_EQ(outcome.errors, "");
  EXPECT_EQ(shown, expected);
  EXPECT_TRUE(metAnEmptyInput) << "the input was never empty at a read";
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: pipes_test PROGRAM GOLDEN_DIR [gtest options]\n");
    return 2;
  }
  programPath = argv[1];
  goldenDirectory = argv[2];
  return RUN_ALL_TESTS();
}
