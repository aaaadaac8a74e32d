// screen-compare: checks a screenshot of the full-screen window against the replay tool's picture
// of the same keys. Each of the 320 x 200 picture pixels is sampled at its centre on the screen,
// inside the 4:3 rectangle the window shows it in, and must have the picture's colour exactly;
// every screen pixel outside that rectangle must be black.
//
//   screen-compare SCREENSHOT.png EXPECTED.png
//   screen-compare --whole-rows WINDOW.png EXPECTED.png
//
// --whole-rows checks a grab of a window scaled by whole rows instead: the picture fills it, its
// height is a whole multiple of 200, its width 4:3 of that to the nearest pixel, and every window
// row shows one picture row, the same as the other window rows of that picture row.
//
// Exits 0 when they agree, 1 when they differ (the first differences on standard error), 2 when a
// file cannot be read or the expected picture is not 320 x 200.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kPictureWidth = 320;
constexpr int kPictureHeight = 200;
constexpr int kDifferencesShown = 10;

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // three bytes a pixel, row by row

  const unsigned char* At(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  }
};

bool ReadRgbPng(const char* path, RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path) == 0) {
    std::fprintf(stderr, "screen-compare: %s: %s\n", path, png.message);
    return false;
  }
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.resize(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "screen-compare: %s: %s\n", path, png.message);
    return false;
  }
  return true;
}

// The largest 4:3 rectangle in the screen, centred. Worked out here on its own rather than with
// the window's code, so that a mistake there shows up as a difference.
struct Rect {
  int x, y, width, height;
};

Rect PictureRect(int screen_width, int screen_height) {
  if (screen_width * 3 <= screen_height * 4) {
    const int height = screen_width * 3 / 4;
    return {0, (screen_height - height) / 2, screen_width, height};
  }
  const int width = screen_height * 4 / 3;
  return {(screen_width - width) / 2, 0, width, screen_height};
}

std::string Hex(const unsigned char* rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
  return text;
}

bool Same(const unsigned char* a, const unsigned char* b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

int CountPictureDifferences(const RgbImage& screen, const RgbImage& expected, const Rect& rect) {
  int differences = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    // The centre of picture row y, (y + 0.5) * height / 200, in whole numbers.
    const int screen_y = rect.y + ((2 * y + 1) * rect.height) / (2 * kPictureHeight);
    for (int x = 0; x < kPictureWidth; ++x) {
      const int screen_x = rect.x + ((2 * x + 1) * rect.width) / (2 * kPictureWidth);
      const unsigned char* seen = screen.At(screen_x, screen_y);
      const unsigned char* wanted = expected.At(x, y);
      if (Same(seen, wanted)) continue;
      if (++differences <= kDifferencesShown)
        std::fprintf(stderr, "picture (%d, %d) at screen (%d, %d): %s, expected %s\n", x, y,
                     screen_x, screen_y, Hex(seen).c_str(), Hex(wanted).c_str());
    }
  }
  return differences;
}

int CountBarDifferences(const RgbImage& screen, const Rect& rect) {
  static const unsigned char kBlack[3] = {0, 0, 0};
  int differences = 0;
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) {
      const bool inside =
          x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
      if (inside || Same(screen.At(x, y), kBlack)) continue;
      if (++differences <= kDifferencesShown)
        std::fprintf(stderr, "bar pixel at screen (%d, %d): %s, expected black\n", x, y,
                     Hex(screen.At(x, y)).c_str());
    }
  }
  return differences;
}

// Whole rows: the window's height a multiple of the picture's, each row a copy of the first row of
// its group, and the width the one that keeps 4:3.
int CountRowDifferences(const RgbImage& window) {
  if (window.height % kPictureHeight != 0 ||
      (2 * window.height * 4 + 3) / (2 * 3) != window.width) {
    std::fprintf(stderr, "a %dx%d window is not whole rows at 4:3\n", window.width, window.height);
    return 1;
  }
  const int factor = window.height / kPictureHeight;
  int differences = 0;
  for (int y = 0; y < window.height; ++y) {
    const int first = y - y % factor;
    for (int x = 0; x < window.width; ++x) {
      if (Same(window.At(x, y), window.At(x, first))) continue;
      if (++differences <= kDifferencesShown)
        std::fprintf(stderr, "window (%d, %d) differs from (%d, %d) of the same picture row\n", x,
                     y, x, first);
    }
  }
  return differences;
}

}  // namespace

int main(int argc, char** argv) {
  const bool whole_rows = argc == 4 && std::string(argv[1]) == "--whole-rows";
  if (argc != 3 && !whole_rows) {
    std::fprintf(stderr, "usage: screen-compare [--whole-rows] SCREENSHOT.png EXPECTED.png\n");
    return 2;
  }
  if (whole_rows) ++argv;
  RgbImage screen;
  RgbImage expected;
  if (!ReadRgbPng(argv[1], screen) || !ReadRgbPng(argv[2], expected)) return 2;
  if (expected.width != kPictureWidth || expected.height != kPictureHeight) {
    std::fprintf(stderr, "screen-compare: %s is %dx%d, not 320x200\n", argv[2], expected.width,
                 expected.height);
    return 2;
  }
  const Rect rect = whole_rows ? Rect{0, 0, screen.width, screen.height}
                               : PictureRect(screen.width, screen.height);
  const int picture = CountPictureDifferences(screen, expected, rect);
  const int bars = whole_rows ? CountRowDifferences(screen) : CountBarDifferences(screen, rect);
  if (picture == 0 && bars == 0) return 0;
  std::fprintf(stderr, "%d of 64000 picture pixels and %d %s pixels differ\n", picture, bars,
               whole_rows ? "row" : "bar");
  return 1;
}
