// Redirected key bytes through poll and read.
#include "platform/host/keys/redirected_input.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/keys/posix/input_wait.h"

namespace {

// Without a window to sleep on, an idle poll on a pipe waits this long for a byte, so a program
// spinning on PollKey with no input does not burn a whole core, while a byte that does arrive is
// seen at once.
constexpr int kIdlePipeWait_ms = 1;

}  // namespace

bool StandardInputHoldsData() {
  struct stat info {};
  if (fstat(STDIN_FILENO, &info) != 0) return false;
  return S_ISREG(info.st_mode) || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode);
}

RedirectedRead ReadRedirectedByte(int fd, char& byte) {
  pollfd ready{fd, POLLIN, 0};
  const int count = PollBesideDisplay(ready, kIdlePipeWait_ms);
  if (count < 0)
    return errno == EINTR || errno == EAGAIN ? RedirectedRead::kNothing : RedirectedRead::kEnd;
  if (count == 0) return RedirectedRead::kNothing;
  const ssize_t got = read(fd, &byte, 1);
  if (got == 1) return RedirectedRead::kByte;
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return RedirectedRead::kNothing;
  return RedirectedRead::kEnd;
}
