// Editing the compound and reverse curves on the curve tab: typing into the panel,
// the derived angles, the apply with its storage and stationing, the refusals.
#include "core/commands/curves/CompoundCurveApply.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/commands/curves/HorizontalCurveTabCommands.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "support/CurveTabFixtures.h"

namespace vialtrix {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
long double Rad(long double deg) { return deg * kPi / 180; }

// The alignment of TurningAlignment with P2 selected and given `type`.
Project Tab(const std::vector<long double>& azimuths, const std::vector<long double>& lengths, const char* type,
            TestUi& ui) {
    Project p = test::TurningAlignment(azimuths, lengths);
    FillPihTree(p);
    p.horizontalCurveTab.selectedNode = 1;
    LoadSelectedPihCurve(p, ui);
    cb1Change(p, ui, type);
    return p;
}

using Exit = void (*)(Project&, Ui&, const std::string&, const std::string&);

// A value typed into an edit and the edit left.
void Type(Project& p, TestUi& ui, Exit exit, const char* field, const char* text) {
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    const std::string before = tab.Field(field);
    tab.ParametroCurvaDigitado = true;
    tab.fields[field] = text;
    exit(p, ui, field, before);
}

std::vector<std::string> Labels(const Project& p) {
    std::vector<std::string> labels;
    for (int r = 1; r < p.estgrid.RowCount(); ++r)
        if (!p.estgrid.Cell(est::kDescription, r).empty()) labels.push_back(p.estgrid.Cell(est::kDescription, r));
    return labels;
}

// R1 100, R2 60, D1 30 typed, D2 derived 40 (Δ 70): T1 = (60 - 100 cos 70 + 40 cos 40) / sin 70
// = 60.062, T2 = (100 - 60 cos 70 - 40 cos 30) / sin 70 = 47.715. The PC lies at
// 1000 - T1 = 939.938, the PCC 100 π/6 = 52.360 on: 992.298 ("49+12.298").
TEST(CompoundCurveApply, TwoCentresTypedDerivedStoredAndStationedBothWays) {
    for (long double side : {1.0L, -1.0L}) {
        TestUi ui;
        Project p = Tab({side * 70}, {1000}, "Curva Composta (2 Centros)", ui);
        HorizontalCurveTab& tab = p.horizontalCurveTab;
        const std::string minus = side > 0 ? "" : "-";
        EXPECT_EQ(tab.Field("AlignEditdtccc2"), minus + "70.000");
        for (const char* f : {"AlignEditt1ccc2", "AlignEditt2ccc2"}) Type(p, ui, Compound2FieldExit, f, "*");
        Type(p, ui, Compound2FieldExit, "AlignEditr1ccc2", "100");
        Type(p, ui, Compound2FieldExit, "AlignEditr2ccc2", "60");
        EXPECT_EQ(p.pihgrid.Cell(pih::kCurveType, 2), "");  // not yet decided
        Type(p, ui, Compound2FieldExit, "AlignEditd1ccc2", "30");
        EXPECT_EQ(tab.Field("AlignEditd1ccc2"), minus + "30.000");
        EXPECT_EQ(tab.Field("AlignEditd2ccc2"), minus + "40.000");
        EXPECT_EQ(tab.Field("AlignEditt1ccc2"), "60.062");
        EXPECT_EQ(tab.Field("AlignEditt2ccc2"), "47.715");
        const std::vector<std::string> stored = {"Curva Composta (2 Centros)",
                                                 "100.000",
                                                 "60.000",
                                                 minus + "30.000",
                                                 minus + "40.000",
                                                 minus + "70.000",
                                                 "60.062",
                                                 "47.715"};
        for (int c = 10; c <= 17; ++c) EXPECT_EQ(p.pihgrid.Cell(c, 2), stored[static_cast<std::size_t>(c - 10)]);
        EXPECT_EQ(tab.tree[1], "P2 - Composta 2 Centros - R1: 100.000 - R2: 60.000");
        EXPECT_EQ(tab.Field("centro1este"), minus + "100.000");
        EXPECT_EQ(tab.Field("lbnpc"), "Norte: 939.938");
        EXPECT_EQ(tab.Field("lbestpcc"), "Estaca: 49+12.298");
        EXPECT_EQ(Labels(p), (std::vector<std::string>{"PP", "PC", "PCC", "PT", "PF"}));
        EXPECT_FALSE(tab.ParametroCurvaDigitado);
    }
}

TEST(CompoundCurveApply, TwoCentresWithNegativeValuesShowTheBoxAndStoreNothing) {
    TestUi ui;
    Project p = Tab({70}, {1000}, "Curva Composta (2 Centros)", ui);
    ui.errors.clear();  // no CAD program runs
    for (const char* f : {"AlignEditr2ccc2", "AlignEditt2ccc2"}) Type(p, ui, Compound2FieldExit, f, "*");
    Type(p, ui, Compound2FieldExit, "AlignEditr1ccc2", "100");
    Type(p, ui, Compound2FieldExit, "AlignEditt1ccc2", "10");
    // Case 6 with D1 10: R2 = 100 - [100 (1 - cos 70) - 10 sin 70] / (1 - cos 60) = -12.8.
    p.horizontalCurveTab.fields["AlignEditd2ccc2"] = "*";
    Type(p, ui, Compound2FieldExit, "AlignEditd1ccc2", "10");
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].text, "Redimensionar Curva !!!\r\nValores de Tangentes e/ou Raios Negativos !!!");
    EXPECT_EQ(
        ui.logShows.back().lines,
        (std::vector<std::string>{
            "Erro -> Redimensionar Curva: valores de tangentes e/ou raios negativos na Curva Composta (2 Centros) "
            "do PIH P2.",
            "------> Cálculo de Curva Horizontal Abortado. <------"}));
    EXPECT_EQ(p.pihgrid.Cell(pih::kCurveType, 2), "");
    EXPECT_EQ(p.TangentesPIH, (std::vector<long double>{0, 0}));
}

// 150/80/150 with 20/40/20 at Δ -80: T1 = T2 = 94.612 (the closed form of the
// solver's test); the angles typed without a sign take the left turn's.
TEST(CompoundCurveApply, ThreeCentresLeftTurnTakesTheSignOfTheDeflection) {
    TestUi ui;
    Project p = Tab({-80}, {1000}, "Curva Composta (3 Centros)", ui);
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    EXPECT_EQ(tab.Field("aedtccc3"), "-80.000");
    Type(p, ui, Compound3FieldExit, "aer1ccc3", "150");
    Type(p, ui, Compound3FieldExit, "aer2ccc3", "80");
    Type(p, ui, Compound3FieldExit, "aer3ccc3", "150");
    Type(p, ui, Compound3FieldExit, "aed1ccc3", "20");
    // "*" derives nothing and leaves no change pending.
    tab.CurvaHorizontalAlterada = false;
    Type(p, ui, Compound3FieldExit, "aed3ccc3", "*");
    EXPECT_EQ(tab.Field("aed3ccc3"), "***************");
    EXPECT_FALSE(tab.CurvaHorizontalAlterada);
    Type(p, ui, Compound3FieldExit, "aed2ccc3", "40");
    EXPECT_EQ(tab.Field("aed1ccc3"), "-20.000");
    EXPECT_EQ(tab.Field("aed2ccc3"), "-40.000");
    EXPECT_EQ(tab.Field("aed3ccc3"), "-20.000");
    EXPECT_EQ(tab.Field("Label332"), "94.612 m");
    EXPECT_EQ(tab.Field("Label333"), "94.612 m");
    EXPECT_EQ(tab.Field("lbpcn"), "Norte 905.388");
    const std::vector<std::string> stored = {
        "Curva Composta (3 Centros)", "150.000", "80.000", "150.000", "-20.000", "-40.000", "-20.000", "-80.000"};
    for (int c = 10; c <= 17; ++c) EXPECT_EQ(p.pihgrid.Cell(c, 2), stored[static_cast<std::size_t>(c - 10)]);
    EXPECT_EQ(Labels(p), (std::vector<std::string>{"PP", "PC", "PCC1", "PCC2", "PT", "PF"}));
    // Selecting the PIH again restores the panel from the table.
    tab.fields["aer2ccc3"].clear();
    tab.selectedNode = 1;
    LoadSelectedPihCurve(p, ui);
    EXPECT_EQ(tab.Field("aer2ccc3"), "80.000");
    EXPECT_EQ(tab.Field("Label332"), "94.612 m");
}

// R1 100, R2 50, p 5 at Δ 60: D1 = acos 0.9 = 25.842, D2 = 8.316, T = 53.549.
TEST(CompoundCurveApply, AccessTypeAppliedAndRefused) {
    TestUi ui;
    Project p = Tab({60}, {1000}, "Curva Composta (acesso-tipo)", ui);
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    Type(p, ui, AccessFieldExit, "editc3raio1", "100");
    EXPECT_EQ(tab.Field("editc3raio3"), "100.000");
    Type(p, ui, AccessFieldExit, "editc3raio2", "50");
    EXPECT_EQ(p.pihgrid.Cell(pih::kCurveType, 2), "");
    Type(p, ui, AccessFieldExit, "editc3afast", "5");
    EXPECT_EQ(tab.Field("Label328"), "25.842°");
    EXPECT_EQ(tab.Field("Label329"), "8.316°");
    EXPECT_EQ(tab.Field("Label331"), "53.549 m");
    EXPECT_EQ(tab.tree[1], "P2 - Curva Composta (acesso-tipo) - R1: 100.000 - R2: 50.000 - R3: 100.000");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam3, 2), "5.000");
    EXPECT_EQ(Labels(p), (std::vector<std::string>{"PP", "PC", "PCC1", "PCC2", "PT", "PF"}));
    // Equal radii: a message, the stored curve stays.
    Type(p, ui, AccessFieldExit, "editc3raio2", "100");
    EXPECT_EQ(ui.logShows.back().lines.front(),
              "Erro -> Os raios R1 e R2 devem ser diferentes na Curva Composta (acesso-tipo) do PIH P2.");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam2, 2), "50.000");
}

// R1 200 at Δ +40, the next PIH 500 on with Δ -50: T2 = 500 - 200 tan 20 = 427.206,
// R2 = T2 / tan 25 = 916.146.
TEST(CompoundCurveApply, ReverseCurveStoresBothPihsAndStationsOnce) {
    TestUi ui;
    Project p = Tab({40, -10}, {500, 1000}, "Curva Reversa", ui);
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    auto exit = [](Project& pr, Ui& u, const std::string& f, const std::string& t) { ReverseFieldExit(pr, u, f, t); };
    Type(p, ui, exit, "aeraiorev1", "200");
    EXPECT_EQ(tab.Field("aetangrev1"), "72.794");
    EXPECT_EQ(tab.Field("aetangrev2"), "427.206");
    EXPECT_EQ(tab.Field("aeraiorev2"), "916.146");
    // The common point: T1 = 200 tan 20 past the first PIH at azimuth 40.
    EXPECT_EQ(tab.Field("lbptpcn"),
              "Norte: " + FormatField(FormatReal(1000 + 200 * std::tan(Rad(20)) * std::cos(Rad(40))), 15, 0, 3));
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 2), "200.000");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam2, 2), "916.146");
    EXPECT_EQ(p.pihgrid.Cell(pih::kCurveType, 3), "Curva Circular");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 3), "916.146");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam2, 3), "Reversa");
    EXPECT_EQ(tab.tree[1], "P2 - Curva Reversa - R1: 200.000 - R2: 916.146");
    EXPECT_EQ(Labels(p), (std::vector<std::string>{"PP", "PC", "PC", "PT", "PF"}));
    const int rows = p.estgrid.RowCount();

    // A radius that is no number keeps the focus with a message; nothing changes.
    tab.ParametroCurvaDigitado = true;
    tab.fields["aeraiorev1"] = "*";
    EXPECT_FALSE(ReverseFieldExit(p, ui, "aeraiorev1", "200.000"));
    EXPECT_EQ(ui.errors.back().text, "Raio inválido: \"*\".");
    // A first tangent beyond the next PIH is refused.
    Type(p, ui, exit, "aetangrev1", "500");
    ASSERT_FALSE(ui.logShows.empty());
    EXPECT_EQ(ui.logShows.back().lines.front(),
              "Erro -> A tangente da primeira curva excede a distância ao PIH seguinte na Curva Reversa do PIH P2.");
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 2), "200.000");
    EXPECT_EQ(p.estgrid.RowCount(), rows);
}

}  // namespace
}  // namespace vialtrix
