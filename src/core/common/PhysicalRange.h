#pragma once
// The range of the values a reader takes from a file: a value beyond it is a damaged
// or foreign file, refused before it changes anything.
#include <string>

namespace vialtrix {

// Coordinates, elevations and offsets lie strictly within this, in metres.
inline constexpr long double kCoordinateLimit = 1e9L;
inline bool WithinCoordinateLimit(long double value) { return value > -kCoordinateLimit && value < kCoordinateLimit; }
// The reason a reader gives for a value beyond it.
inline std::string BeyondCoordinateLimitText(const std::string& value) {
    return "o valor " + value + " está fora do intervalo aceito (menos de 1e9 m em valor absoluto)";
}

}  // namespace vialtrix
