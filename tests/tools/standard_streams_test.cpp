// Both programs started with one of their standard descriptors closed, or with standard output a
// pipe nobody reads: the window program on its own Xvfb display, taking keys from the window,
// and the replay tool. None may hang, read the display's connection as keys or die of SIGPIPE.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using std::chrono::steady_clock;

const std::string kReplay = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu-replay";
const std::string kWindowProgram = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu";
const fs::path kShippedFont = fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt";
// A program still running after this long is taken to hang and killed.
constexpr seconds kHangLimit{20};

// The shell's own "command -v" does the lookup and its exit status is the answer. The name goes
// into the command unquoted, so it must be a plain word.
bool OnPath(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// An Xvfb server of the test's own, on a display number it picks itself and reports when ready.
class XServer {
 public:
  // Every early way out, and a server that never reports, leaves display_ empty, which the test
  // takes as a reason to skip the window cases.
  XServer() {
    if (!OnPath("Xvfb")) return;
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      const int null_fd = open("/dev/null", O_RDWR);
      dup2(null_fd, STDOUT_FILENO);
      dup2(null_fd, STDERR_FILENO);
      // The write end stays open across the exec, so its number can be handed to Xvfb as the
      // descriptor to report on.
      const std::string fd = std::to_string(ready[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    // With the parent's copy closed, a child that dies without reporting shows up at once as end
    // of file rather than after the full ten seconds.
    close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    char number[32] = {};
    // One byte less than the zeroed buffer is read, so the text stays terminated; atoi stops at
    // the newline, so "99\n" becomes ":99".
    if (poll(&wait, 1, 10000) == 1 && read(ready[0], number, sizeof number - 1) > 0)
      display_ = ":" + std::to_string(std::atoi(number));
    close(ready[0]);
  }
  ~XServer() {
    // A pid of -1 means no server was started, and kill(-1) would signal every process the user
    // may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

enum class Program { kWindow, kReplay };
// What becomes of standard output or input: closed, or standard output a pipe whose reader has
// gone.
enum class Descriptor { kStdinClosed, kStdoutClosed, kStderrClosed, kStdoutPipeWithoutReader };

struct Case {
  const char* what;
  Program program;
  Descriptor descriptor;
  bool font;  // the shipped font in the folder; otherwise none
  int status;
  const char* report;  // the message expected on standard output, or null for nothing
};

// When `ended` is false the program was killed at the limit, and the other fields then describe
// that kill. `status` stays -1 unless the program exited by itself.
struct Outcome {
  bool ended = false;
  bool exited = false;
  int status = -1;
  int signal = 0;
  std::string out;
};

// Runs the case's program in `dir`, standard input /dev/null unless closed. With the font there,
// the window program is quit by "+" typed into its window: with standard input no file, keys
// come from the window.
Outcome RunCase(const Case& c, const fs::path& dir, const std::string& display) {
  int out_pipe[2];
  if (pipe(out_pipe) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // The child must drop its own read end, or the pipe would still have a reader in the case that
    // needs none.
    close(out_pipe[0]);
    const int null_fd = open("/dev/null", O_RDONLY);
    dup2(null_fd, STDIN_FILENO);
    close(null_fd);
    dup2(out_pipe[1], STDOUT_FILENO);
    close(out_pipe[1]);
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("DISPLAY", display.c_str(), 1);
    const int closed = c.descriptor == Descriptor::kStdinClosed    ? STDIN_FILENO
                       : c.descriptor == Descriptor::kStderrClosed ? STDERR_FILENO
                                                                   : STDOUT_FILENO;
    // Closing comes last, so that nothing opened during the setup can take the freed number. The
    // program starts with that gap, and the next descriptor it opens gets the lowest free number:
    // with standard input closed, that is 0.
    if (c.descriptor != Descriptor::kStdoutPipeWithoutReader) close(closed);
    if (c.program == Program::kWindow)
      execl(kWindowProgram.c_str(), kWindowProgram.c_str(), static_cast<char*>(nullptr));
    else
      execl(kReplay.c_str(), kReplay.c_str(), "out.png", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Without this the parent would itself keep the pipe open for writing, and the final drain would
  // never see end of file.
  close(out_pipe[1]);
  if (c.descriptor == Descriptor::kStdoutPipeWithoutReader) {
    close(out_pipe[0]);
    // -1 marks that there is nothing to read: the loop below sleeps instead of polling, and the
    // drain is skipped.
    out_pipe[0] = -1;
  }
  // The typist runs beside the program because xdotool has to wait for the window to appear. Its
  // 15 second timeout is shorter than kHangLimit. Forked after the write end was closed, it cannot
  // hold the pipe open.
  std::optional<pid_t> typist;
  if (c.program == Program::kWindow && c.font) {
    typist = fork();
    if (*typist == 0) {
      setenv("DISPLAY", display.c_str(), 1);
      execlp("timeout", "timeout", "15", "xdotool", "search", "--sync", "--onlyvisible", "--name",
             "^fieldmenu$", "windowfocus", "--sync", "key", "plus", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  Outcome outcome;
  const auto deadline = steady_clock::now() + kHangLimit;
  int wait_status = 0;
  // Output is read while waiting, so a program that prints more than the pipe holds is not blocked
  // and mistaken for a hang. Each round waits about 10 ms at most.
  while (!outcome.ended && steady_clock::now() < deadline) {
    if (out_pipe[0] >= 0) {
      pollfd ready{out_pipe[0], POLLIN, 0};
      char buffer[512];
      if (poll(&ready, 1, 10) > 0) {
        const ssize_t n = read(out_pipe[0], buffer, sizeof buffer);
        if (n > 0) outcome.out.append(buffer, n);
      }
    } else {
      std::this_thread::sleep_for(milliseconds(10));
    }
    // WNOHANG gives 0 while the program runs; once it gives the pid, the child is reaped and must
    // not be waited for again.
    outcome.ended = waitpid(pid, &wait_status, WNOHANG) == pid;
  }
  if (!outcome.ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &wait_status, 0);
  }
  // A round reads at most 512 bytes, so if 700 are written just before the exit, the last 188 can
  // still be in the pipe.
  if (out_pipe[0] >= 0) {
    char buffer[512];
    for (ssize_t n; (n = read(out_pipe[0], buffer, sizeof buffer)) > 0;)
      outcome.out.append(buffer, n);
    close(out_pipe[0]);
  }
  // Until it is reaped the typist's pid cannot be reused, so the kill is harmless if it has
  // already finished.
  if (typist) {
    kill(*typist, SIGKILL);
    waitpid(*typist, nullptr, 0);
  }
  outcome.exited = WIFEXITED(wait_status);
  outcome.status = outcome.exited ? WEXITSTATUS(wait_status) : -1;
  outcome.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  return outcome;
}

TEST(StandardStreamsTest, ClosedDescriptorsAndAGonePipeNeitherHangNorKill) {
  // A null report stands for empty output: either the run succeeds and prints nothing, or standard
  // output is closed or unread, so nothing can be collected.
  const Case cases[] = {
      {"window, stdout closed, no font", Program::kWindow, Descriptor::kStdoutClosed, false, 1,
       nullptr},
      {"window, stdout closed, quit from the window", Program::kWindow, Descriptor::kStdoutClosed,
       true, 0, nullptr},
      {"window, stdin closed, no font", Program::kWindow, Descriptor::kStdinClosed, false, 1,
       "File not found"},
      {"window, stdin closed, quit from the window", Program::kWindow, Descriptor::kStdinClosed,
       true, 0, nullptr},
      {"window, stderr closed, no font", Program::kWindow, Descriptor::kStderrClosed, false, 1,
       "File not found"},
      {"window, stdout a pipe without reader, no font", Program::kWindow,
       Descriptor::kStdoutPipeWithoutReader, false, 1, nullptr},
      {"replay, stdin closed: no keys", Program::kReplay, Descriptor::kStdinClosed, true, 0,
       nullptr},
      {"replay, stdin closed, no font", Program::kReplay, Descriptor::kStdinClosed, false, 1,
       "File not found"},
      {"replay, stdout closed, no font", Program::kReplay, Descriptor::kStdoutClosed, false, 1,
       nullptr},
      {"replay, stderr closed, no font", Program::kReplay, Descriptor::kStderrClosed, false, 1,
       "File not found"},
      {"replay, stdout a pipe without reader, no font", Program::kReplay,
       Descriptor::kStdoutPipeWithoutReader, false, 1, nullptr},
  };
  const bool has_window_program = fs::exists(kWindowProgram);
  // One server, started only if a window case can use it, serves all cases and is stopped when the
  // test returns.
  std::optional<XServer> server;
  if (has_window_program && OnPath("Xvfb") && OnPath("xdotool")) server.emplace();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.program == Program::kWindow && !has_window_program) {
      std::cout << "skipped \"" << c.what << "\": fieldmenu is built only with the window\n";
      continue;
    }
    if (c.program == Program::kWindow && (!server || server->display().empty())) {
      std::cout << "skipped \"" << c.what << "\": no Xvfb display (or no xdotool)\n";
      continue;
    }
    std::string pattern = (fs::temp_directory_path() / "fieldmenu-streams-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    if (c.font) fs::copy_file(kShippedFont, dir / "scr13.fnt");
    const Outcome outcome = RunCase(c, dir, server ? server->display() : "");
    // Removed before the checks, since the `continue` after a hang would otherwise leave the
    // directory behind.
    fs::remove_all(dir);
    EXPECT_TRUE(outcome.ended) << "still running after " << kHangLimit.count() << " s";
    if (!outcome.ended) continue;
    EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.status, c.status);
    // The whole output has to match, so the empty pattern accepts only empty output. The address
    // varies, hence the hexadecimal classes.
    const std::string expected =
        c.report == nullptr ? ""
                            : std::string("\r\n") + c.report +
                                  " in module KELVAR   at address [0-9A-F]{4}:[0-9A-F]{4}\r\n";
    EXPECT_TRUE(std::regex_match(outcome.out, std::regex(expected)))
        << "standard output was \"" << outcome.out << "\"";
  }
}

}  // namespace
