// The countdown that the allocation failure test's replacement of the
// global operator new (allocation_failure_test.cpp) keeps: the allocation
// made to fail and how memory runs out from there, shared by the test's
// sources.
#ifndef MOVIE_MENU_TESTS_ALLOCATION_COUNTDOWN_H_
#define MOVIE_MENU_TESTS_ALLOCATION_COUNTDOWN_H_

#include <cstddef>
#include <string>
#include <vector>

#include "console_capture.h"

// How allocations fail once the countdown reaches zero: only that one, as
// when another part of the system frees memory soon after, or that one and
// every one after it, as when memory stays exhausted.
enum class Exhaustion { kOneAllocation, kFromThenOn };

// Names the cases of a test run once for each way of running out.
inline std::string exhaustionName(Exhaustion way) {
  return way == Exhaustion::kOneAllocation ? "OneAllocation" : "FromThenOn";
}

inline long allocationsBeforeFailure = -1;  // -1: none fails
inline Exhaustion exhaustion = Exhaustion::kOneAllocation;
inline bool anyFailed = false;

// The lines of `text`, each without its newline.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t next = 0;
  std::string line;
  while (takeLine(text, next, line)) lines.push_back(line);
  return lines;
}

#endif  // MOVIE_MENU_TESTS_ALLOCATION_COUNTDOWN_H_
