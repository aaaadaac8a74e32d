// Loading real font files from a fresh directory: the field syntax, the conversion of each field
// and every failure, each case in both line-end forms (CR LF and LF alone).
#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/host_reset.h"
#include "platform/host/lifetime/ending.h"
#include "tests/support/body_end.h"
#include "tests/support/scratch_dir.h"
#include "widgets/font.h"
#include "widgets/font_fields.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLineEndForms[] = {"\r\n", "\n"};

// '~' in a case's text stands for the line end of the form under test.
std::string WithLineEnds(std::string_view text, std::string_view line_end) {
  std::string out;
  for (char c : text) {
    if (c == '~') {
      out.append(line_end);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Fields `first` to 1,791, each holding its own index and ending in `line_end`, so that a field
// read out of step shows up as a wrong value further on.
std::string IndexFields(int first, std::string_view line_end) {
  std::string out;
  for (int i = first; i < kFontNumbers; ++i) out.append(std::to_string(i)).append(line_end);
  return out;
}

float Loaded(int index) {
  return FontTable()[index / kGlyphColumns][index % kGlyphColumns];
}

// Runs each case in a directory of its own, which holds only what the case writes into it.
class FontFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetHost();
    ResetFont();
    SetExitMode(ExitMode::kThrowProgramExit);
    home_ = fs::current_path();
    fs::current_path(directory_.path());
  }
  void TearDown() override {
    fs::current_path(home_);
    ResetFont();
    ResetHost();
  }

  static void WriteFontFile(const std::string& bytes) {
    std::ofstream(kFontFileName, std::ios::binary) << bytes;
  }

  // The whole report LoadFont printed, "" when it loaded without a word.
  static std::string LoadFailure() {
    const BodyEnd end = EndOf(LoadFont);
    if (end.status != -1) {
      EXPECT_EQ(end.status, 1);
    }
    return end.output;
  }

  // Loads `prefix` followed by the index fields for the rest, and checks every one of the 1,792
  // values: `expected` for the prefix's fields, the index after them.
  static void ExpectLoads(const std::string& prefix, const std::vector<float>& expected,
                          std::string_view line_end) {
    const int first_index_field = static_cast<int>(expected.size());
    WriteFontFile(prefix + IndexFields(first_index_field, line_end));
    ASSERT_EQ(LoadFailure(), "");
    for (int i = 0; i < first_index_field; ++i) EXPECT_EQ(Loaded(i), expected[i]) << "field " << i;
    for (int i = first_index_field; i < kFontNumbers; ++i)
      ASSERT_EQ(Loaded(i), float(i)) << "field " << i << " read out of step";
  }

  fs::path home_;
  ScratchDir directory_;
};

// ---- Conversion of one field ----

struct ConversionCase {
  std::string field;
  float value;
};

const ConversionCase kConversions[] = {
    {"12", 12},
    {"+7", 7},
    {"-7", -7},
    {"1.5", 1.5f},
    {".5", 0.5f},
    {"5.", 5},
    {"-.25", -0.25f},
    {"0.1", 0.1f},
    {"1.2.3", 1.2f},  // one point only
    {"1E3", 1000},
    {"1e3", 1000},
    {"1D3", 1000},
    {"1d3", 1000},
    {"2.5E-1", 0.25f},
    {"1E+2", 100},
    {"1E", 1},
    {"1Ex", 1},
    {"12abc", 12},
    {"abc", 0},
    {"\"5\"", 0},
    {"", 0},
    {"-", 0},
    {".", 0},
    {"E5", 0},
    {"1\t2", 12},  // tabs stand inside a number without ending it
    {"\t7", 7},
    {"1.5E\t2", 150},
    {std::string{'1', '\0', '2'}, 12},  // bytes 0 are dropped
    {"16777217", 16777216},             // rounded once, to single precision
    {"16777219", 16777220},             // a tie, to the even one
    {"-33554435", -33554436},
    {"0007", 7},
    {"123456789012345678", 123456789012345678.0f},        // 18 digits, the most that count
    {"1.00000005960464478", 1.00000011920928955078125f},  // through double it would tie down
    {"-32768", -32768},
    {"40000", 40000},  // out of mask range, yet loaded: drawing is where it fails
    {"3.4028234E38", 3.4028234e38f},
    {"1E-50", 0},
    {"0E99999", 0},
    {"0.0000000000000000001234", 1.234e-19f},  // leading zeros are not significant digits
    {"1234567890123456789012", 1.23456789012345678e21f},  // digits past 18 still scale
    {"16777217.00000000001", 16777216},  // the 19th digit, which would round up, does not count
    {"&HFF00", -256},
    {"&hff00", -256},
    {"&HFFFF", -1},
    {"&H7FFF", 32767},
    {"&H8000", -32768},
    {"&H00000010", 16},
    {"&H1G", 1},
    {"&H", 0},
    {"&Hxyz", 0},
    {"&", 0},
    {"&O777", 511},
    {"&o17", 15},
    {"&17", 15},
    {"&18", 1},
    {"&177777", -1},
    {"&H10%", 16},
    {"5%", 5},
    {"3.0%", 3},
    {"1.5E1%", 15},
    {"32767%", 32767},
    {"-32768%", -32768},
    {"5%abc", 5},
    {"5!%", 5},  // one suffix only; the rest is ignored
    {"2.5!", 2.5f},
    {"2.5#", 2.5f},
    {"2147483647&", 2147483647.0f},
    {"-2147483648&", -2147483648.0f},
};

TEST_F(FontFileTest, ConvertsEachFieldForm) {
  for (std::string_view line_end : kLineEndForms) {
    for (const ConversionCase& c : kConversions) {
      SCOPED_TRACE("field \"" + c.field + "\", line end of " + std::to_string(line_end.size()));
      ResetFont();
      ExpectLoads(c.field + std::string(line_end), {c.value}, line_end);
    }
  }
}

TEST_F(FontFileTest, NegativeZeroReadsAsZero) {
  WriteFontFile("-0\r\n" + IndexFields(1, "\r\n"));
  ASSERT_EQ(LoadFailure(), "");
  EXPECT_FALSE(std::signbit(Loaded(0)));
}

// ---- Field syntax ----

struct SyntaxCase {
  const char* what;
  std::string text;
  std::vector<float> values;
};

const SyntaxCase kSyntax[] = {
    {"commas", "1,2,3~", {1, 2, 3}},
    {"blanks between", "1 2  3~", {1, 2, 3}},
    {"blanks before a field", "   5~", {5}},
    {"blank then comma", "1 , 2~", {1, 2}},
    {"blanks then line end", "1   ~2~", {1, 2}},
    {"blank then another field", "1 x~", {1, 0}},
    {"comma at line end", "1,~2~", {1, 0, 2}},
    {"empty line", "1~~2~", {1, 0, 2}},
    {"line of blanks", "1~   ~2~", {1, 0, 2}},
    {"two commas", "1,,2~", {1, 0, 2}},
    {"blank, two commas", "1 ,,2~", {1, 0, 2}},
    {"quotes mean nothing", "\"1,2\"~", {0, 2}},
    {"byte 0 alone is an empty field", std::string("\0 5~", 4), {0, 5}},
    {"CR alone", "1\r2~", {1, 2}},
    {"LF alone", "1\n2~", {1, 2}},
    {"CR LF", "1\r\n2~", {1, 2}},
    {"LF CR", "1\n\r2~", {1, 2}},
    {"CR CR", "1\r\r2~", {1, 0, 2}},
    {"LF LF", "1\n\n2~", {1, 0, 2}},
    {"CR LF LF", "1\r\n\n2~", {1, 0, 2}},
    {"blank then LF CR", "1 \n\r2~", {1, 2}},
};

TEST_F(FontFileTest, SplitsFieldsAtEachSeparator) {
  for (std::string_view line_end : kLineEndForms) {
    for (const SyntaxCase& c : kSyntax) {
      SCOPED_TRACE(std::string(c.what) + ", line end of " + std::to_string(line_end.size()));
      ResetFont();
      ExpectLoads(WithLineEnds(c.text, line_end), c.values, line_end);
    }
  }
}

TEST_F(FontFileTest, ReadsNothingAfterTheLastNumber) {
  for (std::string_view line_end : kLineEndForms) {
    const std::string full = IndexFields(0, line_end);
    const std::string without_last_line_end = full.substr(0, full.size() - line_end.size());
    for (const std::string& file : {full + "garbage,1E99,40000%~", without_last_line_end,
                                    full + "\x1a" + "1E99", without_last_line_end + "\x1a,,,"}) {
      ResetFont();
      WriteFontFile(file);
      ASSERT_EQ(LoadFailure(), "");
      EXPECT_EQ(Loaded(kFontNumbers - 1), float(kFontNumbers - 1));
    }
  }
}

// ---- Failures ----

struct FailureCase {
  const char* what;
  std::string file;  // '~' is the form's line end; "<rest>" the index fields from field 1 on
  std::string message;
  FailurePlace place;
};

std::string BuildFailureFile(const FailureCase& c, std::string_view line_end) {
  std::string text = WithLineEnds(c.file, line_end);
  const std::string rest_marker = "<rest>";
  const std::size_t rest = text.find(rest_marker);
  if (rest != std::string::npos) text.replace(rest, rest_marker.size(), IndexFields(1, line_end));
  return text;
}

// Every field but the last, ended by `tail` instead of a final field.
std::string ShortByOne(std::string_view tail, std::string_view line_end) {
  std::string text;
  for (int i = 0; i < kFontNumbers - 1; ++i) text.append(std::to_string(i)).append(line_end);
  text.resize(text.size() - line_end.size());
  return text.append(tail);
}

std::vector<FailureCase> FailureCases(std::string_view line_end) {
  const std::string complete = IndexFields(0, line_end);
  return {
      {"empty file", "", "Input past end of file", kFontPastEndPlace},
      {"one field short", ShortByOne("~", line_end), "Input past end of file", kFontPastEndPlace},
      {"trailing comma", ShortByOne(",", line_end), "Input past end of file", kFontPastEndPlace},
      {"trailing blanks", ShortByOne("   ", line_end), "Input past end of file", kFontPastEndPlace},
      {"byte 26 early",
       complete.substr(0, complete.size() / 2) + "\x1a" + complete.substr(complete.size() / 2),
       "Input past end of file", kFontPastEndPlace},
      {"1E40", "1E40~<rest>", "Overflow", kFontOverflowPlace},
      {"-1E39", "-1E39~<rest>", "Overflow", kFontOverflowPlace},
      {"3.5E38", "3.5E38~<rest>", "Overflow", kFontOverflowPlace},
      {"huge exponent", "1E99999999999999999999~<rest>", "Overflow", kFontOverflowPlace},
      {"&H10000", "&H10000~<rest>", "Overflow", kFontOverflowPlace},
      {"&200000", "&200000~<rest>", "Overflow", kFontOverflowPlace},
      {"32768%", "32768%~<rest>", "Type mismatch", kFontTypeMismatchPlace},
      {"-32769%", "-32769%~<rest>", "Type mismatch", kFontTypeMismatchPlace},
      {"40000%", "40000%~<rest>", "Type mismatch", kFontTypeMismatchPlace},
      {"1.5%", "1.5%~<rest>", "Type mismatch", kFontTypeMismatchPlace},
      {"1E40%", "1E40%~<rest>", "Type mismatch", kFontTypeMismatchPlace},
      {"2147483648&", "2147483648&~<rest>", "Type mismatch", kFontTypeMismatchPlace},
      {"-2147483649&", "-2147483649&~<rest>", "Type mismatch", kFontTypeMismatchPlace},
      {"0.5&", "0.5&~<rest>", "Type mismatch", kFontTypeMismatchPlace},
      {"failure in the last field", ShortByOne(std::string(line_end) + "1E40", line_end),
       "Overflow", kFontOverflowPlace},
  };
}

TEST_F(FontFileTest, ReportsEachMalformedFile) {
  for (std::string_view line_end : kLineEndForms) {
    for (const FailureCase& c : FailureCases(line_end)) {
      SCOPED_TRACE(std::string(c.what) + ", line end of " + std::to_string(line_end.size()));
      WriteFontFile(BuildFailureFile(c, line_end));
      EXPECT_EQ(LoadFailure(), FatalReportLine(c.message, c.place));
    }
  }
}

// The open errors belong to the file service; LoadFont must pass them through unchanged.
TEST_F(FontFileTest, ReportsAFontFileThatCannotBeOpened) {
  const auto message_of = [](const std::string& report) {
    return report.substr(2, report.find(" in module ") - 2);
  };
  EXPECT_EQ(message_of(LoadFailure()), "File not found");
  fs::create_directory(kFontFileName);
  EXPECT_EQ(message_of(LoadFailure()), "Path/File access error");
}

}  // namespace
