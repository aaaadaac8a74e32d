// Frames after the first are stored as the rectangle that differs from the frame before, left in
// place for the next one ("do not dispose"), so a moving pointer costs a few bytes, not a screen.
#include "tools/surface_gif.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/draw/palette.h"
#include "platform/draw/surface.h"

namespace {

using Picture = std::vector<GifPixelType>;

struct Rectangle {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Output pixel i takes the source pixel under its centre: (2i + 1) / 2 * from / to, rounded down.
int SourceIndex(int i, int from, int to) {
  return (2 * i + 1) * from / (2 * to);
}

Picture Scaled(const std::vector<std::uint8_t>& pixels, GifSize size) {
  Picture picture(static_cast<std::size_t>(size.width) * size.height);
  for (int y = 0; y < size.height; ++y) {
    const std::uint8_t* row = &pixels[SourceIndex(y, kScreenHeight, size.height) * kScreenWidth];
    for (int x = 0; x < size.width; ++x)
      picture[static_cast<std::size_t>(y) * size.width + x] =
          row[SourceIndex(x, kScreenWidth, size.width)];
  }
  return picture;
}

// The smallest rectangle holding every pixel that differs; a single pixel when none does, since
// every GIF frame needs an image.
Rectangle ChangedRectangle(const Picture& before, const Picture& after, GifSize size) {
  int left = size.width, right = -1, top = size.height, bottom = -1;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * size.width + x;
      if (before[i] == after[i]) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {0, 0, 1, 1};
  return {left, top, right - left + 1, bottom - top + 1};
}

ColorMapObject* SurfaceColourMap() {
  GifColorType colours[kPaletteSize];
  const Palette& palette = CurrentPalette();
  for (int i = 0; i < kPaletteSize; ++i) {
    const Rgb8 wide = WidenedColour(palette[i]);
    colours[i] = GifColorType{wide.r, wide.g, wide.b};
  }
  return GifMakeMapObject(kPaletteSize, colours);
}

// The application extension that makes viewers loop the animation for ever.
bool PutLoopForever(GifFileType* gif) {
  static const char kApplication[] = "NETSCAPE2.0";
  const GifByteType loop_count[] = {1, 0, 0};  // sub-block 1, loop count 0: for ever
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, kApplication) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof loop_count, loop_count) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool PutFrame(GifFileType* gif, Picture& picture, int width, int delay_cs, const Rectangle& area) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = std::clamp(delay_cs, 0, 0xFFFF);
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const int length = static_cast<int>(EGifGCBToExtension(&control, extension));
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, length, extension) != GIF_OK) return false;
  if (EGifPutImageDesc(gif, area.left, area.top, area.width, area.height, false, nullptr) != GIF_OK)
    return false;
  for (int y = area.top; y < area.top + area.height; ++y) {
    GifPixelType* row = &picture[static_cast<std::size_t>(y) * width + area.left];
    if (EGifPutLine(gif, row, area.width) != GIF_OK) return false;
  }
  return true;
}

bool PutAnimation(GifFileType* gif, const std::vector<GifFrame>& frames, GifSize size) {
  ColorMapObject* colours = SurfaceColourMap();
  if (colours == nullptr) return false;
  EGifSetGifVersion(gif, true);
  const bool started = EGifPutScreenDesc(gif, size.width, size.height, 8, 0, colours) == GIF_OK;
  GifFreeMapObject(colours);
  if (!started || !PutLoopForever(gif)) return false;
  Picture before;
  for (const GifFrame& frame : frames) {
    Picture picture = Scaled(frame.pixels, size);
    const Rectangle area = before.empty() ? Rectangle{0, 0, size.width, size.height}
                                          : ChangedRectangle(before, picture, size);
    if (!PutFrame(gif, picture, size.width, frame.delay_cs, area)) return false;
    before = std::move(picture);
  }
  return true;
}

bool Fail(std::string* error, const std::string& path, int code) {
  const char* reason = GifErrorString(code);
  if (error != nullptr) *error = path + ": " + (reason != nullptr ? reason : "cannot be written");
  return false;
}

}  // namespace

GifFrame SurfaceGifFrame(int delay_cs) {
  const std::uint8_t* pixels = SurfacePixels();
  return {std::vector<std::uint8_t>(pixels, pixels + kScreenWidth * kScreenHeight), delay_cs};
}

bool WriteSurfaceGif(const std::string& path, const std::vector<GifFrame>& frames, GifSize size,
                     std::string* error) {
  if (frames.empty() || size.width <= 0 || size.height <= 0) {
    if (error != nullptr) *error = path + ": nothing to write";
    return false;
  }
  // Opened here rather than by giflib, which would make the file readable by its owner only.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (error != nullptr) *error = path + ": " + std::strerror(errno);
    return false;
  }
  int code = 0;
  GifFileType* gif = EGifOpenFileHandle(fd, &code);
  if (gif == nullptr) {
    close(fd);
    return Fail(error, path, code);
  }
  const bool written = PutAnimation(gif, frames, size);
  const int write_code = gif->Error;
  // Closing flushes the buffered bytes, so a full disk may only show here; it frees `gif` even
  // when it fails.
  const bool closed = EGifCloseFile(gif, &code) == GIF_OK;
  if (!written) return Fail(error, path, write_code);
  if (!closed) return Fail(error, path, code);
  return true;
}
