#include "console/editor/key_decoder.h"

#include <climits>
#include <cwchar>
#include <utility>

namespace {

constexpr unsigned char kEscape = 0x1B;
constexpr unsigned char kQuoteNext = 0x16;  // Ctrl-V
constexpr std::string_view kPasteEnd = "\x1b[201~";

// Longer parameters than any key has are not kept: such a sequence is still
// taken whole, and does nothing.
constexpr std::size_t kMaxParameterBytes = 32;

bool isSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDFFF; }

// What the parameter bytes of a CSI or SS3 sequence say about a key: its
// number (ESC [ 3 ~ is key 3) and its modifiers (ESC [ 1 ; 5 D is Left with
// Ctrl), as xterm encodes them: the second number, less one, holds Shift
// (1), Alt (2), Ctrl (4) and Meta (8). A sequence with a private marker
// (<, =, >, ?) or with intermediate bytes is no key of ours.
struct KeyParameters {
  int number = 1;
  int modifiers = 0;
  int second = 1;  // the second number as sent, for a cursor report
  int count = 0;   // how many numbers were sent, empty ones included
  bool ours = true;

  bool wordWise() const { return (modifiers & (2 | 4 | 8)) != 0; }
};

KeyParameters parseParameters(std::string_view bytes, bool lastIsModifier) {
  KeyParameters parameters;
  if (!bytes.empty() && bytes.front() >= '<' && bytes.front() <= '?') {
    parameters.ours = false;
    return parameters;
  }
  int fields[2] = {1, 1};
  int count = 0;
  int value = -1;  // none in this field yet
  bool inSubParameter = false;
  auto endField = [&] {
    if (count < 2 && value >= 0) fields[count] = value == 0 ? 1 : value;
    ++count;
    value = -1;
    inSubParameter = false;
  };
  for (const char byte : bytes) {
    if (byte >= '0' && byte <= '9') {
      if (inSubParameter) continue;
      value = value < 0 ? 0 : value;
      if (value < 100000) value = value * 10 + (byte - '0');
    } else if (byte == ';') {
      endField();
    } else if (byte == ':') {
      inSubParameter = true;
    } else {
      parameters.ours = false;  // an intermediate byte
      return parameters;
    }
  }
  endField();
  // SS3's one number, when it has any, is the modifier (ESC O 5 D).
  int modifier = fields[1];
  if (lastIsModifier) modifier = count >= 2 ? fields[1] : fields[0];
  parameters.number = fields[0];
  parameters.second = fields[1];
  parameters.count = count;
  parameters.modifiers = modifier > 1 ? modifier - 1 : 0;
  return parameters;
}

}  // namespace

wchar_t escapeOf(char byte) {
  const auto value = static_cast<unsigned char>(byte);
  return value < 0x80 ? static_cast<wchar_t>(value)
                      : static_cast<wchar_t>(kEscapedByteBase + value);
}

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

void KeyDecoder::push(unsigned char byte) {
  if (afterPastedCr) {
    afterPastedCr = false;
    if (byte == '\n' && state == State::kGround && pasteMarkerMatched == 0) {
      return;  // the LF of a pasted CR LF: one line end
    }
  }
  switch (state) {
    case State::kGround:
      if (pasting) {
        pasted(byte);
      } else {
        ground(byte);
      }
      break;
    case State::kEscape:
      afterEscape(byte);
      break;
    case State::kCsi:
    case State::kLinuxFunction:
    case State::kSs3:
      inSequence(byte);
      break;
    case State::kCharacter:
      inCharacter(byte);
      break;
    case State::kString:
    case State::kStringEscape:
      inString(byte);
      break;
    case State::kMouseReport:
      // Three bytes of button and position, whatever their values.
      if (--mouseBytesLeft == 0) state = State::kGround;
      break;
  }
}

bool KeyDecoder::awaitingMore() const {
  return state != State::kGround || pasteMarkerMatched > 0;
}

void KeyDecoder::expire() {
  altBeforeSequence = false;
  if (state == State::kEscape && escapeAloneIsKey) key(EditKey::kEscape);
  if (state == State::kCharacter) {
    flushCharacter();
  } else {
    state = State::kGround;
    sequence.clear();
  }
  if (pasteMarkerMatched > 0) flushPasteMarker();
}

void KeyDecoder::finish() {
  expire();
  quoted = false;
}

KeyEvent KeyDecoder::takeEvent() {
  const KeyEvent event = events.front();
  events.pop_front();
  return event;
}

void KeyDecoder::ground(unsigned char byte) {
  if (byte >= 0x80) {
    quoted = false;
    state = State::kCharacter;
    sequence.clear();
    inCharacter(byte);
    return;
  }
  if (quoted) {
    // Ctrl-V then a control character, Escape included: that character.
    quoted = false;
    if (byte != 0) text(byte);
    return;
  }
  if (byte == kEscape) {
    state = State::kEscape;
  } else if (byte == kQuoteNext) {
    quoted = true;
  } else if (byte == 0) {
    // Ctrl-Space: nothing, as in a shell that leaves the mark unused.
  } else if (byte < 0x20 || byte == 0x7F) {
    control(byte);
  } else {
    text(byte);
  }
}

void KeyDecoder::pasted(unsigned char byte) {
  if (pasteMarkerMatched > 0 || byte == kEscape) {
    if (static_cast<char>(byte) == kPasteEnd[pasteMarkerMatched]) {
      if (++pasteMarkerMatched == kPasteEnd.size()) {
        pasteMarkerMatched = 0;
        pasting = false;
      }
      return;
    }
    // Not the end after all: what looked like its beginning was pasted.
    flushPasteMarker();
    pasted(byte);
    return;
  }
  if (byte >= 0x80) {
    state = State::kCharacter;
    sequence.clear();
    inCharacter(byte);
  } else if (byte == '\r') {
    control(byte);
    afterPastedCr = true;
  } else if (byte == '\n') {
    control(byte);
  } else if (byte != 0) {
    text(byte);  // a Tab or a control character pasted is text
  }
}

void KeyDecoder::afterEscape(unsigned char byte) {
  state = State::kGround;
  if (byte != '[' && byte != 'O' && byte != kEscape) altBeforeSequence = false;
  switch (byte) {
    case '[':
      state = State::kCsi;
      sequence.clear();
      sequenceTooLong = false;
      return;
    case 'O':
      state = State::kSs3;
      sequence.clear();
      sequenceTooLong = false;
      return;
    case ']':  // OSC: a reply such as the terminal's colours
    case 'P':  // DCS: a reply such as a terminal description
    case '_':  // APC
    case '^':  // PM
    case 'X':  // SOS
      state = State::kString;
      return;
    case kEscape:
      // Escape pressed again, or Alt with a key that sends a sequence (as
      // rxvt sends Alt-Left): the first Escape is the Alt.
      state = State::kEscape;
      altBeforeSequence = true;
      return;
    case 'b':
      key(EditKey::kWordLeft);
      return;
    case 'f':
      key(EditKey::kWordRight);
      return;
    case 'd':
      key(EditKey::kDeleteWordAfter);
      return;
    case 'u':
      key(EditKey::kUpcaseWord);
      return;
    case 'l':
      key(EditKey::kDowncaseWord);
      return;
    case 'c':
      key(EditKey::kCapitalizeWord);
      return;
    case 't':
      key(EditKey::kTransposeWords);
      return;
    case 'y':
      key(EditKey::kYankPop);
      return;
    case 0x7F:
    case 0x08:
      key(EditKey::kDeleteWordBefore);
      return;
    default:
      break;
  }
  // Alt with any other key of a character: nothing. Alt with a control key
  // or a character beyond ASCII is that key, so that Enter is never lost.
  if (byte >= 0x20 && byte < 0x7F) return;
  ground(byte);
}

void KeyDecoder::inSequence(unsigned char byte) {
  if (state == State::kLinuxFunction) {
    // ESC [ [ A to ESC [ [ E: F1 to F5 at the Linux console.
    state = State::kGround;
    altBeforeSequence = false;
    if (byte >= 0x40 && byte <= 0x7E) return;
    ground(byte);
    return;
  }
  if (state == State::kCsi && byte == '[' && sequence.empty() &&
      !sequenceTooLong) {
    state = State::kLinuxFunction;
    return;
  }
  const bool csi = state == State::kCsi;
  // rxvt ends its Shift-keys with $ (ESC [ 3 $), which is an intermediate
  // byte to the standard: taken as their final byte.
  const bool final = (byte >= 0x40 && byte <= 0x7E) || (csi && byte == '$');
  if (!final && byte >= 0x20 && byte <= 0x3F) {
    if (sequence.size() < kMaxParameterBytes) {
      sequence.push_back(static_cast<char>(byte));
    } else {
      sequenceTooLong = true;
    }
    return;
  }
  state = State::kGround;
  const bool alt = std::exchange(altBeforeSequence, false);
  if (!final) {
    // A control character or a byte beyond ASCII cuts the sequence short:
    // the sequence does nothing, the byte is a key or text of its own.
    ground(byte);
    return;
  }
  if (sequenceTooLong) return;
  if (csi && byte == 'M' && sequence.empty()) {
    // An X10 mouse report, from a terminal left reporting the mouse.
    state = State::kMouseReport;
    mouseBytesLeft = 3;
    return;
  }
  if (csi) {
    endCsi(byte, alt);
  } else {
    endSs3(byte, alt);
  }
}

void KeyDecoder::endCsi(unsigned char final, bool alt) {
  const KeyParameters parameters = parseParameters(sequence, false);
  if (!parameters.ours) return;
  const bool wordWise = alt || parameters.wordWise();
  // The keys with a number: ESC [ n ~, and rxvt's ESC [ n ^ (Ctrl), ESC [ n $
  // (Shift) and ESC [ n @ (Ctrl-Shift).
  auto numbered = [this, &parameters](bool byWord) {
    switch (parameters.number) {
      case 1:
      case 7:
        key(EditKey::kHome);
        break;
      case 4:
      case 8:
        key(EditKey::kEnd);
        break;
      case 3:
        key(byWord ? EditKey::kDeleteWordAfter : EditKey::kDelete);
        break;
      default:
        break;  // Insert, PageUp, PageDown, F5 and beyond: nothing
    }
  };
  switch (final) {
    case 'A':
    case 'a':  // rxvt's Shift-Up
      if (!wordWise) key(EditKey::kUp);
      break;
    case 'B':
    case 'b':
      if (!wordWise) key(EditKey::kDown);
      break;
    case 'C':
    case 'c':
      key(wordWise ? EditKey::kWordRight : EditKey::kRight);
      break;
    case 'D':
    case 'd':
      key(wordWise ? EditKey::kWordLeft : EditKey::kLeft);
      break;
    case 'H':
      key(EditKey::kHome);
      break;
    case 'F':
      key(EditKey::kEnd);
      break;
    case '~':
      if (parameters.number == 200) {
        pasting = true;
      } else {
        numbered(wordWise);
      }
      break;
    case '^':
    case '@':
      numbered(true);
      break;
    case 'R':
      // Also xterm's F3 with modifiers (ESC [ 1 ; 5 R), which the editor has
      // no use for: taken as a report, which it uses only when it asked.
      if (parameters.count == 2 && !alt) {
        cursorReport(parameters.number, parameters.second);
      }
      break;
    case '$':
      numbered(false);
      break;
    default:
      break;  // F1 to F4 with modifiers, Shift-Tab, reports: nothing
  }
}

void KeyDecoder::endSs3(unsigned char final, bool alt) {
  const KeyParameters parameters = parseParameters(sequence, true);
  if (!parameters.ours) return;
  const bool wordWise = alt || parameters.wordWise();
  // The keypad in its application mode sends its characters as SS3 j to y
  // and X, its Enter as SS3 M.
  constexpr std::string_view kKeypad = "*+,-./0123456789";
  if (final >= 'j' && final <= 'y') {
    text(static_cast<wchar_t>(kKeypad[final - 'j']));
    return;
  }
  switch (final) {
    case 'A':
      if (!wordWise) key(EditKey::kUp);
      break;
    case 'B':
      if (!wordWise) key(EditKey::kDown);
      break;
    case 'C':
      key(wordWise ? EditKey::kWordRight : EditKey::kRight);
      break;
    case 'D':
      key(wordWise ? EditKey::kWordLeft : EditKey::kLeft);
      break;
    case 'c':  // rxvt's Ctrl-Right and Ctrl-Left
      key(EditKey::kWordRight);
      break;
    case 'd':
      key(EditKey::kWordLeft);
      break;
    case 'H':
      key(EditKey::kHome);
      break;
    case 'F':
      key(EditKey::kEnd);
      break;
    case 'M':
      control('\r');
      break;
    case 'X':
      text(L'=');
      break;
    default:
      break;  // F1 to F4, rxvt's Ctrl-Up and Ctrl-Down: nothing
  }
}

void KeyDecoder::inCharacter(unsigned char byte) {
  sequence.push_back(static_cast<char>(byte));
  wchar_t c = 0;
  const std::size_t taken = decodeCharacter(sequence, c);
  if (taken == 0) return;  // more bytes to come
  state = State::kGround;
  const std::string rest = sequence.substr(taken);
  sequence.clear();
  if (c != L'\0') text(c);
  // Bytes that turned out to begin no character with the first: each
  // decoded again.
  for (const char b : rest) push(static_cast<unsigned char>(b));
}

void KeyDecoder::inString(unsigned char byte) {
  constexpr unsigned char kBell = 0x07;
  if (state == State::kStringEscape) {
    if (byte == '\\') {
      state = State::kGround;  // ESC \ ends the string
      return;
    }
    // The string was cut short by a key with Escape: that key.
    state = State::kEscape;
    afterEscape(byte);
    return;
  }
  if (byte == kBell) {
    state = State::kGround;
  } else if (byte == kEscape) {
    state = State::kStringEscape;
  } else if (byte < 0x20 || byte == 0x7F) {
    // No string holds a control character: this one is a key, so that
    // Enter after Alt with ] or P is never lost.
    state = State::kGround;
    ground(byte);
  }
}

void KeyDecoder::flushCharacter() {
  while (state == State::kCharacter) {
    const std::string rest = sequence.substr(1);
    text(escapeOf(sequence[0]));
    sequence.clear();
    state = State::kGround;
    for (const char b : rest) push(static_cast<unsigned char>(b));
  }
}

void KeyDecoder::flushPasteMarker() {
  for (std::size_t i = 0; i < pasteMarkerMatched; ++i) text(kPasteEnd[i]);
  pasteMarkerMatched = 0;
}
