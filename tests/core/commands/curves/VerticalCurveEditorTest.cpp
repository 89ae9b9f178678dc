#include <gtest/gtest.h>

#include <string>

#include "core/common/TestUi.h"
#include "core/commands/curves/VerticalCurveEditor.h"
#include "core/project/Project.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "support/VerticalFixture.h"

using namespace vialtrix;

namespace {

// The shared straight project, with the grade recalculated after each change.
Project MakeProject() {
    Project p;
    vialtrix::test::FillVerticalProject(p);
    p.settings.Greidebox = true;
    p.settings.checkextenc = false;
    return p;
}

// The page with PIV `row` selected and the parabola chosen, as a designer leaves it.
PivPanel SelectWithParabola(Project& p, TestUi& ui, int row) {
    PivPanel panel;
    FillPivTree(p, panel);
    panel.selected = row - 1;
    LoadSelectedPivCurve(p, panel, ui);
    panel.cb2 = kParabolaCurve;
    cb2Change(p, panel, ui);
    return panel;
}

void Type(Project& p, PivPanel& panel, TestUi& ui, ParabolaField field, std::string text) {
    ParabolaFieldKeyPress(panel);
    switch (field) {
        case ParabolaField::dtl: panel.dtl = text; break;
        case ParabolaField::dpl1: panel.dpl1 = text; break;
        case ParabolaField::dpl2: panel.dpl2 = text; break;
        case ParabolaField::rv: panel.rv = text; break;
        case ParabolaField::ddv: panel.ddv = text; break;
    }
    ParabolaFieldExit(p, panel, ui, field);
}

}  // namespace

TEST(PivTree, NodesFromThePivTable) {
    Project p = MakeProject();
    p.pivgrid.SetCell(piv::kCurveType, 2, kParabolaCurve);
    p.pivgrid.SetCell(piv::kL1, 2, "50.000");
    p.pivgrid.SetCell(piv::kL2, 2, "40.000");
    EXPECT_EQ(PivTreeNodes(p.pivgrid),
              (std::vector<std::string>{"1 - INÍCIO", "2 - Parábola - L1:50.000 L2:40.000", "3 - FIM"}));
    p.pivgrid.SetRowCount(2);
    EXPECT_EQ(PivTreeNodes(p.pivgrid), (std::vector<std::string>{"1 - INÍCIO - FIM"}));
    p.pivgrid.ClearRow(1);
    EXPECT_TRUE(PivTreeNodes(p.pivgrid).empty());
}

// L = 100 at V2 (g = 0.03): L1 = L2 = 50, PCV 150 (7+10.000), PTV 250 (12+10.000),
// R = 100/0.03, S = 4.8/0.03 + 50 = 210 (longer than L); the grade follows.
TEST(VerticalCurveEditor, TypedLengthIsStoredShownAndRecalculated) {
    Project p = MakeProject();
    TestUi ui;
    PivPanel panel = SelectWithParabola(p, ui, 2);
    EXPECT_TRUE(panel.curveGroupsVisible);
    EXPECT_EQ(panel.rpa, "2.00");
    EXPECT_EQ(panel.rpp, "-1.00");
    EXPECT_TRUE(panel.ddvEnabled);
    p.ProjetoSalvo = true;

    Type(p, panel, ui, ParabolaField::dtl, "100");
    EXPECT_EQ(panel.dtl, "100.000");
    EXPECT_EQ(panel.dpl1, "50.000");
    EXPECT_EQ(panel.dpl2, "50.000");
    EXPECT_EQ(panel.rv, "3333.333");
    EXPECT_EQ(panel.ddv, "210.000");
    EXPECT_EQ(panel.pcvStation, "Estaca:  7+10.000");
    EXPECT_EQ(panel.pcvNorte, "150.000");
    EXPECT_EQ(panel.ptvStation, "Estaca:  12+10.000");
    EXPECT_EQ(panel.ptvNorte, "250.000");
    EXPECT_EQ(panel.nodes[1], "V2 - Parábola - L1:50.000 L2:50.000");
    EXPECT_EQ(p.pivgrid.Cell(piv::kCurveType, 2), kParabolaCurve);
    EXPECT_EQ(p.pivgrid.Cell(piv::kL1, 2), "50.000");
    EXPECT_EQ(p.pivgrid.Cell(piv::kL2, 2), "50.000");
    EXPECT_EQ(p.TangentesPIV, (std::vector<long double>{50, 50}));
    EXPECT_FALSE(p.ProjetoSalvo);
    EXPECT_FALSE(panel.CurvaVerticalAlterada);
    EXPECT_FALSE(panel.CurvaVerticalEmEdicao);
    EXPECT_EQ(p.estgrid.Cell(est::kGrade, 9), "103.185");  // 160 m, 10 m into the curve
}

// Each way of entering the curve gives its lengths; radius and sight distance give
// L = |g R| = 0.03 * 3333.333 and L = 2S - 9.6/g = 420 - 320.
TEST(VerticalCurveEditor, EntryModes) {
    struct Case {
        ParabolaField field;
        const char* text;
        const char *dtl, *dpl1, *dpl2;
    };
    const Case cases[] = {
        {ParabolaField::dtl, "100", "100.000", "50.000", "50.000"},
        {ParabolaField::dpl1, "30", "80.000", "30.000", "50.000"},
        {ParabolaField::dpl2, "70", "120.000", "50.000", "70.000"},
        {ParabolaField::rv, "3333.333", "100.000", "50.000", "50.000"},
        {ParabolaField::ddv, "210", "100.000", "50.000", "50.000"},
    };
    for (const Case& c : cases) {
        Project p = MakeProject();
        TestUi ui;
        PivPanel panel = SelectWithParabola(p, ui, 2);
        panel.dpl1 = panel.dpl2 = "50.000";  // a curve already shown for the branch fields
        Type(p, panel, ui, c.field, c.text);
        EXPECT_EQ(panel.dtl, c.dtl) << c.text;
        EXPECT_EQ(panel.dpl1, c.dpl1) << c.text;
        EXPECT_EQ(panel.dpl2, c.dpl2) << c.text;
        EXPECT_EQ(p.pivgrid.Cell(piv::kL1, 2), c.dpl1) << c.text;
        EXPECT_EQ(p.pivgrid.Cell(piv::kL2, 2), c.dpl2) << c.text;
    }
}

// Grades +0.5 % and -0.5 % (g = 0.01) with S = 300: 9.6/g = 960 > 2S, no curve is
// needed and the length is 0.
TEST(VerticalCurveEditor, SightDistanceNeedingNoCurve) {
    Project p = MakeProject();
    p.pivgrid.SetCell(piv::kGrade, 1, "0.50");
    p.pivgrid.SetCell(piv::kGrade, 2, "-0.50");
    TestUi ui;
    PivPanel panel = SelectWithParabola(p, ui, 2);
    Type(p, panel, ui, ParabolaField::ddv, "300");
    EXPECT_EQ(panel.dtl, "0.000");
    EXPECT_EQ(panel.dpl1, "0.000");
}

// A radius or a sight distance is checked like a length: the minimum length
// (K crest 40: 3 % * 40 = 120 m) and the fit between the neighbouring PIVs.
TEST(VerticalCurveEditor, EveryEntryIsChecked) {
    struct Case {
        ParabolaField field;
        const char* text;
        bool minimumCheck;
        std::vector<std::string> log;
    };
    const std::string invalid = "Comprimento da Curva Vertical Inválido";
    const std::string aborted = "------> Cálculo da Curva Vertical Abortado. <------";
    const Case cases[] = {
        {ParabolaField::rv, "3333.333", true, {invalid, aborted}},
        {ParabolaField::ddv, "210", true, {invalid, aborted}},
        {ParabolaField::dtl, "100", true, {invalid, aborted}},
        {ParabolaField::rv, "20000", false, {invalid, "Valores das Estacas Inválidos", aborted}},  // L = 600
        {ParabolaField::dpl1, "200", false, {invalid, "Valores das Estacas Inválidos", aborted}},  // PCV at 0
    };
    for (const Case& c : cases) {
        Project p = MakeProject();
        p.settings.checkcompminimocv = c.minimumCheck;
        p.settings.editkminconvexa = "40";
        p.settings.editkminconcava = "20";
        TestUi ui;
        PivPanel panel = SelectWithParabola(p, ui, 2);
        panel.dpl2 = "50.000";
        Type(p, panel, ui, c.field, c.text);
        EXPECT_EQ(ui.logShows.size(), 1u) << c.text;
        if (!ui.logShows.empty()) {
            EXPECT_EQ(ui.logShows[0].lines, c.log) << c.text;
        }
        EXPECT_EQ(panel.lmincvVisible, c.minimumCheck) << c.text;
        if (c.minimumCheck) {
            EXPECT_EQ(panel.lmincv, "Comprimento Mínimo: 120.000");
        }
        EXPECT_EQ(panel.dtl, "") << c.text;
        EXPECT_EQ(p.pivgrid.Cell(piv::kCurveType, 2), "") << c.text;
        EXPECT_EQ(p.TangentesPIV, (std::vector<long double>{0, 0})) << c.text;
    }
}

TEST(VerticalCurveEditor, MinimumLengthUsesSagK) {
    Project p = MakeProject();
    p.settings.checkcompminimocv = true;
    p.settings.editkminconvexa = "40";
    p.settings.editkminconcava = "20";
    PivPanel panel;
    EXPECT_FALSE(CheckMinimumVerticalCurveLength(p, panel, -3, -1, 39.9L));  // sag: 2 * 20
    EXPECT_EQ(panel.lmincv, "Comprimento Mínimo: 40.000");
    EXPECT_TRUE(CheckMinimumVerticalCurveLength(p, panel, -3, -1, 40));
    EXPECT_FALSE(panel.lmincvVisible);
    EXPECT_TRUE(CheckMinimumVerticalCurveLength(p, panel, 1, 1, 0));
}

// Selecting a PIV with a stored curve shows it again without recalculating; an end
// PIV offers no curve; a PIV without curve zooms onto the profile (which needs the
// CAD program).
TEST(VerticalCurveEditor, SelectingPivs) {
    Project p = MakeProject();
    p.pivgrid.SetCell(piv::kCurveType, 2, kParabolaCurve);
    p.pivgrid.SetCell(piv::kL1, 2, "40.000");
    p.pivgrid.SetCell(piv::kL2, 2, "60.000");
    TestUi ui;
    PivPanel panel;
    FillPivTree(p, panel);
    panel.selected = 1;
    LoadSelectedPivCurve(p, panel, ui);
    EXPECT_EQ(p.LinhaPIVAtual, 2);
    EXPECT_EQ(panel.pivName, "V2");
    EXPECT_EQ(panel.pivProgressiva, "200");
    EXPECT_EQ(panel.pivDistance, "200.000");
    EXPECT_TRUE(panel.curveGroupsVisible);
    EXPECT_EQ(panel.dtl, "100.000");
    EXPECT_EQ(panel.dpl1, "40.000");
    EXPECT_EQ(panel.rv, "3333.333");
    EXPECT_EQ(panel.pcvStation, "Estaca:  8");
    EXPECT_EQ(p.estgrid.Cell(est::kGrade, 9), "");  // nothing recalculated
    EXPECT_TRUE(ui.logShows.empty());

    panel.selected = 0;
    LoadSelectedPivCurve(p, panel, ui);
    EXPECT_FALSE(panel.cb2Enabled);
    EXPECT_EQ(panel.rpa, "");
    EXPECT_FALSE(panel.curveGroupsVisible);
    ASSERT_FALSE(ui.errors.empty());
    EXPECT_EQ(ui.errors.back().caption, "Erro: AutoCAD não encontrado!!!");

    // A sag: no sight distance.
    p.pivgrid.SetCell(piv::kGrade, 2, "3.00");
    panel.selected = 1;
    LoadSelectedPivCurve(p, panel, ui);
    EXPECT_FALSE(panel.ddvEnabled);
    EXPECT_EQ(panel.ddv, "***");
}

// Removing the curve in the combo empties it, frees its tangents for the
// neighbours and recomputes the grade (the PIV's own elevation, 104, at 200 m).
TEST(VerticalCurveEditor, RemovingTheCurve) {
    Project p = MakeProject();
    TestUi ui;
    PivPanel panel = SelectWithParabola(p, ui, 2);
    Type(p, panel, ui, ParabolaField::dtl, "100");
    ASSERT_EQ(p.TangentesPIV, (std::vector<long double>{50, 50}));
    panel.cb2.clear();
    cb2Change(p, panel, ui);
    EXPECT_EQ(p.pivgrid.Cell(piv::kCurveType, 2), "");
    EXPECT_EQ(p.pivgrid.Cell(piv::kL1, 2), "");
    EXPECT_EQ(p.TangentesPIV, (std::vector<long double>{0, 0}));
    EXPECT_EQ(p.estgrid.Cell(est::kGrade, 11), "104.000");
    EXPECT_EQ(panel.nodes[1], "V2");
    EXPECT_FALSE(panel.curveGroupsVisible);
}

// The recalculation's errors reach the process log shown at the end.
TEST(VerticalCurveEditor, RecalculationErrorsAreShown) {
    Project p = MakeProject();
    p.pivgrid.SetCell(piv::kProgressiva, 1, "10");  // the grade starts after the first station
    TestUi ui;
    PivPanel panel = SelectWithParabola(p, ui, 2);
    Type(p, panel, ui, ParabolaField::dtl, "100");
    ASSERT_EQ(ui.logShows.size(), 1u);
    EXPECT_EQ(ui.logShows[0].lines.back(), "------> Cálculo do Greide Abortado. <------");
    EXPECT_EQ(p.pivgrid.Cell(piv::kL1, 2), "50.000");  // the curve itself is stored
}
