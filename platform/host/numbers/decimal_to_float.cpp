// Decimal to float by the long division of two exact integers.
//
// The value is a ratio of integers, numerator / denominator: significand × 10^exponent over 1, or
// the significand over 10^-exponent. A float is q × 2^k with a 24-bit q (fewer for a subnormal,
// whose k is the least, -149), so the nearest float is the quotient q of the numerator by
// denominator × 2^k, rounded on its remainder: up when the remainder is over half the divisor,
// to the even q when it is exactly half. Values far outside float's range are decided on their
// decimal magnitude alone, so the integers that remain stay below 2^256: the largest, a
// denominator of up to 10^65 times 2^24, is under 2^241.
#include "platform/host/numbers/decimal_to_float.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// ---- An exact unsigned integer of 256 bits ----

// 32-bit limbs, the least significant first. The division below needs only these few operations.
struct Wide {
  static constexpr int kLimbs = 8;
  std::uint32_t limbs[kLimbs] = {};
};

Wide WideOf(std::uint64_t value) {
  Wide wide;
  wide.limbs[0] = static_cast<std::uint32_t>(value);
  wide.limbs[1] = static_cast<std::uint32_t>(value >> 32);
  return wide;
}

void MultiplyBy(Wide& wide, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : wide.limbs) {
    carry += static_cast<std::uint64_t>(limb) * factor;
    limb = static_cast<std::uint32_t>(carry);
    carry >>= 32;
  }
}

void ShiftLeft(Wide& wide, int bits) {
  const int limb_shift = bits / 32;
  const int bit_shift = bits % 32;
  for (int i = Wide::kLimbs - 1; i >= 0; --i) {
    const int from = i - limb_shift;
    std::uint64_t pair = from >= 0 ? static_cast<std::uint64_t>(wide.limbs[from]) << 32 : 0;
    if (from >= 1) pair |= wide.limbs[from - 1];
    wide.limbs[i] = static_cast<std::uint32_t>(pair >> (32 - bit_shift));
  }
}

// -1, 0 or 1 as a is below, equal to or above b.
int Compare(const Wide& a, const Wide& b) {
  for (int i = Wide::kLimbs - 1; i >= 0; --i) {
    if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
  }
  return 0;
}

// Only where a is at least b.
void Subtract(Wide& a, const Wide& b) {
  std::uint32_t borrow = 0;
  for (int i = 0; i < Wide::kLimbs; ++i) {
    const std::uint64_t taken = static_cast<std::uint64_t>(b.limbs[i]) + borrow;
    borrow = a.limbs[i] < taken ? 1 : 0;
    a.limbs[i] = static_cast<std::uint32_t>(a.limbs[i] - taken);
  }
}

// The number of bits up to the highest one; 0 for zero.
int BitLength(const Wide& wide) {
  for (int i = Wide::kLimbs - 1; i >= 0; --i) {
    for (int bit = 31; bit >= 0; --bit) {
      if ((wide.limbs[i] >> bit) & 1) return i * 32 + bit + 1;
    }
  }
  return 0;
}

void MultiplyByPowerOfTen(Wide& wide, std::int64_t power) {
  for (; power >= 9; power -= 9) MultiplyBy(wide, 1000000000);
  for (; power > 0; --power) MultiplyBy(wide, 10);
}

// ---- The conversion ----

constexpr int kPrecision_bits = 24;
constexpr int kLeastExponent = -149;  // the last bit's weight in a subnormal, 2^-149
// A value of 10^39 or more is beyond the overflow boundary, about 3.4e38; a value below 10^-46 is
// under half the least subnormal, about 7.0e-46. Between them the exponent is -65 to 38.
constexpr std::int64_t kOverflowDecade = 39;
constexpr std::int64_t kZeroDecade = -46;

int DecimalDigits(std::uint64_t value) {
  int digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

// The nearest float to numerator / denominator, both exact and the ratio within float's reach.
float NearestFloat(Wide numerator, Wide denominator) {
  // The ratio is within a factor of 2 either way of 2^(length difference), so this k leaves a
  // quotient from 2^22 to 2^24, never past 24 bits; one doubling below brings it to 24 bits.
  int k = BitLength(numerator) - BitLength(denominator) - (kPrecision_bits - 1);
  k = std::max(k, kLeastExponent);
  ShiftLeft(k < 0 ? numerator : denominator, k < 0 ? -k : k);
  // Now numerator / denominator is the value / 2^k. The divisor is the denominator times 2^23,
  // the weight of the quotient's top bit.
  Wide& divisor = denominator;
  ShiftLeft(divisor, kPrecision_bits - 1);
  if (k > kLeastExponent && Compare(numerator, divisor) < 0) {
    MultiplyBy(numerator, 2);
    --k;
  }
  // Long division a bit at a time, the remainder doubled instead of the divisor halved.
  std::uint32_t quotient = 0;
  for (int bit = 0; bit < kPrecision_bits; ++bit) {
    quotient <<= 1;
    if (Compare(numerator, divisor) >= 0) {
      Subtract(numerator, divisor);
      quotient |= 1;
    }
    MultiplyBy(numerator, 2);
  }
  // The remainder is now numerator / 2^24 against a divisor of divisor / 2^23, so comparing
  // numerator with divisor compares the remainder with half the divisor.
  const int against_half = Compare(numerator, divisor);
  if (against_half > 0 || (against_half == 0 && (quotient & 1) != 0)) ++quotient;
  // Exact: a quotient of up to 2^24 fits a float, and a subnormal's is at most 2^23. Past the
  // largest float this gives infinity.
  return std::ldexp(static_cast<float>(quotient), k);
}

}  // namespace

float DecimalToFloat(std::uint64_t significand, std::int64_t exponent) {
  if (significand == 0) return 0.0f;
  // The value is from 10^(decade - 1) up to, not including, 10^decade.
  const std::int64_t decade = DecimalDigits(significand) + exponent;
  if (decade - 1 >= kOverflowDecade) return std::numeric_limits<float>::infinity();
  if (decade <= kZeroDecade) return 0.0f;
  Wide numerator = WideOf(significand);
  Wide denominator = WideOf(1);
  MultiplyByPowerOfTen(exponent >= 0 ? numerator : denominator,
                       exponent >= 0 ? exponent : -exponent);
  return NearestFloat(numerator, denominator);
}
