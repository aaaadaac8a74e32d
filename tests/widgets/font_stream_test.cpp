// The font data read as a stream: block boundaries change nothing, reading stops right after the
// last number, and a source that never ends is cut at the cap with the report its data calls for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/host/host_reset.h"
#include "platform/host/lifetime/ending.h"
#include "tests/support/body_end.h"
#include "widgets/font.h"
#include "widgets/font_fields.h"

namespace {

// Hands out `head` and then `tail` repeated for ever, at most `block_bytes` at a time, counting
// what it handed out. It gives up (and says so) only far beyond the cap, so a reader that is not
// cut ends the test instead of hanging it.
struct EndlessSource {
  std::string head;
  std::string tail;
  std::size_t block_bytes = kFontBlock_bytes;
  std::size_t handed_out = 0;
  bool overran = false;

  // An empty tail makes it an ordinary source that ends after `head`.
  std::size_t Read(char* buffer, std::size_t capacity) {
    if (handed_out > 2 * kFontSourceCap_bytes) {
      overran = true;
      return 0;
    }
    std::size_t count = std::min(capacity, block_bytes);
    if (tail.empty()) count = std::min(count, head.size() - handed_out);
    for (std::size_t i = 0; i < count; ++i, ++handed_out)
      buffer[i] = handed_out < head.size() ? head[handed_out]
                                           : tail[(handed_out - head.size()) % tail.size()];
    return count;
  }
};

struct Parsed {
  std::string report;  // "" when the font loaded
  FontValues values{};
};

Parsed Parse(EndlessSource& source) {
  ResetHost();
  Parsed parsed;
  const BodyEnd end = EndOf([&] {
    ParseFontSource(
        {[&source](char* buffer, std::size_t capacity) { return source.Read(buffer, capacity); }},
        parsed.values);
  });
  if (end.status != -1) {
    EXPECT_EQ(end.status, 1);
  }
  parsed.report = end.output;
  ResetHost();
  return parsed;
}

bool SameValues(const FontValues& a, const FontValues& b) {
  return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// Every separator, both line-end partners and a few conversions that look ahead, then whole
// numbers that must round as their text does, then plain numbers for the rest: each look-ahead
// falls on a block boundary at one block size or another. Blocks of one byte never hold a whole
// field, so they read every field the general way, where a whole block reads the plain ones
// straight from its bytes.
std::string TrickyFont() {
  std::string text =
      std::string("1 , 2\r\n3\n\r4 \n\r5,,6\r\r7\t8\0009   &HFF00 1E3%x 2.5D-1,", 48) +
      "\"5\",-0.5E+1!  \r\n12abc\n&O17\r&17 , 1.00000005960464478\n" +
      "16777219,-16777219,33554435,0007,-0,999999999999999999,123456789012345678,"
      "1234567890123456789,-9223372036854775807\r\n";
  for (int i = 0; i < kFontNumbers; ++i) text += std::to_string(i) + (i % 3 == 0 ? " " : "\r\n");
  return text;
}

TEST(FontStreamTest, BlockBoundariesChangeNothing) {
  // The second font fails in a number thousands of bytes long.
  const struct {
    std::string font;
    bool loads;
  } fonts[] = {{TrickyFont(), true}, {TrickyFont().substr(0, 40) + std::string(3000, '9'), false}};
  for (const auto& f : fonts) {
    EndlessSource whole{f.font, ""};
    const Parsed expected = Parse(whole);
    ASSERT_EQ(expected.report.empty(), f.loads) << expected.report;
    for (std::size_t block_bytes : {1, 2, 3, 7}) {
      SCOPED_TRACE("blocks of " + std::to_string(block_bytes));
      EndlessSource small{f.font, "", block_bytes};
      const Parsed parsed = Parse(small);
      EXPECT_EQ(parsed.report, expected.report);
      EXPECT_TRUE(SameValues(parsed.values, expected.values));
    }
  }
}

// Once the last number has ended nothing more is read, so a source that goes on (a pipe whose
// writer never closes it) does not hold the load up. Ending the number takes one byte of look-ahead
// unless a type suffix ends it.
TEST(FontStreamTest, ReadsNothingAfterTheLastNumber) {
  std::string all_but_last;
  for (int i = 1; i < kFontNumbers; ++i) all_but_last += "0,";
  const struct {
    const char* last;
    std::size_t look_ahead;
  } cases[] = {{"5", 1}, {"-12.5E1", 1}, {"&H7F", 1}, {"7%", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    EndlessSource source{all_but_last + c.last, " ", 1};
    const Parsed parsed = Parse(source);
    ASSERT_EQ(parsed.report, "");
    EXPECT_EQ(source.handed_out, all_but_last.size() + std::strlen(c.last) + c.look_ahead);
  }
}

TEST(FontStreamTest, EndlessSourceIsCutAtTheCapWithTheReportItsDataCallsFor) {
  const struct {
    const char* what;
    std::string tail;
    std::string report;
  } cases[] = {
      {"bytes 0 (/dev/zero)", std::string(1, '\0'),
       FatalReportLine("Input past end of file", kFontPastEndPlace)},
      {"blanks before the first field", " ",
       FatalReportLine("Input past end of file", kFontPastEndPlace)},
      {"one endless 0", "0", FatalReportLine("Input past end of file", kFontPastEndPlace)},
      {"one endless number", "7", FatalReportLine("Overflow", kFontOverflowPlace)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EndlessSource source{"", c.tail};
    EXPECT_EQ(Parse(source).report, c.report);
    EXPECT_FALSE(source.overran);
    EXPECT_EQ(source.handed_out, kFontSourceCap_bytes);
  }
  EndlessSource numbers_for_ever{"", "1,"};
  const Parsed parsed = Parse(numbers_for_ever);
  EXPECT_EQ(parsed.report, "");
  EXPECT_EQ(parsed.values[kFontCodes - 1][kGlyphColumns - 1], 1.0f);
  EXPECT_LT(numbers_for_ever.handed_out, kFontSourceCap_bytes);
}

}  // namespace
