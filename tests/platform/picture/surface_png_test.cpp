// The PNG writer on a small known picture: the header, every palette entry widened from 6 to 8
// bits, and every pixel index as drawn.
#include "platform/picture/surface_png.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "platform/display.h"
#include "platform/draw/surface.h"
#include "tests/support/headless_screen.h"
#include "tests/support/png_image.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// The defaulted comparison covers all three channels, so one EXPECT_EQ checks a whole palette
// entry.
struct Rgb8 {
  int r, g, b;
  bool operator==(const Rgb8&) const = default;
};

// The bounds-checked at() throws for an index past the palette, so a palette that came back short
// fails the test instead of being read beyond its end.
Rgb8 EntryOf(const PngImage& image, int index) {
  const auto& entry = image.palette.at(index);
  return {entry[0], entry[1], entry[2]};
}

class SurfacePngTest : public HeadlessScreenTest {
 protected:
  // Writes the surface and reads it back; fails the test when either step fails.
  PngImage WriteAndRead() {
    const std::string path = (dir_ / "surface.png").string();
    std::string error;
    // These are EXPECT, not ASSERT, because gtest's ASSERT macros return without a value and
    // cannot be used in a function that returns an image. After a failed read the test goes on
    // with a default PngImage, so callers assert sizes before they index into it.
    EXPECT_TRUE(WriteSurfacePng(path, &error)) << error;
    std::optional<PngImage> image = ReadPngImage(path);
    EXPECT_TRUE(image.has_value()) << "libpng could not read " << path;
    return image.value_or(PngImage{});
  }

  ScratchDir dir_;
};

TEST_F(SurfacePngTest, HeaderIsThe320By200EightBitPaletteImage) {
  const PngImage image = WriteAndRead();
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 200);
  EXPECT_EQ(image.bit_depth, 8);
  EXPECT_EQ(image.color_type, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(image.palette.size(), 256u);
}

TEST_F(SurfacePngTest, PaletteEntriesWidenEachChannelWithItsTopBitsRepeated) {
  const PngImage image = WriteAndRead();
  ASSERT_EQ(image.palette.size(), 256u);
  EXPECT_EQ(EntryOf(image, 0), (Rgb8{0, 0, 0}));
  // 42 widens to (42 << 2) | (42 >> 4) = 168 | 2 = 170.
  EXPECT_EQ(EntryOf(image, 7), (Rgb8{170, 170, 170}));   // 42
  EXPECT_EQ(EntryOf(image, 14), (Rgb8{255, 255, 85}));   // 63, 63, 21
  EXPECT_EQ(EntryOf(image, 15), (Rgb8{255, 255, 255}));  // 63
  EXPECT_EQ(EntryOf(image, 19), (Rgb8{44, 44, 44}));     // 11
  EXPECT_EQ(EntryOf(image, 33), (Rgb8{65, 0, 255}));     // 16, 0, 63
  EXPECT_EQ(EntryOf(image, 38), (Rgb8{255, 0, 125}));    // 63, 0, 31
  EXPECT_EQ(EntryOf(image, 42), (Rgb8{255, 125, 0}));    // 63, 31, 0
  // The literals above pin the formula to known numbers; the loop then holds all the entries to
  // the palette in force.
  const Palette& palette = CurrentPalette();
  for (int i = 0; i < kPaletteSize; ++i) {
    const Rgb6 v = palette[i];
    // The top two of the six bits are repeated at the bottom, so 0 stays 0 and 63 becomes 252 | 3
    // = 255. A shift alone would stop at 252, short of full white.
    const Rgb8 widened{(v.r << 2) | (v.r >> 4), (v.g << 2) | (v.g >> 4), (v.b << 2) | (v.b >> 4)};
    EXPECT_EQ(EntryOf(image, i), widened) << "palette entry " << i;
  }
}

TEST_F(SurfacePngTest, PixelsAreThePaletteIndicesAsDrawn) {
  // Both corners belong to the box, so equal corners draw a single pixel. These two mark opposite
  // ends of the picture, where a shifted or cut row would show.
  FilledBox(Point{0, 0}, Point{0, 0}, 33);
  FilledBox(Point{319, 199}, Point{319, 199}, 255);
  FilledBox(Point{10, 20}, Point{12, 21}, 42);
  const PngImage image = WriteAndRead();
  ASSERT_EQ(image.pixels.size(), std::size_t(kScreenWidth * kScreenHeight));
  EXPECT_EQ(image.At(0, 0), 33);
  EXPECT_EQ(image.At(1, 0), 0);
  EXPECT_EQ(image.At(319, 199), 255);
  EXPECT_EQ(image.At(318, 199), 0);
  EXPECT_EQ(image.At(10, 20), 42);
  EXPECT_EQ(image.At(12, 21), 42);
  // Just right of and just below the box that ends at (12, 21).
  EXPECT_EQ(image.At(13, 21), 0);
  EXPECT_EQ(image.At(12, 22), 0);
  // Mismatches are counted and checked once, so a wrong picture gives one failure rather than one
  // for each pixel.
  int differing = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) differing += image.At(x, y) != PixelAt(x, y);
  EXPECT_EQ(differing, 0);
}

// The picture as a 4:3 screen shows it: each pixel a block 5 wide and 6 tall, still indexed.
TEST_F(SurfacePngTest, FourThreeShapeScalesEachPixelToAFiveBySixBlock) {
  FilledBox(Point{0, 0}, Point{0, 0}, 33);
  FilledBox(Point{319, 199}, Point{319, 199}, 255);
  FilledBox(Point{10, 20}, Point{12, 21}, 42);
  const std::string path = (dir_ / "shown.png").string();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::string reason;
  // EXPECT lets the test go on to the fclose when writing fails. The file must be closed before it
  // is read back, since buffered bytes may not have reached it yet.
  EXPECT_TRUE(WriteSurfacePngTo(file, &reason, kFourThreeScale)) << reason;
  std::fclose(file);
  const std::optional<PngImage> image = ReadPngImage(path);
  ASSERT_TRUE(image.has_value());
  // 320 * 5 = 1600 and 200 * 6 = 1200, which is 4:3.
  EXPECT_EQ(image->width, 1600);
  EXPECT_EQ(image->height, 1200);
  EXPECT_EQ(image->color_type, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(image->palette.size(), 256u);
  // Integer division takes each output pixel back to its source: (4, 5) is the last of block (0,
  // 0), while (5, 5) falls in (1, 0) and (4, 6) in (0, 1).
  int differing = 0;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) differing += image->At(x, y) != PixelAt(x / 5, y / 6);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(image->At(4, 5), 33);
  EXPECT_EQ(image->At(5, 5), 0);
  EXPECT_EQ(image->At(4, 6), 0);
}

TEST_F(SurfacePngTest, UnwritablePathIsReportedAndLeavesNoFile) {
  // The parent folder is never created, so the file cannot be opened.
  const fs::path path = dir_ / "no-such-dir" / "surface.png";
  std::string error;
  EXPECT_FALSE(WriteSurfacePng(path.string(), &error));
  EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  EXPECT_FALSE(fs::exists(path));
}

// The bytes are buffered, so a full disk may only show when the file is flushed and closed.
TEST_F(SurfacePngTest, FullDiskIsReported) {
  // On Linux this device opens normally but fails writes with "no space left", so the error comes
  // after a successful open.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
  std::string error;
  EXPECT_FALSE(WriteSurfacePng("/dev/full", &error));
  EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
}

}  // namespace
