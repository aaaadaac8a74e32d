// Start-up care of the standard descriptors. A closed one would be handed to the next open: the
// display's connection on 1 would receive the failure report and hang the program, and on 0 it
// would be read as key input.
#include "platform/host/terminal/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace {

bool IsClosed(int fd) {
  return fcntl(fd, F_GETFD) < 0;
}

}  // namespace

void SecureStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (!IsClosed(fd)) continue;
    // open gives the lowest free number, which is `fd` itself: every lower one is open by now.
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  // Under `stty tostop` the terminal stops a background job at its first write unless SIGTTOU is
  // blocked; a failure's lines must reach the person and the program end, as without tostop.
  // Blocked, not ignored, so that the prompt can let it through again (WaitForPromptKey).
  sigset_t terminal_output;
  sigemptyset(&terminal_output);
  sigaddset(&terminal_output, SIGTTOU);
  sigprocmask(SIG_BLOCK, &terminal_output, nullptr);
}
