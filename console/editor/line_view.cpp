#include "console/editor/line_view.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "console/editor/candidate_listing.h"

namespace {

// The size that a terminal gives none for: the usual 80 by 24.
constexpr int kUsualColumns = 80;
constexpr int kUsualRows = 24;

int sizeOr(int given, int usual) { return given > 0 ? given : usual; }

constexpr std::string_view kClearToScreenEnd = "\033[J";
constexpr std::string_view kClearScreen = "\033[H\033[2J";

// How many characters at the start of `line` are those of `before`.
std::size_t commonStart(std::wstring_view line, std::wstring_view before) {
  const std::size_t common = std::min(line.size(), before.size());
  // Compared a stretch at a time first: a key in a long line costs little
  // more than the rows it changes on the screen.
  constexpr std::size_t kStretch = 1024;
  std::size_t same = 0;
  while (same + kStretch <= common &&
         std::wmemcmp(line.data() + same, before.data() + same, kStretch) ==
             0) {
    same += kStretch;
  }
  while (same < common && line[same] == before[same]) ++same;
  return same;
}

}  // namespace

LineView::LineView(Encoder encode, std::string newline, Screen screen,
                   Rewrapping rewrapping)
    : encode(encode),
      newline(newline),
      screenKind(screen),
      full(encode, newline, rewrapping),
      oneRow(encode, std::move(newline)) {}

void LineView::startLine(std::wstring_view promptText, int column, int columns,
                         int rows) {
  prompt.assign(promptText);
  columnCount = sizeOr(columns, kUsualColumns);
  rowCount = sizeOr(rows, kUsualRows);
  if (screenKind == Screen::kFull) {
    full.startAt(column, columnCount, rowCount);
  } else {
    oneRow.startAt(column, columnCount);
  }
  layout = LineLayout{};  // it holds views of the old prompt and line
  promptShown.clear();
  lineShown.clear();
  cursorShown = 0;
  questionAsked = false;
  questionBytes.clear();
  promptColumnNext = 0;
}

void LineView::show(std::wstring_view promptNow, std::wstring_view line,
                    std::size_t cursor, std::string& out) {
  if (screenKind == Screen::kFull && full.awaitsCursorReport()) return;
  const bool samePrompt = promptNow == std::wstring_view(promptShown);
  const std::size_t unchanged = samePrompt ? commonStart(line, lineShown) : 0;
  if (!samePrompt) promptShown.assign(promptNow);
  lineShown.replace(unchanged, std::wstring::npos, line.substr(unchanged));
  cursorShown = std::min(cursor, lineShown.size());
  if (screenKind == Screen::kOneRow) {
    oneRow.show(promptShown, lineShown, cursorShown, out);
    return;
  }
  layout.update(promptShown, lineShown, cursorShown, full.columns(),
                full.firstColumn(), unchanged);
  full.draw(layout, out);
}

void LineView::showLine(std::wstring_view line, std::size_t cursor,
                        std::string& out) {
  if (questionAsked) return;
  show(prompt, line, cursor, out);
}

void LineView::showSearch(std::wstring_view wording, std::wstring_view match,
                          std::size_t cursor, std::string& out) {
  if (questionAsked) return;
  show(wording, match, cursor, out);
}

void LineView::resize(int columns, int rows, std::string& out) {
  columnCount = sizeOr(columns, kUsualColumns);
  rowCount = sizeOr(rows, kUsualRows);
  // With the question waiting, the screen's record is of the row below the
  // line, where nothing of it is shown: the size is taken when the answer
  // comes (startAfresh).
  if (questionAsked) return;
  if (screenKind == Screen::kFull) {
    full.fitTo(columnCount, rowCount, out);
  } else {
    oneRow.fitTo(columnCount, out);
  }
}

bool LineView::awaitsCursorReport() const {
  return screenKind == Screen::kFull && full.awaitsCursorReport();
}

void LineView::cursorReported(int row, int column, std::string& out) {
  if (screenKind == Screen::kFull) full.cursorReported(row, column, out);
}

void LineView::cursorUnreported(std::string& out) {
  if (screenKind == Screen::kFull) full.cursorUnreported(out);
}

void LineView::restart(std::string& out) {
  if (screenKind == Screen::kFull) {
    full.restart(out);
  } else {
    oneRow.restart(out);
  }
  if (questionAsked) {
    // The shell's messages may have pushed the line away: it is drawn again
    // whole, and the question asked again below it.
    questionAsked = false;
    leaveBelowLine(out);
    out += questionBytes;
    questionAsked = true;
  }
}

void LineView::clearScreen(std::string& out) {
  if (screenKind == Screen::kFull) {
    if (full.awaitsCursorReport()) full.cursorUnreported(out);
    out += kClearScreen;
    full.startAt(0, columnCount, rowCount);
  } else {
    oneRow.leave(out);
  }
}

void LineView::leaveBelowLine(std::string& out) {
  if (screenKind == Screen::kFull) {
    if (full.awaitsCursorReport()) full.cursorUnreported(out);
    // The line as last shown, whole: the record may be fresh (a resume).
    layout.update(promptShown, lineShown, cursorShown, full.columns(),
                  full.firstColumn(), 0);
    full.draw(layout, out);
    full.leave(out);
    out += kClearToScreenEnd;
  } else {
    oneRow.show(promptShown, lineShown, lineShown.size(), out);
    oneRow.leave(out);
  }
}

void LineView::startAfresh() {
  if (screenKind == Screen::kFull) {
    full.startAt(0, columnCount, rowCount);
  } else {
    oneRow.startAt(0, columnCount);
  }
}

void LineView::writeRows(const std::vector<std::wstring>& rows,
                         std::string& out) {
  for (const std::wstring& row : rows) {
    out += encode(row);
    out += newline;
  }
}

void LineView::showListing(const std::vector<std::wstring>& rows,
                           std::string& out) {
  if (questionAsked) return;
  leaveBelowLine(out);
  writeRows(rows, out);
  startAfresh();
}

void LineView::askQuestion(std::size_t count, std::string& out) {
  if (questionAsked) return;
  leaveBelowLine(out);
  questionBytes = encode(displayAllQuestion(count));
  out += questionBytes;
  questionAsked = true;
}

void LineView::answerQuestion(const std::vector<std::wstring>& rows,
                              std::string& out) {
  if (!questionAsked) return;
  questionAsked = false;
  out += newline;
  writeRows(rows, out);
  startAfresh();
}

void LineView::finishLine(std::wstring_view line, bool ended,
                          std::string& out) {
  if (questionAsked) {
    // Ended at the question (the input's end): the line is drawn again
    // below it.
    questionAsked = false;
    out += newline;
    startAfresh();
  }
  if (screenKind == Screen::kOneRow) {
    show(prompt, line, line.size(), out);
    if (ended) oneRow.leave(out);
    promptColumnNext = ended ? 0 : oneRow.cursorColumn();
    return;
  }
  if (full.awaitsCursorReport()) full.cursorUnreported(out);
  show(prompt, line, line.size(), out);
  full.settle(layout, out);
  if (ended) {
    full.leave(out);
    promptColumnNext = 0;
  } else {
    promptColumnNext = full.cursorColumn();
  }
}

int LineView::lineRows() const {
  return screenKind == Screen::kFull ? std::max(layout.rowCount(), 1) : 1;
}
