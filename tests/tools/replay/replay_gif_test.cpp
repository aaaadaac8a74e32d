// fieldmenu-replay --gif as a user runs it: the session's frames and their times as the window
// paces them, every other output byte for byte as without --gif.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/png_image.h"
#include "tests/support/scratch_dir.h"
#include "tests/tools/gif_image.h"

namespace fs = std::filesystem;

namespace {

const std::string kReplay = std::string(FIELDMENU_BINARY_DIR) + "/fieldmenu-replay";

class ReplayGifTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt", dir_ / "scr13.fnt");
    WriteFile(dir_ / "keys", "565");  // Items, column 2, a refused use
  }

  // The replay's exit status, run in the scratch directory on the keys file after the shell
  // commands of `before` (limits, say).
  int Replay(const std::string& args, const std::string& before = "") const {
    const std::string command = "cd '" + dir_.path().string() + "' && " + before + "'" + kReplay +
                                "' " + args + " < keys 2> err.txt";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::vector<std::uint8_t> Pixels(const std::string& name) const {
    const std::optional<PngImage> image = ReadPngImage((dir_ / name).string());
    EXPECT_TRUE(image) << name;
    return image ? image->pixels : std::vector<std::uint8_t>(320 * 200);
  }

  ScratchDir dir_;
};

TEST_F(ReplayGifTest, KeyWaitsSlideAndBurstAsTheWindowPacesThem) {
  ASSERT_EQ(Replay("a.png --state a.json --frames a"), 0);
  ASSERT_EQ(Replay("b.png --state b.json --frames b --gif session.gif"), 0)
      << ReadFile(dir_ / "err.txt");
  EXPECT_EQ(ReadFile(dir_ / "a.png"), ReadFile(dir_ / "b.png"));
  EXPECT_EQ(ReadFile(dir_ / "a.json"), ReadFile(dir_ / "b.json"));
  for (const char* frame : {"00001.png", "00002.png", "00003.png"})
    EXPECT_EQ(ReadFile(dir_ / "a" / frame), ReadFile(dir_ / "b" / frame)) << frame;

  const std::optional<GifImage> gif = ReadGifImage((dir_ / "session.gif").string());
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->width, 640);
  EXPECT_EQ(gif->height, 480);
  EXPECT_TRUE(gif->loops_forever);
  // The main menu waits for "5"; 20 steps of the slide-open; the list waits for "6", then for
  // "5"; the burst's ten frames; the state the input's end left.
  std::vector<int> delays = {100};
  delays.insert(delays.end(), 20, 2);
  delays.insert(delays.end(), {100, 100});
  delays.insert(delays.end(), 10, 2);
  delays.push_back(300);
  std::vector<int> got;
  for (const GifImage::Frame& frame : gif->frames) got.push_back(frame.delay_cs);
  ASSERT_EQ(got, delays);

  const auto& frames = gif->frames;
  EXPECT_TRUE(frames[0].shown == FourThreeOf(Pixels("b/00001.png")));
  EXPECT_TRUE(frames[21].shown == FourThreeOf(Pixels("b/00002.png")));
  EXPECT_TRUE(frames[22].shown == FourThreeOf(Pixels("b/00003.png")));
  EXPECT_TRUE(frames.back().shown == FourThreeOf(Pixels("b.png")));
  // Every slide and burst frame is a new picture, the slide's last with its windows at full width.
  for (std::size_t i = 1; i < frames.size(); ++i)
    EXPECT_FALSE(frames[i].shown == frames[i - 1].shown) << "frame " << i;
  constexpr int kOuterRing = 38;
  EXPECT_EQ(frames[20].shown[100 * 640 + 639], kOuterRing);
}

TEST_F(ReplayGifTest, AGifThatCannotBeWrittenStopsTheReplayFirst) {
  struct Case {
    std::string args;
    std::string complaint;
  };
  const std::vector<Case> cases = {
      {"out.png --gif no-such-folder/session.gif",
       "cannot write no-such-folder/session.gif: No such file or directory"},
      {"out.png --gif ./out.png", "OUT and --gif name the same file: ./out.png"},
      {"out.png --state s.json --gif s.json", "--state and --gif name the same file: s.json"},
      {"out.png --frames f --gif f/00001.png", "a frame would replace f/00001.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Replay(c.args), 2) << c.args;
    EXPECT_EQ(ReadFile(dir_ / "err.txt"), "fieldmenu-replay: " + c.complaint + "\n") << c.args;
    EXPECT_FALSE(fs::exists(dir_ / "out.png")) << c.args;
    EXPECT_FALSE(fs::exists(dir_ / "s.json")) << c.args;
  }
}

// Keys that never quit: into the item or the magic list, 40 random moves, uses and casts, out.
std::string ListKeys(std::size_t count) {
  std::mt19937 random(8246);
  const std::string inside = "824655 82";
  std::string keys;
  for (int entry = 0; keys.size() < count; ++entry) {
    keys += entry % 2 == 0 ? "5" : "25";
    for (int i = 0; i < 40; ++i) keys += inside[random() % inside.size()];
    keys += '+';
  }
  keys.resize(count);
  return keys;
}

// Written as it is made, the GIF of ten thousand keys (over twenty thousand frames) needs no more
// memory than that of three. Address space is what the limit counts, which AddressSanitizer
// reserves by the terabyte.
TEST_F(ReplayGifTest, ALongSessionsGifFitsInAQuarterGigabyte) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer's shadow memory does not fit under an address-space limit";
#endif
  WriteFile(dir_ / "keys", ListKeys(10000));
  ASSERT_EQ(Replay("out.png --gif session.gif", "ulimit -v 262144; "), 0)
      << ReadFile(dir_ / "err.txt");
  const std::string gif = ReadFile(dir_ / "session.gif");
  ASSERT_GT(gif.size(), 1000u);
  EXPECT_EQ(gif.substr(0, 6), "GIF89a");
  EXPECT_EQ(gif.back(), ';');  // the trailer: the file was finished
}

// A full disk half-way (here the file size limit, whose signal is ignored so that the write
// fails instead) ends the run with status 2 and leaves no output behind, not even part of one.
TEST_F(ReplayGifTest, AGifThatRunsOutOfSpaceLeavesNothing) {
  WriteFile(dir_ / "keys", ListKeys(2000));
  EXPECT_EQ(Replay("out.png --state s.json --gif session.gif", "trap '' XFSZ; ulimit -f 200; "), 2);
  EXPECT_EQ(ReadFile(dir_ / "err.txt"), "fieldmenu-replay: session.gif: File too large\n");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_.path()))
    left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"err.txt", "keys", "scr13.fnt"}));
}

}  // namespace
