// The orderings as first written: the exchange sort by positions.
#include "model/queue_order.h"

#include "bench/literal_exchange_sort.h"

// The strict comparison exchanges a 3 standing before a 5 but leaves two equal rankings where they
// are.
void sortByRankingDescending(MovieQueue& queue) {
  literalExchangeSort(queue, [](const Movie& i, const Movie& j) {
    return i.ranking < j.ranking;
  });
}

void sortByRankingAscending(MovieQueue& queue) {
  literalExchangeSort(queue, [](const Movie& i, const Movie& j) {
    return i.ranking > j.ranking;
  });
}

// Names compare by character code, so "Zoo" comes before "apple".
void sortByName(MovieQueue& queue) {
  literalExchangeSort(
      queue, [](const Movie& i, const Movie& j) { return i.name > j.name; });
}
