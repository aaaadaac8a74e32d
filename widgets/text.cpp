// Text drawing. Each glyph column is one vertical styled line whose style is the column's mask,
// so ink replaces what is beneath and 0 bits stay transparent.
//
// Text is most of what the menus draw, and the same texts again on every key. A text's pixels are
// put together from its converted glyphs' once and kept in a small table keyed by the text, so
// drawing it again is a lookup and its stores. The table is forgotten wherever the font table is
// written, so a drawing never has to compare anything with the font table.
#include <algorithm>
#include <array>
#include <bit>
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

// The pixels of recent texts: each text's entry is one cache line holding the text and where its
// pixels lie in a shared pool, in one of the four slots of the set its hash picks (a newer text
// takes the slots of a full set over in turn). Four ways, because a screen's 64 texts hashed
// into single slots would nearly always have some that share one and put each other out on every
// redraw. The pool is filled in the order texts are first drawn, so a redraw, which draws the same
// texts in the same order, reads its pixels front to back as one stream instead of a line or two
// scattered over a large table for every text. A full pool forgets every text and fills again
// from the start. Each entry also names the one drawn after it last time, and a drawing first
// tries that one, so a redraw finds each text without working out its set. Texts on the surface
// are at most 40 glyphs; one with more pixels than kMostKeptPixels (more than a description's) is
// put together afresh at each drawing.
constexpr std::size_t kTextSets = 128;
constexpr std::size_t kSetSlots = 4;
constexpr std::size_t kMostKeptLength = 40;
constexpr int kMostKeptPixels = 512;
constexpr std::size_t kPoolOffsets = 32768;

struct alignas(64) KeptText {
  std::uint8_t length = 0;  // 0: an empty slot
  std::uint16_t count = 0;
  std::uint32_t first_offset = 0;  // in the pool
  std::int16_t first_column = 0;
  std::int16_t last_column = 0;
  KeptText* next = nullptr;  // the text drawn after this one last time; checked before use
  std::array<std::uint64_t, (kMostKeptLength + 7) / 8> words{};  // the text, as WordsOf reads it
};

struct {
  std::array<std::array<KeptText, kSetSlots>, kTextSets> sets{};
  std::array<std::uint8_t, kTextSets> next_taken{};  // the slot a full set gives up next
  std::array<std::uint16_t, kPoolOffsets> pool{};
  std::size_t pool_used = 0;
  KeptText* last_drawn = nullptr;
  std::array<std::uint16_t, kMostKeptLength * kGlyphColumns * kGlyphHeight> scratch{};
} text_cache = {};

PixelStamp StampOfKept(const KeptText& kept) {
  return PixelStamp{text_cache.pool.data() + kept.first_offset, kept.count, kept.first_column,
                    kept.last_column};
}

void NoteDrawn(KeptText* kept) {
  if (text_cache.last_drawn != nullptr) text_cache.last_drawn->next = kept;
  text_cache.last_drawn = kept;
}

}  // namespace

void ForgetKeptTexts() {
  for (auto& set : text_cache.sets)
    for (KeptText& slot : set) slot.length = 0;
  text_cache.pool_used = 0;
  text_cache.last_drawn = nullptr;
}

namespace {

// Whether every line of the text has its coordinates within 16 bits; otherwise a line fails, even
// a blank one, and the text is drawn column by column to fail at that line.
bool TextFitsIn16Bits(Point origin, std::size_t length) {
  const long long right = origin.x + kGlyphColumns * static_cast<long long>(length);  // shadow
  const long long bottom = origin.y + kGlyphHeight;
  return origin.x >= -32768 && right <= 32767 && origin.y >= -32768 && bottom <= 32767;
}

// A text of 1 to kMostKeptLength bytes read as words, straight from its bytes: its whole 8-byte
// words, then the bytes left over in one word. Two texts of the same length are the same text
// exactly when their words are. They are read once per drawing, for the text's set and for
// comparing it with the set's slots. No load reaches across an 8-byte boundary of the text, so
// one that follows a text just written a word at a time (as CountText does) takes its bytes
// straight from that one store instead of waiting for several to land.
struct TextWords {
  std::array<std::uint64_t, (kMostKeptLength + 7) / 8> words;
  std::size_t count;
};

[[gnu::always_inline]] inline std::uint64_t Load(const char* bytes, std::size_t size) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, size);
  return word;
}

// Under 8 bytes, two loads that overlap (or three bytes) set every byte in its place, the first
// byte lowest as a little-endian load puts it; a byte that two of them set is the same byte.
[[gnu::always_inline]] inline std::uint64_t ShortWord(std::string_view text) {
  const std::size_t size = text.size();
  const char* const bytes = text.data();
  if constexpr (std::endian::native != std::endian::little) {
    std::uint64_t word = 0;
    for (std::size_t k = 0; k < size; ++k)
      word |= std::uint64_t{static_cast<unsigned char>(bytes[k])} << (8 * k);
    return word;
  }
  if (size >= 4) return Load(bytes, 4) | Load(bytes + size - 4, 4) << (8 * (size - 4));
  const std::size_t middle = size / 2;
  return Load(bytes, 1) | Load(bytes + middle, 1) << (8 * middle) |
         Load(bytes + size - 1, 1) << (8 * (size - 1));
}

[[gnu::always_inline]] inline TextWords WordsOf(std::string_view text) {
  TextWords read;
  const std::size_t whole = text.size() / 8;
  for (std::size_t i = 0; i < whole; ++i) read.words[i] = Load(text.data() + 8 * i, 8);
  read.count = whole;
  if (text.size() % 8 != 0) read.words[read.count++] = ShortWord(text.substr(8 * whole));
  return read;
}

// A multiply per word, the set taken from the top bits, which every bit of every word reaches.
std::size_t SetOf(const TextWords& read, std::size_t length) {
  std::uint64_t hash = length;
  for (std::size_t i = 0; i < read.count; ++i) hash = (hash ^ read.words[i]) * 0x9E3779B97F4A7C15u;
  return static_cast<std::size_t>(hash >> (64 - std::countr_zero(kTextSets)));
}

bool HoldsText(const KeptText& slot, const TextWords& read, std::size_t length) {
  if (slot.length != length) return false;
  for (std::size_t i = 0; i < read.count; ++i)
    if (slot.words[i] != read.words[i]) return false;
  return true;
}

KeptText* KeptTextOf(const TextWords& read, std::size_t length, std::size_t set_index) {
  for (KeptText& slot : text_cache.sets[set_index])
    if (HoldsText(slot, read, length)) return &slot;
  return nullptr;
}

// An empty slot of the set, or else the one whose turn it is to be given up.
KeptText& SlotToKeep(std::size_t set_index) {
  auto& set = text_cache.sets[set_index];
  for (KeptText& slot : set)
    if (slot.length == 0) return slot;
  std::uint8_t& next = text_cache.next_taken[set_index];
  KeptText& taken = set[next];
  next = static_cast<std::uint8_t>((next + 1) % kSetSlots);
  return taken;
}

// The pixels of a text of at most kMostKeptLength glyphs, all converted: its glyphs' side by side,
// kept in the text's slot when they fit there.
PixelStamp StampOfText(std::string_view text, const TextWords& read, std::size_t set_index) {
  int count = 0;
  int first_column = kMostKeptLength * kGlyphColumns;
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
  if (count > kMostKeptPixels) return made;
  const auto stored = static_cast<std::size_t>(count);
  if (text_cache.pool_used + stored > kPoolOffsets) ForgetKeptTexts();
  KeptText& slot = SlotToKeep(set_index);
  slot.length = static_cast<std::uint8_t>(text.size());
  slot.first_offset = static_cast<std::uint32_t>(text_cache.pool_used);
  std::copy_n(read.words.begin(), read.count, slot.words.begin());
  slot.count = static_cast<std::uint16_t>(count);
  slot.first_column = static_cast<std::int16_t>(first_column);
  slot.last_column = static_cast<std::int16_t>(last_column);
  std::copy_n(scratch, stored, text_cache.pool.begin() + text_cache.pool_used);
  text_cache.pool_used += stored;
  NoteDrawn(&slot);
  return StampOfKept(slot);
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

// A text not kept, or drawn without a lookup: empty, outside 16 bits, or longer than any kept.
[[gnu::noinline]] void DrawTextNotKept(Point origin, int colour, int shadow, std::string_view text,
                                       const TextWords* read, std::size_t set_index) {
  if (text.empty()) return;
  if (!TextFitsIn16Bits(origin, text.size()) || !ConvertGlyphsOf(text)) {
    DrawTextColumnByColumn(origin, colour, shadow, text);
    return;
  }
  const int width = kGlyphColumns * static_cast<int>(text.size());
  if (read == nullptr || !StampPixels(origin, width, kGlyphHeight,
                                      StampOfText(text, *read, set_index), colour, shadow))
    DrawConvertedColumns(origin, colour, shadow, text);
}

// A kept text's glyphs were all converted when it was put together: the table has not been
// written since, or it would have been forgotten. Its line, shadow included, was tested to lie
// within 16 bits before it was looked up.
[[gnu::always_inline]] inline void DrawKept(Point origin, int colour, int shadow,
                                            std::string_view text, const KeptText& kept) {
  const int width = kGlyphColumns * static_cast<int>(text.size());
  if (!StampPixels(origin, width, kGlyphHeight, StampOfKept(kept), colour, shadow))
    DrawConvertedColumns(origin, colour, shadow, text);
}

// A text outside 16 bits fails at its first line before any glyph is looked at, so that comes
// first.
[[gnu::noinline]] void DrawTextLookedUp(Point origin, int colour, int shadow,
                                        std::string_view text) {
  if (text.size() - 1 >= kMostKeptLength || !TextFitsIn16Bits(origin, text.size())) {
    DrawTextNotKept(origin, colour, shadow, text, nullptr, 0);
    return;
  }
  const TextWords read = WordsOf(text);
  const std::size_t set_index = SetOf(read, text.size());
  KeptText* const found = KeptTextOf(read, text.size(), set_index);
  if (found == nullptr) {
    DrawTextNotKept(origin, colour, shadow, text, &read, set_index);
    return;
  }
  NoteDrawn(found);
  DrawKept(origin, colour, shadow, text, *found);
}

// Whether the kept text is `text`, of 1 to 16 bytes, its words read as WordsOf reads them.
[[gnu::always_inline]] inline bool HoldsShortText(const KeptText& kept, std::string_view text) {
  if (kept.length != text.size()) return false;
  if (text.size() < 8) return kept.words[0] == ShortWord(text);
  if (kept.words[0] != Load(text.data(), 8)) return false;
  if (text.size() == 8) return true;
  const std::string_view rest = text.substr(8);
  return kept.words[1] == (rest.size() == 8 ? Load(rest.data(), 8) : ShortWord(rest));
}

}  // namespace

// A redraw draws the texts of the last in the same order, so the text drawn after the last one
// the last time is tried first, compared in registers: most drawings are that and their stores.
void DrawText(int x, int y, int colour, int shadow, std::string_view text) {
  const Point origin{x, y};
  KeptText* const predicted =
      text_cache.last_drawn != nullptr ? text_cache.last_drawn->next : nullptr;
  if (predicted != nullptr && text.size() - 1 < 16 && TextFitsIn16Bits(origin, text.size()) &&
      HoldsShortText(*predicted, text)) {
    text_cache.last_drawn = predicted;
    DrawKept(origin, colour, shadow, text, *predicted);
    return;
  }
  DrawTextLookedUp(origin, colour, shadow, text);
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
