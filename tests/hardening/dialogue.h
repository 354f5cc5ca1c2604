// The program's dialogue as the hardening tests expect it, piece by piece,
// for building whole expected transcripts of long or generated sessions.
// Every piece is the text the program writes, prompts without a newline.
#ifndef MOVIE_MENU_TESTS_HARDENING_DIALOGUE_H_
#define MOVIE_MENU_TESTS_HARDENING_DIALOGUE_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace dialogue {

inline constexpr std::string_view kGreeting =
    "Welcome to the Vidalto Movie Menu!\n";

// One pass of the main menu up to its prompt. The leading empty line is the
// one that follows the greeting, or the second of the two after an action.
inline constexpr std::string_view kMainMenu =
    "\n"
    "1. Display Movie Queue\n"
    "2. Add Movie to Queue\n"
    "3. Edit Movie in Queue\n"
    "4. Remove Movie from Queue\n"
    "5. Search for Movie in Queue\n"
    "6. Exit Program\n"
    "\n"
    "Enter option: ";

// One pass of the display menu up to its prompt.
inline constexpr std::string_view kDisplayMenu =
    "\n"
    "Display options:\n"
    "\n"
    "1. Highest to Lowest Ranking\n"
    "2. Lowest to Highest Ranking\n"
    "3. Filter by Rating\n"
    "4. Sorted movie queue\n"
    "5. Exit Display Menu\n"
    "\n"
    "Enter option: ";

// Ends the line of the prompt that was waiting (the option prompt after 6,
// or any prompt when the input ends there), then the farewell.
inline constexpr std::string_view kFarewell = "\nExit Program. Good Bye!\n";

inline constexpr std::string_view kAddPrompts =
    "Enter Movie Name: Enter Year: Rating: Ranking (1-5): ";
inline constexpr std::string_view kFindPrompts =
    "Enter movie name: Enter year: ";
inline constexpr std::string_view kEmptyAnswer =
    "Error: Please provide a value.\n";
inline constexpr std::string_view kAdded = "Movie added to the Queue!\n";
inline constexpr std::string_view kRemoved = "Movie removed.\n";
inline constexpr std::string_view kEmptyQueue =
    "The movie queue is empty! Please add movies to the queue.\n";
inline constexpr std::string_view kListed =
    "The movies in your Queue are displayed below.\n";
inline constexpr std::string_view kSeparator = "----------------------------\n";

// The empty line the main menu writes after an option is read.
inline constexpr std::string_view kOptionRead = "\n";
// The empty line after an action, before the next pass of the main menu.
inline constexpr std::string_view kActionDone = "\n";

inline std::string text(std::string_view piece) { return std::string(piece); }

// A movie's five lines in a listing, its closing separator included.
inline std::string listed(std::string_view name, std::int32_t year,
                          std::string_view rating, std::int32_t ranking) {
  return text(name) + "\nYear: " + std::to_string(year) +
         "\nRated: " + text(rating) +
         "\nRanked: " + std::string(static_cast<std::size_t>(ranking), '*') +
         "\n" + text(kSeparator);
}

// The information block of one movie, its closing empty line included.
inline std::string information(std::string_view name, std::int32_t year,
                               std::string_view rating, std::int32_t ranking) {
  return "Current Movie Information\nMovie name: " + text(name) +
         "\nYear: " + std::to_string(year) +
         "\nRanking: " + std::to_string(ranking) + "\nRating: " + text(rating) +
         "\n\n";
}

// The header of a listing filtered by `rating`.
inline std::string filteredBy(std::string_view rating) {
  return "The movies in your Queue with Rating " + text(rating) +
         " are displayed below.\n";
}

}  // namespace dialogue

#endif  // MOVIE_MENU_TESTS_HARDENING_DIALOGUE_H_
