// The help's rows (platform/input/keys_in_effect.h) on a band across the middle of the picture.
#include "platform/draw/help_overlay.h"

#include "platform/draw/built_in_font.h"
#include "platform/draw/failure_overlay.h"
#include "platform/draw/surface.h"

namespace {

constexpr int kMargin = 4;
constexpr int kRowPitch = kBuiltInRows + 1;
constexpr std::uint8_t kBandColour = 0;  // black, as the failure report's

}  // namespace

void DrawHelpOverlay(std::uint8_t* pixels, const std::vector<std::string>& rows) {
  // Without this, no rows would still give a height of 7 and a black stripe.
  if (rows.empty()) return;
  // The last row's spacing line is taken off: three rows take three glyph heights, two gaps and 8
  // margin lines.
  const int height = static_cast<int>(rows.size()) * kRowPitch + 2 * kMargin - 1;
  // Too tall a band starts at 0 and is cut at the bottom, so the fill stays inside the picture;
  // DrawBuiltInText clips the text.
  const int band_top = height >= kScreenHeight ? 0 : (kScreenHeight - height) / 2;
  const int band_bottom = band_top + height > kScreenHeight ? kScreenHeight : band_top + height;
  for (int y = band_top; y < band_bottom; ++y)
    for (int x = 0; x < kScreenWidth; ++x) pixels[y * kScreenWidth + x] = kBandColour;
  int top = band_top + kMargin;
  for (const std::string& row : rows) {
    DrawBuiltInText(pixels, kMargin, top, row);
    top += kRowPitch;
  }
}
