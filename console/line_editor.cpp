#include "console/line_editor.h"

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
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "console/candidate_listing.h"
#include "console/descriptor_io.h"
#include "console/line_display.h"
#include "console/line_output.h"
#include "console/line_screen.h"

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

// A signal that ends the program: the terminal gets its modes back first,
// then the signal does what it would have done.
void endWithModesRestored(int signo) {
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
  tcsetattr(kInput, TCSANOW, &modesBefore);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stopped here until continued
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
  if (editing != 0) tcsetattr(kInput, TCSANOW, &modesEditing);
  continued = 1;
  errno = savedErrno;
}

// Continued after any stop, Ctrl-Z or not.
void resumeEditing(int /*signo*/) {
  const int savedErrno = errno;
  if (editing != 0) tcsetattr(kInput, TCSANOW, &modesEditing);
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

// Bytes that are not a character of the editor's encoding travel through the
// editor one by one as these code points and come out again as the bytes
// they stand for: the lone surrogates U+DC80 to U+DCFF, which no text decodes
// to, so that nothing typed is lost or changed.
constexpr wchar_t kEscapeBase = 0xDC00;

bool isEscapedByte(wchar_t c) { return c >= 0xDC80 && c <= 0xDCFF; }
bool isSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDFFF; }

wchar_t escapeOf(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value < 0x80 ? static_cast<wchar_t>(value)
                      : static_cast<wchar_t>(kEscapeBase + value);
}

// Decodes the character that `bytes` begin with, in the calling thread's
// locale. Returns how many bytes it takes, with the character in `c`; 0 when
// `bytes` are only the beginning of one, which more bytes may complete. A
// byte that begins no character is a character of its own, its escape.
std::size_t decodeCharacter(std::string_view bytes, wchar_t& c) {
  std::mbstate_t state{};
  wchar_t wide = 0;
  const std::size_t taken =
      std::mbrtowc(&wide, bytes.data(), bytes.size(), &state);
  if (taken == static_cast<std::size_t>(-2) && bytes.size() < MB_LEN_MAX) {
    return 0;
  }
  if (taken == 0) {
    c = L'\0';
    return 1;
  }
  if (taken <= bytes.size() && !isSurrogate(wide)) {
    c = wide;
    return taken;
  }
  c = escapeOf(bytes[0]);
  return 1;
}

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
      bytes.push_back(static_cast<char>(c - kEscapeBase));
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

// The columns a character takes, in the calling thread's locale.
int widthInLocale(wchar_t c) { return wcwidth(c); }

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

class LineEditor {
 public:
  LineEditor();
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  bool works() const { return editor != nullptr; }

  // As the askLine end: see console/line_editor.h.
  bool ask(std::string_view promptText, const AnswerCandidates& offered,
           std::string& line);

 private:
  static LineEditor& of(EditLine* editor) {
    void* self = nullptr;
    el_get(editor, EL_CLIENTDATA, &self);
    return *static_cast<LineEditor*>(self);
  }
  static char* promptOf(EditLine* editor) { return of(editor).prompt.data(); }
  static int readCharacter(EditLine* editor, wchar_t* c) {
    LineEditor& self = of(editor);
    // libedit asks for the next key once it has done what the last one
    // asked. A character to insert that left the line as long as it was
    // found no memory to grow it: libedit only rings the bell then and drops
    // the key, so it is taken as a line too long to hold, as with the other
    // ends. (Both signs together: either alone has innocent causes.)
    const LineInfoW* line = el_wline(editor);
    const std::ptrdiff_t length = line->lastchar - line->buffer;
    if (errno == ENOMEM && length == self.lengthBeforeInsert) {
      self.readError = ConsoleFault::kLineTooLong;
      return -1;
    }
    try {
      const int result = self.nextCharacter(*c);
      const bool inserts = (*c >= 0x20 && *c < 0x7F) || *c >= 0x100;
      self.lengthBeforeInsert = result == 1 && inserts ? length : -1;
      errno = 0;
      return result;
    } catch (...) {
      self.readError = ConsoleFault::kLineTooLong;
      return -1;
    }
  }
  static unsigned char completeKey(EditLine* editor, int /*key*/);
  static unsigned char deleteOrEndKey(EditLine* editor, int /*key*/);

  int nextCharacter(wchar_t& c);
  int nextByte();
  unsigned char complete();
  void bindKeys();
  // Draws the prompt and line where they differ from what the screen shows.
  void refreshScreen();
  // Draws `line` whole with the cursor at its end, as it is handed on, and
  // when `ended` leaves the cursor on a fresh row below it.
  void drawFinal(std::wstring_view line, bool ended);
  // Appends to `bytes` what brings the screen up to date with `line`, the
  // cursor at its index `cursor`.
  void drawLine(std::wstring_view line, std::size_t cursor, std::string& bytes);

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

  std::string prompt;
  std::wstring promptShown;  // the prompt as the editor's characters
  const AnswerCandidates* candidates = nullptr;
  LineScreen screen{narrow, "\n"};
  LineLayout layout{widthInLocale};
  std::wstring lineShown;    // the line as last laid out
  bool drawingHeld = false;  // while a question below the line waits
  // The column where the next prompt begins: 0, unless the last line was
  // handed on without a newline (Ctrl-D at its end).
  int nextPromptColumn = 0;

  std::array<char, 4096> buffer{};
  std::size_t begin = 0;  // the unread bytes are buffer[begin, end)
  std::size_t end = 0;
  std::string readAgain;  // bytes to decode again before the buffer's
  std::ptrdiff_t lengthBeforeInsert = -1;  // with the last key, if it inserts
  bool ended = false;
  int readError = 0;  // an errno value, or ConsoleFault::kLineTooLong
};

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
  history_w(history, &event, H_SETSIZE, 1000);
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
  // Between two answers too the terminal stays as libedit edits: keys typed
  // ahead while the program works are then neither echoed by the terminal
  // nor turned by it into line ends (Ctrl-D), but wait for the next prompt,
  // where the editor shows them. The modes of before come back at the end.
  el_set(editor, EL_SETTY, "-x", "-icanon", "-echo", "-iexten", nullptr);
  bindKeys();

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
  if (editor != nullptr) el_end(editor);  // the terminal's modes as before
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
  el_wset(editor, EL_ADDFN, L"movie-menu-complete",
          L"Complete the answer from the candidates of the prompt",
          completeKey);
  el_wset(editor, EL_ADDFN, L"movie-menu-delete-or-end",
          L"Delete the next character; end the line, or the input, at its end",
          deleteOrEndKey);
  // Each key with the sequences that terminals send for it, so that none of
  // them depends on what the terminal's description says.
  const std::pair<const char*, const char*> bindings[] = {
      {"^I", "movie-menu-complete"}, {"^D", "movie-menu-delete-or-end"},
      {"^A", "ed-move-to-beg"},      {"^E", "ed-move-to-end"},
      {"^K", "ed-kill-line"},        {"^U", "vi-kill-line-prev"},
      {"^W", "ed-delete-prev-word"}, {"^H", "ed-delete-prev-char"},
      {"^?", "ed-delete-prev-char"}, {"\033[A", "ed-prev-history"},
      {"\033OA", "ed-prev-history"}, {"\033[B", "ed-next-history"},
      {"\033OB", "ed-next-history"}, {"\033[C", "ed-next-char"},
      {"\033OC", "ed-next-char"},    {"\033[D", "ed-prev-char"},
      {"\033OD", "ed-prev-char"},    {"\033[H", "ed-move-to-beg"},
      {"\033OH", "ed-move-to-beg"},  {"\033[1~", "ed-move-to-beg"},
      {"\033[7~", "ed-move-to-beg"}, {"\033[F", "ed-move-to-end"},
      {"\033OF", "ed-move-to-end"},  {"\033[4~", "ed-move-to-end"},
      {"\033[8~", "ed-move-to-end"}, {"\033[3~", "ed-delete-next-char"},
  };
  for (const auto& [keys, function] : bindings) {
    el_set(editor, EL_BIND, keys, function, nullptr);
  }
}

bool LineEditor::ask(std::string_view promptText,
                     const AnswerCandidates& offered, std::string& line) {
  if (readError != 0) throw ConsoleFault{ConsoleFault::Side::kInput, readError};
  if (ended) return false;
  prompt.assign(promptText);
  candidates = &offered;
  lengthBeforeInsert = -1;
  errno = 0;
  continued = 0;
  resized = 0;

  int count = 0;
  const wchar_t* text = nullptr;
  {
    const LocaleScope scope(locale);
    promptShown = widen(prompt);
    int columns = 0;
    int rows = 0;
    windowSize(columns, rows);
    screen.begin(std::exchange(nextPromptColumn, 0), columns, rows);
    lineShown.clear();
    layout = LineLayout{widthInLocale};  // it holds a view of the old prompt
    // The terminal stays in the editor's modes after the line too, so
    // `editing` stays as it is.
    text = el_wgets(editor, &count);
    candidates = nullptr;
    if (text != nullptr && count > 0) {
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
    // The end of the input: the prompt stays, with the cursor after it.
    if (readError == 0) drawFinal({}, false);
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
  screen.fitTo(columns, rows, bytes);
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

int LineEditor::nextByte() {
  if (!readAgain.empty()) {
    const char byte = readAgain.front();
    readAgain.erase(0, 1);
    return static_cast<unsigned char>(byte);
  }
  while (begin == end) {
    if (ended) return -1;
    if (readError != 0) return -2;
    pollfd ready{kInput, POLLIN, 0};
    if (poll(&ready, 1, 0) == 0) refreshScreen();
    const ssize_t got = read(kInput, buffer.data(), buffer.size());
    if (got > 0) {
      begin = 0;
      end = static_cast<std::size_t>(got);
    } else if (got == 0) {
      // In the editor's modes a read waits for one byte at least: a
      // terminal that gives none has been hung up, whichever of the two
      // answers (nothing, or EIO) the system gives first.
      readError = EIO;
    } else if (errno == EINTR) {
      if (continued != 0) {
        continued = 0;
        std::string bytes;
        screen.restart(bytes);
        const std::string_view pieces[] = {bytes};
        writeAll(kOutput, pieces);
      }
      if (resized != 0) {
        resized = 0;
        el_resize(editor);
      }
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A terminal that a parent left non-blocking is waited for.
      pollfd watched{kInput, POLLIN, 0};
      if (poll(&watched, 1, -1) < 0 && errno != EINTR) readError = errno;
    } else {
      readError = errno;
    }
  }
  return static_cast<unsigned char>(buffer[begin++]);
}

int LineEditor::nextCharacter(wchar_t& c) {
  // libedit has put the terminal in its raw mode by now; the same modes
  // serve every line.
  if (editing == 0 && tcgetattr(kInput, &modesEditing) == 0) editing = 1;
  std::array<char, MB_LEN_MAX> sequence{};
  std::size_t length = 0;
  while (true) {
    const int byte = nextByte();
    if (byte < 0) {
      if (length == 0) return byte == -1 ? 0 : -1;
      // The input stops inside a character: its bytes count as they came.
      c = escapeOf(sequence[0]);
      readAgain.insert(0, sequence.data() + 1, length - 1);
      return 1;
    }
    sequence[length++] = static_cast<char>(byte);
    const std::size_t taken =
        decodeCharacter(std::string_view(sequence.data(), length), c);
    if (taken == 0) continue;
    readAgain.insert(0, sequence.data() + taken, length - taken);
    return 1;
  }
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
  if (matching.empty()) return CC_ERROR;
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
  const std::vector<std::wstring> rows =
      candidateRows(std::move(names), screen.columns(), widthInLocale);
  std::string bytes;
  drawLine(std::wstring_view(line->buffer, static_cast<std::size_t>(
                                               line->lastchar - line->buffer)),
           static_cast<std::size_t>(line->cursor - line->buffer), bytes);
  int columns = 0;
  int screenRows = 0;
  windowSize(columns, screenRows);
  const bool asks =
      asksBeforeListing(rows.size(), layout.rowCount(), screenRows);
  screen.leave(bytes);
  bytes += "\033[J";
  bool lists = true;
  if (asks) {
    bytes += narrow(displayAllQuestion(matching.size()));
    const std::string_view question[] = {bytes};
    writeAll(kOutput, question);
    bytes.clear();
    // The answer is read as any key is, and drawn by nobody.
    wchar_t answer = 0;
    drawingHeld = true;
    const int got = nextCharacter(answer);
    drawingHeld = false;
    lists = got == 1 && listsOnAnswer(answer);
    bytes += "\n";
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
  el_cursor(editor, 1);
  el_deletestr(editor, 1);
  return CC_REFRESH;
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
