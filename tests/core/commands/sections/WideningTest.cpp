// Widening per curve and per station.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/common/FileIO.h"
#include "core/common/TestUi.h"
#include "core/project/DesignCriteria.h"
#include "core/project/Project.h"
#include "core/commands/project/ProjectFile.h"
#include "core/commands/sections/ProjectCalculation.h"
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

// Every cell of a table, row by row, to see that a refused command left it as it was.
std::vector<std::string> CellsOf(const StringGrid& g) {
    std::vector<std::string> cells;
    for (int r = 0; r < g.RowCount(); ++r)
        for (int c = 0; c < g.ColCount(); ++c) cells.push_back(g.Cell(c, r));
    return cells;
}

// A design vehicle of the designer's own ("Definir Gabarito") with fields not given,
// as the page leaves them or a file holds them: the widening would take them as 0.
struct MissingVehicle {
    const char* name;
    const char* largura;  // the three fields as held
    const char* distanciaEixo;
    const char* balanco;
    const char* named;  // the fields the refusal names
};

class IncompleteVehicle : public WideningProject, public ::testing::WithParamInterface<MissingVehicle> {
protected:
    // The curve of R 300 with its superelevation and a widening of 0.70 for the
    // "Veículos CO", then the vehicle of the case.
    Project Calculated() {
        Project p = test::CircularCurveProject(folder_.string(), "300.00000");
        p.settings.editlargurafisica = "2.60";
        p.settings.editdistanciaeixo = "6.10";
        p.settings.editbalancodireito = "1.20";
        FillSuperelevationCurveGrid(p);
        btncalcularClick(p, ui);
        btncalclarguraClick(p, ui);
        EXPECT_TRUE(ui.errors.empty());
        EXPECT_EQ(p.slgrid.Cell(widening::kWidening, 1), "0.70");
        SetRadioGabarito(p, 2);
        const MissingVehicle& c = GetParam();
        p.settings.editlargurafisica = c.largura;
        p.settings.editdistanciaeixo = c.distanciaEixo;
        p.settings.editbalancodireito = c.balanco;
        p.ProjetoSalvo = true;
        p.volgrid.SetCell(1, 1, "kept");
        return p;
    }
    static std::string Problem(const char* named) {
        return std::string("O gabarito do veículo do projeto está incompleto: preencha ") + named +
               " em Configurações, \"Cálculo de Super Elevação e Super Largura\".";
    }
    // Nothing the calculations fill changed, nor the saved flag.
    static void ExpectUnchanged(const Project& before, const Project& after) {
        for (auto table : {&Project::slgrid, &Project::gridlargura, &Project::gridelevacao, &Project::segrid,
                           &Project::volgrid, &Project::estgrid})
            EXPECT_EQ(CellsOf(after.*table), CellsOf(before.*table));
        EXPECT_EQ(after.SecoesProjeto.size(), before.SecoesProjeto.size());
        EXPECT_EQ(after.SuperLarguraCalculada, before.SuperLarguraCalculada);
        EXPECT_TRUE(after.ProjetoSalvo);
    }
};

TEST_P(IncompleteVehicle, WideningIsRefusedNamingTheFields) {
    Project p = Calculated();
    const Project before = p;
    ui.errors.clear();
    btncalclarguraClick(p, ui);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "Erro Calculo Super Largura");
    EXPECT_EQ(ui.errors[0].text, Problem(GetParam().named) + "\r\nSuper Largura não calculada!");
    ExpectUnchanged(before, p);
}

TEST_P(IncompleteVehicle, ProjectCalculationWithWideningIsRefusedBeforeAnythingChanges) {
    Project p = Calculated();
    p.settings.checklargura = true;
    const Project before = p;
    const std::vector<std::string> refusal = {"Erro -> " + Problem(GetParam().named),
                                              "------> Impossível calcular a Super Largura sem o gabarito do veículo.",
                                              "------> Cálculo do Projeto Abortado. <------"};
    bcalcprojClick(p, ui);  // the button: its process ends showing the log
    ASSERT_EQ(ui.logShows.size(), 1u);
    EXPECT_EQ(ui.logShows[0].lines, refusal);
    ExpectUnchanged(before, p);
    SpeedButton4Click(p, ui);  // "Calcular Volume" runs the same calculation
    ASSERT_EQ(ui.logShows.size(), 2u);
    EXPECT_EQ(ui.logShows[1].lines, refusal);
    ExpectUnchanged(before, p);
    EXPECT_FALSE(CalculateProject(p, ui));  // as the cascades run it
    EXPECT_EQ(ui.Log().Lines(), refusal);
    ExpectUnchanged(before, p);

    // "Super Largura" unticked: the widening is not run again, the vehicle not needed.
    ui.Log().Clear();
    p.settings.checklargura = false;
    CalculateProject(p, ui);
    for (const std::string& line : ui.Log().Lines()) EXPECT_EQ(line.find("gabarito"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Widening, IncompleteVehicle,
    ::testing::Values(MissingVehicle{"AllEmptied", "", "", "",
                                     "Largura Física do Veículo (L), Distância entre eixos (E) e Balanço "
                                     "direito do veículo (F)"},
                      MissingVehicle{"WidthEmpty", "  ", "6.10", "1.20", "Largura Física do Veículo (L)"},
                      MissingVehicle{"TwoStarred", "2.60", "***************", "***************",
                                     "Distância entre eixos (E) e Balanço direito do veículo (F)"}),
    [](const ::testing::TestParamInfo<MissingVehicle>& info) { return std::string(info.param.name); });

// "Definir Gabarito" with its fields empty is saved as runs of "*" and opened again:
// the file opens, and the widening then names the fields to fill rather than giving
// no widening on every curve.
TEST_F(WideningProject, StarredVehicleOfASavedProjectOpensAndRefusesTheWidening) {
    Project p = test::CircularCurveProject(folder_.string(), "70.00000");
    SetRadioGabarito(p, 2);
    p.ArquivoProjeto = (folder_ / "Gabarito.prj").string();
    ASSERT_TRUE(WriteProjectFile(p, ui));
    // Read back as text: GABAR, the item index at column 6, three fields of fifteen "*"
    // at columns 8, 24 and 40.
    const std::string text = ReadFileBytes(p.ArquivoProjeto);
    const size_t at = text.find("\nGABAR");
    ASSERT_NE(at, std::string::npos);
    const std::string stars(15, '*');
    EXPECT_EQ(text.substr(at + 1, 56), "GABAR2 " + stars + " " + stars + " " + stars + "\r\n");

    Project reopened;
    reopened.ArquivoProjeto = p.ArquivoProjeto;
    ASSERT_TRUE(ReadProjectFile(reopened, ui));
    EXPECT_EQ(reopened.settings.radiogabarito, 2);
    EXPECT_EQ(reopened.settings.editdistanciaeixo, stars);
    FillSuperelevationCurveGrid(reopened);
    btncalcularClick(reopened, ui);
    ASSERT_TRUE(reopened.SuperElevacaoCalculadaNaSessao);
    const std::vector<std::string> slgrid = CellsOf(reopened.slgrid);
    ui.errors.clear();
    btncalclarguraClick(reopened, ui);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].text,
              "O gabarito do veículo do projeto está incompleto: preencha Largura Física do Veículo (L), Distância "
              "entre eixos (E) e Balanço direito do veículo (F) em Configurações, \"Cálculo de Super Elevação e "
              "Super Largura\".\r\nSuper Largura não calculada!");
    EXPECT_EQ(CellsOf(reopened.slgrid), slgrid);
    EXPECT_FALSE(reopened.SuperLarguraCalculada);
}

}  // namespace
}  // namespace vialtrix
