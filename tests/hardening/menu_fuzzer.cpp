// libFuzzer target: arbitrary bytes are the whole standard input of one run of
// the main menu, in process. The run must return with the farewell as its
// last line, and the queue must stay sound after every action: its links
// agree both ways, no two movies share name and year, every ranking is 1 to
// 5, and the queue differs from what it was before the action in no way
// that one action could not make.
//
// The queue is looked at each time the menus ask standard input for another
// line; the menus only read between queue operations. Whenever a menu has
// just been written (the main menu, or the display menu), at most one
// action or one ordering has run since the menu before, so the two queues
// are compared: equal; one movie appended (add), replaced (edit) or taken
// out (remove); or rearranged as the exchange sort of one ordering would
// rearrange it, ties included.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "menu/main_menu.h"
#include "model/movie.h"
#include "model/movie_queue.h"
#include "tests/console_capture.h"

// All four fields. At namespace scope, where the standard algorithms find
// it next to Movie.
static bool operator==(const Movie& a, const Movie& b) {
  return std::tie(a.name, a.year, a.ranking, a.rating) ==
         std::tie(b.name, b.year, b.ranking, b.rating);
}

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "menu_fuzzer: %s\n", what);
  std::abort();
}

std::vector<Movie> contentsOf(const MovieQueue& queue) {
  std::vector<Movie> movies(static_cast<std::size_t>(queue.size()));
  for (std::size_t position = 0; position < movies.size(); ++position) {
    queue.getMovie(static_cast<std::int32_t>(position), movies[position]);
  }
  return movies;
}

// The exchange sort, as the orderings' results are defined: each position
// in turn takes, swapping, every later movie that is strictly better than
// the one it holds at that moment.
template <typename OutOfOrder>
std::vector<Movie> exchangeSorted(std::vector<Movie> movies,
                                  OutOfOrder outOfOrder) {
  for (std::size_t i = 0; i < movies.size(); ++i) {
    for (std::size_t j = i + 1; j < movies.size(); ++j) {
      if (outOfOrder(movies[i], movies[j])) std::swap(movies[i], movies[j]);
    }
  }
  return movies;
}

bool isOneOrdering(const std::vector<Movie>& before,
                   const std::vector<Movie>& after) {
  if (before.size() != after.size()) return false;
  return after == exchangeSorted(before,
                                 [](const Movie& i, const Movie& j) {
                                   return i.ranking < j.ranking;
                                 }) ||
         after == exchangeSorted(before,
                                 [](const Movie& i, const Movie& j) {
                                   return i.ranking > j.ranking;
                                 }) ||
         after == exchangeSorted(before, [](const Movie& i, const Movie& j) {
           return i.name > j.name;
         });
}

// True when one action, or one ordering, turns `before` into `after`.
bool isOneActionApart(const std::vector<Movie>& before,
                      const std::vector<Movie>& after) {
  auto samePrefix = [&](std::size_t length) {
    return std::equal(before.begin(),
                      before.begin() + static_cast<std::ptrdiff_t>(length),
                      after.begin());
  };
  if (after.size() == before.size() + 1) {  // added, at the end
    return samePrefix(before.size());
  }
  if (after.size() + 1 == before.size()) {  // removed, the rest closing up
    std::size_t at = 0;
    while (at < after.size() && before[at] == after[at]) ++at;
    const auto skipped = static_cast<std::ptrdiff_t>(at);
    return std::equal(after.begin() + skipped, after.end(),
                      before.begin() + skipped + 1);
  }
  if (after.size() != before.size()) return false;
  std::size_t changed = 0;  // edited in place, or left as it was
  for (std::size_t at = 0; at < after.size(); ++at) {
    if (before[at] != after[at]) ++changed;
  }
  return changed <= 1 || isOneOrdering(before, after);
}

void checkMovies(const std::vector<Movie>& movies) {
  std::set<std::pair<std::string_view, std::int32_t>> seen;
  for (const Movie& movie : movies) {
    if (movie.ranking < 1 || movie.ranking > 5) {
      fail("a movie holds a ranking outside 1 to 5");
    }
    if (!seen.emplace(movie.name, movie.year).second) {
      fail("two movies share name and year");
    }
  }
}

// The menus as written just before their prompt. Names and ratings hold no
// newline, so only the program itself writes these lines.
constexpr std::string_view kMainMenuShown =
    "\n1. Display Movie Queue\n2. Add Movie to Queue\n3. Edit Movie in Queue\n"
    "4. Remove Movie from Queue\n5. Search for Movie in Queue\n"
    "6. Exit Program\n\nEnter option: ";
constexpr std::string_view kDisplayMenuShown =
    "\nDisplay options:\n\n1. Highest to Lowest Ranking\n"
    "2. Lowest to Highest Ranking\n3. Filter by Rating\n"
    "4. Sorted movie queue\n5. Exit Display Menu\n\nEnter option: ";

// The line end and the farewell that close every run.
constexpr std::string_view kLeft = "\nExit Program. Good Bye!\n";

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() &&
         text.substr(text.size() - end.size()) == end;
}

// Keeps only the beginning and the end of what the run writes: all the
// checks need, in memory that stays small however long the run's output.
class OutputEnds {
 public:
  static constexpr std::size_t kKept = 256;

  const std::string& beginning() const { return head; }
  std::string_view end() const {
    const std::string_view kept = tail;
    return kept.size() > kKept ? kept.substr(kept.size() - kKept) : kept;
  }

  void append(std::string_view written) {
    if (head.size() < kKept) {
      head += written.substr(0, kKept - head.size());
    }
    tail += written.size() > kKept ? written.substr(written.size() - kKept)
                                   : written;
    if (tail.size() > 8 * kKept) tail.erase(0, tail.size() - kKept);
  }

 private:
  std::string head;
  std::string tail;
};

// Follows the queue through the run: checked at every read, compared with
// its last state whenever a menu has just been written.
class QueueWatch {
 public:
  QueueWatch(const MovieQueue& watched, const OutputEnds& written)
      : queue(watched), output(written) {}

  void atRead() {
    if (!queue.hasConsistentLinks()) fail("queue links disagree");
    const std::string_view written = output.end();
    if (endsWith(written, kMainMenuShown) ||
        endsWith(written, kDisplayMenuShown)) {
      compareWithLast(contentsOf(queue));
    }
  }

  // After the run. Ended at a menu, with option 6 or by the end of the
  // input, it may have run one action since the menu before: once the input
  // has ended, the menu's own read never reaches the input. Ended at any
  // other prompt, the action it interrupted changed nothing.
  void atEnd() {
    if (!queue.hasConsistentLinks()) fail("queue links disagree");
    std::vector<Movie> movies = contentsOf(queue);
    const std::string_view written = output.end();
    if (endsWith(written, std::string(kMainMenuShown) + std::string(kLeft)) ||
        endsWith(written,
                 std::string(kDisplayMenuShown) + std::string(kLeft))) {
      compareWithLast(std::move(movies));
      return;
    }
    checkMovies(movies);
    if (movies != last) fail("an interrupted action changed the queue");
  }

 private:
  void compareWithLast(std::vector<Movie> movies) {
    checkMovies(movies);
    if (!isOneActionApart(last, movies)) {
      fail("the queue changed in a way no single action makes");
    }
    last = std::move(movies);
  }

  const MovieQueue& queue;
  const OutputEnds& output;
  std::vector<Movie> last;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  OutputEnds written;
  {
    MovieQueue movies;
    QueueWatch watch(movies, written);
    // Every line the menus read is a checkpoint.
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t next = 0;
    int status = 0;
    {
      ConsoleEndsSwap console(
          {.readLine =
               [&](std::string& line) {
                 watch.atRead();
                 return takeLine(input, next, line);
               },
           .write =
               [&](std::span<const std::string_view> pieces) {
                 for (const std::string_view piece : pieces) {
                   written.append(piece);
                 }
               },
           .report =
               [](std::span<const std::string_view> pieces) {
                 for (const std::string_view piece : pieces) {
                   std::fwrite(piece.data(), 1, piece.size(), stderr);
                 }
               }});
      status = runMainMenu(movies);
    }
    if (status != 0) fail("the run reported a fault");
    watch.atEnd();
  }
  // Whether by option 6 or by the end of the input, the run leaves from a
  // prompt: its line is ended, then the farewell is the last line.
  if (!written.beginning().starts_with(
          "Welcome to the Vidalto Movie Menu!\n")) {
    fail("the run does not begin with the greeting");
  }
  if (!endsWith(written.end(), ": " + std::string(kLeft))) {
    fail("the run does not end with a prompt's line and the farewell");
  }
  return 0;
}
