#pragma once
// The clothoid kernel shared by every spiral curve: a point on a clothoid (its
// Fresnel integrals, evaluated numerically), the quantities of a spiral that ends on a circle (theta, X, Y, k, p,
// short and long tangents) and the tangent lengths of a spiral-arc-spiral curve.
// Pure functions of reals; angles in radians.
#include <optional>

#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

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
// Exact to far below a millimetre at any spiral angle: for small angles it gives the
// values of the series x = l (1 - t^2/10 + t^4/216 ...), y = l (t/3 - t^3/42 + t^5/1320 ...).
ClothoidPoint ClothoidPointAt(long double l, long double a2);

// The point `s` metres along a curve whose curvature (1/m, positive turning towards
// +y) is `k0` at its start and changes by `dk` per metre: a stretch of clothoid, an
// arc (dk = 0) or a straight (both 0). In the frame of the start tangent; the
// position is integrated numerically to far below a millimetre whatever the turn.
ClothoidPoint CurvaturePiecePoint(long double k0, long double dk, long double s);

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
ClothoidElements ComputeClothoid(long double Ls, long double R);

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

// A stretch of clothoid placed in the plane, walked from one of its key points.
// Forward: from a point at `baseLength` along the clothoid (its origin for an entry
// spiral) towards growing curvature. Reversed: from the clothoid's origin at the
// spiral's tangent end (the ST of an exit spiral) back towards its curved end.
struct PlacedClothoid {
    PlanPoint base;                // the key point the walk measures from
    long double frameAzimuth = 0;  // degrees: the origin's tangent in the direction walked
    long double side = 1;          // +1 bending right of the direction walked, -1 left
    long double a2 = 0;            // R * Ls, the square of the clothoid's parameter
    long double baseLength = 0;    // length from the origin to the base point
    bool reversed = false;         // walked against the direction of travel

    struct Point {
        PlanPoint at;
        long double normal = 0;  // azimuth, degrees, right of the direction of travel
        long double radius = 0;  // radius of curvature there (infinite at the origin)
    };
    // The point `s` metres from the base along the walk.
    Point At(long double s) const;
};

// An entry spiral from its TS (azimuth: the back tangent) and an exit spiral walked
// back from its ST (azimuth: the forward tangent). `side` is the curve's turning side.
PlacedClothoid EntrySpiralFrom(const PlanPoint& ts, long double azimuth, long double side, long double R,
                               long double Ls);
PlacedClothoid ExitSpiralBackFrom(const PlanPoint& st, long double azimuth, long double side, long double R,
                                  long double Ls);
// The clothoid that connects a circle of radius r1 to one of radius r2 < r1 over
// `length` metres, from its point of radius r1 (`start`), given the azimuth of its
// tangent at the point of radius r2. Nothing when r1 > r2 > 0 does not hold.
std::optional<PlacedClothoid> ConnectingClothoidFrom(const PlanPoint& start, long double endAzimuth, long double side,
                                                     long double r1, long double r2, long double length);

}  // namespace vialtrix
