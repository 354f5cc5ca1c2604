// MovieQueue: the movies of one queue, in order, as a doubly linked list that
// holds only its head. The queue owns its nodes and frees them; movies enter
// and leave as copies, or are lent for the length of one call, so no caller
// ever holds a node, or a reference into one beyond that call.
#ifndef MOVIE_MENU_MODEL_MOVIE_QUEUE_H_
#define MOVIE_MENU_MODEL_MOVIE_QUEUE_H_

#include <cstdint>
#include <functional>
#include <string_view>

#include "model/movie.h"

// One link of a MovieQueue. Destroying a node destroys its movie and never
// touches its neighbours.
struct MovieNode {
  explicit MovieNode(const Movie& movie) : movie(movie) {}

  // The links first: a walk reads `next` and the movie's year, which then
  // share a cache line more often than with the links after the movie.
  MovieNode* next = nullptr;  // null for the last node
  MovieNode* prev = nullptr;  // null for the first node
  Movie movie;
};

// Positions count movies from the head, starting at 0. Every operation that
// takes a position does nothing when it lies outside 0 to size()-1; none of
// them writes output.
class MovieQueue {
 public:
  MovieQueue() = default;
  ~MovieQueue();
  MovieQueue(const MovieQueue&) = delete;
  MovieQueue& operator=(const MovieQueue&) = delete;

  // Appends a copy of `movie` as the new last movie. Duplicates are the
  // caller's concern: anything given is appended. Should the copy run out of
  // memory (std::bad_alloc), the queue is left as it was.
  void enqueue(const Movie& movie);

  // Appends a copy of `movie` as the new last movie unless a movie of the
  // same name (byte for byte) and year is in the queue already, and returns
  // whether it did: what findMovie and then enqueue would do, in the one walk
  // that reaches the last node instead of two. Should the copy run out of
  // memory (std::bad_alloc), the queue is left as it was.
  bool enqueueUnlessPresent(const Movie& movie);

  // The number of movies (a walk of the list).
  std::int32_t size() const;

  // True when the queue holds no movie (no walk).
  bool isEmpty() const { return head == nullptr; }

  // Copies the movie at `position` into `out`; out of range, `out` is left
  // untouched. Should the copy run out of memory (std::bad_alloc), `out` is
  // left untouched too.
  void getMovie(std::int32_t position, Movie& out) const;

  // Overwrites the movie at `position` with a copy of `movie`; out of range,
  // nothing happens. Should the copy run out of memory (std::bad_alloc), the
  // movie at `position` keeps all four of its fields.
  void setMovie(std::int32_t position, const Movie& movie);

  // Lends the movie at `position` to `visit`, as a constant reference good
  // for that one call only; out of range, `visit` is not called. Unlike
  // getMovie it copies nothing, and so cannot run out of memory.
  void lendMovie(std::int32_t position,
                 const std::function<void(const Movie&)>& visit) const;

  // Lends the first movie from the head whose name equals `name` byte for
  // byte and whose year is `year` to `visit`, as lendMovie lends one, and
  // returns true; returns false, `visit` not called, when there is none. What
  // findMovie and then lendMovie do, in one walk instead of two.
  bool lendMovieNamed(std::string_view name, std::int32_t year,
                      const std::function<void(const Movie&)>& visit) const;

  // Hands every movie to `visit`, head first, in one walk of the list. Each
  // movie is lent as a constant reference that is good for that one call
  // only: `visit` must not keep it, nor change this queue.
  void forEachMovie(const std::function<void(const Movie&)>& visit) const;

  // Unlinks and frees the movie at `position`, moving every later movie one
  // position down; out of range, nothing happens.
  void removeAt(std::int32_t position);

  // True when the links agree: the first node's prev and the last node's next
  // are null, and every node's next points back at it. A self-check for tests
  // and the fuzzer; it holds between any two operations.
  bool hasConsistentLinks() const;

 private:
  // The node at `position`, or null when the position is out of range; found
  // in one walk that stops at the end of the list.
  MovieNode* nodeAt(std::int32_t position) const;

  friend std::int32_t findMovie(const MovieQueue& queue, std::string_view name,
                                std::int32_t year);
  // The orderings move movie values between the nodes directly.
  friend struct QueueOrdering;

  MovieNode* head = nullptr;
};

// The position of the first movie from the head whose name equals `name` byte
// for byte and whose year equals `year`; -1 when there is none.
std::int32_t findMovie(const MovieQueue& queue, std::string_view name,
                       std::int32_t year);

#endif  // MOVIE_MENU_MODEL_MOVIE_QUEUE_H_
