#pragma once
// Solvers of the clothoid curve types: values in, element record and status out.
// None of them shows anything or touches a global; the apply layer and the
// stationing report a failed status and use the record only when it is Ok.
// Deflections are signed degrees (positive turning right). Every solver places its
// curve at a PIH and its two neighbours, the tangents' directions taken from their
// coordinates, so that the curve sits on the lines the alignment follows.
#include <optional>
#include <string>
#include <vector>

#include "core/geometry/horizontal/CircularCurve.h"
#include "core/geometry/horizontal/Clothoid.h"
#include "core/geometry/horizontal/CurveElements.h"

namespace vialtrix {

// An entry spiral, a circular arc and an exit spiral: the transition curve, the
// circular-spiral curve and the inverse transition curve.
struct TransitionSolution {
    TransitionElements elements;
    CurveStatus status = CurveStatus::Ok;
    // The tangent lengths the curve takes, signed along the direction of travel:
    // from its first point to the PIH on the back tangent, from the PIH to its last
    // point on the forward tangent (negative when the point lies on the other side).
    long double backTangent = 0;
    long double forwardTangent = 0;
};

// Transition curve ("Curva de Transição"): spirals Ls1, Ls2 (either may be 0) around
// an arc of radius R.
TransitionSolution SolveTransitionCurve(long double deflection, long double R, long double Ls1, long double Ls2,
                                        const PihNeighbourhood& place);

// Circular-spiral curve ("Curva Circular-Espiral"): a transition with no entry spiral.
// Its arc starts at the PC on the back tangent (both points of `Entry`); `Exit` runs
// CS -> ST.
TransitionSolution SolveCircularSpiral(long double deflection, long double R, long double Ls,
                                       const PihNeighbourhood& place);

// Inverse transition curve ("Curva de Transição Inversa"): a loop that runs past the
// PIH and turns the other way through 360 degrees less the deflection.
// `CircularAngle` holds the deflection itself. The blocks' `Tangent` hold the
// transition-convention tangents T1, T2 that the panel shows; TS and ST lie T - 2k
// from the PIH, TS past it on the back tangent's line, ST before it on the forward
// tangent's line (so the tangents taken are 2k - T).
TransitionSolution SolveInverseTransition(long double deflection, long double R, long double Ls1, long double Ls2,
                                          const PihNeighbourhood& place);

// Spiral-spiral curve ("Curva Espiral-Espiral"): two clothoids meeting at SS with one
// radius there, R = (Ls1 + Ls2) / (2 |deflection|); each turns Ls_i / (2R), so equal
// lengths turn half the deflection each.
struct SpiralSpiralSolution {
    SpiralSpiralElements elements;
    CurveStatus status = CurveStatus::Ok;
};
SpiralSpiralSolution SolveSpiralSpiral(long double deflection, long double Ls1, long double Ls2,
                                       const PihNeighbourhood& place);

// Entry spiral alone ("Espiral de Entrada") and exit spiral alone ("Espiral de Saida"):
// one clothoid that turns the whole deflection.
struct SingleSpiralSolution {
    SingleSpiralElements elements;
    CurveStatus status = CurveStatus::Ok;
};
SingleSpiralSolution SolveEntrySpiral(long double deflection, long double Ls, const PihNeighbourhood& place);
SingleSpiralSolution SolveExitSpiral(long double deflection, long double Ls, const PihNeighbourhood& place);

// Oval clothoid ("Clotóide Oval"): entry tangent Te, radii R1 > R2, clothoid parameters
// of the entry spiral (Ae), of the connecting clothoid (Ao) and of the exit spiral (As).
struct OvalClothoidInput {
    long double Te = 0;
    long double R1 = 0;
    long double R2 = 0;
    long double Ao = 0;
    long double Ae = 0;
    long double As = 0;
};
struct OvalClothoidSolution {
    OvalClothoidElements elements;
    long double AzimuteOC = 0;  // azimuth of the curve's tangent at OC, radians
    CurveStatus status = CurveStatus::Ok;
};
OvalClothoidSolution SolveOvalClothoid(long double deflection, const OvalClothoidInput& in,
                                       const PihNeighbourhood& place);

// ---- Helpers of the transition panel ----

// The admissible spiral lengths for radius R, design speed V (km/h) and deflection.
struct LsLimits {
    long double minimum = 0;  // 0.036 V^3 / R
    long double maximum = 0;  // R |deflection| in radians: the spirals take the whole arc
};
LsLimits ComputeLsLimitValues(long double designSpeed, long double R, long double deflection);

// The plain circular-curve relation between radius and external distance for the
// deflection: key "E" turns an external distance into a radius, any other key a
// radius into an external distance. Nothing when the deflection gives no relation.
std::optional<long double> ConvertRadiusExternalValue(const std::string& key, long double value,
                                                      long double deflection);

// The equal spiral length whose transition tangent is T, searched by bisection
// between the minimum length of the design speed and the whole arc. Without one,
// `logLines` say why (the least or the greatest tangent that can be typed).
struct LsSearch {
    std::optional<long double> Ls;
    std::vector<std::string> logLines;
};
LsSearch LsFromTangentValue(long double deflection, long double R, long double T, long double designSpeed);

}  // namespace vialtrix
