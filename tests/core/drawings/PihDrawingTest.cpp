#include <gtest/gtest.h>

#include "core/drawings/DrawingFrame.h"
#include "core/drawings/LinkedPolylines.h"
#include "core/tables/PihColumns.h"
#include "support/DrawingFixture.h"

namespace vialtrix {
namespace {

struct PihDrawingTest : test::DrawingFixture, ::testing::WithParamInterface<const char*> {
    void SetUp() override {
        DrawingFixture::SetUp();
        StartCad(GetParam());
        // Three PIHs: Norte in column 3, Este in column 4; (0, 0) is a coordinate like any other.
        project.pihgrid.SetRowCount(4);
        const char* cells[][2] = {{"7500.5", "1200.25"}, {"0", "0"}, {"7600", "1350"}};
        for (int r = 1; r <= 3; ++r) {
            project.pihgrid.SetCell(pih::kNorte, r, cells[r - 1][0]);
            project.pihgrid.SetCell(pih::kEste, r, cells[r - 1][1]);
        }
        project.settings.Edit5 = "PIHs";
        project.settings.Edit8 = "1";
    }
};

// The polygon in table order as (Este, Norte), on the PIH layer made active, with the
// link's extended data; the entity is kept as the linked polyline.
TEST_P(PihDrawingTest, DrawsThePolygonOnItsActiveLayer) {
    DrawPihs(project, ui);
    const auto pihs = OfApplication(kPihApplication);
    ASSERT_EQ(pihs.size(), 1u);
    EXPECT_EQ(pihs[0]->Coordinates(), (std::vector<double>{1200.25, 7500.5, 0, 0, 1350, 7600}));
    EXPECT_FALSE(pihs[0]->Closed());
    EXPECT_EQ(pihs[0]->Data().layer, "PIHs");
    EXPECT_EQ(Doc().ActiveLayerName(), "PIHs");
    EXPECT_EQ(Doc().Layers().Find("PIHs")->color, 1);
    EXPECT_EQ(pihs[0]->Data().xdata, (std::vector<CadXDatum>{{1001, kPihApplication}, {1000, project.ArquivoProjeto}}));
    EXPECT_EQ(project.LinkedCadEntity, pihs[0]);
    EXPECT_NE(Doc().RegisteredApplications().Find(kPihApplication), nullptr);
}

// Twice: one polyline of this project; another project's stays above version 14.
TEST_P(PihDrawingTest, SecondDrawingReplacesTheFirst) {
    AddForeign(kPihApplication, "PIHs");
    DrawPihs(project, ui);
    project.pihgrid.SetCell(pih::kNorte, 1, "7501");
    DrawPihs(project, ui);
    const auto pihs = OfApplication(kPihApplication);
    const bool v14 = project.AcadParams.MajorVersion == 14;
    ASSERT_EQ(pihs.size(), v14 ? 1u : 2u);
    EXPECT_EQ(pihs.back()->Coordinates()[1], 7501);
}

// A cell that is not a number stops the drawing before anything changes.
TEST_P(PihDrawingTest, BadCellLeavesThePreviousPolyline) {
    DrawPihs(project, ui);
    project.pihgrid.SetCell(pih::kEste, 2, "12a");
    EXPECT_THROW(DrawPihs(project, ui), std::exception);
    const auto pihs = OfApplication(kPihApplication);
    ASSERT_EQ(pihs.size(), 1u);
    EXPECT_EQ(pihs[0]->Coordinates()[2], 0);
    EXPECT_FALSE(ui.busy);
}

INSTANTIATE_TEST_SUITE_P(Versions, PihDrawingTest, ::testing::Values("14.0", "20.1s"));

using NoCadDrawing = test::DrawingFixture;
TEST_F(NoCadDrawing, PihDrawingMakesNothing) {
    project.pihgrid.SetRowCount(4);
    DrawPihs(project, ui);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "Erro: AutoCAD não encontrado!!!");
    EXPECT_EQ(project.LinkedCadEntity, nullptr);
}

}  // namespace
}  // namespace vialtrix
