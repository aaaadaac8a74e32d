// The fatal prompt on a real pseudo-terminal: it waits for a new key, does not echo it, takes
// Ctrl+C as a key, gives the terminal back as it was, and is skipped when output is redirected.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/display.h"
#include "platform/ending.h"
#include "platform/host_reset.h"
#include "platform/key_queue.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr FailurePlace kPlace{0x1C4E, 0x0032};
constexpr char kPromptText[] = "Hit any key to return to system";

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// A child process whose controlling terminal, standard input, output and error are the slave
// side of a fresh pseudo-terminal. The test keeps the slave open to look at its settings.
class PtyChild {
 public:
  explicit PtyChild(const std::function<void()>& body) {
    if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
    // Without output translation the bytes read back are exactly the bytes written.
    termios settings{};
    tcgetattr(slave_, &settings);
    settings.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    tcsetattr(slave_, TCSANOW, &settings);
    tcgetattr(slave_, &before_);
    std::fflush(stdout);
    pid_ = fork();
    if (pid_ == 0) {
      close(master_);
      if (login_tty(slave_) != 0) _exit(98);
      ResetHost();
      UseDisplayBackend(&kHeadlessBackend);
      body();
      _exit(99);
    }
  }
  ~PtyChild() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(slave_);
  }
  bool started() const { return pid_ > 0; }

  // Reads what the child wrote until `text` has appeared or the time is up.
  bool OutputShows(const std::string& text, milliseconds limit = milliseconds(5000)) {
    const auto deadline = steady_clock::now() + limit;
    while (output_.find(text) == std::string::npos) {
      if (steady_clock::now() > deadline) return false;
      Drain(10);
    }
    return true;
  }

  // Waits until the child has switched its terminal to single unechoed keys.
  bool WaitsForKey(milliseconds limit = milliseconds(5000)) {
    const auto deadline = steady_clock::now() + limit;
    termios now{};
    while (tcgetattr(slave_, &now) == 0 && (now.c_lflag & ICANON) != 0) {
      if (steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
  }

  void Type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  bool StillRunning() { return waitpid(pid_, nullptr, WNOHANG) == 0; }

  // The raw wait status, once the child has ended within the time; nothing otherwise.
  std::optional<int> End(milliseconds limit = milliseconds(5000)) {
    const auto deadline = steady_clock::now() + limit;
    while (!status_ && steady_clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_)
        status_ = status;
      else
        std::this_thread::sleep_for(milliseconds(1));
    }
    Drain(0);
    return status_;
  }

  void Signal(int signal_number) { kill(pid_, signal_number); }
  const std::string& output() const { return output_; }
  bool SettingsAsBefore() const {
    termios after{};
    return tcgetattr(slave_, &after) == 0 && SameSettings(before_, after);
  }

 private:
  void Drain(int wait_ms) {
    pollfd ready{master_, POLLIN, 0};
    char buffer[256];
    while (poll(&ready, 1, wait_ms) > 0 && (ready.revents & POLLIN) != 0) {
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) return;
      output_.append(buffer, got);
      wait_ms = 0;
    }
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  termios before_{};
  std::optional<int> status_;
  std::string output_;
};

const std::string kFullPrompt = FatalReportLine("Overflow", kPlace) + "\r\n" + kPromptText;

TEST(FatalPromptTest, WaitsForANewUnechoedKeyAndRestoresTheTerminal) {
  PtyChild child([] { FatalReport("Overflow", kPlace); });
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.OutputShows(kPromptText));
  ASSERT_TRUE(child.WaitsForKey());
  child.Type("e");  // pressed during the pause: discarded
  std::this_thread::sleep_for(milliseconds(600));
  EXPECT_TRUE(child.StillRunning());
  child.Type("\x03");  // Ctrl+C is just the awaited key
  const std::optional<int> status = child.End();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_EQ(child.output(), kFullPrompt + "\r\n");
  EXPECT_TRUE(child.SettingsAsBefore());
}

TEST(FatalPromptTest, TerminatingSignalDuringTheWaitRestoresTheTerminal) {
  PtyChild child([] { FatalReport("Overflow", kPlace); });
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.OutputShows(kPromptText));
  ASSERT_TRUE(child.WaitsForKey());
  child.Signal(SIGTERM);
  const std::optional<int> status = child.End();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFSIGNALED(*status));
  EXPECT_EQ(WTERMSIG(*status), SIGTERM);
  EXPECT_TRUE(child.SettingsAsBefore());
}

// A window that gives the key "5" on its twentieth pump and reports the pump count on close.
// With `unread_key` set, its first pump also hands over a key that was still among its unread
// events when the prompt began (typed before or during the pause).
struct {
  int pumps = 0;
  bool unread_key = false;
} window = {};

const DisplayBackend kKeyGivingWindow = {
    [] { return true; },
    [] {},
    [](bool) {
      ++window.pumps;
      if (window.pumps == 1 && window.unread_key) QueueKey("k");
      if (window.pumps == 20) QueueKey("5");
    },
    [] { std::printf("[pumps %d]", window.pumps); },
};

// Either way only the window's key pressed after the pause answers the prompt.
void ExpectAnsweredByTheTwentiethPump(PtyChild& child) {
  ASSERT_TRUE(child.started());
  const std::optional<int> status = child.End();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_EQ(child.output(), kFullPrompt + "\r\n[pumps 20]");
  EXPECT_TRUE(child.SettingsAsBefore());
}

TEST(FatalPromptTest, KeyFromTheWindowAnswersAndAnOldQueuedKeyDoesNot) {
  PtyChild child([] {
    UseDisplayBackend(&kKeyGivingWindow);
    OpenDisplay();
    QueueKey("k");  // waiting before the report: discarded
    FatalReport("Overflow", kPlace);
  });
  ExpectAnsweredByTheTwentiethPump(child);
}

TEST(FatalPromptTest, KeyStillInTheWindowsEventsIsDiscardedToo) {
  PtyChild child([] {
    window.unread_key = true;
    UseDisplayBackend(&kKeyGivingWindow);
    OpenDisplay();
    FatalReport("Overflow", kPlace);
  });
  ExpectAnsweredByTheTwentiethPump(child);
}

TEST(FatalPromptTest, NoPromptWhenStandardOutputIsRedirected) {
  PtyChild child([] {
    const int null_fd = open("/dev/null", O_WRONLY);
    dup2(null_fd, STDOUT_FILENO);
    FatalReport("Overflow", kPlace);
  });
  ASSERT_TRUE(child.started());
  const std::optional<int> status = child.End(milliseconds(2000));
  ASSERT_TRUE(status.has_value()) << "waited for a key with output redirected";
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  EXPECT_EQ(child.output(), "");
  EXPECT_TRUE(child.SettingsAsBefore());
}

}  // namespace
