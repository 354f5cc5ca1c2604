#include "console/descriptor_io.h"

#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace {

// Waits until `descriptor` is ready for `events` (or has failed, which the
// next read or write then reports). Returns 0, or poll's errno value.
int waitUntilReady(int descriptor, short events) {
  pollfd watched{descriptor, events, 0};
  while (poll(&watched, 1, -1) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

bool wouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

}  // namespace

int readSome(int descriptor, std::span<char> into, bool /*atLineStart*/,
             std::size_t& got) {
  while (true) {
    const ssize_t result = read(descriptor, into.data(), into.size());
    if (result >= 0) {
      got = static_cast<std::size_t>(result);
      return 0;
    }
    if (errno == EINTR) continue;
    if (!wouldBlock(errno)) return errno;
    if (const int error = waitUntilReady(descriptor, POLLIN)) return error;
  }
}

namespace {

// What is left of writeBuffer's work after the first write did not take
// every byte: `written`, what it returned, is negative for a failure (errno
// still its own), or the count of bytes it took. Apart, so that the first
// write, which takes the whole line as a rule, is all that a line costs.
[[gnu::noinline]] int finishWriting(int descriptor, std::string_view bytes,
                                    ssize_t written) {
  while (true) {
    if (written < 0) {
      if (errno != EINTR) {
        if (!wouldBlock(errno)) return errno;
        if (const int error = waitUntilReady(descriptor, POLLOUT)) {
          return error;
        }
      }
    } else if (written == 0) {
      // A write that takes nothing would be asked again for ever.
      return EIO;
    } else {
      // A partial write: go on from the first byte not taken.
      bytes.remove_prefix(static_cast<std::size_t>(written));
      if (bytes.empty()) return 0;
    }
    written = write(descriptor, bytes.data(), bytes.size());
  }
}

}  // namespace

void writeBuffer(int descriptor, std::string_view bytes, WriteFailed failed) {
  if (bytes.empty()) return;
  const ssize_t written = write(descriptor, bytes.data(), bytes.size());
  if (written == static_cast<ssize_t>(bytes.size())) return;
  if (const int error = finishWriting(descriptor, bytes, written)) {
    failed(error);
  }
}

int writeAll(int descriptor, std::span<const std::string_view> pieces) {
  if (pieces.size() > kMaxPieces) return EINVAL;
  // Lines of ordinary length are gathered and go out with write(2), the one
  // call that tools tracing a program's output watch for; only longer lines
  // need writev(2), which would otherwise need a copy as long as the line.
  const std::string_view gathered = gatheredLine(pieces);
  const std::span<const std::string_view> parts =
      gathered.empty() ? pieces : std::span(&gathered, 1);
  // Only the first `count` are filled, and only they are read.
  std::array<iovec, kMaxPieces> vectors;
  std::size_t count = 0;
  for (const std::string_view part : parts) {
    if (part.empty()) continue;
    // writev(2) only reads through iov_base.
    vectors[count++] = {const_cast<char*>(part.data()), part.size()};
  }

  iovec* next = vectors.data();
  while (count > 0) {
    const ssize_t written =
        count == 1 ? write(descriptor, next->iov_base, next->iov_len)
                   : writev(descriptor, next, static_cast<int>(count));
    if (written < 0) {
      if (errno == EINTR) continue;
      if (!wouldBlock(errno)) return errno;
      if (const int error = waitUntilReady(descriptor, POLLOUT)) return error;
      continue;
    }
    // A write that takes nothing would be asked again for ever.
    if (written == 0) return EIO;
    // A partial write: go on from the first byte not taken.
    auto taken = static_cast<std::size_t>(written);
    while (count > 0 && taken >= next->iov_len) {
      taken -= next->iov_len;
      ++next;
      --count;
    }
    if (count > 0) {
      next->iov_base = static_cast<char*>(next->iov_base) + taken;
      next->iov_len -= taken;
    }
  }
  return 0;
}

const char* systemErrorText(int error) { return std::strerror(error); }

bool isTerminal(int descriptor) { return isatty(descriptor) == 1; }
