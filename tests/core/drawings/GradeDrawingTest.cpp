#include <gtest/gtest.h>

#include <cmath>

#include "core/commands/cadlink/CadZoom.h"
#include "core/commands/cadlink/ReferenceProfile.h"
#include "core/drawings/DrawingServices.h"
#include "core/drawings/GradeDrawing.h"
#include "core/geometry/profile/Profile.h"
#include "core/drawings/LinkedPolylines.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "core/commands/curves/VerticalCurveEditor.h"
#include "support/DrawingFixture.h"

namespace vialtrix {
namespace {

struct BulgeCase {
    long double dp, dz, radius, e, bulge;
};
class GradeBulges : public ::testing::TestWithParam<BulgeCase> {};
// k = |Δz/Δp|·E + 1, w = R/E·k, bulge = tan(Δp/w/−4):
// 20, 0.4, 2000, 10: k = 1.2, w = 240, tan(−20/960) = −0.0208363;
// flat: k = 1, w = 200, tan(−0.025) = −0.0250052; a sag (R < 0) bulges the other way.
TEST_P(GradeBulges, ExaggeratedRadius) {
    const BulgeCase c = GetParam();
    EXPECT_NEAR(GradeBulge(c.dp, c.dz, c.radius, c.e), c.bulge, 5e-8);
}
INSTANTIATE_TEST_SUITE_P(Cases, GradeBulges,
                         ::testing::Values(BulgeCase{20, 0.4L, 2000, 10, -0.0208363L},
                                           BulgeCase{20, 0, 2000, 10, -0.0250052L},
                                           BulgeCase{20, -0.4L, -2000, 10, 0.0208363L}, BulgeCase{0, 0, 2000, 10, 0}));

// A profile at (1000, 500) for a first station at progressiva 0, ground 100.
struct GradeDrawingTest : test::DrawingFixture {
    void SetUp() override {
        DrawingFixture::SetUp();
        StartCad("20.1s");
        Doc().SetVariable("TEXTSIZE", 2.0);
        CadEntityData profile;
        profile.vertices = {{1000, 500, 0, 0}, {1040, 510, 0, 0}};
        profile.xdata = {
            {1001, kProfileApplication}, {1000, project.ArquivoProjeto}, {1000, "10"}, {1000, "100"}, {1000, "0"}};
        Doc().ModelSpace().AddPlain(profile);
        // PIVs 0 at 100 (+2 %), 40 at 100.8 with a 20 + 20 m curve (−2 % after it), 80 at
        // 100; the grade calculated at the stations 0 … 80: on the curve (20 … 60) the
        // PIV's 100.8 + e, e = 20 · 20 · (−0.04) / (2 · 40) = −0.2 at 40, and −0.2 · ¼ = −0.05
        // beside the tangents' 100.6 at 30 and 50.
        StringGrid& piv = project.pivgrid;
        piv.SetRowCount(4);
        const char* pivs[][5] = {
            {"0", "100", "2", "", ""}, {"40", "100.8", "-2", "20", "20"}, {"80", "100", "0", "", ""}};
        for (int r = 1; r <= 3; ++r) {
            piv.SetCell(piv::kProgressiva, r, pivs[r - 1][0]);
            piv.SetCell(piv::kElevation, r, pivs[r - 1][1]);
            piv.SetCell(piv::kGrade, r, pivs[r - 1][2]);
            piv.SetCell(piv::kL1, r, pivs[r - 1][3]);
            piv.SetCell(piv::kL2, r, pivs[r - 1][4]);
        }
        StringGrid& est = project.estgrid;
        est.SetRowCount(6);
        const char* grade[] = {"100.000", "100.400", "100.600", "100.400", "100.000"};
        for (int r = 1; r <= 5; ++r) {
            est.SetCell(est::kLabel, r, std::to_string(r - 1));
            est.SetCell(est::kProgressiva, r, std::to_string(20 * (r - 1)));
            est.SetCell(est::kGrade, r, grade[r - 1]);
        }
    }
};

// No reference profile in the drawing and the pick of one ended on nothing: the
// grade drawing is cancelled with a line in the log, no box, nothing drawn.
TEST_F(GradeDrawingTest, ACancelledProfilePickDrawsNothing) {
    for (const CadEntityPtr& e : OfApplication(kProfileApplication)) e->Erase();
    auto picks = std::make_shared<ScriptedPickProvider>();
    picks->selections.push_back({});
    app->SetPickProvider(picks);
    DrawGrade(project, ui, 0);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(ui.Log().Lines(), (std::vector<std::string>{"Desenho do greide Abortado. Nenhum objeto foi selecionado "
                                                          "como perfil de referência."}));
    EXPECT_TRUE(OfApplication(kGradeApplication).empty());
    EXPECT_FALSE(project.PerfilReferenciaLocalizado);
}

// The grade in the located frame, its stations at the profile's elevations, the two
// stretches on the curve bent by GradeBulge (Δp 20, Δz ±0.2, R = 40 / 0.04 = 1000, E 10:
// k = 0.01 · 10 + 1 = 1.1, w = 1000 / 10 · 1.1 = 110, tan(−20 / 110 / 4) = −0.0454859),
// the tangents' straight, and a tick of 5 · TEXTSIZE hanging from every grade point with
// its label below.
TEST_F(GradeDrawingTest, GradeAndVerticalStationing) {
    DrawGrade(project, ui, 0);
    ASSERT_TRUE(ui.errors.empty()) << ui.errors[0].text;
    const auto grade = OfApplication(kGradeApplication);
    ASSERT_EQ(grade.size(), 1u);
    const auto& v = grade[0]->Data().vertices;
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[1].x, 1020);
    EXPECT_NEAR(v[1].y, 504, 1e-9);
    EXPECT_NEAR(v[2].y, 506, 1e-9);
    const double bulges[] = {0, -0.0454859, -0.0454859, 0, 0};
    for (std::size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(v[i].bulge, bulges[i], 5e-8) << i;
    EXPECT_EQ(grade[0]->Data().layer, "Greide");
    const auto stations = OfApplication(kVerticalStationingApplication);
    ASSERT_EQ(stations.size(), 10u);
    EXPECT_NEAR(stations[2]->Data().vertices[1].y, 504 - 10, 1e-9);
    EXPECT_EQ(stations[3]->Data().text, "1");
    EXPECT_EQ(stations[3]->Data().rotation, 270);
    EXPECT_EQ(stations[3]->Data().layer, "Estaqueamento");

    // Again: replaced, and the plan stationing of the same layer is not touched.
    CadEntityData plan;
    plan.layer = "Estaqueamento";
    plan.vertices = {{0, 0, 0, 0}, {1, 0, 0, 0}};
    plan.xdata = {{1001, "DESENHOESTAQ"}, {1000, project.ArquivoProjeto}};
    Doc().ModelSpace().AddPlain(plan);
    DrawGrade(project, ui, 0);
    EXPECT_EQ(OfApplication(kGradeApplication).size(), 1u);
    EXPECT_EQ(OfApplication(kVerticalStationingApplication).size(), 10u);
    EXPECT_EQ(OfApplication("DESENHOESTAQ").size(), 1u);
}

// Changed: the grade is drawn from the PIVs; a grade cell they no longer give (the
// PIVs edited since the grade was calculated) stops the drawing, naming the station,
// in the log as a missing grade does: the CAD program is not to blame, and the
// grade drawn before stays.
TEST_F(GradeDrawingTest, GradeCellsTheyNoLongerGiveStopTheDrawing) {
    project.estgrid.SetCell(est::kGrade, 3, "100.5992");  // within a unit of the last decimal
    DrawGrade(project, ui, 0);
    ASSERT_TRUE(ui.errors.empty()) << ui.errors[0].text;
    project.pivgrid.SetCell(piv::kElevation, 2, "100.9");
    DrawGrade(project, ui, 0);
    EXPECT_TRUE(ui.errors.empty());
    ASSERT_EQ(ui.logShows.size(), 1u);
    EXPECT_EQ(ui.logShows[0].lines,
              (std::vector<std::string>{"Erro -> A cota do greide da estaca 1 não confere com os PIVs: calcule o "
                                        "greide novamente.",
                                        "    ----> Desenho do greide abortado. <----"}));
    EXPECT_EQ(OfApplication(kGradeApplication).size(), 1u);
}

TEST_F(GradeDrawingTest, MissingGradeStopsBeforeDrawing) {
    project.estgrid.SetCell(est::kGrade, 2, "*");
    DrawGrade(project, ui, 0);
    ASSERT_EQ(ui.logShows.size(), 1u);
    EXPECT_TRUE(ui.logShows[0].modal);
    EXPECT_EQ(ui.logShows[0].lines, (std::vector<std::string>{"Erro -> Não encontrada a cota do greide da estaca 1.",
                                                              "    ----> Desenho do greide abortado. <----"}));
    EXPECT_TRUE(OfApplication(kGradeApplication).empty());
}

// The PIV polygon in the profile frame, linked by its five strings.
TEST_F(GradeDrawingTest, PivPolyline) {
    StringGrid& piv = project.pivgrid;
    piv.SetRowCount(4);
    const char* rows[][2] = {{"0", "100"}, {"20", "101"}, {"40", "99"}};
    for (int r = 1; r <= 3; ++r)
        piv.SetCell(piv::kProgressiva, r, rows[r - 1][0]), piv.SetCell(piv::kElevation, r, rows[r - 1][1]);
    DrawPivs(project, ui);
    const auto pivs = OfApplication(kPivApplication);
    ASSERT_EQ(pivs.size(), 1u);
    EXPECT_EQ(pivs[0]->Coordinates(), (std::vector<double>{1000, 500, 1020, 510, 1040, 490}));
    EXPECT_EQ(pivs[0]->Data().layer, "PIVs");
    EXPECT_EQ(Doc().ActiveLayerName(), "PIVs");
    EXPECT_EQ(pivs[0]->Data().xdata,
              (std::vector<CadXDatum>{
                  {1001, kPivApplication}, {1000, project.ArquivoProjeto}, {1000, "10"}, {1000, ""}, {1000, "0"}}));
}

// Zoom windows: without a curve 100 wide at the PIV's height (150 with "Zoom Mínimo"
// 150); a symmetric crest L1 = L2 = 40, +2 % / −2 %, E 10: PCV and PTV 0.8 m below,
// 8 units; top y + 0.8, bottom y − 8 − 0.88; half-widths 44.
TEST(VerticalCurveZoom, Windows) {
    ZoomWindowCorners w = VerticalCurveZoomWindow(100, 50, 10, std::nullopt, 15);
    EXPECT_EQ(w.lowerLeft, (CadPoint{50, 50, 0}));
    EXPECT_EQ(w.upperRight, (CadPoint{150, 50, 0}));
    w = VerticalCurveZoomWindow(100, 50, 10, std::nullopt, 150);
    EXPECT_EQ(w.lowerLeft.x, 25);
    EXPECT_EQ(w.upperRight.x, 175);
    w = VerticalCurveZoomWindow(100, 50, 10, std::array<long double, 4>{40, 40, 2, -2}, 15);
    EXPECT_NEAR(w.upperRight.y, 50.8, 1e-9);
    EXPECT_NEAR(w.lowerLeft.y, 50 - 8 - 0.88, 1e-9);
    EXPECT_NEAR(w.lowerLeft.x, 56, 1e-9);
    EXPECT_NEAR(w.upperRight.x, 144, 1e-9);
}

}  // namespace
}  // namespace vialtrix
