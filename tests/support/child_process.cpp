// Starting and watching a test's child process. Every descriptor this side keeps is closed on
// exec, and a child closes all it inherited but its three streams, so that no child holds on to
// another's pipe or terminal and each sees its input end when it should.
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

int MillisecondsLeft(steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
  return static_cast<int>(std::max<milliseconds::rep>(left.count(), 0));
}

void CloseIfOpen(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), b.c_cc);
}

ChildEnd EndOf(int wait_status) {
  ChildEnd end;
  end.exited = WIFEXITED(wait_status);
  end.status = end.exited ? WEXITSTATUS(wait_status) : -1;
  end.signal = WIFSIGNALED(wait_status) ? WTERMSIG(wait_status) : 0;
  return end;
}

// An unlinked regular file holding `bytes`, read from its start.
int FileHolding(const std::string& bytes) {
  std::string name = (std::filesystem::temp_directory_path() / "fieldmenu-input-XXXXXX").string();
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return -1;
  unlink(name.c_str());
  const bool written = write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
  if (!written || lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Writes `bytes` into the pipe and closes it. A child that has already ended must fail the test
// that expected it to read, not kill the test with SIGPIPE.
void FeedAndClose(int fd, const std::string& bytes) {
  const auto previous = signal(SIGPIPE, SIG_IGN);
  if (!bytes.empty()) {
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  signal(SIGPIPE, previous);
  close(fd);
}

[[noreturn]] void RunInChild(const ChildSetup& setup) {
  if (!setup.directory.empty() && chdir(setup.directory.c_str()) != 0) _exit(kChildSetupFailed);
  if (setup.body) setup.body();
  if (setup.argv.empty()) {
    std::fflush(stdout);
    _exit(kChildBodyReturned);
  }
  std::vector<char*> args;
  for (const std::string& arg : setup.argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  execv(args[0], args.data());
  _exit(kChildCannotExec);
}

}  // namespace

ChildProcess::ChildProcess(const ChildSetup& setup) {
  std::fflush(stdout);  // or the child would print it again
  std::fflush(stderr);
  if (setup.input == ChildInput::kTerminal) {
    if (openpty(&master_, &terminal_, nullptr, nullptr, nullptr) != 0) return;
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(terminal_, F_SETFD, FD_CLOEXEC);
    termios settings{};
    tcgetattr(terminal_, &settings);
    if (!setup.terminal_adds_carriage_returns) settings.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    tcsetattr(terminal_, TCSANOW, &settings);
    tcgetattr(terminal_, &settings_before_);
    output_fd_ = master_;
    StartChild(setup, -1, -1, -1);
    return;
  }

  int input_fd = -1;
  int feed_fd = -1;
  if (setup.input == ChildInput::kFile) {
    input_fd = FileHolding(setup.input_bytes);
  } else if (setup.input == ChildInput::kPipe) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
      input_fd = ends[0];
      feed_fd = ends[1];
    }
  } else {
    input_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
  }
  int output_ends[2] = {-1, -1};
  int errors_ends[2] = {-1, -1};
  const bool pipes_made = pipe2(output_ends, O_CLOEXEC) == 0 &&
                          (!setup.collect_errors || pipe2(errors_ends, O_CLOEXEC) == 0);
  if (input_fd >= 0 && pipes_made) StartChild(setup, input_fd, output_ends[1], errors_ends[1]);
  CloseIfOpen(input_fd);
  CloseIfOpen(output_ends[1]);
  CloseIfOpen(errors_ends[1]);
  output_fd_ = output_ends[0];
  errors_fd_ = errors_ends[0];
  if (feed_fd >= 0) FeedAndClose(feed_fd, setup.input_bytes);
}

void ChildProcess::StartChild(const ChildSetup& setup, int input_fd, int output_fd, int errors_fd) {
  pid_ = fork();
  if (pid_ != 0) return;
  if (setup.input == ChildInput::kTerminal) {
    if (login_tty(terminal_) != 0) _exit(kChildSetupFailed);
  } else {
    dup2(input_fd, STDIN_FILENO);
    dup2(output_fd, STDOUT_FILENO);
    if (errors_fd >= 0) dup2(errors_fd, STDERR_FILENO);
  }
  close_range(STDERR_FILENO + 1, ~0U, 0);
  RunInChild(setup);
}

ChildProcess::~ChildProcess() {
  if (started() && !end_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  CloseIfOpen(output_fd_);
  CloseIfOpen(errors_fd_);
  CloseIfOpen(terminal_);
}

// Reads what is waiting on the child's streams, waiting up to `wait_ms` for it; true when
// something was read. A pipe that reaches its end is closed; a terminal never ends, since this
// side holds it open.
bool ChildProcess::Collect(int wait_ms) {
  pollfd streams[2];
  std::string* texts[2];
  int* fds[2];
  int count = 0;
  for (auto [fd, text] : {std::pair{&output_fd_, &output_}, std::pair{&errors_fd_, &errors_}}) {
    if (*fd < 0) continue;
    streams[count] = {*fd, POLLIN, 0};
    texts[count] = text;
    fds[count++] = fd;
  }
  if (count == 0 || poll(streams, count, wait_ms) <= 0) return false;
  bool read_any = false;
  for (int i = 0; i < count; ++i) {
    if (streams[i].revents == 0) continue;
    char buffer[4096];
    const ssize_t got = read(streams[i].fd, buffer, sizeof buffer);
    if (got > 0) {
      texts[i]->append(buffer, got);
      read_any = true;
    } else if (*fds[i] != master_) {
      CloseIfOpen(*fds[i]);
    }
  }
  return read_any;
}

bool ChildProcess::Reap() {
  if (end_ || !started()) return end_.has_value();
  int wait_status = 0;
  if (waitpid(pid_, &wait_status, WNOHANG) != pid_) return false;
  end_ = EndOf(wait_status);
  return true;
}

bool ChildProcess::OutputShows(std::string_view text, milliseconds limit) {
  const auto deadline = steady_clock::now() + limit;
  while (output_.find(text) == std::string::npos) {
    const int left_ms = MillisecondsLeft(deadline);
    if (left_ms == 0) return false;
    // A terminal stays open after its child has gone, so there a quiet end means no more output.
    const bool ended = output_fd_ == master_ && Reap();
    if (!Collect(std::min(left_ms, 10)) && (ended || output_fd_ < 0)) return false;
  }
  return true;
}

std::optional<ChildEnd> ChildProcess::WaitForEnd(milliseconds limit) {
  if (!started()) return std::nullopt;
  const auto deadline = steady_clock::now() + limit;
  while (!Reap()) {
    const int left_ms = MillisecondsLeft(deadline);
    if (left_ms == 0) return std::nullopt;
    if (!Collect(std::min(left_ms, 10))) std::this_thread::sleep_for(milliseconds(1));
  }
  // By now all the child wrote is waiting to be read: a pipe then ends, a terminal goes quiet.
  while (Collect(20)) {
  }
  return end_;
}

bool ChildProcess::Running() {
  return started() && !Reap();
}

void ChildProcess::Signal(int signal_number) {
  if (started() && !end_) kill(pid_, signal_number);
}

void ChildProcess::Type(std::string_view keys) {
  ASSERT_GE(master_, 0) << "keys can only be typed at a terminal";
  ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

bool ChildProcess::WaitForTerminalModesOff(tcflag_t flags, milliseconds limit) {
  const auto deadline = steady_clock::now() + limit;
  termios now{};
  while (tcgetattr(terminal_, &now) == 0 && (now.c_lflag & flags) != 0) {
    if (steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(milliseconds(1));
  }
  return terminal_ >= 0;
}

bool ChildProcess::TerminalSettingsAsBefore() const {
  termios after{};
  return terminal_ >= 0 && tcgetattr(terminal_, &after) == 0 &&
         SameSettings(settings_before_, after);
}

ChildRun RunChild(const ChildSetup& setup, milliseconds limit) {
  ChildProcess child(setup);
  ChildRun run;
  std::optional<ChildEnd> end = child.WaitForEnd(limit);
  if (!end) {
    child.Signal(SIGKILL);
    end = child.WaitForEnd(std::chrono::seconds(5));
  }
  static_cast<ChildEnd&>(run) = end.value_or(ChildEnd{});
  run.output = child.output();
  run.errors = child.errors();
  return run;
}

std::optional<UserIds> NobodyIds() {
  const passwd* nobody = getpwnam("nobody");
  if (nobody == nullptr) return std::nullopt;
  return UserIds{nobody->pw_uid, nobody->pw_gid};
}

void BecomeUser(const UserIds& user) {
  if (setgroups(0, nullptr) != 0 || setgid(user.gid) != 0 || setuid(user.uid) != 0)
    _exit(kChildSetupFailed);
}
