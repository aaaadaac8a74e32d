// The surface as an 8-bit indexed PNG: the palette indices are stored as they are, so a picture
// read back gives the exact pixels the program drew, and the palette carries all 256 entries.
#include "platform/picture/surface_png.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "platform/host/files/open_file.h"

namespace {

// libpng reports a failure by calling this and expecting it not to return; the message is kept
// for the caller and control goes back to the setjmp in WritePngStream.
struct {
  char message[256] = {};
} png_failure = {};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  std::snprintf(png_failure.message, sizeof png_failure.message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void FillPngPalette(png_color* entries) {
  const Palette& palette = CurrentPalette();
  for (int i = 0; i < kPaletteSize; ++i) {
    const Rgb8 wide = WidenedColour(palette[i]);
    entries[i] = png_color{wide.r, wide.g, wide.b};
  }
}

// Only plain C data lives in this function, because a libpng failure leaves it by longjmp. The
// rows are the caller's, on the heap: the program runs with a small stack.
bool WritePngStream(png_structp png, png_infop info, std::FILE* file, png_bytep* rows, int width,
                    int height) {
  png_color palette[kPaletteSize];
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  FillPngPalette(palette);
  png_set_PLTE(png, info, palette, kPaletteSize);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  return true;
}

// The surface's indices, each pixel scale.across wide and scale.down tall; the surface itself when
// the scale is 1.
struct ScaledPixels {
  std::vector<png_byte> pixels;
  std::vector<png_bytep> rows;
  int width = kScreenWidth;
  int height = kScreenHeight;
};

void ScalePixels(PictureScale scale, ScaledPixels& out) {
  out.width = kScreenWidth * scale.across;
  out.height = kScreenHeight * scale.down;
  const png_byte* surface = SurfacePixels();
  if (scale.across == 1 && scale.down == 1) {
    // libpng only reads the rows, but its signature asks for writable ones.
    for (int y = 0; y < kScreenHeight; ++y)
      out.rows.push_back(const_cast<png_bytep>(surface + y * kScreenWidth));
    return;
  }
  const auto width = static_cast<std::size_t>(out.width);
  out.pixels.resize(width * static_cast<std::size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    png_bytep row = out.pixels.data() + static_cast<std::size_t>(y) * width;
    const png_byte* source = surface + (y / scale.down) * kScreenWidth;
    for (int x = 0; x < out.width; ++x) row[x] = source[x / scale.across];
    out.rows.push_back(row);
  }
}

bool Fail(std::string* error, const std::string& reason) {
  if (error != nullptr) *error = reason;
  return false;
}

}  // namespace

bool WriteSurfacePngTo(std::FILE* file, std::string* reason, PictureScale scale) {
  ScaledPixels scaled;
  ScalePixels(scale, scaled);
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  png_failure.message[0] = '\0';
  errno = 0;
  const bool written = info != nullptr && WritePngStream(png, info, file, scaled.rows.data(),
                                                         scaled.width, scaled.height);
  png_destroy_write_struct(&png, &info);
  if (!written) {
    // libpng says only "Write Error"; the system's reason (a full disk, the file-size limit)
    // tells the person what to do about it.
    std::string why = png_failure.message[0] != '\0' ? png_failure.message : "out of memory";
    if (errno != 0) why += std::string(": ") + std::strerror(errno);
    return Fail(reason, why);
  }
  // A full disk may only show when the buffered bytes are flushed.
  if (std::fflush(file) != 0) return Fail(reason, std::strerror(errno));
  return true;
}

bool WriteSurfacePng(const std::string& path, std::string* error) {
  std::FILE* file = OpenFile(path, "wb");
  if (file == nullptr) return Fail(error, path + ": " + std::strerror(errno));
  std::string reason;
  const bool written = WriteSurfacePngTo(file, &reason);
  const int close_errno = std::fclose(file) == 0 ? 0 : errno;
  if (!written) return Fail(error, path + ": " + reason);
  if (close_errno != 0) return Fail(error, path + ": " + std::strerror(close_errno));
  return true;
}

bool WriteSurfaceRegionPng(const std::string& path, int x, int y, int width, int height, int scale,
                           std::string* error) {
  const Palette& palette = CurrentPalette();
  const int out_width = width * scale;
  const int out_height = height * scale;
  std::vector<png_byte> rgb(static_cast<std::size_t>(out_width) * out_height * 3);
  for (int out_y = 0; out_y < out_height; ++out_y) {
    for (int out_x = 0; out_x < out_width; ++out_x) {
      const Rgb8 wide = WidenedColour(palette[PixelAt(x + out_x / scale, y + out_y / scale)]);
      png_byte* pixel = &rgb[(static_cast<std::size_t>(out_y) * out_width + out_x) * 3];
      pixel[0] = wide.r;
      pixel[1] = wide.g;
      pixel[2] = wide.b;
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(out_width);
  image.height = static_cast<png_uint_32>(out_height);
  image.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0)
    return Fail(error, path + ": " + image.message);
  return true;
}
