#include "console/editor/line_editor.h"

#include <histedit.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/descriptor_io.h"
#include "console/editor/candidate_listing.h"
#include "console/editor/key_decoder.h"
#include "console/editor/line_layout.h"
#include "console/editor/line_motion.h"
#include "console/editor/line_screen.h"
#include "console/line_output.h"

namespace {

constexpr int kInput = 0;
constexpr int kOutput = 1;

// The terminal's modes before the editor touched them, and as the editor set
// them for the line being read; the signal handlers put them back. Written
// only while no handler of ours is installed, or (the editing modes) while
// `editing` is 0.
termios modesBefore{};
termios modesEditing{};
volatile sig_atomic_t editing = 0;    // the editor's modes are known, and kept
volatile sig_atomic_t continued = 0;  // resumed after a stop: draw the line
volatile sig_atomic_t resized = 0;    // the window changed size
// The terminal marks what is pasted (bracketed paste) while an answer is
// edited, as shells have it do; only then.
volatile sig_atomic_t pasteMarked = 0;

constexpr char kMarkPastes[] = "\033[?2004h";
constexpr char kStopMarkingPastes[] = "\033[?2004l";

// For the signal handlers: the terminal stops marking pastes, for whoever
// reads it next, or starts again after a stop.
void writeFromHandler(const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(kOutput, text, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}
void stopMarkingPastesFromHandler() {
  if (pasteMarked != 0) {
    writeFromHandler(kStopMarkingPastes, sizeof kStopMarkingPastes - 1);
  }
}
void markPastesAgainFromHandler() {
  if (pasteMarked != 0) writeFromHandler(kMarkPastes, sizeof kMarkPastes - 1);
}

// A signal that ends the program: the terminal gets its modes back first,
// then the signal does what it would have done.
void endWithModesRestored(int signo) {
  const int savedErrno = errno;
  stopMarkingPastesFromHandler();
  errno = savedErrno;
  tcsetattr(kInput, TCSANOW, &modesBefore);
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  sigemptyset(&defaults.sa_mask);
  sigaction(signo, &defaults, nullptr);
  // Blocked while this handler runs: it strikes as the handler returns.
  raise(signo);
}

// Ctrl-Z: the shell gets the terminal back as it gave it; on `fg` the line
// being edited comes back too.
void suspendWithModesRestored(int /*signo*/) {
  const int savedErrno = errno;
  // Raised first, while this handler blocks it: a resume that comes before
  // the stop has struck discards it, as it discards any pending stop, so a
  // `fg` typed early (the shell above may have stopped already) is never
  // missed.
  raise(SIGTSTP);
  struct sigaction defaults {};
  defaults.sa_handler = SIG_DFL;
  sigemptyset(&defaults.sa_mask);
  struct sigaction ours {};
  sigaction(SIGTSTP, &defaults, &ours);
  stopMarkingPastesFromHandler();
  tcsetattr(kInput, TCSANOW, &modesBefore);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stopped here until continued
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  if (editing != 0) tcsetattr(kInput, TCSANOW, &modesEditing);
  markPastesAgainFromHandler();
  continued = 1;
  errno = savedErrno;
}

// Continued after any stop, Ctrl-Z or not.
void resumeEditing(int /*signo*/) {
  const int savedErrno = errno;
  if (editing != 0) tcsetattr(kInput, TCSANOW, &modesEditing);
  // The shell may have stopped the marking while it had the terminal.
  markPastesAgainFromHandler();
  continued = 1;
  errno = savedErrno;
}

void noteResize(int /*signo*/) { resized = 1; }

// The signals whose handlers the editor installs, each only where the
// program found its default action: one ignored (as under nohup) or handled
// by someone else stays so.
struct HandledSignal {
  int number;
  void (*handler)(int);
};
constexpr std::array<HandledSignal, 7> kHandledSignals{{
    {SIGINT, endWithModesRestored},
    {SIGQUIT, endWithModesRestored},
    {SIGTERM, endWithModesRestored},
    {SIGHUP, endWithModesRestored},
    {SIGTSTP, suspendWithModesRestored},
    {SIGCONT, resumeEditing},
    {SIGWINCH, noteResize},
}};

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

// Whether the terminal's description says that it can do no more than
// write characters one after another (or gives none): the editor then stays
// out of the way, and the terminal's own line editing serves.
bool terminalCanMoveTheCursor() {
  const char* name = std::getenv("TERM");
  return name != nullptr && *name != '\0' && std::string_view(name) != "dumb";
}

// The terminal's size, or the usual 80 by 24 where it gives none.
void windowSize(int& columns, int& rows) {
  winsize size{};
  const bool known = ioctl(kOutput, TIOCGWINSZ, &size) == 0;
  columns = known && size.ws_col > 0 ? size.ws_col : 80;
  rows = known && size.ws_row > 0 ? size.ws_row : 24;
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

// The keys that the decoder finds reach libedit as these characters, each
// bound to its function (bindKeys): C1 control characters, which never
// reach libedit as text (text of theirs goes into the line through
// insertTextKey).
enum KeyCode : wchar_t {
  kInsertText = 0x80,  // the text gathered in pendingText
  kUnitLeft,
  kUnitRight,
  kDeleteUnitAfter,
  kWordLeft,
  kWordRight,
  kDeleteWordAfter,
  kDeleteWordBefore,
  kHistoryBack,
  kHistoryForward,
  kLineStart,
  kLineEnd,
};

wchar_t codeOf(EditKey key) {
  switch (key) {
    case EditKey::kUp:
      return kHistoryBack;
    case EditKey::kDown:
      return kHistoryForward;
    case EditKey::kLeft:
      return kUnitLeft;
    case EditKey::kRight:
      return kUnitRight;
    case EditKey::kHome:
      return kLineStart;
    case EditKey::kEnd:
      return kLineEnd;
    case EditKey::kDelete:
      return kDeleteUnitAfter;
    case EditKey::kWordLeft:
      return kWordLeft;
    case EditKey::kWordRight:
      return kWordRight;
    case EditKey::kDeleteWordAfter:
      return kDeleteWordAfter;
    case EditKey::kDeleteWordBefore:
      return kDeleteWordBefore;
  }
  return kLineEnd;
}

// The line that libedit holds, and the cursor's place in it.
std::wstring_view lineOf(EditLine* editor, std::size_t& cursor) {
  const LineInfoW* line = el_wline(editor);
  cursor = static_cast<std::size_t>(line->cursor - line->buffer);
  return {line->buffer,
          static_cast<std::size_t>(line->lastchar - line->buffer)};
}

unsigned char moveCursorTo(EditLine* editor, std::size_t from, std::size_t to) {
  el_cursor(editor, static_cast<int>(to) - static_cast<int>(from));
  return CC_CURSOR;
}

// Deletes the characters from `begin` to `end` of the line; the cursor ends
// at `begin`.
unsigned char deleteBetween(EditLine* editor, std::size_t cursor,
                            std::size_t begin, std::size_t end) {
  if (begin >= end) return CC_NORM;
  el_cursor(editor, static_cast<int>(end) - static_cast<int>(cursor));
  el_deletestr(editor, static_cast<int>(end - begin));
  return CC_REFRESH;
}

// The editing functions bound to keys: each takes the line from libedit and
// changes it through libedit's own calls.
template <std::size_t (*Target)(std::wstring_view, std::size_t)>
unsigned char moveKey(EditLine* editor, int /*key*/) {
  std::size_t cursor = 0;
  const std::wstring_view line = lineOf(editor, cursor);
  return moveCursorTo(editor, cursor, Target(line, cursor));
}

template <std::size_t (*Target)(std::wstring_view, std::size_t)>
unsigned char deleteBackKey(EditLine* editor, int /*key*/) {
  std::size_t cursor = 0;
  const std::wstring_view line = lineOf(editor, cursor);
  return deleteBetween(editor, cursor, Target(line, cursor), cursor);
}

template <std::size_t (*Target)(std::wstring_view, std::size_t)>
unsigned char deleteForwardKey(EditLine* editor, int /*key*/) {
  std::size_t cursor = 0;
  const std::wstring_view line = lineOf(editor, cursor);
  return deleteBetween(editor, cursor, cursor, Target(line, cursor));
}

unsigned char transposeUnitsKey(EditLine* editor, int /*key*/) {
  std::size_t cursor = 0;
  const std::wstring_view line = lineOf(editor, cursor);
  const UnitPair units = unitsToTranspose(line, cursor);
  if (units.begin == units.end) return CC_NORM;
  // Copied before the deletion, which changes what `line` sees.
  std::wstring swapped(line.substr(units.middle, units.end - units.middle));
  swapped.append(line.substr(units.begin, units.middle - units.begin));
  el_cursor(editor, static_cast<int>(units.end) - static_cast<int>(cursor));
  el_deletestr(editor, static_cast<int>(units.end - units.begin));
  // Never fails: the line is as long again as it was.
  el_winsertstr(editor, swapped.c_str());
  return CC_REFRESH;
}

std::size_t lineStart(std::wstring_view /*line*/, std::size_t /*cursor*/) {
  return 0;
}
std::size_t lineEnd(std::wstring_view line, std::size_t /*cursor*/) {
  return line.size();
}

class LineEditor {
 public:
  LineEditor();
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  bool works() const { return editor != nullptr; }

  // As the askLine end: see console/editor/line_editor.h.
  bool ask(std::string_view promptText, const AnswerCandidates& offered,
           std::string& line);

 private:
  static LineEditor& of(EditLine* editor) {
    void* self = nullptr;
    el_get(editor, EL_CLIENTDATA, &self);
    return *static_cast<LineEditor*>(self);
  }
  static char* promptOf(EditLine* editor) { return of(editor).prompt.data(); }
  // libedit asks for the next key once it has done what the last one asked.
  static int readCharacter(EditLine* editor, wchar_t* c) {
    LineEditor& self = of(editor);
    try {
      return self.nextKey(*c);
    } catch (...) {
      self.readError = ConsoleFault::kLineTooLong;
      return -1;
    }
  }
  static unsigned char insertTextKey(EditLine* editor, int /*key*/);
  // The keys that delete more than a character keep what they deleted, for
  // Ctrl-Y to put back, as a shell's do.
  template <std::size_t (*Target)(std::wstring_view, std::size_t)>
  static unsigned char killBackKey(EditLine* editor, int /*key*/) {
    std::size_t cursor = 0;
    const std::wstring_view line = lineOf(editor, cursor);
    const std::size_t begin = Target(line, cursor);
    of(editor).keepKilled(line.substr(begin, cursor - begin));
    return deleteBetween(editor, cursor, begin, cursor);
  }
  template <std::size_t (*Target)(std::wstring_view, std::size_t)>
  static unsigned char killForwardKey(EditLine* editor, int /*key*/) {
    std::size_t cursor = 0;
    const std::wstring_view line = lineOf(editor, cursor);
    const std::size_t end = Target(line, cursor);
    of(editor).keepKilled(line.substr(cursor, end - cursor));
    return deleteBetween(editor, cursor, cursor, end);
  }
  static unsigned char yankKey(EditLine* editor, int /*key*/);
  static unsigned char completeKey(EditLine* editor, int /*key*/);
  static unsigned char clearScreenKey(EditLine* editor, int /*key*/);
  static unsigned char deleteOrEndKey(EditLine* editor, int /*key*/);

  // Draws the prompt and the line where they differ from what the screen
  // shows. Called before every read of the terminal that may wait.
  void refreshScreen();

  void keepKilled(std::wstring_view text);
  int nextKey(wchar_t& c);
  void gatherText(wchar_t first);
  bool goesInAsTyped() const;
  bool nextEvent(KeyEvent& event, int waitMs);
  int nextByte(int waitMs);
  void afterSignal();
  unsigned char complete();
  void bindKeys();
  // Draws `line` whole with the cursor at its end, as it is handed on, and
  // when `ended` leaves the cursor on a fresh row below it.
  void drawFinal(std::wstring_view line, bool ended);
  // Appends to `bytes` what brings the screen up to date with `line`, the
  // cursor at its index `cursor`.
  void drawLine(std::wstring_view line, std::size_t cursor, std::string& bytes);
  // Appends to `bytes` what draws the prompt and libedit's line whole and
  // then takes the cursor to a clean row below it, where a question or a
  // listing goes.
  void drawLineAndLeave(std::string& bytes);

  locale_t locale;
  FILE* quiet = nullptr;  // where libedit's own complaints go: nowhere
  // Where libedit's own drawing goes: nowhere, the screen is drawn by
  // `screen` alone, from libedit's buffer. A stream whose writes never fail,
  // so that they leave errno alone.
  FILE* unseen = nullptr;
  std::array<char, 256> quietBuffer{};
  EditLine* editor = nullptr;
  HistoryW* history = nullptr;
  std::vector<std::pair<int, struct sigaction>> replacedActions;
  bool marksPastes = false;  // the terminal can be asked to mark pastes

  std::string prompt;
  std::wstring promptShown;  // the prompt as the editor's characters
  const AnswerCandidates* candidates = nullptr;
  LineScreen screen{narrow, "\n", Rewrapping::kRejoins};
  LineLayout layout;
  std::wstring lineShown;     // the line as last laid out
  bool drawingHeld = false;   // while a question below the line waits
  std::string questionShown;  // that question
  // The column where the next prompt begins: 0, unless the last line was
  // handed on without a newline (Ctrl-D at its end).
  int nextPromptColumn = 0;

  KeyDecoder decoder;
  std::optional<KeyEvent> heldEvent;  // decoded, not yet handed to libedit
  std::wstring pendingText;           // for insertTextKey
  std::wstring killed;                // for yankKey
  std::wstring typedText;             // handed on as keys, from typedNext on
  std::size_t typedNext = 0;
  std::ptrdiff_t lengthBeforeTyped = -1;  // with the last key, if typed
  bool ended = false;
  int readError = 0;  // an errno value, or ConsoleFault::kLineTooLong
};

// The answers kept for Up and Down: the run's last thousand.
constexpr int kHistorySize = 1000;

// Text that comes faster than it is typed (a paste) goes into the line in
// pieces of at most this many characters, one libedit call and one drawing
// each; between two parts of a paste the next is waited for this long.
constexpr std::size_t kMostTextAtOnce = std::size_t{64} * 1024;
constexpr int kPasteGapMs = 20;
// More text than this at once is a paste, not keys typed ahead.
constexpr std::size_t kMostTypedAtOnce = 256;

// What nextByte returns besides a byte.
constexpr int kNoByte = -1;       // none came within the wait
constexpr int kNoMoreInput = -2;  // the terminal cannot be read: readError

LineEditor::LineEditor() : locale(newlocale(LC_CTYPE_MASK, "", locale_t{})) {
  if (!terminalCanMoveTheCursor()) return;
  if (tcgetattr(kInput, &modesBefore) != 0) return;
  quiet = fmemopen(quietBuffer.data(), quietBuffer.size(), "w");
  if (quiet == nullptr) return;
  unseen = std::fopen("/dev/null", "w");
  if (unseen == nullptr) return;
  history = history_winit();
  if (history == nullptr) return;
  HistEventW event{};
  history_w(history, &event, H_SETSIZE, kHistorySize);
  history_w(history, &event, H_SETUNIQUE, 1);

  const LocaleScope scope(locale);
  // libedit checks that its output descriptor is a terminal; what it writes
  // goes to `unseen`.
  editor = el_init_fd("movie-menu", stdin, unseen, quiet, kInput, kOutput,
                      fileno(quiet));
  if (editor == nullptr) return;
  el_set(editor, EL_CLIENTDATA, this);
  el_set(editor, EL_EDITOR, "emacs");
  el_set(editor, EL_SIGNAL, 0);
  el_set(editor, EL_PROMPT, promptOf);
  el_set(editor, EL_GETCFN, readCharacter);
  el_wset(editor, EL_HIST, history_w, history);
  // Between two answers (the modes of -x) the terminal stays much as libedit
  // edits (-d): keys typed ahead while the program works are then neither
  // echoed by the terminal nor turned by it into line ends (Ctrl-D), but
  // wait for the next prompt, where the editor shows them. In both, carriage
  // return and line feed come as typed, as shells' editors take them: either
  // is Enter, and after Ctrl-V either is part of the answer. The modes of
  // before come back at the end.
  el_set(editor, EL_SETTY, "-x", "-icanon", "-echo", "-iexten", "-icrnl",
         "-inlcr", "-igncr", nullptr);
  el_set(editor, EL_SETTY, "-d", "-icrnl", "-inlcr", "-igncr", nullptr);
  bindKeys();
  // libedit's own Ctrl-L would clear a screen that it does not draw.
  el_wset(editor, EL_ADDFN, L"movie-menu-clear-screen",
          L"Clear the screen and draw the line at its top", clearScreenKey);
  el_set(editor, EL_BIND, "^L", "movie-menu-clear-screen", nullptr);
  // A terminal that knows no escape sequences would show the request.
  const char* terminal = std::getenv("TERM");
  marksPastes = terminal != nullptr && *terminal != '\0' &&
                std::strcmp(terminal, "dumb") != 0;

  for (const HandledSignal& handled : kHandledSignals) {
    struct sigaction former {};
    if (sigaction(handled.number, nullptr, &former) != 0 ||
        former.sa_handler != SIG_DFL) {
      continue;
    }
    struct sigaction ours {};
    ours.sa_handler = handled.handler;
    sigemptyset(&ours.sa_mask);
    // No SA_RESTART: a read interrupted by a resume or a resize returns, so
    // that the line can be drawn again.
    if (sigaction(handled.number, &ours, nullptr) == 0) {
      replacedActions.emplace_back(handled.number, former);
    }
  }
}

LineEditor::~LineEditor() {
  if (editor != nullptr) {
    // libedit's own end would put the modes back with TCSAFLUSH, dropping
    // the keys typed ahead for whoever reads the terminal next (the shell):
    // with editing off it leaves the modes alone, and they are put back here
    // once the output is out, the keys kept.
    el_set(editor, EL_EDITMODE, 0);
    el_end(editor);
    tcsetattr(kInput, TCSADRAIN, &modesBefore);
  }
  for (const auto& [number, former] : replacedActions) {
    sigaction(number, &former, nullptr);
  }
  if (history != nullptr) history_wend(history);
  if (quiet != nullptr) std::fclose(quiet);
  if (unseen != nullptr) std::fclose(unseen);
  if (locale != locale_t{}) freelocale(locale);
}

void LineEditor::bindKeys() {
  // Through the wide interface: the narrow one keeps copies of the names
  // that are never freed.
  struct Function {
    const wchar_t* name;
    const wchar_t* help;
    unsigned char (*function)(EditLine*, int);
  };
  const Function functions[] = {
      {L"movie-menu-insert", L"Insert the text typed or pasted", insertTextKey},
      {L"movie-menu-complete",
       L"Complete the answer from the candidates of the prompt", completeKey},
      {L"movie-menu-delete-or-end",
       L"Delete the next character; end the line, or the input, at its end",
       deleteOrEndKey},
      {L"movie-menu-unit-left", L"Move back over a character and its marks",
       moveKey<previousUnitStart>},
      {L"movie-menu-unit-right", L"Move over a character and its marks",
       moveKey<nextUnitEnd>},
      {L"movie-menu-delete-unit-before",
       L"Delete the character before the cursor, with its marks",
       deleteBackKey<previousUnitStart>},
      {L"movie-menu-delete-unit-after",
       L"Delete the character under the cursor, with its marks",
       deleteForwardKey<nextUnitEnd>},
      {L"movie-menu-word-left", L"Move to the start of the word before",
       moveKey<previousWordStart>},
      {L"movie-menu-word-right", L"Move to the end of the word after",
       moveKey<nextWordEnd>},
      {L"movie-menu-delete-word-before", L"Delete the word before the cursor",
       killBackKey<previousWordStart>},
      {L"movie-menu-delete-word-after", L"Delete the word after the cursor",
       killForwardKey<nextWordEnd>},
      {L"movie-menu-delete-blank-word-before",
       L"Delete the blank-delimited word before the cursor",
       killBackKey<previousBlankWordStart>},
      {L"movie-menu-kill-to-start", L"Delete from the start to the cursor",
       killBackKey<lineStart>},
      {L"movie-menu-kill-to-end", L"Delete from the cursor to the end",
       killForwardKey<lineEnd>},
      {L"movie-menu-yank", L"Put back what was deleted last", yankKey},
      {L"movie-menu-transpose-units",
       L"Swap the characters before and under the cursor, with their marks",
       transposeUnitsKey},
  };
  for (const Function& added : functions) {
    el_wset(editor, EL_ADDFN, added.name, added.help, added.function);
  }
  const std::wstring insertText(1, kInsertText);
  const std::wstring unitLeft(1, kUnitLeft);
  const std::wstring unitRight(1, kUnitRight);
  const std::wstring deleteUnitAfter(1, kDeleteUnitAfter);
  const std::wstring wordLeft(1, kWordLeft);
  const std::wstring wordRight(1, kWordRight);
  const std::wstring deleteWordAfter(1, kDeleteWordAfter);
  const std::wstring deleteWordBefore(1, kDeleteWordBefore);
  const std::wstring historyBack(1, kHistoryBack);
  const std::wstring historyForward(1, kHistoryForward);
  const std::wstring lineStart(1, kLineStart);
  const std::wstring lineEnd(1, kLineEnd);
  const std::pair<const wchar_t*, const wchar_t*> bindings[] = {
      // The control keys, as a shell's emacs mode has them.
      {L"^I", L"movie-menu-complete"},
      {L"^D", L"movie-menu-delete-or-end"},
      {L"^A", L"ed-move-to-beg"},
      {L"^E", L"ed-move-to-end"},
      {L"^B", L"movie-menu-unit-left"},
      {L"^F", L"movie-menu-unit-right"},
      {L"^K", L"movie-menu-kill-to-end"},
      {L"^U", L"movie-menu-kill-to-start"},
      {L"^Y", L"movie-menu-yank"},
      {L"^T", L"movie-menu-transpose-units"},
      {L"^W", L"movie-menu-delete-blank-word-before"},
      {L"^H", L"movie-menu-delete-unit-before"},
      {L"^?", L"movie-menu-delete-unit-before"},
      // libedit's own would read the keys after them as it takes them, not
      // as the decoder does.
      {L"^R", L"ed-ignore"},
      {L"^X", L"ed-ignore"},
      // What the decoder found.
      {insertText.c_str(), L"movie-menu-insert"},
      {unitLeft.c_str(), L"movie-menu-unit-left"},
      {unitRight.c_str(), L"movie-menu-unit-right"},
      {deleteUnitAfter.c_str(), L"movie-menu-delete-unit-after"},
      {wordLeft.c_str(), L"movie-menu-word-left"},
      {wordRight.c_str(), L"movie-menu-word-right"},
      {deleteWordAfter.c_str(), L"movie-menu-delete-word-after"},
      {deleteWordBefore.c_str(), L"movie-menu-delete-word-before"},
      {historyBack.c_str(), L"ed-prev-history"},
      {historyForward.c_str(), L"ed-next-history"},
      {lineStart.c_str(), L"ed-move-to-beg"},
      {lineEnd.c_str(), L"ed-move-to-end"},
  };
  for (const auto& [keys, function] : bindings) {
    el_wset(editor, EL_BIND, keys, function, nullptr);
  }
  // The characters U+00A0 to U+00FF are text like any other, not libedit's
  // Alt-keys of an 8-bit terminal.
  for (wchar_t c = 0xA0; c <= 0xFF; ++c) {
    const std::wstring character(1, c);
    el_wset(editor, EL_BIND, character.c_str(), L"ed-insert", nullptr);
  }
}

bool LineEditor::ask(std::string_view promptText,
                     const AnswerCandidates& offered, std::string& line) {
  if (readError != 0) throw ConsoleFault{ConsoleFault::Side::kInput, readError};
  if (ended) return false;
  prompt.assign(promptText);
  candidates = &offered;
  lengthBeforeTyped = -1;
  errno = 0;
  continued = 0;
  resized = 0;

  if (marksPastes) {
    const std::string_view request[] = {kMarkPastes};
    writeAll(kOutput, request);
    pasteMarked = 1;
  }
  int count = 0;
  const wchar_t* text = nullptr;
  {
    const LocaleScope scope(locale);
    promptShown = widen(prompt);
    int columns = 0;
    int rows = 0;
    windowSize(columns, rows);
    screen.startAt(std::exchange(nextPromptColumn, 0), columns, rows);
    lineShown.clear();
    layout = LineLayout{};  // it holds a view of the old prompt
    // The terminal stays in the editor's modes after the line too, so
    // `editing` stays as it is.
    text = el_wgets(editor, &count);
  }
  candidates = nullptr;
  if (marksPastes) {
    std::fflush(stdout);
    pasteMarked = 0;
    const std::string_view request[] = {kStopMarkingPastes};
    writeAll(kOutput, request);
  }
  if (text != nullptr && count > 0) {
    const LocaleScope scope(locale);
    std::wstring_view typed(text, static_cast<std::size_t>(count));
    const bool ended = typed.back() == L'\n';
    if (ended) typed.remove_suffix(1);
    drawFinal(typed, ended);
    line = narrow(typed);
    if (!typed.empty()) {
      HistEventW event{};
      history_w(history, &event, H_ENTER, std::wstring(typed).c_str());
    }
    return true;
  }
  if (readError == 0) {
    // The end of the input: the prompt stays, with the cursor after it.
    const LocaleScope scope(locale);
    drawFinal({}, false);
  }
  if (readError != 0) throw ConsoleFault{ConsoleFault::Side::kInput, readError};
  ended = true;
  return false;
}

void LineEditor::refreshScreen() {
  if (drawingHeld) return;
  const LineInfoW* info = el_wline(editor);
  std::string bytes;
  drawLine(std::wstring_view(info->buffer, static_cast<std::size_t>(
                                               info->lastchar - info->buffer)),
           static_cast<std::size_t>(info->cursor - info->buffer), bytes);
  const std::string_view pieces[] = {bytes};
  if (!bytes.empty()) writeAll(kOutput, pieces);
}

void LineEditor::drawFinal(std::wstring_view line, bool ended) {
  std::string bytes;
  drawLine(line, line.size(), bytes);
  screen.settle(layout, bytes);
  if (ended) {
    screen.leave(bytes);
  } else {
    nextPromptColumn = screen.cursorColumn();
  }
  lineShown.clear();
  const std::string_view pieces[] = {bytes};
  if (!bytes.empty()) writeAll(kOutput, pieces);
}

void LineEditor::drawLine(std::wstring_view line, std::size_t cursor,
                          std::string& bytes) {
  int columns = 0;
  int rows = 0;
  windowSize(columns, rows);
  std::string resized;
  screen.fitTo(columns, rows, resized);
  if (screen.awaitsCursorReport()) {
    // This editor does not read the terminal's answer: the request is not
    // sent, and the resize is finished without it.
    resized.clear();
    screen.cursorUnreported(resized);
  }
  bytes += resized;
  // Only what follows the first change is laid out again, so that a key in
  // a long line costs little more than the rows it changes on the screen.
  const std::size_t common = std::min(line.size(), lineShown.size());
  constexpr std::size_t kStretch = 1024;
  std::size_t unchanged = 0;
  while (unchanged + kStretch <= common &&
         std::wmemcmp(line.data() + unchanged, lineShown.data() + unchanged,
                      kStretch) == 0) {
    unchanged += kStretch;
  }
  while (unchanged < common && line[unchanged] == lineShown[unchanged]) {
    ++unchanged;
  }
  lineShown.replace(unchanged, std::wstring::npos, line.substr(unchanged));
  layout.update(promptShown, line, cursor, screen.columns(),
                screen.firstColumn(), unchanged);
  screen.draw(layout, bytes);
}

void LineEditor::drawLineAndLeave(std::string& bytes) {
  const LineInfoW* line = el_wline(editor);
  drawLine(std::wstring_view(line->buffer, static_cast<std::size_t>(
                                               line->lastchar - line->buffer)),
           static_cast<std::size_t>(line->cursor - line->buffer), bytes);
  screen.leave(bytes);
  bytes += "\033[J";
}

int LineEditor::nextKey(wchar_t& c) {
  // libedit has put the terminal in its raw mode by now; the same modes
  // serve every line.
  if (editing == 0 && tcgetattr(kInput, &modesEditing) == 0) editing = 1;
  // A character typed at the end that left the line as long as it was found
  // no memory to grow it: libedit only rings the bell then and drops the
  // key, so it is taken as a line too long to hold, as with the other ends.
  // (Both signs together: either alone has innocent causes.)
  const LineInfoW* line = el_wline(editor);
  const std::ptrdiff_t length = line->lastchar - line->buffer;
  if (errno == ENOMEM && length == lengthBeforeTyped) {
    readError = ConsoleFault::kLineTooLong;
    return -1;
  }
  lengthBeforeTyped = -1;
  errno = 0;
  if (typedNext < typedText.size()) {
    c = typedText[typedNext++];
    lengthBeforeTyped = length;
    return 1;
  }
  KeyEvent event;
  if (heldEvent) {
    event = *heldEvent;
    heldEvent.reset();
  } else if (!nextEvent(event, -1)) {
    return -1;  // readError says why
  }
  switch (event.kind) {
    case KeyEvent::Kind::kText:
      gatherText(event.character);
      if (goesInAsTyped()) {
        typedText.swap(pendingText);
        pendingText.clear();
        typedNext = 1;
        c = typedText[0];
        lengthBeforeTyped = length;
      } else {
        c = kInsertText;
      }
      break;
    case KeyEvent::Kind::kControl:
      c = event.character;
      break;
    case KeyEvent::Kind::kKey:
      c = codeOf(event.key);
      break;
  }
  return 1;
}

// A few characters for the end of the line go to libedit one at a time, as
// keys typed, and are drawn as libedit draws them (one character more each);
// anything else goes in at once through insertTextKey: a paste, text for
// the middle of the line, and text that is no key of libedit's own
// insertion (controls pasted).
bool LineEditor::goesInAsTyped() const {
  const LineInfoW* line = el_wline(editor);
  if (line->cursor != line->lastchar || pendingText.size() > kMostTypedAtOnce) {
    return false;
  }
  return std::all_of(pendingText.begin(), pendingText.end(), [](wchar_t c) {
    return (c >= 0x20 && c < 0x7F) || c >= 0xA0;
  });
}

void LineEditor::gatherText(wchar_t first) {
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
// byte came within `waitMs` (-1: waits as long as it takes), or when the
// terminal cannot be read (readError).
bool LineEditor::nextEvent(KeyEvent& event, int waitMs) {
  while (!decoder.hasEvent()) {
    const bool partway = decoder.awaitingMore();
    const int byte = nextByte(partway ? KeyDecoder::kSequenceWaitMs : waitMs);
    if (byte == kNoByte) {
      if (!partway) return false;
      decoder.expire();
    } else if (byte == kNoMoreInput) {
      decoder.finish();
      if (!decoder.hasEvent()) return false;
    } else {
      decoder.push(static_cast<unsigned char>(byte));
    }
  }
  event = decoder.takeEvent();
  return true;
}

// One byte from the terminal, one read(2) each: the editor never holds a
// byte past the line it reads, so that what is typed ahead of the program's
// end stays for the shell. Waits `waitMs` (-1: as long as it takes) for it;
// kNoByte when none came, kNoMoreInput when the terminal cannot be read.
int LineEditor::nextByte(int waitMs) {
  while (readError == 0) {
    pollfd watched{kInput, POLLIN, 0};
    int ready = poll(&watched, 1, 0);
    if (ready == 0) {
      if (waitMs == 0) return kNoByte;
      if (waitMs < 0) refreshScreen();
      ready = poll(&watched, 1, waitMs);
      if (ready == 0) return kNoByte;
    }
    if (ready < 0) {
      if (errno == EINTR) {
        afterSignal();
      } else {
        readError = errno;
      }
      continue;
    }
    unsigned char byte = 0;
    const ssize_t got = read(kInput, &byte, 1);
    if (got == 1) return byte;
    if (got == 0) {
      // In the editor's modes a read waits for one byte at least: a
      // terminal that gives none has been hung up, whichever of the two
      // answers (nothing, or EIO) the system gives first.
      readError = EIO;
    } else if (errno == EINTR) {
      afterSignal();
    } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
      // A terminal that a parent left non-blocking is waited for by poll.
      readError = errno;
    }
  }
  return kNoMoreInput;
}

// A resume or a resize interrupted the wait: the line is drawn again.
void LineEditor::afterSignal() {
  if (continued != 0) {
    continued = 0;
    std::string bytes;
    screen.restart(bytes);
    if (drawingHeld) {
      // The question still waits for its answer: asked again below the
      // prompt and line, which the shell's messages may have pushed away.
      drawLineAndLeave(bytes);
      bytes += questionShown;
    }
    const std::string_view pieces[] = {bytes};
    writeAll(kOutput, pieces);
  }
  if (resized != 0) {
    resized = 0;
    el_resize(editor);
  }
}

unsigned char LineEditor::insertTextKey(EditLine* editor, int /*key*/) {
  LineEditor& self = of(editor);
  if (self.pendingText.empty()) return CC_NORM;
  // One call for the whole text: pasting costs as much as the text is long,
  // wherever the cursor is. libedit answers -1 when the line cannot grow:
  // an answer too long to hold, as with the other ends.
  const int inserted = el_winsertstr(editor, self.pendingText.c_str());
  self.pendingText.clear();
  if (inserted != 0) {
    self.readError = ConsoleFault::kLineTooLong;
    return CC_EOF;
  }
  return CC_REFRESH;
}

unsigned char LineEditor::clearScreenKey(EditLine* editor, int /*key*/) {
  LineEditor& self = of(editor);
  const std::string_view clear[] = {"\033[H\033[2J"};
  writeAll(kOutput, clear);
  int columns = 0;
  int rows = 0;
  windowSize(columns, rows);
  self.screen.startAt(0, columns, rows);
  return CC_REFRESH;
}

void LineEditor::keepKilled(std::wstring_view text) {
  if (text.empty()) return;
  try {
    killed.assign(text);
  } catch (...) {
    killed.clear();  // no memory to keep it: the deletion goes on
  }
}

unsigned char LineEditor::yankKey(EditLine* editor, int /*key*/) {
  LineEditor& self = of(editor);
  if (self.killed.empty()) return CC_NORM;
  if (el_winsertstr(editor, self.killed.c_str()) != 0) {
    self.readError = ConsoleFault::kLineTooLong;
    return CC_EOF;
  }
  return CC_REFRESH;
}

unsigned char LineEditor::completeKey(EditLine* editor, int /*key*/) {
  try {
    return of(editor).complete();
  } catch (...) {
    // No memory for the candidates: the line stays as it was.
    return CC_ERROR;
  }
}

unsigned char LineEditor::complete() {
  if (candidates == nullptr || !*candidates) return CC_NORM;
  const LineInfoW* line = el_wline(editor);
  const std::wstring_view typed(
      line->buffer, static_cast<std::size_t>(line->cursor - line->buffer));
  std::vector<std::string> matching;
  std::wstring common;
  for (std::string& candidate : (*candidates)()) {
    const std::wstring wide = widen(candidate);
    if (!std::wstring_view(wide).starts_with(typed)) continue;
    if (matching.empty()) {
      common = wide;
    } else {
      common.erase(
          std::mismatch(common.begin(), common.end(), wide.begin(), wide.end())
              .first,
          common.end());
    }
    matching.push_back(std::move(candidate));
  }
  if (matching.empty()) {
    // libedit's own bell would go where its drawing goes.
    const std::string_view bell[] = {"\a"};
    writeAll(kOutput, bell);
    return CC_ERROR;
  }
  if (common.size() > typed.size()) {
    el_winsertstr(editor, common.c_str() + typed.size());
  }
  if (matching.size() == 1) return CC_REFRESH;

  // Several: listed in columns on clean rows below the whole line, as
  // shells list them, after a question when they would not fit on the
  // screen; then the prompt and the line are drawn again below them.
  std::vector<std::wstring> names;
  names.reserve(matching.size());
  for (const std::string& candidate : matching)
    names.push_back(widen(candidate));
  std::string bytes;
  drawLineAndLeave(bytes);
  int columns = 0;
  int screenRows = 0;
  windowSize(columns, screenRows);
  std::vector<std::wstring> rows = candidateRows(names, columns);
  bool lists = true;
  if (asksBeforeListing(rows.size(), layout.rowCount(), screenRows)) {
    questionShown = narrow(displayAllQuestion(matching.size()));
    bytes += questionShown;
    const std::string_view question[] = {bytes};
    writeAll(kOutput, question);
    bytes.clear();
    // The answer is read as any key is, and drawn by nobody.
    KeyEvent answer;
    drawingHeld = true;
    const bool got = nextEvent(answer, -1);
    drawingHeld = false;
    lists = got && answer.kind == KeyEvent::Kind::kText &&
            listsOnAnswer(answer.character);
    bytes += "\n";
    // The window may have changed size while the question waited: the
    // names are laid out for the size it has now.
    windowSize(columns, screenRows);
    if (lists) rows = candidateRows(std::move(names), columns);
  }
  if (lists) {
    for (const std::wstring& row : rows) {
      bytes += narrow(row);
      bytes += "\n";
    }
  }
  const std::string_view listing[] = {bytes};
  writeAll(kOutput, listing);
  return CC_REFRESH;
}

unsigned char LineEditor::deleteOrEndKey(EditLine* editor, int /*key*/) {
  const LineInfoW* line = el_wline(editor);
  // As the terminal's own Ctrl-D: on an empty line the end of the input, at
  // the end of a line the line as typed, without a newline.
  if (line->buffer == line->lastchar) return CC_EOF;
  if (line->cursor == line->lastchar) return CC_NEWLINE;
  return deleteForwardKey<nextUnitEnd>(editor, 0);
}

}  // namespace

std::function<bool(std::string_view, const AnswerCandidates&, std::string&)>
terminalLineEditor(std::function<bool(std::string&)> plainReadLine) {
  return [plainReadLine = std::move(plainReadLine)](
             std::string_view prompt, const AnswerCandidates& candidates,
             std::string& line) {
    // Set up at the first answer, kept to the end of the run.
    static LineEditor lineEditor;
    if (lineEditor.works()) return lineEditor.ask(prompt, candidates, line);
    writePrompt(prompt);
    return plainReadLine(line);
  };
}
