// The line editor under the allocation failure test's failures
// (allocation_failure_test.cpp): its editing core, key by key, and a whole
// session typed at a terminal through its loop.
#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "allocation_countdown.h"
#include "console/console_ends.h"
#include "console/editor/line_editing.h"
#include "console/editor/line_editor.h"
#include "editing_keys.h"
#include "menu/main_menu.h"
#include "model/movie_queue.h"
#include "queue_contents.h"
#include "substitute_terminal.h"

namespace {

// The editing core under the same failures: a key, a paste or a completion
// that finds no memory throws std::bad_alloc and leaves the line, its cursor
// and the search as they were, and editing goes on with the next key.
struct Shown {
  std::wstring text;
  std::size_t cursor = 0;
  std::optional<std::wstring> prompt;
  friend bool operator==(const Shown&, const Shown&) = default;
};

void PrintTo(const Shown& shown, std::ostream* out) {
  std::wstring text = shown.text;
  text.insert(shown.cursor, 1, L'|');
  if (shown.prompt) text.insert(0, *shown.prompt);
  for (const wchar_t c : text) *out << static_cast<char>(c < 0x80 ? c : '?');
}

// What the editing shows, taken with no allocation failing.
Shown shownBy(const LineEditing& editing) {
  const long countdown = std::exchange(allocationsBeforeFailure, -1);
  Shown shown{editing.line().text(), editing.line().cursor(),
              editing.searchPrompt()};
  allocationsBeforeFailure = countdown;
  return shown;
}

struct EditingStep {
  enum class Kind { kKeys, kPaste, kComplete, kNextAnswer };
  Kind kind;
  Keys keys;
  std::wstring text;
};

// Answers, kills and yanks, undo, recall, a search, a paste and a completion,
// with texts too long to be held in place.
std::vector<EditingStep> editingSession() {
  using Kind = EditingStep::Kind;
  const Keys enter = ctrl('M');
  return {
      {Kind::kKeys, typed(L"Night Harbor, the long version") + enter, {}},
      {Kind::kNextAnswer, {}, {}},
      {Kind::kKeys,
       typed(L"Amber Fields as first released") + ctrl('W') + ctrl('W') +
           key(EditKey::kDeleteWordBefore) + ctrl('Y') + key(EditKey::kLeft) +
           ctrl('W') + ctrl('E') + ctrl('Y') + key(EditKey::kYankPop) +
           ctrl('_') + ctrl('A') + ctrl('K') + ctrl('Y') +
           key(EditKey::kTransposeWords) + key(EditKey::kUpcaseWord) +
           ctrl('T') + ctrl('_') + key(EditKey::kUp) + ctrl('U') +
           key(EditKey::kDown) + key(EditKey::kUp) +
           key(EditKey::kCapitalizeWord),
       {}},
      {Kind::kPaste, {}, L"pasted in, long enough to need memory"},
      {Kind::kKeys, enter, {}},
      {Kind::kNextAnswer, {}, {}},
      {Kind::kKeys,
       typed(L"typed before the search") + ctrl('R') + typed(L"long") +
           ctrl('R') + kBackspace + ctrl('S') + ctrl('G') + ctrl('R') +
           typed(L"Harbor") + ctrl('E') + ctrl('U'),
       {}},
      {Kind::kPaste, {}, L"Night Harbor"},
      {Kind::kKeys, key(EditKey::kHome) + key(EditKey::kRight), {}},
      {Kind::kComplete, {}, {}},
      {Kind::kKeys, ctrl('X') + ctrl('U') + enter, {}},
  };
}

class EditingAllocationFailureTest : public testing::TestWithParam<Exhaustion> {
};

TEST_P(EditingAllocationFailureTest, AKeyWithoutMemoryChangesNothing) {
  const std::vector<EditingStep> steps = editingSession();
  const std::vector<std::wstring> candidates = {
      L"Night Harbor, the long version", L"Night Harbor, as first released"};
  long k = 0;
  for (;; ++k) {
    LineEditing editing;
    editing.begin();
    exhaustion = GetParam();
    anyFailed = false;
    allocationsBeforeFailure = k;
    // Each step that throws must throw std::bad_alloc and change nothing.
    auto unchangedIfFailing = [&](auto&& step) {
      const Shown before = shownBy(editing);
      try {
        step();
      } catch (const std::bad_alloc&) {
        // Told with no allocation failing.
        const long countdown = std::exchange(allocationsBeforeFailure, -1);
        const Shown after = shownBy(editing);
        EXPECT_TRUE(after == before)
            << "allocation " << k << ": \"" << testing::PrintToString(before)
            << "\" became \"" << testing::PrintToString(after) << "\"";
        allocationsBeforeFailure = countdown;
      }
    };
    for (const EditingStep& step : steps) {
      switch (step.kind) {
        case EditingStep::Kind::kKeys:
          for (const KeyEvent& event : step.keys) {
            unchangedIfFailing([&] { editing.handle(event); });
          }
          break;
        case EditingStep::Kind::kPaste:
          unchangedIfFailing([&] { editing.insert(step.text); });
          break;
        case EditingStep::Kind::kComplete:
          unchangedIfFailing([&] { editing.complete(candidates); });
          break;
        case EditingStep::Kind::kNextAnswer:
          editing.begin();
          break;
      }
    }
    allocationsBeforeFailure = -1;
    if (testing::Test::HasFailure()) break;
    for (std::size_t i = 0; i < editing.history().size(); ++i) {
      EXPECT_FALSE(editing.history()[i].empty());
    }
    if (!anyFailed || testing::Test::HasFailure()) break;
  }
  EXPECT_GT(k, 20);
}

INSTANTIATE_TEST_SUITE_P(Exhaustions, EditingAllocationFailureTest,
                         testing::Values(Exhaustion::kOneAllocation,
                                         Exhaustion::kFromThenOn),
                         [](const testing::TestParamInfo<Exhaustion>& info) {
                           return exhaustionName(info.param);
                         });

// The same session typed at a terminal, through the line editor's loop over
// a substitute terminal, the person pausing after each answer so that the
// editor draws and waits: two adds, a search completed with Tab, Ctrl-V and
// an undo, and the exit. Whatever allocation fails, the run returns
// normally: a clean run's queue with nothing said, or status 1 with reports
// in the program's words, and the signal keys given back to the terminal.
struct TerminalRun {
  int status = 0;
  std::string errors;
  std::vector<Movie> movies;
  bool signalKeysBack = true;
};

TerminalRun runAtTheTerminal(long failingAllocation, Exhaustion how) {
  std::string typed;
  for (const char* key : {"2\r", "Night Harbor\r", "1987\r", "PG-13\r", "3\r",
                          "2\r", "Amber\x16\aFields\x17\x1f\r", "2004\r", "R\r",
                          "5\r", "5\r", "Nig\t\r", "1987\r", "6\r"}) {
    typed += key;
    typed += kPause;
  }
  SubstituteTerminal terminal(typed, std::size_t{1} << 20);
  TerminalRun run;
  run.errors.reserve(std::size_t{1} << 16);
  {
    LineEditor editor(terminal.port());
    const ConsoleEndsSwap swap(
        {.readLine = [](std::string&) { return false; },
         .write =
             [&](std::span<const std::string_view> pieces) {
               for (const std::string_view piece : pieces) {
                 terminal.write(piece);
               }
             },
         .report =
             [&](std::span<const std::string_view> pieces) {
               for (const std::string_view piece : pieces) {
                 run.errors += piece;
               }
             },
         .askLine =
             [&](std::string_view prompt, const AnswerCandidates& candidates,
                 std::string& line) {
               return editor.ask(prompt, candidates, line);
             }});
    MovieQueue movies;
    anyFailed = false;
    exhaustion = how;
    allocationsBeforeFailure = failingAllocation;
    run.status = runMainMenu(movies);
    editor.finish();
    allocationsBeforeFailure = -1;
    run.movies = contentsOf(movies);
  }
  run.signalKeysBack =
      terminal.signalKeysAsBytes.empty() || !terminal.signalKeysAsBytes.back();
  return run;
}

class TerminalAllocationFailureTest
    : public testing::TestWithParam<Exhaustion> {};

TEST_P(TerminalAllocationFailureTest, NoAllocationFailsUnseen) {
  const TerminalRun clean = runAtTheTerminal(-1, Exhaustion::kOneAllocation);
  ASSERT_EQ(clean.status, 0);
  ASSERT_EQ(clean.errors, "");
  ASSERT_EQ(clean.movies.size(), 2U);
  ASSERT_EQ(clean.movies[1].name, "Amber\aFields");
  long k = 0;
  for (;; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " fails");
    const TerminalRun run = runAtTheTerminal(k, GetParam());
    if (!anyFailed) break;
    EXPECT_TRUE(run.signalKeysBack);
    if (run.errors.empty()) {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.movies, clean.movies);
    } else {
      EXPECT_EQ(run.status, 1);
      for (const std::string& report : linesOf(run.errors)) {
        EXPECT_TRUE(report.starts_with("movie-menu: out of memory")) << report;
      }
    }
    if (testing::Test::HasFailure()) break;
  }
  EXPECT_GT(k, 20);
}

INSTANTIATE_TEST_SUITE_P(Exhaustions, TerminalAllocationFailureTest,
                         testing::Values(Exhaustion::kOneAllocation,
                                         Exhaustion::kFromThenOn),
                         [](const testing::TestParamInfo<Exhaustion>& info) {
                           return exhaustionName(info.param);
                         });

}  // namespace
