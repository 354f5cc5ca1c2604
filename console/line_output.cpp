#include "console/line_output.h"

#include <array>
#include <cassert>

#include "console/console_ends.h"
#include "console/descriptor_io.h"

void writeLine(std::string_view text) { writeLine({text}); }

void writeLine(std::initializer_list<std::string_view> pieces) {
  assert(pieces.size() < kMaxPieces);
  std::array<std::string_view, kMaxPieces> line{};
  std::size_t count = 0;
  for (const std::string_view piece : pieces) {
    if (count + 1 == kMaxPieces) break;
    line[count++] = piece;
  }
  line[count++] = "\n";
  consoleEnds().write(std::span(line.data(), count));
}

void writePrompt(std::string_view prompt) {
  const std::string_view pieces[] = {prompt};
  consoleEnds().write(pieces);
}
