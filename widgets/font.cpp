// The font table, its loading and text drawing. Each glyph column is one vertical styled line
// whose style is the column's mask, so ink replaces what is beneath and 0 bits stay transparent.
//
// Text is most of what the menus draw, and the same texts again on every key. A glyph's masks are
// converted to 16-bit styles and the pixels they set once; a text's pixels are put together from
// its glyphs' once and kept in a small table keyed by the text, so drawing it again is a lookup
// and its stores. Both are cleared wherever the font table is written (LoadFont, ResetFont,
// FontTableWritten), so a drawing never has to compare anything with the table.
#include "widgets/font.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/surface.h"
#include "platform/host/data_folders.h"
#include "platform/host/file_input.h"
#include "platform/host/numbers.h"
#include "platform/host/user_messages.h"
#include "widgets/font_fields.h"

FontValues FontTable{};

namespace {

constexpr int kGlyphHeight = 9;
// The most glyphs taken to the surface in one row of columns; a longer text goes in several rows
// end to end, which are the same lines in the same order.
constexpr std::size_t kGlyphsPerRow = 64;

// Each glyph's masks as 16-bit styles and the pixels they set, for the glyphs whose masks are known
// to fit.
struct {
  std::array<std::array<std::uint16_t, kGlyphColumns>, kFontCodes> styles{};
  std::array<CellStamp, kFontCodes> stamps{};
  std::array<bool, kFontCodes> converted{};
} glyph_cache = {};

// The pixels of recent texts, each in the slot its hash picks (a newer text takes the slot over).
// Texts on the surface are at most 40 glyphs; one with more pixels than a slot holds (more than a
// description's) is put together afresh at each drawing.
constexpr std::size_t kTextSlots = 512;
constexpr std::size_t kMostKeptLength = 40;
constexpr int kMostKeptPixels = 512;

struct KeptText {
  std::uint8_t length = 0;                                     // 0: an empty slot
  std::array<std::uint64_t, kMostKeptLength / 8 + 1> words{};  // the text, as WordOf reads it
  std::uint16_t count = 0;
  std::int16_t first_column = 0;
  std::int16_t last_column = 0;
  std::array<std::uint16_t, kMostKeptPixels> offsets{};

  PixelStamp Stamp() const { return PixelStamp{offsets.data(), count, first_column, last_column}; }
};

struct {
  std::array<KeptText, kTextSlots> slots{};
  std::array<std::uint16_t, kMostKeptLength * kGlyphColumns * kGlyphHeight> scratch{};
} text_cache = {};

// Where the font comes from. With neither set, only the current directory is looked in.
struct {
  std::string named_file;
  bool search = false;
  std::vector<std::string> folders;
  std::string program;
} font_file = {};

// Codes 0 to 31 have no glyph of their own; they draw as a blank. The menus store zero bytes in
// fields never written, and a blank is what such a field has to show.
int GlyphIndex(unsigned char code) {
  return code < kFirstFontCode ? 0 : code - kFirstFontCode;
}

// Converts the glyph's masks unless one of them is outside 16 bits; that glyph stays unconverted,
// so that drawing it fails at its own column. Converting changes nothing else.
bool ConvertGlyph(int index) {
  std::array<std::uint16_t, kGlyphColumns> styles{};
  for (int column = 0; column < kGlyphColumns; ++column) {
    const double rounded = RoundHalfEven(FontTable[index][column]);
    if (!(rounded >= -32768 && rounded <= 32767)) return false;
    styles[column] = static_cast<std::uint16_t>(static_cast<std::int16_t>(rounded));
  }
  glyph_cache.styles[index] = styles;
  glyph_cache.stamps[index] = StampOfColumns(styles.data(), kGlyphColumns, kGlyphHeight);
  glyph_cache.converted[index] = true;
  return true;
}

bool ConvertGlyphsOf(std::string_view text) {
  for (const char code : text) {
    const int index = GlyphIndex(static_cast<unsigned char>(code));
    if (!glyph_cache.converted[index] && !ConvertGlyph(index)) return false;
  }
  return true;
}

// Whether every line of the text has its coordinates within 16 bits; otherwise a line fails, even
// a blank one, and the text is drawn column by column to fail at that line.
bool TextFitsIn16Bits(Point origin, std::size_t length) {
  const long long right = origin.x + kGlyphColumns * static_cast<long long>(length);  // shadow
  const long long bottom = origin.y + kGlyphHeight;
  return origin.x >= -32768 && right <= 32767 && origin.y >= -32768 && bottom <= 32767;
}

// A text of 1 to kMostKeptLength bytes read as 8-byte words, straight from its bytes: the whole
// words, then the last 8 bytes (overlapping the word before) or, for a text under 8 bytes, its
// bytes in one word. Two texts of the same length are the same text exactly when their words are.
std::size_t WordCount(std::size_t length) {
  return length < 8 ? 1 : (length + 7) / 8;
}

[[gnu::always_inline]] inline std::uint64_t WordOf(std::string_view text, std::size_t i) {
  std::uint64_t word = 0;
  if (text.size() < 8) {
    for (std::size_t k = 0; k < text.size(); ++k)
      word |= std::uint64_t{static_cast<unsigned char>(text[k])} << (8 * k);
    return word;
  }
  const std::size_t at = std::min(8 * i, text.size() - 8);
  std::memcpy(&word, text.data() + at, 8);
  return word;
}

// A multiply-and-fold per word: a handful of cycles for the menus' 8- to 30-byte texts.
std::size_t SlotOf(std::string_view text) {
  std::uint64_t hash = text.size();
  for (std::size_t i = 0; i < WordCount(text.size()); ++i) {
    hash = (hash ^ WordOf(text, i)) * 0x9E3779B97F4A7C15u;
    hash ^= hash >> 29;
  }
  return static_cast<std::size_t>(hash % kTextSlots);
}

const KeptText* KeptTextOf(std::string_view text, std::size_t slot_index) {
  const KeptText& slot = text_cache.slots[slot_index];
  if (slot.length != text.size()) return nullptr;
  for (std::size_t i = 0; i < WordCount(text.size()); ++i)
    if (slot.words[i] != WordOf(text, i)) return nullptr;
  return &slot;
}

// The pixels of a text of at most kMostKeptLength glyphs, all converted: its glyphs' side by side,
// kept in the text's slot when they fit there.
PixelStamp StampOfText(std::string_view text, std::size_t slot_index) {
  int count = 0;
  int first_column = kMostKeptLength * kGlyphColumns;
  int last_column = -1;
  std::uint16_t* const scratch = text_cache.scratch.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const CellStamp& glyph = glyph_cache.stamps[GlyphIndex(static_cast<unsigned char>(text[i]))];
    if (glyph.count == 0) continue;
    const int left = kGlyphColumns * static_cast<int>(i);
    first_column = std::min(first_column, left + glyph.first_column);
    last_column = left + glyph.last_column;
    for (int k = 0; k < glyph.count; ++k)
      scratch[count++] = static_cast<std::uint16_t>(glyph.offsets[k] + left);
  }
  const PixelStamp made{scratch, count, first_column, last_column};
  if (count > kMostKeptPixels) return made;
  KeptText& slot = text_cache.slots[slot_index];
  slot.length = static_cast<std::uint8_t>(text.size());
  for (std::size_t i = 0; i < WordCount(text.size()); ++i) slot.words[i] = WordOf(text, i);
  slot.count = static_cast<std::uint16_t>(count);
  slot.first_column = static_cast<std::int16_t>(first_column);
  slot.last_column = static_cast<std::int16_t>(last_column);
  std::copy(scratch, scratch + count, slot.offsets.begin());
  return slot.Stamp();
}

// Every column drawn, blank or not, its mask converted as it is drawn: a mask outside 16 bits
// fails with "Overflow" after the columns before it and before its own column and shadow.
void DrawTextColumnByColumn(Point origin, int colour, int shadow, std::string_view text) {
  for (std::size_t position = 0; position < text.size(); ++position) {
    const auto& values = FontTable[GlyphIndex(static_cast<unsigned char>(text[position]))];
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
      const auto& styles =
          glyph_cache.styles[GlyphIndex(static_cast<unsigned char>(text[first + i]))];
      std::copy(styles.begin(), styles.end(), columns.begin() + i * kGlyphColumns);
    }
    StyledColumns(Point{origin.x + kGlyphColumns * static_cast<int>(first), origin.y}, kGlyphHeight,
                  colour, shadow, columns.data(), static_cast<int>(glyphs) * kGlyphColumns);
  }
}

std::string AbsoluteName(const std::string& path) {
  return path.starts_with('/') ? path : CurrentFolderName() + path;
}

std::string JoinedPlaces(const std::vector<std::string>& places) {
  std::string text;
  for (const std::string& place : places) text += (text.empty() ? "" : ", ") + place;
  return text;
}

}  // namespace

void UseFontFile(std::string path, std::string program) {
  font_file.named_file = std::move(path);
  font_file.program = std::move(program);
}

void SearchFontBeyondCurrentDirectory(std::vector<std::string> folders, std::string program) {
  font_file.search = true;
  font_file.folders = std::move(folders);
  font_file.program = std::move(program);
}

std::string FontFileToRead(std::vector<std::string>* searched) {
  searched->clear();
  if (!font_file.named_file.empty()) return font_file.named_file;
  if (!font_file.search || PathIsThere(kFontFileName)) return kFontFileName;
  for (const std::string& folder : font_file.folders)
    if (PathIsThere(folder + kFontFileName)) return folder + kFontFileName;
  searched->push_back(CurrentFolderName());
  searched->insert(searched->end(), font_file.folders.begin(), font_file.folders.end());
  return kFontFileName;
}

// The report of a failure stays the one line on standard output, which names no file. Where the
// font was looked for goes to standard error, so that a person can tell where to put it; a file
// named by --font is named there with the failure; a message box names the file either way.
void LoadFont() {
  std::vector<std::string> searched;
  const std::string path = FontFileToRead(&searched);
  if (!searched.empty()) {
    const std::string places =
        std::string(kFontFileName) + " not found in " + JoinedPlaces(searched);
    TellUser(font_file.program + ": " + places);
    SetFailureSubject(places);
  } else if (!font_file.named_file.empty()) {
    SetFailureSubject("font file " + path, font_file.program);
  } else {
    SetFailureSubject("font file " + AbsoluteName(path));
  }
  OpenInputFile(path.c_str());
  FontTableWritten();
  ParseFontSource({ReadInputBlock, CloseInputFiles}, FontTable);
  CloseInputFiles();
  SetFailureSubject("");
}

// A kept text's glyphs were all converted when it was put together: the table has not been
// written since, or it would have been forgotten.
void DrawText(int x, int y, int colour, int shadow, std::string_view text) {
  const Point origin{x, y};
  if (text.empty()) return;
  if (!TextFitsIn16Bits(origin, text.size())) {
    DrawTextColumnByColumn(origin, colour, shadow, text);
    return;
  }
  if (text.size() > kMostKeptLength) {
    if (ConvertGlyphsOf(text)) {
      DrawConvertedColumns(origin, colour, shadow, text);
    } else {
      DrawTextColumnByColumn(origin, colour, shadow, text);
    }
    return;
  }
  const std::size_t slot_index = SlotOf(text);
  const KeptText* kept = KeptTextOf(text, slot_index);
  if (kept == nullptr && !ConvertGlyphsOf(text)) {
    DrawTextColumnByColumn(origin, colour, shadow, text);
    return;
  }
  const PixelStamp stamp = kept != nullptr ? kept->Stamp() : StampOfText(text, slot_index);
  const int width = kGlyphColumns * static_cast<int>(text.size());
  if (!StampPixels(origin, width, kGlyphHeight, stamp, colour, shadow))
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

void FontTableWritten() {
  glyph_cache.converted = {};
  for (KeptText& slot : text_cache.slots) slot.length = 0;
}

void ResetFont() {
  FontTable = FontValues{};
  FontTableWritten();
  font_file = {};
}
