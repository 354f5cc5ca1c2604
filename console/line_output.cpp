/*
 * Both writers use the write end of consoleEnds(): lines through sendLine, a prompt directly as a
 * single piece.
 */
#include "console/line_output.h"

#include "console/console_ends.h"

void writeLine(std::string_view text) { writeLine({text}); }

void writeLine(std::initializer_list<std::string_view> pieces) {
  sendLine(consoleEnds().write, {}, pieces);
}

void writePrompt(std::string_view prompt) {
  const std::string_view pieces[] = {prompt};
  consoleEnds().write(pieces);
}
