// The queue's operations as first written, for the whole-program
// benchmark's "before": every positional operation counts the whole list
// before it walks to its position, findMovie copies the movies out one
// position at a time, and so does the visit of every movie.
#include "model/movie_queue.h"

MovieQueue::~MovieQueue() {
  while (head != nullptr) {
    MovieNode* next = head->next;
    delete head;
    head = next;
  }
}

void MovieQueue::enqueue(const Movie& movie) {
  auto* node = new MovieNode(movie);
  if (head == nullptr) {
    head = node;
    return;
  }
  MovieNode* last = head;
  while (last->next != nullptr) last = last->next;
  last->next = node;
  node->prev = last;
}

bool MovieQueue::enqueueUnlessPresent(const Movie& movie) {
  if (findMovie(*this, movie.name, movie.year) != -1) return false;
  enqueue(movie);
  return true;
}

std::int32_t MovieQueue::size() const {
  std::int32_t count = 0;
  for (const MovieNode* node = head; node != nullptr; node = node->next) {
    ++count;
  }
  return count;
}

void MovieQueue::getMovie(std::int32_t position, Movie& out) const {
  if (position < 0 || position >= size()) return;
  const MovieNode* node = head;
  for (std::int32_t step = 0; step < position; ++step) node = node->next;
  out = node->movie;
}

void MovieQueue::setMovie(std::int32_t position, const Movie& movie) {
  if (position < 0 || position >= size()) return;
  MovieNode* node = head;
  for (std::int32_t step = 0; step < position; ++step) node = node->next;
  node->movie = movie;
}

// As first written, the action copied the movie out by position to show it.
void MovieQueue::lendMovie(
    std::int32_t position,
    const std::function<void(const Movie&)>& visit) const {
  if (position < 0 || position >= size()) return;
  Movie movie;
  getMovie(position, movie);
  visit(movie);
}

bool MovieQueue::lendMovieNamed(
    std::string_view name, std::int32_t year,
    const std::function<void(const Movie&)>& visit) const {
  const std::int32_t position = findMovie(*this, name, year);
  if (position == -1) return false;
  lendMovie(position, visit);
  return true;
}

void MovieQueue::forEachMovie(
    const std::function<void(const Movie&)>& visit) const {
  for (std::int32_t position = 0; position < size(); ++position) {
    Movie movie;
    getMovie(position, movie);
    visit(movie);
  }
}

void MovieQueue::removeAt(std::int32_t position) {
  if (position < 0 || position >= size()) return;
  MovieNode* node = head;
  for (std::int32_t step = 0; step < position; ++step) node = node->next;
  if (node == head) {
    head = node->next;
    if (head != nullptr) head->prev = nullptr;
  } else {
    node->prev->next = node->next;
    if (node->next != nullptr) node->next->prev = node->prev;
  }
  delete node;
}

std::int32_t findMovie(const MovieQueue& queue, std::string_view name,
                       std::int32_t year) {
  for (std::int32_t position = 0; position < queue.size(); ++position) {
    Movie movie;
    queue.getMovie(position, movie);
    if (movie.name == name && movie.year == year) return position;
  }
  return -1;
}
