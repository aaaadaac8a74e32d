// Cells drawn from the offsets of their set pixels, for text: the stores a glyph's columns come to,
// worked out once per glyph instead of walking its style bits on every drawing.
//
// Drawn as styled columns, each column's shadow goes just before its ink, so where the two meet
// the ink wins. A shadow lands one column right of its ink, so it can only meet the ink of a
// later column, which is drawn after it either way: writing a cell's whole shadow, then its whole
// ink, leaves the same pixels.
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
    for (unsigned bits = styles[column] & rows_mask; bits != 0; bits &= bits - 1) {
      const int row = 15 - std::countr_zero(bits);
      stamp.offsets[stamp.count++] = static_cast<std::uint16_t>(row * kScreenWidth + column);
    }
  }
  return stamp;
}

// Blank cells set no pixel, so only the inked ones have to lie on the surface; the whole block
// must still be within 16 bits, where no line of it could fail.
bool StampCells(Point top_left, int cell_width, int height, const CellStamp* const* cells,
                int count, int colour, int shadow) {
  if (count <= 0) return true;
  const int extra = shadow != -1 ? 1 : 0;
  const long long block_right = top_left.x + static_cast<long long>(cell_width) * count - 1;
  const long long block_bottom = top_left.y + static_cast<long long>(height) - 1;
  if (top_left.x < -32768 || block_right + extra > 32767 || top_left.y < -32768 ||
      block_bottom + extra > 32767)
    return false;
  int first_inked = 0;
  while (first_inked < count && cells[first_inked]->count == 0) ++first_inked;
  int last_inked = count - 1;
  while (last_inked >= first_inked && cells[last_inked]->count == 0) --last_inked;
  if (first_inked <= last_inked) {
    const int left = top_left.x + cell_width * first_inked;
    const int right = top_left.x + cell_width * (last_inked + 1) - 1 + extra;
    const int bottom = static_cast<int>(block_bottom) + extra;
    if (!IsOnSurface(left, top_left.y) || !IsOnSurface(right, bottom)) return false;
  }
  const std::uint8_t ink = ColourByte(colour);
  const std::uint8_t shade = ColourByte(shadow);
  for (int i = first_inked; i <= last_inked; ++i) {
    const CellStamp& stamp = *cells[i];
    std::uint8_t* const cell =
        WritablePixels() + top_left.y * kScreenWidth + top_left.x + cell_width * i;
    if (extra != 0) {
      std::uint8_t* const shadow_cell = cell + kShadowOffset;
      for (int k = 0; k < stamp.count; ++k) shadow_cell[stamp.offsets[k]] = shade;
    }
    for (int k = 0; k < stamp.count; ++k) cell[stamp.offsets[k]] = ink;
  }
  FinishDrawing(PixelPoint{static_cast<int>(block_right), static_cast<int>(block_bottom)});
  return true;
}
