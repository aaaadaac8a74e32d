// failure-picture: the picture the window should show with the failure overlay over it: the report
// (and the prompt) drawn by the overlay and its built-in font over the cleared display after a
// failure at start-up, or, with a BASE picture, over that picture (a screenshot's notice over the
// menu), as a 320 x 200 RGB PNG for screen-compare.
//
//   failure-picture OUT.png TEXT prompt|no-prompt [BASE.png]
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/draw/failure_overlay.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"

namespace {

// An index the overlay never draws with: what stays at it is the base picture's.
constexpr std::uint8_t kUntouched = 200;

bool ReadBase(const char* path, std::vector<png_byte>& rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  if (image.width != kScreenWidth || image.height != kScreenHeight) {
    png_image_free(&image);
    return false;
  }
  rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: failure-picture OUT.png TEXT prompt|no-prompt [BASE.png]\n");
    return 2;
  }
  const Palette& palette = DefaultVgaPalette();
  std::vector<png_byte> rgb;
  std::vector<std::uint8_t> pixels(kScreenWidth * kScreenHeight, 0);  // as ModeSet leaves it
  if (argc == 5) {
    if (!ReadBase(argv[4], rgb)) {
      std::fprintf(stderr, "failure-picture: cannot read %s as a 320 x 200 picture\n", argv[4]);
      return 1;
    }
    pixels.assign(pixels.size(), kUntouched);
  }
  DrawFailureOverlay(pixels.data(), FailureOverlayRows(argv[2], std::string(argv[3]) == "prompt"));
  if (argc == 4) rgb.resize(pixels.size() * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (pixels[i] == kUntouched) continue;
    const Rgb8 colour = WidenedColour(palette[pixels[i]]);
    rgb[i * 3] = colour.r;
    rgb[i * 3 + 1] = colour.g;
    rgb[i * 3 + 2] = colour.b;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&image, argv[1], 0, rgb.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "failure-picture: %s: %s\n", argv[1], image.message);
    return 1;
  }
  return 0;
}
