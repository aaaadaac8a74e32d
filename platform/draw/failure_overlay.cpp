// The failure overlay: word-wrapped rows of built-in glyphs on a band at the foot of the picture.
#include "platform/draw/failure_overlay.h"

#include "platform/draw/built_in_font.h"
#include "platform/draw/surface.h"

namespace {

constexpr std::string_view kPrompt = "Hit any key to return to system";
constexpr int kMargin = 4;
constexpr int kRowPitch = kBuiltInRows + 1;
// One row holds (320 - 2 * 4) / 8 = 39 glyphs. FailureOverlayRows adds kPrompt without wrapping
// it, so the prompt must stay within this width; it has 31 characters.
constexpr int kColumnsPerRow = (kScreenWidth - 2 * kMargin) / kBuiltInColumns;  // 39
constexpr std::uint8_t kBandColour = 0;                                         // black
constexpr std::uint8_t kTextColour = 15;                                        // white

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

void DrawGlyph(std::uint8_t* pixels, int left, int top, unsigned char code) {
  // The table begins at code 32, so a lower code would index before its start; codes 32 to 255
  // fill its 224 entries exactly.
  if (code < kBuiltInFirstCode) return;
  const auto& columns = kBuiltInFontMasks[code - kBuiltInFirstCode];
  for (int column = 0; column < kBuiltInColumns; ++column) {
    const int x = left + column;
    if (x < 0 || x >= kScreenWidth) continue;
    for (int row = 0; row < kBuiltInRows; ++row) {
      const int y = top + row;
      if (y >= 0 && y < kScreenHeight && ((columns[column] >> (15 - row)) & 1) != 0)
        pixels[y * kScreenWidth + x] = kTextColour;
    }
  }
}

}  // namespace

std::vector<std::string> FailureOverlayRows(std::string_view report, bool with_prompt) {
  std::vector<std::string> rows;
  std::string_view rest = TrimBlanks(report);
  while (rest.size() > kColumnsPerRow) {
    // The search starts at index 39, one past a full row, so words ending exactly at the 39th
    // character stay whole. With no blank in reach, the word is cut after 39 characters. Either
    // way at least one character goes, so the loop ends.
    std::size_t cut = rest.rfind(' ', kColumnsPerRow);
    if (cut == std::string_view::npos || cut == 0) cut = kColumnsPerRow;
    rows.emplace_back(TrimBlanks(rest.substr(0, cut)));
    rest = TrimBlanks(rest.substr(cut));
  }
  if (!rest.empty()) rows.emplace_back(rest);
  if (with_prompt) rows.emplace_back(kPrompt);
  return rows;
}

void DrawFailureOverlay(std::uint8_t* pixels, const std::vector<std::string>& rows) {
  if (rows.empty()) return;
  // The last row needs no gap line below it, hence the + 1: two rows give 200 - 20 - 8 + 1 = 173.
  // From 20 rows on this is negative; the text still starts from it, so the first rows are clipped
  // and the last ones, with the prompt, stay visible.
  const int band_top = kScreenHeight - static_cast<int>(rows.size()) * kRowPitch - 2 * kMargin + 1;
  for (int y = band_top < 0 ? 0 : band_top; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) pixels[y * kScreenWidth + x] = kBandColour;
  int top = band_top + kMargin;
  for (const std::string& row : rows) {
    DrawBuiltInText(pixels, kMargin, top, row);
    top += kRowPitch;
  }
}

void DrawBuiltInText(std::uint8_t* pixels, int left, int top, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    DrawGlyph(pixels, left + kBuiltInColumns * static_cast<int>(i), top,
              static_cast<unsigned char>(text[i]));
}
