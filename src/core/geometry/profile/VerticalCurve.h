#pragma once
// Parabolic vertical curves: the elevation on an asymmetric parabola, the curve
// length from each way of entering it (total length, branches, vertical radius,
// double sight distance), the derived radius and sight distance, and the minimum
// length. Pure functions over reals; grades are in percent.
#include <optional>

namespace vialtrix {

// Elevation on the parabola of a PIV at elevation `zpiv`, at distance `x` from the
// PCV; branch lengths `l1` (before the PIV) and `l2` (after it), grades `g1` before
// and `g2` after the PIV. Outside 0 .. l1 + l2 the same expressions extrapolate.
long double ParabolaElevation(long double zpiv, long double x, long double l1, long double l2, long double g1,
                              long double g2);

// The grade change factor g = (gA - gP) / 100 of the grades before (gA) and after
// (gP) the PIV: positive on a crest, negative on a sag.
long double GradeChange(long double gradeBefore, long double gradeAfter);

// Curve length from a vertical radius: |g * R|. Nothing for a non-finite result.
std::optional<long double> ParabolaLengthFromRadius(long double gradeBefore, long double gradeAfter,
                                                    long double radius);

// Curve length from a double sight distance S on a crest: 2S - 9.6/g while the
// curve is not longer than S (0 where no curve is needed), g*S^2/9.6 otherwise.
// Nothing unless the PIV is a crest and S is positive.
std::optional<long double> ParabolaLengthFromSightDistance(long double gradeBefore, long double gradeAfter,
                                                           long double sight);

// Radius and sight distance of a curve of length L. Equal grades give radius 0; only
// a crest has a sight distance.
struct ParabolaProperties {
    long double radius = 0;            // |L / g|
    std::optional<long double> sight;  // double sight distance on a crest
};
ParabolaProperties ParabolaPropertiesOf(long double gradeBefore, long double gradeAfter, long double length);

// Minimum length |gP - gA| * K, K being the sag value when the grade rises, the crest
// value when it falls, 0 for equal grades.
long double MinimumVerticalCurveLength(long double gradeBefore, long double gradeAfter, int kSag, int kCrest);

}  // namespace vialtrix
