#include <gtest/gtest.h>

#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/ReferenceProfile.h"
#include "core/common/TestUi.h"
#include "core/common/RunCommand.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/SectionsInPlan.h"
#include "core/tables/StationColumns.h"
#include "support/DrawingFixture.h"

namespace vialtrix {
namespace {

struct ReferenceProfileTest : test::DrawingFixture {
    std::shared_ptr<ScriptedPickProvider> picks = std::make_shared<ScriptedPickProvider>();
    std::vector<ProfileData> dialogShown;
    ProfileData typed{"100", "250.5", "5"};

    void SetUp() override {
        DrawingFixture::SetUp();
        StartCad("20.1s");
        app->SetPickProvider(picks);
        project.estgrid.SetRowCount(3);
        project.estgrid.SetCell(est::kProgressiva, 1, "20");
        project.estgrid.SetCell(est::kGround, 1, "300");
        SetProfileDataDialog([this](const ProfileData& initial) {
            dialogShown.push_back(initial);
            return typed;
        });
    }
    void TearDown() override {
        SetProfileDataDialog(nullptr);
        DrawingFixture::TearDown();
    }
    CadEntityPtr Polyline(double x, double y, std::vector<CadXDatum> xdata) {
        CadEntityData data;
        data.vertices = {{x, y, 0, 0}, {x + 10, y, 0, 0}};
        data.xdata = std::move(xdata);
        Doc().ModelSpace().AddPlain(data);
        return Doc().ModelSpace().Entities().back();
    }
    std::vector<CadXDatum> ProfileXData(const std::string& file, const std::string& e) {
        return {{1001, kProfileApplication}, {1000, file}, {1000, e}, {1000, "100"}, {1000, "0"}};
    }
};

// Two profiles of this project: the later one gives the reference; a complete
// reference is found without asking.
TEST_F(ReferenceProfileTest, TheLastProfileFoundWins) {
    Polyline(0, 0, ProfileXData(project.ArquivoProjeto, "10"));
    Polyline(500, 80, ProfileXData(project.ArquivoProjeto, "5"));
    LocateReferenceProfile(project, ui, 0);
    EXPECT_TRUE(project.PerfilReferenciaLocalizado);
    EXPECT_EQ(project.PerfilReferenciaOrigemX, 500);
    EXPECT_EQ(project.PerfilReferenciaOrigemY, 80);
    EXPECT_EQ(project.PerfilReferenciaDeformacao, "5");
    EXPECT_TRUE(project.drawButtons.zper);
    EXPECT_TRUE(ui.questions.empty());
    const ProfileFrame f = ReferenceProfileFrame(project);
    EXPECT_EQ(f.X(130), 630);
    EXPECT_EQ(f.Y(102), 90);
}

// A found profile whose exaggeration is empty is no reference: the search alone
// leaves the flag down; the asking mode lets the user pick it and describe it.
TEST_F(ReferenceProfileTest, AnIncompleteReferenceIsNeverFound) {
    const CadEntityPtr profile = Polyline(7, 8, ProfileXData(project.ArquivoProjeto, ""));
    LocateReferenceProfile(project, ui, 1);
    EXPECT_FALSE(project.PerfilReferenciaLocalizado);
    EXPECT_FALSE(project.drawButtons.zper);

    picks->selections.push_back({profile});
    LocateReferenceProfile(project, ui, 0);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].caption, "Selecionar");
    EXPECT_EQ(ui.questions[0].text, "Selecione o Perfil de Referência.");
    ASSERT_EQ(dialogShown.size(), 1u);
    EXPECT_EQ(dialogShown[0].ProgressivaInicial, "20");
    EXPECT_EQ(dialogShown[0].CotaInicial, "300");
    EXPECT_TRUE(project.PerfilReferenciaLocalizado);
    EXPECT_EQ(project.PerfilReferenciaCotaInicial, "250.5");
}

// A plain polyline picked and described carries the profile's data afterwards; a
// profile of the same file name in another folder is described again when picked.
TEST_F(ReferenceProfileTest, PickedPolylinesAreDescribed) {
    const CadEntityPtr plain = Polyline(1, 2, {});
    picks->selections.push_back({plain});
    LocateReferenceProfile(project, ui, 0);
    EXPECT_EQ(
        plain->Data().xdata,
        (std::vector<CadXDatum>{
            {1001, kProfileApplication}, {1000, project.ArquivoProjeto}, {1000, "5"}, {1000, "250.5"}, {1000, "100"}}));
    project.PerfilReferenciaLocalizado = false;
    LocateReferenceProfile(project, ui, 0);
    EXPECT_EQ(dialogShown.size(), 1u);
    EXPECT_TRUE(project.PerfilReferenciaLocalizado);

    plain->Erase();
    const CadEntityPtr elsewhere = Polyline(3, 4, ProfileXData(Obra("outra/Estrada.prj"), "10"));
    LocateReferenceProfile(project, ui, 1);  // the search takes the file name alone
    EXPECT_TRUE(project.PerfilReferenciaLocalizado);
    elsewhere->SetXData({1001, 1000}, {kProfileApplication, Obra("outra/Estrada.prj")});
    picks->selections.push_back({elsewhere});
    LocateReferenceProfile(project, ui, 0);
    EXPECT_EQ(dialogShown.size(), 2u);
    EXPECT_EQ(project.PerfilReferenciaOrigemX, 3);
}

// While the box "Selecione o Perfil de Referência." waits for its answer, the CAD
// window's timer still runs; a reaction then (one that draws deletes every selection
// set first) waits until the pick is done, so the pick keeps its "TEMP" set.
TEST_F(ReferenceProfileTest, AReactionWaitsUntilTheProfileIsPicked) {
    struct DeliveringUi : TestUi {
        CadApplication* cad = nullptr;
        int delivered = 0;
        Answer Ask(const std::string& caption, const std::string& text, Buttons buttons, MessageIcon icon) override {
            delivered += cad->DeliverQueuedEvents();
            return TestUi::Ask(caption, text, buttons, icon);
        }
    } asking;
    asking.cad = app.get();
    int reactions = 0;
    app->Connect(CadEventKind::ObjectModified, [&](const CadEvent&) {
        ++reactions;
        DeleteSelectionSets(Doc());
    });
    const CadEntityPtr plain = Polyline(1, 2, {});
    plain->SetCoordinates({1, 2, 11, 2});
    picks->selections.push_back({plain});
    LocateReferenceProfile(project, asking, 0);
    EXPECT_TRUE(project.PerfilReferenciaLocalizado);
    EXPECT_EQ(asking.questions.size(), 1u);
    EXPECT_EQ(asking.delivered, 0);
    EXPECT_GT(app->DeliverQueuedEvents(), 0);
    EXPECT_GT(reactions, 0);
}

// Another command run while the box waits for its answer (a click that zooms to a
// station asks for the profile too, and deletes every selection set when it picks):
// the pick's "TEMP" set is made after the box, so the pick still takes the profile.
TEST_F(ReferenceProfileTest, ACommandRunWhileTheBoxWaitsLeavesThePickItsSet) {
    struct InterruptedUi : TestUi {
        CadDocument* document = nullptr;
        Answer Ask(const std::string& caption, const std::string& text, Buttons buttons, MessageIcon icon) override {
            TempSelectionSet(*document);  // the other command's own pick
            DeleteSelectionSets(*document);
            return TestUi::Ask(caption, text, buttons, icon);
        }
    } asking;
    asking.document = &Doc();
    const CadEntityPtr plain = Polyline(1, 2, {});
    picks->selections.push_back({plain});
    LocateReferenceProfile(project, asking, 0);
    EXPECT_TRUE(project.PerfilReferenciaLocalizado) << (asking.errors.empty() ? "" : asking.errors[0].text);
    EXPECT_EQ(project.PerfilReferenciaOrigemX, 1);
    EXPECT_TRUE(asking.errors.empty());
}

// A pick of the reference profile ended on nothing, or cancelled, cancels the
// command that asked for it: a line in the process log, no box about an index, the
// flag as the search left it. The grade drawing that asked draws nothing.
TEST_F(ReferenceProfileTest, AnEmptyOrCancelledPickCancelsTheCommand) {
    struct Case {
        bool empty;  // ended on nothing; else cancelled
        const char* reason;
    } cases[] = {{true, "Nenhum objeto foi selecionado como perfil de referência."}, {false, "Seleção cancelada."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        ui.Log().Clear();
        if (c.empty) picks->selections.push_back({});
        EXPECT_THROW(LocateReferenceProfile(project, ui, 0), CadPickCancelled);
        EXPECT_FALSE(project.PerfilReferenciaLocalizado);

        if (c.empty) picks->selections.push_back({});
        bool cancelled = false;
        EXPECT_TRUE(RunCommand(
            ui, [&] { LocateReferenceProfile(project, ui, 0); }, &cancelled));
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(ui.Log().Lines(), (std::vector<std::string>{std::string("Comando cancelado: ") + c.reason}));
        EXPECT_TRUE(ui.errors.empty());
    }
    EXPECT_TRUE(dialogShown.empty());
}

// The dialog's texts: numbers, and an exaggeration that is not 0.
TEST(ProfileDataTexts, AreNumbers) {
    EXPECT_EQ(ProfileDataProblem({"0", "100.5", "10"}), "");
    for (const ProfileData& bad : {ProfileData{"", "1", "10"}, ProfileData{"0", "cota", "10"},
                                   ProfileData{"0", "1", "0"}, ProfileData{"0", "1", ""}})
        EXPECT_NE(ProfileDataProblem(bad), "");
}

// Sections in plan: one polyline per station with a section; a station without
// one is logged and skipped; a second drawing clears the layer first, whatever
// project drew on it.
TEST_F(ReferenceProfileTest, SectionsInPlanReplaceTheirLayer) {
    project.estgrid.SetRowCount(4);
    for (int r = 1; r <= 3; ++r) project.estgrid.SetCell(est::kLabel, r, std::to_string(r - 1));
    project.SecoesPrimitivo.resize(4);
    project.SecoesProjeto.resize(4);
    for (int r : {1, 3}) {
        TSecao& s = project.SecoesPrimitivo[static_cast<std::size_t>(r)];
        s.NumPontos = 3;
        s.Este = {0, 10, 20, 30};
        s.Norte = {0, 5, 5, 5};
    }
    project.SecoesProjeto[2] = project.SecoesPrimitivo[1];
    project.SecoesProjeto[2].Este = {0, 0, 0, 0};
    Polyline(0, 0, {});
    Doc().ModelSpace().Entities().back()->SetLayer("Seções_na_planimetria");
    DrawSectionsInPlan(project, ui);
    auto layer = OnLayer("Seções_na_planimetria");
    ASSERT_EQ(layer.size(), 2u);
    EXPECT_EQ(layer[0]->Data().vertices.size(), 3u);
    EXPECT_EQ(layer[0]->Data().vertices[2].x, 30);
    EXPECT_TRUE(layer[0]->Data().xdata.empty());
    EXPECT_EQ(ui.Log().Lines(), (std::vector<std::string>{"Aviso -> A estaca 1 não tem seção para desenhar."}));
    EXPECT_EQ(Doc().Layers().Find("Seções_na_planimetria")->color, 22);
    // Changed: the layer is cleared as the new sections go in, after they are built:
    // the status says "Apagando Seções Existentes ..." then, and does not go back to
    // "Desenhando Seções Planimetria ..."; it is cleared at the end.
    const std::vector<std::string>& said = ui.statusHistory;
    ASSERT_GE(said.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(said.end() - 3, said.end()),
              (std::vector<std::string>{"Desenhando Seções Planimetria ...", "Apagando Seções Existentes ...",
                                        "Finalizando desenho ..."}));
    EXPECT_EQ(ui.status[0], "");

    project.settings.rgsp = 1;  // "Projeto": only station 1 has a design section, at Este 0
    DrawSectionsInPlan(project, ui);
    layer = OnLayer("Seções_na_planimetria");
    ASSERT_EQ(layer.size(), 1u);
    // Its last two points coincide and are written as one vertex.
    ASSERT_EQ(layer[0]->Data().vertices.size(), 2u);
    EXPECT_EQ(layer[0]->Data().vertices.back().x, 0);
}

}  // namespace
}  // namespace vialtrix
