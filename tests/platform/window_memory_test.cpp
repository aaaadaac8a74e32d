// The window's remembered shape: read back as written, a damaged file not used, written whole or
// not at all, and a place off every display refused.
#include "platform/options/window_memory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/files/path_text.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

TEST(WindowMemoryTest, ReadsBackWhatItWrote) {
  ScratchDir dir;
  // A folder named in more than one script: the user's own name is in their AppData's path.
  const fs::path folder = dir / u8"tila-ß-日本" / "fieldmenu";
  const std::string path = TextOfPath(folder / "window");
  const RememberedWindow cases[] = {
      {true, {}, {}},
      {false, {-20, 35, 800, 600}, {}},
      {true, {1280, 0, 640, 480}, RememberedSpeech{true, NarrationLevel::kFull}},
      {true, {}, RememberedSpeech{false, NarrationLevel::kBrief}},
      // the largest the X server's drawables take
      {false, {-32768, 32768, 16384, 16384}, RememberedSpeech{false, NarrationLevel::kFull}},
      {false, {0, 0, 800, 600}, {}, false},  // the size only, as on Wayland
  };
  for (const RememberedWindow& wanted : cases) {
    std::string error;
    ASSERT_TRUE(WriteRememberedWindow(path, wanted, &error)) << error;
    const std::optional<RememberedWindow> read = ReadRememberedWindow(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->fullscreen, wanted.fullscreen);
    EXPECT_EQ(read->windowed.x, wanted.windowed.x);
    EXPECT_EQ(read->windowed.y, wanted.windowed.y);
    EXPECT_EQ(read->windowed.width, wanted.windowed.width);
    EXPECT_EQ(read->windowed.height, wanted.windowed.height);
    EXPECT_EQ(read->placed, wanted.placed);
    ASSERT_EQ(read->speech.has_value(), wanted.speech.has_value());
    if (wanted.speech) {
      EXPECT_EQ(read->speech->on, wanted.speech->on);
      EXPECT_EQ(read->speech->level, wanted.speech->level);
    }
  }
  // Nothing but the file itself is left in its folder.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(WindowMemoryTest, ADamagedFileIsNotUsed) {
  ScratchDir dir;
  const char* damaged[] = {
      "",
      "fullscreen = maybe\n",
      "fullscreen=no\n",
      "fullscreen = no\nx = 1\ny = 2\nwidth = 640\n",
      "fullscreen = no\nx = 1\nwidth = 640\nheight = 480\n",
      "fullscreen = no\nwidth = 640\nheight = 480\ncolour = red\n",
      "fullscreen = no\nx = 1\ny = 2\nwidth = 640\nheight = 480\ncolour = red\n",
      "fullscreen = no\nx = 1\ny = 2\nwidth = 0\nheight = 480\n",
      "fullscreen = no\nx = 1\ny = 2\nwidth = 640\nheight = 4x80\n",
      "fullscreen = no\nx = 99999999\ny = 2\nwidth = 640\nheight = 480\n",
      "fullscreen = no\nx = 1\ny = 2\nwidth = 640\nheight = 99999999999999999999\n",
      "fullscreen = no\nspeech = yes\n",  // one of speech's two fields
      "fullscreen = no\nspeech = loud\nspeech-level = full\n",
      "fullscreen = no\nspeech = yes\nspeech-level = off\n",
  };
  for (const char* text : damaged) {
    WriteFile(dir / "window", text);
    std::string unused;
    EXPECT_FALSE(ReadRememberedWindow((dir / "window").string(), &unused).has_value()) << text;
    EXPECT_FALSE(unused.empty()) << text;
  }
  std::string unused = "stale";
  EXPECT_FALSE(ReadRememberedWindow((dir / "missing").string(), &unused).has_value());
  EXPECT_EQ(unused, "");
  EXPECT_FALSE(ReadRememberedWindow((dir / "missing").string()).has_value());
  EXPECT_FALSE(ReadRememberedWindow(dir.path().string()).has_value());  // a folder
  WriteFile(dir / "big", std::string(5000, '\n'));
  EXPECT_FALSE(ReadRememberedWindow((dir / "big").string()).has_value());
}

// Every field well formed, but a shape no window can take: each is refused with its reason, and
// no number, the most negative included, is negated or summed past what an int holds.
TEST(WindowMemoryTest, AShapeNoWindowCanTakeIsNotUsedAndSaysWhy) {
  ScratchDir dir;
  struct Case {
    const char* shape;
    const char* reason;
  };
  const Case cases[] = {
      {"x = 0\ny = 0\nwidth = 16385\nheight = 600\n", "16385 x 600 is outside 1 to 16384"},
      {"x = 0\ny = 0\nwidth = 20000\nheight = 600\n", "20000 x 600"},
      {"x = 0\ny = 0\nwidth = 640\nheight = 16385\n", "640 x 16385"},
      {"x = 0\ny = 0\nwidth = -2147483648\nheight = 480\n", "-2147483648 x 480"},
      {"x = -2147483648\ny = 0\nwidth = 640\nheight = 480\n", "-2147483648, 0 is on no display"},
      {"x = 0\ny = -2147483648\nwidth = 640\nheight = 480\n", "0, -2147483648"},
      {"x = 2147483647\ny = 2147483647\nwidth = 640\nheight = 480\n", "2147483647, 2147483647"},
  };
  for (const Case& c : cases) {
    WriteFile(dir / "window", std::string("fullscreen = no\n") + c.shape);
    std::string unused;
    EXPECT_FALSE(ReadRememberedWindow((dir / "window").string(), &unused).has_value()) << c.shape;
    EXPECT_NE(unused.find(c.reason), std::string::npos) << unused;
  }
}

// A write that cannot be finished leaves what stood at the name, and no half-written file.
TEST(WindowMemoryTest, AWriteThatFailsLeavesNothingBehind) {
  ScratchDir dir;
  fs::create_directories(dir / "state" / "window" / "inside");  // a folder where the file goes
  std::string error;
  EXPECT_FALSE(WriteRememberedWindow((dir / "state" / "window").string(),
                                     {false, {1, 2, 640, 480}, {}}, &error));
  EXPECT_NE(error.find("cannot write " + (dir / "state" / "window").string() + ": "),
            std::string::npos)
      << error;
  EXPECT_TRUE(fs::is_directory(dir / "state" / "window" / "inside"));
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir / "state")) ++entries;
  EXPECT_EQ(entries, 1);

  WriteFile(dir / "a-file", "x");
  EXPECT_FALSE(WriteRememberedWindow((dir / "a-file" / "window").string(), {}, &error));
  EXPECT_NE(error.find("a-file"), std::string::npos) << error;
  EXPECT_FALSE(WriteRememberedWindow("", {}, &error));
}

TEST(WindowMemoryTest, APlaceMustBeOnADisplayEnoughToTakeHoldOf) {
  const std::vector<WindowRect> two_displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    WindowRect place;
    bool on_display;
  };
  const Case cases[] = {
      {{100, 100, 640, 480}, true},     {{2000, 500, 640, 480}, true},  // on the second display
      {{-600, 10, 640, 480}, true},      // 40 pixels across still on the first
      {{-620, 10, 640, 480}, false},     // only 20
      {{3180, 10, 640, 480}, false},     // right of the second
      {{1000, 1060, 640, 480}, false},   // below the first, only 20 down
      {{2500, 1010, 640, 480}, false},   // below the shorter second
      {{5000, -4000, 400, 300}, false},  // a display that is gone
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlaceIsOnSomeDisplay(c.place, two_displays), c.on_display)
        << c.place.x << "," << c.place.y;
  EXPECT_FALSE(PlaceIsOnSomeDisplay({0, 0, 640, 480}, {}));
}

}  // namespace
