#include "console/editor/history.h"

#include <utility>

void History::add(std::wstring_view answer) {
  if (answer.empty() || (!answers.empty() && answers.back() == answer)) return;
  answers.emplace_back(answer);
  if (answers.size() > kCapacity) answers.pop_front();
}

HistorySearch::HistorySearch(const History& history, Direction direction,
                             std::size_t from, std::size_t cursor,
                             std::wstring lastQuery)
    : history(history),
      heading(direction),
      lastQuery(std::move(lastQuery)),
      origin{from, cursor} {}

bool HistorySearch::extend(wchar_t c) {
  searched.push_back(c);
  failing = !findFrom(hasMatch ? shown : origin);
  return !failing;
}

bool HistorySearch::shorten() {
  if (searched.empty()) return false;
  searched.pop_back();
  failing = !searched.empty() && !findFrom(hasMatch ? shown : origin);
  return true;
}

bool HistorySearch::next(Direction direction) {
  heading = direction;
  if (searched.empty()) {
    if (lastQuery.empty()) return false;
    searched = lastQuery;
    failing = !findFrom(origin);
    return !failing;
  }
  HistoryMatch start = origin;
  if (hasMatch) {
    start = shown;
    if (direction == Direction::kForward) {
      ++start.position;
    } else if (start.position > 0) {
      --start.position;
    } else if (start.index > 0) {
      start = {start.index - 1, std::wstring::npos};
    } else {
      failing = true;
      return false;
    }
  }
  failing = !findFrom(start);
  return !failing;
}

std::wstring HistorySearch::prompt() const {
  std::wstring text = failing ? L"(failed " : L"(";
  text +=
      heading == Direction::kBackward ? L"reverse-i-search)`" : L"i-search)`";
  text += searched;
  text += L"': ";
  return text;
}

bool HistorySearch::findFrom(HistoryMatch start) {
  if (searched.empty() || history.size() == 0) return false;
  if (heading == Direction::kBackward) {
    std::size_t index = start.index;
    std::size_t last = start.position;  // where a match may begin, at most
    if (index >= history.size()) {
      index = history.size() - 1;
      last = std::wstring::npos;
    }
    for (;;) {
      const std::size_t found = history[index].rfind(searched, last);
      if (found != std::wstring::npos) {
        shown = {index, found};
        hasMatch = true;
        return true;
      }
      if (index == 0) return false;
      --index;
      last = std::wstring::npos;
    }
  }
  std::size_t first = start.position;
  for (std::size_t index = start.index; index < history.size(); ++index) {
    const std::size_t found = history[index].find(searched, first);
    if (found != std::wstring::npos) {
      shown = {index, found};
      hasMatch = true;
      return true;
    }
    first = 0;
  }
  return false;
}
