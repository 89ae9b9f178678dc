/*
 * Checks when a horizontal or vertical curve fits between its neighbours, and what applying a
 * circular curve changes in the project. The fit checks are called directly on small hand-filled
 * tables. The tab tests go through the same calls as the panel: fill the tree, set selectedNode,
 * load the PIH, choose the curve type, then leave an edited field. The results are read from the
 * shared Project, where the PIH table, TangentesPIH, the tree texts and the station table must
 * agree after an apply and stay as they were after a refusal.
 */
#include "core/commands/curves/HorizontalCurveApply.h"

#include <gtest/gtest.h>

#include "core/common/Angles.h"
#include "core/common/TestUi.h"
#include "core/commands/curves/CircularCurveApply.h"
#include "core/commands/curves/HorizontalCurveTabCommands.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "support/CurveTabFixtures.h"

namespace vialtrix {
namespace {

// PIHs along a line of rows with the given distances in column 7.
Project Alignment(std::initializer_list<const char*> distances) {
    Project p;
    int r = 1;
    for (const char* d : distances) {
        p.pihgrid.SetCell(pih::kName, r, "P" + std::to_string(r));
        p.pihgrid.SetCell(pih::kDistance, r, d);
        ++r;
    }
    // After four distances r is 5, so the count of 6 covers header row 0, the four named rows and
    // an unnamed end point in row 5.
    p.pihgrid.SetRowCount(r + 1);  // the end point
    return p;
}

TEST(HorizontalCurveApply, TangentFitAgainstTheNeighbours) {
    struct Case {
        const char* name;
        int rows;  // PIH rows, start and end points included
        int row;
        long double t1, t2;
        const char* typeBefore;  // type of row - 1
        const char* typeHere;
        long double storedNeighbour;  // tangent stored by the previous PIH (forward) or the next (back)
        bool fits;
    } cases[] = {
        {"T1 equal to the distance from the start", 3, 2, 100, 50, "", "Curva Circular", 0, true},
        {"T1 beyond the start", 3, 2, 100.001L, 50, "", "Curva Circular", 0, false},
        {"last interior: T2 against the end", 4, 3, 10, 100, "", "Curva Circular", 0, true},
        {"previous curve leaves too little", 4, 3, 60, 10, "", "Curva Circular", 50, false},
        {"previous curve leaves exactly enough", 4, 3, 50, 10, "", "Curva Circular", 50, true},
        {"second arc of a reverse curve", 4, 3, 500, 10, "Curva Reversa", "Curva Circular", 50, true},
    };
    for (const auto& c : cases) {
        Project p = Alignment({"100", "100", "100", "100"});
        // Shortens the table so that the end point falls on row c.rows: with rows = 3 the count is
        // 4 and row 3 is the end.
        p.pihgrid.SetRowCount(c.rows + 1);
        p.pihgrid.SetCell(pih::kCurveType, c.row - 1, c.typeBefore);
        p.pihgrid.SetCell(pih::kCurveType, c.row, c.typeHere);
        p.TangentesPIH.assign(8, 0);
        // TangentesPIH holds a pair per interior PIH, T1 of row r at 2r - 4 and T2 at 2r - 3. For
        // row 3 this writes index 1, the T2 of row 2. Row 2 has only the start point before it and
        // is left out, because its index would be -1.
        if (c.row > 2) p.TangentesPIH[static_cast<size_t>(2 * (c.row - 1) - 3)] = c.storedNeighbour;
        // With 100 between PIHs, a stored 50 plus a T1 of 60 makes 110 and is refused, while 50 +
        // 50 uses the distance exactly and fits. After a "Curva Reversa" row even a T1 of 500
        // passes, so T1 is not measured against the previous tangent there.
        EXPECT_EQ(CheckHorizontalTangents(p, c.row, c.t1, c.t2), c.fits) << c.name;
        // The check also stores: an accepted T1 goes into the row's own slot, and a refused one
        // leaves the 0 assigned above.
        EXPECT_EQ(p.TangentesPIH[static_cast<size_t>(2 * c.row - 4)], c.fits ? c.t1 : 0) << c.name;
    }
}

TEST(HorizontalCurveApply, VerticalTangentFitOfTheOnlyInteriorPiv) {
    struct Case {
        const char* l1;
        const char* l2;
        bool fits;
    } cases[] = {// PCV must lie after progressiva 0 and PTV before the last PIV, strictly
                 {"99.999", "100.000", true},
                 {"100", "10", false},
                 {"10", "100.001", false}};
    for (const auto& c : cases) {
        Project p;
        p.pivgrid.SetRowCount(4);
        p.pivgrid.SetCell(piv::kProgressiva, 1, "0");
        p.pivgrid.SetCell(piv::kProgressiva, 2, "100");
        p.pivgrid.SetCell(piv::kProgressiva, 3, "200.001");
        // The check takes its PIV from LinhaPIVAtual, so this must be set before the call. For the
        // PIV at 100, L1 = 99.999 puts the PCV at 0.001 and L2 = 100 the PTV at 200, just inside
        // 200.001. L1 = 100 or L2 = 100.001 lands exactly on a limit and is refused.
        p.LinhaPIVAtual = 2;
        EXPECT_EQ(CheckVerticalTangents(p, c.l1, c.l2), c.fits) << c.l1 << " " << c.l2;
    }
}

TEST(HorizontalCurveApply, MinimumRadiusQuestion) {
    Project p;
    p.settings.editraiomin = "100.00";
    TestUi ui;
    EXPECT_TRUE(ConfirmMinimumRadius(p, ui, 50));  // check not ticked
    p.settings.checkraiominimo = true;
    // The answers are used in order: No for the radius of 100, Yes for 99.
    ui.answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(ConfirmMinimumRadius(p, ui, 100));  // equal to the minimum: asked
    EXPECT_TRUE(ConfirmMinimumRadius(p, ui, 99));
    EXPECT_TRUE(ConfirmMinimumRadius(p, ui, 100.01L));
    // Two questions for four calls: neither the unticked check nor the radius of 100.01 asked.
    ASSERT_EQ(ui.questions.size(), 2u);
    EXPECT_EQ(ui.questions[0].text, "Raio Inferior ao Raio Mínimo !!!\r\nContinua o Cálculo?");
}

// Start (0, 0), PIH (200, 0), end (200, 200) as on the curve tab.
Project CurveTabProject() {
    Project p = test::RightAngleAlignment();
    // One T1 and T2 pair, for the single interior PIH.
    p.TangentesPIH.assign(2, 0);
    FillPihTree(p);
    return p;
}

void TypeRadius(Project& p, TestUi& ui, const char* radius) {
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    // Read before the field is overwritten, since the exit handler is given the text the field had
    // on entry.
    const std::string before = tab.Field("rcc");
    tab.ParametroCurvaDigitado = true;  // a key press in the field
    tab.fields["rcc"] = radius;
    CircularFieldExit(p, ui, "rcc", before);
}

TEST(HorizontalCurveApply, CircularCurveAppliedStoredAndStationed) {
    TestUi ui;
    Project p = CurveTabProject();
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    EXPECT_EQ(tab.tree, (std::vector<std::string>{"1 - INÍCIO", "2", "3 - FIM"}));
    tab.selectedNode = 1;
    LoadSelectedPihCurve(p, ui);
    // Tree nodes count from 0 and table rows from 1 below the header, so node 1 is row 2.
    EXPECT_EQ(p.LinhaPIHAtual, 2);
    EXPECT_TRUE(tab.cb1Enabled);
    EXPECT_EQ(DmsNumberToDeg(ParseAngleText(tab.defcirc, 1, 15)), 90);
    cb1Change(p, ui, "Curva Circular");
    EXPECT_EQ(tab.visiblePanels, 0);
    TypeRadius(p, ui, "90");
    EXPECT_EQ(p.pihgrid.Cell(pih::kCurveType, 2), "Curva Circular");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 2), "90.00000");
    EXPECT_EQ(tab.tree[1], "P2 - Circular - R:90.00000");
    // T = R tan(Δ/2) = 90 tan 45° = 90, which puts the PC at north 110 and the centre 90 east of
    // it.
    EXPECT_EQ(tab.Field("dtcirc"), "90.00000");
    EXPECT_EQ(tab.Field("ccncirc"), "110.00000");
    EXPECT_EQ(tab.Field("ccecirc"), "90.00000");
    // The PC lies at 200 - 90 = 110 = 5 · 20 + 10. The arc of 90 π/2 = 141.372 brings the PT to
    // 251.372 = 12 · 20 + 11.372.
    EXPECT_EQ(tab.Field("pcEstaca"), "Estaca:  5+10.000");
    EXPECT_EQ(tab.Field("ptEstaca"), "Estaca:  12+11.372");
    EXPECT_EQ(p.TangentesPIH, (std::vector<long double>{90, 90}));
    EXPECT_FALSE(tab.ParametroCurvaDigitado);
    EXPECT_FALSE(tab.CurvaHorizontalAlterada);
    EXPECT_FALSE(p.ProjetoSalvo);
    // The alignment is now 251.372 + 110 = 361.372 long: 19 stations from 0 to 360, the PC, the PT
    // and the end point make 22 rows, plus the header.
    EXPECT_EQ(p.estgrid.RowCount(), 23);

    // A tangent longer than the distance to the start is refused; the stored curve stays.
    ui.Log().Clear();
    TypeRadius(p, ui, "250");
    ASSERT_EQ(ui.logShows.size(), 1u);
    EXPECT_EQ(
        ui.logShows.back().lines,
        (std::vector<std::string>{"Tangente Inválida !!!", "------> Cálculo de Curva Horizontal Abortado. <------"}));
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 2), "90.00000");
    EXPECT_EQ(p.TangentesPIH, (std::vector<long double>{90, 90}));

    // A radius that is no finite positive number is refused; the stored curve and
    // its stations stay.
    for (const char* radius : {"0", "-0", "1e308", "nan", "inf", "1e400"}) {
        SCOPED_TRACE(radius);
        TypeRadius(p, ui, radius);
        EXPECT_EQ(p.pihgrid.Cell(pih::kCurveType, 2), "Curva Circular");
        EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 2), "90.00000");
        EXPECT_EQ(p.TangentesPIH, (std::vector<long double>{90, 90}));
        EXPECT_EQ(p.estgrid.RowCount(), 23);
    }
    TypeRadius(p, ui, "90");

    // Selecting the PIH again re-solves the stored curve without restationing.
    tab.selectedNode = 1;
    // Marked after the last apply, so finding the text again shows that loading the PIH left the
    // station rows alone.
    p.estgrid.SetCell(est::kGround, 3, "kept");
    LoadSelectedPihCurve(p, ui);
    EXPECT_EQ(tab.Field("rcc"), "90.00000");
    EXPECT_EQ(p.estgrid.Cell(est::kGround, 3), "kept");

    // Removing the curve empties its columns, frees its tangents and restations.
    cb1Change(p, ui, "");
    EXPECT_EQ(p.pihgrid.Cell(pih::kCurveType, 2), "");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 2), "");
    EXPECT_EQ(p.TangentesPIH, (std::vector<long double>{0, 0}));
    EXPECT_EQ(tab.tree[1], "P2");
    EXPECT_EQ(tab.visiblePanels, -1);
    // Without the arc the line passes through the PIH itself, at 200 m, which is row 200 / 20 + 1
    // = 11.
    EXPECT_EQ(p.estgrid.Cell(est::kDescription, 11), "PIH-P2");
}

TEST(HorizontalCurveApply, ShowingPanelsNeverWritesThePihTable) {
    TestUi ui;
    Project p = CurveTabProject();
    p.pihgrid.SetCell(pih::kCurveType, 2, "Curva Circular");
    p.pihgrid.SetCell(pih::kParam1, 2, "90.00000");
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    tab.selectedNode = 0;  // the start point: no curve, no combo
    LoadSelectedPihCurve(p, ui);
    EXPECT_FALSE(tab.cb1Enabled);
    EXPECT_EQ(tab.defcirc, "");
    // Row 0 is the header, standing here for no selected PIH. Showing the panel must neither write
    // a type or radius into it nor disturb the curve in row 2.
    p.LinhaPIHAtual = 0;
    ShowHorizontalCurvePanel(p, ui);
    EXPECT_EQ(p.pihgrid.Cell(pih::kCurveType, 2), "Curva Circular");
    EXPECT_EQ(p.pihgrid.Cell(pih::kCurveType, 0), "");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 0), "");
}

TEST(HorizontalCurveApply, ZeroDeflectionGivesAMessage) {
    TestUi ui;
    Project p = CurveTabProject();
    // Moves the end point onto the line through the start and the PIH, so Δ is 0. R tan(Δ/2) is
    // then 0 whatever the radius, and no radius can be derived from the tangent of 50 typed below.
    p.pihgrid.SetCell(pih::kNorte, 3, "400");
    p.pihgrid.SetCell(pih::kEste, 3, "0");
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    tab.selectedNode = 1;
    LoadSelectedPihCurve(p, ui);
    cb1Change(p, ui, "Curva Circular");
    tab.ParametroCurvaDigitado = true;
    tab.fields["dtcirc"] = "50";
    CircularFieldExit(p, ui, "dtcirc", "");
    ASSERT_FALSE(ui.logShows.empty());
    EXPECT_EQ(
        ui.logShows.back().lines,
        (std::vector<std::string>{"Erro -> Deflexão nula: a Curva Circular do PIH P2 só pode ser definida pelo raio.",
                                  "------> Cálculo de Curva Horizontal Abortado. <------"}));
    // Choosing the type in the combo is not enough to store it; the cell stays empty until an
    // apply succeeds.
    EXPECT_EQ(p.pihgrid.Cell(pih::kCurveType, 2), "");
}

TEST(HorizontalCurveApply, TreeSummariesAndZoomView) {
    Project p = CurveTabProject();
    p.pihgrid.SetCell(pih::kCurveType, 2, "Clotóide Oval");
    // Each cell holds its own column number, so the summary shows which column feeds which label.
    for (int c = 12; c <= 16; ++c) p.pihgrid.SetCell(c, 2, std::to_string(c));
    FillPihTree(p);
    EXPECT_EQ(p.horizontalCurveTab.tree[1],
              "2 - Clotóide Oval - PRE: 12.000 - R1: 13.000 - PRO: 14.000 - R2: 15.000 - PRS: 16.000");
    Project single;
    single.pihgrid.SetCell(pih::kIndex, 1, "1");
    // A single PIH is both first and last, so its node carries both marks.
    FillPihTree(single);
    EXPECT_EQ(single.horizontalCurveTab.tree, (std::vector<std::string>{"1 - INÍCIO - FIM"}));
    // Three points within 10 m: the minimum height. Otherwise 1.1 times the larger span.
    CadView v = CurveZoomView({0, 0}, {5, 5}, {10, 0}, 15);
    // The larger span is 10 and 1.1 · 10 = 11 lies below the minimum of 15.
    EXPECT_EQ(v.height, 15);
    EXPECT_NEAR(v.centreN, 5, 1e-12);
    v = CurveZoomView({0, 0}, {100, 20}, {40, 0}, 15);
    EXPECT_NEAR(v.height, 110, 1e-12);
    // The centre is the middle of the extent, (0 + 20) / 2 = 10, not the mean of the three points,
    // which would be 6.67.
    EXPECT_NEAR(v.centreE, 10, 1e-12);
}

}  // namespace
}  // namespace vialtrix
