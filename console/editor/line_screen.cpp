#include "console/editor/line_screen.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kClearToRowEnd = "\033[K";
constexpr std::string_view kClearToScreenEnd = "\033[J";

void appendMove(int count, char direction, std::string& out) {
  if (count <= 0) return;
  out += "\033[";
  if (count > 1) out += std::to_string(count);
  out += direction;
}

// Whether a terminal cuts `glyph` at its margin like text: a shown form of
// several one-column characters (^[, \x9B), unlike a wide character or a
// base with its marks, which it takes to the next row whole. Such forms are
// ASCII from their first character, and only they are ASCII and wider than
// a column.
bool cutLikeText(const Glyph& glyph) {
  return glyph.width > 1 && !glyph.shown.empty() && glyph.shown[0] < 0x80;
}

// Calls `each` with the width of every cell that `glyph` takes in the
// terminal: one of its width, or one a column for a form cut like text.
template <typename Each>
void forEachCell(const Glyph& glyph, Each each) {
  if (cutLikeText(glyph)) {
    for (int cell = 0; cell < glyph.width; ++cell) each(1);
  } else {
    each(std::max(glyph.width, 1));
  }
}

}  // namespace

int LineScreen::Row::glyphsEnd() const {
  int at = start;
  for (const Glyph& glyph : glyphs) at += glyph.width;
  return at;
}

std::wstring LineScreen::textOf(const Row& shownRow) {
  std::wstring text;
  for (const Glyph& glyph : shownRow.glyphs) text += glyph.shown;
  return text;
}

LineScreen::LineScreen(Encoder encode, std::string newline,
                       Rewrapping rewrapping)
    : encode(encode), newline(std::move(newline)), kind(rewrapping) {}

void LineScreen::startAt(int column, int columns, int rows) {
  columnCount = std::max(columns, 1);
  rowCount = std::max(rows, 1);
  startColumn = column > 0 && column < columnCount ? column : 0;
  shown.assign(1, Row{startColumn, {}, 0});
  lineHeight = 1;
  top = 0;
  scrolledAway = 0;
  wentUp.clear();
  cellsWentUp = 0;
  historyDoubtful = false;
  windowInPlace = false;
  reportAwaited = false;
  row = 0;
  this->column = startColumn;
}

LineScreen::Place LineScreen::placeAfterRejoin(int columns) const {
  // The line as one run of cells from the prompt's row, cut again at the
  // new width; the cursor with the cell it stands on, or at the run's end
  // when it stands after every cell of its row.
  Place place;
  int newRow = 0;
  int newColumn = 0;
  bool found = false;
  auto put = [&](int width, bool cursorHere) {
    if (newColumn > 0 && newColumn + width > columns) {
      ++newRow;
      newColumn = 0;
    }
    if (cursorHere && !found) {
      place = {newRow, newColumn};
      found = true;
    }
    newColumn += width;
  };
  for (int cell = 0; cell < startColumn + cellsWentUp; ++cell) put(1, false);
  for (int index = 0; index < lineHeight; ++index) {
    const Row& shownRow = shown[static_cast<std::size_t>(index)];
    int at = shownRow.start;
    for (const Glyph& glyph : shownRow.glyphs) {
      forEachCell(glyph, [&](int width) {
        put(width, index == row && at == column);
        at += width;
      });
    }
    for (int cell = 0; cell < shownRow.padding; ++cell) {
      put(1, index == row && at == column);
      ++at;
    }
  }
  if (!found) place = {newRow, std::min(newColumn, columns - 1)};
  place.rows = newRow + 1;
  return place;
}

LineScreen::Place LineScreen::placeKept(int columns) const {
  return {row, std::min(column, columns - 1), lineHeight};
}

bool LineScreen::keptGoneUp() const { return top > 0 || scrolledAway > 0; }

bool LineScreen::mayLeaveTheScreen() const {
  if (kind == Rewrapping::kKeepsRows) {
    // Rows gone up stay there; the others stay where they are unless the
    // screen is now lower.
    return !keptGoneUp() && lineHeight >= pendingRows;
  }
  // Cut again, the line may take more rows than the screen has, or fewer
  // than it took, rows coming back from the history.
  return placeAfterRejoin(pendingColumns).rows >= pendingRows || keptGoneUp();
}

void LineScreen::fitTo(int columns, int rows, std::string& out) {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  if (reportAwaited) {
    // The answer still to come finishes the resize at the latest size.
    pendingColumns = columns;
    pendingRows = rows;
    return;
  }
  if (columns == columnCount && rows == rowCount) return;
  pendingColumns = columns;
  pendingRows = rows;
  kindAsked = false;
  if (kind == Rewrapping::kUnknown && columns != columnCount) {
    std::string rejoined;
    std::string kept;
    movesToPrompt(placeAfterRejoin(columns), Rewrapping::kRejoins, false,
                  rejoined);
    movesToPrompt(placeKept(columns), Rewrapping::kKeepsRows, keptGoneUp(),
                  kept);
    kindAsked = rejoined != kept;
  }
  if (kindAsked || mayLeaveTheScreen()) {
    out += kCursorPositionRequest;
    reportAwaited = true;
    return;
  }
  // Known not to have left the screen, unless kept in the history.
  finishResize(kind, out, false, kind != Rewrapping::kRejoins && keptGoneUp());
}

void LineScreen::cursorReported(int reportedRow, int reportedColumn,
                                std::string& out) {
  if (!reportAwaited) return;
  const Place rejoined = placeAfterRejoin(pendingColumns);
  const Place kept = placeKept(pendingColumns);
  const int at = reportedColumn - 1;
  if (kindAsked && rejoined.column != kept.column) {
    if (at == rejoined.column) {
      kind = Rewrapping::kRejoins;
    } else if (at == kept.column) {
      kind = Rewrapping::kKeepsRows;
    }
  }
  reportAwaited = false;
  // The rows above the cursor on the screen: fewer than the line has above
  // it say that the prompt's row has gone up into the history.
  const int rowsAbove = reportedRow - 1;
  const int rowsDown = kind == Rewrapping::kKeepsRows ? kept.rowsDown
                       : kind == Rewrapping::kRejoins
                           ? rejoined.rowsDown
                           : std::min(rejoined.rowsDown, kept.rowsDown);
  const bool promptAbove =
      rowsDown > rowsAbove || (kind == Rewrapping::kKeepsRows && keptGoneUp());
  // Undecided, the nearer place is taken; the row above it, when the
  // answer shows that there is one, is told that the line does not go on
  // from it, so that old rows left there are no part of the line.
  finishResize(kind, out, kind == Rewrapping::kUnknown && rowsAbove > rowsDown,
               promptAbove);
}

void LineScreen::cursorUnreported(std::string& out) {
  if (!reportAwaited) return;
  reportAwaited = false;
  // Rows gone up are taken to be there still.
  finishResize(kind, out, false, keptGoneUp());
}

void LineScreen::movesToPrompt(const Place& place, Rewrapping assumed,
                               bool promptAbove, std::string& out) const {
  const int columns = pendingColumns;
  // Where the prompt begins now: after the text of others before it on its
  // row, which the terminal has cut as it cut the line.
  int promptRow = 0;
  int promptColumn = startColumn;
  if (promptAbove) {
    // The prompt's row has gone up into the history: the line is drawn
    // again near the screen's top (see the header).
    out += '\r';
    appendMove(rowCount + pendingRows, 'A', out);
    return;
  }
  if (assumed == Rewrapping::kRejoins) {
    promptRow = startColumn / columns;
    promptColumn = startColumn % columns;
  } else if (startColumn >= columns) {
    // Cut away, with nothing after it on its row: the prompt goes below.
    promptRow = 1;
    promptColumn = 0;
  }
  out += '\r';
  const int up = place.rowsDown - promptRow;
  appendMove(up, 'A', out);
  for (int down = up; down < 0; ++down) out += newline;
  appendMove(promptColumn, 'C', out);
}

void LineScreen::finishResize(Rewrapping assumed, std::string& out,
                              bool cutAbove, bool promptAbove) {
  const Place rejoined = placeAfterRejoin(pendingColumns);
  const Place kept = placeKept(pendingColumns);
  if (assumed == Rewrapping::kUnknown) {
    // The nearer place: old rows may stay above the prompt, but no row of
    // the dialogue is cleared.
    const int upIfRejoined = rejoined.rowsDown - startColumn / pendingColumns;
    const int upIfKept =
        kept.rowsDown - (startColumn >= pendingColumns ? 1 : 0);
    assumed =
        upIfRejoined < upIfKept ? Rewrapping::kRejoins : Rewrapping::kKeepsRows;
  }
  const Place& place = assumed == Rewrapping::kRejoins ? rejoined : kept;
  int promptColumn = startColumn;
  if (assumed == Rewrapping::kRejoins) {
    promptColumn = startColumn % pendingColumns;
  } else if (startColumn >= pendingColumns) {
    promptColumn = 0;
  }
  movesToPrompt(place, assumed, promptAbove, out);
  if (cutAbove && startColumn == 0 && !promptAbove) {
    out += "\033[A";
    out += newline;
  }
  out += kClearToScreenEnd;
  if (promptAbove) {
    // The old rows in the history would go on in the screen's top row: the
    // line begins on the row below it, a row of its own.
    out += newline;
  }
  // Rows in the history, cut again or not, are no longer known for the
  // line's: its end writes it whole (settle).
  const bool doubtful =
      historyDoubtful || !wentUp.empty() || keptGoneUp() || promptAbove;
  startAt(promptAbove ? 0 : promptColumn, pendingColumns, pendingRows);
  windowInPlace = promptAbove;
  historyDoubtful = doubtful;
}

void LineScreen::restart(std::string& out) {
  out += '\r';
  out += kClearToScreenEnd;
  const bool resizing = reportAwaited;
  startAt(0, resizing ? pendingColumns : columnCount,
          resizing ? pendingRows : rowCount);
}

void LineScreen::moveTo(int toRow, int toColumn, std::string& out) {
  if (column >= columnCount) {
    // After a glyph in the last column terminals differ in what a move does
    // until the next character; a carriage return settles it.
    out += '\r';
    column = 0;
  }
  appendMove(row - toRow, 'A', out);
  appendMove(toRow - row, 'B', out);
  row = toRow;
  if (toColumn == column) return;
  if (toColumn == 0) {
    out += '\r';
  } else if (toColumn == column - 1) {
    out += '\b';
  } else if (toColumn < column) {
    appendMove(column - toColumn, 'D', out);
  } else {
    appendMove(toColumn - column, 'C', out);
  }
  column = toColumn;
}

void LineScreen::writeGlyphs(const std::vector<Glyph>& glyphs, std::size_t from,
                             std::string& out) {
  std::wstring text;
  for (std::size_t index = from; index < glyphs.size(); ++index) {
    text += glyphs[index].shown;
    column += glyphs[index].width;
  }
  out += encode(text);
}

void LineScreen::writeRowFrom(const Row& wanted, std::size_t from,
                              std::string& out) {
  while (column < wanted.start) {
    out += ' ';
    ++column;
  }
  writeGlyphs(wanted.glyphs, from, out);
  out.append(static_cast<std::size_t>(wanted.padding), ' ');
  column += wanted.padding;
}

bool LineScreen::showRow(int index, Row wanted, std::string& out) {
  Row& old = shown[static_cast<std::size_t>(index)];
  std::size_t same = 0;
  int at = wanted.start;
  if (old.start == wanted.start) {
    while (same < old.glyphs.size() && same < wanted.glyphs.size() &&
           old.glyphs[same] == wanted.glyphs[same]) {
      at += wanted.glyphs[same].width;
      ++same;
    }
    if (same == old.glyphs.size() && same == wanted.glyphs.size() &&
        old.padding == wanted.padding) {
      return false;
    }
  } else {
    // Another row of the line now begins this one: written from the left.
    at = std::min(old.start, wanted.start);
  }
  const int oldEnd = old.usedEnd();
  moveTo(index, std::min(at, columnCount - 1), out);
  writeRowFrom(wanted, same, out);
  if (oldEnd > column && column < columnCount) out += kClearToRowEnd;
  old = std::move(wanted);
  return true;
}

void LineScreen::enterRowBelow(int index, Row wanted, bool atAboveEnd,
                               std::string& out) {
  const Row& above = shown[static_cast<std::size_t>(index - 1)];
  if (!atAboveEnd) {
    // To the end of the row above by writing its last part again, so that
    // the next character goes on through the margin.
    if (above.padding > 0) {
      moveTo(index - 1, above.glyphsEnd(), out);
      out.append(static_cast<std::size_t>(above.padding), ' ');
      column += above.padding;
    } else if (above.usedEnd() >= columnCount && !above.glyphs.empty()) {
      const Glyph& last = above.glyphs.back();
      moveTo(index - 1, std::max(above.glyphsEnd() - last.width, 0), out);
      writeGlyphs(above.glyphs, above.glyphs.size() - 1, out);
    } else {
      // A wide character follows, which goes on by itself.
      moveTo(index - 1, std::min(above.usedEnd(), columnCount - 1), out);
    }
  }
  row = index;
  column = 0;
  writeRowFrom(wanted, 0, out);
  if (index < static_cast<int>(shown.size())) {
    Row& old = shown[static_cast<std::size_t>(index)];
    if (old.usedEnd() > column && column < columnCount) out += kClearToRowEnd;
    old = std::move(wanted);
  } else {
    shown.push_back(std::move(wanted));
  }
}

std::vector<LineScreen::Row> LineScreen::wantedRows(const LineLayout& layout,
                                                    int first,
                                                    int count) const {
  std::vector<Row> rows;
  if (count <= 0) return rows;
  std::vector<Glyph> next = layout.row(first);
  for (int index = first; index < first + count; ++index) {
    Row wanted;
    wanted.start = index == 0 ? layout.firstColumn() : 0;
    wanted.glyphs = std::move(next);
    next = layout.row(index + 1);
    const int end = wanted.glyphsEnd();
    if (!next.empty() && cutLikeText(next.front()) && end < columnCount) {
      wanted.padding = columnCount - end;
    } else if (index > 0 && wanted.glyphs.empty()) {
      // The cursor's row below a full one: a blank takes the cursor there
      // through the margin, and stays, so that the terminal counts the row
      // for the line's and keeps the cursor with it on a resize.
      wanted.padding = 1;
    }
    rows.push_back(std::move(wanted));
  }
  return rows;
}

void LineScreen::showWindow(const LineLayout& layout, int first,
                            std::string& out) {
  const int height = std::min(layout.rowCount() - first, rowCount);
  std::vector<Row> rows = wantedRows(layout, first, height);
  const int oldHeight = static_cast<int>(shown.size());
  top = first;
  // Whether the cursor stands at the end of the row above, just written.
  bool wroteOn = false;
  for (int index = 0; index < std::max(height, oldHeight); ++index) {
    if (index < height && index > 0 && (wroteOn || index >= oldHeight)) {
      // Rows after one written to its end are written on through the margin,
      // so that the terminal keeps them for rows of the same line.
      enterRowBelow(index, std::move(rows[static_cast<std::size_t>(index)]),
                    wroteOn, out);
      wroteOn = true;
      continue;
    }
    Row wanted;
    if (index < height)
      wanted = std::move(rows[static_cast<std::size_t>(index)]);
    wroteOn = showRow(index, std::move(wanted), out) && index < height;
  }
  lineHeight = std::max(height, 1);
}

void LineScreen::draw(const LineLayout& layout, std::string& out) {
  if (reportAwaited) return;
  // The window: all of the line when it fits on the screen, or else as many
  // rows as the screen has, kept where they were as long as they hold the
  // cursor.
  const int rows = layout.rowCount();
  int first = 0;
  if (rows > rowCount) {
    first =
        std::clamp(top, layout.cursorRow() - rowCount + 1, layout.cursorRow());
    first = std::min(first, rows - rowCount);
  }
  // After a resize the window is drawn where it is: the rows above it are
  // taken as gone up (settle writes the line whole at its end).
  if (windowInPlace) {
    scrolledAway = first;
    windowInPlace = false;
  }
  // A shorter line leaves fewer rows above the screen: when it grows again,
  // its rows go up again after those.
  scrolledAway = std::min(scrolledAway, std::max(rows - rowCount, 0));
  if (first > scrolledAway) {
    // Rows below any that have gone up: the screen is scrolled a row at a
    // time, by writing on through the margin of its last row as a terminal
    // does with text written at its bottom, so that the rows leaving the top
    // go into its history as the line has them and, read back from there,
    // the prompt and the line are whole.
    showWindow(layout, scrolledAway, out);
    const int last = rowCount - 1;
    bool wroteOn = false;
    while (top < first) {
      // A screenful at a time, each row laid out once.
      std::vector<Row> below =
          wantedRows(layout, top + rowCount, std::min(first - top, rowCount));
      for (Row& next : below) {
        // One row more than the screen holds: the top one goes up.
        enterRowBelow(rowCount, std::move(next), wroteOn, out);
        wentUp.push_back(textOf(shown.front()));
        cellsWentUp += shown.front().usedEnd() - shown.front().start;
        shown.erase(shown.begin());
        row = last;
        ++top;
        wroteOn = true;
      }
    }
    scrolledAway = first;
  }
  showWindow(layout, first, out);
  moveTo(layout.cursorRow() - first, layout.cursorColumn(), out);
}

void LineScreen::settle(const LineLayout& layout, std::string& out) {
  // The rows that went up last are those above the screen.
  // Rows that went up before those are of earlier drawings, and would be
  // read as the start of the line.
  const auto above = static_cast<std::size_t>(scrolledAway);
  bool same = !historyDoubtful && wentUp.size() == above;
  for (std::size_t index = 0; same && index < above; ++index) {
    same = textOf(Row{0, layout.row(static_cast<int>(index)), 0}) ==
           wentUp[wentUp.size() - above + index];
  }
  if (same) return;
  // The whole line is written again below the rows shown, from a row of
  // its own (a line break ends the terminal's line of the old rows), and
  // goes up through the screen into the history as it grows.
  moveTo(lineHeight - 1, 0, out);
  out += newline;
  out += kClearToScreenEnd;
  row = 0;
  column = 0;
  shown.assign(1, Row{});
  lineHeight = 1;
  top = 0;
  scrolledAway = 0;
  wentUp.clear();
  cellsWentUp = 0;
  historyDoubtful = false;
  draw(layout, out);
}

void LineScreen::leave(std::string& out) {
  // From the line's last row, so that the terminal ends its line there and
  // what follows is a line of its own.
  const int last = lineHeight - 1;
  if (last != row) moveTo(last, 0, out);
  out += newline;
  startAt(0, columnCount, rowCount);
}
