// The units of the editor's text and what each shows on a terminal. A unit
// is what a person takes for one character: an extended grapheme cluster (a
// base with its marks, emoji joined by U+200D, a flag of two regional
// indicators, an emoji with its skin tone or variation selector, a Hangul
// syllable of jamo), cut as utf8proc cuts them, except that a character
// shown in a visible form (console/shown_text.h) other than the joiner and
// non-joiner is always a unit of its own, never joined by a mark. Every
// editing key moves and deletes by these units, and the screen
// shows each as one glyph with the columns terminals give it. Each rule is
// defined here alone: the line's layout, its motions and the listing of
// candidates take them from here. Pure, and the same in every locale;
// nothing here reads or writes a terminal.
//
// One definition per system, since utf8proc is not at hand for the Windows
// build: text_units_utf8proc.cpp cuts and measures by utf8proc (the editor's
// wchar_t is UTF-32 there), and text_units_windows.cpp gives the Windows
// console's listing of Tab's candidates the same functions over UTF-16, where a
// surrogate pair is one character. There a unit is a character with the
// marks after it (as the system's character types tell them), and with the
// joiners and what they join, and its width is the cells the classic console
// gives each of its characters (it joins no emoji sequence: a family is 6
// cells wide); code points assigned to no character are shown as they are,
// and beginsWordUnit takes no character beyond U+FFFF for part of a word.
// What is shown visibly is decided by console/shown_text.h on both
// systems, so that the listing shows a name as the dialogue writes it.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_TEXT_UNITS_H_
#define MOVIE_MENU_CONSOLE_EDITOR_TEXT_UNITS_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Bytes that are not a character of the editor's encoding travel through the
// editor one by one as these code points and come out again as the bytes
// they stand for: the lone surrogates U+DC80 to U+DCFF (the byte plus
// kEscapedByteBase), which no text decodes to, so that nothing typed is lost
// or changed.
inline constexpr wchar_t kEscapedByteBase = 0xDC00;
inline constexpr wchar_t kEscapedByteFirst = kEscapedByteBase + 0x80;
inline constexpr wchar_t kEscapedByteLast = kEscapedByteBase + 0xFF;

// Whether `c` stands for a byte that is no character (see above).
constexpr bool isEscapedByte(wchar_t c) {
  return c >= kEscapedByteFirst && c <= kEscapedByteLast;
}

// What one unit of text shows: the characters to write to the terminal, all
// printable, and the columns they take, 1 or more.
struct Glyph {
  std::wstring shown;
  int width = 0;
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

// The unit of `text` that begins at `at` (which must be below text.size()
// and the start of a unit: 0, or where another unit ends). Sets `glyph` and
// returns the index just past the unit.
//
// A unit shows as it is, taking the columns of its base (2 for a wide one),
// and for a flag, an emoji sequence joined by U+200D, an emoji with a skin
// tone or with U+FE0F (emoji presentation) 2 columns; a spacing mark adds
// the column that terminals give it. (Terminals differ on a few: tmux before
// 3.4 and xterm draw an emoji with U+FE0F 1 column wide, and tmux 3.3 a skin
// tone as an emoji of its own; these widths are those of the newer ones.)
// A unit that begins with a mark, having no base before it, is shown on a
// dotted circle (U+25CC) so that it does not join what the terminal shows
// before it. These are shown in a visible form (console/shown_text.h), each
// a unit of its own, as many columns wide as the form: control characters as ^X
// (^? for DEL), a byte that is not text as \xNN, and as \uXXXX (\UXXXXXXXX
// above U+FFFF) the C1 controls, the invisible format characters and
// separators, unassigned code points and surrogates. The zero-width joiner and
// non-joiner join the unit before them, as marks do, and show their visible
// form inside it, unless the joiner joins two pictographs of the unit into one
// emoji (joinsPictographs, console/shown_text.h), as the dialogue shows it too.
std::size_t nextGlyph(std::wstring_view text, std::size_t at, Glyph& glyph);

// As nextGlyph, for the columns alone: sets `columns` to the width of the
// unit that begins at `at` and returns the index just past it, without
// making its shown form.
std::size_t nextGlyphWidth(std::wstring_view text, std::size_t at,
                           int& columns);

// `text` unit by unit, as nextGlyph cuts it.
std::vector<Glyph> glyphsOf(std::wstring_view text);

// The columns that `text` takes when shown on one row.
int displayWidth(std::wstring_view text);

// The start of the unit that holds the character before `at` (0 to
// text.size(); beyond is taken as the end): where Backspace deletes back
// to. 0 at the start.
std::size_t unitStartBefore(std::wstring_view text, std::size_t at);

// The end of the unit that holds the character at `at`: up to where Delete
// deletes. text.size() at the end or beyond.
std::size_t unitEndAfter(std::wstring_view text, std::size_t at);

// Whether `c`, the first character of a unit, makes it part of a word: a
// letter or a digit of any script (Unicode's general categories L and N).
bool beginsWordUnit(wchar_t c);

#endif  // MOVIE_MENU_CONSOLE_EDITOR_TEXT_UNITS_H_
