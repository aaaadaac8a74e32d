/*
 * Decodes a PNG with libpng and copies the result into vectors. ReadPngImage owns the stream and
 * both libpng structs, ReadPngStream does the decoding that may fail, and CopyOut runs only after
 * that succeeded. The copy must come before the structs are destroyed, because the palette and
 * rows belong to libpng.
 */
#include "tests/support/png_image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace {

// Only plain C data lives here, because a libpng failure leaves this function by longjmp.
bool ReadPngStream(png_structp png, png_infop info, std::FILE* file) {
  // The direct call gives 0; a libpng error in the calls below jumps back here with a nonzero
  // value, so the caller still reaches its cleanup.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

PngImage CopyOut(png_structp png, png_infop info) {
  PngImage image;
  image.width = static_cast<int>(png_get_image_width(png, info));
  image.height = static_cast<int>(png_get_image_height(png, info));
  image.bit_depth = png_get_bit_depth(png, info);
  image.color_type = png_get_color_type(png, info);
  png_colorp entries = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &entries, &count) != 0) {
    for (int i = 0; i < count; ++i)
      image.palette.push_back({entries[i].red, entries[i].green, entries[i].blue});
  }
  // Only here does a row hold exactly `width` bytes: at 4 bits two pixels share a byte, and 8-bit
  // RGB takes three bytes per pixel.
  if (image.bit_depth == 8 && png_get_channels(png, info) == 1) {
    png_bytepp rows = png_get_rows(png, info);
    for (int y = 0; y < image.height; ++y)
      image.pixels.insert(image.pixels.end(), rows[y], rows[y] + image.width);
  }
  return image;
}

}  // namespace

std::optional<PngImage> ReadPngImage(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  std::optional<PngImage> image;
  if (info != nullptr && ReadPngStream(png, info, file)) image = CopyOut(png, info);
  // Reached on failure too; libpng accepts a null struct here.
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return image;
}
