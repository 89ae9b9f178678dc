#include "core/geometry/horizontal/CircularCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vialtrix {
namespace {

// R = 100, deflection 90: T = R tan 45 = 100; E = T tan 22.5 = 100 (sqrt 2 - 1);
// M = R (1 - cos 45) = 100 (1 - sqrt 2 / 2); D = R pi / 2.
constexpr long double kR = 100;
const long double kT = 100, kE = 100 * (std::sqrt(2.0L) - 1), kM = 100 * (1 - std::sqrt(2.0L) / 2),
                  kD = 50 * std::numbers::pi_v<long double>;

TEST(CircularCurve, EveryKeyGivesTheSameCurve) {
    struct Case {
        const char* key;
        long double value;
    } cases[] = {{"RAIO", kR}, {"DIST", kT}, {"AFAST", kE}, {"MORD", kM}, {"DESENV", kD}, {"RAIO", -kR}};
    for (long double deflection : {90.0L, -90.0L})
        for (const auto& c : cases) {
            const CircularSolution s = SolveCircularCurve(c.key, deflection, c.value, std::nullopt);
            ASSERT_EQ(s.status, CurveStatus::Ok) << c.key;
            const CircularElements& e = s.elements;
            EXPECT_NEAR(e.Radius, kR, 1e-12) << c.key;
            EXPECT_NEAR(e.Tangent, kT, 1e-12) << c.key;
            EXPECT_NEAR(e.External, kE, 1e-12) << c.key;
            EXPECT_NEAR(e.MiddleOrdinate, kM, 1e-12) << c.key;
            EXPECT_NEAR(e.ArcLength, kD, 1e-12) << c.key;
            EXPECT_EQ(e.Deflection, deflection);
            EXPECT_EQ(e.CentreN, 0);  // solved without a PIH row
            EXPECT_EQ(e.PcE, 0);
        }
    // the rounded values of the panel give back the radius within their rounding
    EXPECT_NEAR(SolveCircularCurve("AFAST", 90, 41.42136L, std::nullopt).elements.Radius, 100, 1e-4);
    EXPECT_NEAR(SolveCircularCurve("DESENV", 90, 157.07963L, std::nullopt).elements.Radius, 100, 1e-4);
}

// PIH at the origin, back tangent from the south (N-100), forward tangent turning
// 30 degrees right or left. T = 200 tan 15; the centre lies R + E from the PIH on
// the turning side of the bisector.
TEST(CircularCurve, PlacedAtAPihOnTheTurningSide) {
    for (long double side : {1.0L, -1.0L}) {
        const long double a = 30 * std::numbers::pi_v<long double> / 180;
        const PihNeighbourhood place{{-100, 0}, {0, 0}, {100 * std::cos(a), side * 100 * std::sin(a)}};
        const CircularSolution s = SolveCircularCurve("RAIO", side * 30, 200, place);
        ASSERT_EQ(s.status, CurveStatus::Ok);
        const long double t = 200 * std::tan(a / 2);
        EXPECT_NEAR(s.elements.PcN, -t, 1e-12);
        EXPECT_NEAR(s.elements.PcE, 0, 1e-12);
        EXPECT_NEAR(s.elements.PtN, t * std::cos(a), 1e-12);
        EXPECT_NEAR(s.elements.PtE, side * t * std::sin(a), 1e-12);
        // the centre is R from the PC, square to the back tangent, on the turning side
        EXPECT_NEAR(s.elements.CentreN, -t, 1e-9);
        EXPECT_NEAR(s.elements.CentreE, side * 200, 1e-9);
    }
}

TEST(CircularCurve, DegenerateInputsGiveAStatusNotNaN) {
    struct Case {
        const char* key;
        long double deflection, value;
        CurveStatus status;
    } cases[] = {
        {"DIST", 0, 50, CurveStatus::ZeroDeflection},
        {"AFAST", 0, 5, CurveStatus::ZeroDeflection},
        {"MORD", 0, 5, CurveStatus::ZeroDeflection},
        {"DESENV", 0, 5, CurveStatus::ZeroDeflection},
        {"RAIO", 0, 100, CurveStatus::Ok},
        {"RAIO", 30, 0, CurveStatus::InvalidValue},
        {"RAIO", 180, 100, CurveStatus::NoSolution},
        {"XYZ", 30, 100, CurveStatus::UnknownKey},
    };
    for (const auto& c : cases) {
        const CircularSolution s = SolveCircularCurve(c.key, c.deflection, c.value, std::nullopt);
        EXPECT_EQ(s.status, c.status) << c.key << " " << static_cast<double>(c.deflection);
        EXPECT_TRUE(std::isfinite(s.elements.Radius) && std::isfinite(s.elements.Tangent));
    }
    EXPECT_EQ(CurveStatusText(CurveStatus::ZeroDeflection, "Curva Circular", "P2"),
              "Erro -> Deflexão nula: a Curva Circular do PIH P2 só pode ser definida pelo raio.");
}

}  // namespace
}  // namespace vialtrix
