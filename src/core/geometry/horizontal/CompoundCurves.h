#pragma once
// Compound and reverse curves: two or three circular arcs turning the same way
// and tangent to each other at the PCCs (two-centre, three-centre and access-type
// curves), and two circular curves at consecutive PIHs that meet without a tangent
// between them (reverse curve).
//
// The solvers are pure: values in, element record and status out; they show
// nothing. Every solver works on magnitudes and then gives each angle the sign of
// the PIH's deflection, so a left-turning curve is the mirror of the right-turning
// one. A status other than Ok leaves the record unusable: callers report it and
// stop. The curve is placed on the lines of its PIH and neighbours.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry/horizontal/CircularCurve.h"
#include "core/geometry/horizontal/CurveElements.h"
#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

// ---- The arc chain shared by the compound curves ----

// One arc of a chain: its radius and its central angle (degrees, signed).
struct ChainArc {
    long double radius = 0;
    long double angle = 0;
};
// Where an arc of the chain lies: its centre and its end point.
struct ChainLink {
    PlanPoint centre;
    PlanPoint end;
};
// Walks the arcs from `start`, heading along `azimuth`, each arc tangent to the one
// before; the centres lie to the right of travel when `side` is +1, to the left
// when -1.
std::vector<ChainLink> WalkArcChain(const PlanPoint& start, long double azimuth, int side,
                                    std::span<const ChainArc> arcs);

// ---- Two-centre compound curve ----

// The panel's values; an empty optional is a value not given ("*" or empty).
// Angles in decimal degrees.
struct Compound2Values {
    std::optional<long double> R1, R2, D1, D2, Dt, T1, T2;
};
struct Compound2Solution {
    Compound2Elements elements;  // angles in radians
    CurveStatus status = CurveStatus::Ok;
    int solvedCase = 0;  // 1-7, the combination of known values used; 0 none
};
// `deflection` is the PIH's signed deflection (degrees); it is the total the two
// arcs must turn whichever values are given (Dt only says whether cases 2-7 may be
// used). Case 1 checks that |D1| + |D2| equals it.
Compound2Solution SolveCompound2Curve(const Compound2Values& values, long double deflection,
                                      const PihNeighbourhood& place);
// True when the given values decide a two-centre curve (one of the seven cases).
bool IsCompound2Complete(const Compound2Values& values);
// The values from their texts in the order R1, R2, D1, D2, Dt, T1, T2 (pihgrid
// columns 11-17); nothing when a given text is not a number.
std::optional<Compound2Values> ReadCompound2Values(std::span<const std::string, 7> texts);

// ---- Three-centre compound curve ----

struct Compound3Solution {
    Compound3Elements elements;  // angles in degrees
    CurveStatus status = CurveStatus::Ok;
};
// Central angles D1, D2, D3 (degrees) and radii; |D1| + |D2| + |D3| must equal the
// PIH's deflection.
Compound3Solution SolveCompound3Curve(long double D1, long double D2, long double D3, long double R1, long double R2,
                                      long double R3, long double deflection, const PihNeighbourhood& place);

// Access-type curve: the three-centre curve R1, R2, R1 whose central arc keeps the
// offset p from both tangents.
Compound3Solution SolveAccessCurve(long double deflection, long double p, long double R1, long double R2,
                                   const PihNeighbourhood& place);

// ---- Reverse curve ----

struct ReverseSolution {
    ReverseCurveElements elements;
    CurveStatus status = CurveStatus::Ok;
};
// The circular curve at `first` given by one element (the circular solver's keys),
// then the circular curve at the next PIH (`second`, whose previous PIH is
// first's PIH) that takes the rest of the distance between the two PIHs as its
// tangent.
ReverseSolution SolveReverseCurve(std::string_view key, long double deflection, long double value,
                                  const PihNeighbourhood& first, const PihNeighbourhood& second);

}  // namespace vialtrix
