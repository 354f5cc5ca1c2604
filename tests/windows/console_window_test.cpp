// movie-menu.exe in a console window of its own, a pseudo console that this
// test makes: the window's code pages belong to whoever works in it, so a
// run must leave them as it found them even when it is killed (Task
// Manager, `taskkill /F`), which runs none of its code. The test starts
// itself in the console, as the person's shell there, and that shell sets
// the code pages, starts the program on the console's own input and output,
// waits for the menu on the screen, kills the program and tells what the
// code pages are then.
//
//   console_window_test PROGRAM [gtest options]
#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

const char* programPath = nullptr;

// The code pages that the shell in the console sets before the program
// starts: those of a Western European cmd window, neither of them UTF-8.
constexpr UINT kInputCodePage = 850;
constexpr UINT kOutputCodePage = 850;

// What the shell ends with: the code pages, or one of these when it could
// not get as far.
constexpr DWORD kNoConsole = 1;
constexpr DWORD kNoProgram = 2;
constexpr DWORD kNoMenu = 3;

DWORD codePagesAsStatus(UINT input, UINT output) {
  return (static_cast<DWORD>(output) << 16) | (input & 0xFFFF);
}

// Everything the console's screen shows, row after row.
std::wstring screenText(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(screen, &info) == 0) return {};
  std::wstring text;
  std::vector<wchar_t> row(static_cast<std::size_t>(info.dwSize.X));
  for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
    DWORD got = 0;
    ReadConsoleOutputCharacterW(
        screen, row.data(), static_cast<DWORD>(row.size()), COORD{0, y}, &got);
    text.append(row.data(), got);
  }
  return text;
}

HANDLE openConsole(const wchar_t* name) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                     OPEN_EXISTING, 0, nullptr);
}

// The shell's part, inside the console.
DWORD runInsideTheConsole(const char* program) {
  const HANDLE input = openConsole(L"CONIN$");
  const HANDLE screen = openConsole(L"CONOUT$");
  if (input == INVALID_HANDLE_VALUE || screen == INVALID_HANDLE_VALUE ||
      SetConsoleCP(kInputCodePage) == 0 ||
      SetConsoleOutputCP(kOutputCodePage) == 0) {
    return kNoConsole;
  }
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = screen;
  startup.hStdError = screen;
  std::string commandLine = std::string("\"") + program + "\"";
  PROCESS_INFORMATION process{};
  if (CreateProcessA(program, commandLine.data(), nullptr, nullptr, TRUE, 0,
                     nullptr, nullptr, &startup, &process) == 0) {
    return kNoProgram;
  }
  CloseHandle(process.hThread);
  // The program waits for an option once the menu is on the screen; the
  // test's own timeout ends a wait that never sees it.
  bool menuShown = false;
  while (!menuShown &&
         WaitForSingleObject(process.hProcess, 10) == WAIT_TIMEOUT) {
    menuShown =
        screenText(screen).find(L"Enter option: ") != std::wstring::npos;
  }
  TerminateProcess(process.hProcess, 1);
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hProcess);
  if (!menuShown) return kNoMenu;
  return codePagesAsStatus(GetConsoleCP(), GetConsoleOutputCP());
}

// A pseudo console with this test inside it as the shell, whose status is
// returned. What the console draws is read and thrown away meanwhile, so
// that it never waits for room.
DWORD runShellInAConsole() {
  HANDLE keysRead = nullptr;
  HANDLE keysWritten = nullptr;
  HANDLE drawnRead = nullptr;
  HANDLE drawnWritten = nullptr;
  EXPECT_NE(CreatePipe(&keysRead, &keysWritten, nullptr, 0), 0);
  EXPECT_NE(CreatePipe(&drawnRead, &drawnWritten, nullptr, 0), 0);
  HPCON console = nullptr;
  const HRESULT made =
      CreatePseudoConsole(COORD{100, 50}, keysRead, drawnWritten, 0, &console);
  CloseHandle(keysRead);
  CloseHandle(drawnWritten);
  if (made != S_OK) {
    ADD_FAILURE() << "cannot make a pseudo console: " << made;
    CloseHandle(keysWritten);
    CloseHandle(drawnRead);
    return kNoConsole;
  }
  std::thread drain([drawnRead] {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(drawnRead, buffer, sizeof buffer, &got, nullptr) != 0) {
    }
  });

  SIZE_T size = 0;
  InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
  std::vector<char> attributes(size);
  auto* list =
      reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
  InitializeProcThreadAttributeList(list, 1, 0, &size);
  UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_PSEUDOCONSOLE,
                            console, sizeof console, nullptr, nullptr);
  STARTUPINFOEXA startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.lpAttributeList = list;
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string commandLine =
      std::string("\"") + self + "\" --inside \"" + programPath + "\"";
  PROCESS_INFORMATION process{};
  DWORD status = kNoProgram;
  if (CreateProcessA(self, commandLine.data(), nullptr, nullptr, FALSE,
                     EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                     &startup.StartupInfo, &process) != 0) {
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
  } else {
    ADD_FAILURE() << "cannot start the shell in the console";
  }
  DeleteProcThreadAttributeList(list);
  ClosePseudoConsole(console);
  CloseHandle(keysWritten);
  drain.join();
  CloseHandle(drawnRead);
  return status;
}

TEST(ConsoleWindow, KilledProgramLeavesTheCodePagesAsTheyWere) {
  const DWORD status = runShellInAConsole();
  ASSERT_NE(status, kNoConsole) << "the console's code pages cannot be set";
  ASSERT_NE(status, kNoProgram) << "cannot start " << programPath;
  ASSERT_NE(status, kNoMenu) << "the menu never showed in the console";
  EXPECT_EQ(status >> 16, kOutputCodePage) << "output code page";
  EXPECT_EQ(status & 0xFFFF, kInputCodePage) << "input code page";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--inside") == 0) {
    return static_cast<int>(runInsideTheConsole(argv[2]));
  }
  testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr,
                 "usage: console_window_test PROGRAM [gtest options]\n");
    return 2;
  }
  programPath = argv[1];
  return RUN_ALL_TESTS();
}
