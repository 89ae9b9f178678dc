#pragma once
// A real as its first 18 significant decimal digits, correctly rounded from the
// binary value: the start of every text that the program writes for a number.
#include <string>

namespace vialtrix {

// A finite real as decimal digits: value = ±0.d1d2d3... × 10^exponent. An empty
// digit string is zero.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
    bool operator==(const DecimalDigits&) const = default;
};

inline constexpr int kExpandedDigits = 18;

// The first `digits` digits, 1 to 18 (trailing zeros kept; none for zero), rounded
// to nearest with ties to even. Worked out on 128-bit integers for the values that
// they cover (every value from 0.01 up to 2^128), through the C library's printf
// for the others.
DecimalDigits Expand(long double x, int digits = kExpandedDigits);

// The C library's route alone ("%.*Le" with digits - 1 decimals): the reference
// that Expand matches.
DecimalDigits ExpandByPrintf(long double x, int digits = kExpandedDigits);

}  // namespace vialtrix
