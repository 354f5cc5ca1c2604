#include "menu/movie_output.h"

#include <array>
#include <charconv>
#include <string>

#include "console/line_output.h"
#include "console/typed_text.h"

namespace {

constexpr std::string_view kSeparator = "----------------------------";

// A number in plain decimal, held in place: writing it allocates nothing.
class Decimal {
 public:
  explicit Decimal(std::int32_t value)
      : end(std::to_chars(digits.begin(), digits.end(), value).ptr) {}
  std::string_view text() const {
    return {digits.data(), static_cast<std::size_t>(end - digits.data())};
  }

 private:
  // Declared before `end` so that it is zeroed before the constructor writes the digits into it.
  std::array<char, 12> digits{};  // "-2147483648" is the longest
  // Points into this object's own `digits`, so a copy would still refer to the original's buffer.
  const char* end;
};

// Without the test, a ranking of -1 would convert to an enormous length.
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
    // Both made before the first line, so that a shown form that finds no
    // memory leaves no movie half listed.
    const TypedText name(movie.name);
    const TypedText rating(movie.rating);
    writeLine(name.text());
    writeLine({"Year: ", std::to_string(movie.year)});
    writeLine({"Rated: ", rating.text()});
    writeLine({"Ranked: ", stars(movie.ranking)});
    writeLine(kSeparator);
  });
}

void printMovieInformation(const Movie& movie) {
  const TypedText name(movie.name);
  const TypedText rating(movie.rating);
  writeLine("Current Movie Information");
  writeLine({"Movie name: ", name.text()});
  const Decimal year(movie.year);
  writeLine({"Year: ", year.text()});
  const Decimal ranking(movie.ranking);
  writeLine({"Ranking: ", ranking.text()});
  writeLine({"Rating: ", rating.text()});
  writeLine();
}
