/*
 * Checks the three queue orderings down to where tied movies end up. Fixed cases pin small results
 * worked out by hand, while the parameterised test sorts a random queue with an ordering and its
 * twin with the exchange sort, then expects equal contents. The Ordering table pairs each sort
 * function with the comparison that drives the exchange sort, and serves both that test and the
 * one on text buffers. The orderings are not stable, so expected orders have to be traced swap by
 * swap.
 */
#include "model/queue_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/literal_exchange_sort.h"
#include "queue_contents.h"

namespace {

using Names = std::vector<std::string>;

MovieQueue& fill(MovieQueue& queue, const std::vector<Movie>& movies) {
  enqueueAll(queue, movies);
  return queue;
}

TEST(QueueOrderTest, TiedRankingsComeOutInExchangeOrder) {
  MovieQueue queue;
  fill(queue,
       {Movie("A", 1, 4, "G"), Movie("B", 2, 4, "G"), Movie("C", 3, 5, "G")});
  // A4 B4 C5: A and B tie and stay, then A swaps with C across B, which leaves C5 B4 A4 with the
  // tied pair reversed.
  sortByRankingDescending(queue);
  EXPECT_EQ(namesOf(queue), (Names{"C", "B", "A"}));
  // This starts from C5 B4 A4, not from the order of insertion. C swaps with B, then with A, which
  // gives B4 A4 C5.
  sortByRankingAscending(queue);
  EXPECT_EQ(namesOf(queue), (Names{"B", "A", "C"}));
}

TEST(QueueOrderTest, AscendingMovesNothingInAnOrderedQueue) {
  MovieQueue queue;
  fill(queue,
       {Movie("A", 1, 4, "G"), Movie("B", 2, 4, "G"), Movie("C", 3, 5, "G")});
  sortByRankingAscending(queue);
  EXPECT_EQ(namesOf(queue), (Names{"A", "B", "C"}));
}

// The two M movies tie, so only B forces a swap: it trades places with the first M (2009), which
// lands behind the M of 1990. The years tell the two apart.
TEST(QueueOrderTest, EqualNamesCanSwapTheirOrder) {
  MovieQueue queue;
  fill(queue, {Movie("M", 2009, 1, "P"), Movie("M", 1990, 2, "Q"),
               Movie("B", 2000, 3, "R")});
  sortByName(queue);
  EXPECT_EQ(contentsOf(queue), (std::vector<Movie>{Movie("B", 2000, 3, "R"),
                                                   Movie("M", 1990, 2, "Q"),
                                                   Movie("M", 2009, 1, "P")}));
}

// With signed characters the byte 0xE9 would be negative and sort ahead of the blank and the
// letters. The pair A and Ab also checks that a prefix comes before the longer name.
TEST(QueueOrderTest, NamesCompareAsUnsignedBytes) {
  MovieQueue queue;
  fill(queue,
       {Movie("b", 0, 1, ""), Movie("\xE9", 0, 1, ""), Movie("Ab", 0, 1, ""),
        Movie("A", 0, 1, ""), Movie("B", 0, 1, ""), Movie("", 0, 1, ""),
        Movie(" z", 0, 1, "")});
  sortByName(queue);
  EXPECT_EQ(namesOf(queue), (Names{"", " z", "A", "Ab", "B", "b", "\xE9"}));
}

TEST(QueueOrderTest, EmptyAndSingleQueuesStayAsTheyAre) {
  MovieQueue empty;
  sortByName(empty);
  sortByRankingDescending(empty);
  EXPECT_TRUE(empty.isEmpty());

  MovieQueue single;
  single.enqueue(Movie("A", 1, 2, "G"));
  sortByRankingAscending(single);
  EXPECT_EQ(contentsOf(single), std::vector<Movie>{Movie("A", 1, 2, "G")});
}

// The comparison takes the earlier movie first and the later one second, and is true when the two
// must be swapped. It has to describe the same order as the sort function, and the name has to be
// valid as part of a test name.
struct Ordering {
  const char* name;
  void (*sort)(MovieQueue&);
  std::function<bool(const Movie&, const Movie&)> outOfOrder;
};

void PrintTo(const Ordering& ordering, std::ostream* out) {
  *out << ordering.name;
}

class OrderingPropertyTest : public testing::TestWithParam<Ordering> {};

// Keys that stress the name order: prefixes, trailing blanks, capitals before
// small letters, bytes above 0x7F and zero bytes, names that agree in their
// first eight or sixteen bytes or stop short of them; then plain names when
// more are asked for.
std::vector<std::string> namePool(int count) {
  // The order of this list matters, because a small count keeps only its front: 5 gives the names
  // from M to the one with a trailing blank. Names with a zero byte pass their length, since a
  // plain literal would end at that byte.
  std::vector<std::string> names = {"M",
                                    "Ma",
                                    "b",
                                    "",
                                    "M ",
                                    "\xE9",
                                    "MA",
                                    "a",
                                    "Midnight",
                                    "Midnight Run",
                                    "Midnight run",
                                    "Midnigh",
                                    "Midnight\xE9",
                                    std::string("M\0", 2),
                                    std::string("Midnight\0", 9),
                                    "Midnight Express",
                                    "Midnight Express Run",
                                    "Midnight Expres",
                                    "Midnight Express\xE9",
                                    std::string("Midnight Express\0", 17)};
  const auto base = static_cast<int>(names.size());
  names.resize(static_cast<std::size_t>(std::min(count, base)));
  // Runs only for counts above the 20 listed names: 60 adds n20 to n59.
  for (int extra = base; extra < count; ++extra) {
    names.push_back("n" + std::to_string(extra));
  }
  return names;
}

// Declared ahead because the test below uses it, while its definition needs the table that follows
// the test.
const Ordering& anyOrdering(std::mt19937& random);

// Random queues drawn from few keys, so that ties are everywhere; each
// ordering must give exactly what the exchange sort gives, and orderings
// chained one after another must too. Small queues are many; the long ones
// reach deep rotations of a group and many groups at once.
TEST_P(OrderingPropertyTest, MatchesTheExchangeSortOnTieHeavyQueues) {
  struct Shape {
    int rounds;
    int minSize;
    int maxSize;
    int minKeys;
    int maxKeys;
  };
  constexpr Shape kShapes[] = {
      {400, 0, 60, 2, 5},
      {200, 0, 60, 6, 20},
      {24, 61, 300, 1, 6},
      {8, 200, 300, 20, 60},
  };
  // The fixed seed lets a failing round be repeated, and each ordering starts from the same seed.
  std::mt19937 random(20261222);
  // Runs on across the shapes, so rounds 0 to 399 belong to the first shape and 400 to 599 to the
  // second.
  int round = 0;
  for (const Shape& shape : kShapes) {
    for (int left = shape.rounds; left > 0; --left, ++round) {
      const int size =
          shape.minSize +
          static_cast<int>(random() % (shape.maxSize - shape.minSize + 1));
      const int keys =
          shape.minKeys +
          static_cast<int>(random() % (shape.maxKeys - shape.minKeys + 1));
      const std::vector<std::string> names = namePool(keys);
      std::vector<Movie> movies;
      movies.reserve(static_cast<std::size_t>(size));
      for (int k = 0; k < size; ++k) {
        // The year is the movie's place in the original queue, hence unique. Without it, tied
        // movies could be equal in every field and a wrong order among them would go unnoticed.
        movies.emplace_back(
            names[random() % names.size()], static_cast<std::int32_t>(k),
            static_cast<std::int32_t>(1 + random() % keys), "R");
      }
      MovieQueue actual;
      MovieQueue expected;
      fill(actual, movies);
      fill(expected, movies);
      GetParam().sort(actual);
      literalExchangeSort(expected, GetParam().outOfOrder);
      ASSERT_EQ(contentsOf(actual), contentsOf(expected))
          << GetParam().name << ", size " << size << ", round " << round;
      ASSERT_TRUE(actual.hasConsistentLinks());

      // A second ordering starts from the order the first one left.
      const Ordering& then = anyOrdering(random);
      then.sort(actual);
      literalExchangeSort(expected, then.outOfOrder);
      ASSERT_EQ(contentsOf(actual), contentsOf(expected))
          << GetParam().name << " then " << then.name << ", size " << size
          << ", round " << round;
    }
  }
}

// The comparisons are strict, so a tie is never out of order by itself. With >= in place of >, two
// movies of ranking 4 would be swapped and the expected order would change.
const Ordering kOrderings[] = {
    {"descending", sortByRankingDescending,
     [](const Movie& i, const Movie& j) { return i.ranking < j.ranking; }},
    {"ascending", sortByRankingAscending,
     [](const Movie& i, const Movie& j) { return i.ranking > j.ranking; }},
    {"name", sortByName,
     [](const Movie& i, const Movie& j) { return i.name > j.name; }},
};

const Ordering& anyOrdering(std::mt19937& random) {
  return kOrderings[random() % std::size(kOrderings)];
}

INSTANTIATE_TEST_SUITE_P(AllOrderings, OrderingPropertyTest,
                         testing::ValuesIn(kOrderings),
                         [](const testing::TestParamInfo<Ordering>& info) {
                           return std::string(info.param.name);
                         });

// An ordering moves each movie's text along with it. Were it copied
// instead, each node would keep its own buffer and take in another movie's
// characters, so a long name's buffer would stay behind with its node.
TEST(QueueOrderTest, TextTravelsWithItsMovieInsteadOfBeingCopied) {
  // Forty characters are too many for the usual in-object storage of short strings, so the text
  // has a heap buffer whose address survives a move.
  const std::string longA(40, 'a');
  const std::string longB(40, 'b');
  const std::string longC(40, 'c');
  MovieQueue queue;
  fill(queue, {Movie(longC, 1, 1, longA), Movie(longB, 2, 3, longB),
               Movie(longA, 3, 2, longC)});
  const auto buffers = [&queue] {
    // Keyed by name because positions change; the names must therefore differ. The pairs hold
    // addresses, so comparing two maps compares buffers, not characters.
    std::map<std::string, std::pair<const char*, const char*>> byName;
    queue.forEachMovie([&byName](const Movie& movie) {
      byName[movie.name] = {movie.name.data(), movie.rating.data()};
    });
    return byName;
  };
  const auto before = buffers();
  for (const Ordering& ordering : kOrderings) {
    const std::vector<Movie> was = contentsOf(queue);
    ordering.sort(queue);
    // Buffers trivially stay put if nothing moves, so each ordering must change the queue.
    // Rankings 1, 3, 2 ensure it: descending gives 3 2 1, ascending 1 2 3, and the name order then
    // 2 3 1.
    ASSERT_NE(contentsOf(queue), was) << ordering.name << " moved nothing";
    EXPECT_EQ(buffers(), before) << ordering.name;
  }
}

}  // namespace
