// The fatal prompt on a real pseudo-terminal: it waits for a new key, does not echo it, takes
// Ctrl+C as a key, gives the terminal back as it was, and is skipped when output is redirected.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/display.h"
#include "platform/host/keys/key_queue.h"
#include "platform/host/lifetime/ending.h"
#include "platform/host/terminal/standard_streams.h"
#include "tests/platform/host/host_test_support.h"
#include "tests/support/child_process.h"

namespace {

using std::chrono::milliseconds;

constexpr FailurePlace kPlace{0x1C4E, 0x0032};
constexpr char kPromptText[] = "Hit any key to return to system";
constexpr milliseconds kPatience(5000);

// A child on a fresh pseudo-terminal that passes its bytes back untranslated, so that they are
// read back exactly as written.
ChildSetup OnTerminal(const std::function<void()>& body) {
  return {.body = host_test::FromFreshHost(body),
          .input = ChildInput::kTerminal,
          .terminal_adds_carriage_returns = false};
}

// Waits until the child has switched its terminal to single unechoed keys.
bool WaitsForKey(ChildProcess& child) {
  return child.WaitForTerminalModesOff(ICANON, kPatience);
}

const std::string kFullPrompt = FatalReportLine("Overflow", kPlace) + "\r\n" + kPromptText;

TEST(FatalPromptTest, WaitsForANewUnechoedKeyAndRestoresTheTerminal) {
  ChildProcess child(OnTerminal([] { FatalReport("Overflow", kPlace); }));
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.OutputShows(kPromptText, kPatience));
  ASSERT_TRUE(WaitsForKey(child));
  child.Type("e");  // pressed during the pause: discarded
  std::this_thread::sleep_for(milliseconds(600));
  EXPECT_TRUE(child.Running());
  child.Type("\x03");  // Ctrl+C is just the awaited key
  const std::optional<ChildEnd> end = child.WaitForEnd(kPatience);
  ASSERT_TRUE(end.has_value());
  EXPECT_TRUE(end->exited);
  EXPECT_EQ(end->status, 1);
  EXPECT_EQ(child.output(), kFullPrompt + "\r\n");
  EXPECT_TRUE(child.TerminalSettingsAsBefore());
}

// A sanitizer's own handler takes the fault signals and ends the process with a report and a
// status of its own instead of the signal.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerTakesFaults = true;
#else
constexpr bool kSanitizerTakesFaults = false;
#endif

bool IsFault(int signal_number) {
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT})
    if (fault == signal_number) return true;
  return false;
}

// Each signal still ends the program its usual way, with the terminal given back first: the
// common ones, and the rarer ones whose default action ends the process all the same.
TEST(FatalPromptTest, TerminatingSignalDuringTheWaitRestoresTheTerminal) {
  for (int signal_number :
       {SIGTERM,   SIGINT,   SIGHUP,  SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
        SIGVTALRM, SIGPROF,  SIGXCPU, SIGXFSZ, SIGIO,   SIGPWR,  SIGSYS,  SIGSTKFLT,
        SIGRTMIN,  SIGRTMAX, SIGABRT, SIGSEGV, SIGBUS,  SIGTRAP, SIGFPE,  SIGILL}) {
    SCOPED_TRACE(strsignal(signal_number));
    ChildProcess child(OnTerminal([] {
      const rlimit no_core_file{0, 0};
      setrlimit(RLIMIT_CORE, &no_core_file);
      FatalReport("Overflow", kPlace);
    }));
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(child.OutputShows(kPromptText, kPatience));
    ASSERT_TRUE(WaitsForKey(child));
    child.Signal(signal_number);
    const std::optional<ChildEnd> end = child.WaitForEnd(kPatience);
    ASSERT_TRUE(end.has_value());
    if (!(kSanitizerTakesFaults && IsFault(signal_number))) {
      EXPECT_FALSE(end->exited);
      EXPECT_EQ(end->signal, signal_number);
    }
    EXPECT_TRUE(child.TerminalSettingsAsBefore());
  }
}

// Under `stty tostop` the terminal stops a background job at its first write; one that fails there
// (no prompt: the terminal is another job's) still shows its report and ends with status 1.
TEST(FatalPromptTest, ABackgroundJobsReportReachesTheTerminalUnderTostop) {
  ChildProcess child(OnTerminal([] {
    termios settings{};
    tcgetattr(STDIN_FILENO, &settings);
    settings.c_lflag |= TOSTOP;
    tcsetattr(STDIN_FILENO, TCSANOW, &settings);
    const pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);  // a job of its own, not the terminal's foreground
      SecureStandardStreams();
      FatalReport("Overflow", kPlace);
      _exit(kChildBodyReturned);
    }
    setpgid(job, job);
    int status = 0;
    waitpid(job, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
      [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, "[stopped]", 9);
      kill(job, SIGKILL);
      waitpid(job, &status, 0);
      _exit(kChildSetupFailed);
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : kChildSetupFailed);
  }));
  ASSERT_TRUE(child.started());
  const std::optional<ChildEnd> end = child.WaitForEnd(kPatience);
  ASSERT_TRUE(end.has_value());
  EXPECT_TRUE(end->exited);
  EXPECT_EQ(end->status, 1) << child.output();
  EXPECT_NE(child.output().find(FatalReportLine("Overflow", kPlace)), std::string::npos)
      << child.output();
}

// In the child, a stand-in for a shell with job control: `job` runs in a process group of its
// own in the terminal's foreground, as a shell starts a program, so that a stop signal really
// stops it (the kernel ignores one for the group of a session leader such as the child). Stop
// and continue signals sent to the shell are passed on to the job, each stop of the job shows on
// the terminal as "[stopped]", and the shell ends with the job's status.
struct {
  pid_t job = -1;
} shell = {};

[[noreturn]] void RunAsJob(const std::function<void()>& job) {
  signal(SIGTTOU, SIG_IGN);  // so that the terminal can be handed to the job
  shell.job = fork();
  if (shell.job == 0) {
    setpgid(0, 0);
    tcsetpgrp(STDIN_FILENO, getpgrp());
    signal(SIGTTOU, SIG_DFL);
    job();
    _exit(kChildBodyReturned);
  }
  setpgid(shell.job, shell.job);
  tcsetpgrp(STDIN_FILENO, shell.job);
  for (int signal_number : {SIGTSTP, SIGCONT})
    signal(signal_number, [](int received) { kill(shell.job, received); });
  for (;;) {
    int status = 0;
    if (waitpid(shell.job, &status, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      _exit(kChildSetupFailed);
    }
    if (WIFEXITED(status)) _exit(WEXITSTATUS(status));
    if (!WIFSTOPPED(status)) _exit(kChildSetupFailed);
    if (write(STDOUT_FILENO, "[stopped]", 9) != 9) _exit(kChildSetupFailed);
  }
}

// Stopped (as by a shell's Ctrl+Z or kill -TSTP), the program leaves the terminal as it found it;
// continued, it takes it back for the wait, and a key still answers.
TEST(FatalPromptTest, StopGivesTheTerminalBackAndContinueTakesItAgain) {
  ChildProcess child(OnTerminal([] { RunAsJob([] { FatalReport("Overflow", kPlace); }); }));
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.OutputShows(kPromptText, kPatience));
  ASSERT_TRUE(WaitsForKey(child));
  child.Signal(SIGTSTP);
  ASSERT_TRUE(child.OutputShows("[stopped]", kPatience));
  EXPECT_TRUE(child.TerminalSettingsAsBefore());
  child.Signal(SIGCONT);
  EXPECT_TRUE(WaitsForKey(child));
  // A key typed while the rest of the prompt's pause runs is discarded, so keys follow until one
  // is taken.
  std::optional<ChildEnd> end;
  for (int attempt = 0; attempt < 5 && !end; ++attempt) {
    child.Type("x");
    end = child.WaitForEnd(milliseconds(1000));
  }
  ASSERT_TRUE(end.has_value());
  EXPECT_TRUE(end->exited);
  EXPECT_EQ(end->status, 1);
  EXPECT_TRUE(child.TerminalSettingsAsBefore());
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
void ExpectAnsweredByTheTwentiethPump(ChildProcess& child) {
  ASSERT_TRUE(child.started());
  const std::optional<ChildEnd> end = child.WaitForEnd(kPatience);
  ASSERT_TRUE(end.has_value());
  EXPECT_TRUE(end->exited);
  EXPECT_EQ(end->status, 1);
  EXPECT_EQ(child.output(), kFullPrompt + "\r\n[pumps 20]");
  EXPECT_TRUE(child.TerminalSettingsAsBefore());
}

TEST(FatalPromptTest, KeyFromTheWindowAnswersAndAnOldQueuedKeyDoesNot) {
  ChildProcess child(OnTerminal([] {
    UseDisplayBackend(&kKeyGivingWindow);
    OpenDisplay();
    QueueKey("k");  // waiting before the report: discarded
    FatalReport("Overflow", kPlace);
  }));
  ExpectAnsweredByTheTwentiethPump(child);
}

TEST(FatalPromptTest, KeyStillInTheWindowsEventsIsDiscardedToo) {
  ChildProcess child(OnTerminal([] {
    window.unread_key = true;
    UseDisplayBackend(&kKeyGivingWindow);
    OpenDisplay();
    FatalReport("Overflow", kPlace);
  }));
  ExpectAnsweredByTheTwentiethPump(child);
}

TEST(FatalPromptTest, NoPromptWhenStandardOutputIsRedirected) {
  ChildProcess child(OnTerminal([] {
    const int null_fd = open("/dev/null", O_WRONLY);
    dup2(null_fd, STDOUT_FILENO);
    FatalReport("Overflow", kPlace);
  }));
  ASSERT_TRUE(child.started());
  const std::optional<ChildEnd> end = child.WaitForEnd(milliseconds(2000));
  ASSERT_TRUE(end.has_value()) << "waited for a key with output redirected";
  EXPECT_EQ(end->status, 1);
  EXPECT_EQ(child.output(), "");
  EXPECT_TRUE(child.TerminalSettingsAsBefore());
}

// A failure in a job that does not own the terminal: started in the background (its own process
// group, not the terminal's foreground one), or in a session of its own, whose terminal is not
// its controlling one. Either way nobody can answer a prompt: the report is printed and the
// program ends at once, without touching the terminal (from the background that would stop it).
TEST(FatalPromptTest, NoPromptWithoutTheTerminalsForeground) {
  struct Case {
    const char* what;
    void (*leave_the_foreground)();
  };
  const Case cases[] = {
      {"a background job", [] { setpgid(0, 0); }},
      {"no controlling terminal", [] { setsid(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ChildProcess child(OnTerminal([&c] {
      const pid_t job = fork();
      if (job == 0) {
        c.leave_the_foreground();
        FatalReport("Overflow", kPlace);
      }
      int status = 0;
      while (waitpid(job, &status, WUNTRACED) < 0 && errno == EINTR) {
      }
      if (WIFSTOPPED(status)) {
        kill(job, SIGKILL);
        std::printf("[stopped]");
        _exit(kChildSetupFailed);
      }
      _exit(WIFEXITED(status) ? WEXITSTATUS(status) : kChildSetupFailed);
    }));
    ASSERT_TRUE(child.started());
    const std::optional<ChildEnd> end = child.WaitForEnd(milliseconds(2000));
    ASSERT_TRUE(end.has_value()) << "waited for a key it cannot get";
    EXPECT_TRUE(end->exited);
    EXPECT_EQ(end->status, 1);
    EXPECT_EQ(child.output(), FatalReportLine("Overflow", kPlace));
    EXPECT_TRUE(child.TerminalSettingsAsBefore());
  }
}

}  // namespace
