// The editing core for a run: takes the decoded keys of one answer after
// another and says what the loop must do next (draw again, hand the line
// on, complete, clear the screen, ring the bell). It owns the line being
// edited, the kill ring, the run's history with its recall and its
// incremental search, and the key table. Passive and pure: the loop reads
// the terminal, feeds the keys in, and draws line() (and searchPrompt()).
#ifndef MOVIE_MENU_CONSOLE_EDITOR_LINE_EDITING_H_
#define MOVIE_MENU_CONSOLE_EDITOR_LINE_EDITING_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/editor/completion.h"
#include "console/editor/edit_line.h"
#include "console/editor/history.h"
#include "console/editor/key_decoder.h"
#include "console/editor/key_table.h"
#include "console/editor/kill_ring.h"

// What the loop does after a key.
enum class EditAction {
  kNothing,        // nothing shown has changed
  kRedraw,         // the line, the cursor or the search prompt changed
  kAccept,         // Enter: line() is the answer; the line ends with a newline
  kAcceptAsTyped,  // Ctrl-D at the end of a line: line() is the answer,
                   // handed on without a newline, as the terminal's own
  kEndOfInput,     // Ctrl-D on an empty line: the input has ended
  kComplete,     // Tab: the loop calls complete() with the prompt's candidates
  kClearScreen,  // Ctrl-L: the screen is cleared, the prompt and line drawn
                 // again at its top
};

struct EditOutcome {
  EditAction action = EditAction::kNothing;
  bool bell = false;  // the key could do nothing (or the search failed)

  friend bool operator==(const EditOutcome&, const EditOutcome&) = default;
};

// The loop, for each answer: begin(); then each decoded event to handle()
// (or a run of text events to insert()), the bell rung when the outcome says
// so and its action taken, until kAccept, kAcceptAsTyped or kEndOfInput. A
// cursor report does nothing here: the loop takes those it asked for before.
class LineEditing {
 public:
  LineEditing() = default;
  // The search holds a reference to the history: one core per run, never
  // copied.
  LineEditing(const LineEditing&) = delete;
  LineEditing& operator=(const LineEditing&) = delete;

  // Starts the next answer: an empty line, nothing to undo, the recall back
  // at the line being typed, no search, no Ctrl-X begun. The kill ring and
  // the history go on from the answers before.
  void begin();

  // Does what `event` asks (see key_table.h for the keys). After kAccept and
  // kAcceptAsTyped the answer (unless empty) is in the history already;
  // after these and kEndOfInput the next answer starts with begin().
  //
  // While a search lasts (searchPrompt() has a value): text is added to the
  // query, Backspace takes its last character off, Ctrl-R and Ctrl-S find
  // the next match, each showing the match in the line with the cursor at
  // its start; Enter gives the line shown as the answer; Ctrl-G and Escape
  // end the search with the line as it was before it; any other key ends
  // the search with the match in the line (recalled, as by Up) and then
  // does what it does.
  //
  // Throws std::bad_alloc when memory runs out, the line, its cursor, the
  // search and the history as they were before the key (so are insert() and
  // complete()).
  EditOutcome handle(const KeyEvent& event);

  // As handle() for each character of `text`, text events in a row (typed
  // ahead or pasted), at the cost of one insertion: into the line as one
  // undo step (for more than one character), or into the search's query.
  EditOutcome insert(std::wstring_view text);

  // After kComplete: fills in the part that the `candidates` beginning with
  // the text before the cursor share (an undo step), and gives them. The
  // loop rings the bell when there are none, lists them when there are
  // several (candidate_listing.h), and draws the line again.
  Completion complete(std::vector<std::wstring> candidates);

  // The line to draw, and its cursor: during a search the match shown, or
  // the line from before it while nothing matched.
  const EditLine& line() const { return current; }

  // While a search lasts, what stands before the line in place of the
  // prompt ("(reverse-i-search)`QUERY': ", see history.h); none otherwise.
  std::optional<std::wstring> searchPrompt() const;

  // Whether a Ctrl-X waits for its second key.
  bool afterPrefix() const { return keys.afterPrefix(); }

  const History& history() const { return answers; }

 private:
  EditOutcome run(EditCommand command, const KeyEvent& event);
  // What a key does in a search; none for a key that ends it.
  std::optional<EditOutcome> searchKey(EditCommand command,
                                       const KeyEvent& event);
  void startSearch(HistorySearch::Direction direction);
  // Makes `trial` the search, and its match (or the line from before the
  // search) the line shown.
  void show(HistorySearch&& trial);
  EditOutcome recall(std::size_t index);
  EditOutcome accepted(EditAction action);
  EditOutcome kill(const std::wstring& killed, KillRing::Direction direction);
  EditOutcome yank();
  EditOutcome yankPop();

  EditLine current;
  KillRing ring;
  History answers;
  KeyTable keys;

  // Up and Down: the answer shown (answers.size(): the line being typed,
  // which is kept in `typed` while an answer is recalled).
  std::size_t recalled = 0;
  EditLine typed;

  std::optional<HistorySearch> search;
  EditLine beforeSearch;   // what Ctrl-G gives back
  std::wstring lastQuery;  // the query of the last search, or of this one

  EditCommand lastCommand = EditCommand::kNone;
  // The text that the last Ctrl-Y or Alt-y put in, for Alt-y to replace.
  std::size_t yankBegin = 0;
  std::size_t yankEnd = 0;
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_LINE_EDITING_H_
