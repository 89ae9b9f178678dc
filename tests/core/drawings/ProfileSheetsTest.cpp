// "Desenhar Planta e Perfil": the command's checks, the window sizing, and the
// profile sheets drawn into the stand-in CAD program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "cad/CadModel.h"
#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/drawings/ProfileSheets.h"
#include "core/sections/GeologicalProfile.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "support/DrawingFixture.h"
#include "support/DxfCheck.h"

namespace vialtrix {
namespace {

const ReportClock kMarch2026 = [] { return ReportDate{2026, 3, 9}; };

// 50 stations 20 m apart (0 … 980) on an east-running axis over flat ground at 800;
// the grade rises 2 % from 800 to the PIV at 500 (810), then falls 1 % to 805.2.
// The PIV has a symmetric curve of 60 + 60 m (440 … 560): its offset at the PIV is
// e = 60 · 60 · (−0.03) / (2 · 120) = −0.45, so the grade is calculated at the
// tangents' elevation less 0.45 · (d / 60)², d the distance from the curve's nearer end.
struct ProfileSheetCommand : test::DrawingFixture {
    std::shared_ptr<ScriptedPickProvider> picks = std::make_shared<ScriptedPickProvider>();

    void SetUp() override {
        DrawingFixture::SetUp();
        StartCad("20.1s");
        app->SetPickProvider(picks);
        picks->points = {MakeCadPoint(10000, 5000, 0)};
        StringGrid& e = project.estgrid;
        e.SetRowCount(51);
        for (int r = 1; r <= 50; ++r) {
            const long double p = 20.0L * (r - 1);
            const long double d = std::max(0.0L, 60 - std::fabs(p - 500));
            const long double grade = (p <= 500 ? 800 + 0.02L * p : 810 - 0.01L * (p - 500)) - 0.45L * d * d / 3600;
            e.SetCell(est::kLabel, r, std::to_string(r - 1));
            e.SetCell(est::kProgressiva, r, FormatRealField(p, 15, 0, 3));
            e.SetCell(est::kNorte, r, "0.000");
            e.SetCell(est::kEste, r, FormatRealField(p, 15, 0, 3));
            e.SetCell(est::kGround, r, "800.000");
            e.SetCell(est::kGrade, r, FormatRealField(grade, 15, 0, 3));
        }
        StringGrid& v = project.pivgrid;
        v.SetRowCount(4);
        const char* rows[3][7] = {{"1", "0.000", "800.000", "2.00000", "", ""},
                                  {"2", "500.000", "810.000", "-1.00000", "60.000", "60.000"},
                                  {"3", "980.000", "805.200", "-1.00000", "", ""}};
        for (int r = 1; r <= 3; ++r) {
            v.SetCell(piv::kName, r, rows[r - 1][0]);
            v.SetCell(piv::kProgressiva, r, rows[r - 1][1]);
            v.SetCell(piv::kElevation, r, rows[r - 1][2]);
            v.SetCell(piv::kGrade, r, rows[r - 1][3]);
            v.SetCell(piv::kL1, r, rows[r - 1][4]);
            v.SetCell(piv::kL2, r, rows[r - 1][5]);
        }
        project.settings.atq = "1.5 mm";  // TH = 3 at 1:2000
    }
    void Draw() { dppClick(project, ui, kMarch2026); }
    std::vector<std::string> Texts(const std::string& layer) {
        std::vector<std::string> texts;
        for (const CadEntityPtr& e : OnLayer(layer))
            if (e->Data().kind == CadEntityKind::Text) texts.push_back(e->Data().text);
        return texts;
    }
};

// Two sheets of 700 m (0 < 980, 700 < 980) 840 + 10 cm × 2000 = 1040 apart. Each is
// laid out in the A3 format's drawing area: from 25 mm in (50) and 27 mm up (54),
// 388 mm (776) wide. The bands "Declividades" and "Estaqueamento" (Horiz): B = (2 +
// 2.5) × 3 = 13.5 above the area's foot: Wb = Y0 + 67.5. The window: A = 20 m × E 10
// = 200 high, 700 wide centred in the area: Wx = X0 + 50 + (776 − 700) / 2 = X0 + 88.
// Sheet 1 holds 800 … 809.6 (the grade at 520): datum Int(800 − (20 − 9.6) / 2) = 794.
TEST_F(ProfileSheetCommand, TwoSheetsWithTheirWindowsBandsAndPiv) {
    Draw();
    ASSERT_TRUE(ui.errors.empty()) << ui.errors.front().text;
    const auto formats = OnLayer("Formato");
    ASSERT_EQ(formats.size(), 2u);
    EXPECT_EQ(formats[1]->Data().point, MakeCadPoint(11040, 5000, 0));
    std::map<std::string, std::string> title;
    for (const CadAttribute& a : formats[1]->GetAttributes()) title[a.tag] = a.text;
    EXPECT_EQ(title["$FOLHA"], "2");
    EXPECT_EQ(title["$CONTEUDO"], "PLANTA E PERFIL");
    EXPECT_EQ(title["$EXTENSAO"], "0.980 km");
    EXPECT_EQ(title["$ESCALA"], "2000");
    // Ground of sheet 1: from (Wx, Wb + (800 − 794) × 10) = (10088, 5127.5) to 700 m on.
    const auto grounds = OnLayer("Perfil_Primitivo");
    ASSERT_EQ(grounds.size(), 2u);
    const auto& g = grounds[0]->Data().vertices;
    EXPECT_NEAR(g.front().x, 10088, 1e-9);
    EXPECT_NEAR(g.front().y, 5127.5, 1e-9);
    EXPECT_NEAR(g.back().x, 10788, 1e-9);
    // The PIV at 500, 810: circle of radius 0.0005 × 2000 = 1 at (10588, 5067.5 + 160).
    const auto piv = OnLayer("Perfil_PIV");
    std::vector<std::string> texts;
    std::vector<CadEntityData> circles;
    for (const CadEntityPtr& e : piv) {
        if (e->Data().kind == CadEntityKind::Circle) circles.push_back(e->Data());
        if (e->Data().kind == CadEntityKind::Text) texts.push_back(e->Data().text);
    }
    // PIV 3 at 980 on sheet 2: X = 11040 + 88 + 280; that sheet holds 800 … 808, datum
    // Int(800 − 6) = 794, so Y = 5067.5 + (805.2 − 794) × 10.
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_NEAR(circles[1].point.x, 10588, 1e-9);
    EXPECT_NEAR(circles[1].point.y, 5227.5, 1e-9);
    EXPECT_NEAR(circles[1].radius, 1, 1e-12);
    EXPECT_NEAR(circles[2].point.x, 11408, 1e-9);
    EXPECT_NEAR(circles[2].point.y, 5179.5, 1e-9);
    // Only the middle PIV has a curve: the first and last have their name only.
    const std::vector<std::string> expected{"PIV-1",     "PIV-2",       "L=120.000", "i=-0.030 ",
                                            "e=-0.450 ", "k=-0.00013 ", "PIV-3"};
    EXPECT_EQ(texts, expected);
    // A crest: its box above. R = (1 × 2000 / 100 + 3) + 5227.5 + 5.3 × 3 = 5266.4; the
    // name at R − TH, centred by 5 characters × TP 2 / 2.
    for (const CadEntityPtr& e : piv)
        if (e->Data().kind == CadEntityKind::Text && e->Data().text == "PIV-2") {
            EXPECT_NEAR(e->Data().point.x, 10588 - 5, 1e-9);
            EXPECT_NEAR(e->Data().point.y, 5263.4, 1e-9);
        }
    // Band texts: the slopes and the whole stations (every one with the defaults).
    const std::vector<std::string> band = Texts("Perfil_Quadro");
    EXPECT_NE(std::find(band.begin(), band.end(), "RAMPAS (%)"), band.end());
    EXPECT_NE(std::find(band.begin(), band.end(), "ESTACAS"), band.end());
    EXPECT_NE(std::find(band.begin(), band.end(), "35"), band.end());
    EXPECT_NE(std::find(band.begin(), band.end(), "-1"), band.end());
    EXPECT_EQ(project.sheets.ProfileWindowTopY, 5000 + 54 + 13.5 + 200);
    // The window was sized with dcbbp (2.0 mm: 4); the bands are written with atq (1.5 mm: 3).
    EXPECT_EQ(project.sheets.SheetTextHeight, 3);
    const std::string saved = (root / "perfil.dxf").string();
    Doc().SaveAs(saved);
    EXPECT_EQ(test::EzdxfAudit(saved).substr(0, 16), "errors 0 fixes 0");
}

// Changed: a sheet cut on a vertical curve meets the grade on its parabola, not on
// the chord between the stations beside it, and both stretches at the cut bend. With
// sheets of 470 m, sheet 2 starts at 470 (x = 30 on the curve): 810 + 0.02 · (30 − 60)
// − 0.45 · (30 / 60)² = 809.2875 (the chord of 460 and 480 gives 809.275). Sheet 2:
// Wx = 11040 + 50 + (776 − 470) / 2 = 11243; it holds 800 … 809.6, datum 794, so the
// grade starts at Y = 5067.5 + 15.2875 × 10 = 5220.375. Bulges with R = 120 / 0.03 =
// 4000 and E 10: 470 → 480 rises 0.1125: w = 400 · 1.1125 = 445, tan(−10 / 445 / 4) =
// −0.0056180; 460 → 470 rises 0.1375: w = 400 · 1.1375 = 455, tan(−10 / 1820) = −0.0054946.
TEST_F(ProfileSheetCommand, GradeAtACutLiesOnItsParabola) {
    project.settings.ppctp = "470";
    Draw();
    ASSERT_TRUE(ui.errors.empty()) << ui.errors.front().text;
    const auto grades = OnLayer("Perfil_Greide");
    ASSERT_GE(grades.size(), 2u);
    const auto& before = grades[0]->Data().vertices;
    const auto& after = grades[1]->Data().vertices;
    ASSERT_GE(before.size(), 3u);
    ASSERT_GE(after.size(), 2u);
    EXPECT_NEAR(after[0].x, 11243, 1e-9);
    EXPECT_NEAR(after[0].y, 5220.375, 1e-9);
    EXPECT_NEAR(after[0].bulge, -0.0056180, 5e-8);
    EXPECT_NEAR(before[before.size() - 2].bulge, -0.0054946, 5e-8);
    EXPECT_EQ(before.back().bulge, 0);
}

// A station equation is a whole station by the number after " = ", as in plan: with
// ppiest 60 m, "10 = 15" (15 × 20 = 300 m) is labelled and "21 = 20" (400 m) is not,
// though 21 × 20 = 420 m would be. "10 = 15" at 200 m: X = Wx + 200 = 10088 + 200,
// centred by 7 characters × TH 3 / 2; Y = Wb − 2 TH = 5067.5 − 6.
TEST_F(ProfileSheetCommand, EquationStationsLabelledByTheStationAfterIt) {
    project.estgrid.SetCell(est::kLabel, 11, "10 = 15");
    project.estgrid.SetCell(est::kLabel, 22, "21 = 20");
    project.settings.ppiest = "60";
    Draw();
    ASSERT_TRUE(ui.errors.empty()) << ui.errors.front().text;
    std::optional<CadEntityData> equation;
    for (const CadEntityPtr& e : OnLayer("Perfil_Quadro")) {
        const CadEntityData& d = e->Data();
        if (d.kind != CadEntityKind::Text) continue;
        EXPECT_NE(d.text, "21 = 20");
        if (d.text == "10 = 15") equation = d;
    }
    ASSERT_TRUE(equation.has_value());
    EXPECT_NEAR(equation->point.x, 10288 - 10.5, 1e-9);
    EXPECT_NEAR(equation->point.y, 5061.5, 1e-9);
}

struct CheckCase {
    const char* name;
    void (*spoil)(Project&);
    const char* says;
};
class StationChecks : public ProfileSheetCommand, public ::testing::WithParamInterface<CheckCase> {};

// The first station that cannot be drawn stops the command with its box; nothing
// is picked or drawn.
TEST_P(StationChecks, FirstBadStationStopsTheCommand) {
    GetParam().spoil(project);
    Draw();
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "Erro no desenho de Planta e Perfil");
    const std::string& text = ui.errors[0].text;
    EXPECT_EQ(text.find(GetParam().says), 0u) << text;
    EXPECT_TRUE(text.ends_with("\nDesenho de Planta e Perfil Abortado!!!")) << text;
    EXPECT_EQ(Doc().ModelSpace().Count(), 0);
    EXPECT_TRUE(picks->prompts.empty());
}
INSTANTIATE_TEST_SUITE_P(
    Cells, StationChecks,
    ::testing::Values(CheckCase{"NoNorte", [](Project& p) { p.estgrid.SetCell(est::kNorte, 7, ""); },
                                "Não Existe a coodenada N para desenhar traçado"},
                      CheckCase{"NoEste", [](Project& p) { p.estgrid.SetCell(est::kEste, 7, " "); },
                                "Não Existe a coodenada E para desenhar traçado"},
                      CheckCase{"NoGround", [](Project& p) { p.estgrid.SetCell(est::kGround, 9, ""); },
                                "Não Existe a cota do terreno para desenhar o perfil"},
                      CheckCase{"NoTemplateFile",
                                [](Project& p) {
                                    p.settings.esectipo = "C:\\merivox\\Tipolar";
                                    p.estgrid.SetCell(est::kTemplate, 3, "NENHUM");
                                },
                                "Arquivo de seção tipo C:\\merivox\\Tipolar\\NENHUM.tpo Não Existe."},
                      CheckCase{"LengthNotPositive", [](Project& p) { p.settings.ppctp = "0"; }, "O valor de ppctp"},
                      CheckCase{"VerticalScaleZero", [](Project& p) { p.settings.devp = "0"; }, "O valor de devp"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileSheetCommand, StructuresAndEmptyTemplateCellsPass) {
    project.estgrid.SetCell(est::kTemplate, 3, "Obra de Arte");
    Draw();
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(OnLayer("Formato").size(), 2u);
}

// "Altura Total" and "Comprimento Total" follow the scales, the text size and the
// format's drawing area: A3 at 1:2000 / 1:200 is 388 × 263 mm inside the border and
// above the title block (776 × 526), 2.0 mm (TH 4), every band, "Horiz": B = 34.5 × 4
// = 138, (526 − 138) / 2000 × 200 × 0.5 = 19.4 → 19; the width 776 less two title
// columns of 12 × 4: 680.
TEST_F(ProfileSheetCommand, WindowSizeFollowsTheSettings) {
    Settings& s = project.settings;
    s.ppcg = s.ppct = s.pppg = s.ppdec = s.ppest = true;
    SizeProfileWindow(project, ui);
    EXPECT_EQ(s.ppatp, "19");
    EXPECT_EQ(s.ppctp, "680");
    s.rghv = 1;  // "Vert": B = 48.5 × 4 = 194: 332 / 20 = 16.6 → 16
    SizeProfileWindow(project, ui);
    EXPECT_EQ(s.ppatp, "16");
    // A scale still being typed changes nothing; a format that cannot be loaded says so.
    s.dehp = "";
    SizeProfileWindow(project, ui);
    EXPECT_EQ(s.ppatp, "16");
    s.dehp = "1000";
    std::filesystem::remove(Home() / "formatos/Padrao/padroes.cfg");
    SizeProfileWindow(project, ui);
    EXPECT_EQ(s.ppctp, "680");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Arquivos de Formatos no diretório Padrao não Encontrado.");
}

// Changed: the superelevation graph stands in the middle of the 40 units it is given,
// between the elevation and distance bands (none here) and the slope and station
// bands: its axis 20 over the drawing area's foot, 5054 + 20 = 5074, with either
// orientation of the station labels. At 35 under the window bottom it would lie at
// 5072.5 with "Horiz" (Wb 5107.5), but with "Vert" (stations 16.5 × 3, slopes 6: Wb =
// 5054 + 55.5 + 40 = 5149.5) at 5114.5, across the upright station names (5100 …
// 5149.5). Without superelevations (no curve) the lines lie on the axis. "SUP.ELEV."
// (9 characters of 3) is centred on it: 5074 − 13.5, 5 TH in: 50 + 15 into each sheet.
// Changed: band texts that would overprint stand aside instead of being left out.
// Station 1 moved to 2 m: its grade elevation (800.040) and, with "Vert", its name
// would stand 2 units from station 0's, closer than an upright text's 4 units (TH 3
// across the letters, a third of it for descenders) and the gap of 0.3. Station 0
// is a key point (the notable "0=PP"): it keeps its column at its tick, Wx = 10088;
// station 1's texts move right to 10088 + 4.3, written from 0.5 TH right of that
// (10093.8), and its grade tick slants from its foot's middle to that column. The
// band table: grade band (10 TH) from Y0 = 5054, slope (2) and station bands (16.5):
// Wb = 5054 + 28.5 × 3 = 5139.5. "800.040" (7 characters) centred in the grade band:
// 5054 + (10 − 7) / 2 × 3 = 5058.5; the name "1" at Wb − 45 + 14 × 1.5 = 5115.5.
TEST_F(ProfileSheetCommand, BandTextsStandAsideInsteadOfOverprinting) {
    project.settings.ppcg = true;
    project.settings.rghv = 1;
    project.estgrid.SetCell(est::kProgressiva, 2, "2.000");
    project.estgrid.SetCell(est::kGrade, 2, "800.040");
    project.estgrid.SetCell(est::kDescription, 1, "PP");
    Draw();
    ASSERT_TRUE(ui.errors.empty()) << ui.errors.front().text;
    std::map<std::string, std::vector<std::pair<double, double>>> at;
    std::optional<CadEntityData> slanted;
    for (const CadEntityPtr& e : OnLayer("Perfil_Quadro")) {
        const CadEntityData& d = e->Data();
        if (d.kind == CadEntityKind::Text) at[d.text].emplace_back(d.point.x, d.point.y);
        if (d.kind == CadEntityKind::LwPolyline && d.vertices.size() == 3 && d.vertices[0].y == 5084) slanted = d;
    }
    const std::map<std::string, std::pair<double, double>> expected{{"800.000", {10089.5, 5058.5}},
                                                                    {"800.040", {10093.8, 5058.5}},
                                                                    {"0=PP", {10089.5, 5139.5 - 45 + 11 * 1.5}},
                                                                    {"1", {10093.8, 5115.5}},
                                                                    {"3", {10149.5, 5115.5}}};
    for (const auto& [text, point] : expected) {
        ASSERT_EQ(at[text].size(), 1u) << text;
        EXPECT_NEAR(at[text][0].first, point.first, 1e-9) << text;
        EXPECT_NEAR(at[text][0].second, point.second, 1e-9) << text;
    }
    EXPECT_TRUE(at["0"].empty());  // station 0's name stands in its notable text
    ASSERT_TRUE(slanted.has_value());
    EXPECT_NEAR(slanted->vertices[0].x, 10090, 1e-9);
    EXPECT_NEAR(slanted->vertices[0].y, 5084, 1e-9);
    EXPECT_NEAR(slanted->vertices[1].y, 5082.5, 1e-9);
    EXPECT_NEAR(slanted->vertices[2].x, 10092.3, 1e-9);
    EXPECT_NEAR(slanted->vertices[2].y, 5081, 1e-9);
}

// Changed: the distance band gives every two neighbouring stations of a sheet their
// distance, the road's last station included: sheet 1 holds stations 0 … 700 (35
// stretches of 20 m), sheet 2 700 … 980 (14, the last one ending at the last row,
// which the table's rule would leave out).
TEST_F(ProfileSheetCommand, EveryStretchBetweenStationsHasItsDistance) {
    project.settings.pppg = true;
    Draw();
    ASSERT_TRUE(ui.errors.empty()) << ui.errors.front().text;
    const std::vector<std::string> band = Texts("Perfil_Quadro");
    EXPECT_EQ(std::count(band.begin(), band.end(), std::string("20.000")), 35 + 14);
}

// Changed: where the ground and the grade lie further apart than the window is
// high, the command stops naming the stations around the place instead of cutting
// the lines off at the window's edges. Ground 770 at station 5 (100 m) under a grade
// of 802: 32 m apart in a window of 20 m.
TEST_F(ProfileSheetCommand, GroundAndGradeWiderThanTheWindowStopTheCommand) {
    project.estgrid.SetCell(est::kGround, 6, "770.000");
    Draw();
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "Erro no desenho de Planta e Perfil");
    EXPECT_NE(ui.errors[0].text.find("entre as estacas 4 e 5"), std::string::npos) << ui.errors[0].text;
    EXPECT_EQ(Doc().ModelSpace().Count(), 0);
}

// Changed: a window whose length is no whole number of distance lines (705 m with
// lines every 10 m) is closed by a last distance line at its end, where the elevation
// lines end: Wx = 10000 + 50 + (776 − 705) / 2 = 10085.5, the lines at 10085.5 …
// 10785.5 and 10790.5.
TEST_F(ProfileSheetCommand, GridEndsOnItsLastDistanceLine) {
    project.settings.ppctp = "705";
    Draw();
    ASSERT_TRUE(ui.errors.empty()) << ui.errors.front().text;
    std::vector<double> upright;
    std::vector<double> levelEnds;
    for (const CadEntityPtr& e : OnLayer("Perfil_Malha")) {
        const CadEntityData& d = e->Data();
        if (d.kind != CadEntityKind::LwPolyline || d.vertices.front().x > 10900) continue;  // sheet 1
        if (d.vertices[0].x == d.vertices[1].x)
            upright.push_back(d.vertices[0].x);
        else
            levelEnds.push_back(std::max(d.vertices[0].x, d.vertices[1].x));
    }
    ASSERT_EQ(upright.size(), 72u);
    EXPECT_NEAR(*std::max_element(upright.begin(), upright.end()), 10790.5, 1e-9);
    EXPECT_NEAR(*std::min_element(upright.begin(), upright.end()), 10085.5, 1e-9);
    ASSERT_FALSE(levelEnds.empty());
    for (const double end : levelEnds) EXPECT_NEAR(end, 10790.5, 1e-9);
}

// Changed: an "Altura Total" of 3 m at E 10 (30 units) leaves no window above the
// 40 units of the superelevation graph: the command stops with its box instead of
// drawing a window upside down.
TEST_F(ProfileSheetCommand, NoRoomForTheWindowAboveTheGraphStopsTheCommand) {
    project.settings.ppgse = true;
    project.settings.ppatp = "3";
    Draw();
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "Erro no desenho de Planta e Perfil");
    EXPECT_NE(ui.errors[0].text.find("Altura Total"), std::string::npos) << ui.errors[0].text;
    EXPECT_EQ(Doc().ModelSpace().Count(), 0);
}

// A notable station's upright text keeps off the data box of a PIV at its station.
// PIV 2 (500 m, 810) made a sag (grades −2 % then +1 %): its data go below it. At
// X = 10588, Yp = 5067.5 + (810 − 795) × 10 = 5217.5, TH 3, TP 2: box top R = −(20 + 3)
// + 5217.5 = 5194.5, five lines, bottom 5194.5 − 5 × 3 − 0.9 = 5178.6; widest text
// "0.00013 " (k = 0.03 / 240), w = 10, so 10588 ± 10. The notable text of station 25
// (row 26, at the PIV) would start under the grade, at 810.45 on the sag (the sheet
// holds 800 … 811.2: datum Int(800 − 4.4) = 795, Y 5222), at 5222 − 2 × 2 − m × 2 and
// run up to 5218, into the box. It goes over the grade (from 5222 + 3 × 2 = 5228,
// leader up to 5226) when it ends there within the window top 5067.5 + 200 = 5267.5;
// else past the box, under it, lowered from 5218 − m × 2 a TP / 2 = 1 at a time until
// it ends by the box's bottom: for m = 24, from 5170 − 40 = 5130 up to 5178; its
// leader from the grade down to the box's top, 5194.5, goes on under the box.
struct NotableOverPivCase {
    const char* description;
    long double start, leaderEnd;
};
class NotableOffThePivBox : public ProfileSheetCommand, public ::testing::WithParamInterface<NotableOverPivCase> {};
TEST_P(NotableOffThePivBox, TextMovesOffTheBox) {
    const NotableOverPivCase c = GetParam();
    // The curve takes its grades from its PIVs: one at its PCV, 440 (811.2), falls 2 %
    // to 810 at 500, and one at its PTV, 560 (810.6), rises 1 % from it; the grade climbs
    // 11.2 m from 800 at 0 to the first and falls 1 % from the second to 806.4 at 980,
    // every station on its tangent, so the sheet still holds 800 … 811.2.
    const char* pivs[5][6] = {{"1", "0.000", "800.000", "", "", "2.54545"},
                              {"A", "440.000", "811.200", "", "", "-2.00000"},
                              {"2", "500.000", "810.000", "60.000", "60.000", "1.00000"},
                              {"B", "560.000", "810.600", "", "", "-1.00000"},
                              {"3", "980.000", "806.400", "", "", ""}};
    project.pivgrid.SetRowCount(6);
    for (int r = 1; r <= 5; ++r) {
        project.pivgrid.SetCell(piv::kName, r, pivs[r - 1][0]);
        project.pivgrid.SetCell(piv::kProgressiva, r, pivs[r - 1][1]);
        project.pivgrid.SetCell(piv::kElevation, r, pivs[r - 1][2]);
        project.pivgrid.SetCell(piv::kL1, r, pivs[r - 1][3]);
        project.pivgrid.SetCell(piv::kL2, r, pivs[r - 1][4]);
        project.pivgrid.SetCell(piv::kGrade, r, pivs[r - 1][5]);
    }
    for (int r = 1; r <= 50; ++r) {
        const long double p = 20.0L * (r - 1);
        const long double z = p <= 440 ? 800 + 11.2L * p / 440 : 810.6L - 0.01L * (p - 560);
        if (p <= 440 || p >= 560) project.estgrid.SetCell(est::kGrade, r, FormatRealField(z, 15, 0, 3));
    }
    // A sag of −2 % and +1 %: e = 3600 · 0.03 / 240 = 0.45 over the PIV, the grade
    // calculated from 811.2 at 440 to 810.45 at 500 and back to 810.6 at the PTV, 560.
    const char* sag[] = {"811.200", "810.850", "810.600", "810.450", "810.400", "810.450", "810.600"};
    for (int r = 23; r <= 29; ++r) project.estgrid.SetCell(est::kGrade, r, sag[r - 23]);
    project.estgrid.SetCell(est::kDescription, 26, c.description);
    Draw();
    ASSERT_TRUE(ui.errors.empty()) << ui.errors.front().text;
    const std::string text = "25=" + std::string(c.description);
    std::optional<CadEntityData> notable, leader;
    for (const CadEntityPtr& e : OnLayer("Perfil_Quadro")) {
        const CadEntityData& d = e->Data();
        if (d.kind == CadEntityKind::Text && d.text == text) notable = d;
        if (d.kind == CadEntityKind::LwPolyline && d.vertices.size() == 2 && d.vertices[0].x == 10588 &&
            d.vertices[0].y == 5222)
            leader = d;
    }
    ASSERT_TRUE(notable.has_value());
    EXPECT_NEAR(notable->point.x, 10589, 1e-9);
    EXPECT_NEAR(notable->point.y, static_cast<double>(c.start), 1e-9);
    EXPECT_EQ(notable->rotation, 90);
    ASSERT_TRUE(leader.has_value());
    EXPECT_NEAR(leader->vertices[1].y, static_cast<double>(c.leaderEnd), 1e-9);
}
INSTANTIATE_TEST_SUITE_P(
    Lengths, NotableOffThePivBox,
    ::testing::Values(NotableOverPivCase{"PCV DA CURVA", 5228, 5226},             // 15 characters: 30 up to 5258
                      NotableOverPivCase{"PCV DA CURVA VERTICAL", 5130, 5194.5}  // 24: 48, past 5267.5 over
                      ));

// The elevation labels of a continuation part keep off the data box of a PIV just
// before the cut. Grade 800 + 0.05 p, ground 1 m under it, PIVs at 0, 340 (817, a
// 20 + 20 m curve, grade unchanged) and 980. Sheet 1: the range exceeds 20 m at
// p 400 (820 − 799): lo Int(799 − 1) = 798, hi 818; the grade leaves 818 at 360, so
// the part is cut at 350. Part 1: 799 … 817.5, datum Int(798.25) = 798; part 2 from
// 350: 816.5 … 835, datum Int(815.75) = 815.
// PIV 2 at X = 10088 + 340 = 10428, Yp = 5067.5 + (817 − 798) × 10 = 5257.5: above
// it the box would pass the window top (5257.5 + 20 + 3 + 5.3 × 3 > 5267.5), so
// below: top 5257.5 − 23 = 5234.5, bottom 5234.5 − 5 × 3 − 0.9 = 5218.6, 8 characters
// of TP 2 wide ("40.000" + 2): 10420 … 10436. The second part's labels (TG 3) stand right of
// the cut at 10438, over the part they belong to, at Wb + (z − 815) × 10 + 1: clear of
// the box (which ends 2 short of the cut) and of the second part's lines, which start at
// 5082.5 (ground) and 5092.5 (grade) and rise 0.5 a unit, under "820" (5117.5 …).
TEST_F(ProfileSheetCommand, ElevationLabelsAtACutStandOverTheirPart) {
    for (int r = 1; r <= 50; ++r) {
        const long double p = 20.0L * (r - 1);
        project.estgrid.SetCell(est::kGround, r, FormatRealField(799 + 0.05L * p, 15, 0, 3));
        project.estgrid.SetCell(est::kGrade, r, FormatRealField(800 + 0.05L * p, 15, 0, 3));
    }
    const char* rows[3][5] = {{"0.000", "800.000", "5.00000", "", ""},
                              {"340.000", "817.000", "5.00000", "20.000", "20.000"},
                              {"980.000", "849.000", "5.00000", "", ""}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 5; ++c) project.pivgrid.SetCell(c < 3 ? c + 3 : c + 8, r, rows[r - 1][c]);
    Draw();
    ASSERT_TRUE(ui.errors.empty()) << ui.errors.front().text;
    std::map<std::string, std::pair<double, double>> atTheCut;
    for (const CadEntityPtr& e : OnLayer("Perfil_Malha")) {
        const CadEntityData& d = e->Data();
        if (d.kind == CadEntityKind::Text && d.point.x > 10400 && d.point.x < 10500)
            atTheCut[d.text] = {d.point.x, d.point.y};
    }
    const std::map<std::string, std::pair<double, double>> expected{{"815", {10438, 5068.5}},
                                                                    {"820", {10438, 5118.5}},
                                                                    {"825", {10438, 5168.5}},
                                                                    {"830", {10438, 5218.5}},
                                                                    {"835", {10438, 5268.5}}};
    ASSERT_EQ(atTheCut.size(), expected.size());
    for (const auto& [text, at] : expected) {
        EXPECT_NEAR(atTheCut[text].first, at.first, 1e-9) << text;
        EXPECT_NEAR(atTheCut[text].second, at.second, 1e-9) << text;
    }
}

class SuperelevationStrip : public ProfileSheetCommand, public ::testing::WithParamInterface<int> {};
TEST_P(SuperelevationStrip, GraphInTheMiddleOfItsStrip) {
    const int orientation = GetParam();
    project.settings.ppgse = true;
    project.settings.rghv = orientation;
    Draw();
    ASSERT_TRUE(ui.errors.empty()) << ui.errors.front().text;
    const auto axes = OnLayer("Perfil_SupElev_EI");
    ASSERT_FALSE(axes.empty());
    // The axis in a colour that reads on white paper as on the screen (not yellow).
    EXPECT_EQ(Doc().Layers().Find("Perfil_SupElev_EI")->color, 7);
    for (const CadEntityPtr& e : axes) {
        const CadEntityData& d = e->Data();
        if (d.kind == CadEntityKind::Text) {
            EXPECT_EQ(d.text, orientation == 0 ? "EIXO" : "SUP.ELEV.");
            EXPECT_NEAR(std::fmod(d.point.x - 10000, 1040), orientation == 0 ? 53 : 65, 1e-9);  // on each sheet
            // "Horiz": the three lines start level on the axis, "EIXO" between the
            // edges' titles, each 4 + 1 apart: centred on 5074, its baseline TH / 3 under.
            EXPECT_NEAR(d.point.y, orientation == 0 ? 5073 : 5060.5, 1e-9);
            continue;
        }
        for (const auto& v : d.vertices) EXPECT_NEAR(v.y, 5074, 1e-9);
    }
}
INSTANTIATE_TEST_SUITE_P(HorizAndVert, SuperelevationStrip, ::testing::Values(0, 1));

// With the three elevation and distance bands and the graph, the graph's strip of 40
// lies over those bands, whose texts stand on the area's foot (Y0 = 5054), and under
// the slope and station bands: lines across sheet 1 at Y0, each 10 TH (30) band, the
// strip's top (5144 + 40), the slopes (2 TH) and the stations (2.5 TH) up to the
// window's foot at 5197.5, and the window's top 160 over it. The distances ("20.000",
// 6 characters) stand in their band: from Y0 + 60 + (10 - 6) / 2 × 3 = 5120.
TEST_F(ProfileSheetCommand, BandLinesWithTheGraphPartEveryBand) {
    project.settings.ppgse = true;
    project.settings.ppcg = project.settings.ppct = project.settings.pppg = true;
    Draw();
    ASSERT_TRUE(ui.errors.empty()) << ui.errors.front().text;
    std::set<double> levels;
    for (const CadEntityPtr& e : OnLayer("Perfil_Quadro")) {
        const CadEntityData& d = e->Data();
        if (d.kind != CadEntityKind::Text && d.vertices.size() == 2 && d.vertices[0].y == d.vertices[1].y &&
            d.vertices[0].x < 11000)
            levels.insert(d.vertices[0].y);
    }
    EXPECT_EQ(levels, (std::set<double>{5054, 5084, 5114, 5144, 5184, 5190, 5197.5, 5357.5}));
    int distances = 0;
    for (const CadEntityPtr& e : OnLayer("Perfil_Quadro"))
        if (e->Data().kind == CadEntityKind::Text && e->Data().text == "20.000") {
            EXPECT_NEAR(e->Data().point.y, 5120, 1e-9);
            ++distances;
        }
    EXPECT_GT(distances, 30);
}

// With "Gráfico da S. Elevação" the window is 40 units lower: 20 m × 10 − 40 = 160,
// 16 m. A grade rising 17 m over sheet 1 (800 at 0 to 817 at 700), the ground a metre
// under it, fits the 20 m the setting names but not the window: the part is cut where
// it would leave 16 m, and
// every ground, grade and geological line of the sheet lies within its window part,
// Wb = Y0 + 54 + 13.5 + 40 = 5107.5 to Wb + 160 = 5267.5. The layer bottoms, 0 to
// 3.5 m under the ground (0 to 35 units), are cut at the window's foot.
TEST_F(ProfileSheetCommand, WithTheSuperelevationStripLinesStayInTheWindow) {
    project.settings.ppgse = true;
    const char* pivs[3][5] = {{"0.000", "800.000", "2.42857", "", ""},
                              {"700.000", "817.000", "0.00000", "", ""},
                              {"980.000", "817.000", "0.00000", "", ""}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 5; ++c) project.pivgrid.SetCell(c < 3 ? c + 3 : c + 8, r, pivs[r - 1][c]);
    for (int r = 1; r <= 50; ++r) {
        const long double p = 20.0L * (r - 1);
        const long double grade = 800 + 17 * std::min(p, 700.0L) / 700;
        project.estgrid.SetCell(est::kGrade, r, FormatRealField(grade, 15, 0, 3));
        project.estgrid.SetCell(est::kGround, r, FormatRealField(grade - 1, 15, 0, 3));
        TPerfilGeologico layer;
        layer.Prof3Categoria = 0.5L * (r % 8);
        project.PerfisGeologicos.push_back(layer);
    }
    Draw();
    ASSERT_TRUE(ui.errors.empty()) << ui.errors.front().text;
    int sheetOneParts = 0;
    for (const char* layer : {"Perfil_Primitivo", "Perfil_Greide", "Perfil_Categoria3"}) {
        const auto lines = OnLayer(layer);
        EXPECT_FALSE(lines.empty()) << layer;
        for (const CadEntityPtr& e : lines) {
            if (std::string(layer) == "Perfil_Greide" && e->Data().vertices.front().x < 11000) ++sheetOneParts;
            for (const auto& v : e->Data().vertices) {
                EXPECT_GE(v.y, 5107.5 - 1e-9) << layer;
                EXPECT_LE(v.y, 5267.5 + 1e-9) << layer;
            }
        }
    }
    EXPECT_GE(sheetOneParts, 2);
}

}  // namespace
}  // namespace vialtrix
