#include "core/geometry/stationing/CompoundStations.h"

#include <array>
#include <cmath>
#include <span>

#include "core/common/StringGrid.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/geometry/stationing/StationGenerators.h"

namespace vialtrix {

namespace {

// One arc of a compound curve as the circular-arc generator walks it. Only the
// sign of `Deflection` is read there: every arc turns the curve's way (a zero arc
// too, so its junction row takes the curve's sign).
CircularElements Arc(long double radius, long double length, long double deflection, long double cN, long double cE,
                     long double fromN, long double fromE, long double toN, long double toE) {
    CircularElements a;
    a.Radius = radius;
    a.ArcLength = length;
    a.Deflection = deflection >= 0 ? 1 : -1;
    a.CentreN = cN;
    a.CentreE = cE;
    a.PcN = fromN;
    a.PcE = fromE;
    a.PtN = toN;
    a.PtE = toE;
    return a;
}

// Walks the arcs in turn; the row where arc i starts (i > 0) is relabelled
// junctions[i - 1] and keeps the next arc's radius and normal.
long double StationsOnArcChain(StringGrid& getc, std::span<const CircularElements> arcs,
                               std::span<const char* const> junctions, int pih, long double p, long double interval) {
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        const int startRow = getc.RowCount() - 1;
        p = StationsOnCircularCurve(getc, arcs[i], pih, p, interval);
        if (i > 0) getc.SetCell(kGetcLabel, startRow, junctions[i - 1]);
    }
    return p;
}

}  // namespace

long double StationsOnCompound2(StringGrid& getc, const Compound2Elements& c, int pih, long double p0,
                                long double interval) {
    const std::array<CircularElements, 2> arcs = {
        Arc(c.R1, c.ArcLength1, c.Deflection, c.Centre1N, c.Centre1E, c.PcN, c.PcE, c.PccN, c.PccE),
        Arc(c.R2, c.ArcLength2, c.Deflection, c.Centre2N, c.Centre2E, c.PccN, c.PccE, c.PtN, c.PtE)};
    static constexpr std::array<const char*, 1> kJunctions = {"PCC"};
    return StationsOnArcChain(getc, arcs, kJunctions, pih, p0, interval);
}

long double StationsOnCompound3(StringGrid& getc, const Compound3Elements& c, int pih, long double p0,
                                long double interval) {
    const std::array<CircularElements, 3> arcs = {
        Arc(c.R1, c.ArcLength1, c.Deflection, c.Centre1N, c.Centre1E, c.PcN, c.PcE, c.Pcc1N, c.Pcc1E),
        Arc(c.R2, c.ArcLength2, c.Deflection, c.Centre2N, c.Centre2E, c.Pcc1N, c.Pcc1E, c.Pcc2N, c.Pcc2E),
        Arc(c.R3, c.ArcLength3, c.Deflection, c.Centre3N, c.Centre3E, c.Pcc2N, c.Pcc2E, c.PtN, c.PtE)};
    static constexpr std::array<const char*, 2> kJunctions = {"PCC1", "PCC2"};
    return StationsOnArcChain(getc, arcs, kJunctions, pih, p0, interval);
}

}  // namespace vialtrix
