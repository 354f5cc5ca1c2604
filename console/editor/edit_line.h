// The answer being edited: its text, the cursor in it, and the steps that
// undo its changes, with every editing command as a function on it. Units
// and words are line_motion's (console/editor/line_motion.h); the letters'
// cases are the calling thread's locale's. Pure: no terminal, no screen;
// which key runs which command is the key table's business.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_EDIT_LINE_H_
#define MOVIE_MENU_CONSOLE_EDITOR_EDIT_LINE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Every change of the text goes through replace(), which keeps what undoes
// it; so undo() goes back step by step to the text as reset() gave it, and
// no further. Text typed is grouped: a run of typing at one place is one
// step for each word, a word being its non-blanks and the blanks typed after
// them, so that undo takes back the last word typed, not the last letter.
// Any other command, a move of the cursor or an undo ends the run.
//
// Each command returns whether it changed the text or moved the cursor
// (false: the line is as it was, as at the end of the line for Delete), and
// a kill the text it took (empty when it took nothing). A command that runs
// out of memory throws std::bad_alloc and leaves the line, and its undo
// steps, as they were before it.
class EditLine {
 public:
  // Begins again with `text`, the cursor at its end, nothing to undo: a new
  // answer, or one recalled from the history.
  void reset(std::wstring text);

  const std::wstring& text() const { return line; }
  std::size_t cursor() const { return at; }
  bool empty() const { return line.empty(); }
  bool atEnd() const { return at == line.size(); }

  // Puts the cursor at `position` (the end when beyond it).
  bool moveTo(std::size_t position);

  // Replaces the text from `begin` to `end` (both at most its length, begin
  // first) with `with`, and puts the cursor at `cursorAfter` of the new text:
  // one undo step. Replacing nothing with nothing changes nothing.
  bool replace(std::size_t begin, std::size_t end, std::wstring_view with,
               std::size_t cursorAfter);

  // Inserts `typed` at the cursor, the cursor after it; grouped with the
  // typing before it as described above. A text of more than one character
  // at once (a paste) is a step of its own.
  bool insert(std::wstring_view typed);

  // Takes back the last step; false when there is none.
  bool undo();
  bool canUndo() const { return !steps.empty(); }

  // Moves: Left and Right (Ctrl-B, Ctrl-F) by a unit; Alt-b and Alt-f by a
  // word; Home and End.
  bool moveUnitLeft();
  bool moveUnitRight();
  bool moveWordLeft();
  bool moveWordRight();
  bool moveToStart();
  bool moveToEnd();

  // Backspace and Delete: the unit before the cursor, or under it.
  bool deleteUnitBefore();
  bool deleteUnitAfter();

  // The kills, which give what they took for the kill ring: Ctrl-U (the start
  // to the cursor), Ctrl-K (the cursor to the end), Ctrl-W (back to the
  // start of the blank-delimited word before), Alt-Backspace (back to the
  // start of the word before), Alt-d and Ctrl-Delete (up to the end of the
  // word after).
  std::wstring killToStart();
  std::wstring killToEnd();
  std::wstring killBlankWordBefore();
  std::wstring killWordBefore();
  std::wstring killWordAfter();

  // Ctrl-T: swaps the unit before the cursor and the one under it, or at the
  // end of the line the two before it; the cursor goes after both. False
  // (nothing done) at the start of the line or in a line of one unit.
  bool transposeUnits();

  // Alt-t, as a shell's: the word under or after the cursor and the word
  // before it change places, the text between them staying; at the end of
  // the line the last two words. The cursor goes to the end of the later.
  // False when there are not two words to swap.
  bool transposeWords();

  // Alt-u, Alt-l, Alt-c: from the cursor to the end of the word at or after
  // it, the letters in capitals, in small letters, or (capitalize) the first
  // letter from the cursor on in a capital and the others small; the cursor
  // goes to the end of that word. False when no word follows the cursor.
  bool upcaseWord();
  bool downcaseWord();
  bool capitalizeWord();

 private:
  // What undoes one step: the text now at [`begin`, `begin` +
  // `insertedLength`) was `removed`, with the cursor at `cursorBefore`.
  struct Step {
    std::size_t begin;
    std::size_t insertedLength;
    std::wstring removed;
    std::size_t cursorBefore;
  };

  std::wstring killBetween(std::size_t begin, std::size_t end);
  enum class Case { kUpper, kLower, kCapitalized };
  bool changeCase(Case to);

  std::wstring line;
  std::size_t at = 0;
  std::vector<Step> steps;
  bool typing = false;  // the last step is a run of typing, still open
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_EDIT_LINE_H_
