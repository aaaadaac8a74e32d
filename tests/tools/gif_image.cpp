/*
 * Reads a GIF into one full picture of palette indices per frame, and scales a 320 x 200 index
 * picture to compare with such a frame. ReadGifImage loads the file through giflib, then Decode
 * copies out what it needs before the handle is closed. No step looks up colours, so equality
 * means equal indices.
 */
#include "tests/tools/gif_image.h"

#include <gif_lib.h>

#include <cstring>

namespace {

// The NETSCAPE2.0 block counts only with its 3-byte data block right after it: id 1, then the loop
// count, where 0 means endless.
bool LoopsForever(const SavedImage& image) {
  for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
    const ExtensionBlock& name = image.ExtensionBlocks[i];
    const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
    if (name.Function == APPLICATION_EXT_FUNC_CODE && name.ByteCount == 11 &&
        std::memcmp(name.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3)
      return data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
  }
  return false;
}

GifImage Decode(GifFileType* gif) {
  GifImage image;
  image.width = gif->SWidth;
  image.height = gif->SHeight;
  if (gif->SColorMap != nullptr)
    for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
      const GifColorType& c = gif->SColorMap->Colors[i];
      image.palette.push_back({c.Red, c.Green, c.Blue});
    }
  // One canvas serves all frames: each rectangle overwrites its part, and every frame keeps its
  // own copy.
  std::vector<std::uint8_t> shown(std::size_t(image.width) * image.height, gif->SBackGroundColor);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& saved = gif->SavedImages[i];
    if (i == 0) image.loops_forever = LoopsForever(saved);
    // Zeroed, so a frame without a graphics control block reports delay 0 and disposal 0.
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& desc = saved.ImageDesc;
    for (int y = 0; y < desc.Height; ++y)
      for (int x = 0; x < desc.Width; ++x)
        shown[std::size_t(desc.Top + y) * image.width + desc.Left + x] =
            saved.RasterBits[std::size_t(y) * desc.Width + x];
    image.frames.push_back({control.DelayTime, control.DisposalMode, desc.Left, desc.Top,
                            desc.Width, desc.Height, shown});
  }
  return image;
}

}  // namespace

std::optional<GifImage> ReadGifImage(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return std::nullopt;
  std::optional<GifImage> image;
  if (DGifSlurp(gif) == GIF_OK) image = Decode(gif);
  DGifCloseFile(gif, &error);
  return image;
}

std::vector<std::uint8_t> FourThreeOf(const std::vector<std::uint8_t>& pixels) {
  // Output row 17 takes source row 5 * 1 + kRowPattern[5] = 7; the last, 479, takes 195 + 4 = 199.
  static constexpr int kRowPattern[12] = {0, 0, 1, 1, 1, 2, 2, 3, 3, 3, 4, 4};
  std::vector<std::uint8_t> shown(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      shown[std::size_t(y) * 640 + x] =
          pixels[std::size_t(5 * (y / 12) + kRowPattern[y % 12]) * 320 + x / 2];
  return shown;
}
