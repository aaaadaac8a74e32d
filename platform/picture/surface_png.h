// Writes the surface as an 8-bit indexed PNG whose palette holds all 256 entries.
#pragma once

#include <cstdio>
#include <string>

// Each 6-bit channel v is written as (v << 2) | (v >> 4). Returns false, with a reason in
// `error`, when the file cannot be written.
bool WriteSurfacePng(const std::string& path, std::string* error);

// The same picture into a file already open for writing, flushed but left open. Returns false,
// with the reason alone (no file name) in `reason`, when it cannot be written.
bool WriteSurfacePngTo(std::FILE* file, std::string* reason);

// A width x height part of the surface from (x, y), each pixel scaled up to scale x scale, as an
// 8-bit RGB PNG (for the icons).
bool WriteSurfaceRegionPng(const std::string& path, int x, int y, int width, int height, int scale,
                           std::string* error);
