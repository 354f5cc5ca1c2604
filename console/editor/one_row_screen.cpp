#include "console/editor/one_row_screen.h"

#include <algorithm>
#include <utility>

namespace {

// Whether a shown form is made of characters of a column each, so that a
// part of it is still readable.
bool cutsLikeText(const Glyph& glyph) {
  return !glyph.shown.empty() && glyph.shown[0] < 0x80;
}

}  // namespace

OneRowScreen::OneRowScreen(Encoder encode, std::string newline)
    : encode(encode), newline(std::move(newline)) {}

void OneRowScreen::startAt(int column, int columns) {
  columnCount = std::max(columns, 2);
  rowOfItsOwn = column <= 0;
  scroll = 0;
  shownGlyphs.clear();
  shownWidth = 0;
  this->column = std::max(column, 0);
}

void OneRowScreen::fitTo(int columns, std::string& /*out*/) {
  columns = std::max(columns, 2);
  if (columns == columnCount) return;
  columnCount = columns;
  rowOfItsOwn = false;
  scroll = 0;
  shownGlyphs.clear();
  shownWidth = 0;
}

void OneRowScreen::show(std::wstring_view prompt, std::wstring_view line,
                        std::size_t cursor, std::string& out) {
  std::vector<Glyph> all = glyphsOf(prompt);
  int at = 0;
  for (const Glyph& glyph : all) at += glyph.width;
  int cursorAt = -1;
  std::size_t index = 0;
  while (index < line.size()) {
    Glyph glyph;
    const std::size_t next = nextGlyph(line, index, glyph);
    if (cursorAt < 0 && cursor < next) cursorAt = at;
    at += glyph.width;
    all.push_back(std::move(glyph));
    index = next;
  }
  if (cursorAt < 0) cursorAt = at;
  const int total = at;

  // The window: the last column is never written, and the cursor may stand
  // in the one before it at most.
  const int room = columnCount - 1;
  if (total < room) {
    scroll = 0;
  } else if (cursorAt < scroll || cursorAt > scroll + room - 1) {
    scroll = std::max(0, cursorAt - room / 2);
  }
  // From the start of a glyph: the last at or before the wanted place, or a
  // later one where the cursor would not be on the row.
  int first = 0;
  std::size_t firstGlyph = 0;
  auto advance = [&] {
    first += all[firstGlyph].width;
    ++firstGlyph;
  };
  while (firstGlyph < all.size() && first + all[firstGlyph].width <= scroll) {
    advance();
  }
  while (firstGlyph < all.size() && cursorAt - first > room - 1 &&
         first + all[firstGlyph].width <= cursorAt) {
    advance();
  }
  scroll = first;
  std::vector<Glyph> wanted;
  int used = 0;
  for (std::size_t shown = firstGlyph; shown < all.size(); ++shown) {
    Glyph& glyph = all[shown];
    if (used + glyph.width > room) {
      if (used == 0) {
        // Wider than the whole row: as much of it as fits.
        glyph =
            cutsLikeText(glyph)
                ? Glyph{glyph.shown.substr(0, static_cast<std::size_t>(room)),
                        room}
                : Glyph{std::wstring(static_cast<std::size_t>(room), L' '),
                        room};
        wanted.push_back(std::move(glyph));
      }
      break;
    }
    used += glyph.width;
    wanted.push_back(std::move(glyph));
  }
  showGlyphs(std::move(wanted), std::min(cursorAt - first, room - 1), out);
}

void OneRowScreen::showGlyphs(std::vector<Glyph> wanted, int cursorAt,
                              std::string& out) {
  if (!rowOfItsOwn) {
    out += newline;
    rowOfItsOwn = true;
    column = 0;
  }
  std::size_t same = 0;
  int at = 0;
  while (same < shownGlyphs.size() && same < wanted.size() &&
         shownGlyphs[same] == wanted[same]) {
    at += wanted[same].width;
    ++same;
  }
  if (same < shownGlyphs.size() || same < wanted.size()) {
    moveTo(at, out);
    std::wstring text;
    int end = at;
    for (std::size_t index = same; index < wanted.size(); ++index) {
      text += wanted[index].shown;
      end += wanted[index].width;
    }
    out += encode(text);
    column = end;
    if (shownWidth > end) {
      // What is left of a longer row.
      out.append(static_cast<std::size_t>(shownWidth - end), ' ');
      column = shownWidth;
    }
    shownGlyphs = std::move(wanted);
    shownWidth = end;
  }
  moveTo(cursorAt, out);
}

void OneRowScreen::moveTo(int to, std::string& out) {
  if (to == column) return;
  if (to < column) {
    out += '\r';
    column = 0;
  }
  std::wstring text;
  int at = 0;
  for (const Glyph& glyph : shownGlyphs) {
    if (at >= to) break;
    if (at >= column) text += glyph.shown;
    at += glyph.width;
  }
  out += encode(text);
  column = to;
}

void OneRowScreen::restart(std::string& out) {
  out += '\r';
  out.append(static_cast<std::size_t>(columnCount - 1), ' ');
  out += '\r';
  shownGlyphs.clear();
  shownWidth = 0;
  column = 0;
  rowOfItsOwn = true;
}

void OneRowScreen::leave(std::string& out) {
  out += newline;
  startAt(0, columnCount);
}
