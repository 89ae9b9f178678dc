/*
 * Computes parabolic vertical curves from grades in percent: elevations along them, and lengths
 * from a radius, a sight distance or a K factor. Except for the K-factor minimum, lengths and
 * properties rest on GradeChange, a fraction that is positive on a crest, and on Finite, which
 * turns overflow or NaN into no value. Nothing is kept between calls.
 */
#include "core/geometry/profile/VerticalCurve.h"

#include <algorithm>
#include <cmath>

namespace vialtrix {

namespace {
// Eye and object heights folded into one constant: L = g*S^2/9.6 for S < L.
constexpr long double kSightConstant = 9.6L;

std::optional<long double> Finite(long double v) {
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}
}  // namespace

// x runs from the PCV, with the PIV at l1, where both branches give zpiv + e. Grades 2 and -2 with
// branches of 50 give e = -0.5.
long double ParabolaElevation(long double zpiv, long double x, long double l1, long double l2, long double g1,
                              long double g2) {
    const long double i1 = g1 / 100, i2 = g2 / 100;
    const long double total = l1 + l2;
    // The offset of the parabola below (crest) or above (sag) the PIV.
    const long double e = total == 0 ? 0 : l1 * l2 * (i2 - i1) / (2 * total);
    if (x <= l1) {
        // A zero e skips the division, since l1 may be 0.
        const long double bend = e == 0 ? 0 : e * (x / l1) * (x / l1);
        return zpiv + i1 * (x - l1) + bend;
    }
    const long double u = total - x;
    const long double bend = e == 0 ? 0 : e * (u / l2) * (u / l2);
    return zpiv + i2 * (x - l1) + bend;
}

long double GradeChange(long double gradeBefore, long double gradeAfter) { return (gradeBefore - gradeAfter) / 100; }

std::optional<long double> ParabolaLengthFromRadius(long double gradeBefore, long double gradeAfter,
                                                    long double radius) {
    return Finite(std::fabs(GradeChange(gradeBefore, gradeAfter) * radius));
}

std::optional<long double> ParabolaLengthFromSightDistance(long double gradeBefore, long double gradeAfter,
                                                           long double sight) {
    const long double g = GradeChange(gradeBefore, gradeAfter);
    if (!(g > 0) || !(sight > 0) || !std::isfinite(sight)) return std::nullopt;
    // Both formulas give L = S at g = 9.6 / S, so the switch makes no jump. For g = 0.04, S = 300
    // gives 375; S = 100 gives -40, raised to 0.
    if (g <= kSightConstant / sight) return Finite(std::max(0.0L, 2 * sight - kSightConstant / g));
    return Finite(g * sight * sight / kSightConstant);
}

ParabolaProperties ParabolaPropertiesOf(long double gradeBefore, long double gradeAfter, long double length) {
    const long double g = GradeChange(gradeBefore, gradeAfter);
    ParabolaProperties p;
    if (g == 0) return p;
    p.radius = Finite(std::fabs(length / g)).value_or(0);
    if (g < 0) return p;
    const long double s1 = std::sqrt(std::fabs(kSightConstant * length / g));  // sight shorter than the curve
    const long double s2 = kSightConstant / 2 / g + length / 2;                // sight longer than the curve
    // Inverts the sight-distance lengths: g = 0.04 and length 375 give s1 = 300, shorter than the
    // curve.
    p.sight = Finite((length >= s1 && length >= s2) ? s1 : s2);
    return p;
}

long double MinimumVerticalCurveLength(long double gradeBefore, long double gradeAfter, int kSag, int kCrest) {
    // Grades stay in percent here: 2 to -2 with kCrest 30 gives 120.
    const int k = gradeAfter > gradeBefore ? kSag : gradeAfter < gradeBefore ? kCrest : 0;
    return std::fabs(gradeAfter - gradeBefore) * k;
}

}  // namespace vialtrix
