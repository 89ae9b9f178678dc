#pragma once
// The range of the values a reader takes from a file, or a person types or picks: a
// value beyond it is a damaged or foreign file or a slip, refused before it changes
// anything. Beyond it no survey or design lies, and the geometry (the spatial index,
// the section crossings, progressivas kept to the millimetre) loses its precision.
#include <string>

namespace vialtrix {

// Coordinates, elevations and offsets lie strictly within this, in metres.
inline constexpr long double kCoordinateLimit = 1e9L;
inline bool WithinCoordinateLimit(long double value) { return value > -kCoordinateLimit && value < kCoordinateLimit; }
// The range as the messages name it.
inline constexpr const char* kCoordinateLimitText = "menos de 1e9 m em valor absoluto";
// The reason a reader gives for a value beyond a range named `range`.
inline std::string BeyondRangeText(const std::string& value, const char* range) {
    return "o valor " + value + " está fora do intervalo aceito (" + range + ")";
}
inline std::string BeyondCoordinateLimitText(const std::string& value) {
    return BeyondRangeText(value, kCoordinateLimitText);
}

// Cross-section areas (a template's fixed-area groups) lie in [0, this), in square
// metres: a section of a kilometre by a kilometre is far beyond any road's.
inline constexpr long double kAreaLimit = 1e6L;
inline bool WithinAreaLimit(long double value) { return value >= 0 && value < kAreaLimit; }
inline constexpr const char* kAreaLimitText = "de 0 a menos de 1e6 m²";

}  // namespace vialtrix
