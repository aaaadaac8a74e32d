// The fatal prompt on a real pseudo-terminal: it waits for a new key, does not echo it, takes
// Ctrl+C as a key, gives the terminal back as it was, and is skipped when output is redirected.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/display.h"
#include "platform/ending.h"
#include "platform/key_queue.h"
#include "tests/platform/host_test_support.h"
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

TEST(FatalPromptTest, TerminatingSignalDuringTheWaitRestoresTheTerminal) {
  ChildProcess child(OnTerminal([] { FatalReport("Overflow", kPlace); }));
  ASSERT_TRUE(child.started());
  ASSERT_TRUE(child.OutputShows(kPromptText, kPatience));
  ASSERT_TRUE(WaitsForKey(child));
  child.Signal(SIGTERM);
  const std::optional<ChildEnd> end = child.WaitForEnd(kPatience);
  ASSERT_TRUE(end.has_value());
  EXPECT_FALSE(end->exited);
  EXPECT_EQ(end->signal, SIGTERM);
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

}  // namespace
