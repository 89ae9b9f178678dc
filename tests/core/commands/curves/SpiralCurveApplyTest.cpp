// Applying the clothoid curve types on the curve tab: what is stored in the PIH
// table and the tangent array, what the panels show, and the refusals.
#include "core/commands/curves/SpiralCurveApply.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/common/Angles.h"
#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/commands/curves/HorizontalCurveTabCommands.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {
namespace {

double D(long double x) { return static_cast<double>(x); }

// P1 -> P2 -> P3, heading north then turning `deflection` at P2; the tangents are
// `d1` and `d2` long. The curve tab stands on P2 with the deflection shown.
Project Alignment(long double deflection, long double d1 = 700, long double d2 = 700) {
    Project p;
    p.settings.estbox = false;
    p.settings.autobox = false;
    StringGrid& g = p.pihgrid;
    g.SetRowCount(4);
    const PlanPoint pts[] = {{0, 0}, {d1, 0}, PointAlong(d1, 0, d2, NormalizeDegrees(deflection))};
    for (int r = 1; r <= 3; ++r) {
        g.SetCell(pih::kIndex, r, std::to_string(r));
        g.SetCell(pih::kName, r, "P" + std::to_string(r));
        g.SetCell(pih::kNorte, r, FormatFixed(pts[r - 1].N, 18, 9));
        g.SetCell(pih::kEste, r, FormatFixed(pts[r - 1].E, 18, 9));
    }
    g.SetCell(pih::kDistance, 1, FormatFixed(d1, 18, 3));
    g.SetCell(pih::kDistance, 2, FormatFixed(d2, 18, 3));
    p.TangentesPIH.assign(2, 0);
    p.LinhaPIHAtual = 2;
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    tab.tree = {"1 - INÍCIO", "2", "3 - FIM"};
    tab.selectedNode = 1;
    tab.defcirc = FormatAngleText(DegToDmsNumber(4, deflection), 1, 15);
    tab.ParametroCurvaDigitado = true;
    return p;
}

// Transition 40 deg, R 300, spirals 40/80: T1 130.305, T2 148.454 (solver tests).
TEST(TransitionApply, StoresTheCurveItsTangentsAndShowsItsPoints) {
    Project p = Alignment(40);
    TestUi ui;
    p.horizontalCurveTab.cb1Text = "Curva de Transição";
    ApplyTransitionCurve(p, ui, "300.000", "40.000", "80.000", "1");
    const HorizontalCurveTab& tab = p.horizontalCurveTab;
    EXPECT_EQ(p.pihgrid.Cell(pih::kCurveType, 2), "Curva de Transição");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 2), "300.000");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam2, 2), "40.000");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam3, 2), "80.000");
    EXPECT_EQ(tab.tree[1], "P2 - Transição - Rc:300.000 - Ls1:40.000 - Ls2:80.000");
    EXPECT_EQ(tab.Field("tangent"), "130.305");
    EXPECT_EQ(tab.Field("tangsai"), "148.454");
    EXPECT_NEAR(D(p.TangentesPIH[0]), 130.305, 5e-4);
    EXPECT_NEAR(D(p.TangentesPIH[1]), 148.454, 5e-4);
    // TS on the back tangent (heading north from P1) at 700 - 130.305.
    EXPECT_EQ(tab.Field("lbcomptsn"), "569.695");
    EXPECT_EQ(tab.Field("lbcomptse"), "0.000");
    EXPECT_EQ(tab.Field("lbcomptsest"), "Estaca: Não Encontrada");  // not stationed
    EXPECT_FALSE(tab.ParametroCurvaDigitado);
    EXPECT_TRUE(ui.Log().Lines().empty());
}

// Spirals that take more than the deflection: the transition's three lines, the
// panel emptied, nothing stored, and the curve still to be solved.
TEST(TransitionApply, NegativeArcEmptiesThePanel) {
    Project p = Alignment(10);
    TestUi ui;
    p.horizontalCurveTab.fields["rc"] = "300.000";
    ApplyTransitionCurve(p, ui, "300.000", "60.000", "60.000", "1");
    ASSERT_EQ(ui.logShows.size(), 1u);
    EXPECT_EQ(ui.logShows[0].lines,
              (std::vector<std::string>{"Parâmetros Inválidos da Curva de Transição !!!",
                                        "Desenvolvimento da Curva Circular Negativo !!!",
                                        "------> Cálculo da Curva de Transição Abortado. <------"}));
    EXPECT_EQ(p.horizontalCurveTab.Field("rc"), "");
    EXPECT_EQ(p.pihgrid.Cell(pih::kCurveType, 2), "");
    EXPECT_TRUE(p.horizontalCurveTab.ParametroCurvaDigitado);
}

// The back tangent 130.305 does not fit in 120 m from the start point.
TEST(TransitionApply, ATangentThatDoesNotFitIsRefused) {
    Project p = Alignment(40, 120);
    TestUi ui;
    ApplyTransitionCurve(p, ui, "300.000", "40.000", "80.000", "1");
    ASSERT_EQ(ui.logShows.size(), 1u);
    EXPECT_EQ(ui.logShows[0].lines.front(), "Tangente Inválida !!!");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 2), "");
    EXPECT_EQ(p.TangentesPIH[0], 0);
}

// A typed tangent: the equal spiral length whose tangent it is (Ls 60 for T 139.363
// at R 300 and 40 deg), and the curve solved with it; the typed tangent stays.
TEST(TransitionApply, ATypedTangentGivesTheSpiralLength) {
    Project p = Alignment(40);
    TestUi ui;
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    tab.fields = {{"rc", "300.000"}, {"re1", "50.000"}, {"re2", "60.000"}, {"tangent", "139.363"}};
    tab.ParametroCurvaDigitado = false;
    TangentKeyPress(p);
    TransitionFieldExit(p, ui, "tangent", "");
    EXPECT_EQ(tab.Field("re1"), "60.000");
    EXPECT_EQ(tab.Field("tangent"), "139.363");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam2, 2), "60.000");
    EXPECT_FALSE(p.TangenteEditada);
}

// An empty radius is neither converted nor checked against the minimum radius.
TEST(TransitionApply, AnEmptyRadiusAsksNothing) {
    Project p = Alignment(40);
    TestUi ui;
    p.settings.checkraiominimo = true;
    p.settings.editraiomin = "100";
    p.horizontalCurveTab.fields = {{"rc", ""}, {"rafast", "12.000"}};
    TransitionFieldExit(p, ui, "rc", "300.000");
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(p.horizontalCurveTab.Field("rafast"), "12.000");
}

// R 300, V 80 km/h, 40 deg: 0.036 * 80^3 / 300 = 61.44 and 300 * 0.698132 = 209.440.
TEST(TransitionApply, TheRadiusGivesTheAdmissibleSpiralLengths) {
    Project p = Alignment(40);
    TestUi ui;
    p.settings.checkcomptransicao = true;
    p.settings.editvelocdiret = "80";
    p.horizontalCurveTab.fields["rc"] = "300";
    TransitionFieldExit(p, ui, "rc", "");
    EXPECT_NEAR(D(p.horizontalCurveTab.LsMinimo), 61.44, 1e-9);
    EXPECT_NEAR(D(p.horizontalCurveTab.LsMaximo), 209.4395, 1e-4);
    EXPECT_EQ(p.horizontalCurveTab.Field("lsminimo"), "Comprimento de Espiral Mínimo: 61.440");
    // R / cos 20 - R = 19.253
    EXPECT_EQ(p.horizontalCurveTab.Field("rafast"), "19.253");
}

// The lengths the radius admits (61.44 to 209.4395 m, as above) are the ones the
// spiral lengths are checked against: one outside them asks the designer.
TEST(TransitionApply, SpiralLengthsAreCheckedAgainstTheLimitsOfTheRadius) {
    struct Case {
        const char* re1;
        const char* re2;
        bool asks;
    };
    Project p = Alignment(40);
    p.settings.editvelocdiret = "80";
    p.settings.checkcomptransicao = true;
    ComputeLsLimits(p, "300");
    for (const Case c : {Case{"61.5", "209.4", false}, Case{"61.4", "100", true}, Case{"100", "209.5", true}}) {
        TestUi ui;
        p.horizontalCurveTab.fields["re1"] = c.re1;
        p.horizontalCurveTab.fields["re2"] = c.re2;
        ConfirmTransitionLengths(p, ui);
        EXPECT_EQ(ui.questions.size(), c.asks ? 1u : 0u) << c.re1 << " " << c.re2;
    }
}

// The circular-spiral curve's back tangent R tan 20 + p / sin 40 = 109.969 is stored
// and its arc starts there; column 12 holds "0".
TEST(CircularSpiralApply, StoresItsRealBackTangent) {
    Project p = Alignment(40);
    TestUi ui;
    p.horizontalCurveTab.cb1Text = "Curva Circular-Espiral";
    ApplyCircularSpiral(p, ui, "300.000", "60.000", "1");
    EXPECT_NEAR(D(p.TangentesPIH[0]), 109.969, 5e-4);
    EXPECT_NEAR(D(p.TangentesPIH[1]), 138.585, 5e-4);
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam2, 2), "0");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam3, 2), "60.000");
    EXPECT_EQ(p.horizontalCurveTab.Field("lbscscn"), "590.031");  // the PC: 700 - 109.969
    EXPECT_EQ(p.horizontalCurveTab.Field("stangsai"), "138.585");
    EXPECT_EQ(p.horizontalCurveTab.tree[1], "P2 - Circular-Espiral - Rc:300.000 - Ls:60.000");
}

// The loop takes no back tangent (its TS lies past the PIH): the signed tangent is
// stored, the flag cleared and the process ended like every type.
TEST(InverseTransitionApply, FitsItsSignedTangents) {
    Project p = Alignment(40);
    TestUi ui;
    p.horizontalCurveTab.cb1Text = "Curva de Transição Inversa";
    ApplyInverseTransition(p, ui, "150.000", "60.000", "60.000");
    EXPECT_NEAR(D(p.TangentesPIH[0]), -24.999, 1e-3);  // T - 2k = 84.919 - 59.920 past the PIH
    EXPECT_EQ(p.horizontalCurveTab.Field("edittinvtangent"), "84.919 m");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 2), "150.000");
    EXPECT_FALSE(p.horizontalCurveTab.ParametroCurvaDigitado);
    EXPECT_EQ(ui.logShows.size(), 0u);
}

// Spiral-spiral 80/80 at 30 deg: T = 81.315, R = 80 / (pi/6) = 152.789.
TEST(SpiralSpiralApply, StoresBothRadiiAndShowsTheTangents) {
    Project p = Alignment(30);
    TestUi ui;
    p.horizontalCurveTab.cb1Text = "Curva Espiral-Espiral";
    ApplySpiralSpiral(p, ui, "80.000", "80.000");
    EXPECT_EQ(p.horizontalCurveTab.Field("lbtang1"), "Distância TS - PI: 81.315");
    EXPECT_NEAR(D(StrToFloatDot(p.pihgrid.Cell(pih::kParam3, 2))), 152.7887453682, 1e-9);
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam3, 2), p.pihgrid.Cell(pih::kParam4, 2));
    EXPECT_EQ(p.horizontalCurveTab.Field("lbeetsn"), "Norte: 618.685");
    EXPECT_EQ(p.horizontalCurveTab.Field("lbeetsest"), "Estaca: Não Encontrada");
}

// Selecting a PIH re-solves its stored spiral curve from the PIH table for the
// panels; the curve was fitted when it was applied, so no tangent is stored again.
TEST(SpiralCurveApply, SelectingAPihResolvesItsStoredCurve) {
    struct Case {
        const char* type;
        std::vector<const char*> columns;
        const char* field;
    } cases[] = {{"Curva de Transição", {"300.000", "40.000", "80.000"}, "tangent"},
                 {"Curva de Transição Inversa", {"150.000", "60.000", "90.000"}, "edittinvtangent"},
                 {"Curva Espiral-Espiral", {"60.000", "100.000"}, "lbtang1"},
                 {"Espiral de Entrada", {"90.000"}, "lbstespentn"},
                 {"Espiral de Saida", {"90.000"}, "lbstesn"},
                 {"Curva Circular-Espiral", {"300.000", "0", "60.000"}, "stangsai"}};
    for (const Case& c : cases) {
        Project p = Alignment(std::string(c.type) == "Curva Espiral-Espiral" ? 30 : 18);
        TestUi ui;
        p.pihgrid.SetCell(pih::kCurveType, 2, c.type);
        for (size_t i = 0; i < c.columns.size(); ++i)
            p.pihgrid.SetCell(pih::kParam1 + static_cast<int>(i), 2, c.columns[i]);
        p.horizontalCurveTab.ParametroCurvaDigitado = false;
        LoadSelectedPihCurve(p, ui);
        EXPECT_FALSE(p.horizontalCurveTab.Field(c.field).empty()) << c.type;
        EXPECT_EQ(p.TangentesPIH[1], 0) << c.type;
        EXPECT_FALSE(p.horizontalCurveTab.ParametroCurvaDigitado) << c.type;
    }
}

}  // namespace
}  // namespace vialtrix
