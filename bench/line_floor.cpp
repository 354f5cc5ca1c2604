// The floor of the whole-program benchmark: the same writes replayed from
// memory. It reads all of standard input first, then writes it to standard
// output one line at a time, each line with its newline in one write(2), as
// the program writes every line it ends. Fed the program's own output, it
// writes exactly what the program writes, with none of the work behind it:
// no prompt, no answer read, no movie kept.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

bool writeAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

int main() {
  std::string input;
  std::array<char, 1 << 16> chunk{};
  while (true) {
    const ssize_t got = ::read(STDIN_FILENO, chunk.data(), chunk.size());
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      std::perror("line_floor: read");
      return 1;
    }
    input.append(chunk.data(), static_cast<std::size_t>(got));
  }

  std::string_view rest = input;
  while (!rest.empty()) {
    const std::size_t newline = rest.find('\n');
    const std::size_t length =
        newline == std::string_view::npos ? rest.size() : newline + 1;
    if (!writeAll(rest.substr(0, length))) {
      std::perror("line_floor: write");
      return 1;
    }
    rest.remove_prefix(length);
  }
  return 0;
}
