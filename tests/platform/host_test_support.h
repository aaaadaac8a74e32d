// Helpers for the host-service tests: running code in a child process with its standard output
// captured, and capturing this process's standard output in memory.
#pragma once

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/display.h"
#include "platform/ending.h"
#include "platform/host_reset.h"

namespace host_test {

struct ChildOutcome {
  bool exited = false;
  int status = -1;  // exit status when `exited`
  int signal = 0;   // terminating signal otherwise
  std::string output;
};

inline std::string ReadAllFrom(int fd) {
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

// Runs `body` in a forked child that ends the real way (exit mode kExitProcess), its standard
// output going into the returned text. A body that returns ends the child with status 99.
inline ChildOutcome RunInChild(const std::function<void()>& body) {
  std::fflush(stdout);
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipe_fds[1], STDOUT_FILENO);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    ResetHost();
    UseDisplayBackend(&kHeadlessBackend);
    body();
    std::fflush(stdout);
    _exit(99);
  }
  close(pipe_fds[1]);
  ChildOutcome outcome;
  outcome.output = ReadAllFrom(pipe_fds[0]);
  close(pipe_fds[0]);
  int wait_status = 0;
  waitpid(pid, &wait_status, 0);
  outcome.exited = WIFEXITED(wait_status);
  outcome.status = outcome.exited ? WEXITSTATUS(wait_status) : -1;
  outcome.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  return outcome;
}

// Sends this process's standard output into memory while it lives; Text() reads what came.
class CapturedStdout {
 public:
  CapturedStdout() {
    std::fflush(stdout);
    saved_ = dup(STDOUT_FILENO);
    memory_ = memfd_create("captured_stdout", 0);
    dup2(memory_, STDOUT_FILENO);
  }
  ~CapturedStdout() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
    close(memory_);
  }
  std::string Text() const {
    std::fflush(stdout);
    lseek(memory_, 0, SEEK_SET);
    return ReadAllFrom(memory_);
  }

 private:
  int saved_ = -1;
  int memory_ = -1;
};

// Runs `body` in throw mode and returns the status of the ProgramExit it ends with; -1 when it
// returns without ending the program.
inline int ExitStatusOf(const std::function<void()>& body) {
  SetExitMode(ExitMode::kThrowProgramExit);
  try {
    body();
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  return -1;
}

}  // namespace host_test
