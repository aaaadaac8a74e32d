// The surface's state (pixels, palette, current point), mode setting and the filled box.
//
// Failure places: ModeSet refused by the display 0E2F:0105; FloodFill out of span room 0E2F:03B6
// (flood_fill.cpp); a coordinate outside 16 bits reports through ToInt16's own place.
#include <algorithm>
#include <cstring>

#include "platform/display.h"
#include "platform/draw/surface.h"
#include "platform/draw/surface_internal.h"
#include "platform/host/lifetime/ending.h"

namespace {

constexpr FailurePlace kModeSetRefused{0x0E2F, 0x0105};
constexpr PixelPoint kModeSetPoint{kScreenWidth / 2, kScreenHeight / 2};
// Far beyond what a 320 x 200 surface can ever need pending at once.
constexpr std::size_t kDefaultSpanLimit = std::size_t{1} << 20;

struct {
  std::uint8_t pixels[kPixelCount] = {};
  Palette palette = {};
  PixelPoint current = {};
  std::uint64_t generation = 0;
  std::size_t span_limit = kDefaultSpanLimit;  // kept here, so the fill's file need not be reset
} surface = {};

void NoteChange() {
  ++surface.generation;
  NoteSurfaceChanged();
}

}  // namespace

std::uint8_t* WritablePixels() {
  return surface.pixels;
}

PixelPoint CurrentPixelPoint() {
  return surface.current;
}

void FinishDrawing(PixelPoint second) {
  surface.current = second;
  NoteChange();
}

void ModeSet() {
  if (!OpenDisplay()) FatalReport("Illegal function call", kModeSetRefused);
  std::memset(surface.pixels, 0, sizeof surface.pixels);
  surface.palette = DefaultVgaPalette();
  surface.current = kModeSetPoint;
  NoteChange();
}

namespace {

// Rows that span the whole width lie back to back, so a full-width box is a single block write.
void FilledBoxFrom(PixelPoint a, Point corner2, int colour) {
  const PixelPoint b = ToPixelPoint(corner2);
  const int left = std::max(std::min(a.x, b.x), 0);
  const int right = std::min(std::max(a.x, b.x), kScreenWidth - 1);
  const int top = std::max(std::min(a.y, b.y), 0);
  const int bottom = std::min(std::max(a.y, b.y), kScreenHeight - 1);
  if (left <= right && top <= bottom) {
    const std::uint8_t value = ColourByte(colour);
    const int width = right - left + 1;
    if (width == kScreenWidth) {
      FillPixels(surface.pixels + top * kScreenWidth, value, width * (bottom - top + 1));
    } else {
      for (int y = top; y <= bottom; ++y)
        FillPixels(surface.pixels + y * kScreenWidth + left, value, width);
    }
  }
  FinishDrawing(b);
}

}  // namespace

void FilledBox(Point corner1, Point corner2, int colour) {
  FilledBoxFrom(ToPixelPoint(corner1), corner2, colour);
}

void FilledBox(std::nullopt_t, Point corner2, int colour) {
  FilledBoxFrom(surface.current, corner2, colour);
}

const std::uint8_t* SurfacePixels() {
  return surface.pixels;
}

// Off-surface pixels read as 0, the value nothing ever writes there.
std::uint8_t PixelAt(int x, int y) {
  return IsOnSurface(x, y) ? surface.pixels[y * kScreenWidth + x] : 0;
}

const Palette& CurrentPalette() {
  return surface.palette;
}

Point CurrentPoint() {
  return surface.current;
}

std::uint64_t SurfaceGeneration() {
  return surface.generation;
}

// The generation keeps counting up, so a backend that remembers the last one it presented still
// sees the cleared surface as a change.
void ResetSurface() {
  std::memset(surface.pixels, 0, sizeof surface.pixels);
  surface.palette = Palette{};
  surface.current = PixelPoint{};
  ++surface.generation;
  surface.span_limit = kDefaultSpanLimit;
}

void SetFloodFillSpanLimit(std::size_t spans) {
  surface.span_limit = spans;
}

std::size_t FloodFillSpanLimit() {
  return surface.span_limit;
}
