// The committed font: scr13.fnt and the built-in table must be exactly what make-font gives for
// assets/font.txt, the file read back by the program's own loader, with the glyphs the menus rely
// on and box drawing that joins from cell to cell. Also the source parser's encoding and its
// line-numbered complaints.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/draw/built_in_font.h"
#include "tests/support/scratch_dir.h"
#include "tools/font_source.h"
#include "widgets/font.h"

namespace {

const std::string kSourceDir = FIELDMENU_SOURCE_DIR;

// Reads the committed file line by line with no help from the tool: 224 CR LF lines of 8 signed
// 16-bit decimals.
GlyphMasks MasksOfCommittedFile() {
  const std::string text = ReadFile(kSourceDir + "/scr13.fnt");
  GlyphMasks masks{};
  std::size_t position = 0;
  for (int glyph = 0; glyph < kSourceCodes; ++glyph) {
    const std::size_t end = text.find("\r\n", position);
    EXPECT_NE(end, std::string::npos) << "line " << glyph + 1 << " has no CR LF";
    if (end == std::string::npos) break;
    std::stringstream line(text.substr(position, end - position));
    std::string field;
    int column = 0;
    while (std::getline(line, field, ',')) {
      const int value = std::stoi(field);
      EXPECT_TRUE(value >= -32768 && value <= 32767) << field;
      EXPECT_EQ(std::to_string(value), field) << "line " << glyph + 1;
      if (column < kSourceColumns) masks[glyph][column] = static_cast<std::uint16_t>(value);
      ++column;
    }
    EXPECT_EQ(column, kSourceColumns) << "line " << glyph + 1;
    position = end + 2;
  }
  EXPECT_EQ(position, text.size()) << "bytes after the last line";
  return masks;
}

const GlyphMasks& Committed() {
  static const GlyphMasks masks = MasksOfCommittedFile();
  return masks;
}

bool Ink(int code, int column, int row) {
  return (Committed()[code - kSourceFirstCode][column] >> (15 - row)) & 1;
}

TEST(FontAsset, CommittedFileIsTheToolsOutputForTheSource) {
  std::string generated;
  std::string error;
  ASSERT_TRUE(FontSourceToFile(ReadFile(kSourceDir + "/assets/font.txt"), &generated, &error))
      << error;
  EXPECT_EQ(generated, ReadFile(kSourceDir + "/scr13.fnt"))
      << "scr13.fnt is stale: run make-font assets/font.txt scr13.fnt";
}

// The table compiled into the program holds the same glyphs, and its source is the tool's output.
TEST(FontAsset, BuiltInTableIsTheSourcesGlyphs) {
  GlyphMasks masks;
  std::string error;
  ASSERT_TRUE(ParseFontSource(ReadFile(kSourceDir + "/assets/font.txt"), &masks, &error)) << error;
  EXPECT_EQ(BuiltInFontCppText(masks), ReadFile(kSourceDir + "/platform/draw/built_in_font.cpp"))
      << "platform/draw/built_in_font.cpp is stale: run "
         "make-font --built-in assets/font.txt platform/draw/built_in_font.cpp";
  for (int glyph = 0; glyph < kSourceCodes; ++glyph)
    for (int column = 0; column < kSourceColumns; ++column)
      EXPECT_EQ(kBuiltInFontMasks[glyph][column], Committed()[glyph][column])
          << "code " << glyph + kSourceFirstCode << " column " << column;
}

TEST(FontAsset, ProgramLoaderReadsTheMasksBack) {
  FontValues values{};
  ParseFontData(ReadFile(kSourceDir + "/scr13.fnt"), values);
  for (int glyph = 0; glyph < kSourceCodes; ++glyph) {
    for (int column = 0; column < kSourceColumns; ++column) {
      EXPECT_EQ(values[glyph][column], static_cast<std::int16_t>(Committed()[glyph][column]))
          << "code " << glyph + kSourceFirstCode << " column " << column;
    }
  }
}

TEST(FontAsset, GlyphsTheMenusRelyOn) {
  for (int glyph = 0; glyph < kSourceCodes; ++glyph) {
    for (int column = 0; column < kSourceColumns; ++column) {
      EXPECT_EQ(Committed()[glyph][column] & 0x7F, 0)
          << "code " << glyph + kSourceFirstCode << " uses bits below the ninth row";
    }
  }
  for (int column = 0; column < kSourceColumns; ++column) {
    EXPECT_EQ(Committed()[32 - kSourceFirstCode][column], 0) << "blank, column " << column;
    EXPECT_EQ(static_cast<std::int16_t>(Committed()[219 - kSourceFirstCode][column]), -128)
        << "solid block, column " << column;
  }
}

// Letters and digits keep column 7 empty so neighbouring characters never touch.
TEST(FontAsset, LettersAndDigitsLeaveTheLastColumnEmpty) {
  std::string codes;
  for (char c = 'A'; c <= 'Z'; ++c) codes += c;
  for (char c = 'a'; c <= 'z'; ++c) codes += c;
  for (char c = '0'; c <= '9'; ++c) codes += c;
  for (char c : codes) EXPECT_EQ(Committed()[c - kSourceFirstCode][7], 0) << c;
}

TEST(FontAsset, HalfBlocksSplitTheCellBetweenThem) {
  for (auto [first, second] : {std::pair{220, 223}, std::pair{221, 222}}) {
    for (int column = 0; column < kSourceColumns; ++column) {
      const std::uint16_t a = Committed()[first - kSourceFirstCode][column];
      const std::uint16_t b = Committed()[second - kSourceFirstCode][column];
      EXPECT_EQ(a & b, 0) << first << " and " << second << " overlap in column " << column;
      EXPECT_EQ(a | b, 0xFF80) << first << " and " << second << " leave a gap in column " << column;
    }
  }
}

// Which line style leaves each edge of a box-drawing glyph: 0 none, 1 single, 2 double.
struct BoxArms {
  int code;
  int up, down, left, right;
};

constexpr BoxArms kBoxArms[] = {
    {179, 1, 1, 0, 0}, {180, 1, 1, 1, 0}, {181, 1, 1, 2, 0}, {182, 2, 2, 1, 0}, {183, 0, 2, 1, 0},
    {184, 0, 1, 2, 0}, {185, 2, 2, 2, 0}, {186, 2, 2, 0, 0}, {187, 0, 2, 2, 0}, {188, 2, 0, 2, 0},
    {189, 2, 0, 1, 0}, {190, 1, 0, 2, 0}, {191, 0, 1, 1, 0}, {192, 1, 0, 0, 1}, {193, 1, 0, 1, 1},
    {194, 0, 1, 1, 1}, {195, 1, 1, 0, 1}, {196, 0, 0, 1, 1}, {197, 1, 1, 1, 1}, {198, 1, 1, 0, 2},
    {199, 2, 2, 0, 1}, {200, 2, 0, 0, 2}, {201, 0, 2, 0, 2}, {202, 2, 0, 2, 2}, {203, 0, 2, 2, 2},
    {204, 2, 2, 0, 2}, {205, 0, 0, 2, 2}, {206, 2, 2, 2, 2}, {207, 1, 0, 2, 2}, {208, 2, 0, 1, 1},
    {209, 0, 1, 2, 2}, {210, 0, 2, 1, 1}, {211, 2, 0, 0, 1}, {212, 1, 0, 0, 2}, {213, 0, 1, 0, 2},
    {214, 0, 2, 0, 1}, {215, 2, 2, 1, 1}, {216, 1, 1, 2, 2}, {217, 1, 0, 1, 0}, {218, 0, 1, 0, 1},
};

// A line of a given style crosses an edge at the same places in every glyph, so any two glyphs
// whose arms meet join without a step: rows 4 or 3 and 5 on the side edges, columns 3 or 2 and 4
// on the top and bottom edges.
std::set<int> EdgeCrossings(int style, bool side_edge) {
  if (style == 0) return {};
  if (side_edge) return style == 1 ? std::set<int>{4} : std::set<int>{3, 5};
  return style == 1 ? std::set<int>{3} : std::set<int>{2, 4};
}

TEST(FontAsset, BoxDrawingLinesReachTheEdgesWhereTheyJoin) {
  for (const BoxArms& box : kBoxArms) {
    std::set<int> top, bottom, left, right;
    for (int column = 0; column < kSourceColumns; ++column) {
      if (Ink(box.code, column, 0)) top.insert(column);
      if (Ink(box.code, column, kSourceRows - 1)) bottom.insert(column);
    }
    for (int row = 0; row < kSourceRows; ++row) {
      if (Ink(box.code, 0, row)) left.insert(row);
      if (Ink(box.code, kSourceColumns - 1, row)) right.insert(row);
    }
    EXPECT_EQ(top, EdgeCrossings(box.up, false)) << "top edge of " << box.code;
    EXPECT_EQ(bottom, EdgeCrossings(box.down, false)) << "bottom edge of " << box.code;
    EXPECT_EQ(left, EdgeCrossings(box.left, true)) << "left edge of " << box.code;
    EXPECT_EQ(right, EdgeCrossings(box.right, true)) << "right edge of " << box.code;
  }
}

// ---- The source parser, on small sources built here ----

std::string BlankGlyph(int code) {
  std::string text = "code " + std::to_string(code) + "\n";
  for (int row = 0; row < kSourceRows; ++row) text += "........\n";
  return text;
}

// Every code blank except `code`, whose text is `glyph`.
std::string SourceWith(int code, const std::string& glyph) {
  std::string text = "; comment\n\n";
  for (int c = kSourceFirstCode; c <= kSourceLastCode; ++c) {
    text += c == code ? glyph : BlankGlyph(c);
  }
  return text;
}

TEST(FontSource, RowsBecomeColumnMasksTopRowInBitFifteen) {
  const std::string glyph =
      "code 65 A, with a label\r\n#.......\r\n........\r\n........\r\n........\r\n"
      "........\r\n........\r\n........\r\n.......#\r\n#......#\r\n";
  std::string text;
  std::string error;
  ASSERT_TRUE(FontSourceToFile(SourceWith(65, glyph), &text, &error)) << error;
  std::vector<std::string> lines;
  std::size_t position = 0;
  for (std::size_t end; (end = text.find("\r\n", position)) != std::string::npos;
       position = end + 2) {
    lines.push_back(text.substr(position, end - position));
  }
  EXPECT_EQ(position, text.size());
  ASSERT_EQ(lines.size(), 224u);
  EXPECT_EQ(lines[0], "0,0,0,0,0,0,0,0");
  EXPECT_EQ(lines[65 - 32], "-32640,0,0,0,0,0,0,384");
  EXPECT_EQ(lines[223], "0,0,0,0,0,0,0,0");
}

TEST(FontSource, FaultsAreReportedWithTheirLine) {
  // Lines 1 and 2 are the comment and the blank line; code 32 starts on line 3, code 33 on 13,
  // and 223 blank glyphs of 10 lines each end on line 2232.
  struct Case {
    std::string source;
    std::string error;
  };
  const Case cases[] = {
      {SourceWith(33, "code 33\n........\n.......\n"),
       "line 15: row 2 of code 33 must be 8 characters of '#' or '.'"},
      {SourceWith(33, "code 33\n........\n....x...\n"),
       "line 15: row 2 of code 33 must be 8 characters of '#' or '.'"},
      {SourceWith(33, "code 33\n........\n"),
       "line 15: row 2 of code 33 must be 8 characters of '#' or '.'"},
      {SourceWith(33, BlankGlyph(32)), "line 13: code 32 appears twice"},
      {SourceWith(33, BlankGlyph(256)), "line 13: code 256 is outside 32 to 255"},
      {SourceWith(33, "code 33x\n"), "line 13: expected \"code N\", found \"code 33x\""},
      {SourceWith(33, "glyph 33\n"), "line 13: expected \"code N\", found \"glyph 33\""},
      {SourceWith(33, ""), "line 2232: end of source, but code 33 has no glyph"},
      {SourceWith(255, "code 255\n........\n"),
       "line 2235: row 2 of code 255 must be 8 characters of '#' or '.'"},
  };
  for (const Case& c : cases) {
    std::string text = "untouched";
    std::string error;
    EXPECT_FALSE(FontSourceToFile(c.source, &text, &error));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(text, "untouched");
  }
}

}  // namespace
