// The number forms the program and its font rely on: conversions and texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// To the nearest whole number, halves to the even one; outside -32768..32767 it is the failure
// "Overflow".
std::int16_t ToInt16(double value);

// Rounds half to even without a range check.
double RoundHalfEven(double value);

// " 300", " 0", "-5": a blank for zero and positive values, then the digits.
std::string NumberText(long value);

// "0A2F": the value in upper-case hexadecimal digits, with leading zeros to at least `digits`.
std::string HexText(unsigned value, int digits);

// n blanks; a negative n is the failure "Illegal function call".
std::string Blanks(int count);

// The text preceded by (width - length) blanks; a text longer than the width is the failure
// "Illegal function call", as Blanks reports it.
std::string RightJustify(std::string_view text, int width);
