// Seams between the surface files: whole-pixel points, the pixels to write and the ending every
// drawing operation shares. Only platform/ code includes this; the program uses surface.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/draw/surface.h"
#include "platform/host/numbers/numbers.h"

inline constexpr int kPixelCount = kScreenWidth * kScreenHeight;

// A point whose coordinates are known to fit in 16 bits.
using PixelPoint = Point;

inline constexpr bool FitsIn16Bits(int value) {
  return value >= -32768 && value <= 32767;
}

// Outside 16 bits a coordinate goes through the program's one 16-bit conversion, which reports the
// failure "Overflow" from its own place.
inline int ToPixelCoordinate(int value) {
  return FitsIn16Bits(value) ? value : ToInt16(value);
}

inline PixelPoint ToPixelPoint(Point point) {
  return PixelPoint{ToPixelCoordinate(point.x), ToPixelCoordinate(point.y)};
}

// The clip rectangle is always the whole surface: no operation ever narrows it.
inline constexpr bool IsOnSurface(int x, int y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

// A colour argument counts by its low 8 bits.
inline constexpr std::uint8_t ColourByte(int colour) {
  return static_cast<std::uint8_t>(colour & 0xFF);
}

std::uint8_t* WritablePixels();

// Sets `count` pixels from `first` on to `value`: a short run (the pointer's 5-pixel rows) as a
// few word stores in place, a longer one through FillLongRun.
void FillLongRun(std::uint8_t* first, std::uint8_t value, int count);
inline void FillPixels(std::uint8_t* first, std::uint8_t value, int count) {
  if (count > 16) {
    FillLongRun(first, value, count);
  } else if (count >= 8) {
    const std::uint64_t word = value * std::uint64_t{0x0101010101010101};
    std::memcpy(first, &word, 8);
    std::memcpy(first + count - 8, &word, 8);
  } else if (count >= 4) {
    const std::uint32_t word = value * std::uint32_t{0x01010101};
    std::memcpy(first, &word, 4);
    std::memcpy(first + count - 4, &word, 4);
  } else {
    for (int i = 0; i < count; ++i) first[i] = value;
  }
}
PixelPoint CurrentPixelPoint();

// The end of every drawing operation: the current point moves to `second`, the generation is
// bumped and an open display hears of the change.
void FinishDrawing(PixelPoint second);

// The most pending spans FloodFill may hold (SetFloodFillSpanLimit). Every fill starts with none
// pending and clears the marks the last one left, so the limit is the only part of the fill's
// state a reset has to restore.
std::size_t FloodFillSpanLimit();
