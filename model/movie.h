// A movie in the queue: a plain value record of name, year, ranking and
// rating. Callers own every Movie they hold; the queue hands out copies only.
#ifndef MOVIE_MENU_MODEL_MOVIE_H_
#define MOVIE_MENU_MODEL_MOVIE_H_

#include <cstdint>
#include <string>
#include <utility>

struct Movie {
  Movie() = default;
  // Builds a movie from its four fields, in the order name, year, ranking,
  // rating.
  Movie(std::string name, std::int32_t year, std::int32_t ranking,
        std::string rating)
      : name(std::move(name)),
        year(year),
        ranking(ranking),
        rating(std::move(rating)) {}

  std::string name;
  std::int32_t year = 0;
  std::int32_t ranking = 0;  // 1 to 5 whenever it was entered through a menu
  std::string rating;
};

#endif  // MOVIE_MENU_MODEL_MOVIE_H_
