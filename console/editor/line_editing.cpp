/*
 * Runs the editing commands on the line and tells the caller through an EditOutcome what is left
 * to do, such as redraw or ring the bell. handle() gets the command from the key table and gives
 * it to run(), or first to searchKey() while a history search is open. The methods share recalled,
 * the index of the answer in the line, where answers.size() stands for the new line; typed, which
 * keeps that new line while an answer is shown; and lastCommand, which kills and Alt-y consult.
 * begin() must come before each answer.
 */
#include "console/editor/line_editing.h"

#include <utility>

namespace {

constexpr EditOutcome kNothing{};
constexpr EditOutcome kRedraw{EditAction::kRedraw};
constexpr EditOutcome kBell{EditAction::kNothing, true};

EditOutcome redrawIf(bool changed) { return changed ? kRedraw : kNothing; }

// Decides whether the next kill joins the last one in the ring. A new kill command has to be
// listed here, or a kill after it starts a text of its own.
bool isKill(EditCommand command) {
  switch (command) {
    case EditCommand::kKillToStart:
    case EditCommand::kKillToEnd:
    case EditCommand::kKillBlankWordBefore:
    case EditCommand::kKillWordBefore:
    case EditCommand::kKillWordAfter:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The kill ring and lastQuery are left alone and so carry over to the next answer. recalled is
// read afresh because accepting a line hands it to answers, which may have grown; clearing
// lastCommand keeps the first kill from joining one made in the answer before.
void LineEditing::begin() {
  search.reset();
  current.reset({});
  typed.reset({});
  recalled = answers.size();
  keys.reset();
  lastCommand = EditCommand::kNone;
}

EditOutcome LineEditing::handle(const KeyEvent& event) {
  const EditCommand command = keys.commandOf(event);
  EditOutcome outcome;
  if (!search) {
    outcome = run(command, event);
  } else if (const std::optional<EditOutcome> searched =
                 searchKey(command, event)) {
    outcome = *searched;
  } else {
    // Any other key ends the search with the match in the line, as if
    // recalled, and then acts; the search comes back when the key finds no
    // memory.
    const std::size_t recalledBefore = recalled;
    HistorySearch ended = std::move(*search);
    search.reset();
    // The line already holds the match, put there by show(), so only the index has to follow. With
    // no match shown the line is the one from before the search, and recalled still fits it.
    if (ended.hasShown()) recalled = ended.match().index;
    try {
      outcome = run(command, event);
    } catch (...) {
      recalled = recalledBefore;
      search.emplace(std::move(ended));
      throw;
    }
    // The prompt in front of the line is back.
    if (outcome.action == EditAction::kNothing) {
      outcome.action = EditAction::kRedraw;
    }
  }
  // A key of no meaning leaves lastCommand as it was, so two kills with such a key between them
  // still join. Ctrl-X is recorded, and parts them.
  if (command != EditCommand::kNone) lastCommand = command;
  return outcome;
}

EditOutcome LineEditing::insert(std::wstring_view text) {
  if (text.empty()) return kNothing;
  if (text.size() == 1 || keys.afterPrefix()) {
    // One key, or the first completing a Ctrl-X: as typed.
    EditOutcome outcome = handle({KeyEvent::Kind::kText, text.front()});
    if (text.size() == 1) return outcome;
    // handle() has used up the prefix, so the rest goes in as ordinary text. For "ab" after
    // Ctrl-X, a is unbound and rings the bell, then b is inserted; the merged outcome keeps the
    // bell along with the redraw.
    const EditOutcome rest = insert(text.substr(1));
    return {rest.action == EditAction::kNothing ? outcome.action : rest.action,
            outcome.bell || rest.bell};
  }
  if (search) {
    HistorySearch trial = *search;
    bool found = true;
    // extend() stands to the left of && so that every character joins the query, even after one of
    // them found nothing.
    for (const wchar_t c : text) found = trial.extend(c) && found;
    show(std::move(trial));
    lastCommand = EditCommand::kInsert;
    return {EditAction::kRedraw, !found};
  }
  const bool changed = current.insert(text);
  // Set here because this path does not go through handle(). Without it, a kill after the inserted
  // text would join the kill before it.
  lastCommand = EditCommand::kInsert;
  return redrawIf(changed);
}

Completion LineEditing::complete(std::vector<std::wstring> candidates) {
  const std::size_t cursor = current.cursor();
  Completion completion =
      completionOf(std::wstring_view(current.text()).substr(0, cursor),
                   std::move(candidates));
  // Only what the common text has beyond the cursor is inserted, and what follows the cursor
  // stays. With "ca" before the cursor and "cat" in common, "t" goes in at 2 and the cursor moves
  // to 3.
  if (completion.common.size() > cursor) {
    const std::wstring_view added =
        std::wstring_view(completion.common).substr(cursor);
    current.replace(cursor, cursor, added, cursor + added.size());
  }
  return completion;
}

std::optional<std::wstring> LineEditing::searchPrompt() const {
  if (!search) return std::nullopt;
  return search->prompt();
}

EditOutcome LineEditing::run(EditCommand command, const KeyEvent& event) {
  switch (command) {
    case EditCommand::kNone:
    case EditCommand::kPrefix:
      return kNothing;
    case EditCommand::kInsert:
      return redrawIf(current.insert(std::wstring_view(&event.character, 1)));
    case EditCommand::kAccept:
      return accepted(EditAction::kAccept);
    case EditCommand::kDeleteOrEnd:
      // As the terminal's own Ctrl-D: on an empty line the end of the
      // input, at the end of a line the line as typed, without a newline.
      if (current.empty()) return {EditAction::kEndOfInput};
      if (current.atEnd()) return accepted(EditAction::kAcceptAsTyped);
      return redrawIf(current.deleteUnitAfter());
    case EditCommand::kComplete:
      return {EditAction::kComplete};
    case EditCommand::kClearScreen:
      return {EditAction::kClearScreen};
    case EditCommand::kUnitLeft:
      return redrawIf(current.moveUnitLeft());
    case EditCommand::kUnitRight:
      return redrawIf(current.moveUnitRight());
    case EditCommand::kWordLeft:
      return redrawIf(current.moveWordLeft());
    case EditCommand::kWordRight:
      return redrawIf(current.moveWordRight());
    case EditCommand::kLineStart:
      return redrawIf(current.moveToStart());
    case EditCommand::kLineEnd:
      return redrawIf(current.moveToEnd());
    case EditCommand::kDeleteUnitBefore:
      return redrawIf(current.deleteUnitBefore());
    case EditCommand::kDeleteUnitAfter:
      return redrawIf(current.deleteUnitAfter());
    case EditCommand::kKillToStart:
      return kill(current.killToStart(), KillRing::Direction::kBackward);
    case EditCommand::kKillToEnd:
      return kill(current.killToEnd(), KillRing::Direction::kForward);
    case EditCommand::kKillBlankWordBefore:
      return kill(current.killBlankWordBefore(),
                  KillRing::Direction::kBackward);
    case EditCommand::kKillWordBefore:
      return kill(current.killWordBefore(), KillRing::Direction::kBackward);
    case EditCommand::kKillWordAfter:
      return kill(current.killWordAfter(), KillRing::Direction::kForward);
    case EditCommand::kYank:
      return yank();
    case EditCommand::kYankPop:
      return yankPop();
    case EditCommand::kTransposeUnits:
      return redrawIf(current.transposeUnits());
    case EditCommand::kTransposeWords:
      return redrawIf(current.transposeWords());
    case EditCommand::kUpcaseWord:
      return redrawIf(current.upcaseWord());
    case EditCommand::kDowncaseWord:
      return redrawIf(current.downcaseWord());
    case EditCommand::kCapitalizeWord:
      return redrawIf(current.capitalizeWord());
    case EditCommand::kUndo:
      return current.undo() ? kRedraw : kBell;
    case EditCommand::kHistoryBack:
      // With three answers, Up takes recalled from 3 through 2 and 1 to 0, where it stops; Down
      // goes back up to 3, the new line.
      if (recalled == 0) return kNothing;
      return recall(recalled - 1);
    case EditCommand::kHistoryForward:
      if (recalled >= answers.size()) return kNothing;
      return recall(recalled + 1);
    case EditCommand::kSearchBackward:
      startSearch(HistorySearch::Direction::kBackward);
      return kRedraw;
    case EditCommand::kSearchForward:
      startSearch(HistorySearch::Direction::kForward);
      return kRedraw;
    case EditCommand::kCancel:
      // Escape alone does nothing outside a search; Ctrl-G says so.
      return event.kind == KeyEvent::Kind::kKey ? kNothing : kBell;
    case EditCommand::kUnboundAfterPrefix:
      return kBell;
  }
  return kNothing;
}

// Returns nullopt for a command the search does not take itself, which tells handle() to end the
// search and run it on the line shown. A key of no meaning gives kNothing instead, so that the
// search stays open.
std::optional<EditOutcome> LineEditing::searchKey(EditCommand command,
                                                  const KeyEvent& event) {
  switch (command) {
    case EditCommand::kNone:
      return kNothing;
    case EditCommand::kCancel:
      // recalled does not move while a search is open, so it fits the restored line again.
      current = std::move(beforeSearch);
      search.reset();
      return kRedraw;
    case EditCommand::kAccept: {
      const EditOutcome outcome = accepted(EditAction::kAccept);
      search.reset();  // the next answer begins with begin()
      return outcome;
    }
    case EditCommand::kInsert:
    case EditCommand::kDeleteUnitBefore:
    case EditCommand::kSearchBackward:
    case EditCommand::kSearchForward:
      break;
    default:
      return std::nullopt;
  }
  // Tried on a copy, so that running out of memory changes nothing.
  HistorySearch trial = *search;
  bool found = true;
  if (command == EditCommand::kInsert) {
    found = trial.extend(event.character);
  } else if (command == EditCommand::kDeleteUnitBefore) {
    if (!trial.shorten()) return kBell;
    // An empty query counts as found, so deleting back to nothing does not ring the bell.
    found = trial.query().empty() || trial.found();
  } else {
    found = trial.next(command == EditCommand::kSearchBackward
                           ? HistorySearch::Direction::kBackward
                           : HistorySearch::Direction::kForward);
  }
  show(std::move(trial));
  return EditOutcome{EditAction::kRedraw, !found};
}

void LineEditing::startSearch(HistorySearch::Direction direction) {
  // Copied before anything changes, so that running out of memory changes
  // nothing.
  EditLine before = current;
  // While an answer is recalled, typed already holds the new line and must keep it; otherwise the
  // new line is the current one. It has to be saved now, since show() overwrites the line and a
  // search that ends on a match moves recalled away from it.
  EditLine saved = recalled == answers.size() ? current : typed;
  search.emplace(answers, direction, recalled, current.cursor(), lastQuery);
  beforeSearch = std::move(before);
  typed = std::move(saved);
}

// Makes `trial` the open search and the line what it shows: the matching answer with the cursor at
// the match, or the line from before the search when there is none. `trial` is moved last, because
// `match` refers to it and the query is read from it.
void LineEditing::show(HistorySearch&& trial) {
  EditLine shown;
  if (trial.hasShown()) {
    const HistoryMatch& match = trial.match();
    shown.reset(answers[match.index]);
    shown.moveTo(match.position);
  } else {
    shown = beforeSearch;
  }
  std::wstring query = trial.query();
  // Nothing from here on needs memory.
  current = std::move(shown);
  // An empty query does not replace the last one, which startSearch() hands to the next search.
  if (!query.empty()) lastQuery = std::move(query);
  search.emplace(std::move(trial));
}

EditOutcome LineEditing::recall(std::size_t index) {
  // Copied before anything changes, so that running out of memory changes
  // nothing.
  if (index == answers.size()) {
    EditLine back = typed;
    current = std::move(back);
  } else {
    std::wstring text = answers[index];
    // Saved only on leaving the new line. Going from one answer to another must not overwrite it;
    // changes made to a recalled answer are dropped there.
    if (recalled == answers.size()) {
      EditLine saved = current;
      typed = std::move(saved);
    }
    current.reset(std::move(text));
  }
  recalled = index;
  return kRedraw;
}

EditOutcome LineEditing::accepted(EditAction action) {
  answers.add(current.text());
  return {action};
}

// The text has already left the line when this is called, hence the undo() when the ring cannot
// store it. lastCommand still names the command before this one, since handle() updates it only
// after run() returns.
EditOutcome LineEditing::kill(const std::wstring& killed,
                              KillRing::Direction direction) {
  if (killed.empty()) return kNothing;
  try {
    ring.kill(killed, direction, isKill(lastCommand));
  } catch (...) {
    current.undo();  // no room to keep it: the kill is not done
    throw;
  }
  return kRedraw;
}

EditOutcome LineEditing::yank() {
  if (ring.empty()) return kNothing;
  const std::wstring& text = ring.yanked();
  // Remembers the range that the text fills, for Alt-y to replace. "abc" yanked at 4 fills 4 to 7
  // and leaves the cursor at 7.
  yankBegin = current.cursor();
  current.replace(yankBegin, yankBegin, text, yankBegin + text.size());
  yankEnd = yankBegin + text.size();
  return kRedraw;
}

EditOutcome LineEditing::yankPop() {
  if (ring.empty() || (lastCommand != EditCommand::kYank &&
                       lastCommand != EditCommand::kYankPop)) {
    return kBell;
  }
  const std::wstring& text = ring.beforeYanked();
  // Replaces the whole yanked range, whatever the two lengths: "de" in place of "abc" at 4 to 7
  // leaves the range 4 to 6.
  current.replace(yankBegin, yankEnd, text, yankBegin + text.size());
  yankEnd = yankBegin + text.size();
  // Turned only after the replacement, so that if that throws, yanked() still gives the text it
  // gave before.
  ring.rotate();
  return kRedraw;
}
