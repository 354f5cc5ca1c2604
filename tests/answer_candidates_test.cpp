// Which answers Tab may complete where, and how a console end that edits its
// answers itself is used: a whole session is run through such an end, which
// records every question asked with the candidates offered for it.
#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console_ends.h"
#include "console/prompt.h"
#include "menu/main_menu.h"
#include "menu/queue_candidates.h"
#include "queue_contents.h"

namespace {

using Candidates = std::vector<std::string>;

// An editing end that answers from `answers` in turn, then ends the input.
// For each question it keeps what Tab could have completed there, as the
// candidates were when the question was asked; "(none)" where Tab completes
// nothing.
class EditingConsole {
 public:
  explicit EditingConsole(std::vector<std::string> answers)
      : answers(std::move(answers)),
        swap(
            {.readLine =
                 [](std::string&) {
                   ADD_FAILURE() << "read past the editing end";
                   return false;
                 },
             .write =
                 [this](std::span<const std::string_view> pieces) {
                   for (const std::string_view piece : pieces) {
                     written += piece;
                   }
                 },
             .report = [](std::span<const std::string_view>) {},
             .askLine =
                 [this](std::string_view prompt,
                        const AnswerCandidates& candidates, std::string& line) {
                   asked.emplace_back(prompt, candidates
                                                  ? candidates()
                                                  : Candidates{"(none)"});
                   if (next == this->answers.size()) return false;
                   line = this->answers[next++];
                   return true;
                 }}) {}

  std::vector<std::pair<std::string, Candidates>> asked;
  std::string written;

 private:
  std::vector<std::string> answers;
  std::size_t next = 0;
  ConsoleEndsSwap swap;
};

TEST(EditingEndTest, ThePromptGoesToTheEndNotToTheOutput) {
  EditingConsole console({"", "Night Harbor"});
  EXPECT_EQ(promptLine("Enter movie name: ",
                       [] { return Candidates{"Amber Fields"}; }),
            "Night Harbor");
  // Only the message is written: each prompt is the editing end's to draw.
  EXPECT_EQ(console.written, "Error: Please provide a value.\n");
  const std::vector<std::pair<std::string, Candidates>> expected = {
      {"Enter movie name: ", {"Amber Fields"}},
      {"Enter movie name: ", {"Amber Fields"}}};
  EXPECT_EQ(console.asked, expected);
  EXPECT_THROW(promptLine("Rating: "), EndOfInput);
}

// Every question of the program once at least: names where an existing
// movie is named, ratings at the three rating questions, nothing elsewhere.
TEST(EditingEndTest, EachQuestionOffersWhatItAsksFor) {
  MovieQueue queue;
  enqueueAll(queue, {Movie("Night Harbor", 1987, 3, "PG-13"),
                     Movie("Amber Fields", 2004, 5, "R"),
                     Movie("Night Harbor", 1990, 1, "R")});
  EditingConsole console({"2",    "Solar Tide",
                          "2010", "G",
                          "4",  // add
                          "3",    "Night Harbor",
                          "1987", "Night Train",
                          "1988", "2",
                          "PG",  // edit
                          "1",    "3",
                          "R",    "5",  // filter
                          "5",    "Amber Fields",
                          "2004",  // search
                          "4",    "Solar Tide",
                          "2010", "6"});  // remove
  EXPECT_EQ(runMainMenu(queue), 0);

  const Candidates none = {"(none)"};
  const Candidates ratingsBefore = {"PG-13", "R"};
  const Candidates ratingsAfterAdd = {"G", "PG-13", "R"};
  const Candidates ratingsAfterEdit = {"G", "PG", "R"};
  const Candidates namesAfterAdd = {"Amber Fields", "Night Harbor",
                                    "Solar Tide"};
  const Candidates namesAfterEdit = {"Amber Fields", "Night Harbor",
                                     "Night Train", "Solar Tide"};
  const std::vector<std::pair<std::string, Candidates>> expected = {
      {"Enter option: ", none},
      {"Enter Movie Name: ", none},
      {"Enter Year: ", none},
      {"Rating: ", ratingsBefore},
      {"Ranking (1-5): ", none},
      {"Enter option: ", none},
      {"Enter movie name: ", namesAfterAdd},
      {"Enter year: ", none},
      {"Enter new movie name: ", none},
      {"Enter new year: ", none},
      {"Enter new ranking (1-5): ", none},
      {"Enter new rating: ", ratingsAfterAdd},
      {"Enter option: ", none},
      {"Enter option: ", none},
      {"Enter rating: ", ratingsAfterEdit},
      {"Enter option: ", none},
      {"Enter option: ", none},
      {"Enter movie name: ", namesAfterEdit},
      {"Enter year: ", none},
      {"Enter option: ", none},
      {"Enter movie name: ", namesAfterEdit},
      {"Enter year: ", none},
      {"Enter option: ", none}};
  EXPECT_EQ(console.asked, expected);
}

TEST(QueueCandidatesTest, DistinctInByteOrderAsTheQueueIsNow) {
  MovieQueue queue;
  const AnswerCandidates names = movieNamesIn(queue);
  const AnswerCandidates ratings = ratingsIn(queue);
  EXPECT_EQ(names(), Candidates{});
  enqueueAll(queue, {Movie("night harbor", 1987, 3, "R"),
                     Movie("Night Harbor", 1987, 3, "PG-13"),
                     Movie("Night Harbor", 1990, 1, "R"),
                     Movie("Night Harbor ", 1990, 1, " R")});
  EXPECT_EQ(names(),
            (Candidates{"Night Harbor", "Night Harbor ", "night harbor"}));
  EXPECT_EQ(ratings(), (Candidates{" R", "PG-13", "R"}));
}

}  // namespace
