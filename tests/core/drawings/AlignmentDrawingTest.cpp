#include <gtest/gtest.h>

#include <cmath>

#include "core/common/NumberText.h"
#include "core/drawings/AlignmentDrawing.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/DrawingServices.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "support/DrawingFixture.h"

namespace vialtrix {
namespace {

// One stations-table row as the stationing fills it.
struct Row {
    const char* label;
    long double este;
    long double norte;
    const char* radius;
    const char* spiral = "";
    long double normal = 90;
    long double progressiva = 0;
};

StringGrid Stations(const std::vector<Row>& rows) {
    StringGrid est;
    est.SetColCount(24);
    est.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        est.SetCell(est::kLabel, r, rows[i].label);
        est.SetCell(est::kEste, r, FormatReal(rows[i].este));
        est.SetCell(est::kNorte, r, FormatReal(rows[i].norte));
        est.SetCell(est::kRadius, r, rows[i].radius);
        est.SetCell(est::kSpiral, r, rows[i].spiral);
        est.SetCell(est::kNormal, r, FormatReal(rows[i].normal));
        est.SetCell(est::kProgressiva, r, FormatReal(rows[i].progressiva));
    }
    return est;
}

// A right curve of radius 450 from a PC at the origin heading north: centre at
// (Este 450, Norte 0); the point at arc length s is (450 − 450 cos(s/450), 450 sin(s/450)).
// Stations at s = 0, 20, 40, the PT at 45, then 20 m of tangent.
std::vector<Row> RightCurve() {
    const auto at = [](const char* label, long double s, const char* radius) {
        const long double phi = s / 450;
        return Row{label, 450 - 450 * std::cos(phi), 450 * std::sin(phi), radius};
    };
    Row tangent = at("4", 45, "0");
    const long double az = 45.0L / 450;  // the forward tangent turned right by 45/450 rad
    tangent.este += 20 * std::cos(az);
    tangent.norte -= 20 * std::sin(az);
    return {at("0", 0, "450"), at("1", 20, "450"), at("2", 40, "450"), at("2 + 5.00", 45, "0"), tangent};
}

TEST(ArcChordBulge, ArcOfRadius450) {
    // 20 m along the arc: chord 2·450·sin(10/450) = 19.99835; bulge −tan(20/450/4) = −0.0111116.
    const long double chord = 900 * std::sin(10.0L / 450);
    EXPECT_NEAR(chord, 19.99835, 5e-6);
    EXPECT_NEAR(*ArcChordBulge(chord, 450), -0.0111116, 5e-8);
    // A 20 m chord itself would give −0.0111125.
    EXPECT_NEAR(*ArcChordBulge(20, 450), -0.0111125, 5e-8);
    // A left curve bulges counter-clockwise.
    EXPECT_NEAR(*ArcChordBulge(chord, -450), 0.0111116, 5e-8);
    // A chord longer than the diameter has no arc.
    EXPECT_FALSE(ArcChordBulge(901, 450).has_value());
}

// Each chord of the curve is a true arc; the PT starts a straight segment, the partial
// interval 40 → 45 has the bulge of its own chord (−tan(5/450/4)), the last row none.
TEST(AlignmentVertices, CircularCurveBulges) {
    const StringGrid est = Stations(RightCurve());
    for (const bool metres : {false, true}) {
        std::vector<TEstaqueamentoMetro> m(metres ? est.RowCount() : 0);
        const std::vector<tPt> v = AlignmentVertices(Alignment::FromStations(est), est, m);
        ASSERT_EQ(v.size(), 5u);
        EXPECT_NEAR(v[0].Bulge, -std::tan(20.0L / 1800), 1e-12);
        EXPECT_NEAR(v[1].Bulge, -std::tan(20.0L / 1800), 1e-12);
        EXPECT_NEAR(v[2].Bulge, -std::tan(5.0L / 1800), 1e-12);
        EXPECT_EQ(v[3].Bulge, 0);
        EXPECT_EQ(v[4].Bulge, 0);
        EXPECT_NEAR(v[1].X, 450 - 450 * std::cos(20.0L / 450), 1e-9);
    }
}

// A left spiral stretch leaving its station on R = 100 walks its per-metre points,
// each chord bulging counter-clockwise on that radius: s / (1 + √(1 − s²)) with
// s = chord / 2R; the last point of the walk is the next row's own vertex. Without
// points the stretch is its one chord (2 m) on that radius. Leaving a TS (radius
// 1000000) the chords are straight. A last row at (0, 0) is a vertex like any other.
TEST(AlignmentVertices, SpiralPointsAndTheOrigin) {
    const auto bulge = [](long double chord) {
        const long double s = chord / 200;
        return s / (1 + std::sqrt(1 - s * s));
    };
    struct Case {
        const char* radius;
        long double metre, stretch;  // bulge of a 1 m chord, of the 2 m stretch
    };
    for (const Case& c : {Case{"100", bulge(1), bulge(2)}, Case{"1000000", 0, 0}}) {
        const StringGrid est = Stations(
            {{"0", -3, 0, "0", "", 180, 0}, {"CS", -2, 0, c.radius, "rv", 180, 1}, {"1", 0, 0, "0", "", 179, 3}});
        std::vector<TEstaqueamentoMetro> m(4);
        m[1].Norte = 0, m[1].Este = -2, m[1].Deflexao = -5;
        m[1].Pontos = {{0, -1, 0}, {0, 0, 0}};
        const std::vector<tPt> v = AlignmentVertices(Alignment::FromStations(est), est, m);
        ASSERT_EQ(v.size(), 4u) << c.radius;
        const long double xs[] = {-3, -2, -1, 0};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(v[static_cast<std::size_t>(i)].X, xs[i]) << c.radius << " " << i;
        EXPECT_EQ(v[0].Bulge, 0);
        EXPECT_NEAR(v[1].Bulge, c.metre, 1e-15) << c.radius;
        EXPECT_NEAR(v[2].Bulge, c.metre, 1e-15) << c.radius;
        EXPECT_EQ(v[3].Bulge, 0);

        m[1].Pontos.clear();
        const std::vector<tPt> stretch = AlignmentVertices(Alignment::FromStations(est), est, m);
        ASSERT_EQ(stretch.size(), 3u);
        EXPECT_EQ(stretch[1].X, -2);
        EXPECT_NEAR(stretch[1].Bulge, c.stretch, 1e-15) << c.radius;
    }
}

// A row whose chord is longer than twice its radius has no arc: the drawing refuses
// it, naming the station, as the alignment's gap says.
TEST(AlignmentVertices, AChordThatDoesNotFitItsArcIsRefused) {
    const StringGrid est = Stations({{"0", 2000, 1000, "50", "", 90, 0}, {"1", 2150, 1000, "0", "", 90, 160}});
    try {
        AlignmentVertices(Alignment::FromStations(est), est, {});
        FAIL() << "no refusal";
    } catch (const DrawingInputError& e) {
        EXPECT_STREQ(e.what(), "Estaca 0: Uma corda de 150 m não cabe num arco de raio 50 m.");
    }
}

// Tick of length 5 · TEXTSIZE along the normal; the label reads outwards where that
// reads from the bottom or the right of the sheet (rotation 90 − normal from −90 to
// 90), else half a turn round, reading towards the road.
struct TickCase {
    long double normal;
    long double dEste;
    long double dNorte;
    long double rotation;
    bool turned;
};
class PlanStationTicks : public ::testing::TestWithParam<TickCase> {};
TEST_P(PlanStationTicks, AlongTheNormal) {
    const TickCase c = GetParam();
    const StationTick t = PlanStationTick(100, 200, c.normal, 12.5);
    EXPECT_NEAR(t.to.X - 100, c.dEste, 1e-12);
    EXPECT_NEAR(t.to.Y - 200, c.dNorte, 1e-12);
    EXPECT_NEAR(t.labelRotation, c.rotation, 1e-12);
    EXPECT_EQ(t.labelTurned, c.turned);
}
INSTANTIATE_TEST_SUITE_P(Azimuths, PlanStationTicks,
                         ::testing::Values(TickCase{0, 0, 12.5, 90, false}, TickCase{90, 12.5, 0, 360, false},
                                           TickCase{270, -12.5, 0, 0, true}, TickCase{180, 0, -12.5, 90, true},
                                           TickCase{135, 12.5 / std::sqrt(2.0L), -12.5 / std::sqrt(2.0L), 315, false},
                                           TickCase{225, -12.5 / std::sqrt(2.0L), -12.5 / std::sqrt(2.0L), 45, true}));

struct AlignmentDrawingTest : test::DrawingFixture, ::testing::WithParamInterface<const char*> {
    void SetUp() override {
        DrawingFixture::SetUp();
        StartCad(GetParam());
        Doc().SetVariable("TEXTSIZE", 2.5);
        project.estgrid = Stations(RightCurve());
        project.estgrid.SetCell(est::kLabel, 4, "2 + 5.00 = 3");
    }
};

// One alignment polyline and, per station, one tick of 12.5 and its label.
TEST_P(AlignmentDrawingTest, DrawsTheAlignmentAndItsStationing) {
    DrawAlignment(project, ui, 0);
    ASSERT_TRUE(ui.errors.empty()) << ui.errors[0].text;
    const auto alignment = OfApplication(kAlignmentApplication);
    ASSERT_EQ(alignment.size(), 1u);
    EXPECT_EQ(alignment[0]->Data().layer, "Alinhamento");
    EXPECT_EQ(alignment[0]->Data().vertices.size(), 5u);
    EXPECT_EQ(Doc().Layers().Find("Alinhamento")->color, 4);
    const auto stationing = OfApplication(kStationingApplication);
    ASSERT_EQ(stationing.size(), 10u);
    const CadEntityData& tick = stationing[0]->Data();
    EXPECT_EQ(tick.layer, "Estaqueamento");
    EXPECT_NEAR(std::hypot(tick.vertices[1].x - tick.vertices[0].x, tick.vertices[1].y - tick.vertices[0].y), 12.5,
                1e-9);
    EXPECT_EQ(stationing[7]->Data().text, "2 + 5.00 = 3");
    EXPECT_EQ(stationing[7]->Data().height, 2.5);
    EXPECT_EQ(ui.status[0], "");
    EXPECT_FALSE(ui.busy);
}

// Twice: one alignment of this project; another project's stays above version 14, and
// version 14 erases every alignment. Without "destaq" no stationing is written.
TEST_P(AlignmentDrawingTest, SecondDrawingReplacesTheFirst) {
    AddForeign(kAlignmentApplication, "Alinhamento");
    DrawAlignment(project, ui, 0);
    project.settings.destaq = false;
    DrawAlignment(project, ui, 0);
    const bool v14 = project.AcadParams.MajorVersion == 14;
    EXPECT_EQ(OfApplication(kAlignmentApplication).size(), v14 ? 1u : 2u);
    EXPECT_EQ(OfApplication(kStationingApplication).size(), 10u);
}

// A cell that is not a number, or a chord that no arc of its radius can have, stops
// the drawing with its box and the reason, and the previous alignment stays.
TEST_P(AlignmentDrawingTest, BadCellsLeaveThePreviousAlignment) {
    DrawAlignment(project, ui, 0);
    for (const auto& [col, text] : {std::pair{est::kNorte, "1a"}, std::pair{est::kRadius, "5"}}) {
        StringGrid saved = project.estgrid;
        project.estgrid.SetCell(col, 2, text);
        ui.errors.clear();
        DrawAlignment(project, ui, 0);
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_EQ(ui.errors[0].caption, "Erro no AutoCAD !!!");
        EXPECT_EQ(ui.errors[0].text.rfind("Desenho do traçado Abortado.\n", 0), 0u);
        EXPECT_NE(ui.errors[0].text.find(col == est::kNorte ? "linha 2" : "Estaca 1:"), std::string::npos)
            << ui.errors[0].text;
        EXPECT_EQ(OfApplication(kAlignmentApplication).size(), 1u);
        EXPECT_EQ(OfApplication(kStationingApplication).size(), 10u);
        EXPECT_EQ(ui.status[0], "");
        project.estgrid = saved;
    }
}

// Two stations 1.9 m apart on a road heading north, labels 2.5 high reading east from
// ticks of 12.5: the first label stays at its tick's end (12.5, 0) and takes 9 × 2.5
// = 22.5 along x; the second moves out along its tick's line, a text height at a time,
// until it starts a text height past the first one's end: x = 12.5 + 10 × 2.5 = 37.5.
// A station far from both keeps its label at its tick's end.
TEST_P(AlignmentDrawingTest, CloseStationsLabelledApart) {
    project.estgrid = Stations({{"10+11.938", 0, 0, "0"}, {"10+13.845", 0, 1.9L, "0"}, {"11", 0, 40, "0"}});
    DrawAlignment(project, ui, 0);
    ASSERT_TRUE(ui.errors.empty()) << ui.errors[0].text;
    std::vector<CadEntityData> labels, ticks;
    for (const CadEntityPtr& e : OfApplication(kStationingApplication))
        (e->Data().kind == CadEntityKind::Text ? labels : ticks).push_back(e->Data());
    ASSERT_EQ(labels.size(), 3u);
    ASSERT_EQ(ticks.size(), 3u);
    const double x[] = {12.5, 37.5, 12.5}, y[] = {0, 1.9, 40};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(labels[i].point.x, x[i], 1e-9) << labels[i].text;
        EXPECT_NEAR(labels[i].point.y, y[i], 1e-9) << labels[i].text;
        EXPECT_NEAR(ticks[i].vertices[1].x, 12.5, 1e-9);  // every tick keeps its length
    }
}

// A label keeps off the PIHs' tangent lines and the ticks of the stations after it,
// moving out along its tick's line a text height (2.5) at a time. Labels 2.5 high from
// ticks of 12.5 on a road heading north from (0, 0): "10+11.938" takes 9 × 2.5 = 22.5
// along its tick's line and −0.833 … 2.5 across it.
// - Reading east: a tangent line at x 21 runs through it until it starts 4 steps out,
//   at 12.5 + 10 = 22.5.
// - Normal west: the label would read west, upside down; half a turn round it reads
//   east towards the road from its far end, (−12.5 − 22.5, 0) at first; past the
//   tangent line at x −21 it ends 4 steps out, at −22.5, inserted at −45.
// - Reading east, crossed by the tick of the next station, which stands at (21, −10)
//   and points north up to y 2.5: 4 steps out, 22.5, as by the tangent line.
struct PihPoint {
    long double este, norte;
};
struct KeepOffCase {
    long double normal;
    std::vector<PihPoint> pihs;
    Row next;
    long double x, rotation;  // the first label's insertion and rotation
};
struct StationLabelsKeepOff : test::DrawingFixture, ::testing::WithParamInterface<KeepOffCase> {
    void SetUp() override {
        DrawingFixture::SetUp();
        StartCad("20.1s");
        Doc().SetVariable("TEXTSIZE", 2.5);
    }
};
TEST_P(StationLabelsKeepOff, PihTangentsAndLaterTicks) {
    const KeepOffCase c = GetParam();
    project.estgrid = Stations({{"10+11.938", 0, 0, "0", "", c.normal}, c.next});
    project.pihgrid.SetRowCount(static_cast<int>(c.pihs.size()) + 1);
    for (std::size_t i = 0; i < c.pihs.size(); ++i) {
        project.pihgrid.SetCell(pih::kEste, static_cast<int>(i) + 1, FormatReal(c.pihs[i].este));
        project.pihgrid.SetCell(pih::kNorte, static_cast<int>(i) + 1, FormatReal(c.pihs[i].norte));
    }
    DrawAlignment(project, ui, 0);
    ASSERT_TRUE(ui.errors.empty()) << ui.errors[0].text;
    const auto stationing = OfApplication(kStationingApplication);
    ASSERT_EQ(stationing.size(), 4u);
    const CadEntityData& label = stationing[1]->Data();
    EXPECT_EQ(label.text, "10+11.938");
    EXPECT_NEAR(label.point.x, c.x, 1e-9);
    EXPECT_NEAR(label.point.y, 0, 1e-9);
    EXPECT_NEAR(label.rotation, c.rotation, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Cases, StationLabelsKeepOff,
                         ::testing::Values(KeepOffCase{90, {{21, -100}, {21, 100}}, {"11", 0, 40, "0"}, 22.5L, 360},
                                           KeepOffCase{
                                               270, {{-21, -100}, {-21, 100}}, {"11", 0, 40, "0", "", 270}, -45, 0},
                                           KeepOffCase{90, {}, {"11", 21, -10, "0", "", 0}, 22.5L, 360}));

INSTANTIATE_TEST_SUITE_P(Versions, AlignmentDrawingTest, ::testing::Values("14.0", "20.1s"));

}  // namespace
}  // namespace vialtrix
