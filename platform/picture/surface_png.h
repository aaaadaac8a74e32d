// Writes the surface as an 8-bit indexed PNG whose palette holds all 256 entries.
#pragma once

#include <cstdio>
#include <string>

// Each 6-bit channel v is written as (v << 2) | (v >> 4). Returns false, with a reason in
// `error`, when the file cannot be written.
bool WriteSurfacePng(const std::string& path, std::string* error);

// How many picture pixels each surface pixel becomes, across and down.
struct PictureScale {
  int across = 1;
  int down = 1;
};
// The picture at the shape a 4:3 display gave it, each pixel whole-number scaled: its pixels were
// 5:6, so 5 across and 6 down (1600 x 1200).
inline constexpr PictureScale kFourThreeScale{5, 6};

// The same picture into a file already open for writing, flushed but left open, each pixel
// `scale` pixels of the file (still indexed, the palette whole). Returns false, with the reason
// alone (no file name) in `reason`, when it cannot be written.
bool WriteSurfacePngTo(std::FILE* file, std::string* reason, PictureScale scale = {});

// A width x height part of the surface from (x, y), each pixel scaled up to scale x scale, as an
// 8-bit RGB PNG (for the icons).
bool WriteSurfaceRegionPng(const std::string& path, int x, int y, int width, int height, int scale,
                           std::string* error);
