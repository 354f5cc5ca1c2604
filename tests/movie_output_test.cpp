/*
 * Compares the complete console text of the two printing functions with literal expectations, so
 * one extra space, missing newline or wrong order fails a case. ConsoleCapture is created before
 * the printing call and its output read afterwards; its input is empty because printing asks
 * nothing. The queue cases cover the whole listing and the listing narrowed by a predicate, and
 * the last case covers the labelled form for a single movie.
 */
#include "menu/movie_output.h"

#include <gtest/gtest.h>

#include "console_capture.h"
#include "queue_contents.h"

namespace {

// Opens the listing once and then closes each movie, so three movies give four separators and an
// empty queue gives one.
constexpr const char* kSeparator = "----------------------------\n";

TEST(PrintQueueTest, EmptyQueueIsTheSeparatorAlone) {
  ConsoleCapture console("");
  MovieQueue queue;
  printQueue(queue);
  EXPECT_EQ(console.output(), kSeparator);
}

TEST(PrintQueueTest, FramesEveryMovieWithSeparators) {
  ConsoleCapture console("");
  MovieQueue queue;
  // The spaces in the name and rating must survive printing, which is why the expected text has
  // two spaces after "Rated:".
  enqueueAll(queue, {Movie("Night Harbor", 1987, 3, "PG-13"),
                     Movie(" Odd ", -5, 1, " R "), Movie("Top", 0, 5, "G")});
  printQueue(queue);
  EXPECT_EQ(console.output(),
            std::string(kSeparator) +
                "Night Harbor\nYear: 1987\nRated: PG-13\n"
                "Ranked: ***\n" +
                kSeparator + " Odd \nYear: -5\nRated:  R \nRanked: *\n" +
                kSeparator + "Top\nYear: 0\nRated: G\nRanked: *****\n" +
                kSeparator);
}

// Rankings below 1 can only come from code, not from the menus; they show no
// stars and keep the label's space.
TEST(PrintQueueTest, RankingBelowOneShowsNoStars) {
  ConsoleCapture console("");
  MovieQueue queue;
  enqueueAll(queue, {Movie("Zero", 1, 0, "G"), Movie("Less", 1, -4, "G")});
  printQueue(queue);
  EXPECT_EQ(console.output(),
            std::string(kSeparator) + "Zero\nYear: 1\nRated: G\nRanked: \n" +
                kSeparator + "Less\nYear: 1\nRated: G\nRanked: \n" +
                kSeparator);
}

// The filtered listing keeps the queue's order and frames each shown movie
// exactly as the whole listing does; showing none leaves the separator.
TEST(PrintQueueTest, ShowsOnlyTheChosenMoviesInQueueOrder) {
  MovieQueue queue;
  enqueueAll(queue, {Movie("A", 1, 1, "R"), Movie("B", 2, 2, "PG"),
                     Movie("C", 3, 3, "R")});
  {
    // Each block has its own capture, so the second comparison does not include the first listing.
    ConsoleCapture console("");
    printQueue(queue, [](const Movie& movie) { return movie.rating == "R"; });
    EXPECT_EQ(console.output(),
              std::string(kSeparator) + "A\nYear: 1\nRated: R\nRanked: *\n" +
                  kSeparator + "C\nYear: 3\nRated: R\nRanked: ***\n" +
                  kSeparator);
  }
  {
    ConsoleCapture console("");
    printQueue(queue, [](const Movie&) { return false; });
    EXPECT_EQ(console.output(), kSeparator);
  }
}

TEST(PrintMovieInformationTest, WritesSixLines) {
  ConsoleCapture console("");
  // The ranking appears here as a number, not as stars, and the sixth line is blank.
  printMovieInformation(Movie("Night Harbor", -1987, 3, "PG-13"));
  EXPECT_EQ(console.output(),
            "Current Movie Information\n"
            "Movie name: Night Harbor\n"
            "Year: -1987\n"
            "Ranking: 3\n"
            "Rating: PG-13\n"
            "\n");
}

}  // namespace
