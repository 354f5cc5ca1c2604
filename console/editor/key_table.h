// Which command each key runs while an answer is edited: one table, from
// the key decoder's events (console/editor/key_decoder.h) to the commands,
// with the keys of a shell's emacs mode, and a second one for the key after
// Ctrl-X. Pure; what a command does is line_editing's.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_KEY_TABLE_H_
#define MOVIE_MENU_CONSOLE_EDITOR_KEY_TABLE_H_

#include "console/editor/key_decoder.h"

enum class EditCommand {
  kNone,                 // a key of no meaning here: nothing happens
  kInsert,               // text: the event's character goes into the line
  kAccept,               // Enter (CR or LF, Ctrl-M, Ctrl-J)
  kDeleteOrEnd,          // Ctrl-D
  kComplete,             // Tab
  kClearScreen,          // Ctrl-L
  kUnitLeft,             // Left, Ctrl-B
  kUnitRight,            // Right, Ctrl-F
  kWordLeft,             // Ctrl-Left, Alt-b
  kWordRight,            // Ctrl-Right, Alt-f
  kLineStart,            // Home, Ctrl-A
  kLineEnd,              // End, Ctrl-E
  kDeleteUnitBefore,     // Backspace, Ctrl-H
  kDeleteUnitAfter,      // Delete
  kKillToStart,          // Ctrl-U
  kKillToEnd,            // Ctrl-K
  kKillBlankWordBefore,  // Ctrl-W
  kKillWordBefore,       // Alt-Backspace
  kKillWordAfter,        // Alt-d, Ctrl-Delete
  kYank,                 // Ctrl-Y
  kYankPop,              // Alt-y
  kTransposeUnits,       // Ctrl-T
  kTransposeWords,       // Alt-t
  kUpcaseWord,           // Alt-u
  kDowncaseWord,         // Alt-l
  kCapitalizeWord,       // Alt-c
  kUndo,                 // Ctrl-_, Ctrl-X Ctrl-U
  kHistoryBack,          // Up, Ctrl-P
  kHistoryForward,       // Down, Ctrl-N
  kSearchBackward,       // Ctrl-R
  kSearchForward,        // Ctrl-S
  kCancel,               // Ctrl-G, Escape alone
  kPrefix,               // Ctrl-X: the next key is looked up after it
  kUnboundAfterPrefix,   // a key that means nothing after Ctrl-X
};

// Looks keys up, one after another, remembering a Ctrl-X.
class KeyTable {
 public:
  // The command of `event`; kPrefix for Ctrl-X, after which the next key is
  // looked up among those after Ctrl-X (kUnboundAfterPrefix for any other).
  // A cursor report is kNone: the loop takes it before it looks keys up.
  EditCommand commandOf(const KeyEvent& event);

  // Whether the last key was Ctrl-X, and the next one completes it.
  bool afterPrefix() const { return prefixed; }

  // Forgets a Ctrl-X begun (a new answer).
  void reset() { prefixed = false; }

 private:
  bool prefixed = false;
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_KEY_TABLE_H_
