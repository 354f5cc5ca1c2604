// movie-menu against the system under it, end to end: memory that runs out,
// descriptors that do not block, and where its writes begin and end. Each
// case runs the real program in a child process with the descriptors and the
// limits of the case.
//
//   fault_test PROGRAM [gtest options]
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "address_limit.h"
#include "dialogue.h"

namespace {

using namespace dialogue;

const char* programPath = nullptr;

// A file of the test's own, deleted as soon as it is made.
class ScratchFile {
 public:
  ScratchFile() : file(std::tmpfile()) {}
  ~ScratchFile() {
    if (file != nullptr) std::fclose(file);
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  int descriptor() const { return fileno(file); }

  void write(std::string_view text) const {
    ASSERT_EQ(::pwrite(descriptor(), text.data(), text.size(),
                       ::lseek(descriptor(), 0, SEEK_END)),
              static_cast<ssize_t>(text.size()));
  }

  std::string contents() const {
    std::string text;
    char buffer[65536];
    off_t at = 0;
    ssize_t got = 0;
    while ((got = ::pread(descriptor(), buffer, sizeof buffer, at)) > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
      at += got;
    }
    return text;
  }

 private:
  std::FILE* file;
};

// Starts the program with `input`, `output` and `errors` as its standard
// descriptors, under an address-space limit of `addressSpaceKiB` unless that
// is 0. Returns its process id.
pid_t start(int input, int output, int errors, rlim_t addressSpaceKiB = 0) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (addressSpaceKiB != 0) {
      const rlimit limit{addressSpaceKiB * 1024, addressSpaceKiB * 1024};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
    }
    if (dup2(input, 0) < 0 || dup2(output, 1) < 0 || dup2(errors, 2) < 0) {
      _exit(126);
    }
    signal(SIGPIPE, SIG_DFL);
    execl(programPath, programPath, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Waits for `pid`; its exit status, or 128 plus the signal that ended it.
int exitStatus(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What the program writes for one added movie, from the main menu on.
std::string addedMovie() {
  return text(kMainMenu) + text(kOptionRead) + text(kAddPrompts) + "\n" +
         text(kAdded) + text(kActionDone);
}

std::string addAnswers(std::string_view name, int year, std::string_view rating,
                       int ranking) {
  return "2\n" + text(name) + "\n" + std::to_string(year) + "\n" +
         text(rating) + "\n" + std::to_string(ranking) + "\n";
}

// The greeting is written once; every run here ends at the exit option.
std::string leaving() { return text(kMainMenu) + text(kFarewell); }

class MemoryTest : public testing::Test {
 protected:
  void SetUp() override {
    if (kSanitized) GTEST_SKIP() << "no address-space limit under ASan";
  }
};

// A name of 60 MB can be read in 120 MB, but not also copied into the queue:
// the add is abandoned with the queue as it was, the dialogue goes on at the
// main menu, and the run ends with status 1 for the report it made.
TEST_F(MemoryTest, AddThatRunsOutOfMemoryLeavesTheQueueAsItWas) {
  ScratchFile input;
  ScratchFile output;
  ScratchFile errors;
  std::string hugeName;
  hugeName.append(60'000'000, 'x');
  input.write(addAnswers("Night Harbor", 1987, "PG-13", 3));
  input.write(addAnswers(hugeName, 2000, "R", 5));
  input.write("5\nNight Harbor\n1987\n1\n1\n5\n6\n");
  ::lseek(input.descriptor(), 0, SEEK_SET);

  const pid_t pid = start(input.descriptor(), output.descriptor(),
                          errors.descriptor(), 120'000);
  EXPECT_EQ(exitStatus(pid), 1);
  EXPECT_EQ(errors.contents(),
            "movie-menu: out of memory; the movie was not added\n");
  EXPECT_EQ(output.contents(),
            text(kGreeting) + addedMovie() +
                // The abandoned add: its questions and the empty line after
                // them, then no outcome.
                text(kMainMenu) + text(kOptionRead) + text(kAddPrompts) + "\n" +
                text(kActionDone) +
                // The movie added before is still there.
                text(kMainMenu) + text(kOptionRead) + text(kFindPrompts) +
                "\n" + information("Night Harbor", 1987, "PG-13", 3) +
                text(kActionDone) + text(kMainMenu) + text(kOptionRead) +
                text(kDisplayMenu) + text(kListed) + text(kSeparator) +
                listed("Night Harbor", 1987, "PG-13", 3) + text(kDisplayMenu) +
                text(kActionDone) + leaving());
}

// A line that cannot be held leaves the rest of it to be read as the answers
// to later questions: the run ends at once, saying why, with status 1.
TEST_F(MemoryTest, LineTooLongForMemoryEndsTheRun) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  ScratchFile output;
  ScratchFile errors;
  const pid_t pid =
      start(pipeEnds[0], output.descriptor(), errors.descriptor(), 100'000);
  close(pipeEnds[0]);

  // 200 MB of name, for as long as the program reads it.
  const std::string chunk(1 << 20, 'x');
  bool readerLeft = ::write(pipeEnds[1], "2\n", 2) != 2;
  for (int sent = 0; sent < 200 && !readerLeft; ++sent) {
    readerLeft = ::write(pipeEnds[1], chunk.data(), chunk.size()) !=
                 static_cast<ssize_t>(chunk.size());
  }
  if (!readerLeft) (void)!::write(pipeEnds[1], "\n1987\nR\n3\n6\n", 12);
  close(pipeEnds[1]);

  EXPECT_EQ(exitStatus(pid), 1);
  EXPECT_EQ(errors.contents(),
            "movie-menu: out of memory; a line of standard input is too long "
            "to hold\n");
  EXPECT_EQ(output.contents(), text(kGreeting) + text(kMainMenu) +
                                   text(kOptionRead) + "Enter Movie Name: \n");
}

// Sets O_NONBLOCK on the open file description behind `descriptor`, which
// the child shares, as a parent process that hands over such a pipe does.
void makeNonBlocking(int descriptor) {
  const int flags = fcntl(descriptor, F_GETFL);
  ASSERT_EQ(fcntl(descriptor, F_SETFL, flags | O_NONBLOCK), 0);
}

// Starts the program with `input` and `errors` as its standard input and
// error, and as its standard output the writing end of a pipe that does not
// block, holding `pipeSize` bytes where the system lets a pipe's size be
// set (Linux) and that is not 0. Sets `reader` to the pipe's reading end,
// the test's to read and close (-1 when no pipe could be made).
pid_t startIntoNonBlockingPipe(int input, int errors, int& reader,
                               int pipeSize = 0) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  makeNonBlocking(pipeEnds[1]);
#ifdef F_SETPIPE_SZ
  if (pipeSize != 0) fcntl(pipeEnds[1], F_SETPIPE_SZ, pipeSize);
#endif
  const pid_t pid = start(input, pipeEnds[1], errors);
  close(pipeEnds[1]);
  reader = pipeEnds[0];
  return pid;
}

// Everything read from `descriptor` until its end, at most `chunk` bytes a
// read, pausing for a millisecond after every `readsPerPause` reads (never
// for 0).
std::string readToEnd(int descriptor, std::size_t chunk,
                      int readsPerPause = 0) {
  std::string received;
  std::vector<char> buffer(chunk);
  ssize_t got = 0;
  for (int reads = 1; (got = ::read(descriptor, buffer.data(), chunk)) != 0;
       ++reads) {
    if (got < 0) {
      if (errno == EINTR) continue;
      ADD_FAILURE() << "read: " << std::strerror(errno);
      break;
    }
    received.append(buffer.data(), static_cast<std::size_t>(got));
    if (readsPerPause != 0 && reads % readsPerPause == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  return received;
}

// Answers that arrive in parts, with pauses, on a pipe that does not block:
// a read finding nothing yet is no end of the input.
TEST(NonBlockingTest, InputWaitsForAnswersThatComeLate) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  makeNonBlocking(pipeEnds[0]);
  ScratchFile output;
  ScratchFile errors;
  const pid_t pid =
      start(pipeEnds[0], output.descriptor(), errors.descriptor());
  close(pipeEnds[0]);

  for (const std::string_view part :
       {"2\nNight Ha", "rbor\n1987\n", "PG-13\n3\n5\nNight Harbor\n1987\n",
        "6\n"}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_EQ(::write(pipeEnds[1], part.data(), part.size()),
              static_cast<ssize_t>(part.size()));
  }
  close(pipeEnds[1]);

  EXPECT_EQ(exitStatus(pid), 0);
  EXPECT_EQ(errors.contents(), "");
  EXPECT_EQ(output.contents(),
            text(kGreeting) + addedMovie() + text(kMainMenu) +
                text(kOptionRead) + text(kFindPrompts) + "\n" +
                information("Night Harbor", 1987, "PG-13", 3) +
                text(kActionDone) + leaving());
}

// A byte-order mark at the start of the input whose bytes come one read at a
// time, as from a pipe whose writer pauses: the first answer is still the
// option 2, not the mark's bytes before it.
TEST(ByteOrderMarkTest, MarkThatComesInPartsIsNoPartOfTheFirstAnswer) {
  int pipeEnds[2];
  // The program must not hold the writing end: a dialogue that goes wrong
  // then meets the end of its input instead of waiting for ever.
  ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
  ScratchFile output;
  ScratchFile errors;
  const pid_t pid =
      start(pipeEnds[0], output.descriptor(), errors.descriptor());
  close(pipeEnds[0]);

  for (const std::string_view part : {"\xEF", "\xBB",
                                      "\xBF"
                                      "2\nNight Harbor\n1987\nPG-13\n3\n6\n"}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    ASSERT_EQ(::write(pipeEnds[1], part.data(), part.size()),
              static_cast<ssize_t>(part.size()));
  }
  close(pipeEnds[1]);

  EXPECT_EQ(exitStatus(pid), 0);
  EXPECT_EQ(errors.contents(), "");
  EXPECT_EQ(output.contents(), text(kGreeting) + addedMovie() + leaving());
}

// Far more output than a pipe holds, on a pipe that does not block, to a
// reader that only starts after a second: every byte arrives.
TEST(NonBlockingTest, OutputWaitsForAReaderThatComesLate) {
  constexpr int kMovies = 3000;
  ScratchFile input;
  std::string expected = text(kGreeting);
  std::string listing;
  for (int year = 1; year <= kMovies; ++year) {
    input.write(addAnswers("Title", year, "G", 1));
    expected += addedMovie();
    listing += listed("Title", year, "G", 1);
  }
  input.write("1\n2\n5\n6\n");
  ::lseek(input.descriptor(), 0, SEEK_SET);
  expected += text(kMainMenu) + text(kOptionRead) + text(kDisplayMenu) +
              text(kListed) + text(kSeparator) + listing + text(kDisplayMenu) +
              text(kActionDone) + leaving();

  ScratchFile errors;
  int reader = -1;
  const pid_t pid =
      startIntoNonBlockingPipe(input.descriptor(), errors.descriptor(), reader);
  ASSERT_GE(reader, 0);

  std::this_thread::sleep_for(std::chrono::seconds(1));
  const std::string received = readToEnd(reader, 65536);
  close(reader);

  EXPECT_EQ(exitStatus(pid), 0);
  EXPECT_EQ(errors.contents(), "");
  ASSERT_GT(expected.size(), 10u * 65536);
  EXPECT_EQ(received.size(), expected.size());
  EXPECT_TRUE(received == expected) << "the output differs";
}

// Lines far longer than a pipe holds, on a pipe that does not block, to a
// reader that takes a little at a time: each such line goes out in many
// partial writes, some ending inside a piece of the line and some at its
// edge, and every byte must arrive once and in order. Lines beyond 64 KiB go
// out piece by piece; shorter ones are gathered into one buffer first, and
// a pipe of 16 KiB cuts them short too.
TEST(NonBlockingTest, LongLinesSplitAcrossPartialWritesArriveWhole) {
  struct Lengths {
    std::size_t name;
    std::size_t rating;
    int pipeSize;  // 0: the system's own
  };
  for (const Lengths lengths :
       {Lengths{std::size_t{300} * 1024, std::size_t{200} * 1024, 0},
        Lengths{std::size_t{60} * 1024, std::size_t{20} * 1024, 16 * 1024}}) {
    SCOPED_TRACE(testing::Message()
                 << "a name of " << lengths.name << " bytes, a rating of "
                 << lengths.rating);
    std::string name(lengths.name, 'n');
    std::string rating(lengths.rating, 'r');
    // Marks along both, so that a piece written twice, or skipped, cannot
    // go unseen however the writes fall.
    for (std::size_t at = 0; at < name.size(); at += 1000) name[at] = 'N';
    for (std::size_t at = 0; at < rating.size(); at += 777) rating[at] = 'R';
    ScratchFile input;
    input.write(addAnswers(name, 1987, rating, 4));
    input.write("5\n" + name + "\n1987\n1\n1\n5\n6\n");
    ::lseek(input.descriptor(), 0, SEEK_SET);
    const std::string expected =
        text(kGreeting) + addedMovie() + text(kMainMenu) + text(kOptionRead) +
        text(kFindPrompts) + "\n" + information(name, 1987, rating, 4) +
        text(kActionDone) + text(kMainMenu) + text(kOptionRead) +
        text(kDisplayMenu) + text(kListed) + text(kSeparator) +
        listed(name, 1987, rating, 4) + text(kDisplayMenu) + text(kActionDone) +
        leaving();

    ScratchFile errors;
    int reader = -1;
    const pid_t pid = startIntoNonBlockingPipe(
        input.descriptor(), errors.descriptor(), reader, lengths.pipeSize);
    ASSERT_GE(reader, 0);

    // Now and then a pause, so that the pipe is neither always full nor
    // always empty when the program writes.
    const std::string received = readToEnd(reader, 5000, 16);
    close(reader);

    EXPECT_EQ(exitStatus(pid), 0);
    EXPECT_EQ(errors.contents(), "");
    EXPECT_EQ(received.size(), expected.size());
    const auto [differs, _] = std::mismatch(received.begin(), received.end(),
                                            expected.begin(), expected.end());
    EXPECT_TRUE(received == expected)
        << "the output differs from byte " << (differs - received.begin());
  }
}

// Standard output as a socket that keeps the boundaries of every write: each
// record must be one whole line with its newline, or one whole prompt, also
// for lines of 4 KiB and of 100 KiB.
TEST(WriteTest, EachLineAndEachPromptIsOneWrite) {
  const std::string name(4096, 'n');
  const std::string rating(std::size_t{100} * 1024, 'r');
  ScratchFile input;
  input.write(addAnswers(name, 1987, rating, 4));
  input.write("5\n" + name + "\n1987\n1\n3\n" + rating + "\n5\n6\n");
  ::lseek(input.descriptor(), 0, SEEK_SET);

  int sockets[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, sockets), 0);
  const int bufferSize = 4 << 20;
  setsockopt(sockets[0], SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof bufferSize);
  setsockopt(sockets[1], SOL_SOCKET, SO_SNDBUF, &bufferSize, sizeof bufferSize);
  ScratchFile errors;
  const pid_t pid = start(input.descriptor(), sockets[1], errors.descriptor());
  close(sockets[1]);

  std::vector<std::string> records;
  std::vector<char> buffer(1 << 20);
  ssize_t got = 0;
  while ((got = ::recv(sockets[0], buffer.data(), buffer.size(), 0)) != 0) {
    if (got < 0) {
      ASSERT_EQ(errno, EINTR);
      continue;
    }
    records.emplace_back(buffer.data(), static_cast<std::size_t>(got));
  }
  close(sockets[0]);
  ASSERT_EQ(exitStatus(pid), 0);
  EXPECT_EQ(errors.contents(), "");

  std::string whole;
  for (const std::string& record : records) {
    whole += record;
    const std::size_t newline = record.find('\n');
    if (newline == std::string::npos) {
      EXPECT_TRUE(record.ends_with(": ")) << "a part of a line: " << record;
    } else {
      EXPECT_EQ(newline, record.size() - 1)
          << "more than one line in one write";
    }
  }
  const std::string expected =
      text(kGreeting) + addedMovie() + text(kMainMenu) + text(kOptionRead) +
      text(kFindPrompts) + "\n" + information(name, 1987, rating, 4) +
      text(kActionDone) + text(kMainMenu) + text(kOptionRead) +
      text(kDisplayMenu) + "Enter rating: " + filteredBy(rating) +
      text(kSeparator) + listed(name, 1987, rating, 4) + text(kDisplayMenu) +
      text(kActionDone) + leaving();
  EXPECT_TRUE(whole == expected) << "the output differs";
  for (const std::string& line :
       {name + "\n", "Movie name: " + name + "\n", "Rated: " + rating + "\n",
        filteredBy(rating)}) {
    EXPECT_NE(std::find(records.begin(), records.end(), line), records.end())
        << "not written in one piece: " << line.substr(0, 40) << "...";
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: fault_test PROGRAM [gtest options]\n");
    return 2;
  }
  programPath = argv[1];
  // A program that leaves early must fail the case, not end the test by
  // SIGPIPE; the program itself starts with the default again.
  signal(SIGPIPE, SIG_IGN);
  return RUN_ALL_TESTS();
}
