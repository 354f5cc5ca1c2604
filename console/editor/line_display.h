// How the prompt and the line being edited look on a terminal: what each
// character shows (control characters as ^X, bytes that are not text as \xNN,
// a base character together with its combining marks), how many columns it
// takes, and how the whole falls into rows of a given width, with the
// cursor's row and column. Pure layout: nothing here writes to a terminal;
// the line editor's drawing (console/editor/line_screen.h) owns that.
#ifndef MOVIE_MENU_CONSOLE_EDITOR_LINE_DISPLAY_H_
#define MOVIE_MENU_CONSOLE_EDITOR_LINE_DISPLAY_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The columns a character takes on the terminal, as wcwidth(3) gives them in
// the editor's locale: 1 or 2 for a printable character, 0 for a combining
// mark or another zero-width character, -1 for one that is not printable.
using CharacterWidth = int (*)(wchar_t);

// Bytes that are not a character of the editor's encoding travel through the
// editor as the lone surrogates U+DC80 to U+DCFF (the byte plus 0xDC00).
inline constexpr wchar_t kEscapedByteFirst = 0xDC80;
inline constexpr wchar_t kEscapedByteLast = 0xDCFF;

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

// `text` unit by unit, as nextGlyph cuts it.
std::vector<Glyph> glyphsOf(std::wstring_view text, CharacterWidth width);

// The columns that `text` takes when shown on one row.
int displayWidth(std::wstring_view text, CharacterWidth width);

// The prompt and the line laid out in rows of `columns` columns (at least
// 1), the first row beginning at column `firstColumn` (below `columns`): the
// terminal's cursor may stand after text of its own there. A glyph that
// does not fit in what is left of a row, such as a wide character in the
// last column, begins the next one; a row is never wider than `columns`
// unless a single glyph is. The prompt and the line are cut into glyphs
// separately, so a combining mark at the line's start does not join the
// prompt. A layout is kept from one change of the line to the next: laying
// it out again costs time in proportion to the text from the first change
// on, and only the rows asked for are turned into glyphs.
class LineLayout {
 public:
  explicit LineLayout(CharacterWidth width) : characterWidth(width) {}

  // Lays out `prompt` and `line`, with the cursor at index `cursor` of
  // `line` (line.size() at its end; an index inside a unit stands for the
  // unit's start). `unchanged` says how many characters at the start of the
  // line are those of the last layout, with the same prompt, columns and
  // first column (0 when unsure). The layout keeps views of `prompt` and
  // `line`, which must stay as they are until the next call.
  void update(std::wstring_view prompt, std::wstring_view line,
              std::size_t cursor, int columns, int firstColumn,
              std::size_t unchanged);

  // Rows from the first, that of the prompt, to the last, which is that of
  // the cursor when the cursor stands after a full last row.
  int rowCount() const;
  int cursorRow() const { return cursorRowIndex; }
  int cursorColumn() const { return cursorColumnIndex; }
  int columns() const { return columnCount; }
  int firstColumn() const { return startColumn; }

  // The glyphs of row `row` (0 to rowCount()-1; empty beyond), left to
  // right; the first row's begin at firstColumn().
  std::vector<Glyph> row(int row) const;

 private:
  // A place in the prompt followed by the line, as one index: below
  // prompt.size() in the prompt, from there on in the line. Returns the end
  // of the glyph that begins at `at`, with its width.
  std::size_t glyphEnd(std::size_t at, int& width, std::wstring* shown) const;

  CharacterWidth characterWidth;
  std::wstring_view promptText;
  std::wstring_view lineText;
  int columnCount = 1;
  int startColumn = 0;
  std::vector<std::size_t> rowStarts{0};  // the first place of every row
  int endColumn = 0;                      // the column after the last glyph
  int cursorRowIndex = 0;
  int cursorColumnIndex = 0;
};

#endif  // MOVIE_MENU_CONSOLE_EDITOR_LINE_DISPLAY_H_
