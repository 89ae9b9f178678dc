// "Desenhar Seções Transversais" into the stand-in CAD program, over a small straight
// project calculated from a template file of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cad/CadModel.h"
#include "core/common/FileIO.h"
#include "core/drawings/CrossSectionSheets.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "support/CurveProjectFixture.h"
#include "support/DrawingFixture.h"
#include "support/DxfCheck.h"
#include "support/SectionFixtures.h"

namespace vialtrix {
namespace {

const ReportClock kMarch2026 = [] { return ReportDate{2026, 3, 9}; };

struct CrossSectionSheets : test::DrawingFixture {
    std::shared_ptr<ScriptedPickProvider> picks = std::make_shared<ScriptedPickProvider>();

    void SetUp() override {
        DrawingFixture::SetUp();
        StartCad("20.1s");
        app->SetPickProvider(picks);
        picks->points = {MakeCadPoint(1000, 500, 0)};
        const std::string folder = (root / "tipos").string();
        std::filesystem::create_directories(folder);
        // 7 m platform at grade 98 over flat ground at 100: cut slopes 1:1 reach the
        // ground 2 m out, so every design section runs from -5.5 to 5.5.
        WriteFileAtomically(folder + "/PISTA.tpo", test::SymmetricTpoText(3.5, 1, 1.5));
        WriteFileAtomically(folder + "/VELHA.tpo", "! Secao Tipo Versao 2.0\r\n");
        const std::string file = project.ArquivoProjeto;
        project = test::StraightProject(30, 98, 100, "PISTA", folder);
        project.ArquivoProjeto = file;
        project.Edit1 = "DER-XX";
        bcalcprojClick(project, ui);
        ASSERT_EQ(project.SecoesProjeto[1].NumPontos, 5);  // offset, edge, axis, edge, offset
        ui.Log().Clear();
        ui.logShows.clear();
    }
    void Draw() { bdstClick(project, ui, kMarch2026); }
};

// Box of every station: XLo Int(-5.5 - 2) = -7, XHi 7; YMin 98, YMax 100 → Bottom
// Int(97) = 97, Top 100 + 1 = 101: 4 high at E = 1. With its texts (TH 0.2) a station
// reaches 7.8 left of its axis (the label "101", 3 × 0.2, 0.2 left of -7), 7.1 right
// (the label "7" centred on 7), 0.9 + 0.26 / 2 = 1.03 below ("EST: 0" 4.5 × TH under
// the base, its descenders and a clear gap half its height 0.26 lower) and 4.1 above
// (the label "101", 0.1 under the top line, 0.2 high): 14.9 × 5.13.
// The drawing area of A3 at 1:200 starts 5 right of and 5.4 above the picked
// corner (binding margin 25 mm, border 7 mm and title strip 20 mm) and ends at 82.6
// and 58, less a margin of 1.5 mm of paper (0.3) on every side: 5.3 … 82.3 and
// 5.7 … 57.7. Bases 506.73 + 7.13k (each 5.13 high plus the gap dv 2) while the
// station ends by 557.7 (k = 6: 549.51 + 4.1 = 553.61; k = 7 would end at 560.74):
// 7 a column; columns max(14, 14.9 + 2) = 16.9 apart from 1005.3, and a column at
// 1072.9 would end at 1087.8 > 1082.3: four columns, and stations 29 and 30 on sheet
// 2, 84 + 20 = 104 further right.
TEST_F(CrossSectionSheets, StationsInColumnsClearOfTheBorderAndTitleBlock) {
    Draw();
    EXPECT_TRUE(ui.errors.empty()) << ui.errors.front().text;
    const auto designs = OnLayer("Secao_Projeto");
    ASSERT_EQ(designs.size(), 30u);
    // Station 1: axis 1005.3 + 7.8 = 1013.1, base 505.7 + 0.26 / 2 + 0.9; its first
    // point (-5.5, 100) at (1007.6, base + 3).
    const double base = 505.7 + 0.26 / 2 + 0.9;
    const CadVertex first = designs[0]->Data().vertices.front();
    EXPECT_NEAR(first.x, 1007.6, 1e-9);
    EXPECT_NEAR(first.y, base + 3, 1e-9);
    // Station 8 opens the second column: axis 1022.2 + 7.8 = 1030, the same base; the
    // platform's edge (-3.5, 98) at (1026.5, base + 1).
    EXPECT_NEAR(designs[7]->Data().vertices[1].x, 1026.5, 1e-9);
    EXPECT_NEAR(designs[7]->Data().vertices[1].y, base + 1, 1e-9);
    // Station 29 on sheet 2: axis 1104 + 5.3 + 7.8.
    EXPECT_NEAR(designs[28]->Data().vertices[1].x, 1117.1 - 3.5, 1e-9);
    // The ground line is cut at -7 and 7.
    const auto grounds = OnLayer("Secao_Primitivo");
    ASSERT_EQ(grounds.size(), 30u);
    EXPECT_NEAR(grounds[0]->Data().vertices.front().x, 1006.1, 1e-9);
    EXPECT_NEAR(grounds[0]->Data().vertices.back().x, 1020.1, 1e-9);
    // 15 verticals and 5 horizontals a station, each with its label.
    EXPECT_EQ(OnLayer("Secao_Malha").size(), 30u * 40u);
    // "EST: 0", 6 characters of 1.3 × 0.2: centred by 0.78, 0.9 under the base.
    const auto texts = OnLayer("Secao_Quadro");
    ASSERT_EQ(texts.size(), 30u);
    EXPECT_EQ(texts[0]->Data().text, "EST: 0");
    EXPECT_NEAR(texts[0]->Data().point.x, 1013.1 - 0.78, 1e-9);
    EXPECT_NEAR(texts[0]->Data().point.y, base - 0.9, 1e-9);
    EXPECT_NEAR(texts[0]->Data().height, 0.26, 1e-9);
    // A format on each sheet, the first at the picked point, 0.2 of the A3 drawing,
    // its title block filled.
    const auto formats = OnLayer("Formato");
    ASSERT_EQ(formats.size(), 2u);
    EXPECT_EQ(formats[1]->Data().point, MakeCadPoint(1104, 500, 0));
    EXPECT_EQ(formats[0]->Data().blockName, "A3");
    EXPECT_EQ(formats[0]->Data().point, MakeCadPoint(1000, 500, 0));
    std::map<std::string, std::string> title;
    for (const CadAttribute& a : formats[0]->GetAttributes()) title[a.tag] = a.text;
    EXPECT_EQ(title["$FOLHA"], "1");
    EXPECT_EQ(title["$CONTEUDO"], "SEÇÕES TRANSVERSAIS");
    EXPECT_EQ(title["$EXTENSAO"], "0.580 km");  // 29 × 20 m
    EXPECT_EQ(title["$ESCALA"], "200");
    EXPECT_EQ(title["$MESANO"], "03/26");
    EXPECT_EQ(title["$CLIENTE"], "DER-XX");
    EXPECT_EQ(title["$ARQUIVO"], "Estrada");
    EXPECT_EQ(project.sheets.SheetWidth, 84);
    EXPECT_EQ(picks->prompts, std::vector<std::string>{"Selecione o Ponto do Início do Primeiro Formato: "});
    // The drawing as a plotter reads it.
    const std::string saved = (root / "secoes.dxf").string();
    Doc().SaveAs(saved);
    EXPECT_EQ(test::EzdxfAudit(saved).substr(0, 16), "errors 0 fixes 0");
}

// Paper-space formats: a frame polyline per sheet with its extended data, no block.
TEST_F(CrossSectionSheets, PaperSpaceWritesSheetFrames) {
    project.settings.rgspace = 1;
    project.settings.eeh = "40";  // dh 80: one column a sheet, 7 sections: 5 sheets 104 apart
    Draw();
    const auto frames = OnLayer("Formato");
    ASSERT_EQ(frames.size(), 5u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i]->Data().kind, CadEntityKind::LwPolyline);
        EXPECT_NEAR(frames[i]->Data().vertices.front().x, 1000 + 104.0 * static_cast<double>(i), 1e-9);
        ASSERT_FALSE(frames[i]->Data().xdata.empty());
        EXPECT_EQ(frames[i]->Data().xdata.front().value, "FORMATO");
    }
    EXPECT_NE(Doc().RegisteredApplications().Find("FORMATO"), nullptr);
}

struct RefusedCase {
    const char* name;
    void (*spoil)(Project&, const std::filesystem::path& home);
    const char* says;
};
class RefusedSheets : public CrossSectionSheets, public ::testing::WithParamInterface<RefusedCase> {};

// A bad setting or sheet size says why and draws nothing: no pick, no transfer.
TEST_P(RefusedSheets, SayWhyAndDrawNothing) {
    GetParam().spoil(project, Home());
    Draw();
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].text.find(GetParam().says), std::string::npos) << ui.errors[0].text;
    EXPECT_EQ(Doc().ModelSpace().Count(), 0);
    EXPECT_TRUE(picks->prompts.empty());
}
INSTANTIATE_TEST_SUITE_P(
    Settings, RefusedSheets,
    ::testing::Values(RefusedCase{"VerticalScaleZero", [](Project& p, const auto&) { p.settings.dev = "0"; }, "dev"},
                      RefusedCase{"GridStepZero", [](Project& p, const auto&) { p.settings.edit53 = "0"; }, "edit53"},
                      RefusedCase{"NoSizesFile",
                                  [](Project&, const auto& home) {
                                      std::filesystem::remove(home / "formatos/Padrao/padroes.cfg");
                                  },
                                  "Arquivos de Formatos no diretório Padrao não Encontrado."},
                      RefusedCase{"BadColour", [](Project& p, const auto&) { p.settings.edit44 = "x"; }, "edit44"},
                      // Both ends of the road unreadable: the first station is named, as the reports name it.
                      RefusedCase{"BadFirstAndLastProgressiva",
                                  [](Project& p, const auto&) {
                                      p.estgrid.SetCell(est::kProgressiva, 1, "x");
                                      p.estgrid.SetCell(est::kProgressiva, p.estgrid.RowCount() - 1, "y");
                                  },
                                  "linha 1,"}),
    [](const auto& info) { return std::string(info.param.name); });

// The sheets' start point not picked (the pick cancelled): the drawing is cancelled
// with a line in the log, no box, nothing drawn.
TEST_F(CrossSectionSheets, ACancelledStartPointDrawsNothing) {
    picks->points.clear();
    Draw();
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(Doc().ModelSpace().Count(), 0);
    EXPECT_EQ(picks->prompts.size(), 1u);
    const auto& lines = ui.Log().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Desenho das Seções Transversais Abortado!!! Seleção de ponto cancelada."),
              lines.end());
}

// An outdated template stops the drawing with the process log shown; a station
// without a design section is left out with a line in the log.
TEST_F(CrossSectionSheets, OutdatedTemplateShowsTheLogAndDrawsNothing) {
    project.estgrid.SetCell(est::kTemplate, 5, "VELHA");
    Draw();
    EXPECT_EQ(Doc().ModelSpace().Count(), 0);
    ASSERT_EQ(ui.logShows.size(), 1u);
    const auto& lines = ui.logShows[0].lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("está desatualizada."), std::string::npos);
    EXPECT_EQ(lines[1], "------> Desenho das Seções Abortado. <------");
}

// With V = 10 (E = 20) every box of 4 m is drawn 80 high, 81.13 with its texts (0.9
// below and 0.26 / 2 of descenders and gap, the top label 0.1 above): taller than the drawing area (52.6), so each
// station has a sheet of its own and a line in the log.
TEST_F(CrossSectionSheets, SectionTallerThanTheDrawingAreaHasASheetOfItsOwn) {
    project.settings.dev = "10";
    Draw();
    EXPECT_EQ(OnLayer("Formato").size(), 30u);
    ASSERT_EQ(ui.Log().LineCount(), 30);
    EXPECT_EQ(ui.Log().Lines()[0],
              "Estaca 0: a seção (14.90 x 81.13 no desenho) não cabe numa coluna da folha; "
              "foi desenhada numa folha só para ela.");
}

// A crowned template (edges 0.07 under the axis 3.5 out: -2 % each way, turned about
// the axis) and the crossfall table filled with 7 % and -7 % at every station. Only
// where a curve's run holds the station and its row is a curve's ("s") is the platform
// turned; elsewhere the section keeps the template's crown. Each station's labels say
// what its drawn design line carries: from the axis (0) to each edge (±3.5), rise over
// run × 100.
struct CrossfallCase {
    const char* name;
    const char* state;  // of every crossfall row
    bool inCurve;       // a circular curve's run over the whole road
    const char* left;
    const char* right;
};

class CrossfallLabels : public CrossSectionSheets, public testing::WithParamInterface<CrossfallCase> {};

TEST_P(CrossfallLabels, SayWhatTheDrawnSectionCarries) {
    const CrossfallCase& k = GetParam();
    WriteFileAtomically((root / "tipos" / "CROWN.tpo").string(), test::CrownedTpoText(3.5, 0.07L, "c"));
    project.estgrid.SetCell(est::kTemplate, 1, "CROWN");
    project.gridelevacao.SetColCount(crossfall::kColumns);
    project.gridelevacao.SetRowCount(project.estgrid.RowCount());
    for (int r = 1; r < project.estgrid.RowCount(); ++r) {
        project.gridelevacao.SetCell(crossfall::kLabel, r, project.estgrid.Cell(est::kLabel, r));
        project.gridelevacao.SetCell(crossfall::kProgressiva, r, project.estgrid.Cell(est::kProgressiva, r));
        project.gridelevacao.SetCell(crossfall::kLeft, r, "7");
        project.gridelevacao.SetCell(crossfall::kRight, r, "-7");
        project.gridelevacao.SetCell(crossfall::kState, r, k.state);
    }
    if (k.inCurve) {
        project.segrid.SetColCount(se::kColumns);
        project.segrid.SetRowCount(2);
        project.segrid.SetCell(se::kCurveType, 1, "Curva Circular");
        project.segrid.SetCell(se::kPaEntrada, 1, "-10");
        project.segrid.SetCell(se::kPaSaida, 1, "1000");
        project.segrid.SetCell(se::kDeflection, 1, "30");
    }
    bcalcprojClick(project, ui);
    project.settings.checkelevplat = true;
    Draw();
    ASSERT_TRUE(ui.errors.empty()) << ui.errors.front().text;
    const auto designs = OnLayer("Secao_Projeto");
    const auto texts = OnLayer("Secao_Quadro");
    ASSERT_EQ(designs.size(), 30u);
    ASSERT_EQ(texts.size(), 3u * 30u);  // the station, the left and the right crossfall
    for (std::size_t i = 0; i < designs.size(); ++i) {
        const std::vector<CadVertex>& v = designs[i]->Data().vertices;
        ASSERT_EQ(v.size(), 5u);
        EXPECT_EQ(texts[3 * i + 1]->Data().text, std::string("e= ") + k.left + "%") << i;
        EXPECT_EQ(texts[3 * i + 2]->Data().text, std::string("e= ") + k.right + "%") << i;
        EXPECT_NEAR((v[1].y - v[2].y) / (v[2].x - v[1].x) * 100, std::stod(k.left), 1e-9) << i;
        EXPECT_NEAR((v[3].y - v[2].y) / (v[3].x - v[2].x) * 100, std::stod(k.right), 1e-9) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(CrossSectionSheets, CrossfallLabels,
                         testing::Values(CrossfallCase{"TableNotApplied", "n", true, "-2.00", "-2.00"},
                                         CrossfallCase{"NoCurveHoldsTheStations", "s", false, "-2.00", "-2.00"},
                                         CrossfallCase{"TurnedInTheCurve", "s", true, "7.00", "-7.00"}),
                         [](const testing::TestParamInfo<CrossfallCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CrossSectionSheets, StationWithoutDesignSectionIsLeftOut) {
    project.SecoesProjeto[3].NumPontos = 0;
    project.SecoesProjeto[4].NumPontos = 1;
    Draw();
    EXPECT_EQ(OnLayer("Secao_Projeto").size(), 28u);
    EXPECT_EQ(ui.Log().LineCount(), 2);
    EXPECT_NE(ui.Log().Lines()[0].find("Estaca 2"), std::string::npos);
}

}  // namespace
}  // namespace vialtrix
