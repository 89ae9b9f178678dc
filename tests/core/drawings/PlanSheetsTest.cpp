// Plan strips: the rotation search, the fit into the band between the profile
// window and the top of the sheet, the strips of every sheet, and the linework and
// slope ticks of one strip.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/PlanLinework.h"
#include "core/drawings/PlanSheets.h"
#include "core/drawings/PlanSlopeTicks.h"
#include "core/drawings/StationColumns.h"
#include "core/project/Project.h"

namespace vialtrix {
namespace {

constexpr long double kDeg = 3.14159265358979323846264338327950288L / 180;

// Stations along a line from (0, 0) at azimuth az, every 20 m.
std::vector<PlanStation> StraightStations(long double az, int count) {
    std::vector<PlanStation> s;
    for (int i = 0; i < count; ++i)
        s.push_back({i + 1, 20.0L * i, 20.0L * i * std::cos(az * kDeg), 20.0L * i * std::sin(az * kDeg)});
    return s;
}

// A roomy band: first station at (100, 50), the band 0 .. 100 above the profile.
StripFrame Roomy(long double pEnd) {
    StripFrame f;
    f.pStart = 0, f.pEnd = f.pEndNominal = pEnd;
    f.xLeft = 100, f.yMid = 50, f.profileTopY = 0, f.sheetTop = 100, f.margins = 4;
    return f;
}

// Straight stretches: the first candidate (a0 − 180, rounded) wins with every
// station on one side of every line, and the strip is flipped to run east.
//  37.3°: candidate round(−142.7) = −143; Rot = 90 + 143 = 233; the road at
//         37.3 + 233 = 270.3 runs west: + 180 → Rot 53, the road at 90.3°.
//  45°:   the line through the road itself, either way Rot 45: the road at 90°.
//  270°:  Rot 180 after the flip.
struct StraightCase {
    long double azimuth, rot, drawnAzimuth;
};
class StraightStretch : public testing::TestWithParam<StraightCase> {};
TEST_P(StraightStretch, LiesAlongTheSheetRunningLeftToRight) {
    const StraightCase c = GetParam();
    const StripLayout s = LayOutPlanStrip(StraightStations(c.azimuth, 6), Roomy(100));
    ASSERT_EQ(s.fit, StripFit::Fits);
    EXPECT_NEAR(static_cast<double>(s.rot), static_cast<double>(c.rot), 1e-9);
    EXPECT_DOUBLE_EQ(static_cast<double>(s.window[0].X), 100);
    EXPECT_DOUBLE_EQ(static_cast<double>(s.window[0].Y), 50);
    for (int i = 1; i <= 5; ++i) {
        const tPt& w = s.window[static_cast<std::size_t>(i)];
        // 20·i m along the drawn azimuth from the first station.
        EXPECT_NEAR(static_cast<double>(w.X), static_cast<double>(100 + 20.0L * i * std::sin(c.drawnAzimuth * kDeg)), 1e-9);
        EXPECT_NEAR(static_cast<double>(w.Y), static_cast<double>(50 + 20.0L * i * std::cos(c.drawnAzimuth * kDeg)), 1e-9);
    }
}
INSTANTIATE_TEST_SUITE_P(Azimuths, StraightStretch,
                         testing::Values(StraightCase{37.3L, 53, 90.3L}, StraightCase{45, 45, 90},
                                         StraightCase{270, 180, 90}));

// A V of three stations (0, 0), (10, 5), (20, 0) (X Este, Y Norte): the line through
// the first at azimuth a leaves d1 = 10 cos a − 5 sin a and d2 = 20 cos a on its
// sides; they balance at tan a = 6 (80.54°). At 81°: d1 = −3.37410, d2 = 3.12869,
// score 0.2454; at 80°: −3.18756 and 3.47296, score 0.2854. The reverse line (261°)
// scores the same; either way the drawn turn is 90 − 81 = 9°, and the band 6.50279.
TEST(StripRotationSearch, BalancesTheFarthestStationsOnEitherSide) {
    const std::vector<XY> v{{0, 0}, {10, 5}, {20, 0}};
    const StripRotationSearch search(v, Azimuth(0, 0, 5, 10));
    EXPECT_NEAR(static_cast<double>(search.For(2).band), 6.50279, 1e-5);
    tPt first, look;
    look.X = 30, look.Y = 5;
    EXPECT_NEAR(static_cast<double>(OrientStrip(search.For(2).degree, first, look)), 9, 1e-9);
    // The first two stations alone: the line through both fits exactly? No whole
    // degree holds 63.43°, so every line is one-sided; the band is the distance of
    // (10, 5) from the first candidate, round(63.43 − 180) = −117: |10 cos(−117°) − 5 sin(−117°)| = 0.0944.
    EXPECT_NEAR(static_cast<double>(search.For(1).band), std::fabs(10 * std::cos(-117 * kDeg) - 5 * std::sin(-117 * kDeg)),
                1e-12);
}

// Changed: a look-ahead station beyond the band does not turn the strip across it.
// Stations east 0, 20, 40 and the next one 500 m south: Rot 0, every station at Y 50.
TEST(LayOutPlanStrip, LookAheadBeyondTheBandKeepsTheStripAlongTheSheet) {
    std::vector<PlanStation> s = StraightStations(90, 3);
    s.push_back({4, 540, -500, 40});
    const StripLayout l = LayOutPlanStrip(s, Roomy(100));
    ASSERT_EQ(l.fit, StripFit::Fits);
    EXPECT_NEAR(static_cast<double>(l.rot), 0, 1e-12);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(static_cast<double>(l.window[static_cast<std::size_t>(i)].Y), 50, 1e-9);
    EXPECT_EQ(l.window[3].LinhaEstaca, 4);  // look-ahead rows follow the last station
    EXPECT_EQ(l.window[4].LinhaEstaca, 4);  // the table's end repeats its last row
}

// Stations east at 0, 20, 40, 60 (progressivas alike) and one at (80, 30),
// progressiva 80; sheets of 100 m; band room 12 with margins 10: the five stations
// need a band of 30 cos θ − 20 sin θ ≈ 25 (tan θ = 3/14), four straight ones
// 60 sin 0.5° at most. The first strip ends at 60; 100 − 60 ≥ 5 so the rest of the
// sheet follows from 60 as a second strip (two stations, band 0.195), 60 m to the right.
std::vector<PlanStation> BentStations() {
    std::vector<PlanStation> s = StraightStations(90, 4);
    s.push_back({5, 80, 30, 80});
    return s;
}
PlanSheetsFrame SheetsFrame() {
    PlanSheetsFrame f;
    f.x0 = 0, f.y0 = 0, f.sheetWidth = 140, f.sheetHeight = 40, f.gap = 10;
    f.profileTopY = 28, f.p0 = 0, f.length = 100, f.margins = 10;
    return f;
}

TEST(PlanSheetStrips, AShortenedStripIsFollowedByTheRestOfTheSheet) {
    std::vector<std::string> skipped;
    const std::vector<PlannedStrip> strips = PlanSheetStrips(BentStations(), SheetsFrame(), skipped);
    EXPECT_TRUE(skipped.empty());
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0].sheet, 1);
    EXPECT_EQ(strips[0].layout.window.size(), 4u + 2);
    EXPECT_DOUBLE_EQ(static_cast<double>(strips[0].layout.pEnd), 60);
    EXPECT_DOUBLE_EQ(static_cast<double>(strips[0].xLeft), 20);  // 0 + (140 − 100) / 2
    EXPECT_EQ(strips[1].sheet, 1);
    EXPECT_DOUBLE_EQ(static_cast<double>(strips[1].pStart), 60);
    EXPECT_DOUBLE_EQ(static_cast<double>(strips[1].xLeft), 80);
    EXPECT_EQ(strips[1].layout.window[0].LinhaEstaca, 4);
    EXPECT_DOUBLE_EQ(static_cast<double>(strips[1].layout.window[0].X), 80);
    EXPECT_DOUBLE_EQ(static_cast<double>(strips[1].layout.window[0].Y), 34);  // (28 + 40) / 2
}

// Changed: strips that cannot be drawn are left out with a log line, and the sheets
// go on; one station alone is a strip.
TEST(PlanSheetStrips, StretchesWithoutRoomOrStationsAreSkippedAndNamed) {
    std::vector<std::string> skipped;
    PlanSheetsFrame narrow = SheetsFrame();
    narrow.margins = 13;  // more than the 12 between the profile and the top
    EXPECT_TRUE(PlanSheetStrips(BentStations(), narrow, skipped).empty());
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_NE(skipped[0].find("nem duas estacas cabem"), std::string::npos) << skipped[0];

    // Stations at 0, 20 and 250: sheet 2 (100 .. 200) holds none, sheet 3 one.
    skipped.clear();
    std::vector<PlanStation> gap = StraightStations(90, 2);
    gap.push_back({3, 250, 0, 250});
    const std::vector<PlannedStrip> strips = PlanSheetStrips(gap, SheetsFrame(), skipped);
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0].sheet, 1);
    EXPECT_EQ(strips[1].sheet, 3);
    EXPECT_EQ(strips[1].layout.window.size(), 1u + 2);
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_NE(skipped[0].find("folha 2"), std::string::npos) << skipped[0];
}

// Changed: each window station takes the per-metre record of its own row even when
// the record's point is a millimetre off the station's. Station (E 100, N 200) moved
// to (0, 0) and turned 90°: the record's point 1 mm east of it lands 1 mm below,
// its metre point 1 m north lands 1 m right.
TEST(SheetMetreStationing, RecordsByStationRow) {
    Project project;
    project.MetreStationing.resize(3);
    project.MetreStationing[1] = {20, 200, 100.001L, 5, {{201, 100, 0}}};
    project.MetreStationing[2] = {40, 900, 900, 0, {}};
    PlanStrip strip;
    tPt w;
    w.LinhaEstaca = 2;
    strip.window = {w, w, w};
    strip.window[1].LinhaEstaca = 3;
    strip.rot = 90, strip.dX = -100, strip.dY = -200;
    const std::vector<TEstaqueamentoMetro> r = SheetMetreStationing(project, strip);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NEAR(static_cast<double>(r[0].Este), 0, 1e-12);
    EXPECT_NEAR(static_cast<double>(r[0].Norte), -0.001, 1e-12);
    ASSERT_EQ(r[0].Pontos.size(), 1u);
    EXPECT_NEAR(static_cast<double>(r[0].Pontos[0].Este), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(r[0].Pontos[0].Norte), 0, 1e-12);
}

// ---- Linework ------------------------------------------------------------------

// A strip in the sheet frame already: stations along X at Y 0; radius and spiral
// marks per row of a stations table of the same rows.
struct StripStation {
    long double x, y;
    const char* radius = "";
    const char* spiral = "";
};
struct StripFixture {
    Project project;
    PlanStrip strip;
    explicit StripFixture(const std::vector<StripStation>& stations) {
        StringGrid& est = project.estgrid;
        est.SetColCount(24);
        est.SetRowCount(static_cast<int>(stations.size()) + 1);
        for (std::size_t i = 0; i < stations.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            est.SetCell(est::kLabel, r, std::to_string(i));
            est.SetCell(est::kRadius, r, stations[i].radius);
            est.SetCell(est::kSpiral, r, stations[i].spiral);
            tPt w;
            w.X = stations[i].x, w.Y = stations[i].y, w.LinhaEstaca = r;
            strip.window.push_back(w);
        }
        // The look-ahead rows: the last row repeated.
        strip.window.push_back(strip.window.back());
        strip.window.push_back(strip.window.back());
        strip.metreStationing.resize(stations.size());
        project.MetreStationing.resize(stations.size());
    }
    std::vector<std::optional<PlanLinePoint>> Along(long double dy) const {
        std::vector<std::optional<PlanLinePoint>> p;
        for (int i = 0; i <= strip.Last(); ++i)
            p.push_back(PlanLinePoint{strip.window[static_cast<std::size_t>(i)].X,
                                      strip.window[static_cast<std::size_t>(i)].Y + dy, 0, std::fabs(dy)});
        return p;
    }
};

// A circle of R 450 from row 2 to row 3, chord 20: θ = 2·asin(20/900) = 0.0444481,
// bulge tan(−θ/4) = −0.0111125 on the axis and on a line 7 m to its side alike;
// row 1 carries no bulge whatever its radius; the strip's last station none.
TEST(BuildStripLine, ParallelLinesShareTheAxisCentralAngle) {
    StripFixture f({{0, 0, "450"}, {20, 0, "450"}, {40, 0, "450"}});
    for (const long double dy : {0.0L, -7.0L}) {
        const PlanLine line = BuildStripLine(f.project, f.strip, f.Along(dy), dy == 0 ? 0 : 1);
        ASSERT_EQ(line.vertices.size(), 3u);
        EXPECT_EQ(line.vertices[0].Bulge, 0);
        EXPECT_NEAR(static_cast<double>(line.vertices[1].Bulge), -0.0111124832, 1e-9);
        EXPECT_EQ(line.vertices[2].Bulge, 0);
        EXPECT_DOUBLE_EQ(static_cast<double>(line.vertices[1].Y), static_cast<double>(dy));
    }
}

// Changed: a station without the line's point adds no vertex (never one at 0, 0).
TEST(BuildStripLine, AStationWithoutThePointIsLeftOut) {
    StripFixture f({{100, 50}, {120, 50}, {140, 50}});
    std::vector<std::optional<PlanLinePoint>> p = f.Along(-3);
    p[1].reset();
    const PlanLine line = BuildStripLine(f.project, f.strip, p, 1);
    ASSERT_EQ(line.vertices.size(), 2u);
    EXPECT_DOUBLE_EQ(static_cast<double>(line.vertices[1].X), 140);
    EXPECT_EQ(line.firstVertex, (std::vector<int>{0, 1, 1, 2}));
}

// A spiral row with n metre points gives n vertices: its own point, then metre
// points 1 .. n − 1, each moved by the line's offset square to its chord (right:
// azimuth + 90). Metre points east along Y 0 at X 1, 2, 3 (the third is the next
// station): a line 2 m right lies at Y −2.
TEST(BuildStripLine, SpiralStationsFollowTheirMetrePoints) {
    StripFixture f({{0, 0}, {0, 0, "300", "rv"}, {3, 0}});
    f.strip.window[0].X = -20;
    f.strip.metreStationing[1].Pontos = {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}};
    f.project.MetreStationing[1].Deflexao = 12;
    const PlanLine line = BuildStripLine(f.project, f.strip, f.Along(-2), 1);
    ASSERT_EQ(line.vertices.size(), 1u + 3 + 1);
    const long double xs[] = {-20, 0, 1, 2, 3}, ys[] = {-2, -2, -2, -2, -2};
    for (std::size_t v = 0; v < 5; ++v) {
        EXPECT_NEAR(static_cast<double>(line.vertices[v].X), static_cast<double>(xs[v]), 1e-12) << v;
        EXPECT_NEAR(static_cast<double>(line.vertices[v].Y), static_cast<double>(ys[v]), 1e-12) << v;
    }
    EXPECT_EQ(line.firstVertex, (std::vector<int>{0, 1, 4, 5}));
}

TEST(FindSectionPointByCode, TakesTheFirstCodeThenTheThirdThenTheSecond) {
    // Points 1..4 with codes as given, at X = point number.
    const auto section = [](std::vector<int> codes) {
        TSecao s;
        s.NumPontos = static_cast<int>(codes.size());
        codes.insert(codes.begin(), 0);
        s.Codigos = codes;
        for (std::size_t p = 0; p < codes.size(); ++p) {
            s.Este.push_back(static_cast<long double>(p)), s.Norte.push_back(0), s.Cotas.push_back(100.0L + p);
            s.Afastamentos.push_back(0), s.Rotulos.emplace_back();
        }
        return s;
    };
    const struct {
        std::vector<int> codes;
        long double x;
    } cases[] = {{{8, 7, 5, 5}, 4}, {{8, 7, 8}, 2}, {{8, 1, 8}, 3}, {{1, 2}, -1}};
    for (const auto& c : cases) {
        const std::optional<PlanLinePoint> p = FindSectionPointByCode(5, 8, section(c.codes), 7);
        if (c.x < 0) {
            EXPECT_FALSE(p);
            continue;
        }
        ASSERT_TRUE(p);
        EXPECT_EQ(p->X, c.x);
        EXPECT_EQ(p->Z, 100 + c.x);
    }
}

// A section across a road heading north (points west to east, offsets −10 .. 10)
// on a strip turned 90° (the road now runs east): its left end lies 10 m above the
// station.
TEST(SheetSection, TurnsWithTheStrip) {
    TSecao s;
    s.NumPontos = 2;
    s.Este = {0, 490, 510}, s.Norte = {0, 1000, 1000}, s.Afastamentos = {0, -10, 10};
    s.Cotas = {0, 1, 2}, s.Codigos = {0, -5, 5}, s.Rotulos = {"", "", ""};
    tPt w;
    w.X = 30, w.Y = 40;
    const TSecao t = SheetSection(s, w, 90);
    EXPECT_NEAR(static_cast<double>(t.Este[1]), 30, 1e-12);
    EXPECT_NEAR(static_cast<double>(t.Norte[1]), 50, 1e-12);
    EXPECT_NEAR(static_cast<double>(t.Norte[2]), 30, 1e-12);
    EXPECT_EQ(t.Cotas[2], 2);
}

// A road heading north laid east on the sheet (Rot 90), stations at X 0, 20, 40
// with a circle of R 450 from row 2. Sections: offsets (codes ±10) at ±8, edges (±5)
// at ±4; platform width 7 (pavement ±3.5). A second axis 12 m to the left with
// widths 3 and 4: its axis at Y 12, its edges at 15 and 8 — every line with the
// axis bulge of the 20 m chord, −0.0111125 (see above), none with R + D.
TEST(DrawPlanLinework, EveryLineParallelToTheAxisWithItsCentralAngle) {
    StripFixture f({{0, 0}, {20, 0, "450"}, {40, 0}});
    f.strip.rot = 90;
    Project& p = f.project;
    p.SecoesProjeto.resize(4);
    for (int r = 1; r <= 3; ++r) {
        TSecao& s = p.SecoesProjeto[static_cast<std::size_t>(r)];
        s.NumPontos = 5;
        s.Afastamentos = {0, -8, -4, 0, 4, 8};
        s.Codigos = {0, -10, -5, 0, 5, 10};
        s.Cotas = {0, 97, 100, 100, 100, 97};
        s.Rotulos.assign(6, "");
        s.Norte.assign(6, 1000.0L * r);
        s.Este = {0, -8, -4, 0, 4, 8};
    }
    p.templateState.LarguraPlataforma = 7;
    p.HasSecondAxis = true, p.SecondAxisOnLeft = true;
    p.SecondAxisDistance = 12, p.SecondAxisLeftWidth = 3, p.SecondAxisRightWidth = 4;
    PlanLineworkContext context(p);
    TestUi ui;
    DrawingBatch batch;
    const PlanLines lines = DrawPlanLinework(context, ui, f.strip, batch);
    EXPECT_NEAR(static_cast<double>(lines.leftOffset.vertices[2].Y), 8, 1e-12);
    EXPECT_NEAR(static_cast<double>(lines.rightEdge.vertices[2].Y), -4, 1e-12);
    std::multimap<std::string, long double> found;  // layer -> Y of the line
    for (const DrawingBatch::Polyline& line : batch.Polylines()) {
        ASSERT_EQ(line.points.size(), 3u) << line.layer;
        for (const tPt& v : line.points) EXPECT_NEAR(static_cast<double>(v.Y), static_cast<double>(line.points[0].Y), 1e-12);
        EXPECT_NEAR(static_cast<double>(line.points[1].Bulge), -0.0111124832, 1e-9) << line.layer << " " << static_cast<double>(line.points[0].Y);
        found.emplace(line.layer, std::round(line.points[0].Y * 10) / 10);
    }
    const std::multimap<std::string, long double> expected{
        {"Planta_Eixo", 0},         {"Planta_Eixo", 12},          {"Planta_Bordo", -4},
        {"Planta_Bordo", 4},        {"Planta_Offset", -8},        {"Planta_Offset", 8},
        {"Planta_Revestimento", -3.5}, {"Planta_Revestimento", 3.5}, {"Planta_Revestimento", 15},
        {"Planta_Revestimento", 8}};
    EXPECT_EQ(found.size(), expected.size());
    for (const auto& [layer, y] : expected) {
        bool hit = false;
        for (auto [a, b] = found.equal_range(layer); a != b; ++a) hit = hit || a->second == y;
        EXPECT_TRUE(hit) << layer << " at Y " << static_cast<double>(y);
    }
}

// ---- Slope ticks ---------------------------------------------------------------

// A straight strip east along Y 0, stations at X 0, 10, 20. Right: edge at Y −3
// (Z 100), offset at Y −6 (Z 97): a fill 3 m deep. Left: edge Y 3, offset Y 6,
// heights 0.5 apart: no ticks. Spacing 3: ticks at X 3, 6, 9, then on at the same
// spacing across the station: 12, 15, 18. Long (−6 → −3), short from the top of
// the slope (the edge, as the offset lies lower) to halfway (−4.5), alternately.
TEST(DrawPlanSlopeTicks, AlternateAtAnEvenSpacingAcrossStations) {
    StripFixture f({{0, 0}, {10, 0}, {20, 0}});
    f.project.settings.ttdmct = "0.5";
    f.project.settings.ttlct = "Planta_Conv_Talude";
    const auto line = [&](long double dy, long double z, int side) {
        std::vector<std::optional<PlanLinePoint>> p = f.Along(dy);
        for (auto& q : p) q->Z = z;
        return BuildStripLine(f.project, f.strip, p, side);
    };
    PlanLines lines{line(-3, 100, 1), line(3, 100, -1), line(-6, 97, 1), line(6, 100.5, -1)};
    DrawingBatch batch;
    DrawPlanSlopeTicks(f.project, f.strip, lines, 3, batch);
    const std::vector<DrawingBatch::Polyline>& ticks = batch.Polylines();
    ASSERT_EQ(ticks.size(), 6u);
    for (std::size_t t = 0; t < ticks.size(); ++t) {
        const long double x = 3.0L * (t + 1);
        const bool longTick = t % 2 == 0;
        EXPECT_NEAR(static_cast<double>(ticks[t].points[0].X), static_cast<double>(x), 1e-12) << t;
        EXPECT_NEAR(static_cast<double>(ticks[t].points[1].X), static_cast<double>(x), 1e-12) << t;
        EXPECT_NEAR(static_cast<double>(ticks[t].points[0].Y), longTick ? -6 : -3, 1e-12) << t;
        EXPECT_NEAR(static_cast<double>(ticks[t].points[1].Y), longTick ? -3 : -4.5, 1e-12) << t;
        EXPECT_EQ(ticks[t].layer, "Planta_Conv_Talude");
    }
}

// On a circle the tick runs towards the centre and meets the edge and offset arcs.
// Stations on R 100 about (0, 0) (X Este, Y Norte) at azimuths 0° and 10° from the
// centre (a right curve heading east, centre below): chord 2·100·sin 5° = 17.431;
// edge at R 97 and offset at R 94 (both inside, on the right). The first tick at
// s = 3 along the chord from (0, 100): B = (3 cos 5°, 100 − 3 sin 5°); its crossings
// lie on the ray from the centre through B at radii 94 and 97.
TEST(DrawPlanSlopeTicks, OnACircleTheTicksPointToTheCentre) {
    const auto at = [](long double r, long double az) {
        return StripStation{r * std::sin(az * kDeg), r * std::cos(az * kDeg), "100"};
    };
    StripFixture f({at(100, 0), at(100, 10), at(100, 20)});
    f.project.estgrid.SetCell(est::kRadius, 1, "100");
    f.project.settings.ttdmct = "0.5";
    const auto line = [&](long double r, long double z) {
        std::vector<std::optional<PlanLinePoint>> p;
        for (int i = 0; i < 3; ++i) p.push_back(PlanLinePoint{r * std::sin(10 * i * kDeg), r * std::cos(10 * i * kDeg), z, 100 - r});
        return BuildStripLine(f.project, f.strip, p, 1);
    };
    PlanLines lines{line(97, 100), line(103, 100), line(94, 97), line(106, 100)};
    DrawingBatch batch;
    DrawPlanSlopeTicks(f.project, f.strip, lines, 3, batch);
    ASSERT_FALSE(batch.Polylines().empty());
    const DrawingBatch::Polyline& first = batch.Polylines()[0];
    const long double bx = 3 * std::cos(5 * kDeg), by = 100 - 3 * std::sin(5 * kDeg);
    const long double len = std::hypot(bx, by);
    EXPECT_NEAR(static_cast<double>(first.points[0].X), static_cast<double>(94 * bx / len), 1e-9);
    EXPECT_NEAR(static_cast<double>(first.points[0].Y), static_cast<double>(94 * by / len), 1e-9);
    EXPECT_NEAR(static_cast<double>(first.points[1].X), static_cast<double>(97 * bx / len), 1e-9);
    EXPECT_NEAR(static_cast<double>(first.points[1].Y), static_cast<double>(97 * by / len), 1e-9);
}

}  // namespace
}  // namespace vialtrix
