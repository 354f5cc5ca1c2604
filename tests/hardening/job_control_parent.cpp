// A shell's job control cut down to what the terminal tests need to see: it
// runs a program as a job of its own, in the foreground of the terminal on
// its standard input, and reports how the job stops and ends together with
// the terminal's modes at that very moment. It never sets the modes itself,
// as an interactive shell does when a job stops or dies, so what it reports
// is what the program left behind.
//
//   job_control_parent REPORT [--nonblocking] PROGRAM [ARGUMENT...]
//
// Each event is one line appended to the file REPORT:
//   started PID               the job runs, in process group PID
//   stopped SIGNAL MODES      the program itself stopped, by signal SIGNAL
//   continued                 it was given the terminal back and continued
//   exited STATUS MODES       it ended with exit status STATUS
//   killed SIGNAL MODES       it was ended by signal SIGNAL
// MODES is `modes-kept` when the terminal's modes are those from before the
// job started, otherwise `modes-changed` and what differs. SIGUSR1 continues
// a stopped job in the foreground, as `fg` does. With --nonblocking the job
// gets its terminal in non-blocking mode. Once the job has ended this waits
// to be ended itself, so that the terminal stays on the screen to be read.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr int kTerminal = 0;

int reportFile = -1;

void report(const std::string& line) {
  const std::string whole = line + "\n";
  // One write a line, so that a reader polling the file never sees half.
  if (write(reportFile, whole.data(), whole.size()) < 0) {
    std::perror("job_control_parent: cannot write the report");
  }
}

std::string hex(unsigned long value) {
  char text[24];
  std::snprintf(text, sizeof text, "%#lx", value);
  return text;
}

// What differs between the modes `before` and those the terminal has now.
std::string modesAgainst(const termios& before) {
  termios now{};
  if (tcgetattr(kTerminal, &now) != 0) return "modes-unknown";
  std::string changes;
  const auto compare = [&changes](const char* name, unsigned long was,
                                  unsigned long is) {
    if (was != is) {
      changes += std::string(" ") + name + " " + hex(was) + "->" + hex(is);
    }
  };
  compare("iflag", before.c_iflag, now.c_iflag);
  compare("oflag", before.c_oflag, now.c_oflag);
  compare("cflag", before.c_cflag, now.c_cflag);
  compare("lflag", before.c_lflag, now.c_lflag);
  for (std::size_t i = 0; i < NCCS; ++i) {
    compare(("cc" + std::to_string(i)).c_str(), before.c_cc[i], now.c_cc[i]);
  }
  return changes.empty() ? "modes-kept" : "modes-changed" + changes;
}

// The signals a job-control shell keeps away from itself; the job gets them
// back at their defaults.
constexpr int kShellIgnores[] = {SIGTTOU, SIGTTIN, SIGTSTP, SIGINT, SIGQUIT};

[[noreturn]] void runJob(char** program, bool nonBlocking,
                         const sigset_t& formerMask) {
  setpgid(0, 0);
  tcsetpgrp(kTerminal, getpgrp());
  for (const int number : kShellIgnores) signal(number, SIG_DFL);
  sigprocmask(SIG_SETMASK, &formerMask, nullptr);
  if (nonBlocking) {
    const int flags = fcntl(kTerminal, F_GETFL);
    fcntl(kTerminal, F_SETFL, flags | O_NONBLOCK);
  }
  execvp(program[0], program);
  std::perror("job_control_parent: cannot run the program");
  _exit(127);
}

}  // namespace

int main(int argc, char** argv) {
  int first = 2;
  bool nonBlocking = false;
  if (argc > first && std::string_view(argv[first]) == "--nonblocking") {
    nonBlocking = true;
    ++first;
  }
  if (argc <= first) {
    std::fprintf(stderr,
                 "usage: job_control_parent REPORT [--nonblocking] PROGRAM "
                 "[ARGUMENT...]\n");
    return 2;
  }
  reportFile = open(argv[1], O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (reportFile < 0) {
    std::perror("job_control_parent: cannot open the report");
    return 2;
  }
  termios before{};
  if (tcgetattr(kTerminal, &before) != 0) {
    std::perror("job_control_parent: standard input is no terminal");
    return 2;
  }
  for (const int number : kShellIgnores) signal(number, SIG_IGN);
  // Taken only when asked for, by sigwait.
  sigset_t continueRequest;
  sigemptyset(&continueRequest);
  sigaddset(&continueRequest, SIGUSR1);
  sigset_t formerMask;
  sigprocmask(SIG_BLOCK, &continueRequest, &formerMask);

  const pid_t job = fork();
  if (job < 0) {
    std::perror("job_control_parent: cannot start the program");
    return 2;
  }
  if (job == 0) runJob(argv + first, nonBlocking, formerMask);
  // Done on both sides, so that neither waits for the other.
  setpgid(job, job);
  tcsetpgrp(kTerminal, job);
  report("started " + std::to_string(job));

  while (true) {
    int status = 0;
    if (waitpid(job, &status, WUNTRACED) != job) {
      std::perror("job_control_parent: cannot wait for the program");
      return 2;
    }
    if (WIFSTOPPED(status)) {
      report("stopped " + std::to_string(WSTOPSIG(status)) + " " +
             modesAgainst(before));
      int taken = 0;
      sigwait(&continueRequest, &taken);
      tcsetpgrp(kTerminal, job);
      kill(-job, SIGCONT);
      report("continued");
      continue;
    }
    const std::string modes = modesAgainst(before);
    tcsetpgrp(kTerminal, getpgrp());
    if (WIFSIGNALED(status)) {
      report("killed " + std::to_string(WTERMSIG(status)) + " " + modes);
    } else {
      report("exited " + std::to_string(WEXITSTATUS(status)) + " " + modes);
    }
    break;
  }
  while (true) pause();
}
