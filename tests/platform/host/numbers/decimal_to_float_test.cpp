// The decimal to float conversion: the hard cases at its edges, then a sweep against the host's
// correctly rounded strtof, the plain definition of the nearest float.
#include "platform/host/numbers/decimal_to_float.h"

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

std::string Written(std::uint64_t significand, std::int64_t exponent) {
  return std::to_string(significand) + "e" + std::to_string(exponent);
}

// Bits, so that a wrong last bit or a wrong zero shows as what it is.
std::uint32_t BitsOf(float value) {
  return std::bit_cast<std::uint32_t>(value);
}

struct HardCase {
  std::uint64_t significand;
  std::int64_t exponent;
  float expected;
};

const HardCase kHardCases[] = {
    {0, 0, 0.0f},
    {0, 100000, 0.0f},
    {1, 0, 1.0f},
    // Ties, to the even last bit: down, up, and with a fraction (a denominator of 10^n).
    {16777217, 0, 0x1p24f},
    {16777219, 0, 0x1.000004p24f},
    {83886085, -1, 0x1p23f},          // 8388608.5
    {83886095, -1, 0x1.000004p23f},   // 8388609.5
    {163840009765625, -10, 0x1p14f},  // 16384 + 2^-10, half the last bit
    {163840029296875, -10, 0x1.000004p14f},
    {9, 9, 8999999488.0f},  // 9 × 10^9 = 17578125 × 2^9, a 25-bit odd number
    {11, 9, 11000000512.0f},
    {3, 10, 30000001024.0f},
    // Either side of a tie, by one in the 18th digit.
    {167772169999999999, -10, 0x1p24f},
    {167772170000000001, -10, 0x1.000002p24f},
    // The largest float, and the overflow boundary 2^128 - 2^103 = 3.40282356779733661637...e38.
    {340282346638528860, 21, 0x1.fffffep127f},
    {34028235677973366, 22, 0x1.fffffep127f},  // as the boundary is usually printed: under it
    {340282356779733661, 21, 0x1.fffffep127f},
    {340282356779733662, 21, kInfinity},
    {3, 38, 3e38f},
    {4, 38, kInfinity},
    {999999999999999999, 20, 1e38f},
    {1, 39, kInfinity},
    // The least subnormal 2^-149, half of it 2^-150 = 7.00649232162408535...e-46, and beyond.
    {14, -46, 0x1p-149f},
    {1, -45, 0x1p-149f},
    {700649232162408535, -63, 0.0f},
    {700649232162408536, -63, 0x1p-149f},
    {7, -46, 0.0f},
    {1, -46, 0.0f},
    {999999999999999999, -64, 0.0f},
    // Subnormals round on their own last bit, 2^-149: either side of 1.5 and 2.5 of it.
    {210194769648722560, -62, 0x1p-149f},
    {210194769648722561, -62, 0x1p-148f},
    {350324616081204267, -62, 0x1p-148f},
    {350324616081204268, -62, 0x1.8p-148f},
    // The border: the least normal 2^-126, and either side of its midpoint with the largest
    // subnormal, 1.17549428075736429172...e-38.
    {117549435082228751, -55, 0x1p-126f},
    {117549428075736429, -55, 0x1.fffffcp-127f},
    {117549428075736430, -55, 0x1p-126f},
    {1, -38, 1e-38f},
    // 18 digits and more, the most a field gives and what the function takes.
    {999999999999999999, 0, 1e18f},
    {123456789012345678, -5, 1234567890123.45678f},
    {9223372036854775808u, 0, 0x1p63f},
    {std::numeric_limits<std::uint64_t>::max(), 0, 0x1p64f},
    {std::numeric_limits<std::uint64_t>::max(), 20, kInfinity},
    {std::numeric_limits<std::uint64_t>::max(), -64, 0x1p-149f},
    // Exponents far out: the font reader's written cap 10^15, and the function's limit 2^62.
    {1, 100000, kInfinity},
    {999999999999999999, -100000, 0.0f},
    {1, 1000000000000000, kInfinity},
    {999999999999999999, -1000000000000000, 0.0f},
    {1, std::int64_t{1} << 62, kInfinity},
    {999999999999999999, -(std::int64_t{1} << 62), 0.0f},
    // Exact powers of two and ten.
    {576460752303423488, 0, 0x1p59f},
    {298023223876953125, -25, 0x1p-25f},
    {1, 10, 1e10f},
    {5, -1, 0.5f},
};

TEST(DecimalToFloatTest, RoundsTheHardCasesOnce) {
  for (const HardCase& c : kHardCases) {
    EXPECT_EQ(BitsOf(DecimalToFloat(c.significand, c.exponent)), BitsOf(c.expected))
        << Written(c.significand, c.exponent) << " gave "
        << DecimalToFloat(c.significand, c.exponent);
  }
}

// One conversion checked against strtof; false on a difference, which is reported.
bool AgreesWithStrtof(std::uint64_t significand, std::int64_t exponent) {
  const std::string text = Written(significand, exponent);
  const float expected = std::strtof(text.c_str(), nullptr);
  const float got = DecimalToFloat(significand, exponent);
  if (BitsOf(got) == BitsOf(expected)) return true;
  ADD_FAILURE() << text << ": " << got << " where strtof gives " << expected;
  return false;
}

constexpr int kMostReported = 5;

// Any number of digits, exponents past both quick decisions.
TEST(DecimalToFloatTest, AgreesWithStrtofOnRandomDecimals) {
  std::mt19937_64 random(20270102);
  std::uniform_int_distribution<int> digit_count(1, 18);
  std::uniform_int_distribution<std::int64_t> exponent(-70, 45);
  int differences = 0;
  for (int i = 0; i < 200000 && differences < kMostReported; ++i) {
    const int digits = digit_count(random);
    std::uint64_t low = 1;
    for (int d = 1; d < digits; ++d) low *= 10;
    std::uniform_int_distribution<std::uint64_t> significand(low, low * 10 - 1);
    if (!AgreesWithStrtof(significand(random), exponent(random))) ++differences;
  }
}

// The hard ones: a decimal of 18 digits next to the midpoint between two neighbouring floats,
// and one up and one down in its last digit, across normal and subnormal floats alike.
TEST(DecimalToFloatTest, AgreesWithStrtofNextToMidpoints) {
  std::mt19937_64 random(1011);
  std::uniform_int_distribution<std::uint32_t> any_finite(0, 0x7F7FFFFE);
  std::uniform_int_distribution<std::uint32_t> subnormal(0, 0x007FFFFF);
  int differences = 0;
  for (int i = 0; i < 100000 && differences < kMostReported; ++i) {
    const std::uint32_t bits = i % 8 == 0 ? subnormal(random) : any_finite(random);
    // Exact in double: the midpoint needs one bit more than a float has.
    const double midpoint = (static_cast<double>(std::bit_cast<float>(bits)) +
                             static_cast<double>(std::bit_cast<float>(bits + 1))) /
                            2;
    char text[32];
    std::snprintf(text, sizeof text, "%.17e", midpoint);  // d.ddddddddddddddddde±x
    std::string digits = text;
    const std::size_t e_at = digits.find('e');
    const std::int64_t exponent = std::strtoll(digits.c_str() + e_at + 1, nullptr, 10) - 17;
    digits = digits.substr(0, 1) + digits.substr(2, e_at - 2);
    const std::uint64_t significand = std::strtoull(digits.c_str(), nullptr, 10);
    for (const std::uint64_t nearby : {significand - 1, significand, significand + 1}) {
      if (!AgreesWithStrtof(nearby, exponent)) ++differences;
    }
  }
}

}  // namespace
