#include <gtest/gtest.h>

#include "core/commands/cadlink/ReferenceProfile.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/GeologyDrawing.h"
#include "core/drawings/ProfileDrawing.h"
#include "core/tables/StationColumns.h"
#include "support/DrawingFixture.h"

namespace vialtrix {
namespace {

// Three stations: progressivas 0, 20, 40 and ground 100.5, 101, 99.8.
struct ProfileDrawingTest : test::DrawingFixture {
    std::shared_ptr<ScriptedPickProvider> picks = std::make_shared<ScriptedPickProvider>();

    void SetUp() override {
        DrawingFixture::SetUp();
        StartCad("20.1s");
        app->SetPickProvider(picks);
        StringGrid& est = project.estgrid;
        est.SetRowCount(4);
        const char* rows[][3] = {{"0", "0", "100.5"}, {"1", "20", "101"}, {"2", "40", "99.8"}};
        for (int r = 1; r <= 3; ++r) {
            est.SetCell(est::kLabel, r, rows[r - 1][0]);
            est.SetCell(est::kProgressiva, r, rows[r - 1][1]);
            est.SetCell(est::kGround, r, rows[r - 1][2]);
        }
        est.SetCell(est::kTemplate, 1, "pista.tpo");
        project.PerfilReferenciaDeformacao = "10";
    }
    std::vector<CadEntityPtr> Profiles() { return OfApplication(kProfileApplication); }
    // A new profile from the dialog, its start picked at (1000, 500).
    void DrawNew(ProfileDrawingOptions options = {}) {
        picks->points.push_back({1000, 500, 0});
        DrawProfile(project, ui, 0, 0, options);
    }
};

// The profile at the picked origin with exaggeration 10, its five extended-data
// strings, and the grid: elevation lines 99, 100, 101 (the first reaching 101 + 1
// stops), progressiva lines 0 … 40 from Y(99.8) = 493 to Y(101) = 505.
TEST_F(ProfileDrawingTest, NewProfileWithItsGrid) {
    DrawNew();
    ASSERT_TRUE(ui.errors.empty()) << ui.errors[0].text;
    ASSERT_EQ(Profiles().size(), 1u);
    const CadEntityData& p = Profiles()[0]->Data();
    EXPECT_EQ(p.layer, "Perfil");
    EXPECT_EQ(p.vertices, (std::vector<CadVertex>{{1000, 500, 0, 0}, {1020, 505, 0, 0}, {1040, 493, 0, 0}}));
    EXPECT_EQ(
        p.xdata,
        (std::vector<CadXDatum>{
            {1001, kProfileApplication}, {1000, project.ArquivoProjeto}, {1000, "10"}, {1000, "100.5"}, {1000, "0"}}));
    EXPECT_EQ(picks->prompts, (std::vector<std::string>{"Selecione o Ponto do Início do Perfil: "}));
    const auto grid = OnLayer("Grade");
    ASSERT_EQ(grid.size(), 16u);
    // Horizontal line and label of 99: Y = 500 + (99 − 100.5) · 10 = 485, from X(0) to X(50).
    EXPECT_EQ(grid[0]->Data().vertices, (std::vector<CadVertex>{{1000, 485, 0, 0}, {1050, 485, 0, 0}}));
    EXPECT_EQ(grid[1]->Data().text, "99");
    EXPECT_EQ(grid[1]->Data().height, 5);
    EXPECT_EQ(grid[5]->Data().text, "101");
    // First progressiva line and its label, one elevation step (10 units) under Y(99.8).
    EXPECT_EQ(grid[6]->Data().vertices, (std::vector<CadVertex>{{1000, 493, 0, 0}, {1000, 505, 0, 0}}));
    EXPECT_EQ(grid[7]->Data().text, "0");
    EXPECT_EQ(grid[7]->Data().point, (CadPoint{1000, 483, 0}));
    EXPECT_EQ(grid[7]->Data().rotation, 270);
    EXPECT_EQ(grid[7]->Data().height, 5);
    EXPECT_EQ(grid[15]->Data().text, "40");
    EXPECT_TRUE(project.PerfilReferenciaLocalizado);
    EXPECT_EQ(project.PerfilReferenciaOrigemX, 1000);
    EXPECT_EQ(project.PerfilReferenciaCotaInicial, "100.5");
    EXPECT_EQ(Doc().Layers().Find("Grade")->color, 253);
}

// Drawing again from the dialog adds a profile at the located origin without a pick;
// Δ = 2.5 lifts it 25 units onto the elevated layer; "Atualizar Perfil do Terreno"
// replaces every profile of this project with one on the profile layer.
TEST_F(ProfileDrawingTest, AddedElevatedAndUpdatedProfiles) {
    ProfileDrawingOptions noGrid;
    noGrid.desgrade = false;
    DrawNew(noGrid);
    DrawProfile(project, ui, 0, 0, noGrid);
    DrawProfile(project, ui, 0, 2.5, noGrid);
    ASSERT_EQ(Profiles().size(), 3u);
    EXPECT_EQ(picks->prompts.size(), 1u);
    EXPECT_EQ(Profiles()[1]->Data().vertices[0], (CadVertex{1000, 500, 0, 0}));
    const CadEntityData& elevated = Profiles()[2]->Data();
    EXPECT_EQ(elevated.layer, "Perfil_Elevado");
    EXPECT_EQ(elevated.vertices[0], (CadVertex{1000, 525, 0, 0}));
    // Its fourth string is the elevation at its own first vertex (100.5 + 2.5), so a
    // reference located from it keeps the ground profile's frame.
    EXPECT_EQ(elevated.xdata[3].value, "103");
    EXPECT_EQ(elevated.xdata[2].value, "10");
    EXPECT_EQ(project.PerfilReferenciaCotaInicial, "100.5");
    EXPECT_EQ(project.PerfilReferenciaOrigemY, 500);
    EXPECT_TRUE(OnLayer("Grade").empty());

    project.estgrid.SetCell(est::kGround, 2, "102");
    project.PerfilReferenciaLocalizado = false;
    redperfClick(project, ui);
    ASSERT_EQ(Profiles().size(), 1u);
    EXPECT_EQ(Profiles()[0]->Data().layer, "Perfil");
    EXPECT_EQ(Profiles()[0]->Data().vertices[1], (CadVertex{1020, 515, 0, 0}));
}

// A station under "Obra de Arte" without ground takes the lowest ground truncated
// to one decimal (123.47 → 123.4); one outside a structure stops the drawing.
TEST_F(ProfileDrawingTest, MissingGround) {
    StringGrid& est = project.estgrid;
    est.SetCell(est::kGround, 1, "123.47");
    est.SetCell(est::kGround, 2, "124");
    est.SetCell(est::kGround, 3, "*");
    est.SetCell(est::kTemplate, 3, "Obra de Arte");
    DrawNew();
    EXPECT_EQ(est.Cell(est::kGround, 3), "123.4");
    EXPECT_EQ(Profiles().size(), 1u);

    est.SetCell(est::kGround, 2, "");
    ui.Log().Clear();
    DrawProfile(project, ui, 0, 0, ProfileDrawingOptions{});
    ASSERT_EQ(ui.logShows.size(), 1u);
    EXPECT_EQ(ui.logShows[0].lines, (std::vector<std::string>{"Erro -> Não encontrada a cota do terreno da estaca 1.",
                                                              "    ----> Desenho do perfil abortado. <----"}));
    EXPECT_EQ(Profiles().size(), 1u);
    EXPECT_EQ(ui.status[0], "");
    EXPECT_EQ(LowestGround(StringGrid()), 100000);
}

// A grid step that is not a positive number is refused naming the setting, before
// anything is drawn.
TEST_F(ProfileDrawingTest, GridStepMustBePositive) {
    for (const char* bad : {"0", "-5", "dez"}) {
        project.settings.eid = bad;
        picks->points.push_back({0, 0, 0});
        try {
            DrawProfile(project, ui, 0, 0, ProfileDrawingOptions{});
            ADD_FAILURE() << bad;
        } catch (const DrawingInputError& e) {
            EXPECT_NE(std::string(e.what()).find("eid"), std::string::npos);
        }
        EXPECT_TRUE(Profiles().empty());
    }
}

// The layer lines of the dialog: depths 0, 2, 2, 0, 1, 0 give two polylines (vertices
// 2–3 and the single vertex 5), lowered by E · depth; the boreholes draw three boxes.
TEST(GeologyDrawing, RunsOfDepthAndBoreholeBoxes) {
    std::vector<tPt> profile;
    std::vector<TPerfilGeologico> geology(6);
    const long double depths[] = {0, 2, 2, 0, 1, 0};
    for (int i = 0; i < 6; ++i) {
        profile.push_back(DrawingPoint(10 * i, 50));
        geology[static_cast<std::size_t>(i)].Prof1Categoria = depths[i];
        geology[static_cast<std::size_t>(i)].Prof2Categoria = depths[i] + 1;
        geology[static_cast<std::size_t>(i)].Prof3Categoria = depths[i] + 3;
    }
    geology[1].Tipo = "c";
    const std::vector<tPt> line = BuildGeologicalLine(profile, geology, 10, 2);
    ASSERT_EQ(line.size(), 6u);
    EXPECT_EQ(line[0].Y, 50);
    EXPECT_EQ(line[1].Y, 30);
    DrawingBatch batch;
    AddProfileLines(batch, line, geology, 2, {"PERFILCAT1MERIVOX", "p.prj"});
    ASSERT_EQ(batch.Polylines().size(), 2u);
    EXPECT_EQ(batch.Polylines()[0].points.size(), 2u);
    EXPECT_EQ(batch.Polylines()[0].points[0].X, 10);
    EXPECT_EQ(batch.Polylines()[1].points.size(), 1u);
    EXPECT_EQ(batch.Polylines()[1].points[0].Y, 40);
    EXPECT_EQ(batch.Polylines()[0].layer, "Categoria1");

    // Topsoil depth 0 everywhere: no polyline, its line on the ground.
    DrawingBatch none;
    AddProfileLines(none, BuildGeologicalLine(profile, geology, 10, 1), geology, 1, {});
    EXPECT_TRUE(none.Polylines().empty());

    std::array<std::vector<tPt>, 4> lines;
    for (int k = 1; k <= 4; ++k) lines[static_cast<std::size_t>(k - 1)] = BuildGeologicalLine(profile, geology, 10, k);
    DrawingBatch boxes;
    AddBoreholes(boxes, profile, geology, lines, {kBoreholeApplication, "p.prj"});
    ASSERT_EQ(boxes.Polylines().size(), 3u);
    // At x = 10: ground 50, first category down to 30, second to 20, third to 0; the
    // boxes below the first start 0.1 under the box above.
    const long double expected[3][5][2] = {{{7, 50}, {7, 30}, {13, 30}, {13, 50}, {7, 50}},
                                           {{7, 29.9L}, {7, 20}, {13, 20}, {13, 29.9L}, {7, 29.9L}},
                                           {{7, 19.9L}, {7, 0}, {13, 0}, {13, 19.9L}, {7, 19.9L}}};
    for (int b = 0; b < 3; ++b) {
        const auto& points = boxes.Polylines()[static_cast<std::size_t>(b)].points;
        ASSERT_EQ(points.size(), 5u);
        for (int v = 0; v < 5; ++v) {
            EXPECT_EQ(points[static_cast<std::size_t>(v)].X, expected[b][v][0]) << b << v;
            EXPECT_NEAR(points[static_cast<std::size_t>(v)].Y, expected[b][v][1], 1e-12) << b << v;
        }
    }
    EXPECT_EQ(boxes.Polylines()[2].layer, "FuroCat3");
}

}  // namespace
}  // namespace vialtrix
