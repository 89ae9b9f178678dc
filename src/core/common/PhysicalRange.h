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
// The reason a reader gives for a value beyond it.
inline std::string BeyondCoordinateLimitText(const std::string& value) {
    return "o valor " + value + " está fora do intervalo aceito (" + kCoordinateLimitText + ")";
}

}  // namespace vialtrix
