// The single-precision float nearest a decimal number, found with exact integers: the font's
// numbers are read with it, without a floating-point parser or wider floating point.
#pragma once

#include <cstdint>

// significand × 10^exponent rounded once to the nearest float, a tie to the one with the even
// last bit. Below 2^-126 the result is subnormal; at or below half the least subnormal (2^-150) it
// is 0; from halfway past the largest float (2^128 - 2^103, about 3.4028235677973366e38) it is
// infinity. Any significand, and any exponent from -2^62 to 2^62.
float DecimalToFloat(std::uint64_t significand, std::int64_t exponent);
