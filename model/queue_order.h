// The three orderings of a MovieQueue. Each rearranges the queue in place by
// moving movie values between its nodes; nodes and links stay where they are.
// Movies with equal keys end up in the order that an exchange sort gives
// (every position i in turn takes the first strictly better movie it meets
// behind it, swapping), not the order a stable sort would give.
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
