// The clothoid curve solvers. Every type is checked against the curvature-walk
// oracle: from the solved first point, walking the curve's curvature must pass
// through each solved key point and end on the forward tangent at the solved
// tangent length, heading along it (fixtures keep theta <= 0.35 rad, where the
// truncated series is good to well under a millimetre).
#include "core/geometry/horizontal/SpiralCurveSolvers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <limits>

#include "support/CurvatureWalk.h"

namespace vialtrix {
namespace {

using test::PathPiece;

constexpr double kMm = 1e-3;

double D(long double x) { return static_cast<double>(x); }

// A PIH at (5000, 3000) whose tangents run at the given azimuths.
struct Site {
    PihNeighbourhood place;
    long double azimuthIn = 0, azimuthOut = 0;
    const PlanPoint& pih() const { return place.pih; }
};

Site SiteAt(const PlanPoint& pih, long double azIn, long double azOut) {
    return {{PointAlong(pih.N, pih.E, -700, azIn), pih, PointAlong(pih.N, pih.E, 600, azOut)}, azIn, azOut};
}

Site Frame(long double azIn, long double deflection) {
    return SiteAt({5000, 3000}, azIn, NormalizeDegrees(azIn + deflection));
}

struct KeyPoint {
    long double length;  // along the curve from its first point
    long double n, e;
};

// A solved curve as the oracle sees it.
struct SolvedPath {
    CurveStatus status = CurveStatus::Ok;
    long double startN = 0, startE = 0;
    std::vector<PathPiece> pieces;
    std::vector<KeyPoint> keys;
    long double forwardTangent = 0;  // signed, PIH -> last point along the forward tangent
};

void ExpectCloses(const Site& f, const SolvedPath& s) {
    ASSERT_EQ(s.status, CurveStatus::Ok);
    // The first point lies on the back tangent.
    EXPECT_NEAR(D(test::OffsetFromLine(f.pih().N, f.pih().E, f.azimuthIn, s.startN, s.startE)), 0, 1e-9);
    const test::PathState start{s.startN, s.startE, f.azimuthIn};
    for (const KeyPoint& k : s.keys) {
        const auto at = test::WalkPath(start, s.pieces, k.length);
        EXPECT_NEAR(D(at.n), D(k.n), kMm) << "key point at " << D(k.length);
        EXPECT_NEAR(D(at.e), D(k.e), kMm) << "key point at " << D(k.length);
    }
    const auto end = test::WalkPath(start, s.pieces);
    long double along = 0;
    EXPECT_NEAR(D(test::OffsetFromLine(f.pih().N, f.pih().E, f.azimuthOut, end.n, end.e, &along)), 0, kMm);
    EXPECT_NEAR(D(along), D(s.forwardTangent), kMm);
    EXPECT_LT(D(test::AzimuthGap(end.azimuth, f.azimuthOut)), 1e-9);
}

SolvedPath Transition(const Site& f, long double defl, long double R, long double ls1, long double ls2) {
    const TransitionSolution sol = SolveTransitionCurve(defl, R, ls1, ls2, f.place);
    const TransitionElements& r = sol.elements;
    SolvedPath s;
    s.status = sol.status;
    const long double sr = defl >= 0 ? R : -R;
    s.startN = r.Entry.N1;
    s.startE = r.Entry.E1;
    s.pieces = {test::Spiral(ls1, 0, sr), test::Arc(r.CircularLength, sr), test::Spiral(ls2, sr, 0)};
    s.keys = {{ls1, r.Entry.N2, r.Entry.E2}, {ls1 + r.CircularLength, r.Exit.N1, r.Exit.E1}};
    s.forwardTangent = r.Exit.Tangent;
    return s;
}

SolvedPath CircularSpiral(const Site& f, long double defl, long double R, long double ls) {
    const TransitionSolution sol = SolveCircularSpiral(defl, R, ls, f.place);
    const TransitionElements& r = sol.elements;
    SolvedPath s;
    s.status = sol.status;
    const long double sr = defl >= 0 ? R : -R;
    s.startN = r.Entry.N1;
    s.startE = r.Entry.E1;
    s.pieces = {test::Arc(r.CircularLength, sr), test::Spiral(ls, sr, 0)};
    s.keys = {{r.CircularLength, r.Exit.N1, r.Exit.E1}};
    s.forwardTangent = r.Exit.Tangent;
    return s;
}

SolvedPath Inverse(const Site& f, long double defl, long double R, long double ls1, long double ls2) {
    const TransitionSolution sol = SolveInverseTransition(defl, R, ls1, ls2, f.place);
    const TransitionElements& r = sol.elements;
    SolvedPath s;
    s.status = sol.status;
    const long double sr = defl >= 0 ? -R : R;  // the loop turns the other way
    s.startN = r.Entry.N1;
    s.startE = r.Entry.E1;
    s.pieces = {test::Spiral(ls1, 0, sr), test::Arc(r.CircularLength, sr), test::Spiral(ls2, sr, 0)};
    s.keys = {{ls1, r.Entry.N2, r.Entry.E2}, {ls1 + r.CircularLength, r.Exit.N1, r.Exit.E1}};
    s.forwardTangent = sol.forwardTangent;
    return s;
}

SolvedPath SpiralSpiral(const Site& f, long double defl, long double ls1, long double ls2) {
    const SpiralSpiralSolution sol = SolveSpiralSpiral(defl, ls1, ls2, f.place);
    const SpiralSpiralElements& r = sol.elements;
    SolvedPath s;
    s.status = sol.status;
    const long double sr = defl >= 0 ? r.Radius1 : -r.Radius1;
    s.startN = r.First.N1;
    s.startE = r.First.E1;
    s.pieces = {test::Spiral(ls1, 0, sr), test::Spiral(ls2, sr, 0)};
    s.keys = {{ls1, r.First.N2, r.First.E2}};
    s.forwardTangent = r.Second.Tangent;
    return s;
}

SolvedPath Single(const Site& f, bool entry, long double defl, long double ls) {
    const SingleSpiralSolution sol = entry ? SolveEntrySpiral(defl, ls, f.place) : SolveExitSpiral(defl, ls, f.place);
    const SingleSpiralElements& r = sol.elements;
    SolvedPath s;
    s.status = sol.status;
    const long double sr = defl >= 0 ? r.Radius : -r.Radius;
    s.startN = r.Spiral.N1;
    s.startE = r.Spiral.E1;
    s.pieces = {entry ? test::Spiral(ls, 0, sr) : test::Spiral(ls, sr, 0)};
    s.forwardTangent = r.ForwardTangent;
    return s;
}

struct ClosureCase {
    std::string name;
    long double azIn, deflection;
    std::function<SolvedPath(const Site&, long double)> solve;
};

class SolverClosure : public ::testing::TestWithParam<ClosureCase> {};

TEST_P(SolverClosure, CurvatureWalkEndsOnTheForwardTangent) {
    const ClosureCase& c = GetParam();
    const Site f = Frame(c.azIn, c.deflection);
    ExpectCloses(f, c.solve(f, c.deflection));
}

INSTANTIATE_TEST_SUITE_P(
    Types, SolverClosure,
    ::testing::Values(
        ClosureCase{"TransitionEqual", 30, 40, [](auto& f, auto d) { return Transition(f, d, 300, 60, 60); }},
        ClosureCase{"TransitionUnequal", 30, 40, [](auto& f, auto d) { return Transition(f, d, 300, 40, 80); }},
        ClosureCase{"TransitionLeftDueNorth", 35, -35, [](auto& f, auto d) { return Transition(f, d, 250, 90, 50); }},
        ClosureCase{"TransitionForwardDueNorth", 320, 40,
                    [](auto& f, auto d) { return Transition(f, d, 300, 80, 40); }},
        ClosureCase{"CircularSpiral", 200, 40, [](auto& f, auto d) { return CircularSpiral(f, d, 300, 60); }},
        ClosureCase{"CircularSpiralLeft", 100, -55, [](auto& f, auto d) { return CircularSpiral(f, d, 200, 80); }},
        ClosureCase{"InverseEqual", 30, 40, [](auto& f, auto d) { return Inverse(f, d, 150, 60, 60); }},
        ClosureCase{"InverseUnequalLeft", 250, -60, [](auto& f, auto d) { return Inverse(f, d, 150, 50, 90); }},
        ClosureCase{"SpiralSpiralEqual", 30, 30, [](auto& f, auto d) { return SpiralSpiral(f, d, 80, 80); }},
        ClosureCase{"SpiralSpiralUnequal", 10, -30, [](auto& f, auto d) { return SpiralSpiral(f, d, 60, 100); }},
        ClosureCase{"EntrySpiral", 80, 18, [](auto& f, auto d) { return Single(f, true, d, 90); }},
        ClosureCase{"ExitSpiralLeft", 300, -18, [](auto& f, auto d) { return Single(f, false, d, 90); }},
        // Spiral angles of 43 to 90 degrees (interchange loops): within a millimetre of
        // the forward tangent. The entry spiral Ls 150 of 45 degrees missed it by 26 mm
        // with the series cut after t^4 in X and t^3 in Y.
        ClosureCase{"EntrySpiral45", 80, 45, [](auto& f, auto d) { return Single(f, true, d, 150); }},
        ClosureCase{"ExitSpiral90Left", 300, -90, [](auto& f, auto d) { return Single(f, false, d, 150); }},
        ClosureCase{"TransitionWide", 30, 120, [](auto& f, auto d) { return Transition(f, d, 100, 150, 150); }},
        ClosureCase{"TransitionWideUnequalLeft", 30, -130,
                    [](auto& f, auto d) { return Transition(f, d, 80, 150, 60); }},
        ClosureCase{"CircularSpiralWide", 200, 100, [](auto& f, auto d) { return CircularSpiral(f, d, 100, 150); }},
        ClosureCase{"SpiralSpiral170", 10, 170, [](auto& f, auto d) { return SpiralSpiral(f, d, 120, 120); }}),
    [](const auto& info) { return info.param.name; });

// Ls 60, R 300, 40 degrees: theta 0.1, Xs 59.9400, Ys 1.99857 (three terms),
// k 29.9900, p 0.49982, T = tan 20 (300 + p) + k = 139.363; the arc takes
// 40 deg - 0.2 rad = 0.498132 rad = 28.5409 deg, 300 * 0.498132 = 149.440 m.
// Unequal 40/80: k1 19.99704, p1 0.22219, k2 39.97631, p2 0.88832;
// T1 = tan 20 (300 + p1) + k1 - (p1 - p2)/sin 40 = 130.305, T2 = ... + (p1 - p2)/sin 40 = 148.454.
TEST(TransitionCurve, FixtureValues) {
    const TransitionSolution eq = SolveTransitionCurve(40, 300, 60, 60, Frame(30, 40).place);
    ASSERT_EQ(eq.status, CurveStatus::Ok);
    EXPECT_NEAR(D(eq.elements.Entry.Tangent), 139.363, 5e-4);
    EXPECT_EQ(eq.elements.Entry.Tangent, eq.elements.Exit.Tangent);
    EXPECT_EQ(eq.backTangent, eq.elements.Entry.Tangent);
    EXPECT_NEAR(D(eq.elements.CircularAngle), 28.5409, 1e-4);
    EXPECT_NEAR(D(eq.elements.CircularLength), 149.440, 1e-3);

    const TransitionElements a = SolveTransitionCurve(40, 300, 40, 80, Frame(30, 40).place).elements;
    const TransitionElements b = SolveTransitionCurve(40, 300, 80, 40, Frame(30, 40).place).elements;
    const TransitionElements left = SolveTransitionCurve(-40, 300, 40, 80, Frame(30, -40).place).elements;
    EXPECT_NEAR(D(a.Entry.Tangent), 130.305, 5e-4);
    EXPECT_NEAR(D(a.Exit.Tangent), 148.454, 5e-4);
    EXPECT_NEAR(D(b.Entry.Tangent), D(a.Exit.Tangent), 1e-12);
    EXPECT_NEAR(D(b.Exit.Tangent), D(a.Entry.Tangent), 1e-12);
    EXPECT_EQ(b.CircularLength, a.CircularLength);
    EXPECT_EQ(left.Entry.Tangent, a.Entry.Tangent);
    EXPECT_EQ(left.CircularAngle, -a.CircularAngle);
}

// Without an entry spiral the back tangent is R tan(D/2) + p / sin D and the forward
// one (R + p) tan(D/2) + k - p / sin D. R 300, Ls 60, 40 deg (two-term Ys 1.9985714):
// p = 0.4998205, k = 29.9900033: T1 = 109.1911 + 0.7776 = 109.9687,
// T2 = 109.3730 + 29.9900 - 0.7776 = 138.5854. The arc takes 40 deg - 0.1 rad.
TEST(CircularSpiralCurve, TangentsOfTheTransitionWithoutEntrySpiral) {
    const TransitionSolution s = SolveCircularSpiral(40, 300, 60, Frame(30, 40).place);
    ASSERT_EQ(s.status, CurveStatus::Ok);
    EXPECT_NEAR(D(s.elements.Entry.Tangent), 109.9687, 2e-4);
    EXPECT_NEAR(D(s.elements.Exit.Tangent), 138.5854, 2e-4);
    EXPECT_EQ(s.backTangent, s.elements.Entry.Tangent);
    EXPECT_NEAR(D(s.elements.CircularLength), 300 * (40 * M_PI / 180 - 0.1), 1e-9);
    EXPECT_EQ(s.elements.Entry.N1, s.elements.Entry.N2);  // the arc starts at its PC on the back tangent
}

// Equal spirals of the loop: TS and ST both lie T - 2k from the PIH, TS along the
// back tangent's direction past the PIH and ST against the forward one.
// R 150, Ls 60, 40 deg: theta 0.2, k = 29.9600, p = 0.9986, T = tan 20 (R + p) + k = 84.919,
// so both ends lie 84.919 - 59.920 = 24.999 m from the PIH.
TEST(InverseTransitionCurve, EndsLieTMinus2kFromThePih) {
    const Site f = Frame(30, 40);
    const TransitionSolution s = SolveInverseTransition(40, 150, 60, 60, f.place);
    ASSERT_EQ(s.status, CurveStatus::Ok);
    const TransitionElements& r = s.elements;
    const long double k = ComputeClothoid(60, 150).k;
    long double along = 0;
    EXPECT_NEAR(D(test::OffsetFromLine(f.pih().N, f.pih().E, f.azimuthIn, r.Entry.N1, r.Entry.E1, &along)), 0, 1e-9);
    EXPECT_NEAR(D(along), D(r.Entry.Tangent - 2 * k), 1e-9);
    EXPECT_NEAR(D(test::OffsetFromLine(f.pih().N, f.pih().E, f.azimuthOut, r.Exit.N2, r.Exit.E2, &along)), 0, 1e-9);
    EXPECT_NEAR(D(along), D(-(r.Exit.Tangent - 2 * k)), 1e-9);
    EXPECT_NEAR(D(r.Entry.Tangent - 2 * k), 24.999, 1e-3);
    EXPECT_NEAR(D(s.backTangent), -24.999, 1e-3);  // taken from the back tangent: none
    // A right-turning PIH gives a loop that turns left: SC lies left of the back tangent.
    EXPECT_LT(D(test::OffsetFromLine(f.pih().N, f.pih().E, f.azimuthIn, r.Entry.N2, r.Entry.E2)), 0);
    EXPECT_EQ(r.CircularAngle, 40);
}

// Equal lengths: each spiral turns half the deflection, R = Ls / (2 theta) and
// T = X + Y tan(theta), the original closed form. Ls 80, 30 deg: theta = pi/12,
// R = 152.78875, X = 79.45343, Y = 6.94714, T = 79.45343 + 6.94714 * tan 15 = 81.31491.
TEST(SpiralSpiralCurve, EqualLengthsKeepTheClosedForm) {
    const SpiralSpiralSolution s = SolveSpiralSpiral(30, 80, 80, Frame(30, 30).place);
    ASSERT_EQ(s.status, CurveStatus::Ok);
    const SpiralSpiralElements& r = s.elements;
    EXPECT_NEAR(D(r.Radius1), 80 / (M_PI / 6), 1e-9);
    EXPECT_EQ(r.Radius1, r.Radius2);
    EXPECT_NEAR(D(r.First.Tangent), 81.31491, 2e-5);
    EXPECT_EQ(r.First.Tangent, r.Second.Tangent);
    EXPECT_EQ(r.First.N2, r.Second.N1);
    EXPECT_EQ(r.First.E2, r.Second.E1);
}

// Entry and exit spirals mirror each other's tangents. Ls 90, 18 deg: theta = pi/10,
// X = 90 (1 - t^2/10 + t^4/216 - t^6/9360) = 89.115785,
// Y = 90 (t/3 - t^3/42 + t^5/1320 - t^7/75600) = 9.358544,
// long = X - Y / tan 18 = 60.31315, short = Y / sin 18 = 30.28489.
TEST(SingleSpiral, EntryAndExitMirrorTheirTangents) {
    const SingleSpiralElements in = SolveEntrySpiral(18, 90, Frame(80, 18).place).elements;
    const SingleSpiralElements out = SolveExitSpiral(18, 90, Frame(80, 18).place).elements;
    EXPECT_NEAR(D(in.Spiral.Tangent), 60.31315, 2e-5);
    EXPECT_NEAR(D(in.ForwardTangent), 30.28489, 2e-5);
    EXPECT_EQ(in.Spiral.Tangent, out.ForwardTangent);
    EXPECT_EQ(in.ForwardTangent, out.Spiral.Tangent);
    EXPECT_EQ(in.Radius, out.Radius);
    EXPECT_NEAR(D(in.Radius), 90 / (2 * M_PI / 10), 1e-9);
}

// Inputs with no curve give a status, never a record with NaN.
TEST(SpiralSolvers, ImpossibleInputsAreRefused) {
    const auto line = Frame(30, 0).place, turn = Frame(30, 40).place;
    EXPECT_EQ(SolveTransitionCurve(0, 300, 60, 60, line).status, CurveStatus::NoTurn);
    EXPECT_EQ(SolveTransitionCurve(40, 0, 60, 60, turn).status, CurveStatus::InvalidValue);
    EXPECT_EQ(SolveTransitionCurve(40, 300, -1, 60, turn).status, CurveStatus::InvalidValue);
    EXPECT_EQ(SolveTransitionCurve(10, 300, 60, 60, Frame(30, 10).place).status, CurveStatus::NegativeArc);
    EXPECT_EQ(SolveCircularSpiral(0, 300, 60, line).status, CurveStatus::NoTurn);
    EXPECT_EQ(SolveInverseTransition(0, 150, 60, 60, line).status, CurveStatus::NoTurn);
    EXPECT_EQ(SolveSpiralSpiral(0, 60, 60, line).status, CurveStatus::NoTurn);
    EXPECT_EQ(SolveSpiralSpiral(30, 0, 60, turn).status, CurveStatus::InvalidValue);
    EXPECT_EQ(SolveEntrySpiral(0, 60, line).status, CurveStatus::NoTurn);
    EXPECT_EQ(SolveExitSpiral(180, 60, Frame(30, 180).place).status, CurveStatus::NoTurn);
    EXPECT_EQ(SolveExitSpiral(std::numeric_limits<long double>::quiet_NaN(), 60, turn).status, CurveStatus::NoTurn);
    EXPECT_EQ(CurveStatusText(CurveStatus::NegativeArc, "Curva de Transição", "P2"),
              "Erro -> Desenvolvimento da curva circular negativo na Curva de Transição do PIH P2.");
}

// An oval drawn by its curvature: entry spiral Ae 160 to R1 400 (64 m, theta 0.08),
// arc R1 of 0.2 rad, connecting clothoid Ao 150 from R1 to R2 200 (56.25 m, its
// origin angles 0.0703 and 0.2813), arc R2 of 0.25 rad, exit spiral As 120 (72 m,
// theta 0.18). Its PIH is where the two tangents of the walked path meet; fed the
// resulting deflection and entry tangent, the solver must give back both central
// angles, the exit tangent and every key point.
class OvalClothoidCase : public ::testing::TestWithParam<long double> {};

TEST_P(OvalClothoidCase, ReproducesACurveDrawnByItsCurvature) {
    const long double side = GetParam(), azIn = 75;
    const OvalClothoidInput in{0, 400, 200, 150, 160, 120};
    const long double le = 64, lo = 56.25, ls = 72, d1 = 0.2, d2 = 0.25;
    const std::vector<PathPiece> pieces = {test::Spiral(le, 0, side * 400), test::Arc(400 * d1, side * 400),
                                           test::Spiral(lo, side * 400, side * 200), test::Arc(200 * d2, side * 200),
                                           test::Spiral(ls, side * 200, 0)};
    const test::PathState ts{1000, 2000, azIn};
    const auto end = test::WalkPath(ts, pieces);
    // PIH: ts + te * u = end - tsOut * v, solved by Cramer's rule.
    const long double a = azIn * M_PI / 180, b = end.azimuth * M_PI / 180;
    const long double un = std::cos(a), ue = std::sin(a), vn = std::cos(b), ve = std::sin(b);
    const long double det = un * ve - ue * vn;
    const long double dn = end.n - ts.n, de = end.e - ts.e;
    const long double te = (dn * ve - de * vn) / det, tsOut = (un * de - ue * dn) / det;
    const Site f = SiteAt({ts.n + te * un, ts.e + te * ue}, azIn, NormalizeDegrees(end.azimuth));
    const long double deflection = end.azimuth - azIn;

    OvalClothoidInput given = in;
    given.Te = te;
    const OvalClothoidSolution sol = SolveOvalClothoid(deflection, given, f.place);
    ASSERT_EQ(sol.status, CurveStatus::Ok);
    const OvalClothoidElements& r = sol.elements;
    const long double azOC = sol.AzimuteOC;
    EXPECT_NEAR(D(r.Arc1.Deflection), D(d1), 1e-5);
    EXPECT_NEAR(D(r.Arc2.Deflection), D(d2), 1e-5);
    EXPECT_NEAR(D(r.Exit.Tangent), D(tsOut), kMm);
    EXPECT_NEAR(D(r.Entry.Ls), D(le), 1e-12);
    EXPECT_NEAR(D(r.Connecting.Ls), D(lo), 1e-12);
    const long double cuts[] = {0, le, le + 400 * d1, le + 400 * d1 + lo, le + 400 * d1 + lo + 200 * d2};
    const long double ns[] = {r.Entry.N1, r.Entry.N2, r.Connecting.N1, r.Connecting.N2, r.Exit.N1};
    const long double es[] = {r.Entry.E1, r.Entry.E2, r.Connecting.E1, r.Connecting.E2, r.Exit.E1};
    for (int i = 0; i < 5; ++i) {
        const auto at = test::WalkPath(ts, pieces, cuts[i]);
        EXPECT_NEAR(D(at.n), D(ns[i]), kMm) << i;
        EXPECT_NEAR(D(at.e), D(es[i]), kMm) << i;
        if (i == 3) {
            EXPECT_LT(D(test::AzimuthGap(at.azimuth, azOC * 180 / M_PI)), 1e-4);
        }
    }
    EXPECT_NEAR(D(r.Exit.N2), D(end.n), kMm);
    EXPECT_NEAR(D(r.Exit.E2), D(end.e), kMm);
    // The centres lie R from the arcs' ends.
    EXPECT_NEAR(D(std::hypot(r.Arc1.CentreN - r.Arc1.PtN, r.Arc1.CentreE - r.Arc1.PtE)), 400, kMm);
    EXPECT_NEAR(D(std::hypot(r.Arc2.CentreN - r.Arc2.PtN, r.Arc2.CentreE - r.Arc2.PtE)), 200, kMm);
}

INSTANTIATE_TEST_SUITE_P(Sides, OvalClothoidCase, ::testing::Values(1.0L, -1.0L));

TEST(OvalClothoid, ImpossibleInputsAreRefused) {
    const auto f = Frame(30, 50).place;
    auto status = [&](long double defl, OvalClothoidInput in) { return SolveOvalClothoid(defl, in, f).status; };
    EXPECT_EQ(status(0, {150, 400, 200, 150, 160, 120}), CurveStatus::NoTurn);
    EXPECT_EQ(status(50, {150, 300, 300, 150, 160, 120}), CurveStatus::RadiiOrder);
    EXPECT_EQ(status(50, {150, 200, 400, 150, 160, 120}), CurveStatus::RadiiOrder);
    EXPECT_EQ(status(50, {150, 400, 200, 0, 160, 120}), CurveStatus::InvalidValue);
    EXPECT_EQ(status(50, {5000, 400, 200, 150, 160, 120}), CurveStatus::NoCurve);  // no second centre
    EXPECT_EQ(status(50, {10, 400, 200, 150, 160, 120}), CurveStatus::NegativeArc);
}

// Plain circular relation at 90 deg: E = R / cos 45 - R = 0.414214 R, and back.
TEST(TransitionPanelHelpers, RadiusAndExternalDistance) {
    EXPECT_NEAR(D(*ConvertRadiusExternalValue("R", 100, 90)), 41.421356, 1e-6);
    EXPECT_NEAR(D(*ConvertRadiusExternalValue("E", 41.421356237, -90)), 100, 1e-6);
    EXPECT_FALSE(ConvertRadiusExternalValue("E", 10, 0));
    // V 80 km/h, R 300: 0.036 * 80^3 / 300 = 61.44; the whole arc of 40 deg is 209.4395.
    const LsLimits l = ComputeLsLimitValues(80, 300, -40);
    EXPECT_NEAR(D(l.minimum), 61.44, 1e-12);
    EXPECT_NEAR(D(l.maximum), 209.4395, 1e-4);
}

// The spiral length of a typed tangent: the fixture's T 139.362993 (Ls 60, R 300,
// 40 deg) gives back Ls 60. With V 60 the shortest spiral is 0.036 * 60^3 / 300 = 25.92
// m, whose tangent 122.184 is the least that can be typed; the whole arc bounds the
// search above, so an unreachable tangent ends the search with a message.
TEST(TransitionPanelHelpers, LsFromTangentSearchesWithinTheAdmissibleLengths) {
    const LsSearch found = LsFromTangentValue(40, 300, 139.362993, 60);
    ASSERT_TRUE(found.Ls);
    EXPECT_TRUE(found.logLines.empty());
    EXPECT_NEAR(D(*found.Ls), 60, 1e-5);

    const LsSearch tooShort = LsFromTangentValue(40, 300, 120, 60);
    EXPECT_FALSE(tooShort.Ls);
    ASSERT_EQ(tooShort.logLines.size(), 3u);
    EXPECT_EQ(tooShort.logLines[0], "Valor de Tangente Inválida !!!");
    EXPECT_EQ(tooShort.logLines[1], "Valor Mínimo para Tangente é: 122.184 m");
    EXPECT_EQ(tooShort.logLines[2], "------> Cálculo da Curva de Transição Abortado. <------");

    const LsSearch tooLong = LsFromTangentValue(40, 300, 1e6, 60);
    EXPECT_FALSE(tooLong.Ls);
    EXPECT_EQ(tooLong.logLines[1].rfind("Valor Máximo para Tangente é: ", 0), 0u);
    EXPECT_FALSE(LsFromTangentValue(0, 300, 100, 60).Ls);
}

}  // namespace
}  // namespace vialtrix
