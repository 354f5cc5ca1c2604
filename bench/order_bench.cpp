// Micro-benchmarks of the orderings and of findMovie, each beside the floor
// it is judged against: std::stable_sort of the same movies for an ordering,
// a bare walk of the same list for findMovie, and the literal exchange sort
// as the "before".
//
// Building a queue with enqueue costs n^2/2 node visits on a list that holds
// only its head, so each queue is built once, on first use, and brought back
// to its starting arrangement between timed runs by an ordering on another
// field that every movie holds a distinct value of (its restore key). Timed
// regions are measured by hand, so that the restoring never counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "bench/allocation_count.h"
#include "bench/literal_exchange_sort.h"
#include "model/queue_order.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

// Titles of a few words, with the shared first words and lengths of real
// ones; distinct ids give distinct titles.
std::string titleOf(std::uint32_t id) {
  static const char* const kFirst[] = {
      "The",    "A",      "Night",  "Silent", "Amber",  "Return of the",
      "Last",   "Red",    "Under",  "Beyond", "Little", "Golden",
      "Winter", "Broken", "Secret", "Lost"};
  static const char* const kSecond[] = {"Harbor", "Fields", "River",  "Garden",
                                        "Road",   "Mirror", "Storm",  "Island",
                                        "Train",  "Letter", "Empire", "Shadow",
                                        "House",  "Circus", "Tide",   "Summer"};
  std::string title = kFirst[id % 16];
  title += ' ';
  title += kSecond[(id / 16) % 16];
  if (id >= 256) title += " " + std::to_string(id / 256 + 1);
  return title;
}

std::string ratingOf(std::uint32_t id) {
  static const char* const kRatings[] = {"G", "PG", "PG-13", "R", "NC-17"};
  return kRatings[id % 5];
}

constexpr std::uint32_t kTiedKeys = 5;  // rankings 1 to 5, or 5 titles

enum class Keys { kTied, kDistinct };

// How a queue is brought to its starting arrangement before a timed run.
enum class Start { kScrambled, kOrdered, kReversed };

const char* nameOf(Keys keys) {
  return keys == Keys::kTied ? "tied" : "distinct";
}

const char* nameOf(Start start) {
  switch (start) {
    case Start::kScrambled:
      return "scrambled";
    case Start::kOrdered:
      return "ordered";
    case Start::kReversed:
      return "reversed";
  }
  return "";
}

struct Ordering {
  const char* name;
  void (*sort)(MovieQueue&);
  bool (*comesFirst)(const Movie&, const Movie&);
  bool byName;
  void (*opposite)(MovieQueue&);  // the reverse order, for rankings only
};

const Ordering kOrderings[] = {
    {"descending", sortByRankingDescending,
     [](const Movie& a, const Movie& b) { return a.ranking > b.ranking; },
     false, sortByRankingAscending},
    {"ascending", sortByRankingAscending,
     [](const Movie& a, const Movie& b) { return a.ranking < b.ranking; },
     false, sortByRankingDescending},
    {"name", sortByName,
     [](const Movie& a, const Movie& b) { return a.name < b.name; }, true,
     nullptr},
};

// One queue, built once, with the memory it holds.
struct Fixture {
  MovieQueue queue;
  std::size_t queueBytes = 0;
  void (*restore)(MovieQueue&) = nullptr;  // back to the starting arrangement
};

std::vector<std::uint32_t> shuffled(std::uint32_t count, std::mt19937& random) {
  std::vector<std::uint32_t> ids(count);
  std::iota(ids.begin(), ids.end(), 0U);
  std::shuffle(ids.begin(), ids.end(), random);
  return ids;
}

// The movies of a queue for the ranking orderings: the names are the
// restore key (they sort in the order the movies were added), the rankings
// the key under test.
std::vector<Movie> rankingMovies(std::uint32_t count, Keys keys) {
  std::mt19937 random(count * 2 + (keys == Keys::kTied ? 0 : 1));
  const std::vector<std::uint32_t> ranks = shuffled(count, random);
  std::vector<Movie> movies;
  movies.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string reel = std::to_string(1000000 + i).substr(1);
    const auto ranking = static_cast<std::int32_t>(
        keys == Keys::kTied ? 1 + random() % kTiedKeys : 1 + ranks[i]);
    movies.emplace_back("Reel " + reel + ": " + titleOf(random() % 4096),
                        static_cast<std::int32_t>(1900 + i % 125), ranking,
                        ratingOf(random()));
  }
  return movies;
}

// The movies of a queue for the name ordering: the names are the key under
// test, the rankings the restore key. When `reversed`, restoring lists the
// names in descending order; otherwise in the order the movies were added.
std::vector<Movie> nameMovies(std::uint32_t count, Keys keys, bool reversed) {
  std::mt19937 random(count * 2 + (keys == Keys::kTied ? 0 : 1));
  const std::vector<std::uint32_t> ids = shuffled(count, random);
  std::vector<Movie> movies;
  movies.reserve(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    movies.emplace_back(
        titleOf(keys == Keys::kTied ? random() % kTiedKeys : ids[i]),
        static_cast<std::int32_t>(1900 + i % 125), static_cast<std::int32_t>(i),
        ratingOf(random()));
  }
  if (reversed) {
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0U);
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) {
      return movies[a].name > movies[b].name;
    });
    for (std::uint32_t rank = 0; rank < count; ++rank) {
      movies[order[rank]].ranking = static_cast<std::int32_t>(rank);
    }
  }
  return movies;
}

Fixture& fixture(const Ordering& ordering, Keys keys, Start start,
                 std::uint32_t count) {
  static std::map<std::string, std::unique_ptr<Fixture>> built;
  const bool reversedNames = ordering.byName && start == Start::kReversed;
  const std::string id = std::string(ordering.byName ? "name" : "ranking") +
                         (reversedNames ? "-reversed/" : "/") + nameOf(keys) +
                         "/" + std::to_string(count);
  std::unique_ptr<Fixture>& slot = built[id];
  if (!slot) {
    const std::vector<Movie> movies =
        ordering.byName ? nameMovies(count, keys, reversedNames)
                        : rankingMovies(count, keys);
    slot = std::make_unique<Fixture>();
    const std::size_t before = liveBytes();
    for (const Movie& movie : movies) slot->queue.enqueue(movie);
    slot->queueBytes = liveBytes() - before;
    slot->restore = ordering.byName ? sortByRankingAscending : sortByName;
  }
  return *slot;
}

// Brings the queue to the arrangement the timed run starts from.
void arrange(Fixture& fixture, const Ordering& ordering, Start start) {
  if (start == Start::kReversed && !ordering.byName) {
    ordering.opposite(fixture.queue);
  } else {
    fixture.restore(fixture.queue);
    if (start == Start::kOrdered) ordering.sort(fixture.queue);
  }
}

std::vector<Movie> contentsOf(const MovieQueue& queue) {
  std::vector<Movie> movies;
  queue.forEachMovie(
      [&movies](const Movie& movie) { movies.push_back(movie); });
  return movies;
}

void reportMemory(benchmark::State& state, std::size_t count,
                  std::size_t queueBytes, std::size_t extraBytes) {
  state.counters["queue_B/movie"] =
      static_cast<double>(queueBytes) / static_cast<double>(count);
  state.counters["extra_B/movie"] =
      static_cast<double>(extraBytes) / static_cast<double>(count);
}

void runOrdering(benchmark::State& state, const Ordering& ordering, Keys keys,
                 Start start, std::uint32_t count) {
  Fixture& fixture = ::fixture(ordering, keys, start, count);
  std::size_t extra = 0;
  for (auto _ : state) {
    arrange(fixture, ordering, start);
    const std::size_t live = liveBytes();
    resetPeakBytes();
    const Clock::time_point began = Clock::now();
    ordering.sort(fixture.queue);
    const Clock::time_point ended = Clock::now();
    state.SetIterationTime(seconds(ended - began));
    extra = std::max(extra, peakBytes() - live);
  }
  reportMemory(state, count, fixture.queueBytes, extra);
}

// The same movies in the same starting arrangement, as a vector that
// std::stable_sort orders by the same key, moving the movies themselves.
void runStableSort(benchmark::State& state, const Ordering& ordering, Keys keys,
                   Start start, std::uint32_t count) {
  Fixture& fixture = ::fixture(ordering, keys, start, count);
  arrange(fixture, ordering, start);
  const std::vector<Movie> starting = contentsOf(fixture.queue);
  std::vector<Movie> movies;
  std::size_t extra = 0;
  for (auto _ : state) {
    movies = starting;
    const std::size_t live = liveBytes();
    resetPeakBytes();
    const Clock::time_point began = Clock::now();
    std::stable_sort(movies.begin(), movies.end(), ordering.comesFirst);
    const Clock::time_point ended = Clock::now();
    state.SetIterationTime(seconds(ended - began));
    benchmark::DoNotOptimize(movies.data());
    extra = std::max(extra, peakBytes() - live);
  }
  reportMemory(state, count, fixture.queueBytes, extra);
}

// The comparison-sort floor without moving any movie: std::stable_sort of
// links to the same movies, in the same starting arrangement, by the same
// key.
void runStableSortLinks(benchmark::State& state, const Ordering& ordering,
                        Keys keys, Start start, std::uint32_t count) {
  Fixture& fixture = ::fixture(ordering, keys, start, count);
  arrange(fixture, ordering, start);
  std::vector<const Movie*> starting;
  fixture.queue.forEachMovie(
      [&starting](const Movie& movie) { starting.push_back(&movie); });
  std::vector<const Movie*> links;
  for (auto _ : state) {
    links = starting;
    const Clock::time_point began = Clock::now();
    std::stable_sort(links.begin(), links.end(),
                     [&ordering](const Movie* a, const Movie* b) {
                       return ordering.comesFirst(*a, *b);
                     });
    const Clock::time_point ended = Clock::now();
    state.SetIterationTime(seconds(ended - began));
    benchmark::DoNotOptimize(links.data());
  }
}

void runLiteral(benchmark::State& state, const Ordering& ordering, Keys keys,
                Start start, std::uint32_t count) {
  Fixture& fixture = ::fixture(ordering, keys, start, count);
  const auto outOfOrder = [&ordering](const Movie& i, const Movie& j) {
    return ordering.comesFirst(j, i);
  };
  for (auto _ : state) {
    arrange(fixture, ordering, start);
    const Clock::time_point began = Clock::now();
    literalExchangeSort(fixture.queue, outOfOrder);
    const Clock::time_point ended = Clock::now();
    state.SetIterationTime(seconds(ended - began));
  }
}

// The lookups run over the queue of distinct names that the name ordering
// uses, in whatever order the orderings left it; years repeat every 125
// movies, so some movies of every other name share the year looked for.
MovieQueue& lookupQueue(std::uint32_t count) {
  return fixture(kOrderings[2], Keys::kDistinct, Start::kScrambled, count)
      .queue;
}

void runFindLast(benchmark::State& state, std::uint32_t count) {
  const MovieQueue& queue = lookupQueue(count);
  Movie last;
  queue.getMovie(queue.size() - 1, last);
  for (auto _ : state) {
    benchmark::DoNotOptimize(findMovie(queue, last.name, last.year));
  }
}

void runFindMissing(benchmark::State& state, std::uint32_t count) {
  const MovieQueue& queue = lookupQueue(count);
  Movie last;
  queue.getMovie(queue.size() - 1, last);
  const std::string missing = last.name + " (unreleased)";
  for (auto _ : state) {
    benchmark::DoNotOptimize(findMovie(queue, missing, last.year));
  }
}

// The least any lookup must do: follow every link once.
void runWalk(benchmark::State& state, std::uint32_t count) {
  const MovieQueue& queue = lookupQueue(count);
  for (auto _ : state) benchmark::DoNotOptimize(queue.size());
}

using Runner = void (*)(benchmark::State&, const Ordering&, Keys, Start,
                        std::uint32_t);

void registerOrdering(const char* kind, Runner runner, const Ordering& ordering,
                      Keys keys, Start start, std::uint32_t count) {
  const std::string name = std::string(kind) + "/" + ordering.name + "/" +
                           nameOf(keys) + "/" + nameOf(start) + "/" +
                           std::to_string(count);
  benchmark::RegisterBenchmark(name.c_str(), runner, ordering, keys, start,
                               count)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

void registerAll() {
  for (const std::uint32_t count : {1000U, 10000U, 40000U, 100000U}) {
    for (const Ordering& ordering : kOrderings) {
      for (const Keys keys : {Keys::kTied, Keys::kDistinct}) {
        for (const Start start :
             {Start::kScrambled, Start::kOrdered, Start::kReversed}) {
          registerOrdering("order", runOrdering, ordering, keys, start, count);
          registerOrdering("stable_sort", runStableSort, ordering, keys, start,
                           count);
        }
        registerOrdering("stable_sort_links", runStableSortLinks, ordering,
                         keys, Start::kScrambled, count);
        if (count == 1000) {
          registerOrdering("literal_exchange", runLiteral, ordering, keys,
                           Start::kScrambled, count);
        }
      }
    }
  }
  for (const std::uint32_t count : {10000U, 100000U}) {
    const std::string size = "/" + std::to_string(count);
    benchmark::RegisterBenchmark(("find/hit_at_end" + size).c_str(),
                                 runFindLast, count)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("find/miss" + size).c_str(), runFindMissing,
                                 count)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("walk" + size).c_str(), runWalk, count)
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  registerAll();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
