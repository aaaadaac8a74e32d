// Parsing the font's ASCII-art source strictly, so a slip in the art is caught with its line
// number instead of turning into a wrong glyph, and writing the masks as the font file's text.
#include "tools/font_source.h"

#include <charconv>
#include <vector>

namespace {

constexpr std::string_view kCodeKeyword = "code";

struct SourceLine {
  // A view into the source passed to SplitLines, not a copy, so that text must outlive the line.
  std::string_view text;
  int number = 0;
};

// Numbers lines from 1 and counts blank ones too, so errors point at the real line. A final
// newline adds no extra line: "a\n" gives one line, and an empty source gives none.
std::vector<SourceLine> SplitLines(std::string_view source) {
  std::vector<SourceLine> lines;
  int number = 1;
  while (!source.empty()) {
    const std::size_t end = source.find('\n');
    std::string_view text = source.substr(0, end);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    lines.push_back({text, number++});
    // Without this break, npos + 1 would wrap to 0, nothing would be removed, and the loop would
    // never end.
    if (end == std::string_view::npos) break;
    source.remove_prefix(end + 1);
  }
  return lines;
}

bool Fail(std::string* error, int line, const std::string& reason) {
  *error = "line " + std::to_string(line) + ": " + reason;
  return false;
}

// A line holding only spaces is not skippable. ParseFontSource asks this only between glyphs, so a
// blank line among a glyph's rows is an error.
bool IsSkippable(std::string_view text) {
  return text.empty() || text.front() == ';';
}

// The code of a "code N [label]" line, or -1 when the line is not one.
int HeaderCode(std::string_view text) {
  if (!text.starts_with(kCodeKeyword)) return -1;
  text.remove_prefix(kCodeKeyword.size());
  if (text.empty() || text.front() != ' ') return -1;
  text.remove_prefix(1);
  int code = -1;
  const auto [rest, status] = std::from_chars(text.data(), text.data() + text.size(), code);
  if (status != std::errc() || rest == text.data()) return -1;
  // The end test comes first so that *rest is never read past the text. "code 65 A" gives 65,
  // while "code 65x" is refused.
  if (rest != text.data() + text.size() && *rest != ' ') return -1;
  return code;
}

bool IsGlyphRow(std::string_view text) {
  if (text.size() != kSourceColumns) return false;
  for (char c : text) {
    if (c != '#' && c != '.') return false;
  }
  return true;
}

void AddRow(std::string_view row, int row_index, std::array<std::uint16_t, kSourceColumns>& glyph) {
  for (int column = 0; column < kSourceColumns; ++column) {
    // Row 0 sets bit 15 (0x8000) and row 8 sets bit 7 (0x0080). Bits are only ever added, so the
    // masks must start at zero.
    if (row[column] == '#') glyph[column] |= static_cast<std::uint16_t>(1u << (15 - row_index));
  }
}

}  // namespace

// After a failure, `masks` holds whatever was parsed before the fault.
bool ParseFontSource(std::string_view source, GlyphMasks* masks, std::string* error) {
  const std::vector<SourceLine> lines = SplitLines(source);
  std::array<bool, kSourceCodes> seen{};
  *masks = {};
  std::size_t i = 0;
  while (i < lines.size()) {
    const SourceLine& header = lines[i++];
    if (IsSkippable(header.text)) continue;
    const int code = HeaderCode(header.text);
    if (code < 0)
      return Fail(error, header.number,
                  "expected \"code N\", found \"" + std::string(header.text) + "\"");
    if (code < kSourceFirstCode || code > kSourceLastCode) {
      return Fail(error, header.number, "code " + std::to_string(code) + " is outside 32 to 255");
    }
    if (seen[code - kSourceFirstCode]) {
      return Fail(error, header.number, "code " + std::to_string(code) + " appears twice");
    }
    seen[code - kSourceFirstCode] = true;
    // Advancing i with row leaves it on the line after the glyph, where the outer loop resumes.
    for (int row = 0; row < kSourceRows; ++row, ++i) {
      // If the source ends inside a glyph, the error names the line after the last one.
      const int number = i < lines.size() ? lines[i].number : lines.back().number + 1;
      if (i >= lines.size() || !IsGlyphRow(lines[i].text)) {
        return Fail(error, number,
                    "row " + std::to_string(row + 1) + " of code " + std::to_string(code) +
                        " must be 8 characters of '#' or '.'");
      }
      AddRow(lines[i].text, row, (*masks)[code - kSourceFirstCode]);
    }
  }
  for (int code = kSourceFirstCode; code <= kSourceLastCode; ++code) {
    if (!seen[code - kSourceFirstCode]) {
      const int end_line = lines.empty() ? 1 : lines.back().number;
      return Fail(error, end_line,
                  "end of source, but code " + std::to_string(code) + " has no glyph");
    }
  }
  return true;
}

std::string FontFileText(const GlyphMasks& masks) {
  std::string text;
  for (const auto& glyph : masks) {
    for (int column = 0; column < kSourceColumns; ++column) {
      if (column > 0) text += ',';
      // A column inked in all nine rows is 0xFF80, written as -128.
      text += std::to_string(static_cast<std::int16_t>(glyph[column]));
    }
    text += "\r\n";
  }
  return text;
}

bool FontSourceToFile(std::string_view source, std::string* out, std::string* error) {
  GlyphMasks masks;
  if (!ParseFontSource(source, &masks, error)) return false;
  *out = FontFileText(masks);
  return true;
}
