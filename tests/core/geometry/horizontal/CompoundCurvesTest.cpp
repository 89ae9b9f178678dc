#include "core/geometry/horizontal/CompoundCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vialtrix {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
long double Rad(long double deg) { return deg * kPi / 180; }

// Back tangent due north from (0, 0) to the PIH at (1000, 0); the forward tangent
// leaves the PIH at azimuth `deflection` (a left turn: 360 + deflection).
PihNeighbourhood Place(long double deflection) {
    const PlanPoint pih{1000, 0};
    return {{0, 0}, pih, {pih.N + 1000 * std::cos(Rad(deflection)), pih.E + 1000 * std::sin(Rad(deflection))}};
}

// A walk along the curve, independent of the solvers' centres: an arc of radius R
// turning d degrees moves the point along its chord 2 R sin(|d|/2), at the heading
// half-way through the turn.
struct Pose {
    long double n, e, az;
};
Pose WalkArc(Pose p, long double R, long double d) {
    const long double chord = 2 * R * std::sin(Rad(std::fabs(d)) / 2), mid = Rad(p.az + d / 2);
    return {p.n + chord * std::cos(mid), p.e + chord * std::sin(mid), p.az + d};
}

// The walk from the PC, heading north, ends on the forward tangent: T2 past the
// PIH, heading along the forward azimuth.
void ExpectCloses(long double pcN, long double pcE, const std::vector<std::pair<long double, long double>>& arcs,
                  long double deflection, long double T1, long double T2, long double ptN, long double ptE) {
    EXPECT_NEAR(pcN, 1000 - T1, 1e-9);
    EXPECT_NEAR(pcE, 0, 1e-9);
    Pose p{pcN, pcE, 0};
    for (auto [R, d] : arcs) p = WalkArc(p, R, d);
    EXPECT_NEAR(p.az, deflection, 1e-12);
    EXPECT_NEAR(p.n, 1000 + T2 * std::cos(Rad(deflection)), 1e-6);
    EXPECT_NEAR(p.e, T2 * std::sin(Rad(deflection)), 1e-6);
    EXPECT_NEAR(ptN, p.n, 1e-6);
    EXPECT_NEAR(ptE, p.e, 1e-6);
}

// Two centres, R1 100, R2 60, D1 30, D2 40 (Δ 70). Walking from the PC with the
// back tangent as x and the centre side as y: the PCC is (R1 sin a1, R1 (1 - cos a1)),
// Centre2 ((R1 - R2) sin a1, R1 - (R1 - R2) cos a1) and the PT Centre2 + R2 (sin a,
// -cos a). The PT lies T2 along the forward tangent from the PIH (T1, 0):
//   y: T2 sin a = R1 - R2 cos a - (R1 - R2) cos a1
//   x: T1 = (R1 - R2) sin a1 + R2 sin a - T2 cos a = [R2 - R1 cos a + (R1 - R2) cos a2] / sin a
// T1 = (60 - 100 cos 70 + 40 cos 40) / sin 70 = 60.062, T2 = (100 - 60 cos 70 - 40 cos 30) / sin 70 = 47.715.
struct TwoCentres {
    long double T1, T2;
};
TwoCentres HandTangents(long double R1, long double R2, long double a1, long double a2) {
    const long double a = Rad(a1 + a2);
    return {(R2 - R1 * std::cos(a) + (R1 - R2) * std::cos(Rad(a2))) / std::sin(a),
            (R1 - R2 * std::cos(a) - (R1 - R2) * std::cos(Rad(a1))) / std::sin(a)};
}

TEST(Compound2Curve, EverySolvedCaseClosesOnTheForwardTangentBothWays) {
    const TwoCentres t = HandTangents(100, 60, 30, 40);
    ASSERT_NEAR(t.T1, 60.062, 5e-4);
    ASSERT_NEAR(t.T2, 47.715, 5e-4);
    using V = Compound2Values;
    const std::optional<long double> none;
    // The values of each case, with the deflection's sign applied by the test.
    struct Case {
        int solvedCase;
        V values;  // angles as magnitudes; sign added below
    } cases[] = {
        {1, {100, 60, 30, 40, none, none, none}},
        // every known value given: case 1 wins and recomputes the tangents
        {1, {100, 60, 30, 40, 70, 1, 1}},
        {2, {100, none, none, none, 70, t.T1, t.T2}},
        {3, {none, 60, none, none, 70, t.T1, t.T2}},
        {4, {100, 60, none, none, 70, t.T1, none}},
        {5, {100, 60, none, none, 70, none, t.T2}},
        {6, {100, none, 30, none, 70, t.T1, none}},
        {7, {none, 60, none, 40, 70, none, t.T2}},
    };
    for (long double side : {1.0L, -1.0L})
        for (Case c : cases) {
            SCOPED_TRACE(testing::Message() << "case " << c.solvedCase << " side " << side);
            for (auto* d : {&c.values.D1, &c.values.D2, &c.values.Dt})
                if (*d) **d *= side;
            const Compound2Solution s = SolveCompound2Curve(c.values, side * 70, Place(side * 70));
            ASSERT_EQ(s.status, CurveStatus::Ok);
            EXPECT_EQ(s.solvedCase, c.solvedCase);
            const Compound2Elements& e = s.elements;
            EXPECT_NEAR(e.R1, 100, 1e-9);
            EXPECT_NEAR(e.R2, 60, 1e-9);
            EXPECT_NEAR(e.D1, side * Rad(30), 1e-12);
            EXPECT_NEAR(e.D2, side * Rad(40), 1e-12);
            EXPECT_NEAR(e.Deflection, side * Rad(70), 1e-12);
            EXPECT_NEAR(e.T1, t.T1, 1e-9);
            EXPECT_NEAR(e.T2, t.T2, 1e-9);
            EXPECT_NEAR(e.ArcLength1, 100 * Rad(30), 1e-9);
            EXPECT_NEAR(e.ArcLength2, 60 * Rad(40), 1e-9);
            // Centre1 lies R1 to the turning side of the PC; the PCC on both circles.
            EXPECT_NEAR(e.Centre1N, e.PcN, 1e-9);
            EXPECT_NEAR(e.Centre1E, side * 100, 1e-9);
            EXPECT_NEAR(std::hypot(e.PccN - e.Centre2N, e.PccE - e.Centre2E), 60, 1e-9);
            EXPECT_NEAR(std::hypot(e.PtN - e.Centre2N, e.PtE - e.Centre2E), 60, 1e-6);
            ExpectCloses(e.PcN, e.PcE, {{100, side * 30}, {60, side * 40}}, side * 70, e.T1, e.T2, e.PtN, e.PtE);
        }
}

// The tangents typed to three decimals give the other values back within the third.
TEST(Compound2Curve, RoundedTangentsGiveTheArcsBack) {
    const std::optional<long double> none;
    const Compound2Solution s = SolveCompound2Curve({100, none, none, none, 70, 60.062, 47.715}, 70, Place(70));
    ASSERT_EQ(s.status, CurveStatus::Ok);
    EXPECT_NEAR(s.elements.D1 * 180 / kPi, 30, 1e-3);
    EXPECT_NEAR(s.elements.D2 * 180 / kPi, 40, 1e-3);
    EXPECT_NEAR(s.elements.R2, 60, 2e-3);
}

TEST(Compound2Curve, ImpossibleValuesAreReportedNeverZeroed) {
    const std::optional<long double> none;
    struct Case {
        const char* name;
        Compound2Values values;
        long double deflection;
        CurveStatus status;
    } cases[] = {
        // After the PIH moved, D1 + D2 no longer equals the deflection.
        {"angles miss the deflection", {100, 60, 30, 30, none, none, none}, 70, CurveStatus::DeflectionMismatch},
        {"three values", {100, 60, 30, none, none, none, none}, 70, CurveStatus::IncompleteValues},
        {"tangents in line", {100, 60, 0, 0, none, none, none}, 0, CurveStatus::ZeroAngleSum},
        {"equal radii, case 4", {100, 100, none, none, 70, 60, none}, 70, CurveStatus::EqualRadii},
        // 1 - c = 1 - [100 (1 - cos 70) - 200 sin 70] / 40 = 4.05
        {"arc cosine above 1", {100, 60, none, none, 70, 200, none}, 70, CurveStatus::ArccosDomain},
        // R2 = 100 - [100 (1 - cos 70) - 10 sin 70] / (1 - cos 60) = -12.8
        {"negative radius", {100, none, 10, none, 70, 10, none}, 70, CurveStatus::NegativeElement},
        {"negative tangent given", {100, none, none, none, 70, -5, 40}, 70, CurveStatus::NegativeElement},
        // D2 = 70 - 80 below zero
        {"D2 below zero", {100, none, 80, none, 70, 60, none}, 70, CurveStatus::NegativeAngle},
    };
    for (const Case& c : cases) {
        const Compound2Solution s = SolveCompound2Curve(c.values, c.deflection, Place(c.deflection));
        EXPECT_EQ(s.status, c.status) << c.name;
    }
    EXPECT_EQ(CurveStatusText(CurveStatus::DeflectionMismatch, "Curva Composta (2 Centros)", "P2"),
              "Erro -> A soma das deflexões parciais difere da deflexão total na Curva Composta (2 Centros) do PIH "
              "P2.");
}

TEST(Compound2Curve, ValueTextsAreGivenUnlessEmptyOrStarred) {
    const std::string texts[7] = {"100.000", "60.000", "30.000", "40.000", "***************", "", " *"};
    const auto v = ReadCompound2Values(texts);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->R1, 100);
    EXPECT_FALSE(v->Dt || v->T1 || v->T2);
    EXPECT_TRUE(IsCompound2Complete(*v));
    const std::string bad[7] = {"1000,5", "", "", "", "", "", ""};
    EXPECT_FALSE(ReadCompound2Values(bad));
}

// Three centres with the back tangent as x and the centre side as y: walking R1, R2,
// R3 through a1, a2, a3 the end lies T2 along the forward tangent from (T1, 0):
//   T1 = [R3 + (R1 - R2) cos(a2 + a3) + (R2 - R3) cos a3 - R1 cos a] / sin a
//   T2 = [R1 - R3 cos a - (R1 - R2) cos a1 - (R2 - R3) cos(a1 + a2)] / sin a
// 150/80/150, 20/40/20: T1 = T2 = (150 + 70 cos 60 - 70 cos 20 - 150 cos 80) / sin 80 = 94.612;
// arcs 150 π/9 = 52.360, 80 (2π/9) = 55.851.
// 200/100/50, 30/30/30: T1 = 50 + 100 cos 60 + 50 cos 30 = 143.301, T2 = 200 - 100 cos 30 - 50 cos 60 = 88.397.
TEST(Compound3Curve, ArcsCloseOnTheForwardTangentBothWays) {
    struct Case {
        long double R1, R2, R3, D1, D2, D3, T1, T2;
    } cases[] = {
        {150, 80, 150, 20, 40, 20, 0, 0},  // tangents set below
        {200, 100, 50, 30, 30, 30, 50 + 50 + 25 * std::sqrt(3.0L), 200 - 50 * std::sqrt(3.0L) - 25},
    };
    const long double t150 =
        (150 + 70 * std::cos(Rad(60)) - 70 * std::cos(Rad(20)) - 150 * std::cos(Rad(80))) / std::sin(Rad(80));
    ASSERT_NEAR(t150, 94.612, 5e-4);
    cases[0].T1 = cases[0].T2 = t150;
    for (long double side : {1.0L, -1.0L})
        for (const Case& c : cases) {
            const long double total = side * (c.D1 + c.D2 + c.D3);
            // the angles typed without a sign at a left-turning PIH take the PIH's sign
            const Compound3Solution s =
                SolveCompound3Curve(c.D1, side * c.D2, c.D3, c.R1, c.R2, c.R3, total, Place(total));
            ASSERT_EQ(s.status, CurveStatus::Ok);
            const Compound3Elements& e = s.elements;
            EXPECT_NEAR(e.T1, c.T1, 1e-9);
            EXPECT_NEAR(e.T2, c.T2, 1e-9);
            EXPECT_EQ(e.D1, side * c.D1);
            EXPECT_EQ(e.D2, side * c.D2);
            EXPECT_NEAR(e.D3, side * c.D3, 1e-12);
            EXPECT_NEAR(e.Deflection, total, 1e-12);
            EXPECT_NEAR(e.ArcLength1, c.R1 * Rad(c.D1), 1e-9);
            EXPECT_NEAR(e.ArcLength2, c.R2 * Rad(c.D2), 1e-9);
            EXPECT_NEAR(e.ArcLength3, c.R3 * Rad(c.D3), 1e-9);
            EXPECT_NEAR(std::hypot(e.Pcc1N - e.Centre2N, e.Pcc1E - e.Centre2E), c.R2, 1e-9);
            EXPECT_NEAR(std::hypot(e.Pcc2N - e.Centre3N, e.Pcc2E - e.Centre3E), c.R3, 1e-9);
            ExpectCloses(e.PcN, e.PcE, {{c.R1, side * c.D1}, {c.R2, side * c.D2}, {c.R3, side * c.D3}}, total, e.T1,
                         e.T2, e.PtN, e.PtE);
        }
    EXPECT_NEAR(SolveCompound3Curve(20, 40, 20, 150, 80, 150, 80, Place(80)).elements.ArcLength2, 55.851, 5e-4);
}

TEST(Compound3Curve, ImpossibleValuesAreReported) {
    struct Case {
        long double D1, D2, D3, R1, R2, R3, deflection;
        CurveStatus status;
    } cases[] = {
        {30, 30, 40, 200, 100, 50, 90, CurveStatus::DeflectionMismatch},
        {0, 0, 0, 200, 100, 50, 0, CurveStatus::ZeroAngleSum},
        {30, 30, 30, 200, 0, 50, 90, CurveStatus::InvalidValue},
        {30, 30, 30, 200, -100, 50, 90, CurveStatus::NegativeElement},
        {30, 30, 30, 200, 100, 50, 180, CurveStatus::NoSolution},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SolveCompound3Curve(c.D1, c.D2, c.D3, c.R1, c.R2, c.R3, c.deflection, Place(c.deflection)).status,
                  c.status);
}

// Access type R1 100, R2 50, p 5, Δ 60: the central centre lies R2 + p = 55 from the
// back tangent and R1 - R2 from Centre1 (R1 from it): cos D1 = 45 / 50, D1 = 25.842;
// D2 = 60 - 2 D1 = 8.316; T = (R2 + p) tan 30 + (R1 - R2) sin D1 = 31.754 + 21.794 = 53.549.
TEST(AccessCurve, SymmetricChainClosesBothWays) {
    const long double d1 = std::acos(0.9L) * 180 / kPi;
    for (long double side : {1.0L, -1.0L}) {
        const Compound3Solution s = SolveAccessCurve(side * 60, 5, 100, 50, Place(side * 60));
        ASSERT_EQ(s.status, CurveStatus::Ok);
        const Compound3Elements& e = s.elements;
        EXPECT_NEAR(e.D1, side * 25.842, 5e-4);
        EXPECT_NEAR(e.D1, side * d1, 1e-12);
        EXPECT_NEAR(e.D2, side * 8.316, 5e-4);
        EXPECT_EQ(e.D3, e.D1);
        EXPECT_EQ(e.R3, 100);
        EXPECT_EQ(e.Deflection, side * 60);
        EXPECT_NEAR(e.T1, 53.549, 5e-4);
        EXPECT_EQ(e.T2, e.T1);
        EXPECT_NEAR(e.ArcLength1, 100 * Rad(d1), 1e-9);
        EXPECT_EQ(e.ArcLength3, e.ArcLength1);
        // Centre2 lies 55 m to the turning side of the back tangent.
        EXPECT_NEAR(e.Centre2E, side * 55, 1e-9);
        ExpectCloses(e.PcN, e.PcE, {{100, e.D1}, {50, e.D2}, {100, e.D3}}, side * 60, e.T1, e.T2, e.PtN, e.PtE);
    }
    // p = 0: a single arc of R2, T = R2 tan 30.
    const Compound3Solution single = SolveAccessCurve(60, 0, 100, 50, Place(60));
    ASSERT_EQ(single.status, CurveStatus::Ok);
    EXPECT_EQ(single.elements.D1, 0);
    EXPECT_NEAR(single.elements.D2, 60, 1e-12);
    EXPECT_NEAR(single.elements.T1, 50 * std::tan(Rad(30)), 1e-9);
}

TEST(AccessCurve, ImpossibleValuesAreReported) {
    struct Case {
        long double deflection, p, R1, R2;
        CurveStatus status;
    } cases[] = {
        {60, 5, 50, 50, CurveStatus::EqualRadii},
        {60, 150, 100, 50, CurveStatus::ArccosDomain},  // (50 - 150) / 50 = -2
        {60, 5, 50, 100, CurveStatus::ArccosDomain},    // R1 < R2: (-55) / (-50) > 1
        {60, 20, 100, 50, CurveStatus::NegativeAngle},  // D1 = acos 0.6 = 53.1: 2 D1 > 60
        {0, 5, 100, 50, CurveStatus::ZeroAngleSum},
        {60, 5, 0, 50, CurveStatus::InvalidValue},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SolveAccessCurve(c.deflection, c.p, c.R1, c.R2, Place(c.deflection)).status, c.status);
}

// Reverse: PIH1 (1000, 0) with Δ1 +40, PIH2 500 m on at azimuth 40, Δ2 -50. First:
// T1 = 200 tan 20 = 72.794; second: T2 = 500 - T1 = 427.206, R2 = T2 / tan 25 = 916.146.
TEST(ReverseCurve, SecondCurveTakesTheRestOfTheDistance) {
    const PihNeighbourhood first = Place(40);
    const PlanPoint pih2{1000 + 500 * std::cos(Rad(40)), 500 * std::sin(Rad(40))};
    const PihNeighbourhood second{
        first.pih, pih2, {pih2.N + 1000 * std::cos(Rad(-10)), pih2.E + 1000 * std::sin(Rad(-10))}};
    const ReverseSolution s = SolveReverseCurve("RAIO", 40, 200, first, second);
    ASSERT_EQ(s.status, CurveStatus::Ok);
    const CircularElements &a = s.elements.First, &b = s.elements.Second;
    EXPECT_NEAR(a.Tangent, 200 * std::tan(Rad(20)), 1e-9);
    EXPECT_NEAR(a.Tangent, 72.794, 5e-4);
    EXPECT_NEAR(b.Tangent, 427.206, 5e-4);
    EXPECT_NEAR(b.Radius, (500 - 200 * std::tan(Rad(20))) / std::tan(Rad(25)), 1e-9);
    EXPECT_NEAR(b.Radius, 916.146, 5e-4);
    EXPECT_NEAR(b.Deflection, -50, 1e-12);
    EXPECT_NEAR(a.PtN, b.PcN, 1e-3);
    EXPECT_NEAR(a.PtE, b.PcE, 1e-3);
    // The second curve ends on the next tangent, T2 past the second PIH.
    EXPECT_NEAR(b.PtN, pih2.N + b.Tangent * std::cos(Rad(-10)), 1e-9);
    EXPECT_NEAR(b.PtE, pih2.E + b.Tangent * std::sin(Rad(-10)), 1e-9);
    // By the tangent to three decimals: R1 back within the third decimal.
    EXPECT_NEAR(SolveReverseCurve("DIST", 40, 72.794, first, second).elements.First.Radius, 200, 2e-3);
    // A first tangent that takes the whole distance leaves no second curve.
    EXPECT_EQ(SolveReverseCurve("RAIO", 40, 1400, first, second).status, CurveStatus::NoTangentLeft);
    EXPECT_EQ(SolveReverseCurve("DIST", 40, 500, first, second).status, CurveStatus::NoTangentLeft);
}

}  // namespace
}  // namespace vialtrix
