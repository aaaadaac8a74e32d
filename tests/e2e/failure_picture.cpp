// failure-picture: the picture the window should show after a failure at start-up: the cleared
// display with the report (and the prompt) drawn over it by the failure overlay and its built-in
// font, as a 320 x 200 RGB PNG for screen-compare.
//
//   failure-picture OUT.png REPORT prompt|no-prompt
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/draw/failure_overlay.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: failure-picture OUT.png REPORT prompt|no-prompt\n");
    return 2;
  }
  std::vector<std::uint8_t> pixels(kScreenWidth * kScreenHeight, 0);  // as ModeSet leaves it
  DrawFailureOverlay(pixels.data(), FailureOverlayRows(argv[2], std::string(argv[3]) == "prompt"));
  const Palette& palette = DefaultVgaPalette();
  std::vector<png_byte> rgb;
  for (std::uint8_t index : pixels)
    for (std::uint8_t channel : {palette[index].r, palette[index].g, palette[index].b})
      rgb.push_back(WidenChannel(channel));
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
