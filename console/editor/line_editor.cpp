// A key's bytes go one way: read from the terminal one at a time, decoded
// into key events, each event done on the line, and the line drawn before
// the next wait.
#include "console/editor/line_editor.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/editor/candidate_listing.h"
#include "console/editor/key_decoder.h"
#include "console/editor/line_editing.h"
#include "console/editor/line_view.h"
#include "console/editor/terminal_text.h"

namespace {

// Text that comes faster than it is typed (a paste) goes into the line in
// pieces of at most this many characters, one drawing each; between two
// parts of a paste the next is waited for this long.
constexpr std::size_t kMostTextAtOnce = std::size_t{64} * 1024;
constexpr int kPasteGapMs = 20;
// At the end of the run, the rest of a paste is waited for this long a byte.
constexpr int kPasteRestWaitMs = 250;
// After a resize, the terminal's report of where its cursor stands is
// waited for this long, keys taken meanwhile.
constexpr int kCursorReportWaitMs = 200;

}  // namespace

// What the editor keeps from one answer to the next, and while one is
// edited.
struct LineEditor::State {
  State(TerminalPort port, LineView::Screen screen, Rewrapping rewrapping)
      : terminal(std::move(port)),
        view(narrow, "\n", screen, rewrapping),
        marksPastes(screen == LineView::Screen::kFull) {
    // Escape alone ends a search.
    decoder.reportEscapeAlone();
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

  void gatherText(wchar_t first);
  bool nextEvent(KeyEvent& event, int waitMs);
  void doSignalWork();

  // Appends what shows the line as the editing has it: the prompt and the
  // line, or a search's prompt and its match.
  void showLine(std::string& bytes);
  void refreshScreen();
  // Draws the line whole, the cursor after it, as it is handed on; with
  // `ended` a fresh row below it.
  void drawFinal(bool ended);

  TerminalPort terminal;
  EnvironmentLocale locale;

  std::wstring promptShown;  // the prompt as the editor's characters
  const AnswerCandidates* candidates = nullptr;

  // The line being edited, the run's answers, the kill ring, the keys.
  LineEditing editing;
  // What the screen shows, and the bytes that bring it up to date.
  LineView view;

  // Whether the terminal is asked to mark pastes: not one that can only
  // return the carriage, which would show the request.
  bool marksPastes;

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
  const EnvironmentLocale::Scope scope(locale);
  promptShown = widen(promptText);
  candidates = &offered;
  editing.begin();
  terminal.takeSignalWork();  // what came before the prompt is drawn anyway
  const WindowSize size = terminal.windowSize();
  view.startLine(promptShown, view.nextPromptColumn(), size.columns, size.rows);
  if (marksPastes) terminal.markPastes(true);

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
  if (marksPastes) terminal.markPastes(false);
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
      if (view.awaitsCursorReport()) {
        std::string bytes;
        view.cursorReported(event.row, event.column, bytes);
        terminal.write(bytes);
      }
      return Outcome::kGoingOn;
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
    case EditAction::kClearScreen: {
      std::string bytes;
      view.clearScreen(bytes);
      terminal.write(bytes);
      break;
    }
    case EditAction::kNothing:
    case EditAction::kRedraw:
      break;  // drawn before the next wait
  }
  return Outcome::kGoingOn;
}

void LineEditor::State::complete() {
  try {
    if (candidates == nullptr || !*candidates) return;
    // Only the candidates whose bytes begin with those typed can match:
    // the others are not turned into characters at all, which is most of
    // the time Tab takes among many names.
    const EditLine& line = editing.line();
    const std::string typed =
        narrow(std::wstring_view(line.text()).substr(0, line.cursor()));
    std::vector<std::wstring> offered;
    for (const std::string& candidate : (*candidates)()) {
      if (candidate.starts_with(typed)) offered.push_back(widen(candidate));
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
    showLine(bytes);
    std::vector<std::wstring> rows =
        candidateRows(found.matches, view.columns());
    if (!asksBeforeListing(rows.size(), view.lineRows(), view.rows())) {
      view.showListing(rows, bytes);
      terminal.write(bytes);
      return;
    }
    view.askQuestion(found.matches.size(), bytes);
    terminal.write(bytes);
    // The answer is read as any key is; the view draws nothing meanwhile.
    KeyEvent answer;
    nextEvent(answer, -1);
    // The window may have changed size while the question waited: the
    // names are laid out for the size it has now.
    rows.clear();
    if (answer.kind == KeyEvent::Kind::kText &&
        listsOnAnswer(answer.character)) {
      rows = candidateRows(std::move(found.matches), view.columns());
    }
    bytes.clear();
    view.answerQuestion(rows, bytes);
    terminal.write(bytes);
  } catch (const std::bad_alloc&) {
    // No memory for the candidates: the line stays as it was.
  }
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
// drawn before a wait for a key that may be long; a resize that waits for
// the terminal to report its cursor waits a short while only.
bool LineEditor::State::nextEvent(KeyEvent& event, int waitMs) {
  const std::function<void()> draw = [this] { refreshScreen(); };
  while (!decoder.hasEvent()) {
    const bool partway = decoder.awaitingMore();
    const bool reportCut = !partway && view.awaitsCursorReport() &&
                           (waitMs < 0 || waitMs > kCursorReportWaitMs);
    const int wait = partway     ? KeyDecoder::kSequenceWaitMs
                     : reportCut ? kCursorReportWaitMs
                                 : waitMs;
    const int byte =
        terminal.readByte(wait, !partway && waitMs < 0 ? draw : nullptr);
    if (byte == TerminalPort::kSignalled) {
      doSignalWork();
    } else if (byte == TerminalPort::kNoByte) {
      if (partway) {
        decoder.expire();
      } else if (reportCut) {
        std::string bytes;
        view.cursorUnreported(bytes);
        terminal.write(bytes);
      } else {
        return false;
      }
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
// afresh where the cursor is. After a resize the old rows are cleared and
// the line drawn again at the new size.
void LineEditor::State::doSignalWork() {
  const SignalWork work = terminal.takeSignalWork();
  std::string bytes;
  if (work.resumed) view.restart(bytes);
  if (work.resized) {
    const WindowSize size = terminal.windowSize();
    view.resize(size.columns, size.rows, bytes);
  }
  terminal.write(bytes);
}

void LineEditor::State::showLine(std::string& bytes) {
  const EditLine& line = editing.line();
  if (const std::optional<std::wstring> wording = editing.searchPrompt()) {
    view.showSearch(*wording, line.text(), line.cursor(), bytes);
  } else {
    view.showLine(line.text(), line.cursor(), bytes);
  }
}

void LineEditor::State::refreshScreen() {
  std::string bytes;
  showLine(bytes);
  terminal.write(bytes);
}

void LineEditor::State::drawFinal(bool ended) {
  std::string bytes;
  view.finishLine(editing.line().text(), ended, bytes);
  terminal.write(bytes);
}

LineEditor::LineEditor(TerminalPort terminal, LineView::Screen screen,
                       Rewrapping rewrapping)
    : state(std::make_unique<State>(std::move(terminal), screen, rewrapping)) {}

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
