// Small helpers for tests: building a queue from movies and reading a whole
// queue back out, both through the queue's public operations only.
#ifndef MOVIE_MENU_TESTS_QUEUE_CONTENTS_H_
#define MOVIE_MENU_TESTS_QUEUE_CONTENTS_H_

#include <initializer_list>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "model/movie.h"
#include "model/movie_queue.h"

inline bool operator==(const Movie& a, const Movie& b) {
  return std::tie(a.name, a.year, a.ranking, a.rating) ==
         std::tie(b.name, b.year, b.ranking, b.rating);
}

// Lets GoogleTest print a movie in a failure message.
inline void PrintTo(const Movie& movie, std::ostream* out) {
  *out << '{' << movie.name << ", " << movie.year << ", " << movie.ranking
       << ", " << movie.rating << '}';
}

inline void enqueueAll(MovieQueue& queue, const std::vector<Movie>& movies) {
  for (const Movie& movie : movies) queue.enqueue(movie);
}

// Every movie of `queue`, head first.
inline std::vector<Movie> contentsOf(const MovieQueue& queue) {
  std::vector<Movie> movies(static_cast<std::size_t>(queue.size()));
  for (std::size_t position = 0; position < movies.size(); ++position) {
    queue.getMovie(static_cast<std::int32_t>(position), movies[position]);
  }
  return movies;
}

// The names of the movies of `queue`, head first.
inline std::vector<std::string> namesOf(const MovieQueue& queue) {
  std::vector<std::string> names;
  for (const Movie& movie : contentsOf(queue)) names.push_back(movie.name);
  return names;
}

#endif  // MOVIE_MENU_TESTS_QUEUE_CONTENTS_H_
