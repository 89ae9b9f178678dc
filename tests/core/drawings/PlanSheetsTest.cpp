// Plan strips: the rotation search, the fit into the band between the profile
// window and the top of the sheet, the strips of every sheet, and the linework and
// slope ticks of one strip.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/PlanLinework.h"
#include "core/drawings/PlanSheets.h"
#include "core/drawings/PlanSlopeTicks.h"
#include "core/tables/StationColumns.h"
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
        EXPECT_NEAR(static_cast<double>(w.X), static_cast<double>(100 + 20.0L * i * std::sin(c.drawnAzimuth * kDeg)),
                    1e-9);
        EXPECT_NEAR(static_cast<double>(w.Y), static_cast<double>(50 + 20.0L * i * std::cos(c.drawnAzimuth * kDeg)),
                    1e-9);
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
    EXPECT_NEAR(static_cast<double>(search.For(1).band),
                std::fabs(10 * std::cos(-117 * kDeg) - 5 * std::sin(-117 * kDeg)), 1e-12);
}

// Changed: a look-ahead station beyond the band does not turn the strip across it.
// Stations east 0, 20, 40 and the next one 500 m south (below the profile window,
// which would add 270°) or north (above the sheet, 90°): Rot 0, every station at Y 50.
class LookAheadBeyondTheBand : public testing::TestWithParam<long double> {};
TEST_P(LookAheadBeyondTheBand, KeepsTheStripAlongTheSheet) {
    std::vector<PlanStation> s = StraightStations(90, 3);
    s.push_back({4, 540, GetParam(), 40});
    const StripLayout l = LayOutPlanStrip(s, Roomy(100));
    ASSERT_EQ(l.fit, StripFit::Fits);
    EXPECT_NEAR(static_cast<double>(l.rot), 0, 1e-12);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(static_cast<double>(l.window[static_cast<std::size_t>(i)].Y), 50, 1e-9);
    EXPECT_EQ(l.window[3].LinhaEstaca, 4);  // look-ahead rows follow the last station
    EXPECT_EQ(l.window[4].LinhaEstaca, 4);  // the table's end repeats its last row
}
INSTANTIATE_TEST_SUITE_P(BelowAndAbove, LookAheadBeyondTheBand, testing::Values(-500.0L, 500.0L));

// Changed: the look-ahead stations W[k+1], W[k+2] are the next rows of the table,
// the table's last row included; only past the end is a row repeated. Six stations
// 20 m apart at azimuth 37.3 (rows 1 .. 6, progressivas 0 .. 100); every strip lies
// turned 53° (see StraightStretch: the road at 90.3° on the sheet), so row r of a
// strip starting at row r0 lies 20 (r − r0) m from (100, 50) along 90.3°. A strip of
// one station on row 5 has its next station 20 m to its right, not on top of it.
struct LookAheadCase {
    long double pStart, pEnd;
    int firstRow, lastRow, next1, next2;
};
class LookAheadStations : public testing::TestWithParam<LookAheadCase> {};
TEST_P(LookAheadStations, AreTheNextRowsOfTheTable) {
    const LookAheadCase c = GetParam();
    StripFrame frame = Roomy(c.pEnd);
    frame.pStart = c.pStart;
    const StripLayout s = LayOutPlanStrip(StraightStations(37.3L, 6), frame);
    ASSERT_EQ(s.fit, StripFit::Fits);
    EXPECT_NEAR(static_cast<double>(s.rot), 53, 1e-9);
    std::vector<int> rows;
    for (int r = c.firstRow; r <= c.lastRow; ++r) rows.push_back(r);
    rows.push_back(c.next1);
    rows.push_back(c.next2);
    ASSERT_EQ(s.window.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const long double along = 20.0L * (rows[i] - c.firstRow);
        EXPECT_EQ(s.window[i].LinhaEstaca, rows[i]) << i;
        EXPECT_NEAR(static_cast<double>(s.window[i].X), static_cast<double>(100 + along * std::sin(90.3L * kDeg)), 1e-9)
            << i;
        EXPECT_NEAR(static_cast<double>(s.window[i].Y), static_cast<double>(50 + along * std::cos(90.3L * kDeg)), 1e-9)
            << i;
    }
}
INSTANTIATE_TEST_SUITE_P(StripEnds, LookAheadStations,
                         testing::Values(LookAheadCase{0, 40, 1, 3, 4, 5},     // well inside the table
                                         LookAheadCase{0, 80, 1, 5, 6, 6},     // one before the last row
                                         LookAheadCase{0, 100, 1, 6, 6, 6},    // on the last row
                                         LookAheadCase{60, 70, 4, 4, 5, 6},    // one station, two rows follow
                                         LookAheadCase{80, 90, 5, 5, 6, 6}));  // one station, the last row follows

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
// marks per row of a stations table of the same rows, whose Este and Norte are the
// strip's X and Y (the strip neither moved nor turned) and whose progressivas run
// along the chords.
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
        long double progressiva = 0;
        for (std::size_t i = 0; i < stations.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            if (i > 0) progressiva += std::hypot(stations[i].x - stations[i - 1].x, stations[i].y - stations[i - 1].y);
            est.SetCell(est::kLabel, r, std::to_string(i));
            est.SetCell(est::kProgressiva, r, FormatReal(progressiva));
            est.SetCell(est::kNorte, r, FormatReal(stations[i].y));
            est.SetCell(est::kEste, r, FormatReal(stations[i].x));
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
// changed: row 1 as every other (the alignment's arc from it); the strip's last
// station none.
TEST(BuildStripLine, ParallelLinesShareTheAxisCentralAngle) {
    StripFixture f({{0, 0, "450"}, {20, 0, "450"}, {40, 0, "450"}});
    for (const long double dy : {0.0L, -7.0L}) {
        const PlanLine line = BuildStripLine(f.project, f.strip, f.Along(dy), dy == 0 ? 0 : 1);
        ASSERT_EQ(line.vertices.size(), 3u);
        EXPECT_NEAR(static_cast<double>(line.vertices[0].Bulge), -0.0111124832, 1e-9);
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

// Changed: a spiral station whose per-metre record has no metre points (the
// per-metre stationing not built) keeps its own vertex; the line does not cut
// straight from the station before to the one after. Stations (0, 0), (20, 2) on a
// spiral ("rv", the stationing's radius 1000000 of a TS), (40, 8); the axis and a line
// 3 m to its right (Y − 3) both pass through the middle station. Changed: its chord to
// the next station is drawn on the spiral's curvature at the TS, none: straight (it
// was drawn on a stand-in radius of 10⁶ m, bulge −5.22015e-6).
TEST(BuildStripLine, SpiralStationWithoutMetrePointsKeepsItsVertex) {
    StripFixture f({{0, 0}, {20, 2, "1000000", "rv"}, {40, 8}});
    for (const long double dy : {0.0L, -3.0L}) {
        const PlanLine line = BuildStripLine(f.project, f.strip, f.Along(dy), dy == 0 ? 0 : 1);
        ASSERT_EQ(line.vertices.size(), 3u) << static_cast<double>(dy);
        EXPECT_EQ(line.firstVertex, (std::vector<int>{0, 1, 2, 3}));
        EXPECT_DOUBLE_EQ(static_cast<double>(line.vertices[1].X), 20);
        EXPECT_DOUBLE_EQ(static_cast<double>(line.vertices[1].Y), static_cast<double>(2 + dy));
        EXPECT_EQ(line.vertices[1].Bulge, 0);
    }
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

// A design section across a road heading north at Norte `norte`: offsets (codes
// ±10) at ±8 and 3 m lower, edges (±5) at ±4.
TSecao RoadSection(long double norte) {
    TSecao s;
    s.NumPontos = 5;
    s.Afastamentos = {0, -8, -4, 0, 4, 8};
    s.Codigos = {0, -10, -5, 0, 5, 10};
    s.Cotas = {0, 97, 100, 100, 100, 97};
    s.Rotulos.assign(6, "");
    s.Norte.assign(6, norte);
    s.Este = {0, -8, -4, 0, 4, 8};
    return s;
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
    p.SecoesProjeto = {TSecao{}, RoadSection(1000), RoadSection(2000), RoadSection(3000)};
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
        for (const tPt& v : line.points)
            EXPECT_NEAR(static_cast<double>(v.Y), static_cast<double>(line.points[0].Y), 1e-12);
        EXPECT_NEAR(static_cast<double>(line.points[1].Bulge), -0.0111124832, 1e-9)
            << line.layer << " " << static_cast<double>(line.points[0].Y);
        found.emplace(line.layer, std::round(line.points[0].Y * 10) / 10);
    }
    const std::multimap<std::string, long double> expected{{"Planta_Eixo", 0},
                                                           {"Planta_Eixo", 12},
                                                           {"Planta_Bordo", -4},
                                                           {"Planta_Bordo", 4},
                                                           {"Planta_Offset", -8},
                                                           {"Planta_Offset", 8},
                                                           {"Planta_Revestimento", -3.5},
                                                           {"Planta_Revestimento", 3.5},
                                                           {"Planta_Revestimento", 15},
                                                           {"Planta_Revestimento", 8}};
    EXPECT_EQ(found.size(), expected.size());
    for (const auto& [layer, y] : expected) {
        bool hit = false;
        for (auto [a, b] = found.equal_range(layer); a != b; ++a) hit = hit || a->second == y;
        EXPECT_TRUE(hit) << layer << " at Y " << static_cast<double>(y);
    }
}

// Changed: a strip line with fewer than two vertices is not written (no polyline of
// a single vertex). One station alone: only its section is drawn. Three stations of
// which only the first has a section: the axis runs through all three, every other
// line would have one vertex and is left out.
TEST(DrawPlanLinework, LinesOfASingleVertexAreNotWritten) {
    const struct {
        std::vector<StripStation> stations;
        std::multiset<std::string> layers;
    } cases[] = {{{{0, 0}}, {"Planta_Secoes"}}, {{{0, 0}, {20, 0}, {40, 0}}, {"Planta_Eixo", "Planta_Secoes"}}};
    for (const auto& c : cases) {
        StripFixture f(c.stations);
        f.strip.rot = 90;
        Project& p = f.project;
        p.settings.ttds = true;
        p.templateState.LarguraPlataforma = 7;
        p.SecoesProjeto = {TSecao{}, RoadSection(1000)};
        p.SecoesProjeto.resize(c.stations.size() + 1);  // the later rows without a section
        PlanLineworkContext context(p);
        TestUi ui;
        DrawingBatch batch;
        DrawPlanLinework(context, ui, f.strip, batch);
        std::multiset<std::string> layers;
        for (const DrawingBatch::Polyline& line : batch.Polylines()) {
            EXPECT_GE(line.points.size(), 2u) << line.layer;
            layers.insert(line.layer);
        }
        EXPECT_EQ(layers, c.layers) << c.stations.size() << " stations";
    }
}

// ---- Slope ticks ---------------------------------------------------------------

// One tick as drawn: from (x0, y0) to (x1, y1).
struct Tick {
    long double x0, y0, x1, y1;
};

void ExpectTicks(const DrawingBatch& batch, const std::vector<Tick>& expected) {
    const std::vector<DrawingBatch::Polyline>& ticks = batch.Polylines();
    ASSERT_EQ(ticks.size(), expected.size());
    for (std::size_t t = 0; t < ticks.size(); ++t) {
        ASSERT_EQ(ticks[t].points.size(), 2u) << t;
        const Tick& e = expected[t];
        EXPECT_NEAR(static_cast<double>(ticks[t].points[0].X), static_cast<double>(e.x0), 1e-9) << t;
        EXPECT_NEAR(static_cast<double>(ticks[t].points[0].Y), static_cast<double>(e.y0), 1e-9) << t;
        EXPECT_NEAR(static_cast<double>(ticks[t].points[1].X), static_cast<double>(e.x1), 1e-9) << t;
        EXPECT_NEAR(static_cast<double>(ticks[t].points[1].Y), static_cast<double>(e.y1), 1e-9) << t;
    }
}

// A strip east along Y 0 with a fill on its right: edge at Y −3 (Z 100), offset at
// Y −6 (Z 97). Left: edge Y 3, offset Y 6, heights 0.5 apart: no ticks. A line
// without its point at station `edgeGap` / `offsetGap` (−1: none missing).
PlanLines RightFill(const StripFixture& f, int edgeGap = -1, int offsetGap = -1) {
    const auto line = [&](long double dy, long double z, int side, int gap) {
        std::vector<std::optional<PlanLinePoint>> p = f.Along(dy);
        for (auto& q : p) q->Z = z;
        if (gap >= 0) p[static_cast<std::size_t>(gap)].reset();
        return BuildStripLine(f.project, f.strip, p, side);
    };
    return {line(-3, 100, 1, edgeGap), line(3, 100, -1, -1), line(-6, 97, 1, offsetGap), line(6, 100.5, -1, -1)};
}

// The ticks of RightFill at x, alternately long (offset −6 to edge −3) and short
// from the top of the slope (the edge, as the offset lies lower) to halfway (−4.5).
std::vector<Tick> FillTicks(const std::vector<long double>& xs) {
    std::vector<Tick> ticks;
    for (std::size_t t = 0; t < xs.size(); ++t)
        ticks.push_back(t % 2 == 0 ? Tick{xs[t], -6, xs[t], -3} : Tick{xs[t], -3, xs[t], -4.5});
    return ticks;
}

// Changed: the spacing runs on across stations. Stations at X 0, 10, 20, spacing 3:
// ticks at X 3, 6, 9, then one spacing on across the station: 12, 15, 18.
TEST(DrawPlanSlopeTicks, AlternateAtAnEvenSpacingAcrossStations) {
    StripFixture f({{0, 0}, {10, 0}, {20, 0}});
    f.project.settings.ttdmct = "0.5";
    f.project.settings.ttlct = "Planta_Conv_Talude";
    DrawingBatch batch;
    DrawPlanSlopeTicks(f.project, f.strip, RightFill(f), 3, batch);
    ExpectTicks(batch, FillTicks({3, 6, 9, 12, 15, 18}));
    for (const DrawingBatch::Polyline& tick : batch.Polylines()) EXPECT_EQ(tick.layer, "Planta_Conv_Talude");
}

// Changed: an interval one of whose stations lacks the edge or the offset point has
// no slope to mark and gets no tick; the spacing runs on over the intervals that
// have one. Stations at X 0, 10, 20, 30, spacing 3, RightFill.
//  offset missing at station 1: intervals 0 and 1 go; 20 + 3, 6, 9.
//  edge missing at station 2:   intervals 1 and 2 go; 3, 6, 9.
//  offset missing at station 0: 13, 16, 19, then on (19 + 3 = 22): 22, 25, 28.
//  edge missing at station 3:   3, 6, 9, 12, 15, 18.
struct TickGapCase {
    int edgeGap, offsetGap;
    std::vector<long double> xs;
};
class SlopeTickGaps : public testing::TestWithParam<TickGapCase> {};
TEST_P(SlopeTickGaps, IntervalsWithoutBothLinesAreSkipped) {
    const TickGapCase c = GetParam();
    StripFixture f({{0, 0}, {10, 0}, {20, 0}, {30, 0}});
    f.project.settings.ttdmct = "0.5";
    DrawingBatch batch;
    DrawPlanSlopeTicks(f.project, f.strip, RightFill(f, c.edgeGap, c.offsetGap), 3, batch);
    ExpectTicks(batch, FillTicks(c.xs));
}
INSTANTIATE_TEST_SUITE_P(MissingPoints, SlopeTickGaps,
                         testing::Values(TickGapCase{-1, 1, {23, 26, 29}}, TickGapCase{2, -1, {3, 6, 9}},
                                         TickGapCase{-1, 0, {13, 16, 19, 22, 25, 28}},
                                         TickGapCase{3, -1, {3, 6, 9, 12, 15, 18}}));

// Changed: a radius too small for the chord between two stations (10 m with R ±4,
// diameter 8) has no arc through both: the ticks refuse it as the linework and the
// alignment drawing do, naming the station, on the first row as on any other (they
// were drawn straight).
TEST(DrawPlanSlopeTicks, AnArcShorterThanItsChordIsRefused) {
    const struct {
        int row;
        const char* radius;
        const char* why;
    } cases[] = {{1, "4", "Estaca 0: Uma corda de 10 m não cabe num arco de raio 4 m."},
                 {2, "-4", "Estaca 1: Uma corda de 10 m não cabe num arco de raio -4 m."}};
    for (const auto& c : cases) {
        StripFixture f({{0, 0}, {10, 0}, {20, 0}});
        f.project.settings.ttdmct = "0.5";
        const PlanLines lines = RightFill(f);
        f.project.estgrid.SetCell(est::kRadius, c.row, c.radius);
        DrawingBatch batch;
        try {
            DrawPlanSlopeTicks(f.project, f.strip, lines, 3, batch);
            ADD_FAILURE() << "no refusal on row " << c.row;
        } catch (const DrawingInputError& e) {
            EXPECT_STREQ(e.what(), c.why);
        }
    }
}

// Changed: on a spiral the ticks meet the line only between the interval's two
// stations. A hairpin: west from (27, −20) to (0, −20), north to (0, 0), then east
// on a spiral (metre points 9, 18, 27 along Y 0) to (27, 0). Right edge 3 m and
// offset 6 m to the right of each stretch: edge (27, −17), (3, −17), (3, −3), (27, −3),
// offset (27, −14), (6, −14), (6, −6), (27, −6); on the spiral the lines run at
// Y −3 and −6 through X 9 and 18. A fill (offset 3 m lower) only from station 2 on.
// Spacing 4:
//  north stretch (x 0, d 20): B at y −16, −12, −8, −4, 0; the offset segment x 6,
//    y −14 .. −6 is met at −12 and −8 only: long (6, −12) → (3, −12), short from the
//    edge (3, −8) to halfway (4.5, −8); the next tick at 24 − 20 = 4 beyond.
//  spiral stretch (y 0, d 27): B at x 4 (the offset starts at x 6: none), 8, 12, 16,
//    20, 24, ticks straight down between Y −6 and −3. The west stretch's lines at
//    Y −14 and −17 also lie under each B, and must not be hit.
TEST(DrawPlanSlopeTicks, OnASpiralTicksStayOnTheirOwnStretch) {
    StripFixture f({{27, -20}, {0, -20}, {0, 0, "1000000", "rv"}, {27, 0}});
    f.strip.metreStationing[2].Pontos = {{0, 9, 0}, {0, 18, 0}, {0, 27, 0}};
    f.project.settings.ttdmct = "0.5";
    const auto line = [&](const std::vector<XY>& points, const std::vector<long double>& z, long double offset,
                          int side) {
        std::vector<std::optional<PlanLinePoint>> p;
        for (std::size_t i = 0; i < points.size(); ++i)
            p.push_back(PlanLinePoint{points[i].X, points[i].Y, z[i], offset});
        return BuildStripLine(f.project, f.strip, p, side);
    };
    const std::vector<long double> level{100, 100, 100, 100}, fill{100, 100, 97, 97};
    const PlanLines lines{line({{27, -17}, {3, -17}, {3, -3}, {27, -3}}, level, 3, 1),
                          line({{27, -23}, {-3, -23}, {-3, 3}, {27, 3}}, level, 3, -1),
                          line({{27, -14}, {6, -14}, {6, -6}, {27, -6}}, fill, 6, 1),
                          line({{27, -26}, {-6, -26}, {-6, 6}, {27, 6}}, level, 6, -1)};
    ASSERT_EQ(lines.rightEdge.vertices.size(), 6u);  // the spiral: own point, metre points 9 and 18
    DrawingBatch batch;
    DrawPlanSlopeTicks(f.project, f.strip, lines, 4, batch);
    ExpectTicks(batch, {{6, -12, 3, -12},
                        {3, -8, 4.5, -8},
                        {8, -6, 8, -3},
                        {12, -3, 12, -4.5},
                        {16, -6, 16, -3},
                        {20, -3, 20, -4.5},
                        {24, -6, 24, -3}});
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
        for (int i = 0; i < 3; ++i)
            p.push_back(PlanLinePoint{r * std::sin(10 * i * kDeg), r * std::cos(10 * i * kDeg), z, 100 - r});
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
