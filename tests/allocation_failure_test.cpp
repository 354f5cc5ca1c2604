// Memory running out at every place a session allocates: the session is run
// in process again and again, each time with one more allocation made to
// fail, until a run gets through with none failing. Whatever fails, the run
// must return normally, say on the report end that memory ran out, and leave
// a sound queue in which every movie is one that the session meant to store,
// never half of an edit. And no answer may reach a question it was not typed
// for: after the report, the run either ends at once or reads its next answer
// at the menu that the clean run read it at.
//
// This binary replaces the global operator new, so it is a program of its
// own; the line editor's cases (POSIX only) are in
// editor_allocation_failure_test.cpp.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "allocation_countdown.h"
#include "console_capture.h"
#include "menu/main_menu.h"
#include "model/movie_queue.h"
#include "queue_contents.h"

void* operator new(std::size_t size) {
  if (allocationsBeforeFailure == 0) {
    anyFailed = true;
    if (exhaustion == Exhaustion::kOneAllocation) allocationsBeforeFailure = -1;
    throw std::bad_alloc();
  }
  if (allocationsBeforeFailure > 0) --allocationsBeforeFailure;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

// Every other form goes through the one above, so that no allocation escapes
// the countdown and every block goes back the way it came (a sanitizer's own
// forms would pair its allocator with this free).
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return ::operator new(size, std::nothrow);
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}

namespace {

// Names and ratings longer than a string holds in place, so that every copy
// of them allocates.
const Movie kFirst("Night Harbor, the long version", 1987, 3,
                   "PG-13 for peril");
const Movie kSecond("Amber Fields, as first released", 2004, 5,
                    "R for a reason");
const Movie kSecondEdited("Amber Fields, the director's cut", 2005, 4,
                          "PG-13 for peril, and then some");

std::string answers(const Movie& movie, bool rankingFirst) {
  const std::string ranking = std::to_string(movie.ranking);
  return movie.name + "\n" + std::to_string(movie.year) + "\n" +
         (rankingFirst ? ranking + "\n" + movie.rating
                       : movie.rating + "\n" + ranking) +
         "\n";
}

// Two adds, every listing, a search, an edit, a search again and a remove.
std::string session() {
  return "2\n" + answers(kFirst, false) + "2\n" + answers(kSecond, false) +
         "1\n1\n2\n4\n3\n" + kFirst.rating + "\n5\n" +  //
         "5\n" + kSecond.name + "\n2004\n" +            //
         "3\n" + kSecond.name + "\n2004\n" + answers(kSecondEdited, true) +
         "5\n" + kSecondEdited.name + "\n2005\n" +  //
         "4\n" + kFirst.name + "\n1987\n6\n";
}

// Where the dialogue stood when a line of input was read, or a report
// written: how much output and how many reports had gone out by then.
struct Moment {
  std::size_t outputSize = 0;
  std::size_t errorsSize = 0;
};

struct SessionRun {
  int status = 0;
  std::string output;
  std::string errors;
  std::vector<Moment> reads;  // one per line asked for, in order
  std::vector<Moment> reports;
  std::vector<Movie> movies;
  bool linksAgree = true;
};

// The question that the read at `moment` answered: the prompt on the last
// line of output, and for an option prompt the last option of its menu too,
// which tells the main menu from the display menu.
std::string questionAt(const std::string& output, Moment moment) {
  const std::string_view shown(output.data(), moment.outputSize);
  const std::size_t promptStart = shown.rfind('\n') + 1;
  std::string question(shown.substr(promptStart));
  if (question == "Enter option: " && promptStart >= 2) {
    // "N. Exit ...", the empty line, then the prompt.
    const std::size_t optionEnd = promptStart - 2;
    const std::size_t optionStart = shown.rfind('\n', optionEnd - 1) + 1;
    question = std::string(shown.substr(optionStart, optionEnd - optionStart)) +
               " / " + question;
  }
  return question;
}

// One whole session in process, the k-th allocation of the run and maybe
// those after it failing (none for k < 0).
SessionRun runSession(long k, Exhaustion how) {
  SessionRun run;
  MovieQueue movies;
  {
    // Room for all the session writes, so that only the program's own
    // allocations are counted and made to fail.
    ConsoleCapture console(session(), 1 << 20);
    // Every read and report is noted on the way to the capture. Made before
    // the countdown starts, and with room for them all, so that noting them
    // allocates nothing the countdown would see.
    run.reads.reserve(256);
    run.reports.reserve(256);
    // A copy, not a reference: the swap below replaces what consoleEnds()
    // refers to.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const ConsoleEnds captured = consoleEnds();
    const auto now = [&console] {
      return Moment{console.output().size(), console.errors().size()};
    };
    const ConsoleEndsSwap noted(
        {.readLine =
             [&](std::string& line) {
               run.reads.push_back(now());
               return captured.readLine(line);
             },
         .write = captured.write,
         .report =
             [&](std::span<const std::string_view> pieces) {
               run.reports.push_back(now());
               captured.report(pieces);
             }});
    exhaustion = how;
    anyFailed = false;
    allocationsBeforeFailure = k;
    run.status = runMainMenu(movies);
    allocationsBeforeFailure = -1;
    run.output = console.output();
    run.errors = console.errors();
  }
  run.linksAgree = movies.hasConsistentLinks();
  run.movies = contentsOf(movies);
  return run;
}

bool sameMovie(const Movie& a, const Movie& b) {
  return a.name == b.name && a.year == b.year && a.ranking == b.ranking &&
         a.rating == b.rating;
}

bool isWholeMovieOfTheSession(const Movie& movie) {
  return sameMovie(movie, kFirst) || sameMovie(movie, kSecond) ||
         sameMovie(movie, kSecondEdited);
}

class AllocationFailureTest : public testing::TestWithParam<Exhaustion> {};

TEST_P(AllocationFailureTest, EveryAllocationOfASessionMayFail) {
  const SessionRun clean = runSession(-1, Exhaustion::kOneAllocation);
  ASSERT_EQ(clean.status, 0);
  ASSERT_EQ(clean.errors, "");
  ASSERT_EQ(clean.movies, std::vector<Movie>{kSecondEdited});

  long k = 0;
  for (;; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " fails");
    const SessionRun run = runSession(k, GetParam());
    if (!anyFailed) {
      // The session makes fewer allocations than that: the clean run again.
      EXPECT_EQ(run.output, clean.output);
      EXPECT_EQ(run.errors, "");
      break;
    }
    EXPECT_TRUE(run.linksAgree);
    if (run.errors.empty()) {
      // Some failures are met by the standard library itself, as a sort
      // that finds no scratch memory sorts in place: then nothing may show.
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.output, clean.output);
      EXPECT_EQ(run.movies, clean.movies);
      if (testing::Test::HasFailure()) break;
      continue;
    }
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> reports = linesOf(run.errors);
    for (const std::string& report : reports) {
      EXPECT_TRUE(report.starts_with("movie-menu: out of memory")) << report;
    }
    if (GetParam() == Exhaustion::kOneAllocation) {
      EXPECT_EQ(reports.size(), 1u) << run.errors;
      // An abandoned action leaves the dialogue going; only an answer that
      // could not be held ends it early.
      const bool readFailed = reports[0].ends_with("too long to hold");
      EXPECT_EQ(run.output.ends_with("Exit Program. Good Bye!\n"), !readFailed);
    }
    // Up to the first report the run went as the clean one did. After it,
    // either nothing more is read or written, or the next answer is read at
    // the same menu as in the clean run: the abandoned action had read all of
    // its answers, and none of them is left for another question.
    ASSERT_FALSE(run.reports.empty());
    const Moment fault = run.reports.front();
    std::size_t next = 0;
    while (next < run.reads.size() &&
           run.reads[next].errorsSize <= fault.errorsSize) {
      ++next;
    }
    ASSERT_LE(next, clean.reads.size());
    for (std::size_t read = 0; read < next; ++read) {
      EXPECT_EQ(questionAt(run.output, run.reads[read]),
                questionAt(clean.output, clean.reads[read]));
    }
    if (next == run.reads.size()) {
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.output.size(), fault.outputSize)
          << "the run went on after a fault that ended it";
    } else {
      ASSERT_LT(next, clean.reads.size()) << "more answers read than given";
      const std::string question = questionAt(run.output, run.reads[next]);
      EXPECT_TRUE(question.ends_with("Enter option: "))
          << "after the report, an answer went to \"" << question << "\"";
      EXPECT_EQ(question, questionAt(clean.output, clean.reads[next]))
          << "after the report, an answer went to another question";
    }
    std::set<std::pair<std::string, std::int32_t>> seen;
    for (const Movie& movie : run.movies) {
      EXPECT_TRUE(isWholeMovieOfTheSession(movie))
          << "a movie the session never stored: " << movie.name << ", "
          << movie.year << ", " << movie.ranking << ", " << movie.rating;
      EXPECT_TRUE(seen.emplace(movie.name, movie.year).second);
    }
    if (testing::Test::HasFailure()) break;
  }
  // The session allocates at dozens of places; a count near zero would mean
  // the failures never reached it.
  EXPECT_GT(k, 20);
}

INSTANTIATE_TEST_SUITE_P(Exhaustions, AllocationFailureTest,
                         testing::Values(Exhaustion::kOneAllocation,
                                         Exhaustion::kFromThenOn),
                         [](const testing::TestParamInfo<Exhaustion>& info) {
                           return exhaustionName(info.param);
                         });

}  // namespace
