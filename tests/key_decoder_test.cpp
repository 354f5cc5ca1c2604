/*
 * Feeds raw terminal bytes to the key decoder and compares the events that come out. Most cases
 * are table rows run by one test body: `decode` pushes the bytes one at a time, lets a pending key
 * expire as a pause would, and drains the queue. The state tests instead keep one decoder over
 * several calls, because paste mode, a waiting Ctrl-V and the Escape setting must outlast a single
 * read. Cases with bytes above 0x7F depend on a UTF-8 locale, which a guard object installs for
 * the length of a test.
 */
#include "console/editor/key_decoder.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.h"

// How a failing case shows an event: found by GoogleTest beside KeyEvent.
void PrintTo(const KeyEvent& event, std::ostream* out) {
  *out << "{kind " << static_cast<int>(event.kind) << ", U+" << std::hex
       << static_cast<unsigned>(event.character) << std::dec << ", key "
       << static_cast<int>(event.key) << "}";
}

namespace {

using Kind = KeyEvent::Kind;

// These helpers build expected events. They name only the members that the kind uses and leave the
// rest at their defaults.
KeyEvent text(wchar_t c) { return {Kind::kText, c}; }
KeyEvent control(wchar_t c) { return {Kind::kControl, c}; }
KeyEvent key(EditKey k) { return {Kind::kKey, 0, k}; }
// The key has no meaning in a cursor report; `EditKey::kUp` only fills the place before row and
// column in the initializer.
KeyEvent report(int row, int column) {
  return {Kind::kCursorReport, 0, EditKey::kUp, row, column};
}

// Decodes in UTF-8, as a person's terminal sends, whatever the locale the
// tests run in.
class Utf8Locale {
 public:
  // `uselocale` switches the calling thread alone and returns the locale it replaces, which is
  // kept for the destructor. When `newlocale` fails it returns zero; then nothing is switched and
  // both members stay zero, so the destructor has nothing to undo.
  Utf8Locale()
      : utf8(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{})),
        saved(utf8 != locale_t{} ? uselocale(utf8) : locale_t{}) {}
  ~Utf8Locale() {
    // The old locale must be back in use before the new one is freed, since freeing a locale that
    // is still current is undefined behaviour.
    if (saved != locale_t{}) uselocale(saved);
    if (utf8 != locale_t{}) freelocale(utf8);
  }
  // A copy would free the same locale a second time.
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;
  // Tests ask this before they expect characters of several bytes, as not every system has
  // C.UTF-8.
  bool found() const { return utf8 != locale_t{}; }

 private:
  // Must stay declared before `saved`, whose initializer reads it: members are initialized in the
  // order of declaration.
  locale_t utf8;
  locale_t saved;
};

// The events of `bytes` sent together, then a pause: what the editor gets
// for one press of a key, or one paste.
std::vector<KeyEvent> decode(KeyDecoder& decoder, std::string_view bytes) {
  // Where char is signed, the byte 0xC3 would be -61; the cast makes it 195 whatever type `push`
  // takes.
  for (const char byte : bytes) decoder.push(static_cast<unsigned char>(byte));
  // The pause only matters to a key left half sent. For "\xe2\x82" it is what turns the two held
  // bytes into two events; after a complete key there is nothing to expire.
  if (decoder.awaitingMore()) decoder.expire();
  std::vector<KeyEvent> events;
  while (decoder.hasEvent()) events.push_back(decoder.takeEvent());
  // The queue is empty now, but the decoder keeps its modes, so a later call with the same decoder
  // goes on from here.
  return events;
}

// Starts from a new decoder, so nothing carries over from one table row to the next, such as an
// unfinished paste.
std::vector<KeyEvent> decode(std::string_view bytes) {
  KeyDecoder decoder;
  return decode(decoder, bytes);
}

// `bytes` is a std::string rather than a C string so that a row can hold a NUL byte, given with an
// explicit length. Many rows end in Z: if the decoder stopped too early, the rest of the sequence
// would show up as text before it, and if it read too far, the Z would be missing. An empty
// `events` means that the bytes must leave nothing.
struct Case {
  const char* what;
  std::string bytes;
  std::vector<KeyEvent> events;
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.what;
}

class KeyDecoderTest : public testing::TestWithParam<Case> {
 protected:
  // The fixture's locale is a member, so it is already in force here and is restored when the
  // fixture of this one test is destroyed. Skipping in SetUp keeps the test body from running.
  void SetUp() override {
    if (!locale.found()) GTEST_SKIP() << "no C.UTF-8 locale";
  }
  Utf8Locale locale;
};

// For "Ctrl-Left" the bytes are Escape, "[1;5D" and Z. The modifier 5 turns Left into kWordLeft,
// as 3 does for Alt, while 2 for Shift leaves it a plain Left. A known key with a modifier it has
// no use for, such as Ctrl-Up, yields no event, and only the Z comes out.
TEST_P(KeyDecoderTest, DecodesTheBytesAsTheKeys) {
  EXPECT_EQ(decode(GetParam().bytes), GetParam().events);
}

// Joined to the rest with + because a hex escape in a literal swallows every hex digit after it:
// written in one piece, "\x1bb" would be a single escape with the value 0x1BB, not Escape and b.
const std::string kEsc = "\x1b";

// Each sequence as xterm, VTE terminals, tmux, screen, rxvt or the Linux
// console send it, then Z: the key, and nothing of the sequence left as text.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyDecoderTest,
    testing::Values(
        Case{"Up", kEsc + "[AZ", {key(EditKey::kUp), text('Z')}},
        Case{"Down", kEsc + "[BZ", {key(EditKey::kDown), text('Z')}},
        Case{"Right", kEsc + "[CZ", {key(EditKey::kRight), text('Z')}},
        Case{"Left", kEsc + "[DZ", {key(EditKey::kLeft), text('Z')}},
        Case{"Left, application mode",
             kEsc + "ODZ",
             {key(EditKey::kLeft), text('Z')}},
        Case{"Up, application mode",
             kEsc + "OAZ",
             {key(EditKey::kUp), text('Z')}},
        Case{
            "Ctrl-Left", kEsc + "[1;5DZ", {key(EditKey::kWordLeft), text('Z')}},
        Case{"Ctrl-Right",
             kEsc + "[1;5CZ",
             {key(EditKey::kWordRight), text('Z')}},
        Case{"Alt-Left", kEsc + "[1;3DZ", {key(EditKey::kWordLeft), text('Z')}},
        Case{"Ctrl-Left, SS3 with a modifier",
             kEsc + "O5DZ",
             {key(EditKey::kWordLeft), text('Z')}},
        Case{"Ctrl-Left, rxvt",
             kEsc + "OdZ",
             {key(EditKey::kWordLeft), text('Z')}},
        Case{"Ctrl-Right, rxvt",
             kEsc + "OcZ",
             {key(EditKey::kWordRight), text('Z')}},
        Case{"Shift-Left", kEsc + "[1;2DZ", {key(EditKey::kLeft), text('Z')}},
        Case{"Shift-Right", kEsc + "[1;2CZ", {key(EditKey::kRight), text('Z')}},
        Case{"Shift-Up", kEsc + "[1;2AZ", {key(EditKey::kUp), text('Z')}},
        Case{
            "Shift-Left, rxvt", kEsc + "[dZ", {key(EditKey::kLeft), text('Z')}},
        Case{"Ctrl-Up", kEsc + "[1;5AZ", {text('Z')}},
        Case{"Ctrl-Up, rxvt", kEsc + "OaZ", {text('Z')}},
        Case{"Home", kEsc + "[HZ", {key(EditKey::kHome), text('Z')}},
        Case{"Home, application mode",
             kEsc + "OHZ",
             {key(EditKey::kHome), text('Z')}},
        Case{"Home, VT220", kEsc + "[1~Z", {key(EditKey::kHome), text('Z')}},
        Case{"Home, rxvt", kEsc + "[7~Z", {key(EditKey::kHome), text('Z')}},
        Case{"Ctrl-Home", kEsc + "[1;5HZ", {key(EditKey::kHome), text('Z')}},
        Case{"End", kEsc + "[FZ", {key(EditKey::kEnd), text('Z')}},
        Case{"End, application mode",
             kEsc + "OFZ",
             {key(EditKey::kEnd), text('Z')}},
        Case{"End, VT220", kEsc + "[4~Z", {key(EditKey::kEnd), text('Z')}},
        Case{"End, rxvt", kEsc + "[8~Z", {key(EditKey::kEnd), text('Z')}},
        Case{"Delete", kEsc + "[3~Z", {key(EditKey::kDelete), text('Z')}},
        Case{"Shift-Delete",
             kEsc + "[3;2~Z",
             {key(EditKey::kDelete), text('Z')}},
        Case{"Shift-Delete, rxvt",
             kEsc + "[3$Z",
             {key(EditKey::kDelete), text('Z')}},
        Case{"Ctrl-Delete",
             kEsc + "[3;5~Z",
             {key(EditKey::kDeleteWordAfter), text('Z')}},
        Case{"Alt-Delete",
             kEsc + "[3;3~Z",
             {key(EditKey::kDeleteWordAfter), text('Z')}},
        Case{"Ctrl-Delete, rxvt",
             kEsc + "[3^Z",
             {key(EditKey::kDeleteWordAfter), text('Z')}},
        Case{"Ctrl-Shift-Delete, rxvt",
             kEsc + "[3@Z",
             {key(EditKey::kDeleteWordAfter), text('Z')}},
        Case{"Insert", kEsc + "[2~Z", {text('Z')}},
        Case{"Shift-Insert, rxvt", kEsc + "[2$Z", {text('Z')}},
        Case{"PageUp", kEsc + "[5~Z", {text('Z')}},
        Case{"PageDown", kEsc + "[6~Z", {text('Z')}},
        Case{"Ctrl-PageUp", kEsc + "[5;5~Z", {text('Z')}},
        Case{"F1", kEsc + "OPZ", {text('Z')}},
        Case{"F4", kEsc + "OSZ", {text('Z')}},
        Case{"Shift-F1", kEsc + "[1;2PZ", {text('Z')}},
        Case{"F1, Linux console", kEsc + "[[AZ", {text('Z')}},
        Case{"F5, Linux console", kEsc + "[[EZ", {text('Z')}},
        Case{"F5", kEsc + "[15~Z", {text('Z')}},
        Case{"F12", kEsc + "[24~Z", {text('Z')}},
        Case{"Ctrl-F12", kEsc + "[24;5~Z", {text('Z')}},
        Case{"Shift-Tab", kEsc + "[ZZ", {text('Z')}},
        Case{"keypad 5", kEsc + "[EZ", {text('Z')}},
        Case{"a mouse report", kEsc + "[<0;12;5MZ", {text('Z')}},
        Case{"an X10 mouse report", kEsc + "[M !!Z", {text('Z')}},
        Case{"an X10 mouse report far right",
             kEsc + "[M \xff\xc0Z",
             {text('Z')}},
        Case{"a colour reply ended by BEL",
             kEsc + "]10;rgb:ffff/ffff/ffff\aZ",
             {text('Z')}},
        Case{"a title reply ended by ST",
             kEsc + "]l title" + kEsc + "\\Z",
             {text('Z')}},
        Case{"a DCS reply",
             kEsc + "P1+r544e=787465726d" + kEsc + "\\Z",
             {text('Z')}},
        Case{"an APC string", kEsc + "_Gi=1;OK" + kEsc + "\\Z", {text('Z')}},
        Case{"a string cut short by Enter", kEsc + "]abc\r", {control('\r')}},
        Case{"a string cut short by a key",
             kEsc + "]abc" + kEsc + "[DZ",
             {key(EditKey::kLeft), text('Z')}},
        Case{"a terminal's report", kEsc + "[?62;22cZ", {text('Z')}},
        Case{"a cursor report", kEsc + "[12;40RZ", {report(12, 40), text('Z')}},
        Case{"a cursor report far out",
             kEsc + "[999;1000R",
             {report(999, 1000)}},
        Case{"a report of one number is none", kEsc + "[5RZ", {text('Z')}},
        Case{"a private report is none", kEsc + "[?12;40RZ", {text('Z')}},
        Case{"intermediate bytes", kEsc + "[1 qZ", {text('Z')}},
        Case{"parameters beyond any key's",
             kEsc + "[" + std::string(200, '1') + "~Z",
             {text('Z')}},
        Case{"a huge number",
             kEsc + "[99999999999;5DZ",
             {key(EditKey::kWordLeft), text('Z')}},
        Case{"keypad digits, application mode",
             kEsc + "Op" + kEsc + "Oy" + kEsc + "Ok" + kEsc + "OX",
             {text('0'), text('9'), text('+'), text('=')}},
        Case{"keypad Enter, application mode", kEsc + "OM", {control('\r')}}),
    NamedByWhat());

// An Escape before a key acts as Alt, whether a letter follows or a whole sequence that starts
// with its own Escape. The Alt has to be forgotten once its key is over, even if that key meant
// nothing: after Escape, Escape, x, the sequence "[D" with its own Escape is still kLeft, not
// kWordLeft. Where Alt adds no meaning, Enter and e-acute come through as themselves, but x is
// dropped. Escape alone gives no event here, because these decoders were not asked to report it.
INSTANTIATE_TEST_SUITE_P(
    AltKeys, KeyDecoderTest,
    testing::Values(
        Case{"Alt-b", kEsc + "bZ", {key(EditKey::kWordLeft), text('Z')}},
        Case{"Alt-f", kEsc + "fZ", {key(EditKey::kWordRight), text('Z')}},
        Case{"Alt-d", kEsc + "dZ", {key(EditKey::kDeleteWordAfter), text('Z')}},
        Case{"Alt-Backspace",
             kEsc + "\x7fZ",
             {key(EditKey::kDeleteWordBefore), text('Z')}},
        Case{"Alt-Ctrl-H",
             kEsc + "\bZ",
             {key(EditKey::kDeleteWordBefore), text('Z')}},
        Case{"Alt-u", kEsc + "uZ", {key(EditKey::kUpcaseWord), text('Z')}},
        Case{"Alt-l", kEsc + "lZ", {key(EditKey::kDowncaseWord), text('Z')}},
        Case{"Alt-c", kEsc + "cZ", {key(EditKey::kCapitalizeWord), text('Z')}},
        Case{"Alt-t", kEsc + "tZ", {key(EditKey::kTransposeWords), text('Z')}},
        Case{"Alt-y", kEsc + "yZ", {key(EditKey::kYankPop), text('Z')}},
        Case{"Alt with a letter of no meaning", kEsc + "xZ", {text('Z')}},
        Case{"Alt-Enter is Enter", kEsc + "\r", {control('\r')}},
        Case{"Alt-Left, rxvt",
             kEsc + kEsc + "[DZ",
             {key(EditKey::kWordLeft), text('Z')}},
        Case{"Alt-Up, rxvt", kEsc + kEsc + "[AZ", {text('Z')}},
        Case{"Alt-Delete, rxvt",
             kEsc + kEsc + "[3~Z",
             {key(EditKey::kDeleteWordAfter), text('Z')}},
        Case{"Alt-F1, rxvt", kEsc + kEsc + "OPZ", {text('Z')}},
        Case{
            "the Alt of one key is not the next one's",
            kEsc + kEsc + "x" + kEsc + "[D" + kEsc + kEsc + "[[A" + kEsc + "[C",
            {key(EditKey::kLeft), key(EditKey::kRight)}},
        Case{"Alt-e-acute is e-acute", kEsc + "\xc3\xa9", {text(0xE9)}},
        Case{"Escape alone", kEsc, {}}, Case{"Escape twice", kEsc + kEsc, {}},
        Case{"Escape, then Escape and a key",
             kEsc + kEsc + "b",
             {key(EditKey::kWordLeft)}}),
    NamedByWhat());

// A byte that belongs to no character becomes 0xDC00 plus its value, so 0xFF gives 0xDCFF and
// nothing is lost. When a letter or an Escape cuts a character short, the held bytes come out that
// way first and the newcomer is then read afresh: 0xC3 and A give 0xDCC3 and A. An unfinished
// escape sequence is dropped instead, though the key that broke it off still counts. Ctrl-V leaves
// no event of its own and quotes one whole character, so after a quoted Escape the "[7m" is plain
// text.
INSTANTIATE_TEST_SUITE_P(
    TextAndControls, KeyDecoderTest,
    testing::Values(
        Case{"plain text",
             "Night",
             {text('N'), text('i'), text('g'), text('h'), text('t')}},
        Case{"a blank and punctuation",
             " O'",
             {text(' '), text('O'), text('\'')}},
        Case{"UTF-8 of two and three bytes",
             "\xc3\xa9\xe2\x82\xac",
             {text(0xE9), text(0x20AC)}},
        Case{"U+0080 to U+00FF are text",
             "\xc2\x80\xc3\x9f\xc3\xbf",
             {text(0x80), text(0xDF), text(0xFF)}},
        Case{"a combining accent is a character of its own",
             "e\xcc\x81",
             {text('e'), text(0x301)}},
        Case{"four bytes", "\xf0\x9f\x8e\xac", {text(0x1F3AC)}},
        Case{"a byte that begins nothing",
             "\xff"
             "a",
             {text(0xDCFF), text('a')}},
        Case{"a character cut short by a letter",
             "\xc3"
             "A",
             {text(0xDCC3), text('A')}},
        Case{"a character cut short by the pause",
             "\xe2\x82",
             {text(0xDCE2), text(0xDC82)}},
        Case{"a character cut short by Escape",
             "\xe2" + kEsc + "[D",
             {text(0xDCE2), key(EditKey::kLeft)}},
        Case{"control keys",
             "\x01\x05\x0b\x15\x17\x08\x7f\t\r\n",
             {control(1), control(5), control(0x0B), control(0x15),
              control(0x17), control(8), control(0x7F), control('\t'),
              control('\r'), control('\n')}},
        Case{"Ctrl-Space does nothing",
             std::string("ab\0\r", 4),
             {text('a'), text('b'), control('\r')}},
        Case{"Ctrl-V makes a control character text",
             "\x16\x01\x16\x1b[7m",
             {text(1), text(0x1B), text('['), text('7'), text('m')}},
        Case{"Ctrl-V before a character", "\x16\xc3\xa9", {text(0xE9)}},
        Case{"a sequence cut short by Enter", kEsc + "[1;\r", {control('\r')}},
        Case{"a sequence cut short by a character",
             kEsc + "[1\xc3\xa9",
             {text(0xE9)}},
        Case{"a Linux F-key cut short", kEsc + "[[\r", {control('\r')}}),
    NamedByWhat());

// Between the markers control bytes are text, except that line ends stay control events and NUL is
// dropped. CR LF gives one '\r' and a lone LF gives '\n'. That pairing stops at the end marker, so
// a LF right after it is an event of its own. Bytes that could begin the end marker are held back
// until they differ from it: "[20x" with its Escape comes out as five characters, and of two
// Escapes before "[201~" the first is text and the second belongs to the marker.
INSTANTIATE_TEST_SUITE_P(
    BracketedPaste, KeyDecoderTest,
    testing::Values(
        Case{
            "the text alone",
            kEsc + "[200~Night Harbor" + kEsc + "[201~",
            {text('N'), text('i'), text('g'), text('h'), text('t'), text(' '),
             text('H'), text('a'), text('r'), text('b'), text('o'), text('r')}},
        Case{"Tab and control characters are text",
             kEsc + "[200~a\tb\x01" + kEsc + "[201~\t",
             {text('a'), text('\t'), text('b'), text(1), control('\t')}},
        Case{"Escape sequences are text",
             kEsc + "[200~" + kEsc + "[7mX" + kEsc + "[201~",
             {text(0x1B), text('['), text('7'), text('m'), text('X')}},
        Case{"something like the end marker is text",
             kEsc + "[200~" + kEsc + "[20x" + kEsc + kEsc + "[201~",
             {text(0x1B), text('['), text('2'), text('0'), text('x'),
              text(0x1B)}},
        Case{"line ends: CR, LF, CR LF",
             kEsc + "[200~a\r\nb\nc\rd" + kEsc + "[201~",
             {text('a'), control('\r'), text('b'), control('\n'), text('c'),
              control('\r'), text('d')}},
        Case{"CR then the end marker",
             kEsc + "[200~a\r" + kEsc + "[201~\n",
             {text('a'), control('\r'), control('\n')}},
        Case{"characters of several bytes",
             kEsc + "[200~\xc3\xa9\xff" + kEsc + "[201~",
             {text(0xE9), text(0xDCFF)}},
        Case{"Ctrl-Space pasted",
             kEsc + "[200~a" + std::string(1, '\0') + "b" + kEsc + "[201~",
             {text('a'), text('b')}},
        Case{"an end marker alone does nothing", kEsc + "[201~Z", {text('Z')}},
        Case{"the paste cut short by the pause",
             kEsc + "[200~a" + kEsc + "[2",
             {text('a'), text(0x1B), text('['), text('2')}}),
    NamedByWhat());

TEST(KeyDecoderStateTest, WaitsForTheRestOfAKeyOnly) {
  const Utf8Locale locale;
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.awaitingMore());
  // These are the first five bytes of Ctrl-Left, one at a time. After each the decoder must ask
  // for more and offer no event, or a key split over several reads would leak out in pieces.
  for (const std::string_view part : {"\x1b", "[", "1", ";", "5"}) {
    decoder.push(static_cast<unsigned char>(part[0]));
    EXPECT_TRUE(decoder.awaitingMore()) << part;
    EXPECT_FALSE(decoder.hasEvent()) << part;
  }
  decoder.push('D');
  EXPECT_FALSE(decoder.awaitingMore());
  // An assertion that stops the test, since the next line takes an event and needs one to be
  // there.
  ASSERT_TRUE(decoder.hasEvent());
  EXPECT_EQ(decoder.takeEvent(), key(EditKey::kWordLeft));
  EXPECT_FALSE(decoder.hasEvent());

  // Only this part needs UTF-8; the rest of the test is plain ASCII and runs without the locale.
  if (locale.found()) {
    decoder.push(0xC3);
    EXPECT_TRUE(decoder.awaitingMore());
    decoder.push(0xA9);
    EXPECT_FALSE(decoder.awaitingMore());
    EXPECT_EQ(decoder.takeEvent(), text(0xE9));
  }
  // Ctrl-V waits for its character as long as it takes.
  decoder.push(0x16);
  // False even though a key is still due: a caller that expires pending input after a pause, as
  // `decode` does, therefore leaves the quote alone. The person may take any time to press the
  // next key.
  EXPECT_FALSE(decoder.awaitingMore());
  EXPECT_FALSE(decoder.hasEvent());
}

TEST(KeyDecoderStateTest, SaysWhenCtrlVWaitsForItsKey) {
  KeyDecoder decoder;
  decoder.push('a');
  EXPECT_FALSE(decoder.quotingNext());
  decoder.push(0x16);
  EXPECT_TRUE(decoder.quotingNext());
  // The quote takes in even this byte, which becomes text, and one key uses the quote up.
  decoder.push(0x03);  // Ctrl-C, with the terminal's signal keys off
  EXPECT_FALSE(decoder.quotingNext());
  // An empty string pushes nothing, so this only drains the queue: the 'a' from the start and the
  // quoted 0x03, with no event for Ctrl-V itself.
  EXPECT_EQ(decode(decoder, ""), (std::vector{text('a'), text(3)}));
  // The end of the input forgets it.
  decoder.push(0x16);
  decoder.finish();
  EXPECT_FALSE(decoder.quotingNext());
}

TEST(KeyDecoderStateTest, AnEscapeAloneIsAKeyOnlyWhereAsked) {
  KeyDecoder decoder;
  EXPECT_EQ(decode(decoder, "\x1b"), std::vector<KeyEvent>{});
  // From here on the setting holds for each later call on this decoder. The same lone Escape gave
  // nothing just above.
  decoder.reportEscapeAlone();
  EXPECT_EQ(decode(decoder, "\x1b"), std::vector{key(EditKey::kEscape)});
  // Two Escapes and then a pause make one key, not two: the first is taken as an Alt for the
  // second.
  EXPECT_EQ(decode(decoder, "\x1b\x1b"), std::vector{key(EditKey::kEscape)});
  // An Escape that begins a key is no key of its own.
  EXPECT_EQ(decode(decoder,
                   "\x1b[D\x1b"
                   "b"),
            (std::vector{key(EditKey::kLeft), key(EditKey::kWordLeft)}));
  // Nor is one inside a paste.
  EXPECT_EQ(decode(decoder, "\x1b[200~\x1b\x1b[201~"), std::vector{text(0x1B)});
}

TEST(KeyDecoderStateTest, APasteGoesOnAcrossLinesAndCalls) {
  KeyDecoder decoder;
  // The '\r' is handed out at once, without waiting to see whether a LF follows, so that a pasted
  // line can be accepted straight away.
  EXPECT_EQ(decode(decoder, "\x1b[200~a\r"),
            (std::vector{text('a'), control('\r')}));
  EXPECT_TRUE(decoder.inPaste());
  // The LF of CR LF comes with the next line's first read: still one line
  // end.
  EXPECT_EQ(decode(decoder, "\nb\t"), (std::vector{text('b'), text('\t')}));
  // The end marker gives no event but ends the mode. The Tab in the call before was text, and the
  // one in the call after is a control key again.
  EXPECT_EQ(decode(decoder, "\x1b[201~"), std::vector<KeyEvent>{});
  EXPECT_FALSE(decoder.inPaste());
  EXPECT_EQ(decode(decoder, "\t\n"),
            (std::vector{control('\t'), control('\n')}));
}

TEST(KeyDecoderStateTest, TheEndOfInputDecidesWhatWasBegun) {
  const Utf8Locale locale;
  // The expected events rest on 0xE2 0x82 being the start of a three-byte character, which holds
  // in UTF-8 but not in every locale.
  if (!locale.found()) GTEST_SKIP() << "no C.UTF-8 locale";
  KeyDecoder decoder;
  // Pushed by hand instead of through `decode`, which would expire the unfinished character and
  // leave `finish` nothing to decide.
  for (const char byte : std::string_view("a\xe2\x82")) {
    decoder.push(static_cast<unsigned char>(byte));
  }
  // Settles the two held bytes as a pause would: they come out as 0xDCE2 and 0xDC82, after the 'a'
  // that was complete before them.
  decoder.finish();
  std::vector<KeyEvent> events;
  while (decoder.hasEvent()) events.push_back(decoder.takeEvent());
  EXPECT_EQ(events, (std::vector{text('a'), text(0xDCE2), text(0xDC82)}));
  EXPECT_FALSE(decoder.awaitingMore());
}

// The escapes lie in the low surrogates, which valid UTF-8 never encodes, so they cannot be
// mistaken for a character that was really sent. ASCII bytes need no escape and map to themselves,
// which is why the range starts at 0xDC80 and 0xDC7F falls just outside it.
TEST(EscapedByteTest, StandsForBytesThatAreNoCharacter) {
  EXPECT_EQ(escapeOf('a'), L'a');
  EXPECT_EQ(escapeOf('\xff'), static_cast<wchar_t>(0xDCFF));
  EXPECT_TRUE(isEscapedByte(0xDC80));
  EXPECT_TRUE(isEscapedByte(0xDCFF));
  EXPECT_FALSE(isEscapedByte(0xDC7F));
  EXPECT_FALSE(isEscapedByte(L'a'));
}

}  // namespace
