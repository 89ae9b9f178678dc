#include "core/geometry/Clothoid.h"

#include <cmath>
#include <numbers>

namespace vialtrix {

namespace {

// Below this a sine or cosine counts as zero: the tangents would be undefined.
constexpr long double kAngleEpsilon = 1e-12L;

}  // namespace

ClothoidPoint ClothoidPointAt(long double l, long double a2, SpiralYTerms terms) {
    ClothoidPoint pt;
    if (l == 0) return pt;
    const long double t = l * l / (2 * a2);
    const long double t2 = t * t;
    pt.tangentAngle = t;
    pt.x = l * (1 - t2 / 10 + t2 * t2 / 216);
    pt.y = l * (t / 3 - t * t2 / 42);
    if (terms == SpiralYTerms::Three) pt.y += l * t * t2 * t2 / 1320;
    pt.chordAngle = std::atan(pt.y / pt.x);
    pt.chord = std::hypot(pt.x, pt.y);
    return pt;
}

ClothoidElements ComputeClothoid(long double Ls, long double R, SpiralYTerms terms) {
    ClothoidElements c;
    if (Ls == 0) return c;
    const ClothoidPoint end = ClothoidPointAt(Ls, R * Ls, terms);
    c.theta = end.tangentAngle;
    c.X = end.x;
    c.Y = end.y;
    c.k = c.X - R * std::sin(c.theta);
    c.p = c.Y - R * (1 - std::cos(c.theta));
    c.chordAngle = end.chordAngle;
    c.chord = end.chord;
    const long double s = std::sin(c.theta);
    if (std::fabs(s) < kAngleEpsilon) {
        c.shortTangent = Ls / 3;
        c.longTangent = 2 * Ls / 3;
    } else {
        c.shortTangent = c.Y / s;
        c.longTangent = c.X - c.Y / std::tan(c.theta);
    }
    return c;
}

bool SpiralInputsValid(long double Ls, long double R) {
    return std::isfinite(Ls) && std::isfinite(R) && Ls >= 0 && R > 0;
}

// With the shifted circle of each spiral (centre k along the tangent and R + p across
// it), the two circles coincide when
//   T1 = (R + p1) tan(turn/2) + k1 - (p1 - p2) / sin(turn)
//   T2 = (R + p2) tan(turn/2) + k2 + (p1 - p2) / sin(turn).
std::optional<TangentPair> SpiralArcSpiralTangents(long double turn, long double R, const ClothoidElements& entry,
                                                   const ClothoidElements& exit) {
    constexpr long double twoPi = 2 * std::numbers::pi_v<long double>;
    if (!(turn > 0 && turn < twoPi) || std::fabs(std::cos(turn / 2)) < kAngleEpsilon) return std::nullopt;
    long double shift = 0;
    if (entry.p != exit.p) {
        const long double s = std::sin(turn);
        if (std::fabs(s) < kAngleEpsilon) return std::nullopt;
        shift = (entry.p - exit.p) / s;
    }
    const long double t = std::tan(turn / 2);
    TangentPair pair{(R + entry.p) * t + entry.k - shift, (R + exit.p) * t + exit.k + shift};
    if (!std::isfinite(pair.T1) || !std::isfinite(pair.T2)) return std::nullopt;
    return pair;
}

}  // namespace vialtrix
