#include "console/console_completion.h"

// What Tab does at a Windows console: the console has drawn the line itself,
// the cursor stands where Tab was pressed, and the platform file's read
// hands the text before it here. The completion is written at the cursor,
// the rest of the old line is blanked, and the listing of several names
// goes below it as at a Linux terminal, laid out by the line editor's own
// listing (console/editor/candidate_listing.h) for the window's width, over
// the units and widths of the Windows console (console/editor/text_units.h).
#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "console/console_tab_key.h"
#include "console/editor/candidate_listing.h"
#include "console/editor/text_units.h"
#include "console/line_output.h"
#include "console/windows_system_calls.h"

namespace {

std::wstring utf16(std::string_view text) {
  if (text.empty()) return {};
  std::wstring wide(text.size(), L'\0');
  const int units = MultiByteToWideChar(
      CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
      static_cast<int>(wide.size()));
  wide.resize(units > 0 ? static_cast<std::size_t>(units) : 0);
  return wide;
}

std::string utf8(std::wstring_view text) {
  if (text.empty()) return {};
  std::string bytes(text.size() * 3, '\0');
  const int count = WideCharToMultiByte(
      CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(),
      static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  return bytes;
}

struct Window {
  int columns = 80;
  int rows = 25;
};

Window windowOf(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(screen, &info) == 0) return {};
  return {info.srWindow.Right - info.srWindow.Left + 1,
          info.srWindow.Bottom - info.srWindow.Top + 1};
}

// Blanks the screen from the cursor to the window's last row, where the
// line's old text after the cursor may stand: nothing of the dialogue is
// below the line being typed.
void blankAfterCursor(HANDLE screen) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(screen, &info) == 0) return;
  const COORD at = info.dwCursorPosition;
  if (at.Y > info.srWindow.Bottom) return;
  const auto cells = static_cast<DWORD>(
      (info.srWindow.Bottom - at.Y + 1) * info.dwSize.X - at.X);
  DWORD blanked = 0;
  FillConsoleOutputCharacterW(screen, L' ', cells, at, &blanked);
}

// The character of the next key pressed, 0 when none can be read.
wchar_t nextKey(HANDLE input) {
  INPUT_RECORD record{};
  DWORD got = 0;
  while (ReadConsoleInputW(input, &record, 1, &got) != 0 && got == 1) {
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
        record.Event.KeyEvent.uChar.UnicodeChar != 0) {
      return record.Event.KeyEvent.uChar.UnicodeChar;
    }
  }
  return 0;
}

// Tab pressed after `typed`, at `prompt`: completes it from `candidates`,
// shows the outcome and returns the line to go on from.
std::wstring complete(std::string_view prompt,
                      const AnswerCandidates& candidates,
                      std::wstring_view typed) {
  std::vector<std::wstring> matching;
  std::wstring common;
  for (const std::string& candidate : candidates()) {
    std::wstring wide = utf16(candidate);
    if (!std::wstring_view(wide).starts_with(typed)) continue;
    if (matching.empty()) {
      common = wide;
    } else {
      common.erase(
          std::mismatch(common.begin(), common.end(), wide.begin(), wide.end())
              .first,
          common.end());
    }
    matching.push_back(std::move(wide));
  }
  // Names that share the first half of a character beyond U+FFFF share no
  // more than the characters before it.
  if (common.size() > typed.size() && IS_HIGH_SURROGATE(common.back())) {
    common.pop_back();
  }
  const HANDLE screen = GetStdHandle(STD_OUTPUT_HANDLE);
  if (matching.empty()) {
    writePrompt("\a");
    blankAfterCursor(screen);
    return std::wstring(typed);
  }
  if (common.size() > typed.size()) {
    writePrompt(utf8(std::wstring_view(common).substr(typed.size())));
  }
  blankAfterCursor(screen);
  if (matching.size() == 1) return common;

  // Several: listed in columns on clean rows below the line, after a
  // question when they would not fit in the window; then the prompt and the
  // line are written again below them, and the console reads on there.
  writePrompt("\n");
  Window window = windowOf(screen);
  std::vector<std::wstring> rows = candidateRows(matching, window.columns);
  const int lineRows = (displayWidth(utf16(prompt)) + displayWidth(common)) /
                           std::max(window.columns, 1) +
                       1;
  bool lists = true;
  if (asksBeforeListing(rows.size(), lineRows, window.rows)) {
    writePrompt(utf8(displayAllQuestion(matching.size())));
    lists = listsOnAnswer(nextKey(GetStdHandle(STD_INPUT_HANDLE)));
    writePrompt("\n");
    // The window may have changed size while the question waited.
    window = windowOf(screen);
    if (lists) rows = candidateRows(matching, window.columns);
  }
  std::string shown;
  if (lists) {
    for (const std::wstring& row : rows) {
      shown += utf8(row);
      shown += '\n';
    }
  }
  shown += prompt;
  shown += utf8(common);
  writePrompt(shown);
  return common;
}

}  // namespace

std::function<bool(std::string_view, const AnswerCandidates&, std::string&)>
consoleCompletion(std::function<bool(std::string&)> plainReadLine) {
  return [plainReadLine = std::move(plainReadLine)](
             std::string_view prompt, const AnswerCandidates& candidates,
             std::string& line) {
    writePrompt(prompt);
    if (!candidates) return plainReadLine(line);
    const ConsoleTabKey tab([&](std::wstring_view typed) {
      try {
        return complete(prompt, candidates, typed);
      } catch (const std::bad_alloc&) {
        // No memory for the candidates: the line stays as it was typed.
        return std::wstring(typed);
      }
    });
    return plainReadLine(line);
  };
}
