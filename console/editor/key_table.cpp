/*
 * Turns key events into editing commands by searching one of two constant tables from the top. The
 * choice rests on one flag, which commandOf() sets when the main table gives kPrefix and clears at
 * the next event that is not a cursor report. Text needs no binding: outside a prefix it is
 * kInsert, whatever the character.
 */
#include "console/editor/key_table.h"

#include <span>

namespace {

struct Binding {
  KeyEvent key;
  EditCommand command;
};

// Keeps the low five bits of the letter: 'A' (0x41) gives U+0001 and '_' (0x5F) gives U+001F. DEL
// (0x7F) would come out as U+001F as well, so Backspace is bound through control() instead.
constexpr KeyEvent ctrl(char letter) {
  return {KeyEvent::Kind::kControl, static_cast<wchar_t>(letter & 0x1F)};
}
constexpr KeyEvent control(wchar_t c) { return {KeyEvent::Kind::kControl, c}; }
constexpr KeyEvent key(EditKey k) { return {KeyEvent::Kind::kKey, 0, k}; }

// The keys of a shell's emacs mode that the editor has. Ctrl-C, Ctrl-Z and
// Ctrl-\ are the terminal's signals, Ctrl-V the decoder's.
constexpr Binding kKeys[] = {
    {control(L'\r'), EditCommand::kAccept},
    {control(L'\n'), EditCommand::kAccept},
    {ctrl('D'), EditCommand::kDeleteOrEnd},
    {control(L'\t'), EditCommand::kComplete},
    {ctrl('L'), EditCommand::kClearScreen},
    {key(EditKey::kLeft), EditCommand::kUnitLeft},
    {ctrl('B'), EditCommand::kUnitLeft},
    {key(EditKey::kRight), EditCommand::kUnitRight},
    {ctrl('F'), EditCommand::kUnitRight},
    {key(EditKey::kWordLeft), EditCommand::kWordLeft},
    {key(EditKey::kWordRight), EditCommand::kWordRight},
    {key(EditKey::kHome), EditCommand::kLineStart},
    {ctrl('A'), EditCommand::kLineStart},
    {key(EditKey::kEnd), EditCommand::kLineEnd},
    {ctrl('E'), EditCommand::kLineEnd},
    {control(0x7F), EditCommand::kDeleteUnitBefore},
    {ctrl('H'), EditCommand::kDeleteUnitBefore},
    {key(EditKey::kDelete), EditCommand::kDeleteUnitAfter},
    {ctrl('U'), EditCommand::kKillToStart},
    {ctrl('K'), EditCommand::kKillToEnd},
    {ctrl('W'), EditCommand::kKillBlankWordBefore},
    {key(EditKey::kDeleteWordBefore), EditCommand::kKillWordBefore},
    {key(EditKey::kDeleteWordAfter), EditCommand::kKillWordAfter},
    {ctrl('Y'), EditCommand::kYank},
    {key(EditKey::kYankPop), EditCommand::kYankPop},
    {ctrl('T'), EditCommand::kTransposeUnits},
    {key(EditKey::kTransposeWords), EditCommand::kTransposeWords},
    {key(EditKey::kUpcaseWord), EditCommand::kUpcaseWord},
    {key(EditKey::kDowncaseWord), EditCommand::kDowncaseWord},
    {key(EditKey::kCapitalizeWord), EditCommand::kCapitalizeWord},
    {ctrl('_'), EditCommand::kUndo},
    {key(EditKey::kUp), EditCommand::kHistoryBack},
    {ctrl('P'), EditCommand::kHistoryBack},
    {key(EditKey::kDown), EditCommand::kHistoryForward},
    {ctrl('N'), EditCommand::kHistoryForward},
    {ctrl('R'), EditCommand::kSearchBackward},
    {ctrl('S'), EditCommand::kSearchForward},
    {ctrl('G'), EditCommand::kCancel},
    {key(EditKey::kEscape), EditCommand::kCancel},
    {ctrl('X'), EditCommand::kPrefix},
};

// The keys after Ctrl-X.
constexpr Binding kAfterCtrlX[] = {
    {ctrl('U'), EditCommand::kUndo},
    {ctrl('G'), EditCommand::kCancel},
};

// Compares only the field that the kind gives a meaning to. No binding in the tables is of kind
// kText, so text looked up after Ctrl-X matches nothing.
bool sameKey(const KeyEvent& bound, const KeyEvent& pressed) {
  if (bound.kind != pressed.kind) return false;
  return bound.kind == KeyEvent::Kind::kKey
             ? bound.key == pressed.key
             : bound.character == pressed.character;
}

// The first match wins, so a key listed twice would run the earlier command. The caller passes the
// result for no match because the tables differ there: kNone is silent, kUnboundAfterPrefix rings
// the bell.
EditCommand lookUp(std::span<const Binding> table, const KeyEvent& event,
                   EditCommand unbound) {
  for (const Binding& binding : table) {
    if (sameKey(binding.key, event)) return binding.command;
  }
  return unbound;
}

}  // namespace

EditCommand KeyTable::commandOf(const KeyEvent& event) {
  // Tested before the prefix, so that a report arriving between Ctrl-X and the key after it does
  // not use the prefix up.
  if (event.kind == KeyEvent::Kind::kCursorReport) return EditCommand::kNone;
  if (prefixed) {
    // Cleared whether or not the key is bound, so a prefix covers one key. Text ends up here too:
    // a plain u after Ctrl-X is unbound and is not inserted.
    prefixed = false;
    return lookUp(kAfterCtrlX, event, EditCommand::kUnboundAfterPrefix);
  }
  if (event.kind == KeyEvent::Kind::kText) return EditCommand::kInsert;
  const EditCommand command = lookUp(kKeys, event, EditCommand::kNone);
  prefixed = command == EditCommand::kPrefix;
  return command;
}
