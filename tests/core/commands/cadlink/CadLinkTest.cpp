/*
 * Exercises ConnectCad, which attaches a project to a running CAD program: it finds the program
 * among RunningCadPrograms, fills project.AcadParams, reads the active drawing, deletes that
 * drawing's selection sets and draws a new selection set name. The tests register simulated
 * programs first, attach, then check AcadParams, the error boxes in TestUi and the drawings.
 * Failure takes two forms: with no program running the application is cleared, while a program
 * that was found but fails stays attached. The busy tests measure the waiting on a manual clock.
 */
#include "core/commands/cadlink/CadLink.h"

#include <gtest/gtest.h>

#include "core/common/TestUi.h"
#include "core/project/Project.h"

namespace vialtrix {
namespace {

struct CadLinkTest : ::testing::Test {
    Project project;
    TestUi ui;

    // Both settings outlive the fixture: a program left registered would be found by the next
    // test, and the draw set by the selection set test refers to a local vector of that test,
    // which is gone by then.
    void TearDown() override {
        RunningCadPrograms().Clear();
        SetSelectionSetNameDraw(nullptr);
    }
    // The program starts with one drawing open, so a count of 1 after attaching means that none
    // was added. The pointer returned is the registered one, for identity checks and for making
    // the program busy.
    std::shared_ptr<CadApplication> Run(const std::string& id, const std::string& version) {
        auto app = std::make_shared<CadApplication>(version);
        app->Documents().Add();
        RunningCadPrograms().Register(id, app);
        return app;
    }
};

TEST_F(CadLinkTest, AutoCadIsAskedBeforeBricsCad) {
    auto autocad = Run("AutoCAD.Application", "20.1s");
    Run("BricscadApp.AcadApplication", "19.2");
    ASSERT_TRUE(ConnectCad(project, ui));
    EXPECT_EQ(project.AcadParams.App, autocad);
    EXPECT_EQ(project.AcadParams.MajorVersion, 20);
    EXPECT_FALSE(project.AcadParams.IsBricscad);
    EXPECT_TRUE(ui.errors.empty());
}

// A major version of 16 here would mean that the number came from the end of the identifier.
TEST_F(CadLinkTest, VersionComesFromTheVersionTextNotTheIdentifier) {
    Run("AutoCAD.Application.16", "15.0");
    ASSERT_TRUE(ConnectCad(project, ui));
    EXPECT_EQ(project.AcadParams.MajorVersion, 15);
    EXPECT_EQ(project.AcadParams.VersionText, "15.0");
}

TEST_F(CadLinkTest, BricsCadAndGstarCadAreMarked) {
    Run("BricscadApp.AcadApplication", "19.2");
    ASSERT_TRUE(ConnectCad(project, ui));
    EXPECT_TRUE(project.AcadParams.IsBricscad);
    // The first program has to go before the second attachment; IsBricscad, true until here, must
    // then be set back to false.
    RunningCadPrograms().Clear();
    Run("GstarCad.Application", "21.0");
    ASSERT_TRUE(ConnectCad(project, ui));
    EXPECT_FALSE(project.AcadParams.IsBricscad);
    EXPECT_TRUE(project.AcadParams.IsGstarcad);
}

// The versions the drawings distinguish, each attached as the only program running.
class CadLinkVersionTest : public CadLinkTest, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(CadLinkVersionTest, MajorVersionIsTheFirstTwoCharacters) {
    Run("AutoCAD.Application", GetParam().first);
    ASSERT_TRUE(ConnectCad(project, ui));
    EXPECT_EQ(project.AcadParams.MajorVersion, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Versions, CadLinkVersionTest,
                         ::testing::Values(std::pair{"14.0", 14}, std::pair{"15.0", 15}, std::pair{"18.1s", 18},
                                           std::pair{"19.2", 19}, std::pair{"20.1s", 20}, std::pair{"21.0s", 21}));

// The first attachment fills AcadParams.App, so the null found after the second is one that
// ConnectCad put there.
TEST_F(CadLinkTest, NothingRunningUnticksTheBoxAndKeepsNoApplication) {
    Run("AutoCAD.Application", "20.1s");
    ASSERT_TRUE(ConnectCad(project, ui));
    RunningCadPrograms().Clear();
    EXPECT_FALSE(ConnectCad(project, ui));
    EXPECT_EQ(project.AcadParams.App, nullptr);
    EXPECT_FALSE(project.settings.autobox);
    EXPECT_FALSE(CadCommandsEnabled(project));
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "Erro: AutoCAD não encontrado!!!");
    EXPECT_EQ(ui.errors[0].text, "O AutoCAD deve estar aberto para que o sistema possa funcionar.");
}

const char* const kBusyText =
    "Existe um comando ativo no Autocad.\rFinalize o comando e execute esta função novamente.";

// The first two characters of "9.0" are "9.", which is no whole number, so the attachment fails
// with the busy box although the program is not busy.
TEST_F(CadLinkTest, AnUnusualVersionTextFailsWithTheBusyBox) {
    auto app = Run("AutoCAD.Application", "9.0");
    EXPECT_FALSE(ConnectCad(project, ui));
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "Erro no AutoCAD !!!");
    EXPECT_EQ(ui.errors[0].text, kBusyText);
    EXPECT_EQ(project.AcadParams.App, app);
}

// A busy program answers none of the document reads: the active drawing fails after
// 7,524 ms (76 retries of 99 ms), then the box; the application stays, as shut-down
// needs it.
TEST_F(CadLinkTest, ABusyProgramFailsAndStaysAttached) {
    auto app = Run("AutoCAD.Application", "20.1s");
    ManualCadClock clock;
    app->SetClock(clock);
    app->SetBusy(true);
    EXPECT_FALSE(ConnectCad(project, ui));
    EXPECT_EQ(clock.now, 7524);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].text, kBusyText);
    EXPECT_EQ(project.AcadParams.App, app);
    EXPECT_EQ(project.AcadParams.VersionText, "20.1s");
    // The count is itself a document read, so the program must answer again first.
    app->SetBusy(false);
    EXPECT_EQ(app->Documents().Count(), 1);
}

// Busy for 7,600 ms: the read of the active drawing is given up at 7,524 ms. That is
// a busy program, not one without a drawing: no new drawing (which would be made at
// 7,623 ms, once the program answers again), the busy box, and the next attachment
// finds the one drawing.
TEST_F(CadLinkTest, ABusyProgramNeverGetsANewDrawing) {
    auto app = Run("AutoCAD.Application", "20.1s");
    ManualCadClock clock;
    app->SetClock(clock);
    app->SetBusyFor(7600);
    EXPECT_FALSE(ConnectCad(project, ui));
    EXPECT_EQ(clock.now, 7524);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "Erro no AutoCAD !!!");
    EXPECT_EQ(app->Documents().Count(), 1);
    // The clock stands at 7,524 ms, 76 ms short of the 7,600; one retry of 99 ms brings it to
    // 7,623, when the program answers.
    EXPECT_TRUE(ConnectCad(project, ui));
    EXPECT_EQ(clock.now, 7623);
    EXPECT_EQ(app->Documents().Count(), 1);
    EXPECT_EQ(app->ActiveDocument().Name(), "Drawing1.dwg");
}

TEST_F(CadLinkTest, NoDrawingOpenMakesOne) {
    // Built without Run, which would open a drawing.
    auto app = std::make_shared<CadApplication>("20.1s");
    RunningCadPrograms().Register("AutoCAD.Application", app);
    ASSERT_TRUE(ConnectCad(project, ui));
    EXPECT_EQ(app->Documents().Count(), 1);
    EXPECT_EQ(project.AcadParams.ViewSize, 100);
}

TEST_F(CadLinkTest, EveryAttachmentDeletesTheSelectionSetsAndDrawsANewName) {
    auto app = Run("AutoCAD.Application", "20.1s");
    // Three draws serve two attachments: the first uses 0 and 417, the second 9999. A fourth draw
    // would call front() on an empty vector.
    std::vector<int> draws{0, 417, 9999};
    SetSelectionSetNameDraw([&] {
        const int n = draws.front();
        draws.erase(draws.begin());
        return n;
    });
    app->ActiveDocument().SelectionSets().Add("TEMP");
    app->ActiveDocument().SelectionSets().Add("OUTRO");
    ASSERT_TRUE(ConnectCad(project, ui));
    EXPECT_EQ(project.AcadParams.SelectionSetName, "SELECAO00417");  // the draw of 0 is redrawn
    // Attaching only draws the name; no set of that name is in the drawing yet.
    EXPECT_EQ(app->ActiveDocument().SelectionSets().Count(), 0);
    app->ActiveDocument().SelectionSets().Add("TEMP");
    ASSERT_TRUE(ConnectCad(project, ui));
    EXPECT_EQ(project.AcadParams.SelectionSetName, "SELECAO09999");
    EXPECT_EQ(app->ActiveDocument().SelectionSets().Count(), 0);
}

TEST_F(CadLinkTest, TickedBoxAttaches) {
    Run("AutoCAD.Application", "20.1s");
    // The click handler acts on the state of the box, so the tick is set before the call.
    project.settings.autobox = true;
    autoboxClick(project, ui);
    EXPECT_TRUE(project.AcadParams.Connected);
    EXPECT_TRUE(CadCommandsEnabled(project));
}

TEST_F(CadLinkTest, StandInRegistersAsAutoCadWithADrawingOpen) {
    auto app = RegisterStandInCad();
    ASSERT_TRUE(ConnectCad(project, ui));
    EXPECT_EQ(project.AcadParams.App, app);
    EXPECT_EQ(project.AcadParams.VersionText, "20.1s");
    EXPECT_EQ(ActiveCadDocumentFullName(project), "");
}

}  // namespace
}  // namespace vialtrix
