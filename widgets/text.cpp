// Text drawing. Each glyph column is one vertical styled line whose style is the column's mask,
// so ink replaces what is beneath and 0 bits stay transparent.
//
// Text is most of what the menus draw, and the same texts again on every key. A text's pixels are
// put together from its converted glyphs' once and cached, keyed by the text, so drawing it again
// is a lookup and its stores. The font's writers clear the cache (widgets/font.cpp), so a drawing
// never has to compare anything with the font table.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/draw/surface.h"
#include "platform/host/numbers/numbers.h"
#include "widgets/font.h"
#include "widgets/glyphs.h"
#include "widgets/text.h"

namespace {

// The most glyphs taken to the surface in one row of columns; a longer text goes in several rows
// end to end, which are the same lines in the same order.
constexpr std::size_t kGlyphsPerRow = 64;

// The text cache: the pixels of recent texts, so that drawing a text again is a lookup and its
// stores instead of putting its glyphs' pixels together again. Direct-mapped: a text's hash picks
// its one entry, and a new text there replaces the old. Texts on the surface are at most 40
// glyphs; one with more pixels than kMostCachedPixels (more than a description's) is put together
// afresh at each drawing.
constexpr std::size_t kCacheEntries = 128;
constexpr std::size_t kMostCachedLength = 40;
constexpr int kMostCachedPixels = 512;

struct CacheEntry {
  std::uint8_t length = 0;  // 0: empty
  std::uint16_t count = 0;
  std::int16_t first_column = 0;
  std::int16_t last_column = 0;
  std::array<char, kMostCachedLength> text{};
  std::array<std::uint16_t, kMostCachedPixels> offsets{};
};

struct {
  std::array<CacheEntry, kCacheEntries> entries{};
  std::array<std::uint16_t, kMostCachedLength * kGlyphColumns * kGlyphHeight> scratch{};
} text_cache = {};

PixelStamp StampOfEntry(const CacheEntry& entry) {
  return PixelStamp{entry.offsets.data(), entry.count, entry.first_column, entry.last_column};
}

}  // namespace

void ClearTextCache() {
  for (CacheEntry& entry : text_cache.entries) entry.length = 0;
}

namespace {

// Whether every line of the text has its coordinates within 16 bits; otherwise a line fails, even
// a blank one, and the text is drawn column by column to fail at that line.
bool TextFitsIn16Bits(Point origin, std::size_t length) {
  const long long right = origin.x + kGlyphColumns * static_cast<long long>(length);  // shadow
  const long long bottom = origin.y + kGlyphHeight;
  return origin.x >= -32768 && right <= 32767 && origin.y >= -32768 && bottom <= 32767;
}

// FNV-1a over the text's bytes.
CacheEntry& EntryFor(std::string_view text) {
  std::uint32_t hash = 2166136261u;
  for (const char byte : text) hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619u;
  return text_cache.entries[hash % kCacheEntries];
}

bool IsHit(const CacheEntry& entry, std::string_view text) {
  return entry.length == text.size() &&
         std::memcmp(entry.text.data(), text.data(), text.size()) == 0;
}

// On a miss: the pixels of a text of 1 to kMostCachedLength glyphs, all converted, put together
// from its glyphs' side by side, and cached in `entry` when they are few enough.
PixelStamp FillEntry(CacheEntry& entry, std::string_view text) {
  int count = 0;
  int first_column = kMostCachedLength * kGlyphColumns;
  int last_column = -1;
  std::uint16_t* const scratch = text_cache.scratch.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const CellStamp& glyph = ConvertedStamp(GlyphIndex(static_cast<unsigned char>(text[i])));
    if (glyph.count == 0) continue;
    const int left = kGlyphColumns * static_cast<int>(i);
    first_column = std::min(first_column, left + glyph.first_column);
    last_column = left + glyph.last_column;
    for (int k = 0; k < glyph.count; ++k)
      scratch[count++] = static_cast<std::uint16_t>(glyph.offsets[k] + left);
  }
  const PixelStamp made{scratch, count, first_column, last_column};
  if (count > kMostCachedPixels) return made;
  entry.length = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), entry.text.begin());
  entry.count = static_cast<std::uint16_t>(count);
  entry.first_column = static_cast<std::int16_t>(first_column);
  entry.last_column = static_cast<std::int16_t>(last_column);
  std::copy_n(scratch, count, entry.offsets.begin());
  return StampOfEntry(entry);
}

// Every column drawn, blank or not, its mask converted as it is drawn: a mask outside 16 bits
// fails with "Overflow" after the columns before it and before its own column and shadow.
void DrawTextColumnByColumn(Point origin, int colour, int shadow, std::string_view text) {
  for (std::size_t position = 0; position < text.size(); ++position) {
    const auto& values = FontTable()[GlyphIndex(static_cast<unsigned char>(text[position]))];
    const int cell_left = origin.x + kGlyphColumns * static_cast<int>(position);
    for (int column = 0; column < kGlyphColumns; ++column) {
      const auto style = static_cast<std::uint16_t>(ToInt16(values[column]));
      StyledColumns(Point{cell_left + column, origin.y}, kGlyphHeight, colour, shadow, &style, 1);
    }
  }
}

// The glyphs' converted styles side by side as styled columns, which clip, kGlyphsPerRow glyphs
// at a time.
void DrawConvertedColumns(Point origin, int colour, int shadow, std::string_view text) {
  std::array<std::uint16_t, kGlyphsPerRow * kGlyphColumns> columns;
  for (std::size_t first = 0; first < text.size(); first += kGlyphsPerRow) {
    const std::size_t glyphs = std::min(kGlyphsPerRow, text.size() - first);
    for (std::size_t i = 0; i < glyphs; ++i) {
      const auto& styles = ConvertedStyles(GlyphIndex(static_cast<unsigned char>(text[first + i])));
      std::copy(styles.begin(), styles.end(), columns.begin() + i * kGlyphColumns);
    }
    StyledColumns(Point{origin.x + kGlyphColumns * static_cast<int>(first), origin.y}, kGlyphHeight,
                  colour, shadow, columns.data(), static_cast<int>(glyphs) * kGlyphColumns);
  }
}

// A text drawn from its glyphs, on a miss or when the cache does not apply.
[[gnu::noinline]] void DrawFromGlyphs(Point origin, int colour, int shadow, std::string_view text,
                                      CacheEntry* entry) {
  if (!TextFitsIn16Bits(origin, text.size()) || !ConvertGlyphsOf(text)) {
    DrawTextColumnByColumn(origin, colour, shadow, text);
    return;
  }
  const int width = kGlyphColumns * static_cast<int>(text.size());
  if (entry == nullptr ||
      !StampPixels(origin, width, kGlyphHeight, FillEntry(*entry, text), colour, shadow))
    DrawConvertedColumns(origin, colour, shadow, text);
}

}  // namespace

// A cached text's glyphs were all converted when it was cached: the font table has not been
// written since, or the cache would have been cleared. A text outside 16 bits fails at its first
// line before any glyph is looked at, so that is tested before the lookup.
void DrawText(int x, int y, int colour, int shadow, std::string_view text) {
  if (text.empty()) return;
  const Point origin{x, y};
  if (text.size() > kMostCachedLength || !TextFitsIn16Bits(origin, text.size())) {
    DrawFromGlyphs(origin, colour, shadow, text, nullptr);
    return;
  }
  CacheEntry& entry = EntryFor(text);
  if (!IsHit(entry, text)) {
    DrawFromGlyphs(origin, colour, shadow, text, &entry);
    return;
  }
  const int width = kGlyphColumns * static_cast<int>(text.size());
  if (!StampPixels(origin, width, kGlyphHeight, StampOfEntry(entry), colour, shadow))
    DrawConvertedColumns(origin, colour, shadow, text);
}

// A position outside int's range is outside 16 bits as well: it fails here as the text's first
// line would, with nothing drawn.
void DrawText(double x, double y, int colour, int shadow, std::string_view text) {
  if (text.empty()) return;
  const auto whole = [](double value) {
    const double rounded = RoundHalfEven(value);
    return rounded >= -2147483648.0 && rounded <= 2147483647.0 ? static_cast<int>(rounded)
                                                               : int{ToInt16(rounded)};
  };
  const int left = whole(x);
  DrawText(left, whole(y), colour, shadow, text);
}
