// make-icons DIR ID SIZE...: the program's icon at each size, DIR/SIZExSIZE/apps/ID.png, drawn
// with the menus' own frame, pointer and font on the headless display and scaled up by whole
// factors so that every pixel stays sharp.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/draw/surface.h"
#include "platform/picture/surface_png.h"
#include "widgets/icon_art.h"

namespace fs = std::filesystem;

namespace {

// The drawing that fills `size` with the largest whole-number scale.
bool WriteIcon(const fs::path& dir, const std::string& id, int size, std::string* error) {
  const IconArt& art = size % kLargeIconArt.side == 0 ? kLargeIconArt : kSmallIconArt;
  if (size % art.side != 0) {
    *error = std::to_string(size) + " is not a multiple of 16";
    return false;
  }
  const std::string name = std::to_string(size) + "x" + std::to_string(size);
  const fs::path folder = dir / name / "apps";
  std::error_code failure;
  fs::create_directories(folder, failure);
  return WriteSurfaceRegionPng((folder / (id + ".png")).string(), art.left, 0, art.side, art.side,
                               size / art.side, error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: make-icons DIR ID SIZE...\n";
    return 2;
  }
  ModeSet();
  DrawIconArt();
  for (int i = 3; i < argc; ++i) {
    std::string error;
    if (!WriteIcon(argv[1], argv[2], std::atoi(argv[i]), &error)) {
      std::cerr << "make-icons: " << error << "\n";
      return 1;
    }
  }
  return 0;
}
