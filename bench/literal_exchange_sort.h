// The exchange sort as first written: the "before" of the orderings in the
// benchmarks, and the reference they must match in the tests. Only
// positions, through size, getMovie and setMovie, with both loop bounds
// counted afresh at every test. Each comparison copies two movies out and
// each exchange writes two back, so an ordering costs on the order of n^3
// node visits.
#ifndef MOVIE_MENU_BENCH_LITERAL_EXCHANGE_SORT_H_
#define MOVIE_MENU_BENCH_LITERAL_EXCHANGE_SORT_H_

#include <cstdint>

#include "model/movie_queue.h"

// Swaps the movies at positions i < j whenever outOfOrder(movieI, movieJ),
// for every i from the head and every j behind it; the rest of a pass
// compares against the movie that has just arrived at i.
template <typename OutOfOrder>
void literalExchangeSort(MovieQueue& queue, OutOfOrder outOfOrder) {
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

#endif  // MOVIE_MENU_BENCH_LITERAL_EXCHANGE_SORT_H_
