// The curvature-integration oracle itself, on paths whose ends are known exactly.
#include "support/CurvatureWalk.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace vialtrix::test {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

TEST(CurvatureWalk, FullCircleReturnsToItsStart) {
    const PathState end = WalkPath({100, 200, 45}, {Arc(2 * kPi * 50, -50)});
    EXPECT_NEAR(static_cast<double>(end.n), 100, 1e-9);
    EXPECT_NEAR(static_cast<double>(end.e), 200, 1e-9);
    EXPECT_NEAR(static_cast<double>(end.azimuth), 45 - 360, 1e-9);
}

// A quarter circle of radius 100 to the right from heading north ends at (100, 100)
// heading east; then 10 m of straight.
TEST(CurvatureWalk, QuarterCircleThenStraight) {
    const PathState end = WalkPath({0, 0, 0}, {Arc(kPi * 50, 100), Straight(10)});
    EXPECT_NEAR(static_cast<double>(end.n), 100, 1e-9);
    EXPECT_NEAR(static_cast<double>(end.e), 110, 1e-9);
    EXPECT_NEAR(static_cast<double>(end.azimuth), 90, 1e-9);
    const PathState mid = WalkPath({0, 0, 0}, {Arc(kPi * 50, 100), Straight(10)}, kPi * 25);
    EXPECT_NEAR(static_cast<double>(mid.azimuth), 45, 1e-9);
}

// A clothoid's heading grows with the square of the length: L^2 / (2 R L) at its end.
TEST(CurvatureWalk, SpiralTurnsLsOverTwoR) {
    const PathState end = WalkPath({0, 0, 0}, {Spiral(60, 0, 300)});
    EXPECT_NEAR(static_cast<double>(end.azimuth), 0.1 * 180 / kPi, 1e-12);
}

}  // namespace
}  // namespace vialtrix::test
