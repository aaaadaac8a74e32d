// The one way the tests start another process: a program with its arguments, or a function in a
// forked copy of the test, with its keys from /dev/null, a file, a pipe or a pseudo-terminal.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A child that could not be set up (its directory, its terminal) ends with this status before
// it starts; one whose program could not be run ends with kChildCannotExec.
inline constexpr int kChildSetupFailed = 126;
inline constexpr int kChildCannotExec = 127;
// A function child whose function returns ends with this status.
inline constexpr int kChildBodyReturned = 99;

enum class ChildInput {
  kNull,      // /dev/null: a character device, which the program takes for no redirected input
  kFile,      // a regular file holding the input bytes
  kPipe,      // a pipe carrying the input bytes, closed after them
  kTerminal,  // standard input, output and error all on a fresh pseudo-terminal, its controlling
              // terminal; the test side keeps the terminal open to look at its settings
};

struct ChildSetup {
  // The program (a path) and its arguments. Empty: the child runs `body` instead.
  std::vector<std::string> argv = {};
  // Runs in the child: in place of a program, or, with `argv`, just before it is started (to
  // drop privileges, say). A function child flushes standard output when the body returns.
  std::function<void()> body = nullptr;
  std::filesystem::path directory = {};  // the child's working directory; empty keeps this one
  ChildInput input = ChildInput::kNull;
  std::string input_bytes =
      {};  // for kFile and kPipe; a pipe takes at most 64 KiB before it is read
  // Off a terminal, standard error is kept apart in errors() when set, and shared with the test
  // otherwise, so that a child's own complaints show in the test's log.
  bool collect_errors = false;
  // On a terminal: whether the terminal turns each line feed the child writes into CR LF.
  bool terminal_adds_carriage_returns = true;
};

// How a child ended.
struct ChildEnd {
  bool exited = false;
  int status = -1;  // the exit status when `exited`
  int signal = 0;   // the signal that ended it otherwise
};

class ChildProcess {
 public:
  explicit ChildProcess(const ChildSetup& setup);
  // A child still running is killed and waited for.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }

  // Collects output until `text` is among it; false when the time is up or no more can come.
  bool OutputShows(std::string_view text, std::chrono::milliseconds limit);
  // Collects output until the child has ended and all it wrote is read; nothing when the time
  // is up first, the child then still running.
  std::optional<ChildEnd> WaitForEnd(std::chrono::milliseconds limit);
  // Whether the child has not ended yet; looks without waiting.
  bool Running();
  void Signal(int signal_number);

  // On a terminal: keys typed at it.
  void Type(std::string_view keys);
  // On a terminal: waits until every one of the local mode `flags` (ECHO, ICANON, ...) is off.
  bool WaitForTerminalModesOff(tcflag_t flags, std::chrono::milliseconds limit);
  // On a terminal: whether its settings are as they were before the child started.
  bool TerminalSettingsAsBefore() const;

  // Standard output (on a terminal: everything the terminal showed), as far as collected.
  const std::string& output() const { return output_; }
  const std::string& errors() const { return errors_; }

 private:
  void StartChild(const ChildSetup& setup, int input_fd, int output_fd, int errors_fd);
  bool Collect(int wait_ms);
  bool Reap();

  pid_t pid_ = -1;
  int output_fd_ = -1;  // the pipe's read end, or the terminal's master side
  int errors_fd_ = -1;
  int terminal_ = -1;  // the terminal's slave side, kept to look at its settings
  int master_ = -1;
  termios settings_before_{};
  std::optional<ChildEnd> end_;
  std::string output_;
  std::string errors_;
};

// A child run to its end, with everything it wrote.
struct ChildRun : ChildEnd {
  std::string output;
  std::string errors;
};

// Runs the child to its end; one still running after `limit` is killed (and so has no status).
ChildRun RunChild(const ChildSetup& setup,
                  std::chrono::milliseconds limit = std::chrono::seconds(20));

// For a child that must be refused what root may read: user nobody's ids, when there is such a
// user.
struct UserIds {
  uid_t uid;
  gid_t gid;
};
std::optional<UserIds> NobodyIds();
// In a child: gives up root for `user`, with no supplementary groups; the child ends with
// kChildSetupFailed when it cannot.
void BecomeUser(const UserIds& user);
