// The GIF writer on small known pictures, read back with giflib: every frame as a viewer shows it
// at 640 x 480, its delay, the palette, the loop, and the rectangles it stores.
#include "tools/surface_gif.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/draw/surface.h"
#include "tests/support/headless_screen.h"
#include "tests/support/scratch_dir.h"
#include "tests/tools/gif_image.h"

namespace fs = std::filesystem;

namespace {

constexpr GifSize kFourThree{640, 480};

class SurfaceGifTest : public HeadlessScreenTest {
 protected:
  std::string Path() const { return (dir_ / "session.gif").string(); }

  ScratchDir dir_;
};

TEST_F(SurfaceGifTest, EveryFrameShowsItsSurfaceStateScaledForItsTime) {
  std::vector<GifFrame> frames;
  FilledBox(Point{0, 0}, Point{319, 199}, 33);
  frames.push_back(SurfaceGifFrame(80));
  FilledBox(Point{10, 20}, Point{12, 24}, 15);  // rows 20 to 24: one whole row pattern
  frames.push_back(SurfaceGifFrame(2));
  frames.push_back(SurfaceGifFrame(300));  // unchanged
  std::string error;
  ASSERT_TRUE(WriteSurfaceGif(Path(), frames, kFourThree, &error)) << error;

  const std::optional<GifImage> image = ReadGifImage(Path());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 640);
  EXPECT_EQ(image->height, 480);
  EXPECT_TRUE(image->loops_forever);
  ASSERT_EQ(image->palette.size(), 256u);
  EXPECT_EQ(image->palette[15], (std::array<std::uint8_t, 3>{255, 255, 255}));
  EXPECT_EQ(image->palette[33], (std::array<std::uint8_t, 3>{65, 0, 255}));
  ASSERT_EQ(image->frames.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(image->frames[i].delay_cs, frames[i].delay_cs);
    EXPECT_TRUE(image->frames[i].shown == FourThreeOf(frames[i].pixels)) << "frame " << i;
  }
  // Only what changed is stored: columns 10 to 12 and rows 20 to 24, as 640 x 480 shows them.
  const GifImage::Frame& moved = image->frames[1];
  EXPECT_EQ((std::array{moved.left, moved.top, moved.width, moved.height}),
            (std::array{20, 48, 6, 12}));
  EXPECT_EQ(image->frames[2].width * image->frames[2].height, 1);
}

TEST_F(SurfaceGifTest, UnwritablePlaceOrNoFramesIsAReason) {
  std::string error;
  const std::string path = (dir_ / "missing" / "session.gif").string();
  EXPECT_FALSE(WriteSurfaceGif(path, {SurfaceGifFrame(10)}, kFourThree, &error));
  EXPECT_TRUE(error.starts_with(path + ": ")) << error;
  error.clear();
  EXPECT_FALSE(WriteSurfaceGif(Path(), {}, kFourThree, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
