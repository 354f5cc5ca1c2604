#include "menu/movie_actions.h"

#include <cstdint>
#include <string>
#include <utility>

#include "console/line_output.h"
#include "console/prompt.h"
#include "menu/movie_output.h"
#include "menu/queue_candidates.h"

namespace {

struct MovieName {
  std::string name;
  std::int32_t year;
};

// Edit, remove and search name their movie with the same two questions, and
// write the empty line that ends them.
MovieName promptForMovieName(const MovieQueue& queue) {
  std::string name = promptLine("Enter movie name: ", movieNamesIn(queue));
  const std::int32_t year = promptInt("Enter year: ");
  writeLine();
  return {std::move(name), year};
}

void reportMissingMovie() { writeLine("Error: The movie does not exist."); }

// The questions of promptForMovieName; returns the movie's position, or -1
// once the missing movie is reported.
std::int32_t promptForExistingMovie(const MovieQueue& queue) {
  const MovieName named = promptForMovieName(queue);
  const std::int32_t position = findMovie(queue, named.name, named.year);
  if (position == -1) reportMissingMovie();
  return position;
}

}  // namespace

void addMovie(MovieQueue& queue) {
  std::string name = promptLine("Enter Movie Name: ");
  const std::int32_t year = promptInt("Enter Year: ");
  std::string rating = promptLine("Rating: ", ratingsIn(queue));
  const std::int32_t ranking = promptIntInRange("Ranking (1-5): ", 1, 5);
  writeLine();

  if (!queue.enqueueUnlessPresent(
          Movie(std::move(name), year, ranking, std::move(rating)))) {
    writeLine("Error: Another movie of the same name and year already exists.");
    return;
  }
  writeLine("Movie added to the Queue!");
}

void editMovie(MovieQueue& queue) {
  const std::int32_t position = promptForExistingMovie(queue);
  if (position == -1) return;

  // Shown straight from the queue: a copy could run out of memory with the
  // new values still to be asked, and their answers would then reach the
  // main menu's questions instead.
  queue.lendMovie(position, printMovieInformation);

  std::string name = promptLine("Enter new movie name: ");
  const std::int32_t year = promptInt("Enter new year: ");
  const std::int32_t ranking =
      promptIntInRange("Enter new ranking (1-5): ", 1, 5);
  std::string rating = promptLine("Enter new rating: ", ratingsIn(queue));
  writeLine();

  // The queue still holds the old name and year here, so retyping them finds
  // the edited movie itself, which is allowed.
  const std::int32_t holder = findMovie(queue, name, year);
  if (holder != -1 && holder != position) {
    writeLine("Error: Another movie has the same name and year.");
    return;
  }
  queue.setMovie(position,
                 Movie(std::move(name), year, ranking, std::move(rating)));
  writeLine("Movie updated.");
}

void removeMovie(MovieQueue& queue) {
  const std::int32_t position = promptForExistingMovie(queue);
  if (position == -1) return;
  queue.removeAt(position);
  writeLine("Movie removed.");
}

void searchMovie(MovieQueue& queue) {
  const MovieName named = promptForMovieName(queue);
  // Found and shown straight from the queue in one walk.
  if (!queue.lendMovieNamed(named.name, named.year, printMovieInformation)) {
    reportMissingMovie();
  }
}
