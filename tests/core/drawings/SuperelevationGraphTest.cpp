// The superelevation graph under the profile window of the plan-and-profile sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/common/TestUi.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/ProfileSheetLayout.h"
#include "core/drawings/SuperelevationGraph.h"
#include "core/project/Project.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "support/ProjectFolderTest.h"
#include "support/SectionFixtures.h"

namespace vialtrix {
namespace {

// Heights at base 100, P 10: a crossfall v is |v| × 10 / r high. With the largest
// superelevation r = 8 a unit of crossfall is 1.25 high: the normal -2 % is 2.5,
// -3 % is 3.75, the full 8 % is 10.
struct HeightCase {
    const char* name;
    const char* letter;
    long double U, SEd, SEe;
    long double r, QL, QR;
    long double axis, right, left;
};
class SuperelevationGraphHeightTest : public ::testing::TestWithParam<HeightCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, SuperelevationGraphHeightTest,
                         ::testing::Values(
                             // Tangent: both edges 2.5 under the axis.
                             HeightCase{"tangent", "c", 0, -2, -2, 8, -2, -2, 100, 97.5, 97.5},
                             // Tangent with a steeper left side: the left edge still takes the right side's -2 %.
                             HeightCase{"tangentLeftTakesRight", "i", 0, -2, -3, 8, -3, -2, 100, 97.5, 97.5},
                             // About the centre: +8 % lies P above the base, -8 % P below.
                             HeightCase{"centre", "c", 30, -8, 8, 8, -2, -2, 100, 90, 110},
                             // Right curve about the inner (right) edge at full rate: the right edge stays at
                             // 97.5, the axis rises by f(-8) = 10 to 107.5, the left edge f(8) over it: 117.5.
                             HeightCase{"innerRightFull", "i", 30, -8, 8, 8, -2, -2, 107.5, 97.5, 117.5},
                             HeightCase{"rightEdgeRightCurve", "d", 30, -8, 8, 8, -2, -2, 107.5, 97.5, 117.5},
                             // At the normal crown: axis back on the base, the left edge at the right side's place.
                             HeightCase{"innerRightCrown", "i", 30, -2, -2, 8, -2, -2, 100, 97.5, 97.5},
                             // Run-out with the left side at -1 %: f(-1) = 1.25 under the base.
                             HeightCase{"innerRightRunOut", "i", 30, -2, -1, 8, -2, -2, 100, 97.5, 98.75},
                             // Right curve about the outer (left) edge: axis 100 - (2.5 + 10) = 87.5, the
                             // right edge f(-8) = 10 under it, the left edge at its normal 97.5.
                             HeightCase{"outerRightFull", "x", 30, -8, 8, 8, -2, -2, 87.5, 77.5, 97.5},
                             HeightCase{"outerRightCrown", "e", 30, -2, -2, 8, -2, -2, 100, 97.5, 97.5},
                             // Left curve about the inner (left) edge: axis 100 - 2.5 + 10, right edge 10 over it.
                             HeightCase{"innerLeftFull", "e", -30, 8, -8, 8, -2, -2, 107.5, 117.5, 97.5},
                             // Left curve about the outer (right) edge: axis 87.5, left edge 10 under it.
                             HeightCase{"outerLeftFull", "d", -30, 8, -8, 8, -2, -2, 87.5, 97.5, 77.5},
                             // A letter that names no rotation is drawn as a tangent.
                             HeightCase{"noLetter", "", 30, -8, 8, 8, -2, -2, 100, 97.5, 97.5},
                             // No curve in the project (r = 0): every line on the base, nothing divided by zero.
                             HeightCase{"noScaleCentre", "c", 30, -8, 8, 0, -2, -2, 100, 100, 100},
                             HeightCase{"noScaleEdge", "i", 30, -8, 8, 0, -2, -2, 100, 100, 100},
                             HeightCase{"noScaleTangent", "c", 0, -2, -2, 0, -2, -2, 100, 100, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(SuperelevationGraphHeightTest, LinesAtTheirHeights) {
    const HeightCase& c = GetParam();
    const SuperelevationGraphHeights h =
        SuperelevationGraphHeightsAt({100, 10, c.r, c.QL, c.QR}, {c.letter, c.U, c.SEd, c.SEe});
    EXPECT_DOUBLE_EQ(static_cast<double>(h.axis), static_cast<double>(c.axis));
    EXPECT_DOUBLE_EQ(static_cast<double>(h.right), static_cast<double>(c.right));
    EXPECT_DOUBLE_EQ(static_cast<double>(h.left), static_cast<double>(c.left));
}

// Key points: where the crossfall starts or stops changing, or turns. From −2 the
// crossfall rises 0.1 % a metre from 20 to 80 and stays at 4: keys at 20 and 80 (rows
// 1 and 4), not between them nor at the ends; a rise and fall turns at its top; a
// change of rate under 1e-4 % a metre (the cells' rounding) is no key.
TEST(CrossfallTextPoints, KeyPoints) {
    using V = std::vector<long double>;
    const V p{0, 20, 40, 60, 80, 100};
    const V v{-2, -2, 0, 2, 4, 4};
    std::vector<std::size_t> keys;
    for (std::size_t k = 0; k < v.size(); ++k)
        if (CrossfallKeyPoint(p, v, k)) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::size_t>{1, 4}));
    EXPECT_TRUE(CrossfallKeyPoint(V{0, 10, 20}, V{2, 4, 2}, 1));
    EXPECT_FALSE(CrossfallKeyPoint(V{0, 10, 20}, V{2, 3.00001L, 4}, 1));
}

TEST(CrossfallTextPoints, WhereTheCrossfallChanges) {
    using V = std::vector<long double>;
    using I = std::vector<std::size_t>;
    EXPECT_EQ(CrossfallTextPoints(V{-2, -2, -2, -2}), I{});
    // Both ends of the change and the point inside it.
    EXPECT_EQ(CrossfallTextPoints(V{-2, -2, -2, 0, 2, 2, 2}), (I{2, 3, 4}));
    // A change that begins at the second point writes the first one too, at either end.
    EXPECT_EQ(CrossfallTextPoints(V{-2, -2, 0, 0, 0}), (I{0, 1, 2}));
    EXPECT_EQ(CrossfallTextPoints(V{0, 0, 0, -2, -2}), (I{2, 3, 4}));
    EXPECT_EQ(CrossfallTextPoints(V{-2, 0}), (I{0, 1}));
    EXPECT_EQ(CrossfallTextPoints(V{5}), I{});
    EXPECT_EQ(CrossfallTextPoints(V{}), I{});
}

// The key values along the road: a run-out from -3 % at 20 to 1 % at 60, at 0.1 % a
// metre, with a PC at 50 and a PT at 80: the rate changes at 20 and 60, the PC names
// 50; 40 is neither, and the PT's crossfall repeats its neighbour's.
TEST(CrossfallTextPoints, KeyStations) {
    using V = std::vector<long double>;
    const std::vector<bool> named{false, false, false, true, false, true};
    EXPECT_EQ(CrossfallKeyStations(V{0, 20, 40, 50, 60, 80}, V{-3, -3, -1, 0, 1, 1}, named),
              (std::vector<bool>{false, true, false, true, true, false}));
    for (const char* key : {"PC", " PT=TS ", "PTV=SC", "CS", "ST", "SS"}) EXPECT_TRUE(NamesCurveKeyPoint(key)) << key;
    for (const char* other : {"", "PCV", "PIH-3", "Bueiro", "PP", "PF"}) EXPECT_FALSE(NamesCurveKeyPoint(other)) << other;
}

// Six stations 0 … 100, 20 m apart. Template A (rotation about the inner edge, left
// side -3 %, right side -2 %) from station 0, a structure at 60, template B (outer
// edge) from 80. One left curve whose run covers 20 … 80 at 8 %; another curve of 6 %.
class SuperelevationGraphProject : public test::ProjectFolderTest {
protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        const std::filesystem::path folder = root / "tipos";
        std::filesystem::create_directories(folder);
        WriteTemplate(folder / "A.tpo", "i", -0.105L, -0.07L);
        WriteTemplate(folder / "B.tpo", "x", -0.07L, -0.07L);
        p = test::StraightProject(6, 100, 100, "A", folder.string());
        p.estgrid.SetCell(est::kTemplate, 4, "Obra de Arte");
        p.estgrid.SetCell(est::kTemplate, 5, "B");
        p.segrid.SetRowCount(3);
        p.segrid.SetCell(se::kCurveType, 1, "Curva Circular");
        p.segrid.SetCell(se::kPaEntrada, 1, "20.00000");
        p.segrid.SetCell(se::kPaSaida, 1, "80.00000");
        p.segrid.SetCell(se::kRate, 1, "8.000");
        p.segrid.SetCell(se::kDeflection, 1, "-25");
        p.segrid.SetCell(se::kRate, 2, "6.000");
        const char* crossfalls[6][2] = {{"-3.00000", "-2.00000"}, {"-3.00000", "-2.00000"}, {"-8.00000", "8.00000"},
                                        {"-6.00000", "6.00000"},  {"-3.00000", "-2.00000"}, {"-3.00000", "-2.00000"}};
        p.gridelevacao.SetRowCount(7);
        for (int r = 1; r <= 6; ++r) {
            p.gridelevacao.SetCell(crossfall::kProgressiva, r, p.estgrid.Cell(est::kProgressiva, r));
            p.gridelevacao.SetCell(crossfall::kLeft, r, crossfalls[r - 1][0]);
            p.gridelevacao.SetCell(crossfall::kRight, r, crossfalls[r - 1][1]);
        }
    }
    // A 7 m platform with its edges at the given heights under the axis.
    static void WriteTemplate(const std::filesystem::path& file, const std::string& letter, long double left,
                              long double right) {
        std::string text = test::SymmetricTpoText(3.5, 1, 1.5);
        text.replace(text.find("12CE"), 4, "12" + letter + "0");
        const auto edge = [&](const std::string& x, long double y) {
            // "* " + offset in 15 columns + height in 16 columns + label + code
            std::string height = FormatReal(y);
            height.resize(16, ' ');
            text.replace(text.find("* " + x + " ") + 17, 16, height);
        };
        edge("-3.5", left);
        edge("3.5", right);
        WriteFileAtomically(file.string(), text);
    }
    SuperelevationGraph Graph(Ui* ui = nullptr) { return SuperelevationGraph(p, 10, {"EI", "BD", "BE"}, ui); }
    // X0 900, the part from 1000, the window's bottom at 200, text height 3.
    static SuperelevationGraphFrame Frame(bool verticalLabels, bool titles) {
        SuperelevationGraphFrame frame;
        frame.x0 = 900;
        frame.xStart = 1000;
        frame.windowBottom = 200;
        frame.textHeight = 3;
        frame.verticalLabels = verticalLabels;
        frame.titles = titles;
        return frame;
    }
    Project p;
};

TEST_F(SuperelevationGraphProject, ReadsTheTemplateInForceTheCurvesAndTheCrossfalls) {
    const SuperelevationGraph g = Graph();
    EXPECT_EQ(g.LargestSuperelevation(), 8);
    // -0.105 over 3.5 m: -3 %; -0.07: -2 %.
    EXPECT_DOUBLE_EQ(static_cast<double>(g.NormalCrossfall(true)), -3);
    EXPECT_DOUBLE_EQ(static_cast<double>(g.NormalCrossfall(false)), -2);
    // The structure keeps A; B from its station on, also between stations and just
    // short of its station (within 0.001).
    for (const auto& [at, letter] : std::vector<std::pair<long double, std::string>>{
             {0, "i"}, {40, "i"}, {60, "i"}, {79.9995L, "x"}, {80, "x"}, {90, "x"}, {100, "x"}})
        EXPECT_EQ(g.LetterAt(at), letter) << static_cast<double>(at);
    const SuperelevationGraphInput on = g.At(40.0005L);
    EXPECT_EQ(on.U, -25);
    EXPECT_EQ(on.SEe, -8);
    EXPECT_EQ(on.SEd, 8);
    // Between 40 (-8 / 8) and 60 (-6 / 6), halfway: -7 / 7.
    const SuperelevationGraphInput between = g.At(50);
    EXPECT_DOUBLE_EQ(static_cast<double>(between.SEe), -7);
    EXPECT_DOUBLE_EQ(static_cast<double>(between.SEd), 7);
    EXPECT_EQ(g.At(10).U, 0);
}

// A road that starts at 1000: progressiva 0 lies before it, where the road's first
// template (A, -3 % / -2 %) is taken, not the one named last (B, -2 % / -2 %).
TEST_F(SuperelevationGraphProject, NormalCrossfallsOfTheFirstTemplateWhenTheRoadStartsLater) {
    for (int r = 1; r < p.estgrid.RowCount(); ++r)
        p.estgrid.SetCell(est::kProgressiva, r, FormatRealField(1000 + 20.0L * (r - 1), 15, 0, 3));
    const SuperelevationGraph g = Graph();
    EXPECT_DOUBLE_EQ(static_cast<double>(g.NormalCrossfall(true)), -3);
    EXPECT_DOUBLE_EQ(static_cast<double>(g.NormalCrossfall(false)), -2);
    EXPECT_EQ(g.LetterAt(1090), "x");
}

// One window part from 0 to a cut at 50: points 0 (the start, a copy of station 0),
// stations 0, 20, 40 and the end at 50. Window bottom 200: q = 120, base = 165.
TEST_F(SuperelevationGraphProject, DrawsThreeLinesTheirValuesAndTitles) {
    const auto point = [](int row, long double p) { return ProfileSheetPoint{row, p, 0, 0, 0, 0}; };
    const std::vector<ProfileSheetPoint> part{point(1, 0), point(1, 0), point(2, 20), point(3, 40), point(0, 50)};
    DrawingBatch batch;
    TestUi ui;
    Graph(&ui).Draw(batch, part, Frame(false, true));
    EXPECT_EQ(ui.status[1], "Desenhando Gráfico da Super Elevação . . .");
    ASSERT_EQ(batch.Polylines().size(), 6u);  // the three lines, then the titles' leaders
    // Left curve about the inner (left) edge, QL 3.75 and QR 2.5 high:
    //   0  tangent: axis 165, both edges 165 - 2.5 = 162.5
    //  20  run start, crossfalls -3 / -2: axis 165 - 3.75 + 3.75 = 165; right at the
    //      normal (-2 = QR) takes base - f(QL) = 161.25; left 161.25
    //  40  -8 / 8: axis 165 - 3.75 + 10 = 171.25, right 10 over it 181.25, left 161.25
    //  50  interpolated -7 / 7: axis 165 - 3.75 + 8.75 = 170, right 178.75, left 161.25
    const long double xs[] = {1000, 1020, 1040, 1050};
    const long double heights[3][4] = {
        {165, 165, 171.25L, 170}, {162.5L, 161.25L, 181.25L, 178.75L}, {162.5L, 161.25L, 161.25L, 161.25L}};
    const char* layers[] = {"EI", "BD", "BE"};
    for (std::size_t line = 0; line < 3; ++line) {
        const DrawingBatch::Polyline& pl = batch.Polylines()[line];
        EXPECT_EQ(pl.layer, layers[line]);
        ASSERT_EQ(pl.points.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_DOUBLE_EQ(static_cast<double>(pl.points[k].X), static_cast<double>(xs[k]));
            EXPECT_DOUBLE_EQ(static_cast<double>(pl.points[k].Y), static_cast<double>(heights[line][k])) << line << k;
        }
    }
    // Titles at X0 + TH beside their lines' starts at 1000, in the order of the lines
    // (the edges level at 162.5 and at 20, the right one rising over the left one at
    // 40, so the right one's title over the left one's; the axis at 165), each 4 high
    // with 1 between, 5 apart: the wanted centres less the room before each (162.5,
    // 162.5 - 5, 165 - 10) fall along the column and pool to their mean 158.333…, so
    // the centres are 158.333…, 163.333…, 168.333… and the baselines a unit under
    // them. Each has a leader from half a TH past its letters to its line's start.
    std::vector<std::tuple<std::string, std::string, double, double>> texts;
    for (const DrawingBatch::Text& t : batch.Texts())
        texts.emplace_back(t.text, t.layer, static_cast<double>(t.point.X), static_cast<double>(t.point.Y));
    ASSERT_GE(texts.size(), 3u);
    const double low = 475.0 / 3;
    const std::tuple<const char*, const char*, double> titles[] = {
        {"B. ESQ", "BE", low - 1}, {"B. DIR", "BD", low + 4}, {"EIXO", "EI", low + 9}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& [text, layer, y] = titles[i];
        EXPECT_EQ(std::get<0>(texts[i]), text);
        EXPECT_EQ(std::get<1>(texts[i]), layer);
        EXPECT_DOUBLE_EQ(std::get<2>(texts[i]), 903);
        EXPECT_NEAR(std::get<3>(texts[i]), y, 1e-9) << text;
    }
    ASSERT_EQ(batch.Polylines().size(), 6u);
    const double leaderStarts[] = {903 + 18 + 1.5, 903 + 18 + 1.5, 903 + 12 + 1.5};
    const double lineStarts[] = {162.5, 162.5, 165};
    for (std::size_t i = 0; i < 3; ++i) {
        const DrawingBatch::Polyline& leader = batch.Polylines()[3 + i];
        EXPECT_EQ(leader.layer, std::get<1>(titles[i]));
        ASSERT_EQ(leader.points.size(), 2u);
        EXPECT_DOUBLE_EQ(static_cast<double>(leader.points[0].X), leaderStarts[i]);
        EXPECT_NEAR(static_cast<double>(leader.points[0].Y), std::get<2>(titles[i]) + 1, 1e-9);
        EXPECT_DOUBLE_EQ(static_cast<double>(leader.points[1].X), 1000);
        EXPECT_DOUBLE_EQ(static_cast<double>(leader.points[1].Y), lineStarts[i]);
    }
    // The values, 5 characters of TH 3 (15) wide, from 1 under the baseline to 3 over
    // it: the key points' (the rate changes at 20 and 40 on both edges) are all
    // written, and no value overprints another or has a line of the graph through it.
    std::vector<TextBox> boxes;
    std::multiset<std::string> keys;
    for (std::size_t i = 3; i < texts.size(); ++i) {
        const auto& [t, l, x, y] = texts[i];
        keys.insert(t + "@" + l);
        const TextBox box = TextOnSheet(x, y, 15, 3);
        for (std::size_t line = 0; line < 3; ++line)
            EXPECT_FALSE(LineCrossesBox(batch.Polylines()[line].points, box)) << t << " " << l;
        for (const TextBox& o : boxes)
            EXPECT_FALSE(box.left < o.right && o.left < box.right && box.bottom < o.top && o.bottom < box.top) << t;
        boxes.push_back(box);
    }
    for (const char* key : {"-2.00@BD", "8.00@BD", "-3.00@BE", "-8.00@BE"}) EXPECT_GE(keys.count(key), 1u) << key;
}

// A part that starts at a window cut (50, between stations 40 and 60): its lines start
// there, where the part before ended, with the crossfalls interpolated there (-7 / 7:
// axis 170, right 178.75, left 161.25, as at the end of the part that ends there).
TEST_F(SuperelevationGraphProject, RunsOnAcrossAWindowCut) {
    const auto point = [](int row, long double p) { return ProfileSheetPoint{row, p, 0, 0, 0, 0}; };
    DrawingBatch batch;
    Graph().Draw(batch, {point(0, 50), point(4, 60), point(5, 80), point(6, 100), point(6, 100)}, Frame(false, false));
    ASSERT_GE(batch.Polylines().size(), 3u);  // the three lines, then the values' leaders
    const long double starts[] = {170, 178.75L, 161.25L};
    for (std::size_t line = 0; line < 3; ++line) {
        const std::vector<tPt>& v = batch.Polylines()[line].points;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_DOUBLE_EQ(static_cast<double>(v[0].X), 1000);
        EXPECT_DOUBLE_EQ(static_cast<double>(v[0].Y), static_cast<double>(starts[line]));
        EXPECT_DOUBLE_EQ(static_cast<double>(v[3].X), 1050);
    }
}

TEST_F(SuperelevationGraphProject, WithoutAnySuperelevationTheCurveLiesOnTheBase) {
    p.segrid.SetCell(se::kRate, 1, "");
    p.segrid.SetCell(se::kRate, 2, "0.000");
    const auto point = [](int row, long double p) { return ProfileSheetPoint{row, p, 0, 0, 0, 0}; };
    DrawingBatch batch;
    // The part ends on station 60: its end point repeats it and adds no vertex.
    Graph().Draw(batch, {point(3, 40), point(3, 40), point(4, 60), point(4, 60)}, Frame(true, false));
    ASSERT_EQ(batch.Polylines().size(), 3u);
    for (const DrawingBatch::Polyline& pl : batch.Polylines()) {
        EXPECT_EQ(pl.points.size(), 2u);
        for (const tPt& v : pl.points) EXPECT_DOUBLE_EQ(static_cast<double>(v.Y), 165);
    }
    // The crossfalls still change (-8 / 8 to -6 / 6), each point a key point (the
    // rates change there): a value at each point of each edge, 15 wide, kept over the
    // part (1000 … 1020), the first at 167 and the others further up their stations
    // where the lines, all on the base, leave them no other place.
    ASSERT_EQ(batch.Texts().size(), 4u);
    EXPECT_DOUBLE_EQ(static_cast<double>(batch.Texts()[0].point.Y), 167);
    for (const DrawingBatch::Text& t : batch.Texts()) EXPECT_GE(static_cast<double>(t.point.Y), 167);
    // A part that holds one point only draws nothing.
    DrawingBatch single;
    Graph().Draw(single, {point(3, 40), point(3, 40)}, Frame(true, false));
    EXPECT_TRUE(single.Empty());
}

TEST_F(SuperelevationGraphProject, VerticalLabelsHaveOneTitle) {
    DrawingBatch batch;
    Graph().Draw(batch, {}, Frame(true, true));
    ASSERT_EQ(batch.Texts().size(), 1u);
    // At (X0 + 5 TH, q - 11 TH) = (915, 120 - 33), upright.
    const DrawingBatch::Text& t = batch.Texts()[0];
    EXPECT_EQ(t.text, "SUP.ELEV.");
    EXPECT_EQ(t.layer, "EI");
    EXPECT_DOUBLE_EQ(static_cast<double>(t.point.X), 915);
    EXPECT_DOUBLE_EQ(static_cast<double>(t.point.Y), 87);
    EXPECT_EQ(t.rotation, 90);
}

}  // namespace
}  // namespace vialtrix
