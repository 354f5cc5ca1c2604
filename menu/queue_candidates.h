// What Tab may complete at the prompts that name something already in the
// queue: the names of its movies, or their ratings. The menus own the lists;
// the console only asks for them when Tab is pressed at a terminal.
#ifndef MOVIE_MENU_MENU_QUEUE_CANDIDATES_H_
#define MOVIE_MENU_MENU_QUEUE_CANDIDATES_H_

#include "console/console_ends.h"
#include "model/movie_queue.h"

// The distinct names of the movies in `queue`, in byte order, read from the
// queue each time they are asked for. `queue` must outlive the result.
AnswerCandidates movieNamesIn(const MovieQueue& queue);

// The distinct ratings of the movies in `queue`, in byte order, read from the
// queue each time they are asked for. `queue` must outlive the result.
AnswerCandidates ratingsIn(const MovieQueue& queue);

#endif  // MOVIE_MENU_MENU_QUEUE_CANDIDATES_H_
