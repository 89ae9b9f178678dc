#pragma once
// The clothoid kernel shared by every spiral curve: the truncated series of a point
// on a clothoid, the quantities of a spiral that ends on a circle (theta, X, Y, k, p,
// short and long tangents) and the tangent lengths of a spiral-arc-spiral curve.
// Pure functions of reals; angles in radians.
#include <optional>

namespace vialtrix {

// How many terms of the Y series: two everywhere, three for the equal spirals of a
// transition curve.
enum class SpiralYTerms { Two, Three };

// A point at length l along a clothoid, measured from its origin (zero curvature),
// in the frame of the origin's tangent: x along it, y towards the turning side.
struct ClothoidPoint {
    long double x = 0;
    long double y = 0;
    long double tangentAngle = 0;  // theta(l): direction of the curve at l
    long double chordAngle = 0;    // phi = arctan(y / x): direction of the chord from the origin
    long double chord = 0;         // length of that chord
};

// `a2` is the square of the clothoid's parameter, R * Ls (radius at the end times the
// length). The origin itself (l = 0) gives the zero point with a zero chord angle.
ClothoidPoint ClothoidPointAt(long double l, long double a2, SpiralYTerms terms = SpiralYTerms::Two);

// The quantities of one clothoid from its origin to the point of radius R.
struct ClothoidElements {
    long double theta = 0;         // Ls / (2R)
    long double X = 0;             // end point along the origin tangent
    long double Y = 0;             // end point across it
    long double k = 0;             // X - R sin(theta): shift of the circle's centre along the tangent
    long double p = 0;             // Y - R (1 - cos(theta)): shift of the circle across the tangent
    long double shortTangent = 0;  // Y / sin(theta)
    long double longTangent = 0;   // X - Y / tan(theta)
    long double chordAngle = 0;    // arctan(Y / X)
    long double chord = 0;         // X / cos(chordAngle)
};

// Ls = 0 gives all zeros (no spiral). The tangents of a vanishing angle take their
// limits (Ls/3, 2Ls/3). Callers check Ls >= 0 and R > 0 first (SpiralInputsValid).
ClothoidElements ComputeClothoid(long double Ls, long double R, SpiralYTerms terms = SpiralYTerms::Two);

// R finite and positive, Ls finite and not negative.
bool SpiralInputsValid(long double Ls, long double R);

// Tangent lengths from the point of intersection to the first and to the last point
// of a curve made of an entry spiral, a circular arc of radius R and an exit spiral,
// turning `turn` radians in all (0 < turn < 2 pi; above pi the curve is a loop and the
// tangents come out negative: its ends lie beyond the intersection). Nothing when the
// turn makes the tangents undefined or infinite.
struct TangentPair {
    long double T1 = 0;
    long double T2 = 0;
};
std::optional<TangentPair> SpiralArcSpiralTangents(long double turn, long double R, const ClothoidElements& entry,
                                                   const ClothoidElements& exit);

}  // namespace vialtrix
