// Frames after the first are stored as the rectangle that differs from the frame before, left in
// place for the next one ("do not dispose"), so a moving pointer costs a few bytes, not a screen.
//
// The comparison is made on the surface's own pixels: an output pixel is a copy of the surface
// pixel under its centre and every surface pixel has at least one, so the output rectangle that
// holds every changed output pixel is the one covering the changed surface rectangle. The upscale
// goes through a table of source columns and a row is scaled once however many output rows repeat
// it: no division per pixel.
#include "tools/surface_gif.h"

#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/draw/palette.h"
#include "platform/draw/surface.h"
#include "platform/host/files/open_file.h"

namespace {

constexpr std::size_t kSurfaceBytes = std::size_t{kScreenWidth} * kScreenHeight;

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

// The smallest surface rectangle holding every pixel that differs; empty (width 0) when none does.
Rectangle ChangedOnSurface(const std::uint8_t* before, const std::uint8_t* after) {
  const auto row_differs = [&](int y) {
    return std::memcmp(before + y * kScreenWidth, after + y * kScreenWidth, kScreenWidth) != 0;
  };
  int top = 0;
  while (top < kScreenHeight && !row_differs(top)) ++top;
  if (top == kScreenHeight) return {};
  int bottom = kScreenHeight - 1;
  while (!row_differs(bottom)) --bottom;
  int left = kScreenWidth;
  int right = -1;
  for (int y = top; y <= bottom; ++y) {
    const std::uint8_t* a = before + y * kScreenWidth;
    const std::uint8_t* b = after + y * kScreenWidth;
    int x = 0;
    while (x < left && a[x] == b[x]) ++x;
    left = std::min(left, x);
    int last = kScreenWidth - 1;
    while (last > right && a[last] == b[last]) --last;
    right = std::max(right, last);
  }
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

// giflib says only that a write failed; the system's own reason (a full disk, a file-size limit)
// is what a user can act on.
std::string Reason(const std::string& path, int code) {
  const bool write_failed = code == E_GIF_ERR_WRITE_FAILED || code == E_GIF_ERR_DISK_IS_FULL ||
                            code == E_GIF_ERR_CLOSE_FAILED;
  if (write_failed && errno != 0) return path + ": " + std::strerror(errno);
  const char* reason = GifErrorString(code);
  return path + ": " + (reason != nullptr ? reason : "cannot be written");
}

void SetError(std::string* error, const std::string& text) {
  if (error != nullptr) *error = text;
}

}  // namespace

struct GifWriter::State {
  std::string path;
  GifFileType* gif = nullptr;
  GifSize size;
  std::vector<int> source_x;         // the surface column of each output column
  std::vector<int> source_y;         // the surface row of each output row
  std::vector<std::uint8_t> before;  // the frame written last
  std::vector<GifPixelType> line;    // one output row
  bool any_frame = false;
};

GifWriter::GifWriter() = default;

GifWriter::~GifWriter() {
  Abandon();
}

bool GifWriter::Open(const std::string& path, GifSize size, std::string* error) {
  Abandon();
  if (size.width < kScreenWidth || size.height < kScreenHeight) {
    SetError(error, path + ": the picture is smaller than the surface");
    return false;
  }
  try {
    auto state = std::make_unique<State>();
    state->path = path;
    state->size = size;
    state->source_x.resize(static_cast<std::size_t>(size.width));
    state->source_y.resize(static_cast<std::size_t>(size.height));
    for (int x = 0; x < size.width; ++x)
      state->source_x[x] = SourceIndex(x, kScreenWidth, size.width);
    for (int y = 0; y < size.height; ++y)
      state->source_y[y] = SourceIndex(y, kScreenHeight, size.height);
    state->before.resize(kSurfaceBytes);
    state->line.resize(static_cast<std::size_t>(size.width));
    state_ = std::move(state);
  } catch (const std::bad_alloc&) {
    SetError(error, path + ": " + std::strerror(ENOMEM));
    return false;
  }
  // Opened here rather than by giflib, which would make the file readable by its owner only.
  const int fd = CreateFileForWriting(path);
  if (fd < 0) {
    SetError(error, path + ": " + std::strerror(errno));
    state_.reset();
    return false;
  }
  int code = 0;
  state_->gif = EGifOpenFileHandle(fd, &code);
  if (state_->gif == nullptr) {
    close(fd);
    state_.reset();
    SetError(error, Reason(path, code));
    return false;
  }
  ColorMapObject* colours = SurfaceColourMap();
  if (colours == nullptr) {
    SetError(error, Reason(path, E_GIF_ERR_NOT_ENOUGH_MEM));
    Abandon();
    return false;
  }
  EGifSetGifVersion(state_->gif, true);
  const bool started =
      EGifPutScreenDesc(state_->gif, size.width, size.height, 8, 0, colours) == GIF_OK;
  GifFreeMapObject(colours);
  if (!started || !PutLoopForever(state_->gif)) {
    SetError(error, Reason(path, state_->gif->Error));
    Abandon();
    return false;
  }
  return true;
}

bool GifWriter::Put(const std::uint8_t* pixels, int delay_cs, std::string* error) {
  if (state_ == nullptr) {
    SetError(error, "no GIF is open");
    return false;
  }
  State& s = *state_;
  Rectangle changed{0, 0, kScreenWidth, kScreenHeight};
  if (s.any_frame) changed = ChangedOnSurface(s.before.data(), pixels);
  // Every GIF frame needs an image: an unchanged frame stores one pixel.
  Rectangle area{0, 0, 1, 1};
  if (changed.width > 0) {
    const auto first_at = [](const std::vector<int>& from, int source) {
      return static_cast<int>(std::lower_bound(from.begin(), from.end(), source) - from.begin());
    };
    const auto end_at = [](const std::vector<int>& from, int source) {
      return static_cast<int>(std::upper_bound(from.begin(), from.end(), source) - from.begin());
    };
    area.left = first_at(s.source_x, changed.left);
    area.width = end_at(s.source_x, changed.left + changed.width - 1) - area.left;
    area.top = first_at(s.source_y, changed.top);
    area.height = end_at(s.source_y, changed.top + changed.height - 1) - area.top;
  }
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.DelayTime = std::clamp(delay_cs, 0, 0xFFFF);
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const int length = static_cast<int>(EGifGCBToExtension(&control, extension));
  bool written = EGifPutExtension(s.gif, GRAPHICS_EXT_FUNC_CODE, length, extension) == GIF_OK &&
                 EGifPutImageDesc(s.gif, area.left, area.top, area.width, area.height, false,
                                  nullptr) == GIF_OK;
  int scaled_row = -1;
  for (int y = area.top; written && y < area.top + area.height; ++y) {
    const int row = s.source_y[y];
    if (row != scaled_row) {
      const std::uint8_t* source = pixels + row * kScreenWidth;
      for (int x = area.left; x < area.left + area.width; ++x)
        s.line[x - area.left] = source[s.source_x[x]];
      scaled_row = row;
    }
    written = EGifPutLine(s.gif, s.line.data(), area.width) == GIF_OK;
  }
  if (!written) {
    SetError(error, Reason(s.path, s.gif->Error));
    return false;
  }
  std::memcpy(s.before.data(), pixels, kSurfaceBytes);
  s.any_frame = true;
  return true;
}

bool GifWriter::Close(std::string* error) {
  if (state_ == nullptr) {
    SetError(error, "no GIF is open");
    return false;
  }
  const std::string path = state_->path;
  const bool any_frame = state_->any_frame;
  int code = 0;
  // Closing flushes the buffered bytes, so a full disk may only show here; it frees the file's
  // state even when it fails.
  const bool closed = EGifCloseFile(state_->gif, &code) == GIF_OK;
  state_.reset();
  if (!closed) {
    SetError(error, Reason(path, code));
    return false;
  }
  if (!any_frame) {
    SetError(error, path + ": nothing to write");
    return false;
  }
  return true;
}

void GifWriter::Abandon() {
  if (state_ == nullptr) return;
  int ignored = 0;
  if (state_->gif != nullptr) EGifCloseFile(state_->gif, &ignored);
  state_.reset();
}

GifFrame SurfaceGifFrame(int delay_cs) {
  const std::uint8_t* pixels = SurfacePixels();
  return {std::vector<std::uint8_t>(pixels, pixels + kSurfaceBytes), delay_cs};
}

bool WriteSurfaceGif(const std::string& path, const std::vector<GifFrame>& frames, GifSize size,
                     std::string* error) {
  if (frames.empty()) {
    SetError(error, path + ": nothing to write");
    return false;
  }
  GifWriter writer;
  if (!writer.Open(path, size, error)) return false;
  for (const GifFrame& frame : frames)
    if (!writer.Put(frame.pixels.data(), frame.delay_cs, error)) return false;
  return writer.Close(error);
}
