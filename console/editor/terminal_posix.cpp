// Trap the signals that stop or end the program, put the terminal's modes
// of before back, and let the signal do what it would have done; note the
// rest (a resume, a resize) for the loop.
#include "console/editor/terminal_posix.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <utility>
#include <vector>

#include "console/console_ends.h"
#include "console/descriptor_io.h"

namespace {

constexpr int kInput = 0;
constexpr int kOutput = 1;

// The terminal's modes before the editor touched them, and as the editor sets
// them; the signal handlers put them back. Written only while no handler of
// ours is installed, or (the editing modes) while `editing` is 0.
termios modesBefore{};
termios modesEditing{};
volatile sig_atomic_t editing = 0;    // the editor's modes are set, and kept
volatile sig_atomic_t continued = 0;  // resumed after a stop
volatile sig_atomic_t resized = 0;    // the window changed size
// The terminal marks what is pasted (bracketed paste) while an answer is
// edited, as shells have it do; only then.
volatile sig_atomic_t pasteMarked = 0;

constexpr std::string_view kMarkPastes = "\033[?2004h";
constexpr std::string_view kStopMarkingPastes = "\033[?2004l";

// The actions that the handlers replaced, given back at the end.
std::vector<std::pair<int, struct sigaction>> replacedActions;

// Whether the program's process group has the terminal: only then may it set
// the terminal's modes without being stopped for it, and only then are the
// editor's modes its own to set.
bool inForeground() { return tcgetpgrp(kInput) == getpgrp(); }

// For the signal handlers: the terminal stops marking pastes, for whoever
// reads it next, or starts again after a stop.
void writeFromHandler(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(kOutput, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}
void stopMarkingPastesFromHandler() {
  if (pasteMarked != 0) writeFromHandler(kStopMarkingPastes);
}
void markPastesAgainFromHandler() {
  if (pasteMarked != 0) writeFromHandler(kMarkPastes);
}

// Back in the foreground after a stop: the editor's modes again, and the
// marking of pastes, which the shell may have stopped while it had the
// terminal. In the background nothing: the modes of before stay until the
// program is brought back.
void takeTheTerminalBack() {
  if (!inForeground()) return;
  if (editing != 0) tcsetattr(kInput, TCSANOW, &modesEditing);
  markPastesAgainFromHandler();
}

// A signal that ends the program: the terminal gets its modes back first,
// then the signal does what it would have done.
void endWithModesRestored(int signo) {
  const int savedErrno = errno;
  stopMarkingPastesFromHandler();
  errno = savedErrno;
  tcsetattr(kInput, TCSANOW, &modesBefore);
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  sigemptyset(&defaults.sa_mask);
  sigaction(signo, &defaults, nullptr);
  // Blocked while this handler runs: it strikes as the handler returns.
  raise(signo);
}

// Ctrl-Z, or a read or a mode change from the background (SIGTTIN,
// SIGTTOU): the shell, and whoever has the terminal meanwhile, get it back
// as it was given; on `fg` the line being edited comes back too.
void stopWithModesRestored(int signo) {
  const int savedErrno = errno;
  // Raised first, while this handler blocks it: a resume that comes before
  // the stop has struck discards it, as it discards any pending stop, so a
  // `fg` typed early (the shell above may have stopped already) is never
  // missed.
  raise(signo);
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  sigemptyset(&defaults.sa_mask);
  struct sigaction ours {};
  sigaction(signo, &defaults, &ours);
  // From the background too: a mode change there would stop the program
  // with SIGTTOU, which is blocked here while this is a SIGTTOU's handler,
  // and otherwise ours.
  stopMarkingPastesFromHandler();
  tcsetattr(kInput, TCSANOW, &modesBefore);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signo);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stopped here until continued
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  sigaction(signo, &ours, nullptr);
  takeTheTerminalBack();
  continued = 1;
  errno = savedErrno;
}

// Continued after any stop, one of ours or not (SIGSTOP).
void resumeEditing(int /*signo*/) {
  const int savedErrno = errno;
  takeTheTerminalBack();
  continued = 1;
  errno = savedErrno;
}

void noteResize(int /*signo*/) { resized = 1; }

// The signals whose handlers the editor installs, each only where the
// program found its default action: one ignored (as under nohup) or handled
// by someone else stays so. Every signal whose default ends the program and
// that can be caught puts the modes back first.
struct HandledSignal {
  int number;
  void (*handler)(int);
};
constexpr std::array<HandledSignal, 21> kHandledSignals{{
    {SIGINT, endWithModesRestored},
    {SIGQUIT, endWithModesRestored},
    {SIGTERM, endWithModesRestored},
    {SIGHUP, endWithModesRestored},
    {SIGABRT, endWithModesRestored},
    {SIGALRM, endWithModesRestored},
    {SIGUSR1, endWithModesRestored},
    {SIGUSR2, endWithModesRestored},
    {SIGPIPE, endWithModesRestored},
    {SIGXCPU, endWithModesRestored},
    {SIGXFSZ, endWithModesRestored},
    {SIGVTALRM, endWithModesRestored},
    {SIGPROF, endWithModesRestored},
    // A fault in the program: the handler returns to the faulting
    // instruction, which faults again with the default action.
    {SIGSEGV, endWithModesRestored},
    {SIGBUS, endWithModesRestored},
    {SIGFPE, endWithModesRestored},
    {SIGILL, endWithModesRestored},
    {SIGTSTP, stopWithModesRestored},
    {SIGTTIN, stopWithModesRestored},
    {SIGTTOU, stopWithModesRestored},
    {SIGCONT, resumeEditing},
}};

void installHandlers() {
  const auto install = [](int number, void (*handler)(int)) {
    struct sigaction former {};
    if (sigaction(number, nullptr, &former) != 0 ||
        former.sa_handler != SIG_DFL) {
      return;
    }
    struct sigaction ours {};
    ours.sa_handler = handler;
    sigemptyset(&ours.sa_mask);
    // No SA_RESTART: a read interrupted by a resume or a resize returns, so
    // that the line can be drawn again.
    if (sigaction(number, &ours, nullptr) == 0) {
      try {
        replacedActions.emplace_back(number, former);
      } catch (...) {
        // No memory to remember it: ours stays to the end, which is what
        // it would have been given back at anyway, the default.
      }
    }
  };
  for (const HandledSignal& handled : kHandledSignals) {
    install(handled.number, handled.handler);
  }
  install(SIGWINCH, noteResize);
}

// Sets `modes` for the terminal, once the output written before is out.
void setModes(const termios& modes, int when) {
  while (tcsetattr(kInput, when, &modes) != 0) {
    if (errno != EINTR) throw ConsoleFault{ConsoleFault::Side::kInput, errno};
  }
}

}  // namespace

bool PosixTerminal::open() {
  if (opened) return true;
  if (tcgetattr(kInput, &modesBefore) != 0) return false;
  modesEditing = modesBefore;
  // Keys one by one as they are typed, not echoed by the terminal, nothing
  // taken by it (Ctrl-V, Ctrl-O, Ctrl-S and Ctrl-Q are the editor's). In
  // these modes carriage return and line feed come as typed, as shells'
  // editors take them: either is Enter, and after Ctrl-V either is part of
  // the answer.
  modesEditing.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
  modesEditing.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  modesEditing.c_cc[VMIN] = 1;
  modesEditing.c_cc[VTIME] = 0;
  installHandlers();
  opened = true;
  return true;
}

PosixTerminal::~PosixTerminal() {
  if (!opened) return;
  if (pasteMarked != 0) {
    pasteMarked = 0;
    writeFromHandler(kStopMarkingPastes);
  }
  editing = 0;
  // Once the output is out, and without flushing the input: keys typed
  // ahead of the program's end are the shell's.
  tcsetattr(kInput, TCSADRAIN, &modesBefore);
  for (const auto& [number, former] : replacedActions) {
    sigaction(number, &former, nullptr);
  }
  replacedActions.clear();
}

void PosixTerminal::enterEditingModes() {
  editing = 1;
  if (inForeground()) setModes(modesEditing, TCSADRAIN);
}

void PosixTerminal::markPastes(bool on) {
  if (on == (pasteMarked != 0)) return;
  // Noted before the request is out, so that a stop meanwhile stops the
  // marking again.
  pasteMarked = on ? 1 : 0;
  write(on ? kMarkPastes : kStopMarkingPastes);
}

void PosixTerminal::takeSignalKeysAsBytes(bool on) {
  // The handlers read the editing modes: changed while they leave them be.
  editing = 0;
  if (on) {
    modesEditing.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  } else {
    modesEditing.c_lflag |= modesBefore.c_lflag & ISIG;
  }
  editing = 1;
  if (inForeground()) setModes(modesEditing, TCSANOW);
}

int PosixTerminal::readByte(int waitMs,
                            const std::function<void()>& beforeWait) {
  while (true) {
    pollfd watched{kInput, POLLIN, 0};
    int ready = poll(&watched, 1, 0);
    if (ready == 0) {
      if (waitMs == 0) return TerminalPort::kNoByte;
      if (beforeWait) beforeWait();
      ready = poll(&watched, 1, waitMs);
      if (ready == 0) return TerminalPort::kNoByte;
    }
    if (ready < 0) {
      if (errno == EINTR) return TerminalPort::kSignalled;
      throw ConsoleFault{ConsoleFault::Side::kInput, errno};
    }
    unsigned char byte = 0;
    const ssize_t got = ::read(kInput, &byte, 1);
    if (got == 1) return byte;
    // In the editor's modes a read waits for one byte at least: a terminal
    // that gives none has been hung up, whichever of the two answers
    // (nothing, or EIO) the system gives first.
    if (got == 0) throw ConsoleFault{ConsoleFault::Side::kInput, EIO};
    if (errno == EINTR) return TerminalPort::kSignalled;
    // A terminal that a parent left non-blocking is waited for by poll.
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      throw ConsoleFault{ConsoleFault::Side::kInput, errno};
    }
  }
}

void PosixTerminal::write(std::string_view bytes) {
  if (bytes.empty()) return;
  const std::string_view pieces[] = {bytes};
  if (const int error = writeAll(kOutput, pieces)) {
    throw ConsoleFault{ConsoleFault::Side::kOutput, error};
  }
}

WindowSize PosixTerminal::windowSize() const {
  winsize size{};
  WindowSize window;
  if (ioctl(kOutput, TIOCGWINSZ, &size) == 0) {
    if (size.ws_col > 0) window.columns = size.ws_col;
    if (size.ws_row > 0) window.rows = size.ws_row;
  }
  return window;
}

SignalWork PosixTerminal::takeSignalWork() {
  SignalWork work;
  if (continued != 0) {
    continued = 0;
    work.resumed = true;
  }
  if (resized != 0) {
    resized = 0;
    work.resized = true;
  }
  return work;
}

TerminalPort PosixTerminal::port() {
  return TerminalPort{
      .readByte =
          [this](int waitMs, const std::function<void()>& beforeWait) {
            return readByte(waitMs, beforeWait);
          },
      .write = [this](std::string_view bytes) { write(bytes); },
      .windowSize = [this] { return windowSize(); },
      .takeSignalWork = [this] { return takeSignalWork(); },
      .takeSignalKeysAsBytes = [this](bool on) { takeSignalKeysAsBytes(on); },
      .markPastes = [this](bool on) { markPastes(on); },
  };
}
