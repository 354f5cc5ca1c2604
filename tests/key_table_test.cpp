/*
 * Feeds raw terminal bytes through a KeyDecoder and a KeyTable and compares the commands that come
 * out with a list. The decoder turns bytes into events, and the table turns each event into one
 * command. One decoder and one table serve a whole case, because a key can change what the next
 * one means: Ctrl-X leaves a prefix waiting in the table. The cases are in two groups, control
 * characters and text first, then mostly sequences that begin with ESC.
 */
#include "console/editor/key_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"
#include "console/editor/key_decoder.h"

namespace {

// The bytes of keys as terminals send them, decoded and looked up in turn:
// the commands they run.
struct Case {
  const char* what;
  // Filled from string literals as C strings, so a case cannot hold a zero byte: the text would
  // end there.
  std::string bytes;
  std::vector<EditCommand> commands;
};

// GoogleTest finds this by the argument's namespace and prints the case's name when a test fails,
// instead of a dump of the struct's bytes.
std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.what;
}

// The list holds one command for each event, not for each byte: an arrow's three bytes give one
// entry, and bytes that make no event give none.
std::vector<EditCommand> commandsOf(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.reportEscapeAlone();
  KeyTable table;
  std::vector<EditCommand> commands;
  // Where char is signed, 0xC3 would read as -61; the cast makes it 195.
  for (const char byte : bytes) decoder.push(static_cast<unsigned char>(byte));
  // ESC may be a key or the start of a longer sequence. No more bytes will come here, so expire()
  // settles what is still open; the case of a lone ESC depends on it.
  if (decoder.awaitingMore()) decoder.expire();
  while (decoder.hasEvent()) {
    commands.push_back(table.commandOf(decoder.takeEvent()));
  }
  return commands;
}

class KeyTableTest : public testing::TestWithParam<Case> {};

TEST_P(KeyTableTest, RunsTheCommandOfEachKey) {
  EXPECT_EQ(commandsOf(GetParam().bytes), GetParam().commands);
}

using C = EditCommand;

// A prefix lasts for one key: in "\x18u\x15" the u is used up as unbound, and Ctrl-U then kills as
// usual. Ctrl-V makes no event of its own, so four bytes give two inserts. Text comes byte by
// byte: N and the two UTF-8 bytes of é give three.
INSTANTIATE_TEST_SUITE_P(
    ControlKeys, KeyTableTest,
    testing::Values(
        Case{"Enter, CR", "\r", {C::kAccept}},
        Case{"Enter, LF", "\n", {C::kAccept}},
        Case{"keypad Enter", "\x1bOM", {C::kAccept}},
        Case{"Ctrl-A, Ctrl-E", "\x01\x05", {C::kLineStart, C::kLineEnd}},
        Case{"Ctrl-B, Ctrl-F", "\x02\x06", {C::kUnitLeft, C::kUnitRight}},
        Case{"Ctrl-D", "\x04", {C::kDeleteOrEnd}},
        Case{"Backspace, DEL and Ctrl-H",
             "\x7f\x08",
             {C::kDeleteUnitBefore, C::kDeleteUnitBefore}},
        Case{"Tab", "\t", {C::kComplete}},
        Case{"Ctrl-K, Ctrl-U, Ctrl-W",
             "\x0b\x15\x17",
             {C::kKillToEnd, C::kKillToStart, C::kKillBlankWordBefore}},
        Case{"Ctrl-L", "\x0c", {C::kClearScreen}},
        Case{"Ctrl-P, Ctrl-N",
             "\x10\x0e",
             {C::kHistoryBack, C::kHistoryForward}},
        Case{"Ctrl-R, Ctrl-S",
             "\x12\x13",
             {C::kSearchBackward, C::kSearchForward}},
        Case{"Ctrl-T, Ctrl-Y", "\x14\x19", {C::kTransposeUnits, C::kYank}},
        Case{"Ctrl-_", "\x1f", {C::kUndo}},
        Case{"Ctrl-G", "\x07", {C::kCancel}},
        Case{"Ctrl-X Ctrl-U", "\x18\x15", {C::kPrefix, C::kUndo}},
        Case{"Ctrl-X then a key of no meaning after it",
             "\x18u\x15",
             {C::kPrefix, C::kUnboundAfterPrefix, C::kKillToStart}},
        Case{"Ctrl-X then an arrow",
             "\x18\x1b[D",
             {C::kPrefix, C::kUnboundAfterPrefix}},
        Case{"other control keys do nothing",
             "\x0f\x11\x1c\x1d\x1e",
             {C::kNone, C::kNone, C::kNone, C::kNone, C::kNone}},
        Case{"Ctrl-V makes a key text",
             "\x16\x12\x16\r",
             {C::kInsert, C::kInsert}},
        Case{"text", "N\xc3\xa9", {C::kInsert, C::kInsert, C::kInsert}}),
    NamedByWhat());

// A hex escape takes in as many hex digits as follow, so "\x1b" before b, c, d or f must end its
// literal there. An empty list and kNone differ: Page Up makes no event, while a cursor report
// makes one that runs nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTableTest,
    testing::Values(
        Case{
            "arrows",
            "\x1b[A\x1b[B\x1b[D\x1b[C",
            {C::kHistoryBack, C::kHistoryForward, C::kUnitLeft, C::kUnitRight}},
        Case{"arrows, application mode",
             "\x1bOA\x1bOD",
             {C::kHistoryBack, C::kUnitLeft}},
        Case{"Home and End",
             "\x1b[H\x1b[F\x1b[1~\x1b[4~",
             {C::kLineStart, C::kLineEnd, C::kLineStart, C::kLineEnd}},
        Case{"Delete", "\x1b[3~", {C::kDeleteUnitAfter}},
        Case{"Ctrl-Left, Ctrl-Right",
             "\x1b[1;5D\x1b[1;5C",
             {C::kWordLeft, C::kWordRight}},
        Case{"Alt-b, Alt-f",
             "\x1b"
             "b\x1b"
             "f",
             {C::kWordLeft, C::kWordRight}},
        Case{"Alt-d, Ctrl-Delete",
             "\x1b"
             "d\x1b[3;5~",
             {C::kKillWordAfter, C::kKillWordAfter}},
        Case{"Alt-Backspace", "\x1b\x7f", {C::kKillWordBefore}},
        Case{"Alt-y", "\x1by", {C::kYankPop}},
        Case{"Alt-t", "\x1bt", {C::kTransposeWords}},
        Case{"Alt-u, Alt-l, Alt-c",
             "\x1bu\x1bl\x1b"
             "c",
             {C::kUpcaseWord, C::kDowncaseWord, C::kCapitalizeWord}},
        Case{"Escape alone", "\x1b", {C::kCancel}},
        Case{"a cursor report", "\x1b[12;40R", {C::kNone}},
        Case{"a pasted line end is Enter",
             "\x1b[200~a\rb\x1b[201~",
             {C::kInsert, C::kAccept, C::kInsert}},
        Case{"a pasted Tab is text", "\x1b[200~\t\x1b[201~", {C::kInsert}},
        Case{
            "keys of no use do nothing, leaving nothing", "\x1b[5~\x1bOP", {}}),
    NamedByWhat());

}  // namespace
