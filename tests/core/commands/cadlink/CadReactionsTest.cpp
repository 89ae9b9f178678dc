// The project follows the stand-in CAD program: PIH and PIV polylines picked and
// imported, edits of the linked polylines (grip drags) delivered as the CAD window
// delivers its queued events, drawings opened and saved.
#include "core/commands/cadlink/CadReactions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/commands/cadlink/CadPolylineSinks.h"
#include "core/commands/cadlink/PolylineImport.h"
#include "core/commands/cadlink/ReferenceProfile.h"
#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/drawings/LinkedPolylines.h"
#include "core/commands/stationing/Stationing.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "support/DrawingFixture.h"

namespace vialtrix {
namespace {

// Four PIHs (Este, Norte): (300000, 7000000), (300100, 7000100), (300200, 7000100),
// (300300, 7000000): tangents 141.421, 100.000, 141.421, first azimuth 45°.
const std::vector<CadVertex> kFourPihs = {{300000, 7000000}, {300100, 7000100}, {300200, 7000100}, {300300, 7000000}};

struct ReactionsTest : test::DrawingFixture {
    std::shared_ptr<ScriptedPickProvider> picks = std::make_shared<ScriptedPickProvider>();

    void Start(const std::string& version) {
        StartCad(version);
        app->SetPickProvider(picks);
        project.EventSinks.ui = &ui;
        Settings& s = project.settings;
        s.autobox = false;  // the alignment is not redrawn: the reactions' own steps are under test
        s.cbinter = false;
        s.checkperfgeo = false;
        s.projbox = false;
        s.Edit5 = "PIHs";
        s.Edit8 = "1";
        s.Edit18 = "PIVs";
        s.Edit19 = "3";
    }
    virtual std::string Version() const { return "20.1s"; }
    void SetUp() override {
        DrawingFixture::SetUp();
        Start(Version());
    }
    CadEntityPtr UserPolyline(const std::vector<CadVertex>& vertices) {
        CadEntityData data;
        data.vertices = vertices;
        return Doc().ModelSpace().Add(data);
    }
    // "Selecionar PIHs" on a polyline the user drew.
    void ImportFourPihs() {
        picks->selections.push_back({UserPolyline(kFourPihs)});
        bselpihClick(project, ui);
        ASSERT_EQ(project.pihgrid.RowCount(), 5);
    }
    // A grip of the linked polyline dragged: vertex `index` to (x, y).
    void Drag(const CadEntityPtr& entity, std::size_t index, double x, double y) {
        std::vector<double> xy = entity->Coordinates();
        xy[2 * index] = x;
        xy[2 * index + 1] = y;
        entity->SetCoordinates(xy);
    }
    static long double Num(const std::string& text) { return StrToFloatDot(text); }
};

// The picked polyline gives way to the project's own, linked PIH polyline.
TEST_F(ReactionsTest, SelectedPolylineBecomesTheLinkedPihPolyline) {
    const CadEntityPtr picked = UserPolyline(kFourPihs);
    picks->selections.push_back({picked});
    project.ProjetoSalvo = true;
    bselpihClick(project, ui);
    const StringGrid& g = project.pihgrid;
    ASSERT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.Cell(pih::kNorte, 1), "7000000.00000");
    EXPECT_EQ(g.Cell(pih::kEste, 1), "300000.00000");
    EXPECT_EQ(g.Cell(pih::kAzimuth, 1), " 45°00'00\"");
    for (auto [row, distance] : {std::pair{1, "141.421"}, {2, "100.000"}, {3, "141.421"}})
        EXPECT_EQ(g.Cell(pih::kDistance, row), distance);
    EXPECT_FALSE(project.ProjetoSalvo);
    EXPECT_TRUE(picked->IsErased());
    const auto linked = OfApplication(kPihApplication);
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(project.LinkedCadEntity, linked[0]);
    EXPECT_EQ(project.EventSinks.pihPolyline.connections.size(), 1u);
    EXPECT_EQ(project.TangentesPIH.size(), 4u);  // two per inner PIH
    EXPECT_EQ(project.horizontalCurveTab.tree.size(), 4u);
    EXPECT_TRUE(ui.logShows.empty());
}

// A cancelled pick changes nothing; an empty selection or something that is not a
// polyline says so in the process log and changes nothing either.
TEST_F(ReactionsTest, PicksThatImportNothing) {
    ImportFourPihs();
    const StringGrid before = project.pihgrid;
    project.ProjetoSalvo = true;
    CadEntityData circle;
    circle.kind = CadEntityKind::Circle;
    circle.radius = 3;
    picks->selections.push_back({Doc().ModelSpace().Add(circle)});
    picks->selections.push_back({});
    bselpihClick(project, ui);  // a circle
    bselpihClick(project, ui);  // nothing
    bselpihClick(project, ui);  // cancelled twice
    ASSERT_EQ(ui.logShows.size(), 2u);
    EXPECT_EQ(ui.logShows[0].lines,
              (std::vector<std::string>{"Erro -> O Objeto selecionado no AutoCAD não é uma polilinha",
                                        "------> Importação dos PIHS cancelada. <------"}));
    EXPECT_EQ(ui.logShows[1].lines.front(), "Erro -> Nenhum Objeto foi selecionado no AutoCAD");
    EXPECT_TRUE(ui.logShows[1].modal);
    EXPECT_EQ(project.pihgrid.RowCount(), before.RowCount());
    for (int r = 1; r < before.RowCount(); ++r)
        EXPECT_EQ(project.pihgrid.Cell(pih::kEste, r), before.Cell(pih::kEste, r));
    EXPECT_TRUE(project.ProjetoSalvo);
    EXPECT_EQ(project.horizontalCurveTab.tree.size(), 4u);
}

// A vertex that is not a number or lies beyond 1e9 m is refused before any table
// changes, in the fresh import and in the update after a drag; the log names it.
TEST_F(ReactionsTest, VerticesOutOfRangeChangeNoTable) {
    ImportFourPihs();
    const StringGrid before = project.pihgrid;
    const CadEntityPtr linked = project.LinkedCadEntity;
    struct Case {
        double x;
        const char* line;
    } cases[] = {
        {std::nan(""),
         "Erro -> O vértice 3 da polilinha (X não numérico, Y 7000100, Z 0) está fora do intervalo aceito "
         "(menos de 1e9 m em valor absoluto)."},
        {1e15,
         "Erro -> O vértice 3 da polilinha (X 1E15, Y 7000100, Z 0) está fora do intervalo aceito (menos de 1e9 m em "
         "valor absoluto)."},
        {1e308, ""},
        {-INFINITY, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x);
        std::vector<CadVertex> vertices = kFourPihs;
        vertices[2].x = c.x;
        const CadEntityPtr picked = UserPolyline(vertices);
        picks->selections.push_back({picked});
        project.ProjetoSalvo = true;
        ui.Log().Clear();
        ui.logShows.clear();
        bselpihClick(project, ui);
        ASSERT_EQ(ui.logShows.size(), 1u);
        const std::vector<std::string>& lines = ui.logShows[0].lines;
        ASSERT_EQ(lines.size(), 2u);
        if (*c.line) {
            EXPECT_EQ(lines[0], c.line);
        }
        EXPECT_EQ(lines[1], "------> Importação dos PIHS cancelada. <------");
        EXPECT_FALSE(picked->IsErased());
        EXPECT_TRUE(project.ProjetoSalvo);

        ui.Log().Clear();
        Drag(linked, 2, c.x, 7000100);
        app->DeliverQueuedEvents();
        ASSERT_FALSE(ui.Log().Lines().empty());
        EXPECT_EQ(ui.Log().Lines().back(), "------> Importação dos PIHS cancelada. <------");
        for (int r = 0; r < before.RowCount(); ++r)
            for (int col = 0; col < 12; ++col)
                ASSERT_EQ(project.pihgrid.Cell(col, r), before.Cell(col, r)) << r << "," << col;
        EXPECT_EQ(project.pihgrid.RowCount(), before.RowCount());
        Drag(linked, 2, 300200, 7000100);  // back where the table has it
        app->DeliverQueuedEvents();
    }
}

// With "Estaqueamento" ticked, dragging PIH 3 to (300200, 7000150) ends in a
// restationed table: 141.421 + sqrt(100² + 50²) + sqrt(100² + 150²) = 141.42136 +
// 111.80340 + 180.27756 = 433.50232 m.
TEST_F(ReactionsTest, DraggedPihVertexRestations) {
    ImportFourPihs();
    project.settings.estbox = true;
    project.pihgrid.SetCell(pih::kParam1, 2, "kept");  // PIH 2's curve data stay with it
    Drag(project.LinkedCadEntity, 2, 300200, 7000150);
    EXPECT_EQ(project.pihgrid.Cell(pih::kNorte, 3), "7000100.00000");  // nothing before the queue is handed out
    EXPECT_GT(app->DeliverQueuedEvents(), 0);
    EXPECT_EQ(project.pihgrid.Cell(pih::kNorte, 3), "7000150.00000");
    EXPECT_EQ(project.pihgrid.Cell(pih::kDistance, 2), "111.803");
    EXPECT_EQ(project.pihgrid.Cell(pih::kParam1, 2), "kept");
    EXPECT_EQ(project.LinhaPIHAtual, 3);
    EXPECT_EQ(project.horizontalCurveTab.selectedNode, 2);
    const StringGrid& est = project.estgrid;
    ASSERT_GT(est.RowCount(), 2);
    EXPECT_NEAR(static_cast<double>(Num(est.Cell(est::kProgressiva, est.RowCount() - 1))), 433.502, 0.0005);
    EXPECT_EQ(Num(est.Cell(est::kProgressiva, 2)), 20);
    EXPECT_FALSE(project.ProjetoSalvo);
    EXPECT_TRUE(ui.Log().Lines().empty());
}

// Edits that must not reach the project: "Desativar Reação ao AutoCAD" ticked before
// the polyline was linked, and CAD programs without sinks (AutoCAD 21 and 14).
struct SilentEdits : ReactionsTest, ::testing::WithParamInterface<std::pair<const char*, bool>> {
    std::string Version() const override { return GetParam().first; }
};

TEST_P(SilentEdits, TableStaysAsItWas) {
    project.settings.checkSink = GetParam().second;
    ImportFourPihs();
    Drag(project.LinkedCadEntity, 2, 300200, 7000150);
    app->DeliverQueuedEvents();
    EXPECT_EQ(project.pihgrid.Cell(pih::kNorte, 3), "7000100.00000");
}

INSTANTIATE_TEST_SUITE_P(Sinks, SilentEdits,
                         ::testing::Values(std::pair{"20.1s", true}, std::pair{"21.0", false},
                                           std::pair{"14.0", false}));

// The user erased the linked polyline: "Modified" arrives for a polyline that is gone.
TEST_F(ReactionsTest, ErasedPolylineChangesNothing) {
    ImportFourPihs();
    const CadEntityPtr linked = project.LinkedCadEntity;
    linked->Erase();
    // The CAD program reports the erase as a change of the entity.
    app->Raise(CadEvent{CadEventKind::Modified, {}, linked, &Doc()});
    EXPECT_EQ(app->DeliverQueuedEvents(), 1);
    EXPECT_EQ(project.pihgrid.RowCount(), 5);
    EXPECT_TRUE(ui.Log().Lines().empty());
}

// A reaction whose import fails logs "Erro ao atualizar PIHS!" and keeps the table.
TEST_F(ReactionsTest, FailedUpdateKeepsTheTable) {
    ImportFourPihs();
    project.pihgrid.SetCell(pih::kEste, 2, "300100,0");
    Drag(project.LinkedCadEntity, 2, 300200, 7000150);
    app->DeliverQueuedEvents();
    EXPECT_EQ(project.pihgrid.Cell(pih::kNorte, 3), "7000100.00000");
    EXPECT_EQ(project.pihgrid.Cell(pih::kEste, 2), "300100,0");
    ASSERT_EQ(ui.logShows.size(), 0u);
    EXPECT_EQ(ui.Log().Lines(), (std::vector<std::string>{"Erro ao atualizar PIHS!"}));
}

// After the sinks were detached (an error escaped a command), "Conectar Reação do
// AutoCAD" finds this project's polylines by their extended data again; another
// project's PIH polyline in the same drawing stays unlinked.
TEST_F(ReactionsTest, ReconnectingFindsThisProjectsPolyline) {
    AddForeign(kPihApplication, "PIHs");
    ImportFourPihs();
    const CadEntityPtr mine = project.LinkedCadEntity;
    EurekaLog1ExceptionNotify(project);
    EXPECT_TRUE(project.EventSinks.pihPolyline.connections.empty());
    project.LinkedCadEntity = nullptr;
    project.PerfilReferenciaLocalizado = true;
    ConectarReaodoAutoCAD1Click(project, ui);
    EXPECT_EQ(project.LinkedCadEntity, mine);
    EXPECT_FALSE(project.PerfilReferenciaLocalizado);
    Drag(mine, 1, 300100, 7000120);
    app->DeliverQueuedEvents();
    EXPECT_EQ(project.pihgrid.Cell(pih::kNorte, 2), "7000120.00000");
    EXPECT_EQ(project.LinhaPIHAtual, 2);
}

// Opening a project finds its PIH polyline in the drawing again and attaches it.
TEST_F(ReactionsTest, OpeningTheProjectRelinksItsPolyline) {
    ImportFourPihs();
    const CadEntityPtr mine = project.LinkedCadEntity;
    ASSERT_TRUE(WriteProjectFile(project, ui));
    DetachAllCadEventSinks(project);
    ASSERT_TRUE(OpenProject(project, ui, project.ArquivoProjeto));
    EXPECT_EQ(project.LinkedCadEntity, mine);
    EXPECT_EQ(project.EventSinks.pihPolyline.connections.size(), 1u);
    EXPECT_EQ(project.EventSinks.application.connections.size(), 2u);
    Drag(mine, 3, 300300, 7000050);
    app->DeliverQueuedEvents();
    EXPECT_EQ(project.pihgrid.Cell(pih::kNorte, 4), "7000050.00000");
}

// The application sink: a drawing opened in the CAD program relinks; a save of the
// linked drawing saves the project, the first save names it, another drawing's save
// does not save the project.
TEST_F(ReactionsTest, DrawingOpenedAndSaved) {
    ImportFourPihs();
    ConnectCadApplicationEvents(project);
    project.PerfilReferenciaLocalizado = true;
    app->Raise(CadEvent{CadEventKind::EndOpen, "x.dwg", nullptr, &Doc()});
    app->DeliverQueuedEvents();
    EXPECT_FALSE(project.PerfilReferenciaLocalizado);

    ASSERT_FALSE(FileExists(project.ArquivoProjeto));
    app->Raise(CadEvent{CadEventKind::EndSave, Obra("Desenhos/Estrada.dwg"), nullptr, &Doc()});
    app->DeliverQueuedEvents();
    EXPECT_EQ(project.Edit59, "Estrada.dwg");
    EXPECT_TRUE(FileExists(project.ArquivoProjeto));
    EXPECT_TRUE(project.ProjetoSalvo);
    EXPECT_FALSE(project.SalvandoPeloCad);

    project.ProjetoSalvo = false;
    adev1EndSave(project, ui, Obra("Outro.dwg"));
    EXPECT_FALSE(project.ProjetoSalvo);
    adev1EndSave(project, ui, "C:\\Desenhos\\ESTRADA.DXF");  // the file a ".dwg" name stands for
    EXPECT_TRUE(project.ProjetoSalvo);
}

// Which CAD programs have event sinks: AutoCAD (and GstarCAD) 15 to 20, BricsCAD 19.
TEST(CadEventSinkVersions, ByMajorVersionAndProgram) {
    const struct {
        int major;
        bool bricscad;
        bool sinks;
    } cases[] = {{14, false, false}, {15, false, true}, {20, false, true}, {21, false, false},
                 {19, true, true},   {18, true, false}, {20, true, false}};
    tAcadParams params;
    EXPECT_FALSE(CadHasEventSinks(params));  // nothing attached
    params.App = std::make_shared<CadApplication>();
    for (const auto& c : cases) {
        params.MajorVersion = c.major;
        params.IsBricscad = c.bricscad;
        EXPECT_EQ(CadHasEventSinks(params), c.sinks) << c.major << (c.bricscad ? " BricsCAD" : "");
    }
}

// Attaching the application sink with no live CAD program switches the reactions off.
TEST_F(ReactionsTest, ApplicationSinkWithoutAProgramTicksTheSwitch) {
    project.AcadParams.App = nullptr;
    project.AcadParams.MajorVersion = 20;
    ConnectCadApplicationEvents(project);
    EXPECT_TRUE(project.settings.checkSink);
}

// The PIV polyline over the profile whose first vertex (1000, 500) is progressiva 0
// at elevation 100, vertical factor 10.
struct PivReactionsTest : ReactionsTest {
    void SetUp() override {
        ReactionsTest::SetUp();
        CadEntityData profile;
        profile.vertices = {{1000, 500}, {1600, 520}};
        profile.xdata = {
            {1001, kProfileApplication}, {1000, project.ArquivoProjeto}, {1000, "10"}, {1000, "100"}, {1000, "0"}};
        Doc().RegisteredApplications().Add(kProfileApplication);
        Doc().ModelSpace().Add(profile);
    }
    void ImportThreePivs() {
        picks->selections.push_back({UserPolyline({{1000, 500}, {1200, 540}, {1500, 510}})});
        bselpivClick(project, ui);
    }
};

// (1000, 500) -> 0 / 100; (1200, 540) -> 200 / 100 + 40 / 10 = 104; (1500, 510) ->
// 500 / 101. Grades 4/200 = 2 % and -3/300 = -1 %; lengths sqrt(200² + 4²) = 200.040
// and sqrt(300² + 3²) = 300.015, each on the row its tangent leaves.
TEST_F(PivReactionsTest, SelectedPolylineBecomesTheLinkedPivPolyline) {
    ImportThreePivs();
    const StringGrid& g = project.pivgrid;
    ASSERT_EQ(g.RowCount(), 4);
    const std::vector<std::vector<std::string>> rows = {{"0.000", "100.000", "2.00", "200.040"},
                                                        {"200.000", "104.000", "-1.00", "300.015"},
                                                        {"500.000", "101.000", "", ""}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 3; c <= 6; ++c) EXPECT_EQ(g.Cell(c, r), rows[r - 1][c - 3]) << r << "," << c;
    const auto linked = OfApplication(kPivApplication);
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0]->Coordinates(), (std::vector<double>{1000, 500, 1200, 540, 1500, 510}));
    EXPECT_EQ(project.EventSinks.pivPolyline.connections.size(), 1u);
}

// A PIV vertex that is no number, or whose elevation through the profile's factor
// lies beyond 1e9 m, is refused before the table changes: (1e6 - 500) / 1e-4 + 100
// is about 1e10 m with a factor of 1e-4.
TEST_F(PivReactionsTest, VerticesOutOfRangeChangeNoTable) {
    ImportThreePivs();
    const StringGrid before = project.pivgrid;
    ASSERT_EQ(before.RowCount(), 4);
    struct Case {
        double y;
        const char* factor;
        const char* line;
    } cases[] = {
        {std::nan(""), "10",
         "Erro -> O vértice 2 da polilinha (X 1200, Y não numérico, Z 0) está fora do intervalo aceito (menos de 1e9 m "
         "em "
         "valor absoluto)."},
        {1e6, "0.0001",
         "Erro -> O vértice 2 da polilinha dá progressiva ou cota fora do intervalo aceito (menos de 1e9 m em valor "
         "absoluto)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        project.PerfilReferenciaDeformacao = c.factor;
        project.PerfilReferenciaLocalizado = true;
        for (const CadEntityPtr& e : OfApplication(kProfileApplication))
            e->SetXData({1001, 1000, 1000, 1000, 1000},
                        {kProfileApplication, project.ArquivoProjeto, c.factor, "100", "0"});
        ui.Log().Clear();
        ui.logShows.clear();
        picks->selections.push_back({UserPolyline({{1000, 500}, {1200, c.y}, {1500, 510}})});
        bselpivClick(project, ui);
        const auto& lines = ui.logShows.empty() ? ui.Log().Lines() : ui.logShows.back().lines;
        EXPECT_EQ(lines, (std::vector<std::string>{c.line, "------> Importação dos PIVS cancelada. <------"}));
        ASSERT_EQ(project.pivgrid.RowCount(), before.RowCount());
        for (int r = 1; r < before.RowCount(); ++r)
            for (int col = 0; col < 7; ++col)
                EXPECT_EQ(project.pivgrid.Cell(col, r), before.Cell(col, r)) << r << "," << col;
    }
}

// "Não" to the maximum grade keeps the table: in the fresh import, and in the update,
// where the linked polyline is drawn again from the kept table.
TEST_F(PivReactionsTest, RefusedMaximumGradeKeepsThePivs) {
    ImportThreePivs();
    project.settings.checkrampamaxima = true;
    project.settings.editrampamax = "1.5";
    ui.answers = {Answer::No};
    picks->selections.push_back({UserPolyline({{1000, 500}, {1100, 530}})});
    bselpivClick(project, ui);
    EXPECT_EQ(ui.questions.back().text, "Rampa maior que Rampa Máxima !!!\r\nDeseja Continuar ?");
    EXPECT_EQ(project.pivgrid.RowCount(), 4);
    EXPECT_EQ(project.pivgrid.Cell(piv::kElevation, 2), "104.000");

    ui.answers = {Answer::No};
    Drag(project.LinkedCadEntity, 1, 1200, 560);  // 6 % from PIV 1
    app->DeliverQueuedEvents();
    EXPECT_EQ(project.pivgrid.Cell(piv::kElevation, 2), "104.000");
    const auto linked = OfApplication(kPivApplication);
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0]->Coordinates(), (std::vector<double>{1000, 500, 1200, 540, 1500, 510}));

    ui.answers = {Answer::Yes};
    Drag(linked[0], 1, 1200, 560);
    app->DeliverQueuedEvents();
    EXPECT_EQ(project.pivgrid.Cell(piv::kElevation, 2), "106.000");
    EXPECT_EQ(project.pivgrid.Cell(piv::kGrade, 1), "3.00");
    EXPECT_EQ(project.LinhaPIVAtual, 2);
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

// With "Greide" ticked an edited PIV polyline ends in a new grade. PIVs 0 / 100,
// 200 / 104, 500 / 101 over the four PIHs (382.843 m): the station at 20 m lies on
// 100 + 20 * 4 / 200 = 100.400; PIV 2 dragged 20 drawing units up (2 m at factor 10)
// makes it 100 + 20 * 6 / 200 = 100.600.
TEST_F(PivReactionsTest, DraggedPivRecalculatesTheGrade) {
    project.settings.estbox = true;
    project.settings.nmdt = true;
    ImportFourPihs();
    ASSERT_TRUE(CalculateStationing(project, ui));  // the imports do not restation
    ImportThreePivs();
    project.settings.Greidebox = true;
    ASSERT_EQ(project.estgrid.Cell(est::kProgressiva, 2), "20.000");
    Drag(project.LinkedCadEntity, 1, 1200, 560);
    app->DeliverQueuedEvents();
    EXPECT_EQ(project.LinhaPIVAtual, 2);
    EXPECT_EQ(project.pivgrid.Cell(piv::kElevation, 2), "106.000");
    EXPECT_EQ(Num(project.estgrid.Cell(est::kGrade, 2)), Num("100.600"));
    EXPECT_FALSE(project.InterpolacaoPendente);
}

}  // namespace
}  // namespace vialtrix
