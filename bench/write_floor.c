/* The floor of the dialogue's writes: the program's own writes replayed from
 * memory, each with one write(2), by a C program that loads the C library
 * alone. Its standard input is a recording of them (write_floor.py makes it):
 * for each write, its length as a 4-byte unsigned integer of this machine's
 * byte order, then its bytes. It reads the whole recording first, then makes
 * the writes one after another, as many and as long as the program made
 * them: what is left of the program's time beyond this is its own work and
 * its own start-up. Status 1 when the recording cannot be read or the
 * output cannot be written. */
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

/* Reads all of standard input into a buffer of its own; NULL when it cannot. */
static char* readAll(size_t* size) {
  size_t capacity = (size_t)1 << 20;
  size_t filled = 0;
  char* data = malloc(capacity);
  while (data != NULL) {
    if (filled == capacity) {
      char* larger = realloc(data, capacity * 2);
      if (larger == NULL) break;
      data = larger;
      capacity *= 2;
    }
    const ssize_t got = read(STDIN_FILENO, data + filled, capacity - filled);
    if (got == 0) {
      *size = filled;
      return data;
    }
    if (got < 0) {
      if (errno == EINTR) continue;
      break;
    }
    filled += (size_t)got;
  }
  free(data);
  return NULL;
}

/* Makes the writes of `recording`; 0, or -1 when one fails or the recording
 * ends inside a write. Not inlined, so that an instruction count can be
 * taken of it alone (callgrind --toggle-collect=replay). */
__attribute__((noinline)) int replay(const char* recording, size_t size) {
  const char* at = recording;
  const char* const end = recording + size;
  while (at != end) {
    uint32_t length = 0;
    if ((size_t)(end - at) < sizeof length) return -1;
    memcpy(&length, at, sizeof length);
    at += sizeof length;
    if ((size_t)(end - at) < length) return -1;
    const char* bytes = at;
    at += length;
    while (length > 0) {
      const ssize_t written = write(STDOUT_FILENO, bytes, length);
      if (written < 0) {
        if (errno == EINTR) continue;
        return -1;
      }
      bytes += written;
      length -= (uint32_t)written;
    }
  }
  return 0;
}

int main(void) {
  size_t size = 0;
  char* recording = readAll(&size);
  if (recording == NULL) {
    perror("write_floor: read");
    return 1;
  }
  if (replay(recording, size) != 0) {
    perror("write_floor: write");
    return 1;
  }
  free(recording);
  return 0;
}
