// Widening per curve and per station.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/commands/sections/Superelevation.h"
#include "core/commands/sections/Widening.h"
#include "core/tables/StationColumns.h"
#include "core/tables/WideningColumns.h"
#include "core/tables/WidthColumns.h"
#include "support/CurveProjectFixture.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;

TEST(WideningFormula, ClearanceByWidthAndRoundingUp) {
    // "Veículos CO" (U 2.60, E 6.10, F 1.20), V 60, R 200, LB 7.00:
    // 2 (2.60 + 37.21/400 + 0.90) + (√(40000 + 16.08) - 200) + 60 / (10 √200) - 7
    // = 7.18605 + 0.04020 + 0.42426 - 7 = 0.6505 → 0.70.
    EXPECT_EQ(WideningFormula(7.00L, 60, 200, 1.20L, 6.10L, 2.60L), 0.7L);
    // The clearance alone moves S by twice its change: LB 6.90 takes 0.60 (not 0.90):
    // 7.18605 - 0.6 + 0.04020 + 0.42426 - 6.9 = 0.1505 → 0.20; LB 6.80 takes 0.75:
    // 7.18605 - 0.3 + 0.46446 - 6.8 = 0.5505 → 0.60.
    EXPECT_EQ(WideningFormula(6.90L, 60, 200, 1.20L, 6.10L, 2.60L), 0.2L);
    EXPECT_EQ(WideningFormula(6.80L, 60, 200, 1.20L, 6.10L, 2.60L), 0.6L);
    // A wide platform needs none: never negative.
    EXPECT_EQ(WideningFormula(20, 60, 200, 1.20L, 6.10L, 2.60L), 0);
    EXPECT_EQ(WideningFormula(7, 60, 0, 1.20L, 6.10L, 2.60L), 0);  // no radius
}

class WideningProject : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vialtrix-widening-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    static std::string At(const Project& p, int prog) {
        const int r = (prog - 800) / 10 + 1;
        return p.gridlargura.Cell(width::kLeft, r) + "|" + p.gridlargura.Cell(width::kRight, r) + "|" +
               p.gridlargura.Cell(width::kState, r);
    }
    // The circular curve of R 300 (diagram 940 / 1020 / 1180 / 1260) with a widening of 0.70.
    Project Widened(int distribution) {
        Project p = test::CircularCurveProject(folder_.string(), "300.00000");
        p.settings.groupsimetriasl = distribution;
        FillSuperelevationCurveGrid(p);
        btncalcularClick(p, ui);
        FillWideningCurveGrid(p);
        FillWidthGrid(p);
        p.slgrid.SetCell(widening::kWidening, 1, "0.70");
        DistributeWidening(p);
        return p;
    }
    fs::path folder_;
    TestUi ui;
};

TEST_F(WideningProject, SymmetricDistribution) {
    const Project p = Widened(0);
    // Half of 0.70 on each side over 940 .. 1020 (80 m) and 1180 .. 1260.
    EXPECT_EQ(At(p, 940), "3.500|3.500|nn");
    EXPECT_EQ(At(p, 980), "3.675|3.675|se");  // 3.5 + 0.35 × 40 / 80
    EXPECT_EQ(At(p, 1020), "3.850|3.850|se");
    EXPECT_EQ(At(p, 1100), "3.850|3.850|sm");
    EXPECT_EQ(At(p, 1180), "3.850|3.850|ss");
    EXPECT_EQ(At(p, 1220), "3.675|3.675|ss");
    EXPECT_EQ(At(p, 1260), "3.500|3.500|nn");
    EXPECT_EQ(p.slgrid.Cell(widening::kP1, 1), "940");
    EXPECT_EQ(p.slgrid.Cell(widening::kP4, 1), "1260");
}

TEST_F(WideningProject, AsymmetricDistributionWidensTheInnerSide) {
    // A right turn (positive deflection): only the right width grows, by the whole S.
    const Project p = Widened(1);
    EXPECT_EQ(At(p, 980), "3.500|3.850|se");
    EXPECT_EQ(At(p, 1100), "3.500|4.200|sm");
}

TEST_F(WideningProject, RefilledWidthsKeepNothingOfTheRowsBefore) {
    // A widened row, a stale cell beyond the table's columns and a stale label: filled
    // again from the template, the row holds the station's label and 3.5 m on each side.
    Project p = Widened(0);
    const int r = (1100 - 800) / 10 + 1;
    p.gridlargura.SetCell(width::kColumns, r, "velho");
    p.gridlargura.SetCell(width::kLabel, r, "velho");
    FillWidthGrid(p);
    EXPECT_EQ(At(p, 1100), "3.500|3.500|nn");
    EXPECT_EQ(p.gridlargura.Cell(width::kLabel, r), p.estgrid.Cell(est::kLabel, r));
    EXPECT_EQ(p.gridlargura.Cell(width::kColumns, r), "");
}

TEST_F(WideningProject, CommandComputesTheCurvesWidening) {
    Project p = test::CircularCurveProject(folder_.string(), "300.00000");
    p.settings.editlargurafisica = "2.60";
    p.settings.editdistanciaeixo = "6.10";
    p.settings.editbalancodireito = "1.20";
    btncalclarguraClick(p, ui);  // no superelevation yet: says so, changes nothing
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "Erro Calculo Super Largura");
    EXPECT_FALSE(p.SuperLarguraCalculada);
    FillSuperelevationCurveGrid(p);
    btncalcularClick(p, ui);
    btncalclarguraClick(p, ui);
    EXPECT_EQ(ui.errors.size(), 1u);
    EXPECT_TRUE(p.SuperLarguraCalculada);
    // LB 7.00, V 80, R 300: 2 (2.60 + 37.21/600 + 0.90) + (√(90000 + 16.08) - 300)
    // + 80 / (10 √300) - 7 = 7.12403 + 0.02680 + 0.46188 - 7 = 0.6127 → 0.70.
    EXPECT_EQ(p.slgrid.Cell(widening::kWidening, 1), "0.70");
    EXPECT_EQ(At(p, 1100), "3.850|3.850|sm");
}

}  // namespace
}  // namespace vialtrix
