// movie-menu.exe with a standard output that cannot be written, on Windows,
// which has no SIGPIPE: a pipe whose reader has gone before the first line
// or in the middle of the dialogue, and no standard output at all. Each case
// starts the real program with the handles of the case, and it must end with
// status 1 and one report line that gives the system's own message for the
// failed write.
//
//   write_failure_test PROGRAM [gtest options]
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "dialogue.h"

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

// Both ends of one pipe; the end that the program gets is the only one it
// inherits.
struct Pipe {
  HANDLE reading = nullptr;
  HANDLE writing = nullptr;

  Pipe() { CreatePipe(&reading, &writing, nullptr, 0); }
  ~Pipe() {
    closeReading();
    closeWriting();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  void closeReading() {
    if (reading != nullptr) CloseHandle(reading);
    reading = nullptr;
  }
  void closeWriting() {
    if (writing != nullptr) CloseHandle(writing);
    writing = nullptr;
  }
};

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

// Starts the program with `output` as its standard output and a pipe as its
// standard input and error. Once it has started, `whileRunning` is called
// with the writing end of that input; then the input is closed, and the
// program's status and standard error are collected when it ends.
template <typename WhileRunning>
Outcome runProgram(HANDLE output, WhileRunning whileRunning) {
  Pipe input;
  Pipe errors;
  inherit(input.reading);
  inherit(output);
  inherit(errors.writing);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.reading;
  startup.hStdOutput = output;
  startup.hStdError = errors.writing;
  std::string commandLine = std::string("\"") + programPath + "\"";
  PROCESS_INFORMATION process{};
  Outcome outcome;
  if (CreateProcessA(programPath, commandLine.data(), nullptr, nullptr, TRUE, 0,
                     nullptr, nullptr, &startup, &process) == 0) {
    ADD_FAILURE() << "cannot start " << programPath << ": "
                  << messageOf(GetLastError());
    return outcome;
  }
  CloseHandle(process.hThread);
  input.closeReading();
  errors.closeWriting();
  whileRunning(input.writing);
  input.closeWriting();
  outcome.errors = readUntil(errors.reading, {});
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &outcome.status);
  CloseHandle(process.hProcess);
  return outcome;
}

void send(HANDLE to, std::string_view text) {
  DWORD written = 0;
  ASSERT_NE(WriteFile(to, text.data(), static_cast<DWORD>(text.size()),
                      &written, nullptr),
            0);
  ASSERT_EQ(written, text.size());
}

std::string reportFor(DWORD error) {
  return "movie-menu: cannot write standard output: " + messageOf(error) + "\n";
}

TEST(WriteFailure, ReaderGoneBeforeTheFirstLine) {
  Pipe output;
  output.closeReading();
  const DWORD error = errorOfWriting(output.writing);
  ASSERT_NE(error, 0U) << "a pipe without a reader took a write";
  const Outcome outcome =
      runProgram(output.writing, [](HANDLE input) { send(input, "6\n"); });
  EXPECT_EQ(outcome.status, 1U);
  EXPECT_EQ(outcome.errors, reportFor(error));
}

TEST(WriteFailure, ReaderGoneInTheMiddleOfTheDialogue) {
  Pipe output;
  std::string shown;
  DWORD error = 0;
  const Outcome outcome = runProgram(output.writing, [&](HANDLE input) {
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

TEST(WriteFailure, NoStandardOutput) {
  const DWORD error = errorOfWriting(nullptr);
  ASSERT_NE(error, 0U);
  const Outcome outcome =
      runProgram(nullptr, [](HANDLE input) { send(input, "6\n"); });
  EXPECT_EQ(outcome.status, 1U);
  EXPECT_EQ(outcome.errors, reportFor(error));
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_failure_test PROGRAM [gtest options]\n");
    return 2;
  }
  programPath = argv[1];
  return RUN_ALL_TESTS();
}
