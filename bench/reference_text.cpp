/*
 * Turns placed texts into single-byte stores by walking the set bits of each glyph's column masks.
 * One template walk serves two uses: it writes straight into pixels, or records offsets and values
 * that a bare loop replays later. The masks are converted from the font table beforehand, so the
 * font must be loaded by then. No offset is checked against the surface, and a shadow reaches one
 * pixel further right and down than its text.
 */
#include "bench/reference_text.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "platform/draw/surface.h"

namespace bench {

namespace {

constexpr unsigned kUsedBits = 0xFF80;  // the nine rows of a glyph column

// Rows top to bottom take bits 15 down to 7; only the set bits are visited. `Store` writes one.
template <typename Store>
std::int64_t WriteColumn(int x, int top, std::uint8_t colour, std::uint16_t mask, Store& store) {
  std::int64_t written = 0;
  const int column = top * kScreenWidth + x;
  // Clearing the lowest set bit each time visits rows bottom to top: mask 0x8080 stores row 8 (bit
  // 7), then row 0 (bit 15).
  for (unsigned bits = mask & kUsedBits; bits != 0; bits &= bits - 1) {
    store(column + (15 - std::countr_zero(bits)) * kScreenWidth, colour);
    ++written;
  }
  return written;
}

// A glyph whose eight masks are all 0, tested as two 64-bit words.
bool IsBlank(const std::array<std::uint16_t, kGlyphColumns>& masks) {
  std::uint64_t words[2];
  std::memcpy(words, masks.data(), sizeof words);
  return (words[0] | words[1]) == 0;
}

}  // namespace

ReferenceFont ConvertFontTable() {
  ReferenceFont font{};
  // Rounding keeps a table value a hair under a whole number from losing one, as a plain cast
  // would.
  for (int code = 0; code < kFontCodes; ++code)
    for (int column = 0; column < kGlyphColumns; ++column)
      font[code][column] = static_cast<std::uint16_t>(std::lrint(FontTable()[code][column]));
  return font;
}

namespace {

template <typename Store>
std::int64_t Redraw(const std::vector<PlacedText>& texts, const ReferenceFont& font, Store store) {
  std::int64_t written = 0;
  for (const PlacedText& t : texts) {
    for (std::size_t position = 0; position < t.text.size(); ++position) {
      const auto code = static_cast<unsigned char>(t.text[position]);
      const auto& masks = font[code < kFirstFontCode ? 0 : code - kFirstFontCode];
      if (IsBlank(masks)) continue;
      for (int column = 0; column < kGlyphColumns; ++column) {
        const std::uint16_t mask = masks[column];
        if (mask == 0) continue;
        const int x = t.x + kGlyphColumns * static_cast<int>(position) + column;
        // Shadow goes before ink and columns run left to right, so where a column's shadow meets
        // the next column's ink, the ink is stored last and stays.
        if (t.shadow != -1)
          written += WriteColumn(x + 1, t.y + 1, static_cast<std::uint8_t>(t.shadow), mask, store);
        written += WriteColumn(x, t.y, static_cast<std::uint8_t>(t.colour), mask, store);
      }
    }
  }
  return written;
}

}  // namespace

std::int64_t ReferenceRedraw(std::uint8_t* pixels, const std::vector<PlacedText>& texts,
                             const ReferenceFont& font) {
  return Redraw(texts, font, [pixels](int offset, std::uint8_t value) { pixels[offset] = value; });
}

// Pixels stored twice are recorded twice, so replaying in order leaves the same final values.
BareStores StoresOf(const std::vector<PlacedText>& texts, const ReferenceFont& font) {
  BareStores stores;
  Redraw(texts, font, [&stores](int offset, std::uint8_t value) {
    stores.offsets.push_back(static_cast<std::uint32_t>(offset));
    stores.values.push_back(value);
  });
  return stores;
}

void WriteBareStores(std::uint8_t* pixels, const BareStores& stores) {
  const std::size_t count = stores.offsets.size();
  const std::uint32_t* offsets = stores.offsets.data();
  const std::uint8_t* values = stores.values.data();
  for (std::size_t i = 0; i < count; ++i) pixels[offsets[i]] = values[i];
}

}  // namespace bench
