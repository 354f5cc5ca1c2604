// Whole lines in and out of file descriptors, with read(2), write(2) and
// writev(2). Interrupted calls are made again, and a descriptor that does not
// block is waited for with poll(2), so a non-blocking pipe handed over by a
// parent reads and writes exactly as a blocking one. Errors come back as errno
// values; nothing here throws but std::bad_alloc.
#ifndef MOVIE_MENU_CONSOLE_DESCRIPTOR_IO_H_
#define MOVIE_MENU_CONSOLE_DESCRIPTOR_IO_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Reads a descriptor a line at a time, through a buffer of its own: bytes read
// beyond a line wait there for the next call. One reader per descriptor.
class DescriptorLineReader {
 public:
  explicit DescriptorLineReader(int descriptor) : descriptor(descriptor) {}

  // Replaces `line` with the next line, without its newline; a last line that
  // no newline ends is a line too. Returns 0 with a line, -1 at the end of
  // the input when no byte is left (and from then on: a terminal may be read
  // again after Ctrl-D, but the input has ended), or the errno value of a
  // failed read, in which case `line` holds what had been read of it. Throws
  // std::bad_alloc when the line does not fit in memory; the rest of that line
  // is then still unread.
  int readLine(std::string& line);

 private:
  static constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

  int descriptor;
  bool ended = false;
  char buffer[kBufferSize] = {};
  std::size_t begin = 0;  // the unread bytes are buffer[begin, end)
  std::size_t end = 0;
};

// The most pieces that one call of writeAll takes.
inline constexpr std::size_t kMaxPieces = 8;

// Writes the pieces one after another, in one write(2) (writev(2) for more
// than 64 KiB) and as many more as it takes to finish a partial one. Returns
// 0 once every byte is written, or the errno value of the write that failed.
// At most kMaxPieces pieces; more are an error (EINVAL), and nothing is
// written.
int writeAll(int descriptor, std::span<const std::string_view> pieces);

// True when `descriptor` is open on a terminal; false for a pipe, a file, a
// socket, or a descriptor that is not open.
bool isTerminal(int descriptor);

#endif  // MOVIE_MENU_CONSOLE_DESCRIPTOR_IO_H_
