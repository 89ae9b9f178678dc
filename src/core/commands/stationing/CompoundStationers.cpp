// Stationers of the compound and reverse curves: each solves its curve at the
// walk's PIH with the PIH's own deflection, appends the tangent up to the PC and
// walks the arcs. A curve that cannot be solved is reported and stops the walk.
#include <array>
#include <optional>
#include <string>

#include "core/common/StringGrid.h"
#include "core/geometry/horizontal/CompoundCurves.h"
#include "core/geometry/stationing/CompoundStations.h"
#include "core/commands/stationing/CurveStationers.h"
#include "core/geometry/stationing/StationGenerators.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {

namespace {

struct Site {
    PihNeighbourhood place;
    long double deflection = 0;
};

std::optional<Site> ReadSite(StationingWalk& walk) {
    const auto deflection = walk.Deflection();
    const auto place = ReadPihNeighbourhood(walk.project.pihgrid, walk.row);
    if (!deflection || !place) return std::nullopt;
    return Site{*place, *deflection};
}

// The numbers of pihgrid columns of the walk's row, in the order given.
template <std::size_t N>
std::optional<std::array<long double, N>> ReadParameters(StationingWalk& walk, const std::array<int, N>& columns) {
    std::array<long double, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        const auto v = walk.Parameter(columns[i]);
        if (!v) return std::nullopt;
        values[i] = *v;
    }
    return values;
}

bool Refuse(StationingWalk& walk, CurveStatus status, const char* curve) {
    walk.Fail(CurveStatusText(status, curve, walk.PihName()));
    return false;
}

// Appends the tangent up to the solved curve's PC and walks its arcs.
template <class Solution, class Elements>
bool WalkCompound(StationingWalk& walk, const Solution& s, const char* curve,
                  long double (*generator)(StringGrid&, const Elements&, int, long double, long double)) {
    if (s.status != CurveStatus::Ok) return Refuse(walk, s.status, curve);
    const Elements& e = s.elements;
    walk.TangentTo({e.PcN, e.PcE});
    walk.progressiva = generator(walk.project.getc, e, walk.row, walk.progressiva, walk.interval);
    return true;
}

bool WalkCompound3(StationingWalk& walk, const Compound3Solution& s, const char* curve) {
    return WalkCompound(walk, s, curve, StationsOnCompound3);
}

}  // namespace

// Columns 11-17: R1, R2, D1, D2, Dt, T1, T2 as the panel shows them.
bool StationCompound2Curve(StationingWalk& walk) {
    constexpr const char* kCurve = "Curva Composta (2 Centros)";
    const auto site = ReadSite(walk);
    if (!site) return false;
    std::array<std::string, 7> texts;
    for (int i = 0; i < 7; ++i)
        texts[static_cast<std::size_t>(i)] = walk.project.pihgrid.Cell(pih::kParam1 + i, walk.row);
    const auto values = ReadCompound2Values(texts);
    if (!values) return Refuse(walk, CurveStatus::InvalidValue, kCurve);
    return WalkCompound(walk, SolveCompound2Curve(*values, site->deflection, site->place), kCurve, StationsOnCompound2);
}

// Columns 11-13 the radii, 14-16 the central angles.
bool StationCompound3Curve(StationingWalk& walk) {
    const auto site = ReadSite(walk);
    const auto v = site ? ReadParameters<6>(walk, {pih::kParam4, pih::kParam5, pih::kParam6, pih::kParam1, pih::kParam2,
                                                   pih::kParam3})
                        : std::nullopt;
    if (!v) return false;
    const auto [D1, D2, D3, R1, R2, R3] = *v;
    return WalkCompound3(walk, SolveCompound3Curve(D1, D2, D3, R1, R2, R3, site->deflection, site->place),
                         "Curva Composta (3 Centros)");
}

// Columns 11 R1, 12 R2, 13 the offset p.
bool StationAccessCurve(StationingWalk& walk) {
    const auto site = ReadSite(walk);
    const auto v = site ? ReadParameters<3>(walk, {pih::kParam3, pih::kParam1, pih::kParam2}) : std::nullopt;
    if (!v) return false;
    const auto [p, R1, R2] = *v;
    return WalkCompound3(walk, SolveAccessCurve(site->deflection, p, R1, R2, site->place),
                         "Curva Composta (acesso-tipo)");
}

// Column 11 the first radius. The next PIH must hold the second arc ("Curva
// Circular" marked "Reversa"): its own stationer then adds nothing, and no other
// curve of its own can overlap the second arc.
bool StationReverseCurve(StationingWalk& walk) {
    constexpr const char* kCurve = "Curva Reversa";
    const StringGrid& pih = walk.project.pihgrid;
    const int next = walk.row + 1;
    const auto site = ReadSite(walk);
    if (!site) return false;
    const auto second = ReadPihNeighbourhood(pih, next);
    if (!second || pih.Cell(pih::kCurveType, next) != "Curva Circular" || pih.Cell(pih::kParam2, next) != "Reversa")
        return Refuse(walk, CurveStatus::NoSecondPih, kCurve);
    const auto radius = walk.Parameter(11);
    if (!radius) return false;
    const ReverseSolution s = SolveReverseCurve("RAIO", site->deflection, *radius, site->place, *second);
    if (s.status != CurveStatus::Ok) return Refuse(walk, s.status, kCurve);
    const ReverseCurveElements& e = s.elements;
    walk.TangentTo({e.First.PcN, e.First.PcE});
    StringGrid& getc = walk.project.getc;
    walk.progressiva = StationsOnCircularCurve(getc, e.First, walk.row, walk.progressiva, walk.interval);
    walk.progressiva = StationsOnCircularCurve(getc, e.Second, walk.row, walk.progressiva, walk.interval);
    return true;
}

}  // namespace vialtrix
