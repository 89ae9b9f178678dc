// The bundled example's vertical design edited as a designer edits it: a PIV's
// elevation or progressiva typed into the PIV table, a vertical curve typed into the
// panel with the reference-profile pick cancelled, curves reaching the first and the
// last station. The grade, its key stations and its drawing follow the PIVs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/commands/curves/Grade.h"
#include "core/commands/curves/VerticalCurveEditor.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/stationing/Stationing.h"
#include "core/common/CellText.h"
#include "core/common/NumberText.h"
#include "core/drawings/DrawingServices.h"
#include "core/drawings/GradeDrawing.h"
#include "core/drawings/ProfileDrawing.h"
#include "core/geometry/vertical/PivVertices.h"
#include "core/project/Project.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "support/ExampleCadFixture.h"

namespace vialtrix {
namespace {

using test::Said;

long double Num(const StringGrid& g, int col, int row) { return StrToFloatDot(Trim(g.Cell(col, row))); }

// The station row at progressiva `p` whose description holds `name` (any row at `p`
// when `name` is empty).
std::optional<int> StationAt(const Project& p, long double at, const std::string& name = "") {
    const StringGrid& est = p.estgrid;
    for (int r = 1; r < est.RowCount(); ++r)
        if (std::fabs(Num(est, est::kProgressiva, r) - at) < 0.0005L &&
            est.Cell(est::kDescription, r).find(name) != std::string::npos)
            return r;
    return std::nullopt;
}

// The straight line through PIV rows a and a + 1 of the table, at progressiva x.
long double TangentLine(const StringGrid& piv, int a, long double x) {
    const long double pa = Num(piv, piv::kProgressiva, a), za = Num(piv, piv::kElevation, a);
    const long double pb = Num(piv, piv::kProgressiva, a + 1), zb = Num(piv, piv::kElevation, a + 1);
    return za + (x - pa) * (zb - za) / (pb - pa);
}

// Every interior PIV with a curve has its PCV and PTV stations, and the grade there
// lies on the straight lines through the PIVs (a grade cell rounds to 0.0005): no step.
void ExpectNoStepAtTheCurves(const Project& p) {
    const StringGrid& piv = p.pivgrid;
    for (int n = 2; n < piv.RowCount() - 1; ++n) {
        if (Trim(piv.Cell(piv::kL1, n)).empty()) continue;
        const long double pcv = Num(piv, piv::kProgressiva, n) - Num(piv, piv::kL1, n);
        const long double ptv = Num(piv, piv::kProgressiva, n) + Num(piv, piv::kL2, n);
        // A curve ending at the last station ends on that station's own row.
        const long double lastStation = Num(p.estgrid, est::kProgressiva, p.estgrid.RowCount() - 1);
        const std::optional<int> r1 = StationAt(p, pcv, "PCV"),
                                 r2 = StationAt(p, ptv, std::fabs(ptv - lastStation) < 0.0005L ? "" : "PTV");
        ASSERT_TRUE(r1 && r2) << "PIV " << n;
        EXPECT_NEAR(static_cast<double>(Num(p.estgrid, est::kGrade, *r1)),
                    static_cast<double>(TangentLine(piv, n - 1, pcv)), 0.0006)
            << "PCV of PIV " << n;
        EXPECT_NEAR(static_cast<double>(Num(p.estgrid, est::kGrade, *r2)),
                    static_cast<double>(TangentLine(piv, n, ptv)), 0.0006)
            << "PTV of PIV " << n;
    }
}

class ExampleVerticalEdits : public test::ExampleWithCad {
protected:
    void SetUp() override {
        ExampleWithCad::SetUp();
        ASSERT_TRUE(OpenProject(p, ui, Obra("BR-Exemplo.prj"))) << Said(ui);
        ASSERT_TRUE(CalculateStationing(p, ui)) << Said(ui);
        ASSERT_TRUE(CalculateGrade(p, ui)) << Said(ui);
        ui.Log().Clear();
    }
    void Edit(int col, int row, const std::string& text) {
        p.pivgrid.SetCell(col, row, text);
        PivCellEdited(p.pivgrid, col, row);
    }
    // The ground profile drawn with its first station at (0, −3000).
    void DrawTheProfile() {
        picks->points.push_back({0, -3000, 0});
        p.PerfilReferenciaDeformacao = "10";
        DrawProfile(p, ui, 0, 0, ProfileDrawingOptions{});
    }
    int GradesDrawn() {
        int n = 0;
        for (const CadEntityPtr& e : app->ActiveDocument().ModelSpace().Entities()) n += e->Data().layer == "Greide";
        return n;
    }
    Project p;
};

// PIV 3 raised from 612.193 to 613.500: the tangents meeting there read
// (613.5 − 609.094) / (603.875 − 301.938) = 1.4592 % and (604.170 − 613.5) /
// (905.813 − 603.875) = −3.0900 %; with its curve at L = 160 (PCV 523.875) the grade
// has no step at any PCV or PTV: station 26 (520) lies 3.875 · 1.4592 % below the PCV.
TEST_F(ExampleVerticalEdits, AnEditedElevationLeavesNoStepInTheGrade) {
    Edit(piv::kElevation, 3, "613.500");
    EXPECT_EQ(p.pivgrid.Cell(piv::kGrade, 2), "1.46");
    EXPECT_EQ(p.pivgrid.Cell(piv::kGrade, 3), "-3.09");
    EXPECT_EQ(p.pivgrid.Cell(piv::kGradeLength, 2), CellText(std::sqrt(301.937L * 301.937L + 4.406L * 4.406L), 3));
    p.pivgrid.SetCell(piv::kL1, 3, "80.000");
    p.pivgrid.SetCell(piv::kL2, 3, "80.000");
    ASSERT_TRUE(CalculateGrade(p, ui)) << Said(ui);
    ExpectNoStepAtTheCurves(p);
    const std::optional<int> s26 = StationAt(p, 520), pcv = StationAt(p, 523.875L, "PCV");
    ASSERT_TRUE(s26 && pcv);
    EXPECT_NEAR(static_cast<double>(Num(p.estgrid, est::kGrade, *pcv) - Num(p.estgrid, est::kGrade, *s26)),
                3.875 * 4.406 / 301.937, 0.0011);
    EXPECT_NO_THROW(StationGradeElevations(p));
}

// "Greide" unticked, PIV 5 moved from 1207.750 to 1220 (L1 = L2 = 135): "Calcular
// Greide" moves its PCV from 1072.750 to 1085 and its PTV from 1342.750 to 1355.
TEST_F(ExampleVerticalEdits, AMovedPivTakesItsCurveStationsAlong) {
    p.settings.Greidebox = false;
    ASSERT_TRUE(StationAt(p, 1072.75L, "PCV") && StationAt(p, 1342.75L, "PTV"));
    Edit(piv::kProgressiva, 5, "1220.000");
    bcalcgreideClick(p, ui);
    EXPECT_TRUE(ui.errors.empty()) << Said(ui);
    EXPECT_FALSE(StationAt(p, 1072.75L, "PCV"));
    EXPECT_FALSE(StationAt(p, 1342.75L, "PTV"));
    const std::optional<int> pcv = StationAt(p, 1085, "PCV"), ptv = StationAt(p, 1355, "PTV");
    ASSERT_TRUE(pcv && ptv);
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, *pcv), "54+5.000");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, *ptv), "67+15.000");
    for (int r = 1; r < p.estgrid.RowCount(); ++r) EXPECT_EQ(p.estgrid.Cell(est::kIndex, r), std::to_string(r));
    ExpectNoStepAtTheCurves(p);
    EXPECT_NO_THROW(StationGradeElevations(p));
}

// With no profile drawn, selecting PIV 3 asks for no pick; typing L = 200 there and
// cancelling the pick it then asks for applies the curve whole (L1 = L2 = 100, PCV
// 503.875 = 25+3.875 in the panel and in the stations, the grade on it), draws no
// grade and says so at once.
TEST_F(ExampleVerticalEdits, ACancelledProfilePickStillAppliesTheCurve) {
    p.settings.estbox = true;
    p.settings.Greidebox = true;
    PivPanel panel;
    FillPivTree(p, panel);
    panel.selected = 2;
    LoadSelectedPivCurve(p, panel, ui);
    EXPECT_TRUE(ui.questions.empty()) << ui.questions[0].text;
    ParabolaFieldKeyPress(panel);
    panel.dtl = "200";
    ParabolaFieldExit(p, panel, ui, ParabolaField::dtl);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, "Selecione o Perfil de Referência.");
    EXPECT_EQ(p.pivgrid.Cell(piv::kL1, 3), "100.000");
    EXPECT_EQ(p.pivgrid.Cell(piv::kL2, 3), "100.000");
    EXPECT_EQ(panel.pcvStation, "Estaca:  25+3.875");
    EXPECT_FALSE(StationAt(p, 513.875L, "PCV"));
    EXPECT_TRUE(StationAt(p, 703.875L, "PTV"));
    ExpectNoStepAtTheCurves(p);
    EXPECT_NO_THROW(StationGradeElevations(p));
    EXPECT_EQ(GradesDrawn(), 0);
    ASSERT_FALSE(ui.logShows.empty());
    const std::vector<std::string>& shown = ui.logShows.back().lines;
    EXPECT_NE(std::find_if(shown.begin(), shown.end(),
                           [](const std::string& l) { return l.starts_with("Seleção do perfil de referência cancelada"); }),
              shown.end())
        << Said(ui);
    EXPECT_TRUE(ui.errors.empty()) << Said(ui);
}

// PIV 2's first branch reaching the first station (PCV at 0, or 0.008 before the
// station's tolerance ends) and the last curve's second branch reaching the last
// station: the grade is calculated, drawn, and read by the sheets.
class CurvesAtBothEnds : public ExampleVerticalEdits, public ::testing::WithParamInterface<const char*> {};

TEST_P(CurvesAtBothEnds, AreDrawn) {
    StringGrid& piv = p.pivgrid;
    const int last = piv.RowCount() - 1;
    const long double lastStation = Num(p.estgrid, est::kProgressiva, p.estgrid.RowCount() - 1);
    piv.SetCell(piv::kL1, 2, GetParam());
    piv.SetCell(piv::kL2, last - 1, CellText(lastStation - Num(piv, piv::kProgressiva, last - 1), 3));
    ASSERT_TRUE(CalculateGrade(p, ui)) << Said(ui);
    EXPECT_EQ(p.estgrid.Cell(est::kGrade, 1), "594.981");
    ExpectNoStepAtTheCurves(p);
    EXPECT_NO_THROW(StationGradeElevations(p));
    DrawTheProfile();
    DrawGrade(p, ui, 0);
    EXPECT_TRUE(ui.errors.empty()) << Said(ui);
    EXPECT_EQ(Said(ui).find("não confere"), std::string::npos) << Said(ui);
    EXPECT_EQ(GradesDrawn(), 1);
}

INSTANTIATE_TEST_SUITE_P(FirstBranch, CurvesAtBothEnds, ::testing::Values("301.938", "301.930"));

}  // namespace
}  // namespace vialtrix
