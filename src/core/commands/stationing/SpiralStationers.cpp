// Stationers of the clothoid curve types: each solves its curve at the walk's PIH,
// appends the tangent up to the curve's first point and has the spiral and arc
// generators append the curve's stations. The tangents' directions come from the
// PIH coordinates, which the solvers place the curve on (the point before the curve
// may coincide with its first point when the previous curve ends there).
#include <array>
#include <optional>
#include <string>

#include "core/common/StringGrid.h"
#include "core/common/CellText.h"
#include "core/commands/stationing/CurveStationers.h"
#include "core/geometry/horizontal/SpiralCurveSolvers.h"
#include "core/geometry/stationing/SpiralStations.h"
#include "core/geometry/stationing/StationGenerators.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {

namespace {

// The PIH of the walk, its neighbours, the deflection and the curve's parameters
// from the given pihgrid columns; every failure is logged.
template <std::size_t N>
struct SpiralSite {
    // Copied in only after the deflection, the neighbours and every parameter were read, so a site
    // that reaches a caller is complete.
    PihNeighbourhood place;
    long double deflection = 0;
    long double azimuthIn = 0;
    long double azimuthOut = 0;
    // Kept in the order of the columns passed to ReadSite, which need not be the grid's order; the
    // callers unpack them by position.
    std::array<long double, N> values{};
};

// Gathers what a curve needs before anything is appended to getc. One unreadable value gives
// nothing, and the caller then returns false with the table as it was.
template <std::size_t N>
std::optional<SpiralSite<N>> ReadSite(StationingWalk& walk, const std::array<int, N>& columns) {
    SpiralSite<N> site;
    const auto deflection = walk.Deflection();
    const auto place = ReadPihNeighbourhood(walk.project.pihgrid, walk.row);
    if (!deflection || !place) return std::nullopt;
    for (std::size_t i = 0; i < N; ++i) {
        const auto v = walk.Parameter(columns[i]);
        if (!v) return std::nullopt;
        site.values[i] = *v;
    }
    site.place = *place;
    site.deflection = *deflection;
    // Both directions run the way the alignment is travelled, previous PIH to this one and this
    // one to the next. The entry spiral is walked with the first, the exit spiral with the second.
    site.azimuthIn = Azimuth(place->previous.N, place->previous.E, place->pih.N, place->pih.E);
    site.azimuthOut = Azimuth(place->pih.N, place->pih.E, place->next.N, place->next.E);
    return site;
}

// Logs why the solver gave no curve and hands back false, so a caller can return the call itself.
// The callers do this before they touch walk.transition or append a station, so a refused curve
// leaves neither half done.
bool Refuse(StationingWalk& walk, CurveStatus status, const char* curve) {
    walk.Fail(CurveStatusText(status, curve, walk.PihName()));
    return false;
}

// Gives an unsigned size the side of the curve: 300 at a deflection of -20 becomes -300. A
// deflection of zero counts as positive.
long double SignLike(long double value, long double deflection) { return deflection >= 0 ? value : -value; }

// Entry spiral, arc and exit spiral of walk.transition.
void WalkSpiralArcSpiral(StationingWalk& w, const char* entry, const char* arc, const char* exit, long double azimuthIn,
                         long double azimuthOut) {
    StringGrid& getc = w.project.getc;
    const TransitionElements& t = w.transition;
    // The tangent comes first because every generator appends to getc and starts from the
    // progressiva the step before it left. Changing the order of these four calls would put the
    // stations out of sequence.
    w.TangentTo({t.Entry.N1, t.Entry.E1});
    w.progressiva = StationsOnSpiral(getc, entry, t, w.progressiva, w.interval, azimuthIn, w.row);
    w.progressiva = StationsOnSpiralCircle(getc, arc, t, w.progressiva, w.interval, w.row);
    w.progressiva = StationsOnSpiral(getc, exit, t, w.progressiva, w.interval, azimuthOut, w.row);
}

}  // namespace

namespace {

using TransitionSolver = TransitionSolution (*)(long double, long double, long double, long double,
                                                const PihNeighbourhood&);

// Radius, entry and exit spiral lengths in columns 11 to 13.
bool StationSpiralArcSpiral(StationingWalk& walk, TransitionSolver solve, const char* curve, bool inverse) {
    const auto site = ReadSite<3>(walk, {pih::kParam1, pih::kParam2, pih::kParam3});
    if (!site) return false;
    // Unpacked by position, so the order of the columns in the ReadSite call above has to match
    // these names.
    const auto [R, ls1, ls2] = site->values;
    const TransitionSolution s = solve(site->deflection, R, ls1, ls2, site->place);
    if (s.status != CurveStatus::Ok) return Refuse(walk, s.status, curve);
    // Has to be stored before the walk, which takes its elements from walk.transition and not from
    // an argument.
    walk.transition = s.elements;
    WalkSpiralArcSpiral(walk, inverse ? "ei" : "e", inverse ? "i" : "n", inverse ? "si" : "s", site->azimuthIn,
                        site->azimuthOut);
    return true;
}

}  // namespace

bool StationTransitionCurve(StationingWalk& walk) {
    return StationSpiralArcSpiral(walk, SolveTransitionCurve, "Curva de Transição", false);
}

// Goes through the same walk as the plain transition; only the solver, the name in the log and the
// codes handed to the generators differ.
bool StationInverseTransition(StationingWalk& walk) {
    return StationSpiralArcSpiral(walk, SolveInverseTransition, "Curva de Transição Inversa", true);
}

// The arc from its PC on the back tangent to the CS, then the exit spiral.
bool StationCircularSpiral(StationingWalk& walk) {
    // The radius and the exit length, the first and third parameters. The second, an entry length
    // in the transition curves, is passed over because this curve has no entry spiral.
    const auto site = ReadSite<2>(walk, {pih::kParam1, pih::kParam3});
    if (!site) return false;
    const auto [R, ls] = site->values;
    const TransitionSolution s = SolveCircularSpiral(site->deflection, R, ls, site->place);
    if (s.status != CurveStatus::Ok) return Refuse(walk, s.status, "Curva Circular-Espiral");
    // The reference stays bound to walk.transition, so the arc below and the exit spiral at the
    // end are built from the same elements.
    const TransitionElements& t = walk.transition = s.elements;
    CircularElements arc;
    arc.Radius = t.Radius;
    arc.ArcLength = t.CircularLength;
    arc.Deflection = site->deflection;
    arc.PcN = t.Entry.N1;
    arc.PcE = t.Entry.E1;
    arc.PtN = t.Exit.N1;
    arc.PtE = t.Exit.E1;
    // The radius goes in with the deflection's sign, while arc.Radius keeps it as the solver gave
    // it.
    const PlanPoint centre = ArcCentre(arc.PcN, arc.PcE, arc.PtN, arc.PtE, SignLike(t.Radius, site->deflection));
    arc.CentreN = centre.N;
    arc.CentreE = centre.E;
    StringGrid& getc = walk.project.getc;
    walk.TangentTo({arc.PcN, arc.PcE});
    walk.progressiva = StationsOnCircularCurve(getc, arc, walk.row, walk.progressiva, walk.interval);
    // The arc's end is the CS where the exit spiral begins.
    const int csRow = getc.RowCount() - 1;
    // Replaces the label of the arc's last row. LoadSpiralCurves looks for CS as the first key
    // point of a circular-spiral curve, so another text here would leave the curve without a
    // start.
    getc.SetCell(kGetcLabel, csRow, "CS");
    getc.SetCell(kGetcRadius, csRow, CellText(SignLike(t.Radius, site->deflection), 10));
    getc.SetCell(kGetcSpiral, csRow, "rv");
    // Opens a row below the CS for the exit spiral. csRow was taken before this, while the arc's
    // end was still the last row.
    getc.SetRowCount(getc.RowCount() + 1);
    walk.progressiva = StationsOnSpiral(getc, "s", t, walk.progressiva, walk.interval, site->azimuthOut, walk.row);
    return true;
}

// Two spirals that meet without an arc between them. The transition elements hold a single radius,
// so it is set to the first spiral's for the first call and changed to the second's for the next.
bool StationSpiralSpiral(StationingWalk& walk) {
    const auto site = ReadSite<2>(walk, {pih::kParam1, pih::kParam2});
    if (!site) return false;
    const auto [ls1, ls2] = site->values;
    const SpiralSpiralSolution s = SolveSpiralSpiral(site->deflection, ls1, ls2, site->place);
    if (s.status != CurveStatus::Ok) return Refuse(walk, s.status, "Curva Espiral-Espiral");
    TransitionElements& t = walk.transition;
    t.Entry = s.elements.First;
    t.Exit = s.elements.Second;
    t.Radius = s.elements.Radius1;
    t.CircularAngle = s.elements.Deflection;
    StringGrid& getc = walk.project.getc;
    walk.TangentTo({t.Entry.N1, t.Entry.E1});
    walk.progressiva = StationsOnSpiral(getc, "en", t, walk.progressiva, walk.interval, site->azimuthIn, walk.row);
    // Must stay between the two calls: set earlier, the entry spiral would be walked with the exit
    // spiral's radius.
    t.Radius = s.elements.Radius2;
    walk.progressiva = StationsOnSpiral(getc, "ea", t, walk.progressiva, walk.interval, site->azimuthOut, walk.row);
    return true;
}

namespace {

// The designer gives just a length and the solver finds the radius. The flag picks solver,
// element, code and direction together: an entry spiral goes by the back tangent, an exit spiral
// by the forward one.
bool StationSingleSpiral(StationingWalk& walk, bool entry) {
    const auto site = ReadSite<1>(walk, {pih::kParam1});
    if (!site) return false;
    const long double ls = site->values[0];
    const SingleSpiralSolution s = entry ? SolveEntrySpiral(site->deflection, ls, site->place)
                                         : SolveExitSpiral(site->deflection, ls, site->place);
    if (s.status != CurveStatus::Ok) return Refuse(walk, s.status, entry ? "Espiral de Entrada" : "Espiral de Saída");
    // Only the side being walked is replaced in the shared elements, together with the radius and
    // the angle.
    TransitionElements& t = walk.transition;
    (entry ? t.Entry : t.Exit) = s.elements.Spiral;
    t.Radius = s.elements.Radius;
    t.CircularAngle = s.elements.Deflection;
    walk.TangentTo({s.elements.Spiral.N1, s.elements.Spiral.E1});
    walk.progressiva = StationsOnSpiral(walk.project.getc, entry ? "n" : "a", t, walk.progressiva, walk.interval,
                                        entry ? site->azimuthIn : site->azimuthOut, walk.row);
    return true;
}

}  // namespace

bool StationEntrySpiral(StationingWalk& walk) { return StationSingleSpiral(walk, true); }
bool StationExitSpiral(StationingWalk& walk) { return StationSingleSpiral(walk, false); }

// Entry spiral and first arc to CO, the connecting clothoid to OC, the second arc
// to CS and the exit spiral.
bool StationOvalClothoid(StationingWalk& walk) {
    // Listed in the order the solver takes its values, not the grid's: the radii come from the
    // third and fifth parameters, and ae, ao and as from the second, fourth and sixth.
    const auto site =
        ReadSite<6>(walk, {pih::kParam1, pih::kParam3, pih::kParam5, pih::kParam4, pih::kParam2, pih::kParam6});
    if (!site) return false;
    const auto [te, r1, r2, ao, ae, as] = site->values;
    const OvalClothoidSolution s = SolveOvalClothoid(site->deflection, {te, r1, r2, ao, ae, as}, site->place);
    if (s.status != CurveStatus::Ok) return Refuse(walk, s.status, "Curva Clotóide Oval");
    const OvalClothoidElements& o = s.elements;
    StringGrid& getc = walk.project.getc;
    // One set of elements serves all five generator calls and is refilled between them, so each
    // assignment below belongs to the calls that follow it and cannot be moved past them.
    TransitionElements& t = walk.transition;
    t.Entry = o.Entry;
    t.CircularAngle = SignLike(o.Arc1.Deflection, site->deflection);
    t.Radius = o.Arc1.Radius;
    t.CircularLength = o.Arc1.ArcLength;
    // For the first arc the exit point is that arc's own end, the CO; the real exit spiral is put
    // in later.
    t.Exit.N1 = o.Arc1.PtN;
    t.Exit.E1 = o.Arc1.PtE;
    walk.TangentTo({t.Entry.N1, t.Entry.E1});
    walk.progressiva = StationsOnSpiral(getc, "e", t, walk.progressiva, walk.interval, site->azimuthIn, walk.row);
    walk.progressiva = StationsOnSpiralCircle(getc, "n", t, walk.progressiva, walk.interval, walk.row);
    // The entry spiral and the first arc are already in the table, so their elements can give way
    // to the connecting clothoid and the second arc.
    t.Entry = o.Connecting;
    t.CircularAngle = SignLike(o.Arc2.Deflection, site->deflection);
    t.Radius = o.Arc2.Radius;
    // This clothoid is curved at both ends: t.Radius is already the second arc's, and the last
    // argument adds the first arc's. The solver gives the direction at OC in radians, hence the
    // conversion to degrees.
    walk.progressiva =
        StationsOnSpiral(getc, "o", t, walk.progressiva, walk.interval, RadToDeg(s.AzimuteOC), walk.row, o.Arc1.Radius);
    // Takes the place of the first arc's end, before the second arc and the exit spiral read it.
    t.Exit = o.Exit;
    t.CircularLength = o.Arc2.ArcLength;
    walk.progressiva = StationsOnSpiralCircle(getc, "n", t, walk.progressiva, walk.interval, walk.row);
    walk.progressiva = StationsOnSpiral(getc, "s", t, walk.progressiva, walk.interval, site->azimuthOut, walk.row);
    return true;
}

}  // namespace vialtrix
