// movie-menu.exe in a console window of its own, a pseudo console that this
// test makes. The test starts itself in the console, as the person's shell
// there, and that shell sets the window's code pages to a Western European
// one, starts the program on the console's own input and output, and
// either
//   - kills it once the menu is on the screen: the code pages belong to
//     whoever works in the window, so a run must leave them as it found
//     them even when it is killed (Task Manager, `taskkill /F`), which runs
//     none of its code; or
//   - types a session and reads the screen: a name beyond ASCII must show
//     as typed, whatever the code pages; Tab must complete names and
//     ratings and list several; and a console handed over without line
//     input must give the same session and be handed back as it was.
//
//   console_window_test PROGRAM [gtest options]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "test_scaffolding.h"

namespace {

const char* programPath = nullptr;

// The code pages that the shell in the console sets before the program
// starts: those of a Western European cmd window, neither of them UTF-8.
constexpr UINT kInputCodePage = 850;
constexpr UINT kOutputCodePage = 850;

// What the shell ends with: the code pages after a kill, 0 after a typed
// session that showed what it must, or one of these.
constexpr DWORD kNoConsole = 1;
constexpr DWORD kNoProgram = 2;
constexpr DWORD kNoMenu = 3;
constexpr DWORD kNotShown = 4;
constexpr DWORD kProgramFailed = 5;
constexpr DWORD kModeNotHandedBack = 6;
constexpr DWORD kProgramHung = 7;

// A session typed at the console ('\r' for Enter, '\t' for Tab, an arrow
// pointing left for the Left key), with the console's input mode set to
// `inputMode` first unless that is 0, in a window of `window` columns and
// rows (its screen buffer keeps 200 rows), and the texts that the screen
// must show at its end, in this order.
struct TypedSession {
  const char* title;
  std::wstring_view keys;
  std::vector<std::wstring_view> shown;
  DWORD inputMode = 0;
  COORD window = {100, 200};
  // Ctrl-C once the keys are typed, which ends the program.
  bool interrupted = false;
};

// A movie added, then looked up, then the exit.
constexpr std::wstring_view kNameBeyondAscii =
    L"2\r"
    L"Am\u00e9lie \u03a9mega\r"
    L"1987\rPG\r3\r"
    L"5\r"
    L"Am\u00e9lie \u03a9mega\r"
    L"1987\r"
    L"6\r";

// Two movies whose names begin alike, the second one's rating completed
// from the first's; then Tab at the search prompt with several matches,
// with one (the cursor moved back first: only the text before it counts),
// and with none.
constexpr std::wstring_view kCompletedWithTab =
    L"2\rNight Harbor\r1987\rPG-13\r3\r"
    L"2\rNightfall\r2001\rP\t\r4\r"
    L"5\rNig\t H\t\r1987\r"
    L"5\rNightfxx\u2190\u2190\t\r2001\r"
    L"5\rZz\t\r1\r"
    L"6\r";

const std::vector<TypedSession> kSessions = {
    {"NameBeyondAsciiShowsAsTyped",
     kNameBeyondAscii,
     {L"Movie name: Am\u00e9lie \u03a9mega"}},
    {"TabCompletesFromTheQueue",
     kCompletedWithTab,
     {L"Rating: PG-13", L"Enter movie name: Night ",
      L"Night Harbor  Nightfall ", L"Enter movie name: Night Harbor ",
      L"Movie name: Night Harbor", L"Movie name: Nightfall ", L"Rating: PG-13",
      L"Enter movie name: Zz ", L"Error: The movie does not exist."}},
    // Names whose last characters are beyond U+FFFF with the same first
    // half: Tab puts in no half of one, and the listing shows them whole.
    {"TabListsCharactersBeyondTheBasicPlane",
     L"2\rMoon \U0001F480\r1999\rR\r2\r"
     L"2\rMoon \U0001F4A9\r2000\rR\r2\r"
     L"5\rMo\t\U0001F4A9\r2000\r"
     L"6\r",
     {L"Enter movie name: Moon ", L"Moon \U0001F480  Moon \U0001F4A9",
      L"Movie name: Moon \U0001F4A9"}},
    // Five names in a window of six rows: the listing, one name a row,
    // would push the line out of it, so the question comes first; y lists
    // them, n does not.
    {"TabAsksBeforeAListingThatWouldNotFit",
     L"2\rNight Harbor\r1987\rPG-13\r3\r"
     L"2\rNightfall\r2001\rR\r4\r"
     L"2\rNight Owl\r1990\rR\r2\r"
     L"2\rNightmare\r1984\rR\r1\r"
     L"2\rNightshade\r2010\rR\r5\r"
     L"5\rNig\ty H\t\r1987\r"
     L"5\rNig\tn O\t\r1990\r"
     L"6\r",
     {L"Display all 5 possibilities? (y or n)", L"Night Harbor ", L"Night Owl ",
      L"Nightfall ", L"Nightmare ", L"Nightshade ",
      L"Enter movie name: Night Harbor", L"Movie name: Night Harbor",
      L"Enter movie name: Night ", L"Display all 5 possibilities? (y or n)",
      L"Enter movie name: Night Owl", L"Movie name: Night Owl"},
     0,
     {20, 6}},
    // A text-mode program's raw input: no line input, no echo.
    {"RawConsoleHandedOverGivesTheSession",
     kNameBeyondAscii,
     {L"Enter Movie Name: Am\u00e9lie \u03a9mega",
      L"Movie name: Am\u00e9lie \u03a9mega"},
     ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT},
    // A raw console ended by Ctrl-C at the menu: the handler puts the mode
    // back.
    {"RawConsoleHandedBackAtCtrlC",
     L"",
     {L"Enter option: "},
     ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT,
     {100, 200},
     true},
};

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

// Puts `keys` into the console's input as if typed.
void type(HANDLE input, std::wstring_view keys) {
  std::vector<INPUT_RECORD> events;
  for (const wchar_t key : keys) {
    INPUT_RECORD event{};
    event.EventType = KEY_EVENT;
    event.Event.KeyEvent.bKeyDown = TRUE;
    event.Event.KeyEvent.wRepeatCount = 1;
    constexpr wchar_t kLeft = L'\u2190';
    event.Event.KeyEvent.wVirtualKeyCode = key == L'\r'   ? VK_RETURN
                                           : key == L'\t' ? VK_TAB
                                           : key == kLeft ? VK_LEFT
                                                          : 0;
    event.Event.KeyEvent.uChar.UnicodeChar = key == kLeft ? 0 : key;
    events.push_back(event);
    event.Event.KeyEvent.bKeyDown = FALSE;
    events.push_back(event);
  }
  DWORD written = 0;
  WriteConsoleInputW(input, events.data(), static_cast<DWORD>(events.size()),
                     &written);
}

// Whether `screen` shows each of `texts`, one after another.
bool showsInOrder(std::wstring_view screen,
                  const std::vector<std::wstring_view>& texts) {
  std::size_t at = 0;
  for (const std::wstring_view text : texts) {
    at = screen.find(text, at);
    if (at == std::wstring_view::npos) return false;
    at += text.size();
  }
  return true;
}

BOOL WINAPI shellGoesOn(DWORD /*event*/) { return TRUE; }

// The shell's part, inside the console: types kSessions[`session`], or
// kills the program where `session` is -1.
DWORD runInsideTheConsole(const char* program, int session) {
  const HANDLE input = openConsole(L"CONIN$");
  const HANDLE screen = openConsole(L"CONOUT$");
  if (input == INVALID_HANDLE_VALUE || screen == INVALID_HANDLE_VALUE ||
      SetConsoleCP(kInputCodePage) == 0 ||
      SetConsoleOutputCP(kOutputCodePage) == 0) {
    return kNoConsole;
  }
  const TypedSession* typed =
      session < 0 ? nullptr : &kSessions[static_cast<std::size_t>(session)];
  if (typed != nullptr && typed->inputMode != 0 &&
      SetConsoleMode(input, typed->inputMode) == 0) {
    return kNoConsole;
  }
  if (typed != nullptr &&
      SetConsoleScreenBufferSize(screen, COORD{typed->window.X, 200}) == 0) {
    return kNoConsole;
  }
  const HANDLE process = startProgram(program, input, screen, screen);
  if (process == nullptr) return kNoProgram;
  // The program waits for an option once the menu is on the screen; the
  // test's own timeout ends a wait that never sees it.
  bool menuShown = false;
  while (!menuShown && WaitForSingleObject(process, 10) == WAIT_TIMEOUT) {
    menuShown =
        screenText(screen).find(L"Enter option: ") != std::wstring::npos;
  }
  if (menuShown && typed != nullptr) {
    type(input, typed->keys);
    if (typed->interrupted) {
      // Every process of the console gets it: the shell goes on.
      SetConsoleCtrlHandler(shellGoesOn, TRUE);
      GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
    }
    if (WaitForSingleObject(process, 20000) == WAIT_TIMEOUT) {
      TerminateProcess(process, 1);
      WaitForSingleObject(process, INFINITE);
      CloseHandle(process);
      return kProgramHung;
    }
    DWORD status = 1;
    GetExitCodeProcess(process, &status);
    CloseHandle(process);
    // Windows ends a program at Ctrl-C with STATUS_CONTROL_C_EXIT, Wine
    // with 0: only a typed session's status tells.
    if (!typed->interrupted && status != 0) return kProgramFailed;
    DWORD mode = 0;
    if (typed->inputMode != 0 &&
        (GetConsoleMode(input, &mode) == 0 || mode != typed->inputMode)) {
      return kModeNotHandedBack;
    }
    return showsInOrder(screenText(screen), typed->shown) ? 0 : kNotShown;
  }
  TerminateProcess(process, 1);
  WaitForSingleObject(process, INFINITE);
  CloseHandle(process);
  if (!menuShown) return kNoMenu;
  return codePagesAsStatus(GetConsoleCP(), GetConsoleOutputCP());
}

// What the console drew, as the escape sequences and UTF-8 of a terminal.
std::string drawn;

// A pseudo console with this test inside it as the shell, typing
// kSessions[`session`] or killing the program (-1), whose status is
// returned. What the console draws is
// read meanwhile, so that it never waits for room, and left in `drawn`.
DWORD runShellInAConsole(int session) {
  HANDLE keysRead = nullptr;
  HANDLE keysWritten = nullptr;
  HANDLE drawnRead = nullptr;
  HANDLE drawnWritten = nullptr;
  EXPECT_NE(CreatePipe(&keysRead, &keysWritten, nullptr, 0), 0);
  EXPECT_NE(CreatePipe(&drawnRead, &drawnWritten, nullptr, 0), 0);
  HPCON console = nullptr;
  const HRESULT made = CreatePseudoConsole(
      session < 0 ? COORD{100, 50}
                  : kSessions[static_cast<std::size_t>(session)].window,
      keysRead, drawnWritten, 0, &console);
  CloseHandle(keysRead);
  CloseHandle(drawnWritten);
  if (made != S_OK) {
    ADD_FAILURE() << "cannot make a pseudo console: " << made;
    CloseHandle(keysWritten);
    CloseHandle(drawnRead);
    return kNoConsole;
  }
  Drain drawing(drawnRead);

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
      std::string("\"") + self + "\" " +
      (session < 0 ? std::string("--kill-in")
                   : "--type-in=" + std::to_string(session)) +
      " \"" + programPath + "\"";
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
  drawn = drawing.finish();
  CloseHandle(drawnRead);
  return status;
}

TEST(ConsoleWindow, KilledProgramLeavesTheCodePagesAsTheyWere) {
  const DWORD status = runShellInAConsole(-1);
  ASSERT_NE(status, kNoConsole) << "the console's code pages cannot be set";
  ASSERT_NE(status, kNoProgram) << "cannot start " << programPath;
  ASSERT_NE(status, kNoMenu) << "the menu never showed in the console";
  EXPECT_EQ(status >> 16, kOutputCodePage) << "output code page";
  EXPECT_EQ(status & 0xFFFF, kInputCodePage) << "input code page";
}

class TypedInTheConsole : public testing::TestWithParam<int> {};

TEST_P(TypedInTheConsole, ShowsWhatItMust) {
  const DWORD status = runShellInAConsole(GetParam());
  ASSERT_NE(status, kNoConsole) << "the console cannot be set up";
  ASSERT_NE(status, kNoProgram) << "cannot start " << programPath;
  ASSERT_NE(status, kNoMenu) << "the menu never showed in the console";
  EXPECT_NE(status, kProgramHung) << "the program never ended";
  EXPECT_NE(status, kProgramFailed) << "the program ended with a failure";
  EXPECT_NE(status, kModeNotHandedBack) << "the input mode was not put back";
  EXPECT_EQ(status, 0U) << "the console drew:\n" << drawn;
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, TypedInTheConsole,
    testing::Range(0, static_cast<int>(kSessions.size())),
    [](const testing::TestParamInfo<int>& info) {
      return std::string(kSessions[static_cast<std::size_t>(info.param)].title);
    });

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--kill-in") == 0) {
    return static_cast<int>(runInsideTheConsole(argv[2], -1));
  }
  if (argc == 3 && std::strncmp(argv[1], "--type-in=", 10) == 0) {
    return static_cast<int>(
        runInsideTheConsole(argv[2], std::atoi(argv[1] + 10)));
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
