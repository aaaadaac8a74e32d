// The floor for text: the pixels DrawText leaves, written by plain scalar loops from 16-bit column
// masks converted beforehand (blank glyphs and blank columns passed over, only set bits visited),
// with no rounding, clipping, current point or display. Only for texts wholly on the surface.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "bench/bench_support.h"
#include "widgets/font.h"

namespace bench {

using ReferenceFont = std::array<std::array<std::uint16_t, kGlyphColumns>, kFontCodes>;

// FontTable's masks as 16-bit integers (the loaded font's all fit).
ReferenceFont ConvertFontTable();

// Draws `texts` into `pixels` (320 x 200, row by row) and gives the number of pixel bytes written.
std::int64_t ReferenceRedraw(std::uint8_t* pixels, const std::vector<PlacedText>& texts,
                             const ReferenceFont& font);

// The real floor of a redraw: its pixel stores, in order, as offsets into the surface and the
// value each writes, worked out beforehand (from the reference writer), then only stored.
struct BareStores {
  std::vector<std::uint32_t> offsets;
  std::vector<std::uint8_t> values;
};
BareStores StoresOf(const std::vector<PlacedText>& texts, const ReferenceFont& font);
void WriteBareStores(std::uint8_t* pixels, const BareStores& stores);

}  // namespace bench
