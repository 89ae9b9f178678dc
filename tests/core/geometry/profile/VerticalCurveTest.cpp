#include <gtest/gtest.h>

#include <cmath>

#include "core/geometry/profile/VerticalCurve.h"

using namespace vialtrix;

namespace {
constexpr double kTol = 1e-9;

struct ElevationCase {
    double x, expected;
};
}  // namespace

// Symmetric crest: PIV 104, L1 = L2 = 50, +2 % then -1 %. Closed form of a symmetric
// parabola from its PCV (yPCV = 104 - 0.02*50 = 103):
//   y = yPCV + g1*x + (g2 - g1)*x^2/(2L) = 103 + 0.02x - 0.03x^2/200.
TEST(ParabolaElevation, SymmetricCrestFollowsClosedForm) {
    const ElevationCase cases[] = {{0, 103.0},    {10, 103.185}, {25, 103.40625},
                                   {50, 103.625}, {90, 103.585}, {100, 103.5}};
    for (const auto& c : cases) {
        const double closed = 103 + 0.02 * c.x - 0.03 * c.x * c.x / 200;
        EXPECT_NEAR(closed, c.expected, kTol) << c.x;
        EXPECT_NEAR(static_cast<double>(ParabolaElevation(104, c.x, 50, 50, 2, -1)), c.expected, kTol) << c.x;
    }
}

// Asymmetric crest: PIV 100, L1 = 40, L2 = 80, +3 % then -2 %. Each branch is a
// parabola tangent to its grade at its own end; slope continuity at the PIV gives the
// common offset e = L1*L2*(i2 - i1)/(2(L1 + L2)) = 40*80*(-0.05)/240 = -2/3.
//   first branch  y = 98.8 + 0.03x + e(x/40)^2           (yPCV = 100 - 0.03*40)
//   second branch y = 98.4 + 0.02u + e(u/80)^2, u = 120-x (yPTV = 100 - 0.02*80)
TEST(ParabolaElevation, AsymmetricCurveIsContinuousAndTangent) {
    const double e = -2.0 / 3.0;
    const ElevationCase cases[] = {{0, 98.8},
                                   {20, 98.8 + 0.6 + e * 0.25},
                                   {40, 100 + e},  // x = L1 takes the first branch
                                   {80, 98.4 + 0.8 + e * 0.25},
                                   {120, 98.4}};
    for (const auto& c : cases)
        EXPECT_NEAR(static_cast<double>(ParabolaElevation(100, c.x, 40, 80, 3, -2)), c.expected, kTol) << c.x;

    auto slope = [](long double x) {
        const long double h = 1e-6L;
        return static_cast<double>(
            (ParabolaElevation(100, x + h, 40, 80, 3, -2) - ParabolaElevation(100, x - h, 40, 80, 3, -2)) / (2 * h));
    };
    EXPECT_NEAR(slope(0), 0.03, 1e-8);     // tangent to the grade before
    EXPECT_NEAR(slope(120), -0.02, 1e-8);  // tangent to the grade after
    EXPECT_NEAR(static_cast<double>(ParabolaElevation(100, 40 + 1e-9L, 40, 80, 3, -2)), 100 + e, 1e-8);
}

TEST(ParabolaElevation, DegenerateBranchesStayFinite) {
    // A zero branch has no offset: the curve is the two grades meeting at the PIV.
    EXPECT_NEAR(static_cast<double>(ParabolaElevation(50, 0, 0, 30, 2, -1)), 50, kTol);
    EXPECT_NEAR(static_cast<double>(ParabolaElevation(50, 10, 0, 0, 2, -1)), 49.9, kTol);
    EXPECT_NEAR(static_cast<double>(ParabolaElevation(50, 30, 30, 0, 2, -1)), 50, kTol);
}

// Radius, sight distance and the entry conversions. With g = (gA - gP)/100:
//   R = |L/g|; for a sight S shorter than L, L = g S^2/9.6 (S = sqrt(9.6 L/g));
//   for S longer than L, L = 2S - 9.6/g (S = 4.8/g + L/2).
TEST(ParabolaEntry, RadiusAndSightDistanceBothWays) {
    // g = 0.03, L = 100: R = 100/0.03; S = sqrt(32000) = 178.9 > L, so S = 160 + 50 = 210.
    auto p = ParabolaPropertiesOf(2, -1, 100);
    EXPECT_NEAR(static_cast<double>(p.radius), 3333.3333333333, 1e-6);
    ASSERT_TRUE(p.sight);
    EXPECT_NEAR(static_cast<double>(*p.sight), 210, kTol);
    EXPECT_NEAR(static_cast<double>(*ParabolaLengthFromSightDistance(2, -1, 210)), 100, kTol);
    EXPECT_NEAR(static_cast<double>(*ParabolaLengthFromRadius(2, -1, 3333.3333333333L)), 100, 1e-8);

    // g = 0.06, L = 300: S = sqrt(9.6*300/0.06) = sqrt(48000) <= L, the long-curve case.
    p = ParabolaPropertiesOf(3, -3, 300);
    EXPECT_NEAR(static_cast<double>(*p.sight), std::sqrt(48000.0), 1e-9);
    EXPECT_NEAR(static_cast<double>(*ParabolaLengthFromSightDistance(3, -3, std::sqrt(48000.0L))), 300, 1e-9);
}

TEST(ParabolaEntry, EdgeCases) {
    // No curve needed: 9.6/g = 960 > 2S = 600 gives length 0, not 360.
    EXPECT_EQ(*ParabolaLengthFromSightDistance(1, 0, 300), 0);
    // A sight distance needs a crest and a positive distance.
    EXPECT_FALSE(ParabolaLengthFromSightDistance(-1, 2, 200));
    EXPECT_FALSE(ParabolaLengthFromSightDistance(2, 2, 200));
    EXPECT_FALSE(ParabolaLengthFromSightDistance(2, -1, 0));
    // Equal grades: radius 0, no sight distance; a radius gives length 0.
    auto p = ParabolaPropertiesOf(1.5L, 1.5L, 80);
    EXPECT_EQ(p.radius, 0);
    EXPECT_FALSE(p.sight);
    EXPECT_EQ(*ParabolaLengthFromRadius(1.5L, 1.5L, 5000), 0);
    // A sag has its radius (negative g) but no sight distance.
    p = ParabolaPropertiesOf(-1, 2, 60);
    EXPECT_NEAR(static_cast<double>(p.radius), 2000, kTol);
    EXPECT_FALSE(p.sight);
}

TEST(ParabolaEntry, MinimumLengthUsesSagOrCrestK) {
    EXPECT_NEAR(static_cast<double>(MinimumVerticalCurveLength(2, -1, 20, 30)), 90, kTol);   // crest: 3 * 30
    EXPECT_NEAR(static_cast<double>(MinimumVerticalCurveLength(-3, -1, 20, 30)), 40, kTol);  // sag, both negative
    EXPECT_EQ(MinimumVerticalCurveLength(1, 1, 20, 30), 0);
}
