/*
 * Turns bytes into wide characters and back: narrow undoes widen's decoding and escaping, so both
 * must run under the same thread locale.
 */
#include "console/editor/terminal_text.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cwchar>

#include "console/editor/key_decoder.h"

std::wstring widen(std::string_view bytes) {
  std::wstring text;
  while (!bytes.empty()) {
    wchar_t c = 0;
    std::size_t taken = decodeCharacter(bytes, c);
    // Zero means nothing could be decoded; taking one byte as an escape keeps the loop advancing.
    if (taken == 0) {
      c = escapeOf(bytes[0]);
      taken = 1;
    }
    text.push_back(c);
    bytes.remove_prefix(taken);
  }
  return text;
}

std::string narrow(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  std::array<char, MB_LEN_MAX> encoded{};
  std::mbstate_t state{};
  for (const wchar_t c : text) {
    // Tested before wcrtomb, which in UTF-8 refuses surrogates: 0xDCFF less 0xDC00 gives back byte
    // 0xFF.
    if (isEscapedByte(c)) {
      bytes.push_back(static_cast<char>(c - kEscapedByteBase));
      continue;
    }
    const std::size_t length = std::wcrtomb(encoded.data(), c, &state);
    if (length == static_cast<std::size_t>(-1)) {
      // A failed wcrtomb leaves the state unspecified.
      state = {};  // only characters that were decoded come here
      continue;
    }
    bytes.append(encoded.data(), length);
  }
  return bytes;
}
