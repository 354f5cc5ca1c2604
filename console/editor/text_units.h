// The units of the editor's text and what each shows on a terminal: which
// characters stand for bytes that are no text, where one unit (a character
// with the marks that join it) ends, the visible form of a unit that is not
// printable (control characters as ^X, bytes that are not text as \xNN,
// others as \uXXXX), and the columns it takes. Each of these rules is defined
// here alone; the line's layout, its motions and the listing of candidates
// all take them from here. Pure: nothing here reads or writes a terminal.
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

// The columns a character takes on the terminal, as wcwidth(3) gives them in
// the editor's locale: 1 or 2 for a printable character, 0 for a combining
// mark or another zero-width character, -1 for one that is not printable.
using CharacterWidth = int (*)(wchar_t);

// What one unit of text shows: the characters to write to the terminal, all
// printable, and the columns they take, 1 or more.
struct Glyph {
  std::wstring shown;
  int width = 0;
  friend bool operator==(const Glyph&, const Glyph&) = default;
};

// The unit of `text` that begins at `at` (which must be below text.size()):
// a printable character with the zero-width characters that follow it, or
// one character shown in a visible form of its own: a control character as
// ^X (^? for DEL), a byte that is not text as \xNN (two capital hex digits),
// another character that is not printable as \uXXXX, and a zero-width
// character with no base before it on a dotted circle (U+25CC). Sets
// `glyph` and returns the index just past the unit.
std::size_t nextGlyph(std::wstring_view text, std::size_t at,
                      CharacterWidth width, Glyph& glyph);

// As nextGlyph, for the columns alone: sets `columns` to the width of the
// unit that begins at `at` and returns the index just past it, without
// making its shown form.
std::size_t nextGlyphWidth(std::wstring_view text, std::size_t at,
                           CharacterWidth width, int& columns);

// `text` unit by unit, as nextGlyph cuts it.
std::vector<Glyph> glyphsOf(std::wstring_view text, CharacterWidth width);

// The columns that `text` takes when shown on one row.
int displayWidth(std::wstring_view text, CharacterWidth width);

#endif  // MOVIE_MENU_CONSOLE_EDITOR_TEXT_UNITS_H_
