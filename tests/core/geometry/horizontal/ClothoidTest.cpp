// The clothoid kernel: series values worked out by hand, and the spiral-arc-spiral
// tangents checked against the curvature-integration oracle.
#include "core/geometry/horizontal/Clothoid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/CurvatureWalk.h"

namespace vialtrix {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

// Spirals under 10 degrees keep the values of the series, to every printed decimal:
//   X = Ls (1 - t^2/10 + t^4/216), Y = Ls (t/3 - t^3/42 + t^5/1320), t = Ls / 2R,
//   k = X - R sin t, p = Y - R (1 - cos t).
// Ls 60, R 300, t 0.1:      X 59.940028, Y 1.998572, k 29.990003, p 0.499821
// Ls 80, R 250, t 0.16:     X 79.795443, Y 4.258871, k 39.965891, p 1.065692
// Ls 200, R 600, t 1/6:     X 199.445158 (less t^6/9360 Ls = 5e-7), Y 11.089085,
//                           k 99.907479, p 2.775024
struct SmallSpiral {
    long double ls, radius, X, Y, k, p;
};

class ClothoidSmallAngles : public ::testing::TestWithParam<SmallSpiral> {};

TEST_P(ClothoidSmallAngles, KeepTheSeriesValues) {
    const SmallSpiral s = GetParam();
    const ClothoidElements c = ComputeClothoid(s.ls, s.radius);
    EXPECT_NEAR(static_cast<double>(c.theta), static_cast<double>(s.ls / (2 * s.radius)), 1e-15);
    EXPECT_NEAR(static_cast<double>(c.X), static_cast<double>(s.X), 1e-6);
    EXPECT_NEAR(static_cast<double>(c.Y), static_cast<double>(s.Y), 1e-6);
    EXPECT_NEAR(static_cast<double>(c.k), static_cast<double>(s.k), 1e-6);
    EXPECT_NEAR(static_cast<double>(c.p), static_cast<double>(s.p), 1e-6);
    // Short tangent Y / sin t, long tangent X - Y / tan t.
    const long double t = s.ls / (2 * s.radius);
    EXPECT_NEAR(static_cast<double>(c.shortTangent), static_cast<double>(s.Y / std::sin(t)), 1e-5);
    EXPECT_NEAR(static_cast<double>(c.longTangent), static_cast<double>(s.X - s.Y / std::tan(t)), 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Series, ClothoidSmallAngles,
                         ::testing::Values(SmallSpiral{60, 300, 59.940028L, 1.998572L, 29.990003L, 0.499821L},
                                           SmallSpiral{80, 250, 79.795443L, 4.258871L, 39.965891L, 1.065692L},
                                           SmallSpiral{200, 600, 199.445158L, 11.089085L, 99.907479L, 2.775024L}));

// Large spiral angles: the point is the Fresnel integral, x = A sqrt(pi) C(u),
// y = A sqrt(pi) S(u), u = l / (A sqrt(pi)). At the point of tangent angle pi/2,
// u = 1: C(1) = 0.7798934004, S(1) = 0.4382591474 (the tables of the Fresnel
// integrals); with A^2 = 10000 (A = 100) l = 100 sqrt(pi) = 177.245385.
TEST(ClothoidKernel, PointsOfLargeAnglesAreTheFresnelIntegrals) {
    const long double aSqrtPi = 100 * std::sqrt(kPi);
    const ClothoidPoint q = ClothoidPointAt(aSqrtPi, 10000);
    EXPECT_NEAR(static_cast<double>(q.tangentAngle), static_cast<double>(kPi / 2), 1e-15);
    EXPECT_NEAR(static_cast<double>(q.x), static_cast<double>(aSqrtPi * 0.7798934004L), 1e-7);
    EXPECT_NEAR(static_cast<double>(q.y), static_cast<double>(aSqrtPi * 0.4382591474L), 1e-7);
    // Past a half turn (u = 2: C 0.4882534061, S 0.3434156784) the chord still points
    // the right way.
    const ClothoidPoint r = ClothoidPointAt(2 * aSqrtPi, 10000);
    EXPECT_NEAR(static_cast<double>(r.x), static_cast<double>(aSqrtPi * 0.4882534061L), 1e-7);
    EXPECT_NEAR(static_cast<double>(r.y), static_cast<double>(aSqrtPi * 0.3434156784L), 1e-7);
}

TEST(ClothoidKernel, OriginAndEmptySpiralAreZeroNotNaN) {
    const ClothoidPoint o = ClothoidPointAt(0, 300 * 60);
    EXPECT_EQ(o.chordAngle, 0);
    EXPECT_EQ(o.chord, 0);
    const ClothoidElements none = ComputeClothoid(0, 300);
    EXPECT_EQ(none.k, 0);
    EXPECT_EQ(none.p, 0);
    EXPECT_EQ(none.chordAngle, 0);
    EXPECT_FALSE(SpiralInputsValid(60, 0));
    EXPECT_FALSE(SpiralInputsValid(-1, 300));
    EXPECT_FALSE(SpiralInputsValid(60, std::numeric_limits<long double>::infinity()));
}

// The equal-spiral fixture: T = tan(20 deg) (300 + p) + k = 0.3639702 * 300.499821 + 29.990003 = 139.363.
TEST(ClothoidKernel, EqualSpiralTangentOfTheFixture) {
    const ClothoidElements c = ComputeClothoid(60, 300);
    const auto t = SpiralArcSpiralTangents(40 * kPi / 180, 300, c, c);
    ASSERT_TRUE(t);
    EXPECT_NEAR(static_cast<double>(t->T1), 139.363, 5e-4);
    EXPECT_EQ(t->T1, t->T2);
}

TEST(ClothoidKernel, UndefinedTurnsGiveNothing) {
    const ClothoidElements a = ComputeClothoid(40, 300), b = ComputeClothoid(80, 300);
    EXPECT_FALSE(SpiralArcSpiralTangents(0, 300, a, b));
    EXPECT_FALSE(SpiralArcSpiralTangents(kPi, 300, a, a));
    EXPECT_FALSE(SpiralArcSpiralTangents(2 * kPi, 300, a, b));
}

// Walk TS -> spiral -> arc -> spiral from T1 before the intersection; the end must lie
// on the forward line at T2 past it, heading along it.
struct TangentCase {
    long double ls1, ls2, radius, turnDeg;
};

class SpiralArcSpiralClosure : public ::testing::TestWithParam<TangentCase> {};

TEST_P(SpiralArcSpiralClosure, EndLiesOnTheForwardTangent) {
    const TangentCase c = GetParam();
    const ClothoidElements in = ComputeClothoid(c.ls1, c.radius), out = ComputeClothoid(c.ls2, c.radius);
    const long double turn = c.turnDeg * kPi / 180;
    const auto t = SpiralArcSpiralTangents(turn, c.radius, in, out);
    ASSERT_TRUE(t);
    const long double arc = c.radius * (turn - in.theta - out.theta);
    ASSERT_GT(arc, 0);
    const long double azIn = 30;
    const long double a = azIn * kPi / 180;
    const test::PathState start{-t->T1 * std::cos(a), -t->T1 * std::sin(a), azIn};
    const auto end = test::WalkPath(
        start, {test::Spiral(c.ls1, 0, c.radius), test::Arc(arc, c.radius), test::Spiral(c.ls2, c.radius, 0)});
    const long double azOut = azIn + c.turnDeg;
    long double along = 0;
    EXPECT_NEAR(static_cast<double>(test::OffsetFromLine(0, 0, azOut, end.n, end.e, &along)), 0, 1e-3);
    EXPECT_NEAR(static_cast<double>(along), static_cast<double>(t->T2), 1e-3);
    EXPECT_LT(static_cast<double>(test::AzimuthGap(end.azimuth, azOut)), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpiralArcSpiralClosure,
                         ::testing::Values(TangentCase{60, 60, 300, 40}, TangentCase{40, 80, 300, 40},
                                           TangentCase{80, 40, 300, 40}, TangentCase{0, 60, 300, 40},
                                           TangentCase{100, 30, 200, 120},
                                           // a loop: turns 320 degrees, tangents negative
                                           TangentCase{60, 90, 150, 320},
                                           // spiral angles of 43 and 86 degrees
                                           TangentCase{150, 150, 100, 120}, TangentCase{150, 75, 50, 200}));

// Placed clothoids against the oracle: an entry spiral from its TS, an exit spiral
// walked back from its ST, and the connecting clothoid of an oval from the point of
// radius R1 to the point of radius R2. Normals are 90 degrees right of the walked
// path's heading; the radius there is R Ls / l.
TEST(PlacedClothoid, PointsNormalsAndRadiiFollowTheCurvature) {
    const PlanPoint base{1000, 500};
    for (long double side : {1.0L, -1.0L}) {
        const PlacedClothoid entry = EntrySpiralFrom(base, 350, side, 300, 90);
        const PlacedClothoid exit = ExitSpiralBackFrom(base, 10, side, 300, 90);
        // Exit spiral: the path that ends at `base` heading 10 deg starts 90 m back.
        const test::PathState exitStart{0, 0, 10 - side * 90.0L / 600 * 180 / kPi};
        const auto exitEnd = test::WalkPath(exitStart, {test::Spiral(90, side * 300, 0)});
        for (long double s : {0.0L, 17.5L, 60.0L, 90.0L}) {
            const auto walked = test::WalkPath({base.N, base.E, 350}, {test::Spiral(90, 0, side * 300)}, s);
            const auto p = entry.At(s);
            EXPECT_NEAR(static_cast<double>(p.at.N), static_cast<double>(walked.n), 1e-4);
            EXPECT_NEAR(static_cast<double>(p.at.E), static_cast<double>(walked.e), 1e-4);
            EXPECT_LT(static_cast<double>(test::AzimuthGap(p.normal, walked.azimuth + 90)), 1e-9);
            if (s > 0) {
                EXPECT_NEAR(static_cast<double>(p.radius), static_cast<double>(300 * 90 / s), 1e-9);
            }

            const auto back = test::WalkPath(exitStart, {test::Spiral(90, side * 300, 0)}, 90 - s);
            const auto q = exit.At(s);
            EXPECT_NEAR(static_cast<double>(q.at.N - base.N), static_cast<double>(back.n - exitEnd.n), 1e-4);
            EXPECT_NEAR(static_cast<double>(q.at.E - base.E), static_cast<double>(back.e - exitEnd.e), 1e-4);
            EXPECT_LT(static_cast<double>(test::AzimuthGap(q.normal, back.azimuth + 90)), 1e-9);
        }
        // Connecting clothoid R1 400 -> R2 200 over 56.25 m (A^2 = 22500): it turns
        // 56.25 (1/400 + 1/200) / 2 = 0.2109 rad.
        const long double turn = 56.25L * (1.0L / 400 + 1.0L / 200) / 2 * 180 / kPi;
        const auto conn = ConnectingClothoidFrom(base, 80 + side * turn, side, 400, 200, 56.25);
        ASSERT_TRUE(conn);
        for (long double s : {0.0L, 20.0L, 56.25L}) {
            const auto walked = test::WalkPath({base.N, base.E, 80}, {test::Spiral(56.25, side * 400, side * 200)}, s);
            const auto p = conn->At(s);  // the series drops 0.15 mm at theta 0.28 (l 112.5 m)
            EXPECT_NEAR(static_cast<double>(p.at.N), static_cast<double>(walked.n), 5e-4);
            EXPECT_NEAR(static_cast<double>(p.at.E), static_cast<double>(walked.e), 5e-4);
            EXPECT_LT(static_cast<double>(test::AzimuthGap(p.normal, walked.azimuth + 90)), 1e-9);
        }
        EXPECT_NEAR(static_cast<double>(conn->At(56.25).radius), 200, 1e-9);
    }
    EXPECT_FALSE(ConnectingClothoidFrom(base, 0, 1, 200, 400, 50));
    EXPECT_FALSE(ConnectingClothoidFrom(base, 0, 1, 300, 300, 50));
}

}  // namespace
}  // namespace vialtrix
