#include "model/movie_queue.h"

#include <utility>

MovieQueue::~MovieQueue() {
  // Iterative, so that a long queue cannot exhaust the stack.
  while (head != nullptr) {
    MovieNode* next = head->next;
    delete head;
    head = next;
  }
}

void MovieQueue::enqueue(const Movie& movie) {
  // The node is fully made before it is linked, so a failed allocation leaves
  // the queue as it was.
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
  MovieNode* last = nullptr;
  for (MovieNode* node = head; node != nullptr; node = node->next) {
    if (node->movie.year == movie.year && node->movie.name == movie.name) {
      return false;
    }
    last = node;
  }
  // Made in full before it is linked, as in enqueue.
  auto* node = new MovieNode(movie);
  if (last == nullptr) {
    head = node;
  } else {
    last->next = node;
    node->prev = last;
  }
  return true;
}

std::int32_t MovieQueue::size() const {
  std::int32_t count = 0;
  for (const MovieNode* node = head; node != nullptr; node = node->next) {
    ++count;
  }
  return count;
}

MovieNode* MovieQueue::nodeAt(std::int32_t position) const {
  if (position < 0) return nullptr;
  MovieNode* node = head;
  while (node != nullptr && position > 0) {
    node = node->next;
    --position;
  }
  return node;
}

// Both copy first and then move the copy in, which cannot fail: assigning
// field by field could run out of memory after the name and leave a movie
// with the new name and the old rating.
void MovieQueue::getMovie(std::int32_t position, Movie& out) const {
  if (const MovieNode* node = nodeAt(position)) {
    Movie copy = node->movie;
    out = std::move(copy);
  }
}

void MovieQueue::setMovie(std::int32_t position, const Movie& movie) {
  if (MovieNode* node = nodeAt(position)) {
    Movie copy = movie;
    node->movie = std::move(copy);
  }
}

void MovieQueue::lendMovie(
    std::int32_t position,
    const std::function<void(const Movie&)>& visit) const {
  if (const MovieNode* node = nodeAt(position)) visit(node->movie);
}

bool MovieQueue::lendMovieNamed(
    std::string_view name, std::int32_t year,
    const std::function<void(const Movie&)>& visit) const {
  for (const MovieNode* node = head; node != nullptr; node = node->next) {
    if (node->movie.year == year && node->movie.name == name) {
      visit(node->movie);
      return true;
    }
  }
  return false;
}

void MovieQueue::forEachMovie(
    const std::function<void(const Movie&)>& visit) const {
  for (const MovieNode* node = head; node != nullptr; node = node->next) {
    visit(node->movie);
  }
}

void MovieQueue::removeAt(std::int32_t position) {
  MovieNode* node = nodeAt(position);
  if (node == nullptr) return;
  if (node == head) {
    head = node->next;
    if (head != nullptr) head->prev = nullptr;
  } else {
    node->prev->next = node->next;
    if (node->next != nullptr) node->next->prev = node->prev;
  }
  delete node;
}

bool MovieQueue::hasConsistentLinks() const {
  if (head == nullptr) return true;
  if (head->prev != nullptr) return false;
  for (const MovieNode* node = head; node->next != nullptr; node = node->next) {
    if (node->next->prev != node) return false;
  }
  return true;
}

std::int32_t findMovie(const MovieQueue& queue, std::string_view name,
                       std::int32_t year) {
  std::int32_t position = 0;
  for (const MovieNode* node = queue.head; node != nullptr;
       node = node->next, ++position) {
    // The year is the cheap test; most misses end there.
    if (node->movie.year == year && node->movie.name == name) return position;
  }
  return -1;
}
