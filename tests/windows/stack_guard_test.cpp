// The Windows program's stack protector guard (stack_guard_windows.cpp),
// linked into this test as into the program: drawn anew at every start, and
// a frame overwritten past its array ends the process at once, with the
// status Windows gives a process whose stack cookie was overwritten. Each
// case starts this test again, told by an environment variable what to do.
//
//   stack_guard_test [gtest options]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "test_scaffolding.h"

// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" std::uintptr_t __stack_chk_guard;

namespace {

constexpr const char* kRole = "MOVIE_MENU_STACK_GUARD_TEST";

// Writes `count` bytes into an array of 8 on its own stack: the compiler
// guards the frame, and cannot see how far the writes go.
__attribute__((noinline)) void overrun(std::size_t count) {
  char buffer[8];
  volatile char* volatile at = buffer;
  for (std::size_t i = 0; i < count; ++i) at[i] = 'x';
}

struct Outcome {
  DWORD status = 0;
  std::string output;
  std::string errors;
};

// This test started again as `role`, its output and errors collected.
Outcome runAs(const char* role) {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  Pipe output;
  Pipe errors;
  SetHandleInformation(output.writing, HANDLE_FLAG_INHERIT,
                       HANDLE_FLAG_INHERIT);
  SetHandleInformation(errors.writing, HANDLE_FLAG_INHERIT,
                       HANDLE_FLAG_INHERIT);
  SetEnvironmentVariableA(kRole, role);
  const HANDLE process =
      startProgram(self, nullptr, output.writing, errors.writing);
  SetEnvironmentVariableA(kRole, nullptr);
  output.closeWriting();
  errors.closeWriting();
  Drain shown(output.reading);
  Drain reported(errors.reading);
  Outcome run;
  if (process == nullptr) {
    ADD_FAILURE() << "cannot start " << self;
    return run;
  }
  WaitForSingleObject(process, INFINITE);
  GetExitCodeProcess(process, &run.status);
  CloseHandle(process);
  run.output = shown.finish();
  run.errors = reported.finish();
  return run;
}

TEST(StackGuard, IsDrawnAnewAtEveryStart) {
  const Outcome first = runAs("show");
  const Outcome second = runAs("show");
  ASSERT_EQ(first.status, 0U);
  ASSERT_EQ(second.status, 0U);
  EXPECT_NE(first.output, std::to_string(0));
  EXPECT_NE(first.output, second.output);
}

TEST(StackGuard, OverwrittenFrameEndsTheProcess) {
  const Outcome run = runAs("overrun");
  EXPECT_EQ(run.status, STATUS_STACK_BUFFER_OVERRUN);
  EXPECT_EQ(run.errors, "*** stack smashing detected ***\n");
  EXPECT_EQ(run.output, "");
}

}  // namespace

int main(int argc, char** argv) {
  if (const char* role = std::getenv(kRole)) {
    if (std::strcmp(role, "show") == 0) {
      std::printf("%llu", static_cast<unsigned long long>(__stack_chk_guard));
      return 0;
    }
    overrun(64);
    std::printf("the overrun went unnoticed");
    return 0;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
