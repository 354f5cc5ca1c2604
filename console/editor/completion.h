// What Tab completes: of the candidates the prompt offers, those that begin
// with the text before the cursor, and the part they all begin with, which
// Tab fills in. (How several are listed is candidate_listing's.) Pure.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_COMPLETION_H_
#define MOVIE_MENU_CONSOLE_EDITOR_COMPLETION_H_

#include <string>
#include <string_view>
#include <vector>

struct Completion {
  // The candidates that begin with the text typed, character for
  // character, in the order given.
  std::vector<std::wstring> matches;
  // What all of them begin with, the text typed included: the whole match
  // when there is one, empty when there is none.
  std::wstring common;
};

// The candidates that `typed` (the line up to the cursor) begins, and their
// common part. Throws std::bad_alloc.
Completion completionOf(std::wstring_view typed,
                        std::vector<std::wstring> candidates);

#endif  // MOVIE_MENU_CONSOLE_EDITOR_COMPLETION_H_
