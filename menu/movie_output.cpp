#include "menu/movie_output.h"

#include <string>

#include "console/line_output.h"

namespace {

constexpr std::string_view kSeparator = "----------------------------";

std::string stars(std::int32_t ranking) {
  return std::string(ranking > 0 ? static_cast<std::size_t>(ranking) : 0, '*');
}

}  // namespace

void printQueue(const MovieQueue& queue) {
  printQueue(queue, [](const Movie&) { return true; });
}

void printQueue(const MovieQueue& queue,
                const std::function<bool(const Movie&)>& shown) {
  writeLine(kSeparator);
  queue.forEachMovie([&](const Movie& movie) {
    if (!shown(movie)) return;
    writeLine(movie.name);
    writeLine({"Year: ", std::to_string(movie.year)});
    writeLine({"Rated: ", movie.rating});
    writeLine({"Ranked: ", stars(movie.ranking)});
    writeLine(kSeparator);
  });
}

void printMovieInformation(const Movie& movie) {
  writeLine("Current Movie Information");
  writeLine({"Movie name: ", movie.name});
  writeLine({"Year: ", std::to_string(movie.year)});
  writeLine({"Ranking: ", std::to_string(movie.ranking)});
  writeLine({"Rating: ", movie.rating});
  writeLine();
}
