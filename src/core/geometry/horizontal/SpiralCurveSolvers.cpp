#include "core/geometry/horizontal/SpiralCurveSolvers.h"

#include <array>
#include <cmath>
#include <cstring>

#include "core/common/CellText.h"

namespace vialtrix {

namespace {

// The PIH and the azimuths of its two tangents, from the coordinates.
struct Frame {
    PlanPoint pih;
    long double azimuthIn = 0;   // previous PIH -> PIH, degrees
    long double azimuthOut = 0;  // PIH -> next PIH, degrees
};

Frame FrameOf(const PihNeighbourhood& p) {
    return {p.pih, Azimuth(p.previous.N, p.previous.E, p.pih.N, p.pih.E),
            Azimuth(p.pih.N, p.pih.E, p.next.N, p.next.E)};
}

long double Side(long double deflection) { return deflection >= 0 ? 1 : -1; }

// Every field of a plain record of reals is finite.
template <class Record>
bool RecordFinite(const Record& r) {
    static_assert(sizeof(Record) % sizeof(long double) == 0);
    std::array<long double, sizeof(Record) / sizeof(long double)> values;
    std::memcpy(values.data(), &r, sizeof(Record));
    for (long double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

template <class Solution>
Solution Refused(CurveStatus status) {
    Solution s;
    s.status = status;
    return s;
}

// A solution whose record is not finite becomes a refusal.
template <class Solution>
Solution Checked(const Solution& s) {
    if (s.status == CurveStatus::Ok && !RecordFinite(s.elements)) return Refused<Solution>(CurveStatus::NoCurve);
    return s;
}

// Deflection in radians, unsigned, when it is a real turn below 180 degrees.
std::optional<long double> TurnOf(long double deflection) {
    if (!std::isfinite(deflection)) return std::nullopt;
    const long double a = DegToRad(std::fabs(deflection));
    if (!(a > 0 && a < Pi())) return std::nullopt;
    return a;
}

// The key points of an entry spiral, an arc and an exit spiral turning to `sigma`:
// the first point `back` metres before the PIH along the back tangent, the last
// `forward` metres past it along the forward tangent (negative: on the other side).
void PlaceSpiralArcSpiral(const Frame& f, long double back, long double forward, const ClothoidElements& in,
                          const ClothoidElements& out, long double sigma, TransitionElements& r) {
    const PlanPoint ts = PointAlong(f.pih.N, f.pih.E, -back, f.azimuthIn);
    const PlanPoint sc = PointAlong(ts.N, ts.E, in.chord, f.azimuthIn + sigma * RadToDeg(in.chordAngle));
    const PlanPoint st = PointAlong(f.pih.N, f.pih.E, forward, f.azimuthOut);
    const PlanPoint cs = PointAlong(st.N, st.E, out.chord, f.azimuthOut + 180 - sigma * RadToDeg(out.chordAngle));
    r.Entry.N1 = ts.N;
    r.Entry.E1 = ts.E;
    r.Entry.N2 = sc.N;
    r.Entry.E2 = sc.E;
    r.Exit.N1 = cs.N;
    r.Exit.E1 = cs.E;
    r.Exit.N2 = st.N;
    r.Exit.E2 = st.E;
}

// Transition and circular-spiral curves.
TransitionSolution SolveSpiralArcSpiral(long double deflection, long double R, long double Ls1, long double Ls2,
                                        const PihNeighbourhood& place) {
    if (!SpiralInputsValid(Ls1, R) || !SpiralInputsValid(Ls2, R))
        return Refused<TransitionSolution>(CurveStatus::InvalidValue);
    const auto a = TurnOf(deflection);
    if (!a) return Refused<TransitionSolution>(CurveStatus::NoTurn);
    const ClothoidElements c1 = ComputeClothoid(Ls1, R), c2 = ComputeClothoid(Ls2, R);
    const long double dc = *a - c1.theta - c2.theta;
    if (dc < 0) return Refused<TransitionSolution>(CurveStatus::NegativeArc);
    const auto t = SpiralArcSpiralTangents(*a, R, c1, c2);
    if (!t) return Refused<TransitionSolution>(CurveStatus::NoTurn);
    TransitionSolution s;
    TransitionElements& r = s.elements;
    r.CircularAngle = Side(deflection) * RadToDeg(dc);
    r.Radius = R;
    r.CircularLength = R * dc;
    r.Entry.Ls = Ls1;
    r.Entry.Tangent = t->T1;
    r.Exit.Ls = Ls2;
    r.Exit.Tangent = t->T2;
    PlaceSpiralArcSpiral(FrameOf(place), t->T1, t->T2, c1, c2, Side(deflection), r);
    s.backTangent = t->T1;
    s.forwardTangent = t->T2;
    return Checked(s);
}

}  // namespace

// ---- Transition family ----

TransitionSolution SolveTransitionCurve(long double deflection, long double R, long double Ls1, long double Ls2,
                                        const PihNeighbourhood& place) {
    return SolveSpiralArcSpiral(deflection, R, Ls1, Ls2, place);
}

TransitionSolution SolveCircularSpiral(long double deflection, long double R, long double Ls,
                                       const PihNeighbourhood& place) {
    return SolveSpiralArcSpiral(deflection, R, 0, Ls, place);
}

// The loop turns 2 pi - a the other way; the spiral-arc-spiral tangents of that turn
// come out negative (its ends lie beyond the PIH). The panel's tangents are the
// transition convention T = 2k - (signed tangent), so the ends lie at T - 2k.
TransitionSolution SolveInverseTransition(long double deflection, long double R, long double Ls1, long double Ls2,
                                          const PihNeighbourhood& place) {
    if (!SpiralInputsValid(Ls1, R) || !SpiralInputsValid(Ls2, R))
        return Refused<TransitionSolution>(CurveStatus::InvalidValue);
    const auto a = TurnOf(deflection);
    if (!a) return Refused<TransitionSolution>(CurveStatus::NoTurn);
    const ClothoidElements c1 = ComputeClothoid(Ls1, R), c2 = ComputeClothoid(Ls2, R);
    const long double omega = 2 * Pi() - (c1.theta + c2.theta + *a);
    if (omega < 0) return Refused<TransitionSolution>(CurveStatus::NegativeArc);
    const auto t = SpiralArcSpiralTangents(2 * Pi() - *a, R, c1, c2);
    if (!t) return Refused<TransitionSolution>(CurveStatus::NoTurn);
    TransitionSolution s;
    TransitionElements& r = s.elements;
    r.CircularAngle = deflection;
    r.Radius = R;
    r.CircularLength = R * omega;
    r.Entry.Ls = Ls1;
    r.Entry.Tangent = 2 * c1.k - t->T1;
    r.Exit.Ls = Ls2;
    r.Exit.Tangent = 2 * c2.k - t->T2;
    PlaceSpiralArcSpiral(FrameOf(place), t->T1, t->T2, c1, c2, -Side(deflection), r);
    s.backTangent = t->T1;
    s.forwardTangent = t->T2;
    return Checked(s);
}

// ---- Spiral-only curves ----

// A spiral-spiral curve is a transition whose arc has shrunk to nothing: with one
// radius at SS the two spirals' circles coincide, so they meet there.
SpiralSpiralSolution SolveSpiralSpiral(long double deflection, long double Ls1, long double Ls2,
                                       const PihNeighbourhood& place) {
    if (!(Ls1 > 0 && Ls2 > 0 && std::isfinite(Ls1) && std::isfinite(Ls2)))
        return Refused<SpiralSpiralSolution>(CurveStatus::InvalidValue);
    const auto a = TurnOf(deflection);
    if (!a) return Refused<SpiralSpiralSolution>(CurveStatus::NoTurn);
    const long double R = (Ls1 + Ls2) / (2 * *a);
    const ClothoidElements c1 = ComputeClothoid(Ls1, R), c2 = ComputeClothoid(Ls2, R);
    const auto t = SpiralArcSpiralTangents(*a, R, c1, c2);
    if (!t) return Refused<SpiralSpiralSolution>(CurveStatus::NoTurn);
    TransitionElements placed;
    PlaceSpiralArcSpiral(FrameOf(place), t->T1, t->T2, c1, c2, Side(deflection), placed);
    SpiralSpiralSolution s;
    SpiralSpiralElements& r = s.elements;
    r.First = {Ls1, t->T1, placed.Entry.N1, placed.Entry.E1, placed.Entry.N2, placed.Entry.E2};
    r.Second = {Ls2, t->T2, placed.Entry.N2, placed.Entry.E2, placed.Exit.N2, placed.Exit.E2};
    r.Deflection = deflection;
    r.Radius1 = R;
    r.Radius2 = R;
    return Checked(s);
}

namespace {

// The spiral turns the whole deflection: its long tangent X - Y/tan(theta) runs from
// its straight end to the PIH, its short tangent Y/sin(theta) from the PIH to its
// curved end. The exit spiral is the entry spiral walked backwards.
SingleSpiralSolution SolveSingleSpiral(bool entry, long double deflection, long double Ls,
                                       const PihNeighbourhood& place) {
    if (!(Ls > 0 && std::isfinite(Ls))) return Refused<SingleSpiralSolution>(CurveStatus::InvalidValue);
    const auto a = TurnOf(deflection);
    if (!a) return Refused<SingleSpiralSolution>(CurveStatus::NoTurn);
    const long double R = Ls / (2 * *a);
    const ClothoidElements c = ComputeClothoid(Ls, R);
    const Frame f = FrameOf(place);
    SingleSpiralSolution s;
    SingleSpiralElements& r = s.elements;
    r.Spiral.Ls = Ls;
    r.Spiral.Tangent = entry ? c.longTangent : c.shortTangent;
    r.ForwardTangent = entry ? c.shortTangent : c.longTangent;
    const PlanPoint p1 = PointAlong(f.pih.N, f.pih.E, -r.Spiral.Tangent, f.azimuthIn);
    const PlanPoint p2 = PointAlong(f.pih.N, f.pih.E, r.ForwardTangent, f.azimuthOut);
    r.Spiral.N1 = p1.N;
    r.Spiral.E1 = p1.E;
    r.Spiral.N2 = p2.N;
    r.Spiral.E2 = p2.E;
    r.Deflection = deflection;
    r.Radius = R;
    return Checked(s);
}

}  // namespace

SingleSpiralSolution SolveEntrySpiral(long double deflection, long double Ls, const PihNeighbourhood& place) {
    return SolveSingleSpiral(true, deflection, Ls, place);
}

SingleSpiralSolution SolveExitSpiral(long double deflection, long double Ls, const PihNeighbourhood& place) {
    return SolveSingleSpiral(false, deflection, Ls, place);
}

// ---- Oval clothoid ----

namespace {

bool OvalInputValid(const OvalClothoidInput& in) {
    const long double values[] = {in.Te, in.R1, in.R2, in.Ao, in.Ae, in.As};
    for (long double v : values)
        if (!std::isfinite(v)) return false;
    return in.R2 > 0 && in.Ao > 0 && in.Ae >= 0 && in.As >= 0;
}

// A point at `dist` from `from` along an azimuth turned by s * angle (radians).
PlanPoint Turned(const PlanPoint& from, long double dist, long double azimuthDeg, long double s, long double angle) {
    return PointAlong(from.N, from.E, dist, azimuthDeg + s * RadToDeg(angle));
}

// One arc of the oval: its central angle in radians, unsigned, as the record holds it.
CircularElements OvalArc(long double R, long double delta, const PlanPoint& centre, const PlanPoint& pc,
                         const PlanPoint& pt) {
    CircularElements arc;
    arc.Radius = R;
    arc.ArcLength = R * delta;
    arc.Deflection = delta;
    arc.CentreN = centre.N;
    arc.CentreE = centre.E;
    arc.PcN = pc.N;
    arc.PcE = pc.E;
    arc.PtN = pt.N;
    arc.PtE = pt.E;
    return arc;
}

}  // namespace

// Centre 1 follows from the entry tangent; centre 2 lies R2 + p4 off the forward
// tangent and D12 (the distance of the connecting clothoid's two osculating circles)
// from centre 1; the exit tangent and the arcs' central angles follow.
OvalClothoidSolution SolveOvalClothoid(long double deflection, const OvalClothoidInput& in,
                                       const PihNeighbourhood& place) {
    if (!OvalInputValid(in)) return Refused<OvalClothoidSolution>(CurveStatus::InvalidValue);
    if (!(in.R1 > in.R2)) return Refused<OvalClothoidSolution>(CurveStatus::RadiiOrder);
    const auto turn = TurnOf(deflection);
    if (!turn) return Refused<OvalClothoidSolution>(CurveStatus::NoTurn);
    const long double a = *turn, s = Side(deflection);
    const ClothoidElements c1 = ComputeClothoid(in.Ae * in.Ae / in.R1, in.R1);
    const long double phi1 = std::atan2(in.R1 + c1.p, in.Te - c1.k);
    const long double d1 = std::hypot(in.Te - c1.k, in.R1 + c1.p);
    const long double h1 = d1 * std::sin(Pi() - (a + phi1));
    const long double g1 = d1 * std::sin(a - (Pi() / 2 - phi1));
    const ClothoidElements c2 = ComputeClothoid(in.Ao * in.Ao / in.R1, in.R1);
    const ClothoidElements c3 = ComputeClothoid(in.Ao * in.Ao / in.R2, in.R2);
    const long double d12 = std::hypot((in.R1 + c2.p) - (in.R2 + c3.p), c3.k - c2.k);
    const ClothoidElements c4 = ComputeClothoid(in.As * in.As / in.R2, in.R2);
    const long double dh = h1 - (in.R2 + c4.p);
    if (!(d12 > 0) || d12 * d12 < dh * dh) return Refused<OvalClothoidSolution>(CurveStatus::NoCurve);
    const long double ts = g1 + c4.k - std::sqrt(d12 * d12 - dh * dh);
    const long double beta = std::asin((c3.k - c2.k) / d12);
    const long double gamma = std::acos(dh / d12);
    const long double alpha0 = a - (beta + gamma);
    const long double delta1 = alpha0 + c2.theta - c1.theta;
    const long double delta2 = a - (alpha0 + c3.theta + c4.theta);
    if (delta1 < 0 || delta2 < 0) return Refused<OvalClothoidSolution>(CurveStatus::NegativeArc);

    const Frame f = FrameOf(place);
    const long double azB = f.azimuthIn, azF = f.azimuthOut;
    const PlanPoint tsPt = PointAlong(f.pih.N, f.pih.E, -in.Te, azB);
    const PlanPoint sc = Turned(tsPt, c1.chord, azB, s, c1.chordAngle);
    const PlanPoint st = PointAlong(f.pih.N, f.pih.E, ts, azF);
    const PlanPoint cs = Turned(st, c4.chord, azF + 180, -s, c4.chordAngle);
    const PlanPoint centre1 = Turned(f.pih, d1, azF, s, Pi() - (a + phi1));
    const PlanPoint co = Turned(centre1, in.R1, azB, s, alpha0 + c2.theta - Pi() / 2);
    const PlanPoint centre2 = Turned(centre1, d12, azB, s, alpha0 - Pi() / 2 + beta);
    const PlanPoint oc = Turned(centre2, in.R2, azB, s, alpha0 + c3.theta - Pi() / 2);

    OvalClothoidSolution sol;
    OvalClothoidElements& r = sol.elements;
    r.Entry = {in.Ae * in.Ae / in.R1, in.Te, tsPt.N, tsPt.E, sc.N, sc.E};
    r.Connecting = {in.Ao * in.Ao / in.R2 - in.Ao * in.Ao / in.R1, 0, co.N, co.E, oc.N, oc.E};
    r.Exit = {in.As * in.As / in.R2, ts, cs.N, cs.E, st.N, st.E};
    r.Arc1 = OvalArc(in.R1, delta1, centre1, sc, co);
    r.Arc2 = OvalArc(in.R2, delta2, centre2, oc, cs);
    sol.AzimuteOC = DegToRad(azB) + s * (alpha0 + c3.theta);
    if (!std::isfinite(sol.AzimuteOC)) return Refused<OvalClothoidSolution>(CurveStatus::NoCurve);
    return Checked(sol);
}

// ---- Helpers of the transition panel ----

LsLimits ComputeLsLimitValues(long double designSpeed, long double R, long double deflection) {
    return {0.036L * designSpeed * designSpeed * designSpeed / R, R * DegToRad(std::fabs(deflection))};
}

std::optional<long double> ConvertRadiusExternalValue(const std::string& key, long double value,
                                                      long double deflection) {
    const long double d = DegToRad(std::fabs(deflection));
    long double out = 0;
    if (key == "E") {
        const long double q = std::tan(d / 4) * std::sin(d / 2);
        if (q == 0) return std::nullopt;
        out = value / q - value;
    } else {
        out = value / std::cos(d / 2) - value;
    }
    if (!std::isfinite(out)) return std::nullopt;
    return out;
}

namespace {

const char* const kTransitionAbort = "------> Cálculo da Curva de Transição Abortado. <------";

// Tangent of the transition with equal spirals Ls, as the solver computes it.
std::optional<long double> EqualSpiralTangent(long double a, long double R, long double Ls) {
    const ClothoidElements c = ComputeClothoid(Ls, R);
    const auto t = SpiralArcSpiralTangents(a, R, c, c);
    if (!t) return std::nullopt;
    return t->T1;
}

LsSearch TangentOutOfReach(const char* bound, long double tangent) {
    return {std::nullopt,
            {"Valor de Tangente Inválida !!!",
             std::string("Valor ") + bound + " para Tangente é: " + CellText(tangent, 3) + " m", kTransitionAbort}};
}

}  // namespace

// The tangent grows with the spiral length, so bisection between the shortest spiral
// of the design speed and the longest that leaves an arc finds it.
LsSearch LsFromTangentValue(long double deflection, long double R, long double T, long double designSpeed) {
    const auto a = TurnOf(deflection);
    const LsSearch invalid{std::nullopt,
                           {"Parâmetros Inválidos da Curva de Transição !!!",
                            "Raio, Tangente ou Velocidade Diretriz Inválidos !!!", kTransitionAbort}};
    if (!a || !(R > 0) || !std::isfinite(R) || !std::isfinite(T) || !std::isfinite(designSpeed)) return invalid;
    const LsLimits limits = ComputeLsLimitValues(designSpeed, R, deflection);
    long double lo = limits.minimum, hi = limits.maximum;
    const auto tLo = EqualSpiralTangent(*a, R, lo), tHi = EqualSpiralTangent(*a, R, hi);
    if (!tLo || !tHi || lo > hi) return invalid;
    if (T < *tLo) return TangentOutOfReach("Mínimo", *tLo);
    if (T > *tHi) return TangentOutOfReach("Máximo", *tHi);
    for (int i = 0; i < 200 && hi - lo > 1e-9L; ++i) {
        const long double mid = (lo + hi) / 2;
        (*EqualSpiralTangent(*a, R, mid) < T ? lo : hi) = mid;
    }
    return {(lo + hi) / 2, {}};
}

}  // namespace vialtrix
