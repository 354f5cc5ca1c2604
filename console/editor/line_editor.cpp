// A key's bytes go one way: read from the terminal one at a time, decoded
// into key events, each event done on the line, and the line drawn before
// the next wait.
#include "console/editor/line_editor.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstddef>
#include <cwchar>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/editor/candidate_listing.h"
#include "console/editor/key_decoder.h"
#include "console/editor/line_editing.h"
#include "console/editor/line_layout.h"
#include "console/editor/line_screen.h"

namespace {

// `bytes` as the editor's characters; a character cut short at the end is
// its bytes, escaped.
std::wstring widen(std::string_view bytes) {
  std::wstring text;
  while (!bytes.empty()) {
    wchar_t c = 0;
    std::size_t taken = decodeCharacter(bytes, c);
    if (taken == 0) {
      c = escapeOf(bytes[0]);
      taken = 1;
    }
    text.push_back(c);
    bytes.remove_prefix(taken);
  }
  return text;
}

// The editor's characters back as the bytes they came from.
std::string narrow(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  std::array<char, MB_LEN_MAX> encoded{};
  std::mbstate_t state{};
  for (const wchar_t c : text) {
    if (isEscapedByte(c)) {
      bytes.push_back(static_cast<char>(c - kEscapedByteBase));
      continue;
    }
    const std::size_t length = std::wcrtomb(encoded.data(), c, &state);
    if (length == static_cast<std::size_t>(-1)) {
      state = {};  // only characters that were decoded come here
      continue;
    }
    bytes.append(encoded.data(), length);
  }
  return bytes;
}

// Makes `locale` the calling thread's for the life of this object; a null
// one leaves the thread's locale as it is.
class LocaleScope {
 public:
  explicit LocaleScope(locale_t locale)
      : saved(locale != locale_t{} ? uselocale(locale) : locale_t{}) {}
  ~LocaleScope() {
    if (saved != locale_t{}) uselocale(saved);
  }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  locale_t saved;
};

// Text that comes faster than it is typed (a paste) goes into the line in
// pieces of at most this many characters, one drawing each; between two
// parts of a paste the next is waited for this long.
constexpr std::size_t kMostTextAtOnce = std::size_t{64} * 1024;
constexpr int kPasteGapMs = 20;
// At the end of the run, the rest of a paste is waited for this long a byte.
constexpr int kPasteRestWaitMs = 250;

}  // namespace

// What the editor keeps from one answer to the next, and while one is
// edited.
struct LineEditor::State {
  explicit State(TerminalPort port)
      : terminal(std::move(port)),
        locale(newlocale(LC_CTYPE_MASK, "", locale_t{})) {}
  ~State() {
    if (locale != locale_t{}) freelocale(locale);
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  // How an answer's editing ends.
  enum class Outcome {
    kGoingOn,   // not yet
    kAccepted,  // Enter: the line, and a fresh row below it
    kHandedOn,  // Ctrl-D at the line's end: the line, the cursor after it
    kEnded,     // Ctrl-D on an empty line: the end of the input
  };

  bool ask(std::string_view promptText, const AnswerCandidates& offered,
           std::string& answer);
  Outcome edit(const KeyEvent& event);
  void complete();
  void clearScreen();

  void gatherText(wchar_t first);
  bool nextEvent(KeyEvent& event, int waitMs);
  void doSignalWork();

  void refreshScreen();
  void drawFinal(bool ended);
  void drawLine(std::string& bytes, bool atEnd = false);
  void drawLineAndLeave(std::string& bytes);

  TerminalPort terminal;
  locale_t locale;

  std::string prompt;
  std::wstring promptShown;  // the prompt as the editor's characters
  const AnswerCandidates* candidates = nullptr;

  // The line being edited, the run's answers, the kill ring, the keys.
  LineEditing editing;
  // The search's prompt while one lasts, else the prompt; what the layout
  // was last given.
  std::wstring promptDrawn;

  LineScreen screen{narrow, "\n"};
  LineLayout layout;
  std::wstring lineShown;     // the line as last laid out
  bool drawingHeld = false;   // while a question below the line waits
  std::string questionShown;  // that question
  // The column where the next prompt begins: 0, unless the last line was
  // handed on without a newline (Ctrl-D at its end).
  int nextPromptColumn = 0;

  KeyDecoder decoder;
  std::optional<KeyEvent> heldEvent;  // decoded, not yet done
  std::wstring pendingText;           // gathered for one insertion
  bool inputEnded = false;
  bool signalKeysAsBytes = false;  // while a Ctrl-V waits for its key
};

bool LineEditor::State::ask(std::string_view promptText,
                            const AnswerCandidates& offered,
                            std::string& answer) {
  if (inputEnded) return false;
  const LocaleScope scope(locale);
  prompt.assign(promptText);
  promptShown = widen(prompt);
  candidates = &offered;
  editing.begin();
  terminal.takeSignalWork();  // what came before the prompt is drawn anyway
  const WindowSize size = terminal.windowSize();
  screen.begin(std::exchange(nextPromptColumn, 0), size.columns, size.rows);
  lineShown.clear();
  promptDrawn.clear();
  layout = LineLayout{};  // it holds a view of the old prompt
  terminal.markPastes(true);

  Outcome outcome = Outcome::kGoingOn;
  while (outcome == Outcome::kGoingOn) {
    KeyEvent event;
    if (heldEvent) {
      event = *heldEvent;
      heldEvent.reset();
    } else {
      nextEvent(event, -1);
    }
    outcome = edit(event);
  }
  candidates = nullptr;
  terminal.markPastes(false);
  if (outcome == Outcome::kEnded) {
    // The end of the input: the prompt stays, with the cursor after it.
    drawFinal(false);
    inputEnded = true;
    return false;
  }
  drawFinal(outcome == Outcome::kAccepted);
  answer = narrow(editing.line().text());
  return true;
}

LineEditor::State::Outcome LineEditor::State::edit(const KeyEvent& event) {
  EditOutcome done;
  switch (event.kind) {
    case KeyEvent::Kind::kText:
      // Text typed ahead or pasted goes in at once, one insertion and one
      // drawing for all of it.
      gatherText(event.character);
      done = editing.insert(pendingText);
      pendingText.clear();
      break;
    case KeyEvent::Kind::kCursorReport:
      return Outcome::kGoingOn;  // no question of ours asked for it
    default:
      done = editing.handle(event);
      break;
  }
  if (done.bell) terminal.write("\a");
  switch (done.action) {
    case EditAction::kAccept:
      return Outcome::kAccepted;
    case EditAction::kAcceptAsTyped:
      return Outcome::kHandedOn;
    case EditAction::kEndOfInput:
      return Outcome::kEnded;
    case EditAction::kComplete:
      complete();
      break;
    case EditAction::kClearScreen:
      clearScreen();
      break;
    case EditAction::kNothing:
    case EditAction::kRedraw:
      break;  // drawn before the next wait
  }
  return Outcome::kGoingOn;
}

void LineEditor::State::complete() {
  try {
    if (candidates == nullptr || !*candidates) return;
    std::vector<std::wstring> offered;
    for (const std::string& candidate : (*candidates)()) {
      offered.push_back(widen(candidate));
    }
    Completion found = editing.complete(std::move(offered));
    if (found.matches.empty()) {
      terminal.write("\a");
      return;
    }
    if (found.matches.size() == 1) return;

    // Several: listed in columns on clean rows below the whole line, as
    // shells list them, after a question when they would not fit on the
    // screen; then the prompt and the line are drawn again below them.
    std::string bytes;
    drawLineAndLeave(bytes);
    WindowSize size = terminal.windowSize();
    std::vector<std::wstring> rows = candidateRows(found.matches, size.columns);
    bool lists = true;
    if (asksBeforeListing(rows.size(), layout.rowCount(), size.rows)) {
      questionShown = narrow(displayAllQuestion(found.matches.size()));
      bytes += questionShown;
      terminal.write(bytes);
      bytes.clear();
      // The answer is read as any key is, and drawn by nobody.
      KeyEvent answer;
      drawingHeld = true;
      try {
        nextEvent(answer, -1);
      } catch (...) {
        drawingHeld = false;
        throw;
      }
      drawingHeld = false;
      lists = answer.kind == KeyEvent::Kind::kText &&
              listsOnAnswer(answer.character);
      bytes += "\n";
      // The window may have changed size while the question waited: the
      // names are laid out for the size it has now.
      size = terminal.windowSize();
      if (lists) {
        rows = candidateRows(std::move(found.matches), size.columns);
      }
    }
    if (lists) {
      for (const std::wstring& row : rows) {
        bytes += narrow(row);
        bytes += "\n";
      }
    }
    terminal.write(bytes);
  } catch (const std::bad_alloc&) {
    // No memory for the candidates: the line stays as it was.
  }
}

void LineEditor::State::clearScreen() {
  terminal.write("\033[H\033[2J");
  const WindowSize size = terminal.windowSize();
  screen.begin(0, size.columns, size.rows);
  lineShown.clear();
}

void LineEditor::State::gatherText(wchar_t first) {
  pendingText.assign(1, first);
  while (pendingText.size() < kMostTextAtOnce) {
    // One character alone was typed: nothing more is waited for.
    const int waitMs =
        decoder.inPaste() || pendingText.size() > 1 ? kPasteGapMs : 0;
    KeyEvent next;
    if (!nextEvent(next, waitMs)) return;
    if (next.kind != KeyEvent::Kind::kText) {
      heldEvent = next;
      return;
    }
    pendingText.push_back(next.character);
  }
}

// The next event of the decoder, reading the terminal for it; false when no
// byte came within `waitMs` (-1: waits as long as it takes). The line is
// drawn before a wait for a key that may be long.
bool LineEditor::State::nextEvent(KeyEvent& event, int waitMs) {
  const std::function<void()> draw = [this] { refreshScreen(); };
  while (!decoder.hasEvent()) {
    const bool partway = decoder.awaitingMore();
    const int byte =
        terminal.readByte(partway ? KeyDecoder::kSequenceWaitMs : waitMs,
                          !partway && waitMs < 0 ? draw : nullptr);
    if (byte == TerminalPort::kSignalled) {
      doSignalWork();
    } else if (byte == TerminalPort::kNoByte) {
      if (!partway) return false;
      decoder.expire();
    } else {
      decoder.push(static_cast<unsigned char>(byte));
      // Ctrl-V takes the key after it as it comes, Ctrl-C and Ctrl-Z
      // included: the terminal's signal keys are off until it has come.
      if (decoder.quotingNext() != signalKeysAsBytes) {
        signalKeysAsBytes = decoder.quotingNext();
        terminal.takeSignalKeysAsBytes(signalKeysAsBytes);
      }
    }
  }
  event = decoder.takeEvent();
  return true;
}

// After a resume others may have written on the screen: the line is drawn
// afresh where the cursor is. A resize is seen by the next drawing.
void LineEditor::State::doSignalWork() {
  const SignalWork work = terminal.takeSignalWork();
  if (!work.resumed) return;
  std::string bytes;
  screen.restart(bytes);
  lineShown.clear();
  if (drawingHeld) {
    // The question still waits for its answer: asked again below the
    // prompt and line, which the shell's messages may have pushed away.
    drawLineAndLeave(bytes);
    bytes += questionShown;
  }
  terminal.write(bytes);
}

void LineEditor::State::refreshScreen() {
  if (drawingHeld) return;
  std::string bytes;
  drawLine(bytes);
  terminal.write(bytes);
}

// Draws the line whole with the cursor at its end, as it is handed on, and
// when `ended` leaves the cursor on a fresh row below it.
void LineEditor::State::drawFinal(bool ended) {
  std::string bytes;
  drawLine(bytes, true);
  screen.settle(layout, bytes);
  if (ended) {
    screen.leave(bytes);
  } else {
    nextPromptColumn = screen.cursorColumn();
  }
  lineShown.clear();
  terminal.write(bytes);
}

// Appends to `bytes` what brings the screen up to date with the line, the
// cursor where the line has it, or with `atEnd` at its end.
void LineEditor::State::drawLine(std::string& bytes, bool atEnd) {
  const WindowSize size = terminal.windowSize();
  screen.fitTo(size.columns, size.rows, bytes);
  const EditLine& line = editing.line();
  const std::wstring& text = line.text();
  const std::optional<std::wstring> searchPrompt = editing.searchPrompt();
  const std::wstring& wantedPrompt = searchPrompt ? *searchPrompt : promptShown;
  if (wantedPrompt != promptDrawn) {
    promptDrawn = wantedPrompt;
    lineShown.clear();
  }
  // Only what follows the first change is laid out again, so that a key in
  // a long line costs little more than the rows it changes on the screen.
  const std::size_t common = std::min(text.size(), lineShown.size());
  constexpr std::size_t kStretch = 1024;
  std::size_t unchanged = 0;
  while (unchanged + kStretch <= common &&
         std::wmemcmp(text.data() + unchanged, lineShown.data() + unchanged,
                      kStretch) == 0) {
    unchanged += kStretch;
  }
  while (unchanged < common && text[unchanged] == lineShown[unchanged]) {
    ++unchanged;
  }
  lineShown.replace(unchanged, std::wstring::npos,
                    std::wstring_view(text).substr(unchanged));
  layout.update(promptDrawn, lineShown, atEnd ? text.size() : line.cursor(),
                screen.columns(), screen.firstColumn(), unchanged);
  screen.draw(layout, bytes);
}

// Appends to `bytes` what draws the prompt and the line whole and then takes
// the cursor to a clean row below it, where a question or a listing goes.
void LineEditor::State::drawLineAndLeave(std::string& bytes) {
  drawLine(bytes);
  screen.leave(bytes);
  bytes += "\033[J";
}

LineEditor::LineEditor(TerminalPort terminal)
    : state(std::make_unique<State>(std::move(terminal))) {}

LineEditor::~LineEditor() = default;

bool LineEditor::ask(std::string_view prompt,
                     const AnswerCandidates& candidates, std::string& line) {
  return state->ask(prompt, candidates, line);
}

void LineEditor::finish() noexcept {
  State& editor = *state;
  editor.heldEvent.reset();
  try {
    while (editor.decoder.inPaste()) {
      const int byte = editor.terminal.readByte(kPasteRestWaitMs, nullptr);
      if (byte == TerminalPort::kNoByte) break;
      if (byte == TerminalPort::kSignalled) {
        editor.terminal.takeSignalWork();
        continue;
      }
      editor.decoder.push(static_cast<unsigned char>(byte));
      while (editor.decoder.hasEvent()) editor.decoder.takeEvent();
    }
  } catch (...) {
    // The terminal cannot be read: nothing of the paste is left to run.
  }
}
