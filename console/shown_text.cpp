#include "console/shown_text.h"

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// The character that well-formed UTF-8 at the start of `text` encodes, and
// its length in `length`; 0 in `length` when the first byte begins none, so
// that it stands alone, as the line editor's decoder takes it.
char32_t decodeUtf8(std::string_view text, std::size_t& length) {
  length = 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  std::size_t needed = 0;
  char32_t value = 0;
  char32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    needed = 2;
    value = lead & 0x1FU;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    needed = 3;
    value = lead & 0x0FU;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    needed = 4;
    value = lead & 0x07U;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < needed) return 0;
  for (std::size_t at = 1; at < needed; ++at) {
    const auto next = static_cast<unsigned char>(text[at]);
    if ((next & 0xC0U) != 0x80) return 0;
    value = (value << 6U) | (next & 0x3FU);
  }
  if (value < lowest || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  length = needed;
  return value;
}

// Calls `plain(run)` for each run of `text` shown as it is and
// `visible(form)` for each visible form, in order; stops at the first call
// that returns false and returns false then.
template <typename Plain, typename Visible>
bool forEachPart(std::string_view text, Plain plain, Visible visible) {
  std::size_t runStart = 0;
  std::size_t at = 0;
  char32_t before = 0;  // the character before, emoji presentation skipped
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {  // printable ASCII, the most common
      before = byte;
      ++at;
      continue;
    }
    std::size_t length = 0;
    const char32_t c = decodeUtf8(text.substr(at), length);
    bool asItIs = length != 0 && !isShownVisibly(c);
    if (c == kZeroWidthJoiner && length != 0 && at + length < text.size()) {
      std::size_t nextLength = 0;
      const char32_t next = decodeUtf8(text.substr(at + length), nextLength);
      asItIs = nextLength != 0 && joinsPictographs(before, next);
    }
    if (length != 0 && c != kEmojiPresentation) before = c;
    if (length == 0) before = 0;
    if (asItIs) {
      at += length;
      continue;
    }
    if (at > runStart && !plain(text.substr(runStart, at - runStart))) {
      return false;
    }
    const VisibleForm form =
        length == 0 ? visibleFormOfByte(static_cast<unsigned char>(text[at]))
                    : visibleFormOf(c);
    if (!visible(form.text())) return false;
    at += length == 0 ? 1 : length;
    runStart = at;
  }
  return at == runStart || plain(text.substr(runStart));
}

}  // namespace

VisibleForm visibleFormOf(char32_t c) {
  VisibleForm form;
  if (isCaretControl(c)) {
    form.chars[0] = '^';
    form.chars[1] = static_cast<char>(c ^ 0x40U);
    form.length = 2;
    return form;
  }
  const std::size_t digits = c > 0xFFFF ? 8 : 4;
  form.chars[0] = '\\';
  form.chars[1] = c > 0xFFFF ? 'U' : 'u';
  for (std::size_t at = 0; at < digits; ++at) {
    form.chars[2 + at] = kHexDigits[(c >> (4 * (digits - 1 - at))) & 0xFU];
  }
  form.length = 2 + digits;
  return form;
}

VisibleForm visibleFormOfByte(unsigned char byte) {
  VisibleForm form;
  form.chars[0] = '\\';
  form.chars[1] = 'x';
  form.chars[2] = kHexDigits[byte >> 4U];
  form.chars[3] = kHexDigits[byte & 0xFU];
  form.length = 4;
  return form;
}

bool needsVisibleForms(std::string_view text) {
  return !forEachPart(
      text, [](std::string_view) { return true; },
      [](std::string_view) { return false; });
}

std::string shownText(std::string_view text) {
  std::string shown;
  forEachPart(
      text,
      [&](std::string_view run) {
        shown += run;
        return true;
      },
      [&](std::string_view form) {
        shown += form;
        return true;
      });
  return shown;
}
