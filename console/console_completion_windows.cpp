#include "console/console_completion.h"

// What Tab does at a Windows console: the console has drawn the line itself,
// the cursor stands where Tab was pressed, and the platform file's read
// hands the text before it here. The completion is written at the cursor,
// the rest of the old line is blanked, and the listing of several names
// goes below it as at a Linux terminal, laid out by the line editor's own
// listing (console/editor/candidate_listing.h) for the window's width.
#include <algorithm>
#include <new>
#include <utility>
#include <vector>

#include "console/console_tab_key.h"
#include "console/editor/candidate_listing.h"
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

// The cells a UTF-16 unit takes in the console, without a Unicode library:
// controls are not printable, combining marks (as the system's character
// types tell them) take none, the East Asian wide and full-width blocks two,
// and a character beyond U+FFFF two on its first half and none on its
// second (most in use there are emoji and CJK ideographs).
int consoleCellWidth(wchar_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return -1;
  if (IS_HIGH_SURROGATE(c)) return 2;
  if (IS_LOW_SURROGATE(c)) return 0;
  const auto wide = [c](wchar_t first, wchar_t last) {
    return c >= first && c <= last;
  };
  if (wide(0x1100, 0x115F) || wide(0x2E80, 0x303E) || wide(0x3041, 0x33FF) ||
      wide(0x3400, 0x4DBF) || wide(0x4E00, 0x9FFF) || wide(0xA000, 0xA4CF) ||
      wide(0xAC00, 0xD7A3) || wide(0xF900, 0xFAFF) || wide(0xFE30, 0xFE4F) ||
      wide(0xFF00, 0xFF60) || wide(0xFFE0, 0xFFE6)) {
    return 2;
  }
  WORD type = 0;
  if (GetStringTypeW(CT_CTYPE3, &c, 1, &type) != 0 &&
      (type & C3_NONSPACING) != 0) {
    return 0;
  }
  return 1;
}

// The line editor's listing takes a name a UTF-16 unit at a time, and takes
// the units U+DC80 to U+DCFF for bytes that are no text, as it meets them on
// Linux: the second halves of many emoji among them. So each character
// beyond U+FFFF is laid out as one unit of the private use area that no
// name holds, taking two cells, and put back in the rows.
struct StandIns {
  wchar_t first = 0xE000;
  std::vector<std::wstring> characters;  // the pair each stands in for
};

StandIns standIns;  // those of the listing being laid out

int listedCellWidth(wchar_t c) {
  if (c >= standIns.first && static_cast<std::size_t>(c - standIns.first) <
                                 standIns.characters.size()) {
    return 2;
  }
  return consoleCellWidth(c);
}

std::vector<std::wstring> listingRows(std::vector<std::wstring> names,
                                      int columns) {
  // The first unit of a free run of the private use area, U+E000 to
  // U+F8FF, as long as the names hold characters beyond U+FFFF.
  std::vector<std::wstring> pairs;
  std::vector<bool> used(0xF900 - 0xE000, false);
  for (const std::wstring& name : names) {
    for (std::size_t at = 0; at < name.size(); ++at) {
      const wchar_t c = name[at];
      if (c >= 0xE000 && c < 0xF900) used[c - 0xE000] = true;
      if (IS_HIGH_SURROGATE(c) && at + 1 < name.size() &&
          IS_LOW_SURROGATE(name[at + 1])) {
        const std::wstring pair = name.substr(at, 2);
        if (std::ranges::find(pairs, pair) == pairs.end()) {
          pairs.push_back(pair);
        }
        ++at;
      }
    }
  }
  std::size_t first = 0;
  for (std::size_t free = 0;
       first + free < used.size() && free < pairs.size();) {
    if (used[first + free]) {
      first += free + 1;
      free = 0;
    } else {
      ++free;
    }
  }
  if (first + pairs.size() > used.size()) pairs.clear();  // no room: as is
  standIns = {static_cast<wchar_t>(0xE000 + first), pairs};
  for (std::wstring& name : names) {
    for (std::size_t k = 0; k < pairs.size(); ++k) {
      for (std::size_t at = name.find(pairs[k]); at != std::wstring::npos;
           at = name.find(pairs[k], at + 1)) {
        name.replace(at, 2, 1, static_cast<wchar_t>(standIns.first + k));
      }
    }
  }
  std::vector<std::wstring> rows =
      candidateRows(std::move(names), columns, listedCellWidth);
  for (std::wstring& row : rows) {
    for (std::size_t at = 0; at < row.size(); ++at) {
      const auto k = static_cast<std::size_t>(row[at] - standIns.first);
      if (row[at] >= standIns.first && k < pairs.size()) {
        row.replace(at, 1, pairs[k]);
        ++at;
      }
    }
  }
  standIns = {};
  return rows;
}

int cellsOf(std::wstring_view text) {
  int cells = 0;
  for (const wchar_t c : text) cells += std::max(consoleCellWidth(c), 0);
  return cells;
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
  std::vector<std::wstring> rows = listingRows(matching, window.columns);
  const int lineRows =
      (cellsOf(utf16(prompt)) + cellsOf(common)) / std::max(window.columns, 1) +
      1;
  bool lists = true;
  if (asksBeforeListing(rows.size(), lineRows, window.rows)) {
    writePrompt(utf8(displayAllQuestion(matching.size())));
    lists = listsOnAnswer(nextKey(GetStdHandle(STD_INPUT_HANDLE)));
    writePrompt("\n");
    // The window may have changed size while the question waited.
    window = windowOf(screen);
    if (lists) rows = listingRows(matching, window.columns);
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
