// An output that is a FIFO nobody reads yet (the picture, the GIF, the transcript): the replay says
// on standard error what it waits for, writes once a reader comes, and a signal during the wait
// ends it as a signal does, with none of its staged files left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

using std::chrono::seconds;

const std::string kReplay = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu-replay";
const std::string kFont = std::string(FIELDMENU_SOURCE_DIR) + "/scr13.fnt";

struct FifoOutput {
  const char* name;
  std::vector<std::string> options;  // the FIFO's name, "out.fifo", comes last
  const char* starts_with;           // what the reader gets first
};

void PrintTo(const FifoOutput& output, std::ostream* out) {
  *out << output.name;
}

const FifoOutput kFifoOutputs[] = {
    {"Picture", {}, "\x89PNG"},
    {"Gif", {"--gif"}, "GIF89a"},
    {"Narration", {"--narration"}, "start\t"},
};

class WaitingOutputTest : public testing::TestWithParam<FifoOutput> {
 protected:
  void SetUp() override { ASSERT_EQ(mkfifo((dir_ / "out.fifo").c_str(), 0600), 0); }

  ChildSetup Replay() {
    std::vector<std::string> argv = {kReplay, "--font", kFont};
    argv.insert(argv.end(), GetParam().options.begin(), GetParam().options.end());
    argv.push_back("out.fifo");
    if (!GetParam().options.empty()) argv.push_back("o.png");
    return {.argv = argv,
            .directory = dir_.path(),
            .input = ChildInput::kFile,
            .input_bytes = "5+",
            .collect_errors = true};
  }

  static bool SaysItWaits(ChildProcess& child) {
    const auto deadline = std::chrono::steady_clock::now() + seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (child.errors().find("waiting for out.fifo (a FIFO) to be read") != std::string::npos)
        return true;
      if (child.WaitForEnd(std::chrono::milliseconds(20))) return false;
    }
    return false;
  }

  // Every name in the folder but the FIFO's: what a run left behind.
  std::vector<std::string> LeftInFolder() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.path()))
      if (entry.path().filename() != "out.fifo") names.push_back(entry.path().filename());
    return names;
  }

  ScratchDir dir_;
};

TEST_P(WaitingOutputTest, ASignalDuringTheWaitEndsItLeavingNothing) {
  ChildProcess child(Replay());
  ASSERT_TRUE(SaysItWaits(child)) << child.errors();
  child.Signal(SIGTERM);
  const std::optional<ChildEnd> end = child.WaitForEnd(seconds(10));
  ASSERT_TRUE(end);
  EXPECT_FALSE(end->exited);
  EXPECT_EQ(end->signal, SIGTERM);
  EXPECT_EQ(LeftInFolder(), std::vector<std::string>{});
}

TEST_P(WaitingOutputTest, AReaderGetsTheOutputWhole) {
  ChildProcess child(Replay());
  ASSERT_TRUE(SaysItWaits(child)) << child.errors();
  const int reader = open((dir_ / "out.fifo").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  std::string got;
  char buffer[4096];
  for (ssize_t n; (n = read(reader, buffer, sizeof buffer)) > 0;) got.append(buffer, n);
  close(reader);
  const std::optional<ChildEnd> end = child.WaitForEnd(seconds(10));
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, 0) << child.errors();
  EXPECT_TRUE(got.starts_with(GetParam().starts_with)) << got.substr(0, 16);
}

INSTANTIATE_TEST_SUITE_P(Outputs, WaitingOutputTest, testing::ValuesIn(kFifoOutputs),
                         [](const testing::TestParamInfo<FifoOutput>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
