// Counts the bytes that the whole process holds on the free store, by
// replacing the global operator new and operator delete, so that a benchmark
// can report what a queue holds and the most an ordering takes beside it.
#ifndef MOVIE_MENU_BENCH_ALLOCATION_COUNT_H_
#define MOVIE_MENU_BENCH_ALLOCATION_COUNT_H_

#include <cstddef>

// The bytes held now, counted as the allocator's usable sizes.
std::size_t liveBytes();

// The most bytes held at once since the last resetPeakBytes().
std::size_t peakBytes();

// Starts a new peak from the bytes held now.
void resetPeakBytes();

#endif  // MOVIE_MENU_BENCH_ALLOCATION_COUNT_H_
