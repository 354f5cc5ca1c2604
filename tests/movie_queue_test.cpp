/*
 * Checks a linked movie queue through its public operations: appending, looking up by name and
 * year, lending a movie to a callback, and replacing or removing by position. A typical test fills
 * a queue of its own with enqueueAll, acts on it, then compares what contentsOf or namesOf reads
 * back with an expected vector. Since that reading goes by size and getMovie alone, tests that
 * append conditionally or remove also ask hasConsistentLinks. Table-driven suites repeat one body
 * over matches, positions and removals.
 */
#include "model/movie_queue.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "case_name.h"
#include "queue_contents.h"

namespace {

using Names = std::vector<std::string>;

// Ranking and rating are fixed at 3 and "PG", so a test that must tell apart two movies of equal
// name and year builds the other one with different values.
Movie movieNamed(const std::string& name, std::int32_t year = 2000) {
  return Movie(name, year, 3, "PG");
}

class ThreeMovieQueueTest : public testing::Test {
 protected:
  void SetUp() override {
    enqueueAll(queue, {movieNamed("A"), movieNamed("B"), movieNamed("C")});
  }

  MovieQueue queue;
};

TEST(MovieQueueTest, NewQueueIsEmpty) {
  MovieQueue queue;
  EXPECT_TRUE(queue.isEmpty());
  EXPECT_EQ(queue.size(), 0);
  // Not found has to be -1, because 0 is the position of the head.
  EXPECT_EQ(findMovie(queue, "", 0), -1);
  EXPECT_TRUE(queue.hasConsistentLinks());
}

TEST(MovieQueueTest, PositionsCountFromTheHead) {
  MovieQueue queue;
  enqueueAll(queue, {Movie("Night Harbor", 1987, 3, "PG-13"),
                     Movie("Amber Fields", 2004, 5, "R")});
  EXPECT_FALSE(queue.isEmpty());
  EXPECT_EQ(queue.size(), 2);
  Movie second;
  queue.getMovie(1, second);
  EXPECT_EQ(second, Movie("Amber Fields", 2004, 5, "R"));
}

TEST_F(ThreeMovieQueueTest, LendMovieLendsTheMovieAtThePositionOnce) {
  std::vector<std::string> lent;
  // Appending to a vector instead of setting a variable makes a second call of the callback
  // visible as a second element.
  queue.lendMovie(1, [&](const Movie& movie) { lent.push_back(movie.name); });
  EXPECT_EQ(lent, Names{"B"});
}

TEST(MovieQueueTest, EnqueueAcceptsDuplicatesAndFindGivesTheFirst) {
  MovieQueue queue;
  enqueueAll(queue, {movieNamed("X", 1), movieNamed("M", 1990),
                     Movie("M", 1990, 5, "R")});
  EXPECT_EQ(queue.size(), 3);
  // The two movies named M of 1990 stand at positions 1 and 2; the earlier one wins.
  EXPECT_EQ(findMovie(queue, "M", 1990), 1);
}

TEST(MovieQueueTest, LendMovieNamedLendsWhatFindMovieFindsOnce) {
  MovieQueue queue;
  enqueueAll(queue, {movieNamed("X", 1), movieNamed("M", 1990),
                     Movie("M", 1990, 5, "R"), movieNamed("M", 1991)});
  std::vector<Movie> lent;
  const auto keep = [&](const Movie& movie) { lent.push_back(movie); };
  EXPECT_TRUE(queue.lendMovieNamed("M", 1990, keep));
  // Ranking 3 and "PG" show that the movie at position 1 was lent, not its duplicate with 5 and
  // "R".
  EXPECT_EQ(lent, std::vector<Movie>{movieNamed("M", 1990)});
  EXPECT_TRUE(queue.lendMovieNamed("M", 1991, keep));
  EXPECT_EQ(lent.back(), movieNamed("M", 1991));
  // Emptied here so that the final check proves none of the failed lookups called the callback.
  lent.clear();
  EXPECT_FALSE(queue.lendMovieNamed("M", 1992, keep));
  EXPECT_FALSE(queue.lendMovieNamed("m", 1990, keep));
  EXPECT_FALSE(MovieQueue().lendMovieNamed("", 0, keep));
  EXPECT_TRUE(lent.empty());
}

TEST(MovieQueueTest, FindMatchesNameBytesAndYearExactly) {
  MovieQueue queue;
  // The explicit length 5 keeps the zero byte and the "l" after it, which construction from a
  // plain C string would drop. The lone \xE9 in the last name is not valid UTF-8, so names have to
  // be compared as bytes.
  enqueueAll(queue, {movieNamed("Night Harbor", 1987),
                     movieNamed("night harbor", 1990),
                     movieNamed(std::string("Nul\0l", 5), -5),
                     movieNamed("\xC3\xA9t\xE9", 0)});
  EXPECT_EQ(findMovie(queue, "Night Harbor", 1987), 0);
  EXPECT_EQ(findMovie(queue, "night harbor", 1990), 1);
  EXPECT_EQ(findMovie(queue, std::string("Nul\0l", 5), -5), 2);
  EXPECT_EQ(findMovie(queue, "\xC3\xA9t\xE9", 0), 3);

  // Both halves exist in the queue, but in different movies: this spelling belongs to 1990, and
  // 1987 to the capitalized one. Name and year must match in the same movie.
  EXPECT_EQ(findMovie(queue, "night harbor", 1987), -1);
  EXPECT_EQ(findMovie(queue, "Night Harbor ", 1987), -1);
  EXPECT_EQ(findMovie(queue, " Night Harbor", 1987), -1);
  EXPECT_EQ(findMovie(queue, "Night Harbo", 1987), -1);
  EXPECT_EQ(findMovie(queue, "Night Harbor", 1988), -1);
  // A comparison that stopped at the zero byte would find position 2 here.
  EXPECT_EQ(findMovie(queue, "Nul", -5), -1);
}

// enqueueUnlessPresent does what findMovie and then enqueue do: a movie that
// matches one of the queue's, wherever it stands, leaves the queue as it was;
// any other is appended last.
struct UnlessPresentCase {
  // Serves as the test's name suffix too, so it must be unique and hold only characters GoogleTest
  // accepts there.
  const char* label;
  std::vector<Movie> before;
  // In the matching cases its ranking and rating differ from the stored movie's, so overwriting
  // instead of refusing would show.
  Movie added;
  bool appended;
};

void PrintTo(const UnlessPresentCase& c, std::ostream* out) { *out << c.label; }

class EnqueueUnlessPresentTest
    : public testing::TestWithParam<UnlessPresentCase> {};

TEST_P(EnqueueUnlessPresentTest, AppendsExactlyWhenFindMovieFindsNothing) {
  const UnlessPresentCase& c = GetParam();
  MovieQueue queue;
  enqueueAll(queue, c.before);
  EXPECT_EQ(findMovie(queue, c.added.name, c.added.year) == -1, c.appended);

  EXPECT_EQ(queue.enqueueUnlessPresent(c.added), c.appended);
  std::vector<Movie> expected = c.before;
  if (c.appended) expected.push_back(c.added);
  EXPECT_EQ(contentsOf(queue), expected);
  EXPECT_TRUE(queue.hasConsistentLinks());
  // One more append shows that the end of the queue is still right after either outcome.
  queue.enqueue(movieNamed("Last"));
  EXPECT_EQ(namesOf(queue).back(), "Last");
  EXPECT_TRUE(queue.hasConsistentLinks());
}

const std::vector<Movie> kThree = {movieNamed("A", 1), movieNamed("B", 2),
                                   movieNamed("C", 3)};

// SameNameOtherYear pairs B with 3, the year of C: no single movie has both, so it is appended at
// position 3. NamePrefix uses the empty name, which begins every name, so lengths must count as
// well.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnqueueUnlessPresentTest,
    testing::Values(
        UnlessPresentCase{"EmptyQueue", {}, Movie("A", 1, 5, "R"), true},
        UnlessPresentCase{"MatchAtTheHead", kThree, Movie("A", 1, 5, "R"),
                          false},
        UnlessPresentCase{"MatchInTheMiddle", kThree, Movie("B", 2, 5, "R"),
                          false},
        UnlessPresentCase{"MatchAtTheEnd", kThree, Movie("C", 3, 5, "R"),
                          false},
        UnlessPresentCase{"SameNameOtherYear", kThree, Movie("B", 3, 5, "R"),
                          true},
        UnlessPresentCase{"SameYearOtherCase", kThree, Movie("b", 2, 5, "R"),
                          true},
        UnlessPresentCase{"NamePrefix", kThree, Movie("", 1, 5, "R"), true},
        UnlessPresentCase{"LongNameMatch",
                          {movieNamed(std::string(40, 'x'), 9)},
                          Movie(std::string(40, 'x'), 9, 1, "G"),
                          false}),
    [](const testing::TestParamInfo<UnlessPresentCase>& info) {
      return std::string(info.param.label);
    });

// Every positional operation ignores a position outside 0 to size-1.
class OutOfRangeTest : public testing::TestWithParam<std::int32_t> {};

TEST_P(OutOfRangeTest, PositionalOperationsDoNothing) {
  const std::int32_t position = GetParam();
  MovieQueue queue;
  const std::vector<Movie> movies = {movieNamed("A"), movieNamed("B"),
                                     movieNamed("C")};
  enqueueAll(queue, movies);

  // These values differ from all three stored movies, so any write to the output argument would be
  // noticed.
  Movie untouched("kept", 7, 2, "G");
  queue.getMovie(position, untouched);
  EXPECT_EQ(untouched, Movie("kept", 7, 2, "G"));

  bool lent = false;
  queue.lendMovie(position, [&](const Movie&) { lent = true; });
  EXPECT_FALSE(lent);

  queue.setMovie(position, movieNamed("Z"));
  queue.removeAt(position);
  EXPECT_EQ(contentsOf(queue), movies);
  EXPECT_TRUE(queue.hasConsistentLinks());
}

// With three movies the valid positions are 0 to 2, so -1 and 3 are the nearest misses. At INT_MIN
// and INT_MAX, arithmetic such as position - 1 or position + 1 would overflow.
INSTANTIATE_TEST_SUITE_P(Positions, OutOfRangeTest,
                         testing::Values(-1, 3, 4, INT_MIN, INT_MAX),
                         [](const testing::TestParamInfo<int>& info) {
                           // The minus sign of a negative position is not allowed in a GoogleTest
                           // name, so the number is spelled out.
                           return spelledName(std::to_string(info.param));
                         });

TEST(MovieQueueTest, EmptyQueueIgnoresPositionZero) {
  MovieQueue queue;
  Movie untouched("kept", 7, 2, "G");
  queue.getMovie(0, untouched);
  queue.setMovie(0, movieNamed("Z"));
  queue.removeAt(0);
  EXPECT_EQ(untouched, Movie("kept", 7, 2, "G"));
  EXPECT_TRUE(queue.isEmpty());
}

TEST(MovieQueueTest, RemovingTheOnlyMovieEmptiesTheQueue) {
  MovieQueue queue;
  queue.enqueue(movieNamed("A"));
  // With one movie stored, 1 equals the size and is already out of range; only position 0 may
  // remove it.
  queue.removeAt(1);
  queue.removeAt(-1);
  EXPECT_EQ(queue.size(), 1);
  queue.removeAt(0);
  EXPECT_TRUE(queue.isEmpty());
  EXPECT_EQ(queue.size(), 0);
  // Appending after the last removal must start a new head, not link to the movie that is gone.
  queue.enqueue(movieNamed("B"));
  EXPECT_EQ(namesOf(queue), Names{"B"});
}

TEST_F(ThreeMovieQueueTest, SetMovieChangesOneMovieOnly) {
  queue.setMovie(1, Movie("Z", 1, 5, "R"));
  EXPECT_EQ(contentsOf(queue),
            (std::vector<Movie>{movieNamed("A"), Movie("Z", 1, 5, "R"),
                                movieNamed("C")}));
}

struct RemovalCase {
  std::int32_t position;
  Names remaining;
};

void PrintTo(const RemovalCase& c, std::ostream* out) {
  *out << "position " << c.position;
}

class RemovalTest : public testing::TestWithParam<RemovalCase> {};

TEST_P(RemovalTest, RelinksBothWaysAndKeepsAppendingAtTheEnd) {
  MovieQueue queue;
  enqueueAll(queue, {movieNamed("A"), movieNamed("B"), movieNamed("C")});
  queue.removeAt(GetParam().position);
  EXPECT_EQ(namesOf(queue), GetParam().remaining);
  EXPECT_TRUE(queue.hasConsistentLinks());

  // After position 2 is removed, B is the last movie and D has to be linked behind it.
  queue.enqueue(movieNamed("D"));
  Names expected = GetParam().remaining;
  expected.push_back("D");
  EXPECT_EQ(namesOf(queue), expected);
  EXPECT_TRUE(queue.hasConsistentLinks());

  // Drain from alternating ends and the middle until nothing is left.
  for (std::int32_t step = 0; !queue.isEmpty(); ++step) {
    const std::int32_t size = queue.size();
    // For B, C, D, step 0 removes position 2 (D), step 1 position 0 (B), and step 2 position 1 / 2
    // = 0 (C). Each formula stays within 0 to size - 1 while the queue is not empty.
    queue.removeAt(step % 3 == 0 ? size - 1 : (step % 3 == 1 ? 0 : size / 2));
    EXPECT_EQ(queue.size(), size - 1);
    EXPECT_TRUE(queue.hasConsistentLinks());
  }
}

// The three positions are the head, the middle and the end, which differ in the neighbours that
// need relinking.
INSTANTIATE_TEST_SUITE_P(Positions, RemovalTest,
                         testing::Values(RemovalCase{0, {"B", "C"}},
                                         RemovalCase{1, {"A", "C"}},
                                         RemovalCase{2, {"A", "B"}}),
                         [](const testing::TestParamInfo<RemovalCase>& info) {
                           return "Position" +
                                  std::to_string(info.param.position);
                         });

}  // namespace
