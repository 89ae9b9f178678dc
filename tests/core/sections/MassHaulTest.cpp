// Mass-haul diagram: the mass curve, its balance lines, the total, the frame and
// the range of a project, against hand-worked curves.
#include <gtest/gtest.h>

#include <cmath>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/sections/MassHaul.h"
#include "core/commands/sections/MassHaulCommands.h"
#include "core/tables/StationColumns.h"
#include "support/MassHaulFixture.h"

namespace vialtrix {
namespace {

std::vector<MassHaulStation> Curve(std::initializer_list<std::pair<long double, long double>> pts) {
    std::vector<MassHaulStation> s;
    for (auto [p, o] : pts) s.push_back({p, o});
    return s;
}

std::vector<BalanceSegment> Lines(const std::vector<MassHaulStation>& stations, HaulLimit limit = {}) {
    std::vector<TLinha> points = MassCurvePoints(stations);
    return BalanceLines(points, limit);
}

// (0,0) (20,100) (40,300) (60,100) (80,-100): one maximum at 40.
const std::vector<MassHaulStation> kOneMaximum = Curve({{0, 0}, {20, 100}, {40, 300}, {60, 100}, {80, -100}});

TEST(MassHaulCurve, EndsAndStrictExtremes) {
    // 0, 100, 50, 50, 80, 20: 100 is a maximum; the flat 50, 50 is no extreme
    // (equal neighbours); 80 is a maximum; the ends are "ext".
    const auto p = MassCurvePoints(Curve({{0, 0}, {1, 100}, {2, 50}, {3, 50}, {4, 80}, {5, 20}}));
    using T = MassPointType;
    const std::vector<T> expected{T::End, T::Peak, T::Plain, T::Plain, T::Peak, T::End};
    ASSERT_EQ(p.size(), expected.size());
    for (size_t i = 0; i < p.size(); ++i) EXPECT_EQ(p[i].Tipo, expected[i]) << i;
}

TEST(MassHaulBalanceLines, MaximumWithoutLimitRunsFromTheNearerNeighbour) {
    // dL = 300 (to 0 at 0), dR = 400 (to -100 at 80): the left side is nearer, so
    // the line lies at 300 - 300 = 0, from 0 to where the falling side meets 0:
    // 60 + 20 × 100/200 = 70. Volume 300.
    const auto lines = Lines(kOneMaximum);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(static_cast<double>(lines[0].Volume), 300);
    EXPECT_DOUBLE_EQ(static_cast<double>(lines[0].ProgressivaInicio), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(lines[0].ProgressivaFim), 70);
    EXPECT_DOUBLE_EQ(static_cast<double>(lines[0].OrdenadaInicio), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(lines[0].ProgressivaPico), 40);
    EXPECT_TRUE(lines[0].InicioAEsquerda);
    EXPECT_TRUE(lines[0].AbaixoDoPico);
}

TEST(MassHaulBalanceLines, HaulLimitMovesTheLineTowardsItsPeak) {
    // Half height 150 is met at 20 + 20 × 50/200 = 25 and 60 - 20 × 50/200 = 55:
    // 30 m > 25 m, so Volume = 300 × 25/30 = 250 and the level 300 - 250 = 50,
    // met at 0 + 20 × 50/100 = 10 and 80 - 20 × 150/200 = 65.
    const auto limited = Lines(kOneMaximum, {true, 25});
    ASSERT_EQ(limited.size(), 1u);
    EXPECT_NEAR(static_cast<double>(limited[0].Volume), 250, 1e-12);
    EXPECT_NEAR(static_cast<double>(limited[0].OrdenadaInicio), 50, 1e-12);
    EXPECT_NEAR(static_cast<double>(limited[0].ProgressivaInicio), 10, 1e-12);
    EXPECT_NEAR(static_cast<double>(limited[0].ProgressivaFim), 65, 1e-12);
    // A limit the half-height line keeps within leaves the line as it was.
    const auto within = Lines(kOneMaximum, {true, 30});
    ASSERT_EQ(within.size(), 1u);
    EXPECT_DOUBLE_EQ(static_cast<double>(within[0].Volume), 300);
}

TEST(MassHaulBalanceLines, MinimumLiesAboveAndRunsBackwards) {
    // 0, -100, -20 at 0/20/40: a minimum; dL = 100, dR = 80: right nearer (the
    // start is 40), level -20, met going back at 0 + 20 × 20/100 = 4.
    const auto lines = Lines(Curve({{0, 0}, {20, -100}, {40, -20}}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0].AbaixoDoPico);
    EXPECT_FALSE(lines[0].InicioAEsquerda);
    EXPECT_DOUBLE_EQ(static_cast<double>(lines[0].Volume), 80);
    EXPECT_DOUBLE_EQ(static_cast<double>(lines[0].ProgressivaInicio), 40);
    EXPECT_DOUBLE_EQ(static_cast<double>(lines[0].ProgressivaFim), 4);
}

TEST(MassHaulBalanceLines, TieMeetsTheCurveAtItsVertex) {
    // Both neighbours 100 below: the tie keeps the right side; the level 0 is met
    // going back exactly at the vertex 1000 (a strict test would miss it).
    std::vector<TLinha> points = MassCurvePoints(Curve({{1000, 0}, {1020, 100}, {1040, 0}}));
    const auto lines = BalanceLines(points, {});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(static_cast<double>(lines[0].ProgressivaInicio), 1040);
    EXPECT_DOUBLE_EQ(static_cast<double>(lines[0].ProgressivaFim), 1000);
    // The far end went in as a crossing point before the vertex it meets.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0].Tipo, MassPointType::Crossing);
    EXPECT_DOUBLE_EQ(static_cast<double>(points[0].Progressiva), 1000);
}

TEST(MassHaulBalanceLines, PeakAtTheEndOfAnEarlierLineGetsNone) {
    // 0, 100, 50, 100, 0 at 0..80: the maximum at 20 (dL 100, dR 50 to the
    // minimum) gives level 50 from 40 to 0 + 20 × 50/100 = 10. The minimum at 40
    // is that line's start: no line. The maximum at 60: dL is 50 to the minimum,
    // dR 100: level 50 from 40 to 80 - 20 × 50/100 = 70.
    const auto lines = Lines(Curve({{0, 0}, {20, 100}, {40, 50}, {60, 100}, {80, 0}}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(static_cast<double>(lines[0].ProgressivaPico), 20);
    EXPECT_DOUBLE_EQ(static_cast<double>(lines[0].ProgressivaFim), 10);
    EXPECT_DOUBLE_EQ(static_cast<double>(lines[1].ProgressivaPico), 60);
    EXPECT_DOUBLE_EQ(static_cast<double>(lines[1].ProgressivaInicio), 40);
    EXPECT_DOUBLE_EQ(static_cast<double>(lines[1].ProgressivaFim), 70);
}

TEST(MassHaulBalanceLines, MonotoneOrFlatCurvesHaveNone) {
    EXPECT_TRUE(Lines(Curve({{0, 0}, {20, 10}, {40, 30}})).empty());
    EXPECT_TRUE(Lines(Curve({{0, 0}, {20, 0}, {40, 0}})).empty());
    EXPECT_TRUE(Lines(Curve({{0, 5}})).empty());
    EXPECT_TRUE(Lines({}).empty());
}

struct TotalCase {
    long double first, last, waste;
    const char* text;
};
class MassHaulTotal : public ::testing::TestWithParam<TotalCase> {};
TEST_P(MassHaulTotal, IsTheUsableBalanceOfTheRange) {
    const TotalCase& c = GetParam();
    EXPECT_EQ(MassHaulTotalText(MassHaulBalance(c.first, c.last, c.waste)), c.text);
}
INSTANTIATE_TEST_SUITE_P(Cases, MassHaulTotal,
                         ::testing::Values(
                             // +100 +100 -150: rise 50, waste 30: 20 left over.
                             TotalCase{0, 50, 30, "Bota Fora: 20.000 m³"},
                             // +100 -90: rise 10, waste 30: 20 to borrow (wasted cut is no fill).
                             TotalCase{0, 10, 30, "Empréstimo: 20.000 m³"}, TotalCase{0, 50, 0, "Bota Fora: 50.000 m³"},
                             // A balance of zero, or one that shows as zero, reads as borrow.
                             TotalCase{100, 100, 0, "Empréstimo: 0.000 m³"},
                             TotalCase{0.3L, 0.3004L, 0, "Empréstimo: 0.000 m³"}));

TEST(MassHaulFrame, FullViewHoldsTheZeroLineAndMapsToPixels) {
    // Road of 1000 m: -50 .. 1050. Ordinates 100 .. 300: margin 20 → 80 .. 320,
    // all positive, so the bottom becomes -|320 × 0.05| = -16.
    const MassHaulView v = FullMassHaulView(Curve({{0, 100}, {500, 300}, {1000, 200}}), 1000);
    EXPECT_DOUBLE_EQ(static_cast<double>(v.progressivaMin), -50);
    EXPECT_DOUBLE_EQ(static_cast<double>(v.progressivaMax), 1050);
    EXPECT_DOUBLE_EQ(static_cast<double>(v.ordinateMin), -16);
    EXPECT_DOUBLE_EQ(static_cast<double>(v.ordinateMax), 320);
    // 1100 px wide, 341 high: 1 px per metre, origin at 50; base row 336 for -16,
    // 1 px per m³: ordinate 0 at row 320, ordinate 320 at row 0.
    const MassHaulMapping m = MapMassHaulView(v, 1100, 341);
    EXPECT_EQ(m.X(0), 50);
    EXPECT_EQ(m.X(1000), 1050);
    EXPECT_EQ(m.Y(0), 320);
    EXPECT_EQ(m.Y(320), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.ProgressivaAt(550)), 500);
    EXPECT_DOUBLE_EQ(static_cast<double>(m.OrdinateAt(220)), 100);
    // All negative: the top becomes |min × 0.05|.
    const MassHaulView n = FullMassHaulView(Curve({{0, -100}, {10, -200}}), 10);
    EXPECT_DOUBLE_EQ(static_cast<double>(n.ordinateMin), -215);
    EXPECT_DOUBLE_EQ(static_cast<double>(n.ordinateMax), 10.75);
}

TEST(MassHaulFrame, DegenerateCurvesStillGetASpan) {
    const MassHaulView flat = FullMassHaulView(Curve({{0, 0}, {20, 0}}), 20);
    EXPECT_LT(flat.ordinateMin, 0);
    EXPECT_GT(flat.ordinateMax, 0);
    const MassHaulView point = FullMassHaulView(Curve({{0, 0}}), 0);
    EXPECT_GT(point.progressivaMax, point.progressivaMin);
    const MassHaulMapping m = MapMassHaulView(point, 800, 600);
    EXPECT_TRUE(std::isfinite(static_cast<double>(m.EscalaX)));
    EXPECT_TRUE(std::isfinite(static_cast<double>(m.EscalaY)));
}

TEST(MassHaulFrame, GridSteps) {
    // The largest threshold exceeded wins; up to 30 m a twentieth of the span.
    const std::pair<long double, long double> progressiva[] = {
        {10, 1},     {30, 2},      {31, 5},       {70, 5},        {71, 10},      {301, 50}, {701, 100},
        {3001, 500}, {7001, 1000}, {30001, 5000}, {70001, 10000}, {11550, 1000}, {4, 1}};
    for (auto [span, step] : progressiva) EXPECT_EQ(ProgressivaGridStep(span), step) << span;
    EXPECT_EQ(OrdinateGridStep(336), 34);
    EXPECT_EQ(OrdinateGridStep(3), 1);
}

TEST(MassHaulFrame, GridLinesLieOnWholeSteps) {
    const MassHaulMapping m = MapMassHaulView({-50, 1050, -16, 320}, 1100, 341);
    const auto lines = ProgressivaGridLines(m, 100);
    // 100 .. 1000: the first one step after 0, the last inside the image.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.front(), 100);
    EXPECT_EQ(m.X(lines.back()), 1050);
    // From Int(-16 + 1) = -15 up by 34 to the first level at or above the top: 325.
    const auto levels = OrdinateGridLevels(m, 34);
    EXPECT_EQ(levels.front(), -15);
    EXPECT_EQ(levels.back(), 325);
    EXPECT_LE(m.Y(levels.back()), 0);
    EXPECT_GT(m.Y(levels[levels.size() - 2]), 0);
}

using test::VolumeProject;

TEST(MassHaulProject, AllStationsRunToTheLastStation) {
    // Net +100 +100 -150 over stations 0/20/40/60: ordinates 0/100/200/50 at the
    // stations (each one the volumes up to it), total 50 of waste, one line at
    // 50 from 60 back to 10 with volume 150.
    const Project p = VolumeProject({100, 100, -150});
    TestUi ui;
    const auto request = ResolveMassHaulRange(p, {}, ui);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->firstRow, 1);
    EXPECT_EQ(request->lastRow, 4);
    const MassHaulDiagram d = BuildMassHaulDiagram(p, *request);
    ASSERT_EQ(d.stations.size(), 4u);
    const long double ordinates[] = {0, 100, 200, 50};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(d.stations[i].ordinate, ordinates[i]) << i;
        EXPECT_EQ(d.stations[i].progressiva, 20.0L * i) << i;
    }
    EXPECT_EQ(d.totalText, "Bota Fora: 50.000 m³");
    ASSERT_EQ(d.segments.size(), 1u);
    EXPECT_DOUBLE_EQ(static_cast<double>(d.segments[0].ProgressivaFim), 10);
    EXPECT_DOUBLE_EQ(static_cast<double>(d.segments[0].ProgressivaInicio), 60);
    EXPECT_DOUBLE_EQ(static_cast<double>(d.segments[0].Volume), 150);
    EXPECT_EQ(d.roadLength, 60);
}

TEST(MassHaulProject, SpoilSitesCountTheCutOfTheIntervalAfterThem) {
    // Station 1 (row 2) is a spoil site: the interval 20 → 40 cuts 30 (first
    // category with the geological layers, else the total cut).
    Project p = VolumeProject({100, 100, -150}, {0, 30, 0});
    p.estgrid.SetCell(est::kSpoil, 2, "Bota Fora");
    p.estgrid.SetCell(est::kSpoil, 4, "Bota Fora");  // the last station carries no interval
    TestUi ui;
    const MassHaulDiagram d = BuildMassHaulDiagram(p, *ResolveMassHaulRange(p, {}, ui));
    EXPECT_EQ(d.waste, 30);
    EXPECT_EQ(d.totalText, "Bota Fora: 20.000 m³");
    // An interval 20 → 40 holds the spoil site; 40 → 60 does not.
    MassHaulRangeChoice choice{true, "1", "2"};
    EXPECT_EQ(BuildMassHaulDiagram(p, *ResolveMassHaulRange(p, choice, ui)).waste, 30);
    choice = {true, "2", "3"};
    const MassHaulDiagram last = BuildMassHaulDiagram(p, *ResolveMassHaulRange(p, choice, ui));
    EXPECT_EQ(last.waste, 0);
    EXPECT_EQ(last.totalText, "Empréstimo: 150.000 m³");
    EXPECT_TRUE(ui.errors.empty());
}

TEST(MassHaulProject, RangesTheDialogRefuses) {
    const Project p = VolumeProject({100, 100, -150});
    struct Case {
        MassHaulRangeChoice choice;
        bool box;
    };
    const Case cases[] = {
        {{true, "", "3"}, false},  // a station not chosen: nothing
        {{true, "9", "3"}, true},  // unknown label
        {{true, "1", "x"}, true},
        {{true, "3", "1"}, true},              // reversed
        {{true, "2", "2"}, true},              // one station is no diagram
        {{false, "", "", true, "abc"}, true},  // a haul distance that is no number
        {{false, "", "", true, "0"}, true},
    };
    for (const Case& c : cases) {
        TestUi ui;
        EXPECT_FALSE(ResolveMassHaulRange(p, c.choice, ui)) << c.choice.initial << " " << c.choice.final;
        EXPECT_EQ(ui.errors.size(), c.box ? 1u : 0u) << c.choice.initial << " " << c.choice.final;
    }
    // A haul distance unticked is not read; an empty volumes table draws nothing.
    TestUi ui;
    EXPECT_TRUE(ResolveMassHaulRange(p, {false, "", "", false, "abc"}, ui));
    Project empty;
    EXPECT_FALSE(ResolveMassHaulRange(empty, {}, ui));
    EXPECT_TRUE(ui.errors.empty());
}

TEST(MassHaulProject, NearestStationLabel) {
    const Project p = VolumeProject({1, 1, 1});
    TestUi ui;
    const MassHaulDiagram d = BuildMassHaulDiagram(p, *ResolveMassHaulRange(p, {}, ui));
    EXPECT_EQ(d.NearestStationLabel(-5), "0");
    EXPECT_EQ(d.NearestStationLabel(10), "0");  // a tie goes to the earlier station
    EXPECT_EQ(d.NearestStationLabel(10.01L), "1");
    EXPECT_EQ(d.NearestStationLabel(1000), "3");
}

}  // namespace
}  // namespace vialtrix
