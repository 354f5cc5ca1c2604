// Micro-benchmarks of the rating filter's listing over queues whose movies
// all share one rating, so that every movie is written: printQueue with a
// predicate, as the display menu calls it, beside one bare walk of the same
// queue, beside the same lines written again from memory (the cost of the
// writes alone), and beside the listing as first made, which copied every
// match into a queue of its own with enqueue and listed that.
//
// The listing writes its lines to file descriptor 1, whichever layer of the
// console does it, so descriptor 1 is pointed at /dev/null for the whole run:
// every line is a real write to /dev/null, as when the program's output is
// thrown away. The report goes to the descriptor 1 the process was started
// with, kept aside before the redirection.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "menu/movie_output.h"
#include "model/movie_queue.h"

namespace {

// The rating every movie of a queue holds, and one that none holds.
const std::string kSharedRating = "PG-13";
const std::string kMissingRating = "NC-17";

// Writes everything in `bytes` to `descriptor`, through short writes and
// interruptions; false on an error.
bool writeAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// An output stream buffer over a file descriptor, for the report: it must
// not go through std::cout, whose descriptor 1 the listing writes to.
class DescriptorBuffer : public std::streambuf {
 public:
  explicit DescriptorBuffer(int descriptor) : descriptor(descriptor) {
    setp(buffer.data(), buffer.data() + buffer.size());
  }
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;
  ~DescriptorBuffer() override { DescriptorBuffer::sync(); }

 protected:
  int_type overflow(int_type character) override {
    if (sync() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(character);
      pbump(1);
    }
    return traits_type::not_eof(character);
  }

  int sync() override {
    const std::string_view pending(pbase(),
                                   static_cast<std::size_t>(pptr() - pbase()));
    setp(buffer.data(), buffer.data() + buffer.size());
    return writeAll(descriptor, pending) ? 0 : -1;
  }

 private:
  int descriptor;
  std::array<char, 4096> buffer{};
};

std::string nameOf(std::uint32_t id) {
  static const char* const kTitles[] = {
      "The Harbor",  "Night Fields", "Silent River",  "Amber Garden",
      "Last Mirror", "Red Storm",    "Golden Empire", "Winter Shadow"};
  return "Reel " + std::to_string(100000 + id).substr(1) + ": " +
         kTitles[id % 8];
}

// A queue of `count` movies of the shared rating, built once on first use:
// appending to a list that holds only its head costs count^2/2 node visits,
// some fifteen seconds at 10^5 movies.
const MovieQueue& queueOf(std::uint32_t count) {
  static std::map<std::uint32_t, std::unique_ptr<MovieQueue>> built;
  std::unique_ptr<MovieQueue>& slot = built[count];
  if (!slot) {
    slot = std::make_unique<MovieQueue>();
    for (std::uint32_t i = 0; i < count; ++i) {
      slot->enqueue(Movie(nameOf(i), static_cast<std::int32_t>(1900 + i % 125),
                          static_cast<std::int32_t>(1 + i * 7 % 5),
                          kSharedRating));
    }
  }
  return *slot;
}

bool hasRating(const Movie& movie, const std::string& rating) {
  return movie.rating == rating;
}

void reportCounts(benchmark::State& state, double nodeVisits, double lines) {
  state.counters["node_visits"] = nodeVisits;
  state.counters["lines"] = lines;
}

// The listing as the display menu makes it: one walk, every movie shown.
void runFilter(benchmark::State& state, std::uint32_t count) {
  const MovieQueue& queue = queueOf(count);
  const std::string rating = kSharedRating;
  for (auto _ : state) {
    printQueue(queue, [&rating](const Movie& movie) {
      return hasRating(movie, rating);
    });
  }
  reportCounts(state, count, 1.0 + 5.0 * count);
}

// The same walk when no movie matches: the filter's own cost, with one
// separator line as its only output.
void runFilterNoMatch(benchmark::State& state, std::uint32_t count) {
  const MovieQueue& queue = queueOf(count);
  const std::string rating = kMissingRating;
  for (auto _ : state) {
    printQueue(queue, [&rating](const Movie& movie) {
      return hasRating(movie, rating);
    });
  }
  reportCounts(state, count, 1.0);
}

// The listing as first made: every match copied into a queue of its own
// with enqueue, which walks the growing copy each time, then that queue
// listed and freed. n visits to find the k matches, k(k-1)/2 to append them,
// k to list them.
void runCopyThenPrint(benchmark::State& state, std::uint32_t count) {
  const MovieQueue& queue = queueOf(count);
  const std::string rating = kSharedRating;
  for (auto _ : state) {
    MovieQueue matches;
    queue.forEachMovie([&](const Movie& movie) {
      if (hasRating(movie, rating)) matches.enqueue(movie);
    });
    printQueue(matches);
  }
  const double matches = count;
  reportCounts(state, count + matches * (matches - 1) / 2 + matches,
               1.0 + 5.0 * count);
}

// The lines of `queue`'s filtered listing, each with its newline, exactly as
// printQueue writes them: captured from one run of it into a file.
std::vector<std::string> listingLines(const MovieQueue& queue) {
  std::FILE* capture = std::tmpfile();
  if (capture == nullptr) return {};
  const int captureFd = fileno(capture);
  const int nullFd = ::dup(STDOUT_FILENO);
  ::dup2(captureFd, STDOUT_FILENO);
  const std::string rating = kSharedRating;
  printQueue(queue, [&rating](const Movie& movie) {
    return hasRating(movie, rating);
  });
  ::dup2(nullFd, STDOUT_FILENO);
  ::close(nullFd);

  std::string bytes;
  std::array<char, 65536> chunk{};
  ::lseek(captureFd, 0, SEEK_SET);
  for (ssize_t got = 0;
       (got = ::read(captureFd, chunk.data(), chunk.size())) > 0;) {
    bytes.append(chunk.data(), static_cast<std::size_t>(got));
  }
  std::fclose(capture);

  std::vector<std::string> lines;
  for (std::size_t begin = 0; begin < bytes.size();) {
    const std::size_t end = bytes.find('\n', begin);
    const std::size_t stop = end == std::string::npos ? bytes.size() : end + 1;
    lines.push_back(bytes.substr(begin, stop - begin));
    begin = stop;
  }
  return lines;
}

// The floor of the listing: the same lines written again from memory, one
// write per line, as the listing itself writes them.
void runWriteFloor(benchmark::State& state, std::uint32_t count) {
  const std::vector<std::string> lines = listingLines(queueOf(count));
  if (lines.size() != 1 + 5 * static_cast<std::size_t>(count)) {
    state.SkipWithError("the captured listing has not 5 lines per movie");
    return;
  }
  for (auto _ : state) {
    for (const std::string& line : lines) {
      if (!writeAll(STDOUT_FILENO, line)) {
        state.SkipWithError("a write to standard output failed");
        return;
      }
    }
  }
  reportCounts(state, 0.0, static_cast<double>(lines.size()));
}

// The least any listing of the queue must do: follow every link once.
void runWalk(benchmark::State& state, std::uint32_t count) {
  const MovieQueue& queue = queueOf(count);
  for (auto _ : state) benchmark::DoNotOptimize(queue.size());
  reportCounts(state, count, 0.0);
}

// The same walk through forEachMovie, as the listing walks, visiting each
// movie with nothing to do.
void runVisit(benchmark::State& state, std::uint32_t count) {
  const MovieQueue& queue = queueOf(count);
  for (auto _ : state) {
    queue.forEachMovie(
        [](const Movie& movie) { benchmark::DoNotOptimize(movie.ranking); });
  }
  reportCounts(state, count, 0.0);
}

void add(const std::string& name,
         void (*runner)(benchmark::State&, std::uint32_t),
         std::uint32_t count) {
  benchmark::RegisterBenchmark(name.c_str(), runner, count)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
}

void registerAll() {
  for (const std::uint32_t count : {1000U, 10000U, 40000U, 100000U}) {
    const std::string size = "/" + std::to_string(count);
    add("filter/print" + size, runFilter, count);
    add("filter/write_floor" + size, runWriteFloor, count);
    add("filter/no_match" + size, runFilterNoMatch, count);
    // At 10^5 movies one listing as first made takes about half a minute.
    if (count < 100000) {
      add("filter/copy_then_print" + size, runCopyThenPrint, count);
    }
    add("walk/size" + size, runWalk, count);
    add("walk/visit" + size, runVisit, count);
  }
}

bool wantsJson(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--benchmark_format=json") return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // The listing writes each line to descriptor 1 with write(2), as the
  // program does; descriptor 1 goes to /dev/null below, and the report to
  // the descriptor that was 1 before.
  const bool json = wantsJson(argc, argv);
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  const int reportFd = ::dup(STDOUT_FILENO);
  const int nullFd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (reportFd < 0 || nullFd < 0 || ::dup2(nullFd, STDOUT_FILENO) < 0) {
    std::perror("filter_bench: descriptor 1 onto /dev/null");
    return 1;
  }
  ::close(nullFd);

  DescriptorBuffer reportBuffer(reportFd);
  std::ostream report(&reportBuffer);
  report << std::unitbuf;  // each row as soon as it is measured
  std::unique_ptr<benchmark::BenchmarkReporter> reporter;
  if (json) {
    reporter = std::make_unique<benchmark::JSONReporter>();
  } else {
    reporter = std::make_unique<benchmark::ConsoleReporter>(
        ::isatty(reportFd) != 0 ? benchmark::ConsoleReporter::OO_Color
                                : benchmark::ConsoleReporter::OO_None);
  }
  reporter->SetOutputStream(&report);
  benchmark::RunSpecifiedBenchmarks(reporter.get());
  benchmark::Shutdown();
  report.flush();
  return 0;
}
