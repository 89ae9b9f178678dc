#pragma once
// Solvers of the clothoid curve types: values in, element record and status out.
// None of them shows anything or touches a global; the apply layer and the
// stationing driver report a failed status (its log lines) and use the record only
// when the status is good. Deflections are signed degrees (positive turning right).
#include <optional>
#include <string>
#include <vector>

#include "core/geometry/Clothoid.h"
#include "core/geometry/CurveElements.h"
#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

class StringGrid;

// Outcome of a solver: good, or the process-log lines that say why not.
struct ClothoidStatus {
    std::vector<std::string> logLines;
    bool Ok() const { return logLines.empty(); }
};

// The place of a curve: its PIH and the azimuths of the two tangents, taken from the
// coordinates of the PIH and its neighbours so that the curve sits on the lines the
// alignment actually follows.
struct PihFrame {
    PlanPoint pih;
    long double azimuthIn = 0;   // previous PIH -> PIH, degrees
    long double azimuthOut = 0;  // PIH -> next PIH, degrees
};

// Rows row - 1, row and row + 1 of `pihgrid` (Norte column 3, Este column 4).
// Nothing when the row is not an interior PIH or a coordinate does not read.
std::optional<PihFrame> ReadPihFrame(const StringGrid& pihgrid, int row);

// ---- The transition family: entry spiral, circular arc, exit spiral ----

// Transition curve ("Curva de Transição"): spirals Ls1, Ls2 (either may be 0) around
// an arc of radius R. Equal spirals take the three-term Y series.
ClothoidStatus SolveTransitionCurve(const StringGrid& pihgrid, int row, long double deflection, long double R,
                                 long double Ls1, long double Ls2, TransitionElements& result);
ClothoidStatus SolveTransitionCurve(const PihFrame& frame, long double deflection, long double R, long double Ls1,
                                 long double Ls2, TransitionElements& result);

// Circular-spiral curve ("Curva Circular-Espiral"): a transition with no entry spiral.
// The arc starts on the back tangent at Entry.Tangent before the PIH (Entry's two
// points are that start, the PC); Exit runs CS -> ST.
ClothoidStatus SolveCircularSpiral(const StringGrid& pihgrid, int row, long double deflection, long double R,
                                long double Ls, TransitionElements& result);
ClothoidStatus SolveCircularSpiral(const PihFrame& frame, long double deflection, long double R, long double Ls,
                                TransitionElements& result);

// Inverse transition curve ("Curva de Transição Inversa"): a loop that runs past the
// PIH and turns the other way through 360 degrees less the deflection.
// `CircularAngle` holds the deflection itself; the blocks' `Tangent` hold the
// transition-convention tangents T1, T2 that the panel shows. TS and ST lie at
// T - 2k from the PIH: TS past it on the back tangent's line, ST before it on the
// forward tangent's line.
struct InverseTransitionTangents {
    long double back = 0;     // signed distance TS -> PIH along the back tangent (negative: TS past the PIH)
    long double forward = 0;  // signed distance PIH -> ST along the forward tangent
};
ClothoidStatus SolveInverseTransition(const StringGrid& pihgrid, int row, long double deflection, long double R,
                                   long double Ls1, long double Ls2, TransitionElements& result,
                                   InverseTransitionTangents* taken = nullptr);
ClothoidStatus SolveInverseTransition(const PihFrame& frame, long double deflection, long double R, long double Ls1,
                                   long double Ls2, TransitionElements& result,
                                   InverseTransitionTangents* taken = nullptr);

// ---- Spiral-only curves ----

// Spiral-spiral curve ("Curva Espiral-Espiral"): two clothoids meeting at SS with one
// common radius there, R = (Ls1 + Ls2) / (2 |deflection|); each turns Ls_i / (2R).
// Equal lengths turn half the deflection each.
ClothoidStatus SolveSpiralSpiral(const StringGrid& pihgrid, int row, long double Ls1, long double Ls2,
                              long double deflection, SpiralSpiralElements& result);
ClothoidStatus SolveSpiralSpiral(const PihFrame& frame, long double Ls1, long double Ls2, long double deflection,
                              SpiralSpiralElements& result);

// Entry spiral alone ("Espiral de Entrada") and exit spiral alone ("Espiral de Saida"):
// one clothoid that turns the whole deflection.
ClothoidStatus SolveEntrySpiral(const StringGrid& pihgrid, int row, long double deflection, long double Ls,
                             SingleSpiralElements& result);
ClothoidStatus SolveExitSpiral(const StringGrid& pihgrid, int row, long double deflection, long double Ls,
                            SingleSpiralElements& result);
enum class SingleSpiralKind { Entry, Exit };
ClothoidStatus SolveSingleSpiral(const PihFrame& frame, SingleSpiralKind kind, long double deflection,
                              long double Ls, SingleSpiralElements& result);

// ---- Oval clothoid ("Clotóide Oval") ----

// Entry tangent Te, radii R1 > R2, clothoid parameters of the entry spiral (Ae), of the
// connecting clothoid (Ao) and of the exit spiral (As). `azimuteOC` receives the
// azimuth of the curve's tangent at OC, radians.
struct OvalClothoidInput {
    long double Te = 0;
    long double R1 = 0;
    long double R2 = 0;
    long double Ao = 0;
    long double Ae = 0;
    long double As = 0;
};
ClothoidStatus SolveOvalClothoid(const StringGrid& pihgrid, int row, long double deflection,
                              const OvalClothoidInput& in, OvalClothoidElements& result, long double& azimuteOC);
ClothoidStatus SolveOvalClothoid(const PihFrame& frame, long double deflection, const OvalClothoidInput& in,
                              OvalClothoidElements& result, long double& azimuteOC);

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

// The equal spiral length whose tangent is T, searched by bisection between the
// minimum length of the design speed and the whole arc. `status` gets the log lines
// when T lies outside the tangents of that range.
std::optional<long double> LsFromTangentValue(long double deflection, long double R, long double T,
                                              long double designSpeed, ClothoidStatus& status);

}  // namespace vialtrix
