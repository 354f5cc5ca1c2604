// Keys pressed one after another, as the key decoder gives them, written
// shortly for the editing core's tests: typed(L"Night") + ctrl('W') +
// key(EditKey::kYankPop).
#ifndef MOVIE_MENU_TESTS_EDITING_KEYS_H_
#define MOVIE_MENU_TESTS_EDITING_KEYS_H_

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/editor/edit_line.h"
#include "console/editor/key_decoder.h"
#include "console/editor/line_editing.h"

using Keys = std::vector<KeyEvent>;

// How a failing case shows an outcome: found by GoogleTest beside it.
inline void PrintTo(const EditOutcome& outcome, std::ostream* out) {
  *out << "{action " << static_cast<int>(outcome.action) << ", bell "
       << outcome.bell << "}";
}

inline Keys typed(std::wstring_view text) {
  Keys keys;
  for (const wchar_t c : text) keys.push_back({KeyEvent::Kind::kText, c});
  return keys;
}
inline Keys ctrl(char letter) {
  return {{KeyEvent::Kind::kControl, static_cast<wchar_t>(letter & 0x1F)}};
}
inline Keys key(EditKey k) { return {{KeyEvent::Kind::kKey, 0, k}}; }
inline Keys operator+(Keys keys, const Keys& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

const Keys kEnter = ctrl('M');
const Keys kBackspace = {{KeyEvent::Kind::kControl, 0x7F}};

// The line with a | where the cursor stands: "Night| Harbor".
inline std::wstring marked(const EditLine& line) {
  std::wstring text = line.text();
  text.insert(line.cursor(), 1, L'|');
  return text;
}

// Each key in turn; the outcome of the last.
inline EditOutcome press(LineEditing& editing, const Keys& keys) {
  EditOutcome outcome;
  for (const KeyEvent& event : keys) outcome = editing.handle(event);
  return outcome;
}

// Answers given before, oldest first, each typed and ended with Enter.
inline void answer(LineEditing& editing,
                   const std::vector<std::wstring>& answers) {
  for (const std::wstring& given : answers) {
    editing.begin();
    press(editing, typed(given) + kEnter);
  }
  editing.begin();
}

#endif  // MOVIE_MENU_TESTS_EDITING_KEYS_H_
