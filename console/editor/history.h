// The run's answers, for Up and Down to recall and for Ctrl-R and Ctrl-S to
// search: the last 1,000, none empty, an answer given twice in a row kept
// once. Held in memory only, for one run. Also the incremental search over
// them, as a shell's: the query grows key by key and the line shows the
// match. Pure.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_HISTORY_H_
#define MOVIE_MENU_CONSOLE_EDITOR_HISTORY_H_

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

class History {
 public:
  static constexpr std::size_t kCapacity = 1000;

  // Keeps `answer` as the newest, unless it is empty or the newest already;
  // beyond kCapacity the oldest goes. Throws std::bad_alloc, the history
  // then as it was.
  void add(std::wstring_view answer);

  std::size_t size() const { return answers.size(); }

  // The answer at `index`: 0 the oldest, size() - 1 the newest.
  const std::wstring& operator[](std::size_t index) const {
    return answers[index];
  }

 private:
  std::deque<std::wstring> answers;  // the oldest first
};

// Where a search found its query: the answer's index in the History and
// the query's first character in it.
struct HistoryMatch {
  std::size_t index = 0;
  std::size_t position = 0;
  friend bool operator==(const HistoryMatch&, const HistoryMatch&) = default;
};

// One incremental search through a History, from Ctrl-R or Ctrl-S to the key
// that ends it. Backward looks at older answers, and in an answer further to
// its start; forward the other way. The history must not change while the
// search lasts.
class HistorySearch {
 public:
  enum class Direction { kBackward, kForward };

  // Begins a search over `history` from answer `from` (history.size() for
  // the line being typed, which is not searched itself) with the cursor at
  // `cursor` in it: backward from there (a recalled answer included, before
  // the cursor), forward from there on. `lastQuery` is the query of the
  // search before, which Ctrl-R or Ctrl-S on an empty query takes up again.
  HistorySearch(const History& history, Direction direction, std::size_t from,
                std::size_t cursor, std::wstring lastQuery);

  // Adds `c` to the query and looks again from the match shown (which may
  // still match): false, the match staying, when nothing matches.
  bool extend(wchar_t c);

  // Backspace: the query loses its last character, and the match shown is
  // the one for the shorter query from where it stands. False when the
  // query was empty already.
  bool shorten();

  // Ctrl-R or Ctrl-S again: the next match beyond the one shown, in
  // `direction`, which from now on is the search's. On an empty query the
  // last search's query is taken up, and its first match shown. False, the
  // match staying, when there is none.
  bool next(Direction direction);

  const std::wstring& query() const { return searched; }
  Direction direction() const { return heading; }

  // Whether the query is matched: false for an empty query, or when the
  // last key found nothing.
  bool found() const { return hasMatch && !failing; }

  // Whether a match has been shown since the search began (it may be one
  // for a shorter query, when the last key found nothing).
  bool hasShown() const { return hasMatch; }
  const HistoryMatch& match() const { return shown; }

  // What stands before the line while the search lasts, as a shell shows
  // it: "(reverse-i-search)`QUERY': ", "(i-search)`QUERY': ", each with
  // "failed " in front when the last key found nothing.
  std::wstring prompt() const;

 private:
  // Looks for the query from `start`, that position itself included,
  // towards `heading`; sets `shown` when it is found.
  bool findFrom(HistoryMatch start);

  const History& history;
  Direction heading;
  std::wstring searched;
  std::wstring lastQuery;
  HistoryMatch origin;  // where the search began
  HistoryMatch shown;
  bool hasMatch = false;
  bool failing = false;
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_HISTORY_H_
