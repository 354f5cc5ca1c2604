// Turns the bytes that a terminal sends into what the line editor acts on:
// characters of text, control characters, the keys it knows (arrows, Home,
// End, Delete, the word keys) and the terminal's report of where its cursor
// is. Every escape sequence (CSI and SS3 with
// any parameters, Alt-key, the Linux console's function keys, a bracketed
// paste's markers, the strings and mouse reports a terminal sends) is taken
// whole, and one the editor has no use for leaves nothing. Pure: the caller
// reads the terminal and feeds the bytes in; the characters are decoded in the
// calling thread's locale.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_KEY_DECODER_H_
#define MOVIE_MENU_CONSOLE_EDITOR_KEY_DECODER_H_

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "console/editor/text_units.h"

// The character that stands for `byte` on its own: itself below 0x80, its
// escape above.
wchar_t escapeOf(char byte);

// Decodes the character that `bytes` begin with, in the calling thread's
// locale. Returns how many bytes it takes, with the character in `c`; 0 when
// `bytes` are only the beginning of one, which more bytes may complete. A
// byte that begins no character is a character of its own, its escape
// (console/editor/text_units.h).
std::size_t decodeCharacter(std::string_view bytes, wchar_t& c);

// The keys besides text and control characters that the editor acts on.
enum class EditKey {
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kDelete,            // the character under the cursor
  kWordLeft,          // Ctrl-Left, Alt-Left, Alt-b
  kWordRight,         // Ctrl-Right, Alt-Right, Alt-f
  kDeleteWordAfter,   // Ctrl-Delete, Alt-Delete, Alt-d
  kDeleteWordBefore,  // Alt-Backspace
  kUpcaseWord,        // Alt-u
  kDowncaseWord,      // Alt-l
  kCapitalizeWord,    // Alt-c
  kTransposeWords,    // Alt-t
  kYankPop,           // Alt-y
  kEscape,            // Escape alone, only where reportEscapeAlone() asked
};

struct KeyEvent {
  enum class Kind {
    kText,     // `character` goes into the line as it is: never U+0000;
               // a control character only after Ctrl-V or in a paste
    kControl,  // `character` is a control character typed as a key: U+0001
               // to U+001F but Escape and Ctrl-V (which the decoder acts on
               // itself), or U+007F; a bracketed paste's line end (CR or LF)
               // and the keypad's Enter come as one too
    kKey,      // `key` was pressed
    kCursorReport,  // the terminal's answer to ESC [ 6 n, ESC [ row ; column
                    // R: `row` and `column` from 1, as it sent them
  };
  Kind kind = Kind::kText;
  wchar_t character = 0;
  EditKey key = EditKey::kUp;
  int row = 0;
  int column = 0;

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// One decoder per terminal, for the whole run: a paste, or the CR LF of
// one, may go on from one answer into the next.
class KeyDecoder {
 public:
  // Takes the next byte that the terminal sent; the events it completes
  // wait in order for takeEvent(). Ctrl-V makes the character after it
  // text, whatever it is; Ctrl-Space (a NUL byte) does nothing.
  void push(unsigned char byte);

  // Whether a Ctrl-V waits for the key it quotes: the caller turns the
  // terminal's signal keys off for that one key, so that Ctrl-V Ctrl-C
  // gives the character U+0003 as text instead of the signal.
  bool quotingNext() const { return quoted; }

  // From now on an Escape alone (no byte after it within the wait) comes as
  // EditKey::kEscape, which ends a search, where before it did nothing.
  void reportEscapeAlone() { escapeAloneIsKey = true; }

  // Whether the bytes so far begin a key or a character that the next bytes
  // may complete (an Escape alone, a sequence without its final byte, part of
  // a character). The bytes of one key arrive together: the caller waits a
  // short while (kSequenceWaitMs) for more, and calls expire() when none came.
  bool awaitingMore() const;
  static constexpr int kSequenceWaitMs = 100;

  // No byte came within the wait: what was begun is decided as it stands. An
  // Escape alone does nothing (or is kEscape, see reportEscapeAlone()), a
  // sequence cut short does nothing; part of a character is its bytes,
  // escaped.
  void expire();

  // The input has ended: as expire(), for whatever was begun.
  void finish();

  // Whether the terminal is sending a bracketed paste: its text comes as
  // text, control characters and Tab included, its line ends as kControl
  // CR or LF (CR LF as one), until the paste's end marker.
  bool inPaste() const { return pasting; }

  bool hasEvent() const { return !events.empty(); }

  // The oldest event not yet taken; only when hasEvent().
  KeyEvent takeEvent();

 private:
  enum class State {
    kGround,
    kEscape,         // after ESC
    kCsi,            // after ESC [, collecting parameters
    kLinuxFunction,  // after ESC [ [: one more byte names an F-key
    kSs3,            // after ESC O
    kCharacter,      // part of a character of several bytes
    kString,         // inside a string the terminal sends, such as a reply
    kStringEscape,   // after ESC inside one: a string terminator, or not
    kMouseReport,    // after ESC [ M: the report's bytes
  };

  void ground(unsigned char byte);
  void pasted(unsigned char byte);
  void afterEscape(unsigned char byte);
  void inSequence(unsigned char byte);
  void inCharacter(unsigned char byte);
  void inString(unsigned char byte);
  void endCsi(unsigned char final, bool alt);
  void endSs3(unsigned char final, bool alt);
  void text(wchar_t c) { events.push_back({KeyEvent::Kind::kText, c}); }
  void control(wchar_t c) { events.push_back({KeyEvent::Kind::kControl, c}); }
  void key(EditKey k) { events.push_back({KeyEvent::Kind::kKey, 0, k}); }
  void cursorReport(int row, int column) {
    events.push_back(
        {KeyEvent::Kind::kCursorReport, 0, EditKey::kUp, row, column});
  }
  void flushCharacter();
  void flushPasteMarker();

  std::deque<KeyEvent> events;
  State state = State::kGround;
  std::string sequence;  // a sequence's parameter and intermediate bytes,
                         // or the bytes of a character begun
  bool sequenceTooLong = false;
  int mouseBytesLeft = 0;
  bool altBeforeSequence = false;  // ESC ESC [ ...: Alt with that key
  bool quoted = false;             // after Ctrl-V: the next character is text
  bool pasting = false;
  bool escapeAloneIsKey = false;
  std::size_t pasteMarkerMatched = 0;  // bytes of the end marker seen
  bool afterPastedCr = false;          // an LF now ends no further line
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_KEY_DECODER_H_
