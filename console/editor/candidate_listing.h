// The listing that Tab writes below the line when several candidates match
// what was typed: the names shown as the line shows them (console/editor/
// text_units.h), in sorted columns as wide as the terminal, and the
// question asked first when they would not fit on the screen. Pure layout:
// the line editor writes the rows and reads the answer.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_CANDIDATE_LISTING_H_
#define MOVIE_MENU_CONSOLE_EDITOR_CANDIDATE_LISTING_H_

#include <cstddef>
#include <string>
#include <vector>

#include "console/editor/text_units.h"

// `names` sorted and laid out in columns, each as wide as the widest name
// and two blanks, as many side by side as fit in `columns` (one at least),
// filled down before across. Returns the rows left to right, without line
// ends, with no blanks at their ends; none for no names. A name wider than
// the terminal has a row of its own.
std::vector<std::wstring> candidateRows(std::vector<std::wstring> names,
                                        int columns);

// Whether the listing of `listingRows` rows asks first: when it and the line
// drawn again below it (`lineRows` rows) would take more rows than the
// screen's `screenRows`, so that some of it would scroll away unread.
bool asksBeforeListing(std::size_t listingRows, int lineRows, int screenRows);

// The question for `count` candidates, without a line end: "Display all N
// possibilities? (y or n)".
std::wstring displayAllQuestion(std::size_t count);

// Whether `answer`, the key pressed at the question, says to list them: y
// or Y; anything else says no.
bool listsOnAnswer(wchar_t answer);

#endif  // MOVIE_MENU_CONSOLE_EDITOR_CANDIDATE_LISTING_H_
