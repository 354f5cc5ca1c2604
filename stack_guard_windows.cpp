// The stack protector's guard for the Windows program, in place of the one
// that GCC's library, libssp, sets up: libssp draws it through ADVAPI32's
// crypto calls (CryptAcquireContext, CryptGenRandom), which load a crypto
// provider at every start, about 25 ms of each start under Wine. The C
// runtime's own rand_s (msvcrt.dll, drawing on the system's RtlGenRandom)
// gives a value as random, and the program needs no other DLL. Defining the
// guard and the failure here keeps libssp's start-up out of the link; every
// function with an array on its stack is still guarded
// (-fstack-protector-strong, cmake/windows.cmake). Windows only.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the C runtime's own switch
#define _CRT_RAND_S
#include <stdlib.h>

#include <cstdint>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

extern "C" {

// Read by every guarded function on its way in and compared on its way out
// (the compiler names it, as the failure below). Set before main, as libssp
// sets its own; the functions that run before it (the C runtime's
// start-up) have no guarded frame then.
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
std::uintptr_t __stack_chk_guard = 0;

// Called by a guarded function whose frame was overwritten: the process
// ends at once, as Windows ends one whose /GS cookie was overwritten, with
// nothing run that the damage could steer.
// NOLINTNEXTLINE(bugprone-reserved-identifier,readability-identifier-naming)
[[noreturn]] void __stack_chk_fail() {
  static constexpr char kReport[] = "*** stack smashing detected ***\n";
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), kReport, sizeof kReport - 1,
            &written, nullptr);
  TerminateProcess(GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
  __builtin_unreachable();
}
}

namespace {

// Before every other constructor. Unguarded itself: it changes the value
// that its own frame would be checked against.
__attribute__((constructor(101), no_stack_protector)) void setStackGuard() {
  unsigned int high = 0;
  unsigned int low = 0;
  if (rand_s(&high) != 0 || rand_s(&low) != 0) {
    // No random source: the guard still differs from run to run and
    // from program to program, as the address of the stack does.
    low = static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(&high));
    high = GetCurrentProcessId() ^ GetTickCount();
  }
  __stack_chk_guard = (std::uintptr_t{high} << 32) | low;
}

}  // namespace
