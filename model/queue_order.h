// The three orderings of a MovieQueue. Each rearranges the queue in place by
// moving movie values between its nodes (the strings are moved, not copied);
// nodes and links stay where they are. Movies with equal keys end up in the
// order that an exchange sort gives (every position i in turn takes the
// first strictly better movie it meets behind it, swapping), not the order a
// stable sort would give; so an ordered queue is left as it is, and the
// order among ties can depend on the order the queue had before.
//
// Each costs O(n log n) time for n movies and O(n) memory besides the queue
// (an array of n links to the movies and a few of n indices, all freed
// before it returns). None writes output or fails, short of running out of
// memory for those arrays, in which case std::bad_alloc leaves the queue as
// it was: every array is made before the first movie moves.
#ifndef MOVIE_MENU_MODEL_QUEUE_ORDER_H_
#define MOVIE_MENU_MODEL_QUEUE_ORDER_H_

#include "model/movie_queue.h"

// Highest ranking first.
void sortByRankingDescending(MovieQueue& queue);

// Lowest ranking first.
void sortByRankingAscending(MovieQueue& queue);

// Names in ascending byte order (unsigned bytes, a prefix before any longer
// name that begins with it; no case folding).
void sortByName(MovieQueue& queue);

#endif  // MOVIE_MENU_MODEL_QUEUE_ORDER_H_
