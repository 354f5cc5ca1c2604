// The part of the descriptors' line reading that is the same on every
// system: splitting what readSome brings into lines. The reads themselves
// are the platform files'.
#include "console/descriptor_io.h"

#include <cstring>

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
  }
}
