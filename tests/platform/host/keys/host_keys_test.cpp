// PollKey: the queue in order, discarded keys, the display pump, redirected bytes and pipes, and
// how standard input is classified.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/host/host_reset.h"
#include "platform/host/keys/keys.h"
#include "tests/support/body_end.h"

namespace {

// A display that records its pumps and can hand over one key from inside a pump.
struct {
  // One entry for each pump, holding the may_sleep argument it was given, so a test can check both
  // how often and how the display was pumped.
  std::vector<bool> pump_may_sleep;
  std::string key_for_next_pump;
  // A flag of its own decides whether a key is handed over, since an empty text is itself a key
  // that can be queued. Each pump clears it, so the key is queued once.
  bool has_key_for_next_pump = false;
  int closes = 0;
} fake = {};

const DisplayBackend kRecordingBackend = {
    [] { return true; },
    [] {},
    [](bool may_sleep) {
      fake.pump_may_sleep.push_back(may_sleep);
      if (fake.has_key_for_next_pump) QueueKey(fake.key_for_next_pump);
      fake.has_key_for_next_pump = false;
    },
    [] { ++fake.closes; },
};

std::vector<std::string> handed_over;
// Copies the text, so the record stays valid after the view it was given has gone.
void RecordHandoff(std::string_view key) {
  handed_over.emplace_back(key);
}

class PollKeyTest : public ::testing::Test {
 protected:
  // Choosing keyboard input by hand keeps these tests from depending on what standard input
  // happens to be where they run.
  void SetUp() override {
    ResetHost();
    fake = {};
    handed_over.clear();
    UseDisplayBackend(&kRecordingBackend);
    UseKeyboardInput();
  }
  // The display is closed while the recording backend is still in use, before the headless one
  // takes its place for later tests.
  void TearDown() override {
    CloseDisplay();
    UseDisplayBackend(&kHeadlessBackend);
    ResetHost();
  }
};

TEST_F(PollKeyTest, QueuedKeysComeOutInOrderThenEmpty) {
  // The length is given because the key starts with a zero byte; built from the bare literal, the
  // string would be empty.
  const std::string up_arrow("\0H", 2);
  QueueKey("8");
  QueueKey(up_arrow);
  QueueKey("\x03");
  EXPECT_EQ(PollKey(), "8");
  EXPECT_EQ(PollKey(), up_arrow);
  EXPECT_EQ(PollKey(), "\x03");
  EXPECT_EQ(PollKey(), "");
  EXPECT_EQ(PollKey(), "");
}

// A discarded key is queued as empty text. It uses up a poll even though "5" is waiting behind it,
// so an empty result does not prove that the queue is empty, and the observer is not told of it.
TEST_F(PollKeyTest, DiscardedKeyTakesOnePollAndGivesEmptyText) {
  SetKeyHandoffObserver(RecordHandoff);
  QueueKey("");
  QueueKey("5");
  EXPECT_EQ(PollKey(), "");
  EXPECT_EQ(PollKey(), "5");
  EXPECT_EQ(handed_over, std::vector<std::string>{"5"});
}

TEST_F(PollKeyTest, PumpRunsFirstAndMaySleepOnlyWithAnEmptyQueue) {
  QueueKey("2");
  EXPECT_EQ(PollKey(), "2");
  // Not = "6": assigning a literal here makes GCC 12 at -O3 warn of an overlap in libstdc++.
  fake.key_for_next_pump = std::string("6");
  fake.has_key_for_next_pump = true;
  EXPECT_EQ(PollKey(), "6");  // queued during the pump, returned by the same poll
  EXPECT_EQ(PollKey(), "");
  // The first poll had "2" waiting, so its pump might not sleep. The other two pumps began with
  // nothing queued, the second even though it then brought in "6".
  EXPECT_EQ(fake.pump_may_sleep, (std::vector<bool>{false, true, true}));
}

TEST_F(PollKeyTest, ObserverSeesEachNonEmptyKeyUntilRemoved) {
  SetKeyHandoffObserver(RecordHandoff);
  QueueKey("4");
  QueueKey("+");
  PollKey();
  PollKey();
  // One poll more than there are keys: its empty result must not reach the observer.
  PollKey();
  SetKeyHandoffObserver(nullptr);
  QueueKey("5");
  PollKey();
  EXPECT_EQ(handed_over, (std::vector<std::string>{"4", "+"}));
}

TEST_F(PollKeyTest, RedirectedBytesOnePerPollThenTheNormalEnd) {
  ASSERT_TRUE(OpenDisplay());
  SetKeyHandoffObserver(RecordHandoff);
  QueueKey("x");  // the keyboard queue is not read while input is redirected
  UseRedirectedInputBytes(std::string("5\0+", 3));
  EXPECT_TRUE(InputIsRedirected());
  EXPECT_EQ(PollKey(), "5");
  // A zero byte is a text of length one, distinct from the empty text that means no key, and the
  // observer gets it too.
  EXPECT_EQ(PollKey(), std::string(1, '\0'));
  EXPECT_EQ(PollKey(), "+");
  EXPECT_EQ(EndOf([] { PollKey(); }).status, 0);
  EXPECT_EQ(fake.closes, 1);
  EXPECT_FALSE(DisplayIsOpen());
  // Three polls gave bytes and the fourth found the end; each pumped the display once, without
  // leave to sleep.
  EXPECT_EQ(fake.pump_may_sleep, (std::vector<bool>(4, false)));
  EXPECT_EQ(handed_over, (std::vector<std::string>{"5", std::string(1, '\0'), "+"}));
}

// An open pipe with nothing in it means no key yet, while a closed one means the end of input. The
// test tells the two apart by polling before the write, after the bytes are used up, and after the
// write end is closed.
TEST_F(PollKeyTest, IdlePipeGivesEmptyTextWithoutBlockingAndItsEndEndsTheProgram) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  UseRedirectedInputFd(pipe_fds[0]);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(PollKey(), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  ASSERT_EQ(write(pipe_fds[1], "82", 2), 2);
  EXPECT_EQ(PollKey(), "8");
  EXPECT_EQ(PollKey(), "2");
  EXPECT_EQ(PollKey(), "");
  close(pipe_fds[1]);
  EXPECT_EQ(EndOf([] { PollKey(); }).status, 0);
  close(pipe_fds[0]);
}

// Puts `fd` in place of standard input for the test's length.
class StandardInputSwap {
 public:
  // The initializer saves the old standard input before the body replaces it. The caller still
  // owns `fd` and closes it.
  explicit StandardInputSwap(int fd) : saved_(dup(STDIN_FILENO)) { dup2(fd, STDIN_FILENO); }
  ~StandardInputSwap() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

TEST_F(PollKeyTest, StandardInputIsRedirectedForFilesPipesAndSocketsOnly) {
  int pipe_fds[2];
  int socket_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, socket_fds), 0);
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  const int null_fd = open("/dev/null", O_RDONLY);
  const struct {
    const char* what;
    int fd;
    bool redirected;
  } cases[] = {{"regular file", fileno(file), true},
               {"pipe", pipe_fds[0], true},
               {"socket", socket_fds[0], true},
               {"/dev/null", null_fd, false}};
  for (const auto& c : cases) {
    // Destroyed at the end of each pass, so standard input is restored before the next case and
    // before the descriptors are closed below.
    StandardInputSwap swap(c.fd);
    ResetHost();  // detection happens again at the next use
    EXPECT_EQ(InputIsRedirected(), c.redirected) << c.what;
  }
  for (int fd : {pipe_fds[0], pipe_fds[1], socket_fds[0], socket_fds[1], null_fd}) close(fd);
  std::fclose(file);
}

TEST_F(PollKeyTest, RedirectedFileOnStandardInputIsReadByteByByte) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::fputs("8+", file);
  // The bytes must leave the stdio buffer to be readable through the descriptor, and the offset,
  // which duplicated descriptors share, must go back to the start.
  std::fflush(file);
  std::rewind(file);
  StandardInputSwap swap(fileno(file));
  ResetHost();
  EXPECT_EQ(PollKey(), "8");
  EXPECT_EQ(PollKey(), "+");
  EXPECT_EQ(EndOf([] { PollKey(); }).status, 0);
  std::fclose(file);
}

TEST_F(PollKeyTest, ResetHostEmptiesTheQueueAndDropsTheObserver) {
  SetKeyHandoffObserver(RecordHandoff);
  QueueKey("8");
  UseRedirectedInputBytes("2");
  ResetHost();
  // The reset also dropped the choice of keyboard input, so it is made again; otherwise the polls
  // would depend on the real standard input.
  UseKeyboardInput();
  QueueKey("6");
  EXPECT_EQ(PollKey(), "6");
  EXPECT_EQ(PollKey(), "");
  EXPECT_TRUE(handed_over.empty());
}

}  // namespace
