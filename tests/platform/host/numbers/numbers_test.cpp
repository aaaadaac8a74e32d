// Number conversions, integer division and number texts, with the failures at their edges.
#include "platform/host/numbers/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/host/lifetime/ending.h"
#include "tests/support/body_end.h"

namespace {

// Infinities and NaN feed the overflow cases. NaN compares false with every bound, so a check
// written only as "too small or too large" would let it through.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. Rounding comes before the range
// check: -32768.5 becomes -32768 and still fits.
TEST(NumbersTest, ToInt16RoundsHalvesToEven) {
  const struct {
    double value;
    int expected;
  } cases[] = {
      {2.5, 2},         {3.5, 4},           {-2.5, -2},         {-3.5, -4},     {0.5, 0},
      {1.5, 2},         {-0.5, 0},          {2.4999999, 2},     {2.5000001, 3}, {-2.5000001, -3},
      {32767.4, 32767}, {-32768.5, -32768}, {-32767.5, -32768}, {-256, -256},   {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(ToInt16(c.value), c.expected) << c.value;
}

// The report `body` printed, up to its place.
std::string ReportOf(const std::function<void()>& body) {
  const BodyEnd end = EndOf(body);
  // These tests have no fixture to reset the host, so the exit mode is put back here after each
  // captured end.
  SetExitMode(ExitMode::kExitProcess);
  if (end.status != 1) return "ended with status " + std::to_string(end.status);
  return ReportBeforePlace(end);
}

// The nearest failures on each side are decided by rounding: 32767.5 goes to the even 32768, and
// -32768.51 to -32769.
TEST(NumbersTest, ToInt16OutsideTheRangeOrNotANumberIsOverflow) {
  for (double value : {32767.5, 32768.0, -32768.51, -32769.0, 1e300, kInfinity, -kInfinity, kNaN})
    EXPECT_EQ(ReportOf([value] { ToInt16(value); }), "\r\nOverflow") << value;
}

TEST(NumbersTest, RoundHalfEvenHasNoRangeCheck) {
  EXPECT_EQ(RoundHalfEven(65536.5), 65536);
  EXPECT_EQ(RoundHalfEven(-65537.5), -65538);
  EXPECT_EQ(RoundHalfEven(1e20), 1e20);
  // NaN is unequal even to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(RoundHalfEven(kNaN)));
}

TEST(NumbersTest, NumberTextLeadsWithABlankUnlessNegative) {
  const struct {
    long value;
    const char* text;
  } cases[] = {{300, " 300"},      {0, " 0"},         {-5, "-5"},
               {-32768, "-32768"}, {32767, " 32767"}, {10, " 10"}};
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text);
}

// The width is a minimum: 0x12345 keeps all five digits at width 4, and 7 is still written at
// width 0.
TEST(NumbersTest, HexTextIsUpperCaseAndZeroPaddedToItsWidth) {
  const struct {
    unsigned value;
    int digits;
    const char* text;
  } cases[] = {{0, 4, "0000"},      {0x2f, 2, "2F"},       {0xabc, 4, "0ABC"},
               {0xffff, 4, "FFFF"}, {0x12345, 4, "12345"}, {7, 0, "7"}};
  for (const auto& c : cases) EXPECT_EQ(HexText(c.value, c.digits), c.text) << c.value;
}

TEST(NumbersTest, BlanksAndTheNegativeCount) {
  EXPECT_EQ(Blanks(0), "");
  EXPECT_EQ(Blanks(3), "   ");
  EXPECT_EQ(Blanks(30).size(), 30u);
  EXPECT_EQ(Blanks(30).find_first_not_of(' '), std::string::npos);
  EXPECT_EQ(ReportOf([] { Blanks(-1); }), "\r\nIllegal function call");
}

// The padding is the width less the length: " 300" at width 5 gets one blank, "12345" none, and
// "123456" would need -1.
TEST(NumbersTest, RightJustifyPadsOnTheLeftToTheWidth) {
  EXPECT_EQ(RightJustify(" 300", 5), "  300");
  EXPECT_EQ(RightJustify(" 0", 5), "    0");
  EXPECT_EQ(RightJustify("", 5), "     ");
  EXPECT_EQ(RightJustify("12345", 5), "12345");
  // Too long a text asks for a negative number of blanks; it is not cut or passed through.
  EXPECT_EQ(ReportOf([] { RightJustify("123456", 5); }), "\r\nIllegal function call");
}

}  // namespace
