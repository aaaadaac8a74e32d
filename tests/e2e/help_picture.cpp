// help-picture: the picture the window or the page should show with its help open after KEYS: the
// replay's picture of those keys with the help overlay over it, as a 320 x 200 RGB PNG for
// screen-compare and the browser test; prints the help's spoken words on standard output.
//
//   help-picture OUT.png KEYS window|page
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "menu/program.h"
#include "platform/draw/help_overlay.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: help-picture OUT.png KEYS window|page\n");
    return 2;
  }
  const HelpFor help{.window_keys = std::string(argv[3]) == "window", .controller = false};
  const fs::path out = fs::absolute(argv[1]);
  RunSetup setup;
  setup.input = RunInput::kBytes;
  setup.input_bytes = argv[2];
  const fs::path previous = fs::current_path();
  {
    ScratchDir dir;
    fs::copy_file(fs::path(FIELDMENU_SOURCE_DIR) / "scr13.fnt", dir / "scr13.fnt");
    fs::current_path(dir.path());
    const int status = RunProgramInProcess(setup);
    fs::current_path(previous);
    if (status != 0) {
      std::fprintf(stderr, "help-picture: the run ended with status %d\n", status);
      return 1;
    }
  }
  std::vector<std::uint8_t> pixels(SurfacePixels(), SurfacePixels() + kScreenWidth * kScreenHeight);
  DrawHelpOverlay(pixels.data(), HelpRows(help));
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
  if (png_image_write_to_file(&image, out.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "help-picture: %s: %s\n", out.c_str(), image.message);
    return 1;
  }
  std::printf("%s\n", HelpWords(help).c_str());
  return 0;
}
