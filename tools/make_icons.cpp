// make-icons DIR ID SIZE...: the program's icon at each size, DIR/SIZExSIZE/apps/ID.png, drawn
// with the menus' own frame, pointer and font on the headless display and scaled up by whole
// factors so that every pixel stays sharp.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/built_in_font.h"
#include "platform/surface.h"
#include "platform/surface_png.h"
#include "widgets/colours.h"
#include "widgets/font.h"
#include "widgets/frame.h"
#include "widgets/pointer.h"

namespace fs = std::filesystem;

namespace {

// Two drawings: a framed pointer for the smallest sizes, where a letter would not fit, and the
// pointer on an entry's first letter for the rest. Each sits at its own place on the surface.
struct IconArt {
  int left;
  int side;
};
constexpr IconArt kSmallArt{0, 16};
constexpr IconArt kLargeArt{40, 32};

void UseBuiltInFont() {
  for (int code = 0; code < kBuiltInCodes; ++code)
    for (int column = 0; column < kBuiltInColumns; ++column)
      FontTable[code][column] = static_cast<std::int16_t>(kBuiltInFontMasks[code][column]);
}

void DrawArt() {
  FilledBox(Point{0, 0}, Point{kScreenWidth - 1, kScreenHeight - 1}, kBackgroundColour);
  DrawFrame(kSmallArt.left, 0, kSmallArt.left + kSmallArt.side - 1, kSmallArt.side - 1);
  DrawPointer(kSmallArt.left + 8, 8, 1);
  DrawFrame(kLargeArt.left, 0, kLargeArt.left + kLargeArt.side - 1, kLargeArt.side - 1);
  DrawText(kLargeArt.left + 8, 11, kTextColour, kShadowColour, "F");
  DrawPointer(kLargeArt.left + 22, 15, 1);
}

// The drawing that fills `size` with the largest whole-number scale.
bool WriteIcon(const fs::path& dir, const std::string& id, int size, std::string* error) {
  const IconArt& art = size % kLargeArt.side == 0 ? kLargeArt : kSmallArt;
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
  UseBuiltInFont();
  DrawArt();
  for (int i = 3; i < argc; ++i) {
    std::string error;
    if (!WriteIcon(argv[1], argv[2], std::atoi(argv[i]), &error)) {
      std::cerr << "make-icons: " << error << "\n";
      return 1;
    }
  }
  return 0;
}
