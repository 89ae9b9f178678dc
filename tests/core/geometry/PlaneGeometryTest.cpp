#include "core/geometry/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/common/StringGrid.h"
#include "core/common/TestUi.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {
namespace {

constexpr long double kEps = 1e-12L;

TEST(PlaneGeometry, AzimuthOfAxisAndQuadrantDirections) {
    struct Case {
        long double n2, e2, az;
    } cases[] = {
        {10, 0, 0},
        {0, 10, 90},
        {-10, 0, 180},
        {0, -10, 270},
        {0, 0, 0},
        {10, 10, 45},
        {-10, 10, 135},
        {-10, -10, 225},
        {10, -10, 315},
        // atan(1/sqrt(3)) = 30 degrees off north, east side
        {std::sqrt(3.0L), 1, 30},
    };
    for (const auto& c : cases) EXPECT_NEAR(Azimuth(0, 0, c.n2, c.e2), c.az, kEps) << c.n2 << "," << c.e2;
}

TEST(PlaneGeometry, DeflectionRuleIncludingTheWrapAndThe180Pair) {
    struct Case {
        long double in, out, d;
    } cases[] = {
        {350, 10, 20},
        {10, 350, -20},
        {45, 45, 0},
        {0, 90, 90},
        {90, 0, -90},
        // a reversal: +180 one way round, -180 the other (|out - in| = 180 is not wrapped)
        {0, 180, 180},
        {180, 0, -180},
        {270, 80, 170},
        {80, 270, -170},
    };
    for (const auto& c : cases) EXPECT_NEAR(DeflectionFromAzimuths(c.in, c.out), c.d, kEps) << c.in << "->" << c.out;
    EXPECT_NEAR(DeflectionOf3Points(0, 0, 10, 0, 20, 0), 0, kEps);
    EXPECT_NEAR(DeflectionOf3Points(0, 0, 10, 0, 10, 10), 90, kEps);
    EXPECT_NEAR(DeflectionOf3Points(0, 0, 10, 0, 10, -10), -90, kEps);
}

StringGrid PihGrid(std::initializer_list<std::pair<const char*, const char*>> points) {
    StringGrid g(1, 21);
    int r = 1;
    for (auto [n, e] : points) {
        g.SetCell(pih::kName, r, "P" + std::to_string(r));
        g.SetCell(pih::kNorte, r, n);
        g.SetCell(pih::kEste, r, e);
        ++r;
    }
    return g;
}

TEST(PlaneGeometry, DeflectionAtPihAndBisector) {
    TestUi ui;
    StringGrid g = PihGrid({{"0", "0"}, {"200", "0"}, {"200", "200"}});
    EXPECT_NEAR(*DeflectionAtPIH(g, 2, ui), 90, kEps);
    // incoming 0, outgoing 90: mean 45 + 90
    EXPECT_NEAR(*BisectorAzimuth(2, 3, 4, g), 135, kEps);
    // incoming 350, outgoing 10 gives 90 (the mean wraps through north)
    const long double t = std::tan(DegToRad(10));
    StringGrid w = PihGrid({{"0", "0"}, {"100", std::to_string(static_cast<double>(-100 * t)).c_str()}, {"0", "0"}});
    w.SetCell(pih::kNorte, 1, "0");
    w.SetCell(pih::kEste, 1, std::to_string(static_cast<double>(100 * t)));
    w.SetCell(pih::kNorte, 2, "100");
    w.SetCell(pih::kEste, 2, "0");
    w.SetCell(pih::kNorte, 3, "200");
    w.SetCell(pih::kEste, 3, std::to_string(static_cast<double>(100 * t)));
    EXPECT_NEAR(*BisectorAzimuth(2, 3, 4, w), 90, 1e-6);
    EXPECT_TRUE(ui.Log().Lines().empty());
}

TEST(PlaneGeometry, DeflectionAtPihLogsUnreadableCoordinates) {
    TestUi ui;
    StringGrid g = PihGrid({{"0", "0"}, {"1000,5", "0"}, {"200", "200"}});
    EXPECT_FALSE(DeflectionAtPIH(g, 2, ui).has_value());
    ASSERT_EQ(ui.Log().LineCount(), 2);
    EXPECT_EQ(ui.Log().Lines()[0], "Erro -> Não encontrada as coordenadas entre os PIHs P1 , P2 e P3");
    EXPECT_EQ(ui.Log().Lines()[1], "------> Cálculo do Estaqueamento Abortado. <------");
}

TEST(PlaneGeometry, ArcCentreSidesAndLongChord) {
    struct Case {
        long double r, cn, ce;
    } cases[] = {
        // chord (0,0)-(0,100) heading east; half chord 50, h = sqrt(R^2 - 50^2)
        {50 * std::sqrt(2.0L), -50, 50},  // right of travel: south
        {-50 * std::sqrt(2.0L), 50, 50},  // left of travel: north
        // chord longer than 2R: h = sqrt(|900 - 2500|) = 40, still on the right
        {30, -40, 50},
    };
    for (const auto& c : cases) {
        const PlanPoint p = ArcCentre(0, 0, 0, 100, c.r);
        EXPECT_NEAR(p.N, c.cn, 1e-12) << c.r;
        EXPECT_NEAR(p.E, c.ce, 1e-12) << c.r;
    }
}

TEST(PlaneGeometry, SegmentCrossingCases) {
    // Points are (N, E).
    struct Case {
        const char* name;
        PlanPoint a, b, c, d;
        std::optional<PlanPoint> crossing;
    } cases[] = {
        {"crossing", {0, 0}, {10, 10}, {10, 0}, {0, 10}, PlanPoint{5, 5}},
        {"shared end", {0, 0}, {0, 10}, {0, 10}, {10, 10}, PlanPoint{0, 10}},
        {"shared end within 1 mm", {0, 0}, {0, 10}, {0.0005L, 10.0005L}, {10, 10}, PlanPoint{0, 10}},
        {"parallel", {0, 0}, {0, 10}, {5, 0}, {5, 10}, std::nullopt},
        {"collinear apart", {0, 0}, {0, 10}, {0, 20}, {0, 30}, std::nullopt},
        {"T-junction", {0, 0}, {0, 10}, {0, 5}, {10, 5}, PlanPoint{0, 5}},
        {"beyond the end", {0, 0}, {0, 10}, {-5, 15}, {5, 15}, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<PlanPoint> r = SegmentCrossing(c.a, c.b, c.c, c.d);
        ASSERT_EQ(r.has_value(), c.crossing.has_value()) << c.name;
        if (!r) continue;
        EXPECT_NEAR(r->N, c.crossing->N, 1e-12) << c.name;
        EXPECT_NEAR(r->E, c.crossing->E, 1e-12) << c.name;
    }
}

TEST(PlaneGeometry, SegmentArcIntersectionHonoursTheWholeLineFlag) {
    // Quarter arc of radius 10 about the origin from (N 0, E -10) to (N 10, E 0),
    // turning right (clockwise seen from above: west -> north is a right turn around the origin).
    const long double delta = Pi() / 2;
    const PlanPoint a3{0, -10}, a4{10, 0};
    // The line E = -6 crosses the circle at N = +-8; the nearer to (N 20, E -6) is N = 8.
    std::optional<PlanPoint> r = SegmentArcIntersection({20, -6}, {-20, -6}, a3, a4, delta, false);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->E, -6, 1e-12);
    EXPECT_NEAR(r->N, 8, 1e-12);
    // A short segment whose perpendicular foot from the centre lies outside it.
    EXPECT_FALSE(SegmentArcIntersection({20, -6}, {15, -6}, a3, a4, delta, false));
    r = SegmentArcIntersection({20, -6}, {15, -6}, a3, a4, delta, true);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->N, 8, 1e-12);
    // Degenerate inputs give no intersection, never NaN.
    EXPECT_FALSE(SegmentArcIntersection({1, 1}, {1, 1}, a3, a4, delta, true));
    EXPECT_FALSE(SegmentArcIntersection({20, -6}, {-20, -6}, a3, a4, 0, true));
}

TEST(PlaneGeometry, SmallOperations) {
    const PlanPoint a{0, 0}, b{0, 10};  // line heading east
    // South of it: to the right of travel.
    EXPECT_NEAR(PointLineDistance(a, b, {-3, 0}), 3, kEps);
    EXPECT_NEAR(PointLineDistance(a, b, {3, 0}), -3, kEps);
    EXPECT_EQ(PointLineDistance(a, a, {3, 0}), 1e38L);
    EXPECT_NEAR(GradePercent(0, 100, 50, 101), 2, kEps);
    EXPECT_NEAR(GradePercent(50, 101, 0, 100), -2, kEps);
    EXPECT_EQ(GradePercent(5, 1, 5, 2), 0);
    struct T {
        long double az, angle;
        int turned;
    } texts[] = {{0, 90, 0}, {90, 360, 0}, {180, 270, 0}, {200, 70, 2}, {270, 0, 2}};
    for (const auto& t : texts) {
        const TextPlacement tp = TextAngleFromAzimuth(t.az);
        EXPECT_NEAR(tp.Angle, t.angle, kEps) << t.az;
        EXPECT_EQ(tp.Turned, t.turned) << t.az;
        EXPECT_EQ(tp.Justification, t.turned ? 3 : 1) << t.az;
    }
    EXPECT_NEAR(NormalizeDegrees(-30), 330, kEps);
    EXPECT_NEAR(NormalizeDegrees(370), 10, kEps);
    EXPECT_EQ(NormalizeDegrees(360), 360);
    EXPECT_NEAR(Distance2D(0, 0, 3, 4), 5, kEps);
}

}  // namespace
}  // namespace vialtrix
