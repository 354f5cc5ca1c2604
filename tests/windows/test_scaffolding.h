// What the Windows tests share to run the program, or parts of it, at the
// ends of pipes: <windows.h> as they include it, both ends of a pipe, a
// thread that drains one, starting a program on given standard handles, and
// the golden files. A Pipe and a Drain own what they make; handles given to
// a function stay the caller's.
#ifndef MOVIE_MENU_TESTS_WINDOWS_TEST_SCAFFOLDING_H_
#define MOVIE_MENU_TESTS_WINDOWS_TEST_SCAFFOLDING_H_

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

// Writes all of `text` to `to`, a test failure when the write fails or
// stops short.
inline void send(HANDLE to, std::string_view text) {
  DWORD written = 0;
  EXPECT_NE(WriteFile(to, text.data(), static_cast<DWORD>(text.size()),
                      &written, nullptr),
            0);
  EXPECT_EQ(written, text.size());
}

// Both ends of one anonymous pipe, with room for `size` bytes (0 for the
// system's own size), a test failure when the pipe cannot be made. Neither
// end is inheritable until a test makes it so. An end closed is null, and
// closing it again does nothing.
struct Pipe {
  HANDLE reading = nullptr;
  HANDLE writing = nullptr;

  explicit Pipe(DWORD size = 0) {
    EXPECT_NE(CreatePipe(&reading, &writing, nullptr, size), 0);
  }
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
  // Writes all of `text` into the pipe, which must have room for it unless
  // someone reads meanwhile.
  void send(std::string_view text) const { ::send(writing, text); }
};

// Collects what comes out of a pipe's reading end on a thread of its own,
// so that the writer never waits for room, until every writing end is
// closed. The reading end stays the caller's, open until finish() returns.
class Drain {
 public:
  explicit Drain(HANDLE from)
      : reader([this, from] {
          char buffer[4096];
          DWORD got = 0;
          while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) != 0) {
            text.append(buffer, got);
          }
        }) {}
  ~Drain() {
    if (reader.joinable()) reader.join();
  }
  Drain(const Drain&) = delete;
  Drain& operator=(const Drain&) = delete;

  // Everything that came out; the writing ends must be closed.
  std::string finish() {
    reader.join();
    return std::move(text);
  }

 private:
  std::string text;
  std::thread reader;  // last, so that it starts once `text` is made
};

// Starts `program`, with no arguments, on `input`, `output` and `errors` as
// its standard handles; it inherits them and every other inheritable handle.
// Returns the process's handle, which the caller closes (the thread's is
// closed already), or nullptr when the program cannot start, GetLastError()
// then telling why.
inline HANDLE startProgram(const char* program, HANDLE input, HANDLE output,
                           HANDLE errors) {
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = output;
  startup.hStdError = errors;
  PROCESS_INFORMATION process{};
  bool started = false;
  DWORD error = ERROR_SUCCESS;
  {
    std::string commandLine = std::string("\"") + program + "\"";
    started =
        CreateProcessA(program, commandLine.data(), nullptr, nullptr, TRUE, 0,
                       nullptr, nullptr, &startup, &process) != 0;
    error = GetLastError();
  }
  if (!started) {
    // Freeing the command line may have set the last error meanwhile.
    SetLastError(error);
    return nullptr;
  }
  CloseHandle(process.hThread);
  return process.hProcess;
}

// The folder of the golden files, as the test's command line gives it: main
// sets it before the tests run.
inline std::string goldenDirectory;

// The bytes of the golden file `name` in goldenDirectory, as they are; ""
// and a test failure when it cannot be read.
inline std::string goldenFile(const std::string& name) {
  std::ifstream file(goldenDirectory + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << "cannot read " << goldenDirectory << "/" << name;
  return {std::istreambuf_iterator<char>(file),
          std::istreambuf_iterator<char>()};
}

#endif  // MOVIE_MENU_TESTS_WINDOWS_TEST_SCAFFOLDING_H_
