// A font that can keep the reader waiting (a FIFO with no writer yet, a terminal device): the
// program says on standard error what it waits for, reads the font once it comes, and a signal
// during the wait ends it as a signal does, not as a missing font.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

using std::chrono::seconds;

const std::string kReplay = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu-replay";
const fs::path kShippedFont = fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt";

// The replay on the key "+" with its font from `font`, waiting for it.
class WaitingFontTest : public testing::Test {
 protected:
  ChildSetup Replay(const std::string& font) {
    return {.argv = {kReplay, "--font", font, "o.png"},
            .directory = dir_.path(),
            .input = ChildInput::kFile,
            .input_bytes = "+",
            .collect_errors = true};
  }

  // Until the child's standard error says it waits; its output is collected meanwhile.
  static bool SaysItWaits(ChildProcess& child, const std::string& what) {
    const auto deadline = std::chrono::steady_clock::now() + seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (child.errors().find("waiting for") != std::string::npos)
        return child.errors().find(what) != std::string::npos;
      if (child.WaitForEnd(std::chrono::milliseconds(20))) return false;
    }
    return false;
  }

  ScratchDir dir_;
};

TEST_F(WaitingFontTest, AFifoIsReadOnceAWriterComes) {
  const fs::path fifo = dir_ / "font-fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ChildProcess child(Replay(fifo.string()));
  ASSERT_TRUE(SaysItWaits(child, "font-fifo (a FIFO)")) << child.errors();
  const int writer = open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  const std::string font = ReadFile(kShippedFont);
  EXPECT_EQ(write(writer, font.data(), font.size()), static_cast<ssize_t>(font.size()));
  close(writer);
  const std::optional<ChildEnd> end = child.WaitForEnd(seconds(10));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0) << child.output() << child.errors();
  EXPECT_TRUE(fs::exists(dir_ / "o.png"));
}

TEST_F(WaitingFontTest, ASignalDuringTheWaitEndsItAsASignalDoes) {
  const fs::path fifo = dir_ / "font-fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string font;
    const char* what;
  } cases[] = {{fifo.string(), "(a FIFO)"}, {"/dev/ptmx", "terminal"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.font);
    ChildProcess child(Replay(c.font));
    ASSERT_TRUE(SaysItWaits(child, c.what)) << child.errors();
    child.Signal(SIGTERM);
    const std::optional<ChildEnd> end = child.WaitForEnd(seconds(10));
    ASSERT_TRUE(end);
    EXPECT_FALSE(end->exited);
    EXPECT_EQ(end->signal, SIGTERM);
    EXPECT_EQ(child.output(), "");
  }
}

}  // namespace
