// The ends of the console: where the answers' lines come from, where the
// dialogue's lines and prompts go, and where the one-line reports of faults
// go. The program's ends are standard input, output and error, read and
// written plainly; where the program is wired (console/standard_ends.h) the
// line editor is put in their place at a terminal, and a test or the fuzzer
// puts ends of its own there for a while, to run the dialogue in process and
// see what it wrote.
#ifndef MOVIE_MENU_CONSOLE_CONSOLE_ENDS_H_
#define MOVIE_MENU_CONSOLE_CONSOLE_ENDS_H_

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/descriptor_io.h"

// Thrown when the console cannot go on: its input cannot be read, or a line
// of it cannot be held in memory, or its output cannot be written. The main
// menu reports it and ends the run with status 1.
struct ConsoleFault {
  enum class Side { kInput, kOutput };

  // Stands in for a system error number, which is never negative: a line of
  // input too long to hold in memory. The system's own shortage of memory
  // (ENOMEM) is a read that failed, like any other error number.
  static constexpr int kLineTooLong = -1;

  Side side;
  int error;  // the system's error number (console/descriptor_io.h), or
              // kLineTooLong
};

// The answers that Tab may complete at one prompt, listed when asked: the
// caller's own lists, such as the names in the queue. Empty (no function)
// where Tab completes nothing.
using AnswerCandidates = std::function<std::vector<std::string>()>;

struct ConsoleEnds {
  // Replaces `line` with the next line of input, without its newline (a last
  // line that no newline ends is a line too). Returns false at the end of the
  // input, when no byte is left. Throws ConsoleFault when the input cannot be
  // read; may throw std::bad_alloc when the line does not fit in memory.
  std::function<bool(std::string& line)> readLine;

  // Writes the pieces one after another as one whole, at most kMaxPieces of
  // them, and returns once every byte is out. Throws ConsoleFault when the
  // output cannot be written.
  std::function<void(std::span<const std::string_view> pieces)> write;

  // Writes one report line, given as at most kMaxPieces pieces that end with
  // its newline. Never throws: a report that cannot be written is lost.
  std::function<void(std::span<const std::string_view> pieces)> report;

  // Only where a person edits the answer at a terminal: shows `prompt`, lets
  // the answer be edited, Tab completing it from `candidates`, and replaces
  // `line` with it, as readLine does; returns and throws as readLine does.
  // The prompt is then drawn by this end alone, never by write. Empty
  // elsewhere: the prompt is written with write, and the line read with
  // readLine.
  std::function<bool(std::string_view prompt,
                     const AnswerCandidates& candidates, std::string& line)>
      askLine = {};

  // Whether a person reads the output at a terminal: the standard ends say so
  // when standard output is a terminal, whatever the input is. The dialogue
  // then writes what was typed (names, ratings) in its shown form
  // (console/typed_text.h), so that the terminal shows what the text holds
  // rather than obeying it. False unless set, as on pipes and files, where
  // every byte goes out as it is.
  bool readByPerson = false;
};

// The ends in use: standard input, output and error (descriptors 0, 1 and 2)
// unless a ConsoleEndsSwap has put others in their place.
const ConsoleEnds& consoleEnds();

// The descriptor that the dialogue's lines and prompts go to without passing
// through `write`: standard output, 1, while the program's own ends are in
// use, where each one goes straight to writeBuffer or writeAll
// (console/descriptor_io.h) and a failure throws ConsoleFault as their
// `write` end would; -1 while a ConsoleEndsSwap has put others in their
// place, whose `write` end then takes every one.
int directOutput();

// Whether the answers' lines come straight from readStandardInput, with no
// `readLine` end in between: while the program's own ends are in use, and
// no line editor asks for them (askLine is empty).
bool directInput();

// Standard input's next line, read as the program's own `readLine` end reads
// it (that end is this function): returns, throws and leaves `line` as
// ConsoleEnds::readLine says.
bool readStandardInput(std::string& line);

// Hands `end` (the write or the report end) one line, as one call: `prefix`
// unless it is empty, the pieces, and a newline. At most kMaxPieces pieces go
// in all; pieces beyond that are dropped.
void sendLine(const std::function<void(std::span<const std::string_view>)>& end,
              std::string_view prefix,
              std::initializer_list<std::string_view> pieces);

// Puts `ends` in place of the ends in use for the life of this object; the
// former ends come back when it goes. Swaps nest.
class ConsoleEndsSwap {
 public:
  explicit ConsoleEndsSwap(ConsoleEnds ends);
  ~ConsoleEndsSwap();
  ConsoleEndsSwap(const ConsoleEndsSwap&) = delete;
  ConsoleEndsSwap& operator=(const ConsoleEndsSwap&) = delete;

 private:
  ConsoleEnds saved;
  int savedDirectOutput;
};

#endif  // MOVIE_MENU_CONSOLE_CONSOLE_ENDS_H_
