#pragma once
// The superelevation diagram of one curve: where the outer side leaves the normal
// crown, becomes level, reaches full superelevation and comes back; its rate and
// the lengths of its run-off and run-out.
#include <string>

#include "core/sections/CurveKeyPoints.h"

namespace vialtrix {

// The diagram of one curve; Elevacoes holds one per segrid row (entry r - 1 for row r).
struct TElevacao {
    long double LarguraGiro = 0;  // axis to the left platform edge (m)
    long double CTA = 0;          // run-out (m)
    long double CTS = 0;          // run-off (m)
    long double PAEntrada = 0, PNEntrada = 0, DeslocEntrada = 0, DeslocSaida = 0, PNSaida = 0, PASaida = 0;
    long double SuperElevacao = 0;  // rate (%)
    long double Desnivel = 0;       // height of the axis above the left edge (m)
    long double Ls1 = 0, Ls2 = 0;
    long double ProgCurvaAnterior = 0, ProgCurvaSeguinte = 0, ProgInicioCurva = 0, ProgFimCurva = 0;
    std::string Texto;
    std::string Giro;  // rotation letter of the template
    // A curve whose run overlaps its neighbour's is joined to it: between the end of
    // one full superelevation and the start of the other the crossfall passes
    // linearly from one to the other. On a joined end: the neighbour's full crossfall
    // of the left side and where its full superelevation ends (before) or begins (after).
    bool JoinedBefore = false, JoinedAfter = false;
    long double LeftFullBefore = 0, FullEndBefore = 0;
    long double LeftFullAfter = 0, FullStartAfter = 0;
    bool HasDiagram() const { return SuperElevacao > 0 && PASaida > PAEntrada; }
};

// The superelevation rate (%) for a radius: emax below the minimum radius, 0 above
// V²/2, else emax (2 Rmin / R - Rmin² / R²) truncated to hundredths and rounded up
// to a whole percent.
long double SuperelevationRate(long double R, long double emax, long double V, long double Rmin);
// Run-off length (m): the largest of the speed's minimum, e w' / ramp (w' = w for a
// rotation about the axis, 2w otherwise), R/9 + 1 above 800 m and K / R; rounded up
// to a whole metre, then to a multiple of 10.
long double RunOffLength(const std::string& letter, long double e, long double w, long double R, long double V);
// Run-out length (m): run-off × normal crossfall / rate, rounded up as above.
long double RunOutLength(long double e, long double n, long double runOff);
// Where the curve's full superelevation begins and ends (DeslocEntrada, DeslocSaida),
// end by end, and the run-off and run-out before and after them (d.CTS and d.CTA
// given). At an end where an arc meets the tangent a third of the run-off lies on the
// arc, the rest on the tangent. At an end with a spiral the whole arc is at full
// superelevation: the run-off starts at the TS and is done within the spiral when it
// is shorter than the spiral; a longer run-off ends at the SC and its extra length
// lies on the tangent before the TS. The exit is the mirror image. The sharp end of a
// single spiral is at full superelevation, its whole run-off on the tangent beyond it.
// Where the arc is too short for a third of each run-off, full superelevation is
// reached and left at its middle.
void PlaceFullSuperelevation(const CurveKeyPoints& k, SharpEnd sharp, TElevacao& d);

// Which ends of a run were shortened to lie within the road.
struct ShortenedEnds {
    bool entry = false, exit = false;
};
// A run that would leave the normal crown before the road's first station (`first`)
// is moved forward to leave it there, its run-out and run-off keeping their lengths;
// one that would come back to it after the last station (`last`) is moved back. When
// the moved run would pass the other end of the full superelevation, it ends there
// instead, its run-out and run-off shortened in proportion.
ShortenedEnds LayWithinRoad(TElevacao& d, long double first, long double last);

// The largest relative ramp (%) of an edge against the axis at design speed V, as the
// run-off length uses it.
long double RunOffRamp(long double V);

}  // namespace vialtrix
