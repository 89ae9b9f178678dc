#include "support/CurvatureWalk.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vialtrix::test {

namespace {

constexpr long double kDeg = 180 / std::numbers::pi_v<long double>;
constexpr long double kStep = 0.25L;  // metres per integration step (three Gauss points each)

// Heading (radians) at s metres into a piece that starts with heading h0.
long double HeadingAt(const PathPiece& p, long double h0, long double s) {
    const long double dk = p.length > 0 ? (p.curvatureEnd - p.curvatureStart) / p.length : 0;
    return h0 + p.curvatureStart * s + dk * s * s / 2;
}

// Walks s metres of one piece: three-point Gauss-Legendre quadrature of
// (cos h, sin h) over each small step.
void WalkPiece(const PathPiece& p, long double s, PathState& st, long double& h0) {
    const long double g = std::sqrt(0.6L);
    const int steps = std::max(1, static_cast<int>(std::ceil(s / kStep)));
    const long double h = s / steps;
    for (int i = 0; i < steps; ++i) {
        const long double mid = (i + 0.5L) * h;
        const long double nodes[3] = {mid - g * h / 2, mid, mid + g * h / 2};
        const long double weights[3] = {5.0L / 18, 8.0L / 18, 5.0L / 18};
        for (int j = 0; j < 3; ++j) {
            const long double a = HeadingAt(p, h0, nodes[j]);
            st.n += weights[j] * h * std::cos(a);
            st.e += weights[j] * h * std::sin(a);
        }
    }
    h0 = HeadingAt(p, h0, s);
}

}  // namespace

PathPiece Straight(long double length) { return {length, 0, 0}; }

PathPiece Arc(long double length, long double signedRadius) { return {length, 1 / signedRadius, 1 / signedRadius}; }

PathPiece Spiral(long double length, long double r0, long double r1) {
    return {length, r0 == 0 ? 0 : 1 / r0, r1 == 0 ? 0 : 1 / r1};
}

long double PathLength(const std::vector<PathPiece>& pieces) {
    long double total = 0;
    for (const auto& p : pieces) total += p.length;
    return total;
}

PathState WalkPath(const PathState& start, const std::vector<PathPiece>& pieces, long double distance) {
    PathState st = start;
    long double heading = start.azimuth / kDeg;
    long double left = distance < 0 ? PathLength(pieces) : distance;
    for (const auto& p : pieces) {
        if (left <= 0) break;
        const long double s = std::min(left, p.length);
        WalkPiece(p, s, st, heading);
        left -= s;
    }
    st.azimuth = heading * kDeg;
    return st;
}

long double OffsetFromLine(long double n0, long double e0, long double az, long double n, long double e,
                           long double* along) {
    const long double a = az / kDeg;
    const long double dn = n - n0, de = e - e0;
    if (along) *along = dn * std::cos(a) + de * std::sin(a);
    // right-hand normal of direction (cos a, sin a) in (N, E) is (-sin a, cos a)
    return -dn * std::sin(a) + de * std::cos(a);
}

long double AzimuthGap(long double a, long double b) {
    long double d = std::fmod(std::fabs(a - b), 360.0L);
    return d > 180 ? 360 - d : d;
}

}  // namespace vialtrix::test
