#include <gtest/gtest.h>

#include "core/commands/cadlink/CadZoom.h"
#include "core/commands/cadlink/CadLink.h"
#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"

using namespace vialtrix;

namespace {

struct ElevationCase {
    const char* ground;
    const char* grade;
    std::optional<long double> expected;
};

class ProfileZoomElevationCases : public ::testing::TestWithParam<ElevationCase> {};

// The grade when it holds an elevation, else the ground: a blank grade and a
// grade of "*" (no elevation) both fall back to the ground.
TEST_P(ProfileZoomElevationCases, GradeElseGround) {
    const ElevationCase& c = GetParam();
    EXPECT_EQ(ProfileZoomElevation(c.ground, c.grade), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileZoomElevationCases,
                         ::testing::Values(ElevationCase{"100.5", "101.25", 101.25L},
                                           ElevationCase{"100.5", "   ", 100.5L},
                                           ElevationCase{"100.5", "********", 100.5L}, ElevationCase{"", "99", 99.0L},
                                           ElevationCase{"*****", "", std::nullopt},
                                           ElevationCase{"", "", std::nullopt}));

TEST(ProfileZoomElevation, AGradeThatIsNotANumberIsAnError) {
    EXPECT_THROW(ProfileZoomElevation("100", "1O1"), ConversionError);
}

// A station table of two stations and the CAD program of one version attached.
struct StationZoomTest : ::testing::TestWithParam<const char*> {
    Project project;
    TestUi ui;
    std::shared_ptr<CadApplication> app = std::make_shared<CadApplication>(GetParam());

    void SetUp() override {
        app->Documents().Add();
        RunningCadPrograms().Register("AutoCAD.Application", app);
        ASSERT_TRUE(ConnectCad(project, ui));
        StringGrid& est = project.estgrid;
        est.SetRowCount(3);
        // column 4 Norte, column 5 Este
        est.SetCell(est::kNorte, 1, "7400123.456"), est.SetCell(est::kEste, 1, "612345.678");
        est.SetCell(est::kNorte, 2, ""), est.SetCell(est::kEste, 2, "612365.000");
        project.settings.Edit20 = "250";
        app->ActiveDocument().SetVariable("VIEWCTR", CadPoint{1, 2, 0});
        app->ActiveDocument().SetVariable("VIEWSIZE", 10.0);
    }
    void TearDown() override { RunningCadPrograms().Clear(); }
    CadPoint Centre() { return std::get<CadPoint>(app->ActiveDocument().Variable("VIEWCTR")); }
    double Height() { return std::get<double>(app->ActiveDocument().Variable("VIEWSIZE")); }
};

// Version 14 zooms through the drawing's viewport, later ones through the
// application: the view ends on the station either way.
TEST_P(StationZoomTest, CentresOnTheStationAtThePlanZoomHeight) {
    ZoomToStation(project, ui, 1, true);
    EXPECT_DOUBLE_EQ(Centre().x, 612345.678);
    EXPECT_DOUBLE_EQ(Centre().y, 7400123.456);
    EXPECT_EQ(Centre().z, 0.0);
    EXPECT_EQ(Height(), 250.0);
}

TEST_P(StationZoomTest, TitlesAnEmptyCoordinateOrAReleasedButtonZoomNowhere) {
    ZoomToStation(project, ui, 0, true);
    ZoomToStation(project, ui, 2, true);
    ZoomToStation(project, ui, 1, false);
    EXPECT_EQ(Centre(), (CadPoint{1, 2, 0}));
    EXPECT_EQ(Height(), 10.0);
}

TEST_P(StationZoomTest, AHeightThatIsNotANumberIsAnError) {
    project.settings.Edit20 = "cem";
    EXPECT_THROW(ZoomToStation(project, ui, 1, true), ConversionError);
    project.settings.Edit20 = "0";
    EXPECT_THROW(ZoomToStation(project, ui, 1, true), CadError);
}

// The profile drawn from (1000, 500) for progressiva 0 and elevation 100, ten times
// exaggerated: station at progressiva 40 with grade 103.5 lies at
// X = 40 + 1000 − 0 = 1040, Y = (103.5 − 100) · 10 + 500 = 535; with a grade of "*"
// its ground 102 gives Y = (102 − 100) · 10 + 500 = 520.
TEST_P(StationZoomTest, ProfileZoomCentresOnTheGradeElseTheGround) {
    project.PerfilReferenciaLocalizado = true;
    project.PerfilReferenciaOrigemX = 1000;
    project.PerfilReferenciaOrigemY = 500;
    project.PerfilReferenciaProgressivaInicial = "0";
    project.PerfilReferenciaCotaInicial = "100";
    project.PerfilReferenciaDeformacao = "10";
    project.settings.Edit21 = "50";
    StringGrid& est = project.estgrid;
    est.SetCell(est::kProgressiva, 1, "40.000"), est.SetCell(est::kGround, 1, "102.000"),
        est.SetCell(est::kGrade, 1, "103.500");
    ZoomToStation(project, ui, 1, false, true);
    EXPECT_DOUBLE_EQ(Centre().x, 1040);
    EXPECT_DOUBLE_EQ(Centre().y, 535);
    EXPECT_EQ(Height(), 50.0);
    est.SetCell(est::kGrade, 1, "********");
    ZoomToStation(project, ui, 1, false, true);
    EXPECT_DOUBLE_EQ(Centre().y, 520);
    est.SetCell(est::kGrade, 1, "");  // no grade cell at all: no profile zoom
    project.settings.Edit21 = "70";
    ZoomToStation(project, ui, 1, false, true);
    EXPECT_EQ(Height(), 50.0);
}

INSTANTIATE_TEST_SUITE_P(Versions, StationZoomTest, ::testing::Values("14.0", "15.0", "20.1s"));

TEST(StationZoom, ACadProgramBeforeVersion14HasNoZoom) {
    Project project;
    TestUi ui;
    auto app = std::make_shared<CadApplication>("13.0");
    RunningCadPrograms().Register("AutoCAD.Application", app);
    app->Documents().Add();
    project.AcadParams.App = app;
    project.AcadParams.MajorVersion = 13;
    ZoomCadCenter(project, 100, 200, 50);
    EXPECT_EQ(std::get<CadPoint>(app->ActiveDocument().Variable("VIEWCTR")), CadPoint{});
    RunningCadPrograms().Clear();
}

}  // namespace
