// help-picture: the picture the window or the page should show with its help open after KEYS: the
// replay's picture of those keys with the help overlay over it, as a 320 x 200 RGB PNG for
// screen-compare and the browser test; prints the help's spoken words on standard output. The
// help tells of the key set given (pc unless modern), a controller with "pad", and each binding
// KEY=TEXT given, as a settings file's [bindings] would.
//
//   help-picture OUT.png KEYS window|page [pc|modern] [pad] [KEY=TEXT]...
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "menu/program.h"
#include "platform/draw/help_overlay.h"
#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "platform/input/keys_in_effect.h"
#include "tests/support/scratch_dir.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: help-picture OUT.png KEYS window|page [pc|modern] [pad] [KEY=TEXT]...\n");
    return 2;
  }
  HelpFor help{.place = std::string(argv[3]) == "window" ? KeyPlace::kWindow : KeyPlace::kPage};
  KeyBindings bindings;
  for (int i = 4; i < argc; ++i) {
    const std::string word = argv[i];
    const std::size_t equals = word.find('=');
    if (word == "pad") {
      help.controller = true;
    } else if (equals != std::string::npos) {
      const std::string fault = BindKey(bindings, word.substr(0, equals), word.substr(equals + 1));
      if (!fault.empty()) {
        std::fprintf(stderr, "help-picture: %s\n", fault.c_str());
        return 2;
      }
    } else if (const std::optional<KeyScheme> scheme = KeySchemeNamed(word)) {
      bindings = KeyBindingsOf(*scheme);
    } else {
      std::fprintf(stderr, "help-picture: what is %s?\n", word.c_str());
      return 2;
    }
  }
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
  DrawHelpOverlay(pixels.data(), HelpRows(help, bindings));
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
  std::printf("%s\n", HelpWords(help, bindings).c_str());
  return 0;
}
