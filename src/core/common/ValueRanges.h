#pragma once
// The physical ranges that typed and imported values are held to before anything
// changes. Beyond them no survey or design lies, and the geometry (the spatial
// index, the section crossings, the progressivas kept to the millimetre) loses its
// precision.
#include <cmath>

namespace vialtrix {

// Plane coordinates and elevations, in metres, in absolute value.
inline constexpr long double kCoordinateLimit = 1e9L;
inline constexpr const char* kCoordinateRangeText = "até 1e9 m em valor absoluto";

inline bool WithinCoordinateRange(long double value) {
    return std::isfinite(value) && std::fabs(value) <= kCoordinateLimit;
}

}  // namespace vialtrix
