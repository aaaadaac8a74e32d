// The floor of fieldmenu-replay's key reading: what a program that only takes its keys from
// redirected standard input costs, one poll and one 1-byte read per key, as PollKey does them.
// Prints the number of keys read.
#include <poll.h>
#include <unistd.h>

#include <cstdio>

int main() {
  constexpr int kPollWait_ms = 1;  // PollKey's own wait on a pipe with nothing in it
  long keys = 0;
  for (;;) {
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    if (poll(&ready, 1, kPollWait_ms) < 0) return 1;
    char byte = 0;
    if (read(STDIN_FILENO, &byte, 1) != 1) break;
    ++keys;
  }
  std::printf("%ld\n", keys);
  return 0;
}
