#pragma once
// Independent oracle for the curve solvers: walks a path given only by its curvature
// (tangents, arcs and clothoids as pieces whose curvature changes linearly with the
// length) by small-step numerical integration of heading and position, with no use
// of the clothoid series or of any closed form.
#include <vector>

namespace vialtrix::test {

// Signed curvature (1/m), positive turning right (azimuth increasing).
struct PathPiece {
    long double length = 0;
    long double curvatureStart = 0;
    long double curvatureEnd = 0;
};

// Convenience pieces.
PathPiece Straight(long double length);
PathPiece Arc(long double length, long double signedRadius);
// A clothoid from signed radius r0 to r1 (0 = infinite radius, a tangent's curvature).
PathPiece Spiral(long double length, long double signedRadiusStart, long double signedRadiusEnd);

struct PathState {
    long double n = 0;
    long double e = 0;
    long double azimuth = 0;  // degrees, clockwise from north, not reduced
};

// The state after walking `distance` metres along the pieces from `start`
// (the whole path when distance is negative).
PathState WalkPath(const PathState& start, const std::vector<PathPiece>& pieces, long double distance = -1);

long double PathLength(const std::vector<PathPiece>& pieces);

// Signed distance of (n, e) from the line through (n0, e0) at azimuth az (degrees):
// positive to the right of the line's direction; `along` receives the position
// along the line.
long double OffsetFromLine(long double n0, long double e0, long double az, long double n, long double e,
                           long double* along = nullptr);

// Smallest difference of two azimuths in degrees, in [0, 180].
long double AzimuthGap(long double a, long double b);

}  // namespace vialtrix::test
