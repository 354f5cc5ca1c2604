// The actions' effect on the queue itself, which the dialogue alone does not
// show: what is stored, where, and that a refused or interrupted action leaves
// the queue exactly as it was.
#include "menu/movie_actions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_capture.h"
#include "menu/display_menu.h"
#include "menu/main_menu.h"
#include "queue_contents.h"

namespace {

class MovieActionsTest : public testing::Test {
 protected:
  void SetUp() override { enqueueAll(queue, initial); }

  const std::vector<Movie> initial = {Movie("Night Harbor", 1987, 3, "PG-13"),
                                      Movie("Amber Fields", 2004, 5, "R"),
                                      Movie("Night Harbor", 1990, 1, "G")};
  MovieQueue queue;
};

TEST_F(MovieActionsTest, AddAppendsAtTheEndAsTyped) {
  ConsoleCapture console(" Night Harbor\n-5\n PG \n2\n");
  addMovie(queue);
  std::vector<Movie> expected = initial;
  expected.emplace_back(" Night Harbor", -5, 2, " PG ");
  EXPECT_EQ(contentsOf(queue), expected);
}

TEST_F(MovieActionsTest, AddRefusesAnExistingNameAndYear) {
  ConsoleCapture console("Night Harbor\n1990\nR\n5\n");
  addMovie(queue);
  EXPECT_EQ(contentsOf(queue), initial);
}

TEST_F(MovieActionsTest, EditReplacesAllFourFieldsInPlace) {
  ConsoleCapture console("Amber Fields\n2004\nAmber Fields\n2004\n1\nG\n");
  editMovie(queue);
  std::vector<Movie> expected = initial;
  expected[1] = Movie("Amber Fields", 2004, 1, "G");
  EXPECT_EQ(contentsOf(queue), expected);
}

TEST_F(MovieActionsTest, EditMayTakeAPairNoMovieHas) {
  ConsoleCapture console("Night Harbor\n1987\nNight Harbor\n1988\n4\nR\n");
  editMovie(queue);
  EXPECT_EQ(findMovie(queue, "Night Harbor", 1987), -1);
  EXPECT_EQ(findMovie(queue, "Night Harbor", 1988), 0);
}

// Changing only the year, or only the name, onto another movie is refused,
// and the edited movie keeps its ranking and rating too.
TEST_F(MovieActionsTest, EditRefusesAnotherMoviesNameAndYear) {
  for (const char* answers :
       {"Night Harbor\n1987\nNight Harbor\n1990\n5\nX\n",
        "Night Harbor\n1990\nAmber Fields\n2004\n5\nX\n"}) {
    ConsoleCapture console(answers);
    editMovie(queue);
    EXPECT_EQ(contentsOf(queue), initial) << answers;
  }
}

TEST_F(MovieActionsTest, RemoveTakesOutTheNamedMovieOnly) {
  ConsoleCapture console("Amber Fields\n2004\nAmber Fields\n2004\n");
  removeMovie(queue);
  EXPECT_EQ(contentsOf(queue), (std::vector<Movie>{initial[0], initial[2]}));
  EXPECT_TRUE(queue.hasConsistentLinks());
  removeMovie(queue);
  EXPECT_EQ(queue.size(), 2);
}

TEST_F(MovieActionsTest, SearchAndFilterChangeNothing) {
  ConsoleCapture console("Night Harbor\n1990\n3\nR\n5\n");
  searchMovie(queue);
  displayMenu(queue);
  EXPECT_EQ(contentsOf(queue), initial);
}

TEST_F(MovieActionsTest, OrderChosenInTheDisplayMenuStays) {
  ConsoleCapture console("1\n5\n");
  displayMenu(queue);
  EXPECT_EQ(namesOf(queue),
            (std::vector<std::string>{"Amber Fields", "Night Harbor",
                                      "Night Harbor"}));
  Movie first;
  queue.getMovie(1, first);
  EXPECT_EQ(first.year, 1987);
}

// Input that ends in the middle of a dialogue ends the run, with the queue as
// the last finished action left it.
TEST_F(MovieActionsTest, EndOfInputMidActionLeavesTheQueueAlone) {
  for (const char* answers : {"2\nNew\n2000\nR\n", "3\nAmber Fields\n2004\nX\n",
                              "4\nAmber Fields\n", "1\n2\n3\n"}) {
    ConsoleCapture console(answers);
    runMainMenu(queue);
    EXPECT_EQ(contentsOf(queue).size(), initial.size()) << answers;
    EXPECT_EQ(findMovie(queue, "Amber Fields", 2004) != -1, true) << answers;
    EXPECT_TRUE(console.output().ends_with("\nExit Program. Good Bye!\n"));
  }
}

}  // namespace
