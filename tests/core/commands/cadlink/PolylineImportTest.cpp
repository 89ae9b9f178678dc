// Polylines picked in the stand-in CAD program: their vertices and the area
// without topsoil.
#include "core/commands/cadlink/PolylineImport.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/tables/TopsoilAreaColumns.h"

namespace vialtrix {
namespace {

// A CAD program whose picks are scripted: each pick takes the next entry of picks->selections, and
// a pick that finds the list used up counts as cancelled. Tests therefore queue their selections
// in the order of the clicks.
struct PickFixture : ::testing::Test {
    Project project;
    TestUi ui;
    std::shared_ptr<CadApplication> app = std::make_shared<CadApplication>("20.1s");
    std::shared_ptr<ScriptedPickProvider> picks = std::make_shared<ScriptedPickProvider>();
    // Points into app, which owns the document, so it is valid only as long as app lives.
    CadDocument* document = nullptr;

    void SetUp() override {
        document = &app->Documents().Add();
        app->SetPickProvider(picks);
        RunningCadPrograms().Register("AutoCAD.Application", app);
    }
    void TearDown() override { RunningCadPrograms().Clear(); }

    // Adds the polyline to the model space and returns the entity itself, which a test can then
    // queue as a selection.
    CadEntityPtr Polyline(CadEntityKind kind, std::vector<CadVertex> vertices, bool closed = false) {
        CadEntityData data;
        data.kind = kind;
        data.vertices = std::move(vertices);
        data.closed = closed;
        return document->ModelSpace().Add(std::move(data));
    }
};

TEST_F(PickFixture, VerticesAreReadByTheKindOfPolyline) {
    // The vertex fields are x, y, z and bulge. The 0.5 is a bulge, and the expected points show
    // that it is dropped: an arc segment is read by its end points alone.
    const auto lw = Polyline(CadEntityKind::LwPolyline, {{1, 2, 0, 0}, {3, 4, 0, 0.5}});
    const auto p3 = Polyline(CadEntityKind::Polyline3d, {{1, 2, 9}, {3, 4, 8}, {5, 6, 7}});
    EXPECT_EQ(*ReadPolylineVertices(*lw), (std::vector<CadPoint>{{1, 2, 0}, {3, 4, 0}}));
    EXPECT_EQ(*ReadPolylineVertices(*p3), (std::vector<CadPoint>{{1, 2, 9}, {3, 4, 8}, {5, 6, 7}}));
    // A circle has no vertices to read, so the result is empty rather than an empty list.
    CadEntityData circle;
    circle.kind = CadEntityKind::Circle;
    circle.radius = 5;
    EXPECT_FALSE(ReadPolylineVertices(*document->ModelSpace().Add(circle)));
}

// Row i + 1: number, Norte (Y), Este (X) with 5 decimals; an open polygon is closed
// by a copy of its first vertex.
struct TopsoilCase {
    const char* name;
    CadEntityKind kind;
    std::vector<CadVertex> vertices;
    // The entity's own closed flag. The rows end on the first vertex whether it is set or not, so
    // the cases vary it independently of the vertices.
    bool closedFlag;
    std::vector<std::vector<std::string>> rows;
};

class TopsoilArea : public PickFixture, public ::testing::WithParamInterface<TopsoilCase> {};

TEST_P(TopsoilArea, RowsCloseThePolygon) {
    const TopsoilCase& c = GetParam();
    ClearProject(project);
    picks->selections.push_back({Polyline(c.kind, c.vertices, c.closedFlag)});
    bcvClick(project, ui);
    EXPECT_TRUE(ui.errors.empty());
    // Row 0 is the heading, hence one row more than the polygon has points.
    ASSERT_EQ(project.veggrid.RowCount(), static_cast<int>(c.rows.size()) + 1);
    for (std::size_t r = 0; r < c.rows.size(); ++r)
        for (int col = 0; col < 3; ++col)
            EXPECT_EQ(project.veggrid.Cell(col, static_cast<int>(r) + 1), c.rows[r][static_cast<std::size_t>(col)])
                << r + 1 << "," << col;
    // A successful import changes the project, so it has to count as unsaved afterwards.
    EXPECT_FALSE(project.ProjetoSalvo);
}

// The first case has four vertices and gets four rows, because its last point already repeats the
// first and no second copy is added; 7100.123456 is rounded to 7100.12346. The other two have
// three vertices and gain a fourth row. The heights 12 to 14 of the last case do not reach the
// table.
INSTANTIATE_TEST_SUITE_P(
    Polygons, TopsoilArea,
    ::testing::Values(TopsoilCase{"LastRepeatsTheFirst",
                                  CadEntityKind::LwPolyline,
                                  {{500, 7000, 0, 0}, {600, 7000, 0, 0}, {600, 7100.123456, 0, 0}, {500, 7000, 0, 0}},
                                  false,
                                  {{"1", "7000.00000", "500.00000"},
                                   {"2", "7000.00000", "600.00000"},
                                   {"3", "7100.12346", "600.00000"},
                                   {"4", "7000.00000", "500.00000"}}},
                      TopsoilCase{"FlaggedClosedNotRepeated",
                                  CadEntityKind::LwPolyline,
                                  {{500, 7000, 0, 0}, {600, 7000, 0, 0}, {600, 7100, 0, 0}},
                                  true,
                                  {{"1", "7000.00000", "500.00000"},
                                   {"2", "7000.00000", "600.00000"},
                                   {"3", "7100.00000", "600.00000"},
                                   {"4", "7000.00000", "500.00000"}}},
                      TopsoilCase{"ThreeDimensional",
                                  CadEntityKind::Polyline3d,
                                  {{500, 7000, 12}, {600, 7000, 13}, {600, 7100, 14}},
                                  false,
                                  {{"1", "7000.00000", "500.00000"},
                                   {"2", "7000.00000", "600.00000"},
                                   {"3", "7100.00000", "600.00000"},
                                   {"4", "7000.00000", "500.00000"}}}),
    [](const auto& info) { return info.param.name; });

// Picking again replaces the whole table; a cancelled pick, an empty selection, an
// entity that is not a polyline or one with a vertex beyond 1e9 m leave it as it
// was. The first two are a cancelled command (a log line), the others a box.
TEST_F(PickFixture, OnlyASuccessfulPickReplacesTheArea) {
    picks->selections.push_back({Polyline(CadEntityKind::LwPolyline, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 15}})});
    bcvClick(project, ui);
    // Five vertices, one closing copy and the heading make 7; the three-vertex polygon below makes
    // 3 + 1 + 1 = 5.
    ASSERT_EQ(project.veggrid.RowCount(), 7);
    picks->selections.push_back({Polyline(CadEntityKind::LwPolyline, {{0, 0}, {10, 0}, {10, 10}})});
    bcvClick(project, ui);
    ASSERT_EQ(project.veggrid.RowCount(), 5);
    EXPECT_EQ(project.veggrid.Cell(veg::kEste, 3), "10.00000");
    // With 5 rows the last index is 4. Row 5 held the vertex (5, 15) of the first polygon, so an
    // empty cell shows that the old rows were cleared and not just cut off.
    EXPECT_EQ(project.veggrid.Cell(veg::kEste, 5), "");

    CadEntityData line;
    // A line has vertices too, so it is the entity's kind that gets it refused.
    line.kind = CadEntityKind::Line;
    line.vertices = {{0, 0}, {1, 1}};
    picks->selections.push_back({document->ModelSpace().Add(line)});
    picks->selections.push_back({});
    // Only the third vertex is bad, yet nothing of the polygon may reach the table: the check has
    // to cover the vertices before the old rows go. The message counts from 1, hence "vértice 3".
    picks->selections.push_back({Polyline(CadEntityKind::LwPolyline, {{0, 0}, {10, 0}, {10, std::nan("")}})});
    // Set by hand, since the two good picks above left it false; the last check then shows that a
    // failed pick does not mark the project as changed.
    project.ProjetoSalvo = true;
    bcvClick(project, ui);  // not a polyline
    bcvClick(project, ui);  // nothing selected
    bcvClick(project, ui);  // a vertex that is no number
    // Three selections were queued for four clicks, so this one finds none left and is logged as
    // "Seleção cancelada.", apart from the empty selection, which has its own text.
    bcvClick(project, ui);  // cancelled, twice
    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_EQ(ui.errors[0].text, "O objeto selecionado no AutoCAD não é uma polilinha.");
    EXPECT_EQ(
        ui.errors[1].text,
        "O vértice 3 da polilinha (X 10, Y não numérico, Z 0) está fora do intervalo aceito (menos de 1e9 m em valor "
        "absoluto).");
    EXPECT_EQ(ui.Log().Lines(),
              (std::vector<std::string>{"Comando cancelado: Nenhum Objeto foi selecionado no AutoCAD.",
                                        "Comando cancelado: Seleção cancelada."}));
    // Still the second polygon: 5 rows, with its third vertex (10, 10) in row 3.
    EXPECT_EQ(project.veggrid.RowCount(), 5);
    EXPECT_EQ(project.veggrid.Cell(veg::kNorte, 3), "10.00000");
    EXPECT_TRUE(project.ProjetoSalvo);
}

}  // namespace
}  // namespace vialtrix
