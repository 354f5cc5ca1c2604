/*
 * Both functions wrap one shared lambda that gathers a chosen string field from the queue, sorted
 * and without repeats.
 */
#include "menu/queue_candidates.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

template <typename Field>
AnswerCandidates distinctFields(const MovieQueue& queue, Field field) {
  return [&queue, field] {
    std::vector<std::string> values;
    queue.forEachMovie(
        [&](const Movie& movie) { values.push_back(movie.*field); });
    // std::unique drops only adjacent repeats, so sorting must come first: R, PG, R becomes PG, R,
    // R, then PG, R.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
  };
}

}  // namespace

AnswerCandidates movieNamesIn(const MovieQueue& queue) {
  return distinctFields(queue, &Movie::name);
}

AnswerCandidates ratingsIn(const MovieQueue& queue) {
  return distinctFields(queue, &Movie::rating);
}
