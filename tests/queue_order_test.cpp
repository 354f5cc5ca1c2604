#include "model/queue_order.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "queue_contents.h"

namespace {

using Names = std::vector<std::string>;

MovieQueue& fill(MovieQueue& queue, const std::vector<Movie>& movies) {
  enqueueAll(queue, movies);
  return queue;
}

TEST(QueueOrderTest, TiedRankingsComeOutInExchangeOrder) {
  MovieQueue queue;
  fill(queue, {Movie("A", 1, 4, "G"), Movie("B", 2, 4, "G"),
               Movie("C", 3, 5, "G")});
  sortByRankingDescending(queue);
  EXPECT_EQ(namesOf(queue), (Names{"C", "B", "A"}));
  sortByRankingAscending(queue);
  EXPECT_EQ(namesOf(queue), (Names{"B", "A", "C"}));
}

TEST(QueueOrderTest, AscendingMovesNothingInAnOrderedQueue) {
  MovieQueue queue;
  fill(queue, {Movie("A", 1, 4, "G"), Movie("B", 2, 4, "G"),
               Movie("C", 3, 5, "G")});
  sortByRankingAscending(queue);
  EXPECT_EQ(namesOf(queue), (Names{"A", "B", "C"}));
}

TEST(QueueOrderTest, EqualNamesCanSwapTheirOrder) {
  MovieQueue queue;
  fill(queue, {Movie("M", 2009, 1, "P"), Movie("M", 1990, 2, "Q"),
               Movie("B", 2000, 3, "R")});
  sortByName(queue);
  EXPECT_EQ(contentsOf(queue),
            (std::vector<Movie>{Movie("B", 2000, 3, "R"),
                                Movie("M", 1990, 2, "Q"),
                                Movie("M", 2009, 1, "P")}));
}

TEST(QueueOrderTest, NamesCompareAsUnsignedBytes) {
  MovieQueue queue;
  fill(queue, {Movie("b", 0, 1, ""), Movie("\xE9", 0, 1, ""),
               Movie("Ab", 0, 1, ""), Movie("A", 0, 1, ""),
               Movie("B", 0, 1, ""), Movie("", 0, 1, ""),
               Movie(" z", 0, 1, "")});
  sortByName(queue);
  EXPECT_EQ(namesOf(queue),
            (Names{"", " z", "A", "Ab", "B", "b", "\xE9"}));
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

// The exchange sort exactly as the queue's users know it, through positions
// only: position i takes, one after another, each later movie that is
// strictly out of order with the movie it holds at that moment.
void referenceExchangeSort(
    MovieQueue& queue,
    const std::function<bool(const Movie&, const Movie&)>& outOfOrder) {
  for (std::int32_t i = 0; i < queue.size() - 1; ++i) {
    for (std::int32_t j = i + 1; j < queue.size(); ++j) {
      Movie movieI;
      Movie movieJ;
      queue.getMovie(i, movieI);
      queue.getMovie(j, movieJ);
      if (outOfOrder(movieI, movieJ)) {
        queue.setMovie(i, movieJ);
        queue.setMovie(j, movieI);
      }
    }
  }
}

struct Ordering {
  const char* name;
  void (*sort)(MovieQueue&);
  std::function<bool(const Movie&, const Movie&)> outOfOrder;
};

void PrintTo(const Ordering& ordering, std::ostream* out) {
  *out << ordering.name;
}

class OrderingPropertyTest : public testing::TestWithParam<Ordering> {};

// Random queues with few distinct keys, so that ties are everywhere; each
// ordering must give exactly what the exchange sort gives, and orderings
// chained one after another must too.
TEST_P(OrderingPropertyTest, MatchesTheExchangeSortOnTieHeavyQueues) {
  std::mt19937 random(20261222);
  const std::vector<std::string> names = {"M", "Ma", "b", "", "M "};
  for (int round = 0; round < 400; ++round) {
    const int size = static_cast<int>(random() % 61);
    const int rankings = 2 + static_cast<int>(random() % 2);
    std::vector<Movie> movies;
    for (int k = 0; k < size; ++k) {
      movies.emplace_back(names[random() % names.size()],
                          static_cast<std::int32_t>(k),
                          static_cast<std::int32_t>(1 + random() % rankings),
                          "R");
    }
    MovieQueue actual;
    MovieQueue expected;
    fill(actual, movies);
    fill(expected, movies);
    GetParam().sort(actual);
    referenceExchangeSort(expected, GetParam().outOfOrder);
    ASSERT_EQ(contentsOf(actual), contentsOf(expected))
        << GetParam().name << ", round " << round;
    ASSERT_TRUE(actual.hasConsistentLinks());

    // A second ordering starts from the order the first one left.
    sortByRankingDescending(actual);
    referenceExchangeSort(expected, [](const Movie& i, const Movie& j) {
      return i.ranking < j.ranking;
    });
    ASSERT_EQ(contentsOf(actual), contentsOf(expected))
        << GetParam().name << " then descending, round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(
    AllOrderings, OrderingPropertyTest,
    testing::Values(
        Ordering{"descending", sortByRankingDescending,
                 [](const Movie& i, const Movie& j) {
                   return i.ranking < j.ranking;
                 }},
        Ordering{"ascending", sortByRankingAscending,
                 [](const Movie& i, const Movie& j) {
                   return i.ranking > j.ranking;
                 }},
        Ordering{"name", sortByName,
                 [](const Movie& i, const Movie& j) { return i.name > j.name; }}),
    [](const testing::TestParamInfo<Ordering>& info) {
      return std::string(info.param.name);
    });

}  // namespace
