#include "model/queue_order.h"

#include <utility>

struct QueueOrdering {
  // The exchange sort: for each node i from the head, compare it with every
  // node j behind it and swap the two movies whenever they are strictly out
  // of order, so that the rest of the pass compares against the movie that
  // has just arrived at i.
  template <typename OutOfOrder>
  static void exchangeSort(MovieQueue& queue, OutOfOrder outOfOrder) {
    for (MovieNode* i = queue.head; i != nullptr; i = i->next) {
      for (MovieNode* j = i->next; j != nullptr; j = j->next) {
        if (outOfOrder(i->movie, j->movie)) std::swap(i->movie, j->movie);
      }
    }
  }
};

void sortByRankingDescending(MovieQueue& queue) {
  QueueOrdering::exchangeSort(queue, [](const Movie& i, const Movie& j) {
    return i.ranking < j.ranking;
  });
}

void sortByRankingAscending(MovieQueue& queue) {
  QueueOrdering::exchangeSort(queue, [](const Movie& i, const Movie& j) {
    return i.ranking > j.ranking;
  });
}

void sortByName(MovieQueue& queue) {
  // std::string compares through char_traits<char>, which orders bytes as
  // unsigned values and puts a prefix first.
  QueueOrdering::exchangeSort(
      queue, [](const Movie& i, const Movie& j) { return i.name > j.name; });
}
