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

bool StampCells(Point top_left, int cell_width, int height, const CellStamp* const* cells,
                int count, int colour, int shadow) {
  if (count <= 0) return true;
  const bool shadowed = shadow != -1;
  const int right = top_left.x + cell_width * count - 1 + (shadowed ? 1 : 0);
  const int bottom = top_left.y + height - 1 + (shadowed ? 1 : 0);
  if (!IsOnSurface(top_left.x, top_left.y) || !IsOnSurface(right, bottom)) return false;
  std::uint8_t* cell = WritablePixels() + top_left.y * kScreenWidth + top_left.x;
  const std::uint8_t ink = ColourByte(colour);
  const std::uint8_t shade = ColourByte(shadow);
  for (int i = 0; i < count; ++i, cell += cell_width) {
    const CellStamp& stamp = *cells[i];
    if (shadowed) {
      std::uint8_t* const shadow_cell = cell + kShadowOffset;
      for (int k = 0; k < stamp.count; ++k) shadow_cell[stamp.offsets[k]] = shade;
    }
    for (int k = 0; k < stamp.count; ++k) cell[stamp.offsets[k]] = ink;
  }
  FinishDrawing(PixelPoint{top_left.x + cell_width * count - 1, top_left.y + height - 1});
  return true;
}
