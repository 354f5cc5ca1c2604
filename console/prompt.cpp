#include "console/prompt.h"

#include <new>
#include <optional>

#include "console/console_ends.h"
#include "console/leading_integer.h"
#include "console/line_output.h"

// The three routines are built on one another, but the levels are inlined
// into each routine rather than called: after the prompt's write(2) the
// processor mispredicts every return to a caller that was called before it,
// and each level of calls between the caller and the write costs another.

namespace {

// Asks with `prompt` and reads one line of standard input, without its line
// end.
[[gnu::always_inline]] inline std::string readAnswerLine(
    std::string_view prompt, const AnswerCandidates& candidates) {
  const bool direct = directInput();
  const ConsoleEnds* ends = direct ? nullptr : &consoleEnds();
  if (direct || !ends->askLine) writePrompt(prompt);
  std::string line;
  bool read = false;
  try {
    if (direct) {
      read = readStandardInput(line);
    } else {
      read = ends->askLine ? ends->askLine(prompt, candidates, line)
                           : ends->readLine(line);
    }
  } catch (const std::bad_alloc&) {
    // The rest of that line is still to come, and would be taken as the
    // answers to the questions after this one: nothing read from here on can
    // be trusted to answer what it seems to answer.
    throw ConsoleFault{ConsoleFault::Side::kInput, ConsoleFault::kLineTooLong};
  }
  if (!read) throw EndOfInput{};
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

[[gnu::always_inline]] inline std::string askForLine(
    std::string_view prompt, const AnswerCandidates& candidates) {
  while (true) {
    std::string value = readAnswerLine(prompt, candidates);
    if (!value.empty()) return value;
    writeLine("Error: Please provide a value.");
  }
}

[[gnu::always_inline]] inline std::int32_t askForInt(std::string_view prompt) {
  const AnswerCandidates none;
  while (true) {
    const std::optional<std::int32_t> integer =
        parseLeadingInteger(askForLine(prompt, none));
    if (integer) return *integer;
    writeLine("Error: Please enter a number.");
  }
}

}  // namespace

std::string promptLine(std::string_view prompt,
                       const AnswerCandidates& candidates) {
  return askForLine(prompt, candidates);
}

std::int32_t promptInt(std::string_view prompt) { return askForInt(prompt); }

std::int32_t promptIntInRange(std::string_view prompt, std::int32_t low,
                              std::int32_t high) {
  while (true) {
    const std::int32_t value = askForInt(prompt);
    if (low <= value && value <= high) return value;
    writeLine({"Error: Please enter a value between ", std::to_string(low),
               " and ", std::to_string(high)});
  }
}
