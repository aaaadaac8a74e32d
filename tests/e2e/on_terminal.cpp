// on-terminal: runs a program on a new pseudo-terminal, as at a console, and says whether the
// terminal's settings were the same after it ended as before it started.
//
//   on-terminal OUTPUT_FILE WHEN_PROMPTED -- PROGRAM [ARG...]
//
// Everything the program prints is copied to OUTPUT_FILE. Once it has printed the fatal prompt and
// turned echo off, the shell command WHEN_PROMPTED runs (say, one that kills the X server). Prints
// "settings kept" or "settings changed", and exits with the program's status (128 + the signal
// when a signal ended it), 124 when it did not end within 20 seconds.
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr const char* kPrompt = "Hit any key to return to system";
constexpr auto kRunLimit = std::chrono::seconds(20);

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), b.c_cc);
}

bool EchoIsOff(int terminal) {
  termios now{};
  return tcgetattr(terminal, &now) == 0 && (now.c_lflag & ECHO) == 0;
}

// Copies what the program prints until it ends; runs `when_prompted` once, at the prompt.
int Follow(pid_t child, int master, int slave, std::ofstream& output, const char* when_prompted) {
  const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
  std::string seen;
  bool ran = false;
  int wait_status = 0;
  while (waitpid(child, &wait_status, WNOHANG) != child) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &wait_status, 0);
      return 124;
    }
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, 10) > 0 && (ready.revents & POLLIN) != 0) {
      char buffer[256];
      const ssize_t n = read(master, buffer, sizeof buffer);
      if (n > 0) {
        seen.append(buffer, n);
        output.write(buffer, n).flush();
      }
    }
    if (!ran && seen.find(kPrompt) != std::string::npos && EchoIsOff(slave)) {
      ran = true;
      if (std::system(when_prompted) != 0) std::fprintf(stderr, "on-terminal: command failed\n");
    }
  }
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
    std::fprintf(stderr, "usage: on-terminal OUTPUT_FILE WHEN_PROMPTED -- PROGRAM [ARG...]\n");
    return 2;
  }
  std::ofstream output(argv[1], std::ios::binary);
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
    std::perror("on-terminal: openpty");
    return 2;
  }
  termios before{};
  tcgetattr(slave, &before);
  const pid_t child = fork();
  if (child == 0) {
    close(master);
    if (login_tty(slave) != 0) _exit(126);
    execv(argv[4], argv + 4);
    _exit(127);
  }
  const int status = Follow(child, master, slave, output, argv[2]);
  termios after{};
  const bool kept = tcgetattr(slave, &after) == 0 && SameSettings(before, after);
  std::printf("settings %s\n", kept ? "kept" : "changed");
  return status;
}
