// Stamps, for text: a picture as the list of the offsets of its set pixels (what is elsewhere
// called a compiled or offset-list sprite), worked out once from a glyph's styled columns instead
// of walking style bits on every drawing. The text cache (widgets/text.cpp) holds a text's stamp.
//
// Drawn as styled columns, each column's shadow goes just before its ink, so where the two meet
// the ink wins. A shadow lands one column right of its ink, so it can only meet the ink of a
// later column: taking the pixels column by column and writing each one's shadow, then its ink,
// leaves the same pixels, whatever the order of the rows within a column.
#include <bit>

#include "platform/draw/surface.h"
#include "platform/draw/surface_internal.h"

namespace {

constexpr int kShadowOffset = kScreenWidth + 1;  // one pixel right and one down

}  // namespace

CellStamp StampOfColumns(const std::uint16_t* styles, int columns, int height) {
  CellStamp stamp;
  const unsigned rows_mask = height >= 16 ? 0xFFFFu : (0xFFFFu << (16 - height)) & 0xFFFFu;
  for (int column = 0; column < columns && column < kStampMostColumns; ++column) {
    if ((styles[column] & rows_mask) != 0) {
      if (stamp.count == 0) stamp.first_column = static_cast<std::int8_t>(column);
      stamp.last_column = static_cast<std::int8_t>(column);
    }
    for (unsigned bits = styles[column] & rows_mask; bits != 0; bits &= bits - 1) {
      const int row = 15 - std::countr_zero(bits);
      stamp.offsets[stamp.count++] = static_cast<std::uint16_t>(row * kScreenWidth + column);
    }
  }
  return stamp;
}

namespace {

// Stores each pixel's shadow before its ink; `shade` is unused without a shadow.
void StorePixels(std::uint8_t* origin, const PixelStamp& stamp, std::uint8_t ink,
                 std::uint8_t shade, bool with_shadow) {
  // Locals: a byte store could alias the stamp, which would reload its fields at every pixel.
  const std::uint16_t* const offsets = stamp.offsets;
  const int count = stamp.count;
  if (with_shadow) {
    // Unrolled by four: four offsets are read before their eight stores, which then need no reload
    // between them.
    int k = 0;
    for (; k + 4 <= count; k += 4) {
      const unsigned a = offsets[k], b = offsets[k + 1], c = offsets[k + 2], d = offsets[k + 3];
      origin[a + kShadowOffset] = shade;
      origin[a] = ink;
      origin[b + kShadowOffset] = shade;
      origin[b] = ink;
      origin[c + kShadowOffset] = shade;
      origin[c] = ink;
      origin[d + kShadowOffset] = shade;
      origin[d] = ink;
    }
    for (; k < count; ++k) {
      const unsigned a = offsets[k];
      origin[a + kShadowOffset] = shade;
      origin[a] = ink;
    }
  } else {
    for (int k = 0; k < count; ++k) origin[offsets[k]] = ink;
  }
}

}  // namespace

// The block's 16-bit tests were made by the caller, so only the stamp's two corners are left to
// test, once, before the stores. A stamp without a pixel (a text of blanks, as most of a list's
// empty slots are) needs no room on the surface and has nothing to store.
bool StampPixels(Point top_left, int width, int height, const PixelStamp& stamp, int colour,
                 int shadow) {
  const int right = top_left.x + width - 1;
  const int bottom = top_left.y + height - 1;
  if (stamp.count > 0) {
    const bool with_shadow = shadow != -1;
    const int extra = with_shadow ? 1 : 0;
    if (!IsOnSurface(top_left.x + stamp.first_column, top_left.y) ||
        !IsOnSurface(top_left.x + stamp.last_column + extra, bottom + extra))
      return false;
    StorePixels(WritablePixels() + top_left.y * kScreenWidth + top_left.x, stamp,
                ColourByte(colour), with_shadow ? ColourByte(shadow) : 0, with_shadow);
  }
  FinishDrawing(PixelPoint{right, bottom});
  return true;
}
