// The part of the descriptors' lines in and out that is the same on every
// system: splitting what readSome brings into lines, and gathering the
// pieces of a line for one write. The reads and writes themselves are the
// platform files'.
#include "console/descriptor_io.h"

#include <array>
#include <cstring>
#include <string_view>

int DescriptorLineReader::readLine(std::string& line) {
  line.clear();
  bool partLine = false;
  while (true) {
    if (begin < end) {
      const char* start = buffer + begin;
      const std::size_t available = end - begin;
      const auto* newline =
          static_cast<const char*>(std::memchr(start, '\n', available));
      if (newline != nullptr) {
        const auto length = static_cast<std::size_t>(newline - start);
        line.append(start, length);
        begin += length + 1;
        return 0;
      }
      line.append(start, available);
      begin = end = 0;
      partLine = true;
    }
    if (ended) return partLine ? 0 : -1;
    std::size_t got = 0;
    if (const int error = readSome(descriptor, buffer, !partLine, got)) {
      return error;
    }
    if (got == 0) {
      ended = true;
      return partLine ? 0 : -1;
    }
    begin = 0;
    end = got;
    if (!inputStarted) {
      inputStarted = true;
      if (const int error = skipByteOrderMark()) return error;
    }
  }
}

int DescriptorLineReader::skipByteOrderMark() {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  // A terminal or a pipe may bring the mark's bytes in more than one read.
  while (end < kMark.size() && !ended &&
         kMark.starts_with(std::string_view(buffer, end))) {
    std::size_t got = 0;
    if (const int error =
            readSome(descriptor, std::span(buffer + end, kBufferSize - end),
                     true, got)) {
      return error;
    }
    if (got == 0) ended = true;
    end += got;
  }
  if (std::string_view(buffer, end).starts_with(kMark)) begin = kMark.size();
  return 0;
}

std::string_view gatheredLine(std::span<const std::string_view> pieces) {
  static std::array<char, std::size_t{64} * 1024> gathered;
  std::size_t filled = 0;
  std::size_t total = 0;
  for (const std::string_view piece : pieces) {
    if (piece.empty()) continue;
    ++filled;
    total += piece.size();
  }
  if (filled < 2 || total > gathered.size()) return {};
  char* at = gathered.data();
  for (const std::string_view piece : pieces) {
    std::memcpy(at, piece.data(), piece.size());
    at += piece.size();
  }
  return {gathered.data(), total};
}
