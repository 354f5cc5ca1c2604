// The two layouts in which movies are shown: the listing of a whole queue,
// and the information block of one movie. Both only write to standard output,
// names and ratings as they were typed, or where a person reads them at a
// terminal in their shown form (console/typed_text.h).
#ifndef MOVIE_MENU_MENU_MOVIE_OUTPUT_H_
#define MOVIE_MENU_MENU_MOVIE_OUTPUT_H_

#include <functional>

#include "model/movie.h"
#include "model/movie_queue.h"

// Lists every movie of `queue`, head first: a separator line, then for each
// movie its name, "Year: ", "Rated: " and "Ranked: " with one star per point
// of ranking (none for a ranking below 1), and another separator line. An
// empty queue lists as the separator line alone.
void printQueue(const MovieQueue& queue);

// Lists, in the same layout and order, only the movies of `queue` for which
// `shown` is true: a view of the queue written in one walk, with no movie
// copied. With no movie shown it is the separator line alone.
void printQueue(const MovieQueue& queue,
                const std::function<bool(const Movie&)>& shown);

// Writes the six-line information block of `movie`: a title, "Movie name: ",
// "Year: ", "Ranking: " and "Rating: ", and an empty line. Allocates nothing
// but the shown forms of a name and a rating that need one at a terminal,
// and those before its first line, so it cannot run out of memory in the
// middle of the block.
void printMovieInformation(const Movie& movie);

#endif  // MOVIE_MENU_MENU_MOVIE_OUTPUT_H_
