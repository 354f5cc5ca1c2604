// Whole lines in and out of file descriptors (on Windows the standard ones,
// 0, 1 and 2, only), through the system's own calls: descriptor_io_posix.cpp
// on POSIX systems, descriptor_io_windows.cpp on Windows, one of them chosen
// by the build; what is the same everywhere, splitting the input into lines,
// is descriptor_io.cpp's. No other file of the program talks to the system
// but the line editor's terminal (console/editor/terminal_posix.cpp), whose
// writes go through writeAll below, Tab at a Windows console
// (console/console_completion_windows.cpp), which writes through it too, and
// the Windows stack guard (stack_guard_windows.cpp).
// Errors come back as the system's error numbers (errno values on POSIX,
// GetLastError codes on Windows), which systemErrorText puts into words;
// nothing here throws but std::bad_alloc, and writeBuffer's `failed`.
#ifndef MOVIE_MENU_CONSOLE_DESCRIPTOR_IO_H_
#define MOVIE_MENU_CONSOLE_DESCRIPTOR_IO_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Reads a descriptor a line at a time, through a buffer of its own: bytes read
// beyond a line wait there for the next call. One reader per descriptor.
// Interrupted reads are made again, and input that does not block (a
// non-blocking pipe handed over by a parent) is waited for, so it reads
// exactly as input that blocks. On Windows a console is read as UTF-16 and
// handed on as UTF-8, and Ctrl-Z at the start of a line ends its input.
// A UTF-8 byte-order mark (EF BB BF) at the very start of the input, as
// Notepad and Windows PowerShell write one at the start of a file, is not
// part of the first line; anywhere else it is three bytes of a line.
class DescriptorLineReader {
 public:
  explicit DescriptorLineReader(int descriptor) : descriptor(descriptor) {}

  // Replaces `line` with the next line, without its newline; a last line that
  // no newline ends is a line too. Returns 0 with a line, -1 at the end of
  // the input when no byte is left (and from then on: a terminal may be read
  // again after Ctrl-D, but the input has ended), or the error number of a
  // failed read, in which case `line` holds what had been read of it. Throws
  // std::bad_alloc when the line does not fit in memory; the rest of that line
  // is then still unread.
  int readLine(std::string& line);

 private:
  static constexpr std::size_t kBufferSize = std::size_t{64} * 1024;

  // Called once, with the first bytes of the input in the buffer: reads on
  // while they are only the first bytes of a byte-order mark, and steps over
  // a whole one. Returns 0 or the error number of a failed read.
  int skipByteOrderMark();

  int descriptor;
  bool ended = false;
  bool inputStarted = false;  // whether the first bytes have been read
  // Left as it is until a read fills it, since only the bytes from `begin`
  // to `end` are ever looked at: zeroing it at start would touch 16 pages
  // that a short session's input never reaches.
  char buffer[kBufferSize];
  std::size_t begin = 0;  // the unread bytes are buffer[begin, end)
  std::size_t end = 0;
};

// One read of at most `into.size()` bytes from `descriptor`, for the line
// reader above: waits for one byte at least, making interrupted reads again
// and waiting for input that does not block. Sets `got` to the bytes read, 0
// at the end of the input, and returns 0, or the error number of the read
// that failed. `atLineStart` says that nothing of the current line has been
// read yet: only there does Ctrl-Z end a Windows console's input.
int readSome(int descriptor, std::span<char> into, bool atLineStart,
             std::size_t& got);

// For the platform files' writeAll: the pieces, when more than one of them
// holds bytes and together they fit in 64 KiB, copied one after another into
// a buffer of its own, so that a line of ordinary length goes out in one
// write; otherwise empty, and longer lines go out without a copy. The view
// holds until the next call.
std::string_view gatheredLine(std::span<const std::string_view> pieces);

// What writeBuffer does with the error number of a write that failed: throw,
// as a rule, or return to let writeBuffer return.
using WriteFailed = void (*)(int error);

// Writes `bytes` in one write and as many more as it takes to finish a
// partial one, as writeAll writes a line of one piece; output that does not
// block is waited for. Nothing is written for no bytes. Returns once every
// byte is written, or once `failed` has been given the error number of the
// write that failed (and returned, if it does). The failure is handed on,
// not returned, so that a caller that ends with this call need not wait for
// it: the write then returns straight to the caller's caller.
void writeBuffer(int descriptor, std::string_view bytes, WriteFailed failed);

// The most pieces that one call of writeAll takes.
inline constexpr std::size_t kMaxPieces = 8;

// Writes the pieces one after another, in one write (on POSIX, writev(2) for
// more than 64 KiB; on Windows, one write per piece then) and as many more as
// it takes to finish a partial one; output that does not block is waited
// for. The bytes go out as they are, with no carriage return added. Returns 0
// once every byte is written, or the error number of the write that failed
// (a reader that went away is one on Windows, which has no SIGPIPE). At most
// kMaxPieces pieces; more are an error (EINVAL, or ERROR_INVALID_PARAMETER on
// Windows), and nothing is written.
int writeAll(int descriptor, std::span<const std::string_view> pieces);

// The system's text for `error`, an error number from the functions above:
// strerror's on POSIX, FormatMessage's on Windows (in UTF-8, without its line
// end). Never null; a number the system does not know gets its own generic
// text. Allocates nothing; the text may change at the next call.
const char* systemErrorText(int error);

// Whether `descriptor` is a terminal: isatty(3) on POSIX; on Windows,
// whether it is a console window's input or output. False for a descriptor
// that is not open.
bool isTerminal(int descriptor);

#endif  // MOVIE_MENU_CONSOLE_DESCRIPTOR_IO_H_
