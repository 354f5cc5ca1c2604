#include "console/line_output.h"

#include <array>
#include <cassert>
#include <string>

#include "console/console_ends.h"
#include "console/descriptor_io.h"

// While the standard ends are in use, each line is copied into one buffer,
// its newline after it, and goes to writeBuffer: one write(2), with nothing
// in between. writeBuffer is the last call, which throws for a failure
// itself, so that the write returns straight to the menus: after a system
// call the processor mispredicts every return, and each level of calls
// between the menus and write(2) costs another. Everything else (the ends of a
// ConsoleEndsSwap, a line too long for the buffer) is done apart, in functions
// that are never inlined, so that the common case pays nothing for it: no
// arrays of pieces on the stack, and so no stack canary and no registers saved
// for them.

namespace {

// Room for one line of ordinary length, its newline included.
std::array<char, std::size_t{64} * 1024> lineBeingWritten;

// Copies `size` bytes, `Width` to `size` of them (`Width` at most `size`,
// `size` at most twice `Width`), as two copies of `Width` bytes that overlap
// in the middle: copies of a fixed size that the compiler makes as a load
// and a store each.
template <std::size_t Width>
void copyOverlapping(char* to, const char* from, std::size_t size) {
  std::array<char, Width> head;
  std::array<char, Width> tail;
  std::char_traits<char>::copy(head.data(), from, Width);
  std::char_traits<char>::copy(tail.data(), from + size - Width, Width);
  std::char_traits<char>::copy(to, head.data(), Width);
  std::char_traits<char>::copy(to + size - Width, tail.data(), Width);
}

// Copies `bytes` to `to`, where the caller has made room for them. Most
// pieces of a line are a few bytes long, for which a call of memcpy, through
// the library's table of calls and its choice of a way to copy, costs more
// than the copy; longer ones go to it. Not memcpy itself: fortified, it
// would check that room again at every piece.
void copyBytes(char* to, std::string_view bytes) {
  const char* from = bytes.data();
  const std::size_t size = bytes.size();
  if (size >= 8 && size <= 16) {
    copyOverlapping<8>(to, from, size);
  } else if (size >= 4 && size < 8) {
    copyOverlapping<4>(to, from, size);
  } else if (size < 4) {
    for (std::size_t at = 0; at < size; ++at) to[at] = from[at];
  } else {
    std::char_traits<char>::copy(to, from, size);
  }
}

// writeBuffer's `failed` for the dialogue's output.
[[noreturn]] void throwOutputFault(int error) {
  throw ConsoleFault{ConsoleFault::Side::kOutput, error};
}

void throwIfFailed(int error) {
  if (error != 0) throwOutputFault(error);
}

// A line for the write end of other ends (`descriptor` -1), or one too long
// for lineBeingWritten: its pieces and the newline go to writeAll as they
// are, which writes them with one writev(2) on POSIX.
[[gnu::noinline]] void writeLineApart(
    int descriptor, std::initializer_list<std::string_view> pieces) {
  if (descriptor < 0) {
    sendLine(consoleEnds().write, {}, pieces);
    return;
  }
  std::array<std::string_view, kMaxPieces> line;
  std::size_t count = 0;
  for (const std::string_view piece : pieces) line[count++] = piece;
  line[count++] = "\n";
  throwIfFailed(writeAll(descriptor, std::span(line.data(), count)));
}

[[gnu::noinline]] void writeLineApart(int descriptor, std::string_view text) {
  writeLineApart(descriptor, {text});
}

[[gnu::noinline]] void writePromptToEnds(std::string_view prompt) {
  const std::string_view pieces[] = {prompt};
  consoleEnds().write(pieces);
}

}  // namespace

void writeLine(std::string_view text) {
  const int descriptor = directOutput();
  if (descriptor < 0 || text.size() >= lineBeingWritten.size()) {
    writeLineApart(descriptor, text);
    return;
  }
  copyBytes(lineBeingWritten.data(), text);
  lineBeingWritten[text.size()] = '\n';
  writeBuffer(descriptor, {lineBeingWritten.data(), text.size() + 1},
              throwOutputFault);
}

void writeLine(std::initializer_list<std::string_view> pieces) {
  assert(pieces.size() < kMaxPieces);
  const int descriptor = directOutput();
  if (descriptor < 0) {
    writeLineApart(descriptor, pieces);
    return;
  }
  char* at = lineBeingWritten.data();
  // One byte is kept for the newline.
  std::size_t room = lineBeingWritten.size() - 1;
  for (const std::string_view piece : pieces) {
    if (piece.size() > room) {
      writeLineApart(descriptor, pieces);
      return;
    }
    copyBytes(at, piece);
    at += piece.size();
    room -= piece.size();
  }
  *at++ = '\n';
  writeBuffer(descriptor,
              {lineBeingWritten.data(),
               static_cast<std::size_t>(at - lineBeingWritten.data())},
              throwOutputFault);
}

void writePrompt(std::string_view prompt) {
  const int descriptor = directOutput();
  if (descriptor < 0) {
    writePromptToEnds(prompt);
    return;
  }
  writeBuffer(descriptor, prompt, throwOutputFault);
}
