// Superelevation per curve and per station.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/commands/sections/Superelevation.h"
#include "core/commands/sections/SuperelevationDialog.h"
#include "core/commands/sections/Widening.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "core/tables/WideningColumns.h"
#include "core/tables/WidthColumns.h"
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
    EXPECT_EQ(RunOffLength("c", 1, 1, 5000, 45), 560);    // 5000/9 + 1 = 556.6 → 560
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
        return p.gridelevacao.Cell(crossfall::kLeft, r) + "|" + p.gridelevacao.Cell(crossfall::kRight, r) + "|" +
               p.gridelevacao.Cell(crossfall::kState, r);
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
    EXPECT_EQ(p.segrid.Cell(se::kPaEntrada, 1), "940.00000");
    EXPECT_EQ(p.segrid.Cell(se::kPnEntrada, 1), "960.00000");
    EXPECT_EQ(p.segrid.Cell(se::kPnSaida, 1), "1240.00000");
    EXPECT_EQ(p.segrid.Cell(se::kPaSaida, 1), "1260.00000");
    EXPECT_EQ(p.segrid.Cell(se::kRate, 1), "8.000");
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
        EXPECT_EQ(p.segrid.Cell(se::kPaEntrada, 1), "") << radius;
        EXPECT_EQ(At(p, 1100), "-2.00000|-2.00000|n") << radius;
    }
    Project p = test::CircularCurveProject(folder_.string(), "300");
    p.pihgrid.SetCell(pih::kCurveType, 2, "");  // a PIH without a curve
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
    EXPECT_NE(p.segrid.Cell(se::kStatus, 1).find("SuperElev Não Calculada"), std::string::npos);
    EXPECT_EQ(p.segrid.Cell(se::kPaEntrada, 1), "");
}

// A curve whose template is not read names the file looked for and why: not there,
// of an older version, or refused for the value it holds.
TEST_F(SuperelevationProject, UnreadTemplateNamesItsFileAndTheReason) {
    const std::string path = (folder_ / "CROWN.tpo").string();
    const struct {
        const char* what;
        std::function<void()> spoil;
        std::string says;
        const char* cell;
    } cases[] = {
        {"missing", [&] { fs::remove(path); },
         "Arquivo de seção tipo " + path + " Não encontrado.\r   Curva 1 (2) - Estaca:",
         "SuperElev Não Calculada. Seção tipo não encontrada."},
        {"older",
         [&] {
             std::string t = ReadFileBytes(path);
             WriteFileAtomically(path, "! Secao Tipo Versao 2.0" + t.substr(t.find('\r')));
         },
         "Arquivo de seção tipo " + path + " de versão anterior.\r   Curva 1 (2) - Estaca:",
         "SuperElev Não Calculada. Seção tipo recusada."},
        {"refused",
         [&] {
             std::string t = ReadFileBytes(path);
             t.replace(t.find("\n* ") + 3, 15, "1e308          ");
             WriteFileAtomically(path, t);
         },
         "Erro no arquivo de seção tipo \"" + path + "\", linha 5: o valor 1e308 está fora do intervalo aceito",
         "SuperElev Não Calculada. Seção tipo recusada."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Project p = test::CircularCurveProject(folder_.string(), "300");
        c.spoil();
        FillSuperelevationCurveGrid(p);
        ui.errors.clear();
        btncalcularClick(p, ui);
        ASSERT_EQ(ui.errors.size(), 1u);
        EXPECT_NE(ui.errors[0].text.find(c.says), std::string::npos) << ui.errors[0].text;
        EXPECT_EQ(p.segrid.Cell(se::kStatus, 1), c.cell);
    }
}

TEST(ApplySuperelevationToStations, StationInTheNextCurvesRunOutTakesItsValue) {
    // Two diagrams: 940..1260 and 1270..1590 (run-out 20, run-off 60, rate 8, 3.5 / 0.07).
    Project p;
    p.segrid.SetRowCount(3);
    p.segrid.SetCell(se::kDeflection, 1, "30");
    p.segrid.SetCell(se::kDeflection, 2, "30");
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
        p.gridelevacao.SetCell(crossfall::kProgressiva, r, std::to_string(progs[r - 1]));
        p.gridelevacao.SetCell(crossfall::kLeft, r, "-2.00000");
        p.gridelevacao.SetCell(crossfall::kRight, r, "-2.00000");
        p.gridelevacao.SetCell(crossfall::kState, r, "n");
    }
    ApplySuperelevationToStations(p);
    // 1240 is the first curve's level point; 1280 lies 10 m into the second's run-out:
    // -(0.07 - 0.07 × 10 / 20) / 3.5 = -1 %.
    EXPECT_EQ(p.gridelevacao.Cell(crossfall::kLeft, 1), "0.00000 ");
    EXPECT_EQ(p.gridelevacao.Cell(crossfall::kLeft, 2), "-1.00000");
    EXPECT_EQ(p.gridelevacao.Cell(crossfall::kState, 2), "s");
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
    EXPECT_EQ(d.fields.at("edSE_Comp_Trans"), "*");         // no spirals
    EXPECT_EQ(d.fields.at("edSE_Prog_FimCA"), "800.000");   // PP before the first curve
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

namespace vialtrix {
namespace {

// Curves placed by their key stations on a road staked every 10 m from 0 to 2000,
// with the 7 m crowned template of the circular-curve project (2 %, about the axis),
// 80 km/h, Rmin 230, 8 %.
struct CurveAt {
    const char* type;
    const char* radius;
    int start, circularStart, circularEnd, end;  // TS (or PC), SC, CS, ST (or PT)
    bool rightTurn;
    const char* radius2 = "";  // the second radius of a compound curve
};

class SuperelevationRoad : public SuperelevationProject {
protected:
    Project Calculated(std::initializer_list<CurveAt> curves) {
        Project p = test::CircularCurveProject(folder_.string(), "300");  // settings and the template
        const int n = static_cast<int>(curves.size());
        p.pihgrid.SetRowCount(n + 3);
        for (int r = 1; r <= n + 2; ++r)
            for (int c = 0; c < p.pihgrid.ColCount(); ++c) p.pihgrid.SetCell(c, r, "");
        p.estgrid.SetRowCount(202);
        for (int r = 1; r <= 201; ++r) {
            const int prog = 10 * (r - 1);
            p.estgrid.SetCell(est::kIndex, r, std::to_string(r));
            p.estgrid.SetCell(est::kLabel, r, std::to_string(prog / 20) + (prog % 20 ? "+10.000" : ""));
            p.estgrid.SetCell(est::kDescription, r, "");
            p.estgrid.SetCell(est::kProgressiva, r, std::to_string(prog) + ".000");
            p.estgrid.SetCell(est::kTemplate, r, r == 1 ? templateName : "");
            p.estgrid.SetCell(est::kPihIndex, r, "-1");
        }
        p.estgrid.SetCell(est::kDescription, 1, "PP");
        p.estgrid.SetCell(est::kDescription, 201, "PF");
        int pih = 2;
        for (const CurveAt& c : curves) {
            p.pihgrid.SetCell(pih::kName, pih, std::to_string(pih));
            p.pihgrid.SetCell(pih::kCurveType, pih, c.type);
            p.pihgrid.SetCell(pih::kParam1, pih, c.radius);
            const bool spirals = c.circularStart > c.start;
            const bool single = std::string_view(c.type).starts_with("Espiral");  // radius: its length
            p.pihgrid.SetCell(pih::kParam2, pih, c.radius2);
            if (spirals) {
                p.pihgrid.SetCell(pih::kParam2, pih, std::to_string(c.circularStart - c.start));
                p.pihgrid.SetCell(pih::kParam3, pih, std::to_string(c.end - c.circularEnd));
            }
            for (int prog = c.start; prog <= c.end; prog += 10)
                p.estgrid.SetCell(est::kPihIndex, prog / 10 + 1, std::to_string(pih));
            auto label = [&](int prog, const char* text) { p.estgrid.SetCell(est::kDescription, prog / 10 + 1, text); };
            // Each end by its own spiral: a circular-spiral curve has PC, CS and ST.
            const bool spiralOut = c.circularEnd < c.end;
            label(c.start, spirals || single ? "TS" : "PC");
            if (spirals) label(c.circularStart, "SC");
            if (spiralOut) label(c.circularEnd, "CS");
            label(c.end, spiralOut || single ? "ST" : "PT");
            ++pih;
        }
        FillSuperelevationCurveGrid(p);
        pih = 2;
        for (const CurveAt& c : curves) p.segrid.SetCell(se::kDeflection, pih++ - 1, c.rightTurn ? "30" : "-30");
        btncalcularClick(p, ui);
        return p;
    }
    // PA Entrada, PN Entrada, PN Saída and PA Saída of segrid row r.
    static std::string Run(const Project& p, int r) {
        return p.segrid.Cell(se::kPaEntrada, r) + " " + p.segrid.Cell(se::kPnEntrada, r) + " " +
               p.segrid.Cell(se::kPnSaida, r) + " " + p.segrid.Cell(se::kPaSaida, r);
    }
    // Left and right crossfall (%) of the station at progressiva `prog`.
    static std::pair<double, double> At(const Project& p, int prog) {
        const int r = prog / 10 + 1;
        return {static_cast<double>(StrToFloatDot(p.gridelevacao.Cell(crossfall::kLeft, r))),
                static_cast<double>(StrToFloatDot(p.gridelevacao.Cell(crossfall::kRight, r)))};
    }
    // The largest change of crossfall (% per metre) between neighbouring stations on
    // either side over [from, to].
    static double SteepestChange(const Project& p, int from, int to) {
        double steepest = 0;
        for (int prog = from; prog < to; prog += 10) {
            const auto a = At(p, prog), b = At(p, prog + 10);
            steepest = std::max({steepest, std::fabs(b.first - a.first) / 10, std::fabs(b.second - a.second) / 10});
        }
        return steepest;
    }

    std::string templateName = "CROWN";
};

TEST_F(SuperelevationRoad, SpiralCurvesHoldFullSuperelevationOverTheWholeArc) {
    // R 300: rate 8, run-off 60, run-out 20 (as the circular curve above).
    {
        // Spirals of 40 m, shorter than the run-off: it ends at the SC (1040) and
        // starts again at the CS (1160); its first 20 m lie on the tangent before the
        // TS. Level at 1040 - 60 = 980, normal crown at 960; mirrored: 1220, 1240.
        const Project p = Calculated({{"Curva de Transição", "300", 1000, 1040, 1160, 1200, true}});
        EXPECT_EQ(Run(p, 1), "960.00000 980.00000 1220.00000 1240.00000");
        for (int prog = 1040; prog <= 1160; prog += 10) EXPECT_EQ(At(p, prog), std::make_pair(8.0, -8.0)) << prog;
        // TS: 8 × (1000 - 980) / 60 = 2.66667; 1030: 8 × 50 / 60 = 6.66667.
        EXPECT_NEAR(At(p, 1000).first, 2.66667, 1e-9);
        EXPECT_NEAR(At(p, 1030).first, 6.66667, 1e-9);
        EXPECT_NEAR(At(p, 1030).second, -6.66667, 1e-9);
    }
    {
        // Spirals of 80 m, longer than the run-off: level at the TS (1000), full from
        // 1060, within the spiral, to 1140; normal crown at 980 and 1220.
        const Project p = Calculated({{"Curva de Transição", "300", 1000, 1080, 1120, 1200, true}});
        EXPECT_EQ(Run(p, 1), "980.00000 1000.00000 1200.00000 1220.00000");
        for (int prog = 1060; prog <= 1140; prog += 10) EXPECT_EQ(At(p, prog), std::make_pair(8.0, -8.0)) << prog;
    }
}

TEST_F(SuperelevationRoad, OverlappingRunsOfOppositeCurvesPassThroughLevel) {
    // Two circular curves R 300 (8 %, run-off 60, run-out 20), a third of each run-off
    // on the arc: A to the right, PC 1000 PT 1200, full until 1180, own run 940..1260;
    // B to the left, PC 1300 PT 1500, full from 1320, own run 1240..1560. The runs
    // overlap: the left side passes linearly from +8 at 1180 to -8 at 1320 (16 % over
    // 140 m, 0.11429 %/m), level at 1180 + 140 × 8 / 16 = 1250, where A's run ends
    // and B's begins.
    const Project p = Calculated({{"Curva Circular", "300", 1000, 1000, 1200, 1200, true},
                                  {"Curva Circular", "300", 1300, 1300, 1500, 1500, false}});
    EXPECT_TRUE(ui.logShows.empty());
    EXPECT_EQ(Run(p, 1), "940.00000 960.00000 1250.00000 1250.00000");
    EXPECT_EQ(Run(p, 2), "1250.00000 1250.00000 1540.00000 1560.00000");
    EXPECT_EQ(p.segrid.Cell(se::kStatus, 1), "");
    EXPECT_EQ(At(p, 1180), std::make_pair(8.0, -8.0));
    // 1200: 8 - 16 × 20 / 140 = 5.71429; 1300: 8 - 16 × 120 / 140 = -5.71429.
    EXPECT_NEAR(At(p, 1200).first, 5.71429, 1e-9);
    EXPECT_NEAR(At(p, 1200).second, -5.71429, 1e-9);
    EXPECT_EQ(At(p, 1250), std::make_pair(0.0, 0.0));
    EXPECT_EQ(p.gridelevacao.Cell(crossfall::kState, 126), "s");
    EXPECT_NEAR(At(p, 1300).first, -5.71429, 1e-9);
    EXPECT_NEAR(At(p, 1300).second, 5.71429, 1e-9);
    EXPECT_EQ(At(p, 1320), std::make_pair(-8.0, 8.0));
    // No faster than the run-off itself: 8 % over 60 m, 0.13333 %/m.
    EXPECT_LE(SteepestChange(p, 900, 1600), 8.0 / 60 + 1e-6);  // cells keep 5 decimals
    // The run-out before A and after B is as a lone curve's.
    EXPECT_EQ(At(p, 950), std::make_pair(-1.0, -2.0));
}

TEST_F(SuperelevationRoad, OverlappingRunsOfCurvesTurningTheSameWayKeepTheOuterSideRaised) {
    // A as above (full 8 % until 1180); B to the right too, R 400: rate 7, run-off
    // 7 × 3.5 / 0.5 = 49 → 50, run-out 50 × 2 / 7 = 14.3 → 20, full from
    // 1300 + 50 / 3 = 1316.667, own run from 1246.667, before A's ends (1260). The left
    // side goes from 8 to 7 over 136.667 m, never back to the crown: at 1250,
    // 8 - 70 / 136.667 = 7.48780. The runs meet half way, at 1248.33333.
    const Project p = Calculated({{"Curva Circular", "300", 1000, 1000, 1200, 1200, true},
                                  {"Curva Circular", "400", 1300, 1300, 1500, 1500, true}});
    EXPECT_EQ(p.segrid.Cell(se::kPaSaida, 1), "1248.33333");
    EXPECT_EQ(p.segrid.Cell(se::kPaEntrada, 2), "1248.33333");
    EXPECT_NEAR(At(p, 1250).first, 7.48780, 1e-9);
    EXPECT_NEAR(At(p, 1250).second, -7.48780, 1e-9);
    for (int prog = 1180; prog <= 1320; prog += 10) EXPECT_GE(At(p, prog).first, 7.0) << prog;
    EXPECT_TRUE(ui.Log().Lines().empty());
}

TEST_F(SuperelevationRoad, TangentTooShortForTheJoinedRampIsMarkedAndLogged) {
    // A right, PC 1000 PT 1200 (full until 1180); B left, PC 1220 PT 1420 (full from
    // 1240): 16 % over 60 m raises an edge 16 × 3.5 / 60 = 0.933 % against the axis,
    // above the 0.50 % allowed at 80 km/h.
    const Project p = Calculated({{"Curva Circular", "300", 1000, 1000, 1200, 1200, true},
                                  {"Curva Circular", "300", 1220, 1220, 1420, 1420, false}});
    EXPECT_NE(p.segrid.Cell(se::kStatus, 1).find("Tangente curta"), std::string::npos) << p.segrid.Cell(se::kStatus, 1);
    EXPECT_NE(p.segrid.Cell(se::kStatus, 1).find("PIH 3"), std::string::npos);
    EXPECT_NE(p.segrid.Cell(se::kStatus, 2).find("PIH 2"), std::string::npos) << p.segrid.Cell(se::kStatus, 2);
    ASSERT_EQ(ui.logShows.size(), 1u);  // the log is shown at the end of the command
    const std::vector<std::string>& log = ui.logShows[0].lines;
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("PIH 2 e PIH 3"), std::string::npos) << log[1];
    // Still the straight line through level: 1210 is level (1180 + 60 × 8 / 16).
    EXPECT_EQ(At(p, 1210), std::make_pair(0.0, 0.0));
    EXPECT_NEAR(At(p, 1200).first, 8 - 16.0 * 20 / 60, 1e-5);
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

TEST_F(SuperelevationRoad, CompoundCurveTakesTheRateAndWideningOfItsSharpestArc) {
    // R1 600 would give 8 × (460 / 600 - 230² / 600²) = 4.958 → 4.95 → 5 %; the arc of
    // R2 250 needs 8 × (460 / 250 - 230² / 250²) = 7.949 → 7.94 → 8 %.
    Project p = Calculated({{"Curva Composta (2 Centros)", "600", 1000, 1000, 1200, 1200, true, "250"}});
    EXPECT_EQ(p.segrid.Cell(se::kRate, 1), "8.000");
    EXPECT_EQ(At(p, 1100), std::make_pair(8.0, -8.0));
    // Widening for the CO vehicle on the 7 m platform at 80 km/h: with R 600,
    // 2 (2.60 + 37.21 / 1200 + 0.90) + (√(360000 + 16.08) - 600) + 80 / (10 √600) - 7
    // = 7.06202 + 0.01340 + 0.32660 - 7 = 0.402 → 0.50; with R 250,
    // 2 (2.60 + 37.21 / 500 + 0.90) + (√(62500 + 16.08) - 250) + 80 / (10 √250) - 7
    // = 7.14884 + 0.03216 + 0.50596 - 7 = 0.687 → 0.70.
    p.settings.editlargurafisica = "2.60";
    p.settings.editdistanciaeixo = "6.10";
    p.settings.editbalancodireito = "1.20";
    btncalclarguraClick(p, ui);
    EXPECT_EQ(p.slgrid.Cell(widening::kWidening, 1), "0.70");
    // The arcs meet the tangents: the widening grows along the run as on a circular
    // curve (rate 8: run-off 60, run-out 20; 940 .. 1020), half on each side, not
    // all at once at the PC. 980: 3.5 + 0.35 × 40 / 80.
    auto widths = [&](int prog) {
        return p.gridlargura.Cell(width::kLeft, prog / 10 + 1) + "|" + p.gridlargura.Cell(width::kState, prog / 10 + 1);
    };
    EXPECT_EQ(widths(940), "3.500|nn");
    EXPECT_EQ(widths(980), "3.675|se");
    EXPECT_EQ(widths(1100), "3.850|sm");
    EXPECT_EQ(widths(1220), "3.675|ss");
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

TEST_F(SuperelevationRoad, PlatformOnOneSideOfTheAxisTurnsOverItsWholeWidth) {
    // The left edge on the axis: the right edge takes the axis point's place, so the
    // platform turns over 7 m with a drop of 0.14 (2 %). R 300, 8 %: run-off
    // 8 × 7 / 0.5 = 112 → 120 m, run-out 120 × 2 / 8 = 30 m; a third of the run-off
    // on the arc: full from 1040, level at 920, normal crown at 890.
    auto point = [](const char* x, const char* y, const char* code) {
        std::string line = std::string("* ") + x;
        line.resize(17, ' ');
        line += y;
        line.resize(33, ' ');
        line += "P";
        line.resize(49, ' ');
        return line + code + "\r\n";
    };
    std::string text = test::CrownedTpoText(3.5, 0.07L, "c");
    const std::string platform = point("-3.5", "-0.07", "-2") + point("0", "0", "0") + point("3.5", "-0.07", "2");
    ASSERT_NE(text.find(platform), std::string::npos);
    text.replace(text.find(platform), platform.size(),
                 point("0", "0", "-2") + point("0", "0", "0") + point("7", "-0.14", "2"));
    WriteFileAtomically((folder_ / "ONESIDE.tpo").string(), text);
    templateName = "ONESIDE";
    const Project p = Calculated({{"Curva Circular", "300", 1000, 1000, 1200, 1200, true}});
    EXPECT_TRUE(ui.errors.empty()) << (ui.errors.empty() ? "" : ui.errors[0].text);
    EXPECT_EQ(p.Elevacoes[0].LarguraGiro, 7);
    EXPECT_NEAR(static_cast<double>(p.Elevacoes[0].Desnivel), 0.14, 1e-12);
    EXPECT_EQ(p.Elevacoes[0].CTS, 120);
    EXPECT_EQ(p.Elevacoes[0].CTA, 30);
    EXPECT_EQ(p.segrid.Cell(se::kPaEntrada, 1), "890.00000");
    EXPECT_EQ(p.segrid.Cell(se::kPnEntrada, 1), "920.00000");
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

// A curve's diagram laid from its key points (run-off CTS, run-out CTA) within a road
// from 0 to 2000.
struct LayCase {
    const char* what;
    CurveKeyPoints keys;  // found, firstRow, startRow, start, circularStart, circularEnd, end
    SharpEnd sharp;
    long double CTS, CTA;
    long double PA, PN, full, fullEnd, PNout, PAout;  // expected
    bool shortenedEntry, shortenedExit;
};
class DiagramLayTest : public ::testing::TestWithParam<LayCase> {};

INSTANTIATE_TEST_SUITE_P(Curves, DiagramLayTest,
                         ::testing::Values(
                             // Entry spiral TS 1000, ST 1200, run-off 80, run-out 20: level at the TS, full
                             // from 1080 to the sharp end, the run-off down on the tangent after it.
                             LayCase{"entry spiral",
                                     {true, 0, 0, 1000, 1000, 1000, 1200},
                                     SharpEnd::End,
                                     80,
                                     20,
                                     980,
                                     1000,
                                     1080,
                                     1200,
                                     1280,
                                     1300,
                                     false,
                                     false},
                             // Its mirror: full from the TS, down to level at the ST.
                             LayCase{"exit spiral",
                                     {true, 0, 0, 1000, 1000, 1000, 1200},
                                     SharpEnd::Start,
                                     80,
                                     20,
                                     900,
                                     920,
                                     1000,
                                     1120,
                                     1200,
                                     1220,
                                     false,
                                     false},
                             // A spiral of 100 m, shorter than its run-off of 150 (run-out 40): full only at
                             // the sharp end, 50 m of the run-off on the tangent before the TS.
                             LayCase{"short entry spiral",
                                     {true, 0, 0, 1000, 1000, 1000, 1100},
                                     SharpEnd::End,
                                     150,
                                     40,
                                     910,
                                     950,
                                     1100,
                                     1100,
                                     1250,
                                     1290,
                                     false,
                                     false},
                             // Circular PC 20, PT 300, run-off 60 (a third on the arc), run-out 20: the run
                             // would leave the crown at -40; moved forward by 40 it leaves it at the road's
                             // first station, level at 20, full at 80.
                             LayCase{"circular near the start",
                                     {true, 0, 0, 20, 20, 300, 300},
                                     SharpEnd::None,
                                     60,
                                     20,
                                     0,
                                     20,
                                     80,
                                     280,
                                     340,
                                     360,
                                     false,
                                     false},
                             // PC 10, PT 70: full only from 30 to 50. Moved by 50 the run would pass 50: it
                             // ends there, its 80 m shrunk to 50 in proportion, level at 50 × 20 / 80 = 12.5.
                             LayCase{"short circular at the start",
                                     {true, 0, 0, 10, 10, 70, 70},
                                     SharpEnd::None,
                                     60,
                                     20,
                                     0,
                                     12.5L,
                                     50,
                                     50,
                                     110,
                                     130,
                                     true,
                                     false},
                             // The mirror at the road's last station: PC 1910, PT 1990, full 1930 to 1970,
                             // back to the crown at 2050; moved back by 50 it would pass 1930: 70 m left
                             // for 80, level at 2000 - 70 × 20 / 80 = 1982.5.
                             LayCase{"short circular at the end",
                                     {true, 0, 0, 1910, 1910, 1990, 1990},
                                     SharpEnd::None,
                                     60,
                                     20,
                                     1850,
                                     1870,
                                     1930,
                                     1930,
                                     1982.5L,
                                     2000,
                                     false,
                                     true}));

TEST_P(DiagramLayTest, FullSuperelevationAndRunWithinTheRoad) {
    const LayCase& c = GetParam();
    TElevacao d;
    d.CTS = c.CTS;
    d.CTA = c.CTA;
    PlaceFullSuperelevation(WithSharpEnd(c.keys, c.sharp), c.sharp, d);
    const ShortenedEnds shortened = LayWithinRoad(d, 0, 2000);
    const long double got[] = {d.PAEntrada, d.PNEntrada, d.DeslocEntrada, d.DeslocSaida, d.PNSaida, d.PASaida};
    const long double expected[] = {c.PA, c.PN, c.full, c.fullEnd, c.PNout, c.PAout};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(static_cast<double>(got[i]), static_cast<double>(expected[i]), 1e-9) << c.what << " point " << i;
    EXPECT_EQ(shortened.entry, c.shortenedEntry) << c.what;
    EXPECT_EQ(shortened.exit, c.shortenedExit) << c.what;
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

TEST_F(SuperelevationRoad, SingleSpiralsAreSuperelevatedAndWidenedFullyAtTheirSharpEnd) {
    // Spirals of 200 m turning 30°: radius 200 / (2 × 0.523599) = 190.986 at the sharp
    // end, below Rmin: 8 %. Run-off max(40, 8 × 3.5 / 0.5 = 56, 14070 / 190.986 = 73.7)
    // → 80, run-out 80 × 2 / 8 = 20.
    //   entry spiral to the right, TS 1000, ST 1200: level at the TS, full from 1080 to
    //   the ST, level again at 1280, normal crown at 980 and 1300;
    //   exit spiral to the left, TS 1500, ST 1700: normal crown at 1400, level at 1420,
    //   full from the TS to 1620, level at the ST, normal crown at 1720.
    Project p = Calculated({{"Espiral de Entrada", "200", 1000, 1000, 1000, 1200, true},
                            {"Espiral de Saida", "200", 1500, 1500, 1500, 1700, false}});
    EXPECT_EQ(Run(p, 1), "980.00000 1000.00000 1280.00000 1300.00000");
    EXPECT_EQ(Run(p, 2), "1400.00000 1420.00000 1700.00000 1720.00000");
    const struct {
        int prog;
        double left, right;
    } crossfalls[] = {
        {1040, 4, -4},   // 8 × 40 / 80
        {1200, 8, -8},   // the entry spiral's sharp end
        {1240, 4, -4},   // 8 × (1280 - 1240) / 80
        {1290, -1, -2},  // the left side half way back to the crown: -2 × 10 / 20
        {1460, -4, 4},   // 8 × (1460 - 1420) / 80, the right side outside
        {1500, -8, 8},   // the exit spiral's sharp end
        {1660, -4, 4},   // 8 × (1700 - 1660) / 80
    };
    for (const auto& c : crossfalls) EXPECT_EQ(At(p, c.prog), std::make_pair(c.left, c.right)) << c.prog;

    // Widening for the CO vehicle on the 7 m platform at 80 km/h, R 190.986:
    // 2 (2.60 + 37.21 / 381.972 + 0.90) + (√(190.986² + 16.08) - 190.986)
    // + 80 / (10 √190.986) - 7 = 7.19483 + 0.04209 + 0.57888 - 7 = 0.816 → 0.90, half
    // on each side. It grows along the entry spiral (1000 .. 1200), is full at its sharp
    // end and shrinks along the run-off after it (1200 .. 1300); the exit spiral's
    // grows along its run before the TS (1400 .. 1500) and shrinks along the spiral.
    p.settings.editlargurafisica = "2.60";
    p.settings.editdistanciaeixo = "6.10";
    p.settings.editbalancodireito = "1.20";
    btncalclarguraClick(p, ui);
    EXPECT_EQ(p.slgrid.Cell(widening::kWidening, 1), "0.90");
    const char* points[][4] = {{"1000", "1200", "1200", "1300"}, {"1400", "1500", "1500", "1700"}};
    for (int r = 1; r <= 2; ++r)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(p.slgrid.Cell(widening::kP1 + i, r), points[r - 1][i]) << "curve " << r << " P" << i + 1;
    auto widths = [&](int prog) {
        return p.gridlargura.Cell(width::kLeft, prog / 10 + 1) + "|" + p.gridlargura.Cell(width::kState, prog / 10 + 1);
    };
    const std::pair<int, const char*> expected[] = {{1000, "3.500|nn"}, {1100, "3.725|se"}, {1200, "3.950|se"},
                                                    {1250, "3.725|ss"}, {1450, "3.725|se"}, {1500, "3.950|se"},
                                                    {1600, "3.725|ss"}, {1700, "3.500|nn"}};
    for (const auto& [prog, text] : expected) EXPECT_EQ(widths(prog), text) << prog;
}

TEST_F(SuperelevationRoad, RunsAreLaidWithinTheRoad) {
    // R 300 (8 %, run-off 60, run-out 20, a third of the run-off on the arc).
    //   PC 20, PT 300: the crown would be left at -40; the run moves forward by 40,
    //   keeping its lengths: normal crown at the first station, level at 20, full at 80.
    //   PC 1910, PT 1990: full 1930 to 1970, back to the crown at 2050, after the last
    //   station; moved back by 50 it would pass 1930, so its 80 m end there, shrunk to
    //   70: level at 2000 - 70 × 20 / 80 = 1982.5.
    const Project p = Calculated(
        {{"Curva Circular", "300", 20, 20, 300, 300, true}, {"Curva Circular", "300", 1910, 1910, 1990, 1990, true}});
    EXPECT_EQ(Run(p, 1), "0.00000 20.00000 340.00000 360.00000");
    EXPECT_EQ(Run(p, 2), "1850.00000 1870.00000 1982.50000 2000.00000");
    EXPECT_EQ(p.segrid.Cell(se::kStatus, 1), "");
    EXPECT_NE(p.segrid.Cell(se::kStatus, 2).find("fim do trecho"), std::string::npos) << p.segrid.Cell(se::kStatus, 2);
    EXPECT_EQ(p.gridelevacao.Cell(crossfall::kState, 1), "n");  // the first station keeps its crown
    EXPECT_EQ(At(p, 0), std::make_pair(-2.0, -2.0));
    EXPECT_EQ(At(p, 10), std::make_pair(-1.0, -2.0));  // -2 × (1 - 10 / 20)
    EXPECT_EQ(At(p, 50), std::make_pair(4.0, -4.0));   // 8 × 30 / 60
    EXPECT_EQ(At(p, 80), std::make_pair(8.0, -8.0));
    // 1960: 8 × (1982.5 - 1960) / 52.5 = 3.42857; 1990: -2 × (1 - 10 / 17.5) = -0.85714.
    EXPECT_NEAR(At(p, 1960).first, 3.42857, 1e-9);
    EXPECT_NEAR(At(p, 1960).second, -3.42857, 1e-9);
    EXPECT_NEAR(At(p, 1990).first, -0.85714, 1e-9);
    EXPECT_EQ(At(p, 2000), std::make_pair(-2.0, -2.0));
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

TEST_F(SuperelevationRoad, WideningPointsStayInOrderWhenTheArcIsShorterThanItsRunOff) {
    // Circular-spiral curve R 300 (8 %, run-off 60, run-out 20): PC 1000, an arc of
    // 10 m to the CS (1010), a spiral of 80 m to the ST (1090). Full superelevation
    // from 1000 + 60 / 3 = 1020, a third of the run-off on the arc, to
    // max(1090, 1010 + 60) - 60 = 1030. The widening (0.70 for the CO vehicle, as on
    // R 300 above) grows along the run from 940 to 1020 and shrinks along the spiral
    // to the ST: its exit begins at 1020, where it is full, not back at the CS.
    Project p = Calculated({{"Curva Circular-Espiral", "300", 1000, 1000, 1010, 1090, true}});
    EXPECT_EQ(Run(p, 1), "940.00000 960.00000 1090.00000 1110.00000");
    p.settings.editlargurafisica = "2.60";
    p.settings.editdistanciaeixo = "6.10";
    p.settings.editbalancodireito = "1.20";
    btncalclarguraClick(p, ui);
    EXPECT_EQ(p.slgrid.Cell(widening::kWidening, 1), "0.70");
    const char* points[] = {"940", "1020", "1020", "1090"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(p.slgrid.Cell(widening::kP1 + i, 1), points[i]) << "P" << i + 1;
    // 1030: 3.5 + 0.35 × 60 / 70 = 3.8; 1060: 3.5 + 0.35 × 30 / 70 = 3.65.
    const std::pair<int, const char*> widths[] = {{1020, "3.850"}, {1030, "3.800"}, {1060, "3.650"}, {1090, "3.500"}};
    for (const auto& [prog, width] : widths) EXPECT_EQ(p.gridlargura.Cell(width::kLeft, prog / 10 + 1), width) << prog;
}

}  // namespace
}  // namespace vialtrix
