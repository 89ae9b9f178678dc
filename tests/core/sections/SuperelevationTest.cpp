// Superelevation per curve and per station.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/common/FileIO.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/sections/Superelevation.h"
#include "core/sections/SuperelevationDialog.h"
#include "support/CurveProjectFixture.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;

struct RateCase {
    long double R, emax, expected;
};
class SuperelevationRateTest : public ::testing::TestWithParam<RateCase> {};

// V 80, Rmin 230: e = emax (2 Rmin/R - Rmin²/R²), hundredths kept, rounded up.
// R 300: 8 × 0.94556 = 7.564 → 7.56 → 8.  R 400: 8 × 0.819375 = 6.555 → 6.55 → 7.
// R 460: 8 × 0.75 = 6.00 → 6.  R 3200 (= V²/2, still the formula): 8 × 0.13858 = 1.108 → 2.
// R 3201 > V²/2: 0.  R 200 < Rmin: emax.  R = Rmin with emax 10: 10 × 1 = 10.
INSTANTIATE_TEST_SUITE_P(Radii, SuperelevationRateTest,
                         ::testing::Values(RateCase{300, 8, 8}, RateCase{400, 8, 7}, RateCase{460, 8, 6},
                                           RateCase{3200, 8, 2}, RateCase{3201, 8, 0}, RateCase{200, 8, 8},
                                           RateCase{230, 10, 10}));
TEST_P(SuperelevationRateTest, FromRadius) {
    EXPECT_EQ(SuperelevationRate(GetParam().R, GetParam().emax, 80, 230), GetParam().expected);
}

TEST(RunOffAndRunOut, ByRotationSpeedAndRadius) {
    // V 80: minimum 40, ramp 0.5 %, K 14070. Axis rotation: 8 × 3.5 / 0.5 = 56 → 60;
    // about an edge: 8 × 7 / 0.5 = 112 → 120; K/R at R 300 is 46.9, below.
    EXPECT_EQ(RunOffLength("c", 8, 3.5, 300, 80), 60);
    EXPECT_EQ(RunOffLength("i", 8, 3.5, 400, 80), 120);
    EXPECT_EQ(RunOffLength("c", 8, 3.5, 400, 80), 60);
    // R 1000 > 800: 1000/9 + 1 = 112.1 → 113 → 120; K/R = 14.07.
    EXPECT_EQ(RunOffLength("c", 2, 3.5, 1000, 80), 120);
    // A speed between rows takes the higher row: 85 as 90 (minimum 50).
    EXPECT_EQ(RunOffLength("c", 2, 3.5, 2000, 85), 230);  // 2000/9 + 1 = 223.2 → 224 → 230
    EXPECT_EQ(RunOffLength("c", 1, 1, 5000, 45), 560);   // 5000/9 + 1 = 556.6 → 560
    EXPECT_EQ(RunOutLength(8, 2, 120), 30);
    EXPECT_EQ(RunOutLength(8, 2, 60), 20);  // 15 → 20
}

class SuperelevationProject : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vialtrix-superelev-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    // The crossfalls "left|right|state" of the station at progressiva p.
    static std::string At(const Project& p, int prog) {
        const int r = (prog - 800) / 10 + 1;
        return p.gridelevacao.Cell(3, r) + "|" + p.gridelevacao.Cell(4, r) + "|" + p.gridelevacao.Cell(5, r);
    }
    Project Calculated(const std::string& radius, bool rightTurn = true) {
        Project p = test::CircularCurveProject(folder_.string(), radius, rightTurn);
        FillSuperelevationCurveGrid(p);
        btncalcularClick(p, ui);
        return p;
    }
    fs::path folder_;
    TestUi ui;
};

TEST_F(SuperelevationProject, CircularCurveDiagramAndStations) {
    // R 300, rate 8, rotation width 3.5 with 0.07 drop (2 %): run-off 60, run-out
    // 60 × 2 / 8 = 15 → 20. A third of the run-off on the arc: full from 1020 to
    // 1180; level at 960 and 1240; normal at 940 and 1260.
    const Project p = Calculated("300.00000");
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(p.segrid.Cell(4, 1), "940.00000");
    EXPECT_EQ(p.segrid.Cell(5, 1), "960.00000");
    EXPECT_EQ(p.segrid.Cell(6, 1), "1240.00000");
    EXPECT_EQ(p.segrid.Cell(7, 1), "1260.00000");
    EXPECT_EQ(p.segrid.Cell(8, 1), "8.000");
    EXPECT_EQ(p.Elevacoes[0].DeslocEntrada, 1020);
    EXPECT_EQ(p.Elevacoes[0].DeslocSaida, 1180);
    EXPECT_TRUE(p.SuperElevacaoCalculada);
    // Right turn: the left side is the outer one.
    // 950: run-out halfway, the outer side at -(0.07 - 0.035) / 3.5 = -1 %.
    EXPECT_EQ(At(p, 950), "-1.00000|-2.00000|s");
    // 980: 8 × 20 / 60 = 2.66667 > 2: the whole section turns.
    EXPECT_EQ(At(p, 980), "2.66667 |-2.66667|s");
    EXPECT_EQ(At(p, 1100), "8.00000 |-8.00000|s");
    // 1200: 8 × (60 - 20) / 60 = 5.33333.
    EXPECT_EQ(At(p, 1200), "5.33333 |-5.33333|s");
    EXPECT_EQ(At(p, 1260), "-2.00000|-2.00000|n");
    EXPECT_EQ(At(p, 900), "-2.00000|-2.00000|n");
}

TEST_F(SuperelevationProject, LeftTurnRaisesTheRightSide) {
    const Project p = Calculated("300.00000", false);
    EXPECT_EQ(At(p, 950), "-2.00000|-1.00000|s");
    EXPECT_EQ(At(p, 980), "-2.66667|2.66667 |s");
}

TEST_F(SuperelevationProject, CurvesWithoutDiagramRaiseNoBox) {
    for (const char* radius : {"0.0000", "5000.000"}) {  // no radius; above V²/2
        const Project p = Calculated(radius);
        EXPECT_TRUE(ui.errors.empty()) << radius;
        EXPECT_EQ(p.segrid.Cell(4, 1), "") << radius;
        EXPECT_EQ(At(p, 1100), "-2.00000|-2.00000|n") << radius;
    }
    Project p = test::CircularCurveProject(folder_.string(), "300");
    p.pihgrid.SetCell(10, 2, "");  // a PIH without a curve
    FillSuperelevationCurveGrid(p);
    btncalcularClick(p, ui);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(At(p, 1100), "-2.00000|-2.00000|n");
}

TEST_F(SuperelevationProject, RefusedCurvesAreListedAndMarked) {
    // The left edge on the axis gives no rotation width.
    Project p = test::CircularCurveProject(folder_.string(), "300");
    WriteFileAtomically((folder_ / "CROWN.tpo").string(), test::CrownedTpoText(0, 0, "c"));
    FillSuperelevationCurveGrid(p);
    btncalcularClick(p, ui);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "Erro Calculo Super Elevação");
    EXPECT_NE(ui.errors[0].text.find("sem largura de giro"), std::string::npos) << ui.errors[0].text;
    EXPECT_NE(ui.errors[0].text.find("Super Elevação não calculada!"), std::string::npos);
    EXPECT_NE(p.segrid.Cell(15, 1).find("SuperElev Não Calculada"), std::string::npos);
    EXPECT_EQ(p.segrid.Cell(4, 1), "");
}

TEST(ApplySuperelevationToStations, StationInTheNextCurvesRunOutTakesItsValue) {
    // Two diagrams: 940..1260 and 1270..1590 (run-out 20, run-off 60, rate 8, 3.5 / 0.07).
    Project p;
    p.segrid.SetRowCount(3);
    p.segrid.SetCell(9, 1, "30");
    p.segrid.SetCell(9, 2, "30");
    for (long double shift : {0.0L, 330.0L}) {
        TElevacao d;
        d.LarguraGiro = 3.5L;
        d.Desnivel = 0.07L;
        d.CTA = 20;
        d.CTS = 60;
        d.SuperElevacao = 8;
        d.PAEntrada = 940 + shift, d.PNEntrada = 960 + shift, d.DeslocEntrada = 1020 + shift;
        d.DeslocSaida = 1180 + shift, d.PNSaida = 1240 + shift, d.PASaida = 1260 + shift;
        p.Elevacoes.push_back(d);
    }
    const int progs[] = {1240, 1280};
    p.gridelevacao.SetRowCount(3);
    for (int r = 1; r <= 2; ++r) {
        p.gridelevacao.SetCell(2, r, std::to_string(progs[r - 1]));
        p.gridelevacao.SetCell(3, r, "-2.00000");
        p.gridelevacao.SetCell(4, r, "-2.00000");
        p.gridelevacao.SetCell(5, r, "n");
    }
    ApplySuperelevationToStations(p);
    // 1240 is the first curve's level point; 1280 lies 10 m into the second's run-out:
    // -(0.07 - 0.07 × 10 / 20) / 3.5 = -1 %.
    EXPECT_EQ(p.gridelevacao.Cell(3, 1), "0.00000 ");
    EXPECT_EQ(p.gridelevacao.Cell(3, 2), "-1.00000");
    EXPECT_EQ(p.gridelevacao.Cell(5, 2), "s");
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

TEST_F(SuperelevationProject, DialogShowsTheCurveAndItsDiagram) {
    Project p = Calculated("300.00000");
    p.settings.editsuperelevperc = "8";
    const StringGrid before = p.segrid;
    const SuperelevationDialogData d = EditSuperelevation(p, 1);
    EXPECT_EQ(d.fields.at("edSE_TipoCurva"), "Curva Circular");
    EXPECT_EQ(d.fields.at("edSE_Raio"), "300.00000");
    EXPECT_EQ(d.fields.at("edSE_Comp_Trans"), "*");  // no spirals
    EXPECT_EQ(d.fields.at("edSE_Prog_FimCA"), "800.000");  // PP before the first curve
    EXPECT_EQ(d.fields.at("edSE_Prog_IniCP"), "1400.000");  // PF after the last
    EXPECT_EQ(d.fields.at("edIC"), "1000.000");
    EXPECT_EQ(d.fields.at("edPAEnt"), "940.00000");
    EXPECT_EQ(d.fields.at("edPASai"), "1260.00000");
    EXPECT_EQ(d.fields.at("edCTAE"), "20.00");
    EXPECT_EQ(d.fields.at("edCTSE"), "60.00");
    EXPECT_EQ(d.fields.at("edSuperElevCC"), "8.000");
    EXPECT_EQ(d.fields.at("edSuperElevMax"), "8");
    EXPECT_EQ(d.rgSuperElevCM, 0);
    // The deflection of the PIH: from north to north-east, 45° to the right.
    EXPECT_EQ(d.fields.at("edSE_Deflexao").substr(0, 4), "45°");
    EXPECT_EQ(p.segrid.RowCount(), before.RowCount());
}

}  // namespace
}  // namespace vialtrix
