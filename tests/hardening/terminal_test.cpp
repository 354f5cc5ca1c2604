// movie-menu on a real terminal: the program runs on a pseudo-terminal and
// the test types like a person, each answer only once its prompt is on the
// screen. A prompt left in a buffer while the program waits for its answer
// therefore stalls the dialogue and fails the test.
//
//   terminal_test PROGRAM [gtest options]
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "address_limit.h"
#include "dialogue.h"

namespace {

using namespace dialogue;

const char* programPath = nullptr;

// The terminal shows every newline as CR LF: the program's own (the
// terminal's output processing adds the CR) and the echo of Enter alike.
std::string onScreen(std::string_view text) {
  std::string screen;
  for (char c : text) {
    if (c == '\n') screen += '\r';
    screen += c;
  }
  return screen;
}

std::string escaped(std::string_view text) {
  std::string shown;
  for (unsigned char c : text) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n\n";
    } else if (c < 0x20 || c >= 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02X", c);
      shown += code;
    } else {
      shown += static_cast<char>(c);
    }
  }
  return shown;
}

// One run of the program on its own pseudo-terminal, standard error going
// to a pipe of its own so that the test can demand it stays empty.
class Terminal {
 public:
  // With `ignoringHangup`, the program starts with SIGHUP ignored, as under
  // nohup, so that closing the terminal leaves it running to see what its
  // reads and writes then do. With a `locale`, the program runs with LC_ALL
  // set to it; with `addressSpaceKiB`, under that address-space limit.
  explicit Terminal(bool ignoringHangup = false, const char* locale = nullptr,
                    rlim_t addressSpaceKiB = 0) {
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0) return;
    // The modes a new terminal starts with, made known before the program
    // starts, to compare with those it leaves behind.
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return;
    const bool known = tcgetattr(slave, &modesAtStart) == 0;
    close(master);
    close(slave);
    if (!known) return;
    pid = forkpty(&screen, nullptr, &modesAtStart, nullptr);
    if (pid == 0) {
      if (ignoringHangup) signal(SIGHUP, SIG_IGN);
      // A terminal of a known kind, whatever the test run was started from:
      // without one the program does not edit, and the editor's cases
      // would test plain reading.
      setenv("TERM", "xterm", 1);
      if (locale != nullptr) setenv("LC_ALL", locale, 1);
      if (addressSpaceKiB != 0) {
        const rlimit limit{addressSpaceKiB * 1024, addressSpaceKiB * 1024};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
      }
      dup2(errorPipe[1], STDERR_FILENO);
      execl(programPath, programPath, static_cast<char*>(nullptr));
      _exit(127);
    }
    close(errorPipe[1]);
    errorReader = errorPipe[0];
  }

  ~Terminal() {
    if (pid > 0 && !ended) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (screen >= 0) close(screen);
    if (errorReader >= 0) close(errorReader);
  }

  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool started() const { return pid > 0 && screen >= 0 && errorReader >= 0; }

  // Waits until the screen goes on with exactly `text` (newlines as the
  // terminal shows them), or gives up after a few seconds of silence.
  testing::AssertionResult shows(std::string_view text) {
    const std::string expected = onScreen(text);
    const std::size_t wanted = checked + expected.size();
    while (shown.size() < wanted &&
           shown.compare(checked, std::string::npos, expected, 0,
                         shown.size() - checked) == 0) {
      if (!readScreen(std::chrono::seconds(10))) break;
    }
    if (shown.compare(checked, expected.size(), expected) != 0) {
      return testing::AssertionFailure()
             << "the screen should go on with:\n"
             << escaped(expected)
             << "\nbut after what was expected before, it shows:\n"
             << escaped(std::string_view(shown).substr(checked));
    }
    checked = wanted;
    return testing::AssertionSuccess();
  }

  // Waits until the screen shows `text` (newlines as the terminal shows
  // them) anywhere after what was expected before, and goes on from its end:
  // for what the line editor draws of an answer, which the test does not
  // spell out byte by byte.
  testing::AssertionResult showsLater(std::string_view text) {
    const std::string expected = onScreen(text);
    std::size_t found;
    while ((found = shown.find(expected, checked)) == std::string::npos) {
      if (!readScreen(std::chrono::seconds(10))) {
        return testing::AssertionFailure()
               << "the screen never went on to show:\n"
               << escaped(expected) << "\nafter what was expected before:\n"
               << escaped(std::string_view(shown).substr(checked));
      }
    }
    checked = found + expected.size();
    return testing::AssertionSuccess();
  }

  // Whether the screen has shown `text` anywhere so far.
  bool hasShown(std::string_view text) const {
    return shown.find(onScreen(text)) != std::string::npos;
  }

  // True when the terminal's modes are those it started with.
  testing::AssertionResult hasModesAsAtStart() const {
    termios now{};
    if (tcgetattr(screen, &now) != 0) {
      return testing::AssertionFailure() << "cannot read the terminal's modes";
    }
    if (now.c_iflag != modesAtStart.c_iflag ||
        now.c_oflag != modesAtStart.c_oflag ||
        now.c_cflag != modesAtStart.c_cflag ||
        now.c_lflag != modesAtStart.c_lflag ||
        std::memcmp(now.c_cc, modesAtStart.c_cc, sizeof now.c_cc) != 0) {
      return testing::AssertionFailure()
             << "the terminal's modes are not those it started with";
    }
    return testing::AssertionSuccess();
  }

  // Keys as a person presses them: Enter is a CR, which the terminal hands
  // to the program as a newline.
  void type(std::string_view keys) const {
    while (!keys.empty()) {
      const ssize_t written = write(screen, keys.data(), keys.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return;
      keys.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  // Types `keys` while taking in what the screen shows meanwhile: input so
  // long that its echo would otherwise fill the terminal and stall both
  // sides. Stops early once the program has gone, or with `untilABell` once
  // it has rung the bell more than once: it is refusing keys.
  void typeLong(std::string_view keys, bool untilABell = false) {
    // Never waits in a write: a program that reads a byte at a time may be
    // writing its echo meanwhile, and waits for the test to read it.
    const int flags = fcntl(screen, F_GETFL);
    fcntl(screen, F_SETFL, flags | O_NONBLOCK);
    typeLongWithoutWaiting(keys, untilABell);
    fcntl(screen, F_SETFL, flags);
  }

  void typeLongWithoutWaiting(std::string_view keys, bool untilABell) {
    while (!keys.empty()) {
      if (untilABell && bellsRung() > 1) return;
      pollfd ready{screen, POLLIN | POLLOUT, 0};
      if (poll(&ready, 1, 10'000) <= 0) return;
      if ((ready.revents & POLLIN) != 0) {
        if (!readScreen(std::chrono::milliseconds(0))) return;
      } else if ((ready.revents & POLLOUT) != 0) {
        const ssize_t written = write(screen, keys.data(),
                                      std::min<std::size_t>(keys.size(), 4096));
        if (written < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (written <= 0) return;
        keys.remove_prefix(static_cast<std::size_t>(written));
      } else {
        return;
      }
    }
  }

  // How often the program has rung the bell so far.
  std::size_t bellsRung() const { return bells; }

  // Takes whatever the screen shows from here to the program's end as
  // expected, for what a test does not spell out.
  void acceptTheRest() { acceptingTheRest = true; }

  // Closes the terminal, as a person closes its window.
  void hangUp() {
    ::close(screen);
    screen = -1;
  }

  // Waits for the program to end; true when it ended with status 0 within a
  // few seconds, and nothing has shown on the screen beyond what was
  // expected.
  testing::AssertionResult endsWithStatusZero() { return endsWithStatus(0); }

  // As endsWithStatusZero, for the exit status `expected`.
  testing::AssertionResult endsWithStatus(int expected) {
    // However long the program goes on writing (a bell for every key it
    // drops, say), the wait has an end, and the destructor kills it.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(30);
    if (screen >= 0) {
      while (std::chrono::steady_clock::now() < deadline &&
             readScreen(std::chrono::seconds(10))) {
      }
    }
    int status = 0;
    pid_t reaped = 0;
    for (int wait = 0; wait < 1000 && reaped == 0; ++wait) {
      reaped = waitpid(pid, &status, WNOHANG);
      if (reaped == 0) usleep(10'000);
    }
    if (reaped == 0) {
      return testing::AssertionFailure()
             << "the program has not ended after 10 seconds";
    }
    if (reaped != pid) {
      return testing::AssertionFailure() << "cannot wait for the program";
    }
    ended = true;
    if (acceptingTheRest) checked = shown.size();
    if (shown.size() != checked) {
      return testing::AssertionFailure()
             << "more on the screen than expected:\n"
             << escaped(std::string_view(shown).substr(checked));
    }
    if (!WIFEXITED(status)) {
      return testing::AssertionFailure()
             << "ended by signal " << WTERMSIG(status);
    }
    if (WEXITSTATUS(status) != expected) {
      return testing::AssertionFailure()
             << "exit status " << WEXITSTATUS(status) << ", expected "
             << expected;
    }
    return testing::AssertionSuccess();
  }

  // Whatever the program wrote to standard error; read only once it has
  // ended, when the pipe can be read to its end without waiting.
  std::string errors() const {
    std::string text;
    if (!ended) return text;
    char buffer[4096];
    ssize_t got;
    while ((got = read(errorReader, buffer, sizeof buffer)) > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }

 private:
  // Reads what the screen shows next; false once the program has gone (the
  // terminal reports EIO when its other side is closed) or on a timeout.
  bool readScreen(std::chrono::milliseconds timeout) {
    pollfd ready{screen, POLLIN, 0};
    int polled;
    do {
      polled = poll(&ready, 1, static_cast<int>(timeout.count()));
    } while (polled < 0 && errno == EINTR);
    if (polled <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(screen, buffer, sizeof buffer);
    if (got <= 0) return false;
    // While an answer is edited the editor has the terminal mark pastes, and
    // stops it after: requests that show nothing on the screen. Looked for
    // in what came now and the few bytes before, where one may have begun.
    constexpr std::size_t kRequestSize = 8;
    std::size_t from =
        shown.size() < kRequestSize ? 0 : shown.size() - kRequestSize;
    from = std::max(from, checked);
    shown.append(buffer, static_cast<std::size_t>(got));
    bells += static_cast<std::size_t>(std::count(buffer, buffer + got, '\a'));
    for (const std::string_view request : {"\x1b[?2004h", "\x1b[?2004l"}) {
      std::size_t at = from;
      while ((at = shown.find(request, at)) != std::string::npos) {
        shown.erase(at, request.size());
      }
    }
    return true;
  }

  pid_t pid = -1;
  termios modesAtStart{};
  int screen = -1;
  int errorReader = -1;
  bool ended = false;
  bool acceptingTheRest = false;
  std::size_t bells = 0;  // in what the screen has shown
  std::string shown;
  std::size_t checked = 0;
};

// The walk every test takes: two movies added, the queue listed highest
// ranking first, one movie searched; it stops at the main menu's prompt.
class TerminalTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(terminal.started()); }

  void answer(std::string_view line, std::string_view next) {
    terminal.type(std::string(line) + "\r");
    ASSERT_TRUE(terminal.shows(std::string(line) + "\n" + std::string(next)));
  }

  void addMovie(std::string_view name, std::string_view year,
                std::string_view rating, std::string_view ranking) {
    answer("2", "\nEnter Movie Name: ");
    answer(name, "Enter Year: ");
    answer(year, "Rating: ");
    answer(rating, "Ranking (1-5): ");
    answer(ranking,
           text("\n") + text(kAdded) + text(kActionDone) + text(kMainMenu));
  }

  void walk() {
    ASSERT_TRUE(terminal.shows(text(kGreeting) + text(kMainMenu)));
    addMovie("Night Harbor", "1987", "PG-13", "3");
    addMovie("Amber Fields", "2004", "R", "5");
    answer("1", text(kOptionRead) + text(kDisplayMenu));
    answer("1", text(kListed) + text(kSeparator) +
                    listed("Amber Fields", 2004, "R", 5) +
                    listed("Night Harbor", 1987, "PG-13", 3) +
                    text(kDisplayMenu));
    answer("5", text(kActionDone) + text(kMainMenu));
    answer("5", "\nEnter movie name: ");
    answer("Night Harbor", "Enter year: ");
    answer("1987", "\n" + information("Night Harbor", 1987, "PG-13", 3) +
                       text(kActionDone) + text(kMainMenu));
  }

  void expectCleanEnd() {
    EXPECT_TRUE(terminal.endsWithStatusZero());
    EXPECT_EQ(terminal.errors(), "");
    EXPECT_TRUE(terminal.hasModesAsAtStart());
  }

  Terminal terminal;
};

TEST_F(TerminalTest, WalkThenExitOption) {
  ASSERT_NO_FATAL_FAILURE(walk());
  answer("6", text(kFarewell));
  expectCleanEnd();
}

// Ctrl-D at the start of a line ends the input; the terminal echoes
// nothing for it, so the program's own newline ends the prompt's line.
TEST_F(TerminalTest, WalkThenCtrlDAtAPrompt) {
  ASSERT_NO_FATAL_FAILURE(walk());
  answer("2", "\nEnter Movie Name: ");
  answer("Solar Tide", "Enter Year: ");
  terminal.type("\x04");
  ASSERT_TRUE(terminal.shows(text(kFarewell)));
  expectCleanEnd();
}

// Ctrl-D after some typing hands over the typing without a newline; a
// second Ctrl-D then ends the input. The typed part is the last answer.
TEST_F(TerminalTest, CtrlDAfterTypingEndsTheLastLine) {
  ASSERT_TRUE(terminal.shows(text(kGreeting) + text(kMainMenu)));
  answer("2", "\nEnter Movie Name: ");
  terminal.type("Solar Tide\x04");
  ASSERT_TRUE(terminal.shows("Solar Tide"));
  terminal.type("\x04");
  ASSERT_TRUE(terminal.shows(text("Enter Year: ") + text(kFarewell)));
  expectCleanEnd();
}

// A terminal that gives its size as 0 by 0 (as a new pseudo-terminal does)
// is taken as the usual 80 by 24: two names fit below the line, and Tab
// lists them without asking first.
TEST_F(TerminalTest, ZeroSizedWindowListsTwoNamesWithoutAsking) {
  ASSERT_TRUE(terminal.shows(text(kGreeting) + text(kMainMenu)));
  addMovie("Night Harbor", "1987", "PG-13", "3");
  addMovie("Night Train", "1990", "R", "4");
  answer("5", "\nEnter movie name: ");
  terminal.type("N\t");
  ASSERT_TRUE(terminal.showsLater("Night Harbor  Night Train\n"));
  EXPECT_FALSE(terminal.hasShown("Display all"));
  terminal.acceptTheRest();
  terminal.type("\x15\x04");
  expectCleanEnd();
}

// A terminal closed while the program waits for an answer: its reads and
// writes fail, and it must end by itself, saying why, with status 1. (Without
// nohup the hangup signal ends it first, as it ends any console program.)
TEST(ClosedTerminalTest, EndsWithStatusOneWhenHangupIsIgnored) {
  Terminal terminal(/*ignoringHangup=*/true);
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.shows(text(kGreeting) + text(kMainMenu)));
  terminal.type("2\r");
  ASSERT_TRUE(terminal.shows("2\n\nEnter Movie Name: "));
  terminal.hangUp();
  EXPECT_TRUE(terminal.endsWithStatus(1));
  EXPECT_EQ(terminal.errors(),
            "movie-menu: cannot read standard input: Input/output error\n");
}

// Through the line editor, an answer keeps its bytes as they were typed,
// whether or not the editor's locale takes them for characters: bytes that
// begin no UTF-8 character, one cut short, UTF-8 of a surrogate, and é. The
// listing at the terminal shows the bytes that are not UTF-8 as \xNN, and a
// search typed with the same bytes finds the movie.
class EditedBytesTest : public testing::TestWithParam<const char*> {};

TEST_P(EditedBytesTest, AnAnswerKeepsItsBytesAsTyped) {
  Terminal terminal(/*ignoringHangup=*/false, GetParam());
  ASSERT_TRUE(terminal.started());
  const std::string name =
      "Bad\xff\xfe Na\xe9me \xc3 Am\xc3\xa9lie \xed\xb2\x80 \x80\xc3";
  const std::string shown =
      "Bad\\xFF\\xFE Na\\xE9me \\xC3 Am\xc3\xa9lie \\xED\\xB2\\x80 "
      "\\x80\\xC3";
  ASSERT_TRUE(terminal.shows(text(kGreeting) + text(kMainMenu)));
  terminal.type("2\r");
  ASSERT_TRUE(terminal.shows("2\n\nEnter Movie Name: "));
  terminal.type(name + "\r");
  ASSERT_TRUE(terminal.showsLater("\nEnter Year: "));
  for (const char* answer : {"1987\r", "PG-13\r", "3\r", "1\r", "1\r"}) {
    terminal.type(answer);
  }
  ASSERT_TRUE(terminal.showsLater(text(kListed) + text(kSeparator) +
                                  listed(shown, 1987, "PG-13", 3)));
  terminal.type("5\r5\r" + name + "\r1987\r");
  ASSERT_TRUE(terminal.showsLater(information(shown, 1987, "PG-13", 3)));
  terminal.type("6\r");
  ASSERT_TRUE(terminal.showsLater(text(kFarewell)));
  EXPECT_TRUE(terminal.endsWithStatusZero());
  EXPECT_EQ(terminal.errors(), "");
  EXPECT_TRUE(terminal.hasModesAsAtStart());
}

std::string localeOf(const testing::TestParamInfo<const char*>& info) {
  static constexpr std::array<const char*, 2> kLocales = {"Utf8", "C"};
  return kLocales.at(info.index);
}

INSTANTIATE_TEST_SUITE_P(Locales, EditedBytesTest,
                         testing::Values("C.UTF-8", "C"), localeOf);

// What is drawn as one character goes with one Backspace: a flag, then a
// family of three joined by U+200D, then an emoji with a skin tone and a
// letter with its accent; what is left is the answer.
TEST(ShownNameTest, OneBackspaceDeletesWhatIsDrawnAsOneCharacter) {
  Terminal terminal(/*ignoringHangup=*/false, "C.UTF-8");
  ASSERT_TRUE(terminal.started());
  const std::string family =
      "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d"
      "\xf0\x9f\x91\xa7";
  const std::string flag = "\xf0\x9f\x87\xab\xf0\x9f\x87\xb7";
  const std::string thumbsUp = "\xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd";
  ASSERT_TRUE(terminal.shows(text(kGreeting) + text(kMainMenu)));
  terminal.type("2\r");
  ASSERT_TRUE(terminal.shows("2\n\nEnter Movie Name: "));
  terminal.type("Ann" + thumbsUp + "e\xcc\x81" + family + flag +
                "\x7f\x7f\x7f\x7f\r");
  ASSERT_TRUE(terminal.showsLater("\nEnter Year: "));
  for (const char* answer : {"1987\r", "PG\r", "3\r", "1\r", "1\r"}) {
    terminal.type(answer);
  }
  ASSERT_TRUE(terminal.showsLater(text(kListed) + text(kSeparator) +
                                  listed("Ann", 1987, "PG", 3)));
  terminal.type("5\r6\r");
  ASSERT_TRUE(terminal.showsLater(text(kFarewell)));
  EXPECT_TRUE(terminal.endsWithStatusZero());
}

// A name that holds an escape sequence (here one that would set the
// terminal's clipboard) and a right-to-left override, typed after Ctrl-V, is
// listed and found with them shown, never obeyed: the terminal receives no
// ESC and no override from the dialogue.
TEST(ShownNameTest, EscapeSequencesInANameAreShownNotObeyed) {
  Terminal terminal(/*ignoringHangup=*/false, "C.UTF-8");
  ASSERT_TRUE(terminal.started());
  const std::string typed =
      "Evil \x16\x1b]52;c;SGVsbG8=\x16\x07 \xe2\x80\xaeName";
  const std::string shown = "Evil ^[]52;c;SGVsbG8=^G \\u202EName";
  ASSERT_TRUE(terminal.shows(text(kGreeting) + text(kMainMenu)));
  terminal.type("2\r");
  ASSERT_TRUE(terminal.shows("2\n\nEnter Movie Name: "));
  terminal.type(typed + "\r");
  ASSERT_TRUE(terminal.showsLater("\nEnter Year: "));
  for (const char* answer : {"1987\r", "PG\r", "3\r", "1\r", "1\r"}) {
    terminal.type(answer);
  }
  ASSERT_TRUE(terminal.showsLater(text(kListed) + text(kSeparator) +
                                  listed(shown, 1987, "PG", 3)));
  terminal.type("5\r5\r" + typed + "\r1987\r");
  ASSERT_TRUE(terminal.showsLater(information(shown, 1987, "PG", 3)));
  terminal.type("6\r");
  ASSERT_TRUE(terminal.showsLater(text(kFarewell)));
  EXPECT_TRUE(terminal.endsWithStatusZero());
  EXPECT_EQ(terminal.errors(), "");
}

// A pasted line that outgrows the memory left is not cut short without a
// word: the run ends at once, saying why, with status 1, as it does for such
// a line from a pipe, and the terminal gets its modes back. Whatever the
// line is made of: ASCII, a letter of Latin-1 (two bytes in UTF-8, one
// code point below U+0100) or of Cyrillic; the same number of characters of
// each.
class EditedMemoryTest : public testing::TestWithParam<const char*> {};

TEST_P(EditedMemoryTest, LineTooLongForMemoryEndsTheRun) {
  if (kSanitized) GTEST_SKIP() << "no address-space limit under ASan";
  Terminal terminal(/*ignoringHangup=*/false, "C.UTF-8", 24'000);
  ASSERT_TRUE(terminal.started());
  ASSERT_TRUE(terminal.shows(text(kGreeting) + text(kMainMenu)));
  terminal.type("2\r");
  ASSERT_TRUE(terminal.shows("2\n\nEnter Movie Name: "));
  const std::string_view character = GetParam();
  std::string line;
  line.reserve((std::size_t{4} << 20) * character.size() + 16);
  for (std::size_t i = 0; i < (std::size_t{4} << 20); ++i) line += character;
  terminal.typeLong(line + "\r1987\rR\r3\r6\r", /*untilABell=*/true);
  // The key that finds no memory may ring the bell; a program that goes on
  // refusing keys one by one, ringing it for each, is cutting the answer.
  ASSERT_LE(terminal.bellsRung(), 1U)
      << "the program refuses keys instead of reporting the line too long";
  terminal.acceptTheRest();
  EXPECT_TRUE(terminal.endsWithStatus(1));
  EXPECT_EQ(terminal.errors(),
            "movie-menu: out of memory; a line of standard input is too long "
            "to hold\n");
  EXPECT_TRUE(terminal.hasModesAsAtStart());
}

std::string scriptOf(const testing::TestParamInfo<const char*>& info) {
  static constexpr std::array<const char*, 3> kScripts = {"Ascii", "Latin1",
                                                          "Cyrillic"};
  return kScripts.at(info.index);
}

INSTANTIATE_TEST_SUITE_P(Characters, EditedMemoryTest,
                         testing::Values("x", "\xc3\xa9", "\xd0\xb6"),
                         scriptOf);

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: terminal_test PROGRAM [gtest options]\n");
    return 2;
  }
  programPath = argv[1];
  return RUN_ALL_TESTS();
}
