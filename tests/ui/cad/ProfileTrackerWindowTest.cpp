// The CAD program's design commands in the main window: the profile tracker window,
// "Selecionar PIHs" and a grip drag of the linked PIH polyline in the CAD window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>

#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/ReferenceProfile.h"
#include "core/common/NumberText.h"
#include "core/drawings/LinkedPolylines.h"
#include "core/tables/PihColumns.h"
#include "support/ProjectFolderTest.h"
#include "ui/app/MainWindow.h"
#include "ui/app/OpenProjectChannel.h"
#include "ui/cad/CadView.h"
#include "ui/cad/CadWindow.h"
#include "ui/cad/ProfileTrackerWindow.h"
#include "ui/sections/SectionViewerWindow.h"

namespace vialtrix::ui {
namespace {

// The main window beside the stand-in CAD program, whose drawing holds this
// project's profile: first vertex (1000, 500) at progressiva 0 and elevation 100,
// vertical factor 10; the view of VIEWCTR (1500, 520), 30 high, 40 wide.
struct DesignInDrawingTest : test::ProjectFolderTest {
    std::shared_ptr<CadApplication> app = std::make_shared<CadApplication>("20.1s");
    std::shared_ptr<ScriptedPickProvider> picks = std::make_shared<ScriptedPickProvider>();
    std::unique_ptr<TAlinMerivox> window;
    CadEntityPtr profile;  // the reference profile drawn

    void SetUp() override {
        ProjectFolderTest::SetUp();
        SeedShippedProgramFolder();
        CadDocument& d = app->Documents().Add();
        app->SetPickProvider(picks);
        RunningCadPrograms().Register("AutoCAD.Application", app);
        window = std::make_unique<TAlinMerivox>(&ui);
        window->show();
        QApplication::processEvents();
        Project& p = window->project();
        p.ArquivoProjeto = Obra("Estrada.prj");
        p.ProjectTabsEnabled = true;
        p.settings.autobox = true;  // the CAD commands are enabled with it
        p.settings.cbinter = false;
        p.settings.checkperfgeo = false;
        CadEntityData profile;
        profile.vertices = {{1000, 500}, {1600, 520}};
        profile.xdata = {
            {1001, kProfileApplication}, {1000, p.ArquivoProjeto}, {1000, "10"}, {1000, "100"}, {1000, "0"}};
        this->profile = d.ModelSpace().Add(profile);
        d.SetVariable("VIEWCTR", CadPoint{1500, 520, 0});
        d.SetVariable("VIEWSIZE", 30.0);
        d.SetVariable("VSMIN", CadPoint{-200, -150, 0});
        d.SetVariable("VSMAX", CadPoint{200, 150, 0});
        window->RefreshViews();
    }
    void TearDown() override {
        window.reset();
        RunningCadPrograms().Clear();
        ProjectFolderTest::TearDown();
    }
    QString Field(const char* name) { return window->ProfileTrackerWindow()->findChild<QLineEdit*>(name)->text(); }
};

// "Seguir Perfil com Mouse" shows the tracker on top; at the view's centre it reads
// progressiva 1500 - 1000 = 500, elevation 100 + 20 / 10 = 102, station 500 / 20 = 25.
// "Sair" releases the button; a message of another program closes it too.
TEST_F(DesignInDrawingTest, ProfileTrackerFollowsItsButton) {
    auto* desperfil = window->findChild<QAction*>("desperfil");
    ASSERT_NE(desperfil, nullptr);
    ASSERT_TRUE(desperfil->isEnabled());
    desperfil->trigger();
    Trampas* tracker = window->ProfileTrackerWindow();
    ASSERT_NE(tracker, nullptr);
    EXPECT_TRUE(tracker->isVisible());
    EXPECT_TRUE(tracker->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(tracker->Tracking());
    tracker->Tick(TrackerScreen{100, 50, 501, 349, 300, 200, 0});
    EXPECT_EQ(Field("edprog"), "500.000");
    EXPECT_EQ(Field("edcota"), "102.000");
    EXPECT_EQ(Field("edestaca"), "25");
    if (const char* folder = std::getenv("VIALTRIX_SCREENSHOTS"))
        tracker->grab().save(QString::fromUtf8(folder) + "/profile-tracker.png");

    tracker->findChild<QPushButton*>("Button1")->click();  // "Sair"
    EXPECT_FALSE(tracker->isVisible());
    EXPECT_FALSE(tracker->Tracking());
    EXPECT_FALSE(desperfil->isChecked());

    desperfil->trigger();
    window->ProfileTrackerMessage(0, "Texto");
    EXPECT_EQ(window->ProfileTrackerWindow()->findChild<QLabel*>("sb1Panel0")->text(), "Texto");
    window->ProfileTrackerMessage(3, "");
    EXPECT_FALSE(window->ProfileTrackerWindow()->isVisible());
    EXPECT_FALSE(desperfil->isChecked());
    desperfil->trigger();
    desperfil->trigger();  // released: the window is freed
    EXPECT_EQ(window->ProfileTrackerWindow(), nullptr);
    window->ProfileTrackerMessage(3, "");  // no window: nothing happens
}

// A polyline drawn with the stand-in CAD window's own command over the profile
// while the tracker runs: from the first picked vertex on, "Rampa %" and
// "Distância" run from the last picked vertex to the cursor, at the view's centre
// (1500, 520), that is progressiva 500 and elevation 102; once the command ends they
// show "***" again. No call of the program is rejected meanwhile.
TEST_F(DesignInDrawingTest, TrackerGradeFollowsThePolylineBeingDrawn) {
    static ManualCadClock clock;
    app->SetClock(clock);
    app->ActiveDocument().SetVariable("VIEWSIZE", 300.0);  // both vertices in sight
    CadWindow cad(app);
    cad.show();
    QApplication::processEvents();
    CadView* view = cad.View();
    auto* desperfil = window->findChild<QAction*>("desperfil");
    ASSERT_NE(desperfil, nullptr);
    desperfil->trigger();
    Trampas* tracker = window->ProfileTrackerWindow();
    ASSERT_TRUE(tracker && tracker->Tracking());
    const auto tickAtTheCentre = [&] {
        cad.Poll();
        tracker->Tick(TrackerScreen{100, 50, 501, 349, 300, 200, 0});
    };
    // The grade and distance from a picked drawing point to the cursor, by the
    // profile's frame: progressiva x - 1000, elevation 100 + (y - 500) / 10.
    const auto expectFrom = [&](const CadPoint& vertex, const char* which) {
        const double run = 500 - (vertex.x - 1000), rise = 102 - (100 + (vertex.y - 500) / 10);
        EXPECT_NEAR(Field("edrampa").toDouble(), 100 * rise / run, 0.005) << which;
        EXPECT_NEAR(Field("eddist").toDouble(), std::hypot(1500 - vertex.x, 520 - vertex.y), 0.0005) << which;
    };
    tickAtTheCentre();
    EXPECT_EQ(Field("edrampa"), "***");
    EXPECT_EQ(Field("eddist"), "***");

    cad.findChild<QAction*>("Pline")->trigger();
    const QPoint first = view->ToScreen(1400, 510).toPoint(), second = view->ToScreen(1450, 530).toPoint();
    QTest::mouseClick(view, Qt::LeftButton, {}, first);
    tickAtTheCentre();
    expectFrom(view->ToDrawing(first), "from the first vertex");
    QTest::mouseClick(view, Qt::LeftButton, {}, second);
    tickAtTheCentre();
    expectFrom(view->ToDrawing(second), "from the second vertex");
    QTest::keyClick(view, Qt::Key_Return);
    tickAtTheCentre();
    EXPECT_EQ(Field("edrampa"), "***");
    EXPECT_EQ(Field("eddist"), "***");
    EXPECT_EQ(app->Rejections(), 0);
    EXPECT_EQ(clock.now, 0);
    EXPECT_TRUE(ui.errors.empty());
    app->SetClock(SteadyCadClock());
}

// A pick that runs `during` (once) before it ends with nothing picked.
struct PickThatRuns : CadPickProvider {
    std::function<void()> during;
    void Run() {
        if (auto f = std::exchange(during, nullptr)) f();
    }
    std::optional<CadPoint> GetPoint(CadDocument&, const std::string&) override {
        Run();
        return std::nullopt;
    }
    std::optional<std::vector<CadEntityPtr>> SelectOnScreen(CadDocument&) override {
        Run();
        return std::exchange(answer, {});
    }
    std::vector<CadEntityPtr> answer;  // what the selection picks (nothing: Esc)
};

// The button released while the tracker it showed still waits in the reference
// profile's pick (the person chose the menu entry meanwhile): the window being shown
// is not freed under its showing, which ends on it whole; then it goes, and the
// button stays released with no tracker.
TEST_F(DesignInDrawingTest, ProfileTrackerReleasedWhileItsPickRuns) {
    auto pick = std::make_shared<PickThatRuns>();
    app->SetPickProvider(pick);
    window->project().ArquivoProjeto = Obra("Outra.prj");  // the drawing's profile is another's: a pick
    auto* desperfil = window->findChild<QAction*>("desperfil");
    ASSERT_NE(desperfil, nullptr);
    QPointer<Trampas> shown;
    pick->during = [&] {
        shown = window->ProfileTrackerWindow();
        desperfil->trigger();
    };
    desperfil->trigger();
    ASSERT_FALSE(shown.isNull()) << "the pick ran while the tracker was shown";
    EXPECT_FALSE(desperfil->isChecked());
    EXPECT_EQ(window->ProfileTrackerWindow(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

// "Acompanhar Mouse no Traçado" ticked in the section viewer: its tracking waits in
// the reference profile's pick; meanwhile "Seguir Perfil com Mouse" makes a new
// tracker window (its own pick answered with Esc) and drops the waiting one; then Esc
// ends the first pick. The dropped window is freed only after its start returned, and
// nothing tracks on it.
TEST_F(DesignInDrawingTest, TrackerDroppedWhileTheViewerPickWaits) {
    auto pick = std::make_shared<PickThatRuns>();
    app->SetPickProvider(pick);
    window->project().ArquivoProjeto = Obra("Outra.prj");  // the drawing's profile is another's: a pick
    window->ShowSectionViewer(true);
    auto* cbt = window->SectionViewer()->findChild<QCheckBox*>("cbt");
    auto* desperfil = window->findChild<QAction*>("desperfil");
    ASSERT_NE(cbt, nullptr);
    ASSERT_NE(desperfil, nullptr);

    QPointer<Trampas> waiting = window->ProfileTrackerWindow();
    pick->during = [&] { desperfil->trigger(); };
    cbt->setChecked(true);
    ASSERT_TRUE(pick->during == nullptr) << "the viewer's tracking waited in a pick";
    ASSERT_FALSE(waiting.isNull()) << "the dropped window outlives the start that waited in its pick";
    EXPECT_TRUE(waiting->Dropped());
    EXPECT_FALSE(waiting->Tracking());
    Trampas* shown = window->ProfileTrackerWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, waiting.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(waiting.isNull());
    EXPECT_TRUE(desperfil->isChecked());
}

// The other order: the option unticked while its pick waits, the profile then picked:
// the tracking that was stopped meanwhile does not start when the pick returns.
TEST_F(DesignInDrawingTest, TrackerStoppedWhileTheViewerPickWaits) {
    auto pick = std::make_shared<PickThatRuns>();
    app->SetPickProvider(pick);
    Project& p = window->project();
    const std::string own = p.ArquivoProjeto;
    p.ArquivoProjeto = Obra("Outra.prj");
    window->ShowSectionViewer(true);
    auto* cbt = window->SectionViewer()->findChild<QCheckBox*>("cbt");
    ASSERT_NE(cbt, nullptr);
    pick->answer = {profile};
    pick->during = [&] {
        cbt->setChecked(false);
        p.ArquivoProjeto = own;  // the picked profile is this project's
    };
    cbt->setChecked(true);
    ASSERT_TRUE(pick->during == nullptr) << "the viewer's tracking waited in a pick";
    EXPECT_TRUE(p.PerfilReferenciaLocalizado);
    ASSERT_NE(window->ProfileTrackerWindow(), nullptr);
    EXPECT_FALSE(window->ProfileTrackerWindow()->Tracking());
}

// The section viewer's follow options run the tracking without showing the window.
TEST_F(DesignInDrawingTest, SectionViewerFollowOptionsTrackWithoutTheWindow) {
    window->ShowSectionViewer(true);
    auto* cbm = window->SectionViewer()->findChild<QCheckBox*>("cbm");
    ASSERT_NE(cbm, nullptr);
    cbm->setChecked(true);
    Trampas* tracker = window->ProfileTrackerWindow();
    ASSERT_NE(tracker, nullptr);
    EXPECT_TRUE(tracker->Tracking());
    EXPECT_FALSE(tracker->isVisible());
    cbm->setChecked(false);
    EXPECT_FALSE(tracker->Tracking());
}

TEST(TrackerMessageChannel, CodeAndTextSurviveTheWire) {
    int code = -1;
    QString text;
    ASSERT_TRUE(DecodeTrackerMessage(EncodeTrackerMessage(1, "Cota 102\nok"), code, text));
    EXPECT_EQ(code, 1);
    EXPECT_EQ(text, "Cota 102\nok");
    QString path;
    EXPECT_FALSE(DecodeTrackerMessage(EncodeOpenProject("/a/b.prj", 0), code, text));
    EXPECT_TRUE(DecodeOpenProject(EncodeOpenProject("/a/b.prj", 0), path, code));
}

// "Selecionar PIHs" on a polyline the user drew; then a grip of the linked polyline
// dragged in the CAD window: with "Estaqueamento" ticked the table follows and the
// alignment is stationed again once the CAD window hands its events out.
TEST_F(DesignInDrawingTest, PihPolylinePickedThenDraggedInTheCadWindow) {
    Project& p = window->project();
    p.settings.estbox = true;
    CadEntityData user;
    user.vertices = {{300000, 7000000}, {300100, 7000100}, {300200, 7000100}, {300300, 7000000}};
    picks->selections.push_back({app->ActiveDocument().ModelSpace().Add(user)});
    window->findChild<QPushButton*>("bselpih")->click();
    ASSERT_EQ(p.pihgrid.RowCount(), 5);
    const CadEntityPtr linked = p.LinkedCadEntity;
    ASSERT_TRUE(linked);

    for (const CadEntityPtr& e : app->ActiveDocument().ModelSpace().Entities())
        if (e != linked) e->Erase();  // the view frames the PIH polyline alone

    CadWindow cad(app);
    cad.resize(900, 600);
    cad.show();
    QApplication::processEvents();
    CadView* view = cad.View();
    view->ZoomExtents();
    QTest::mouseClick(view, Qt::LeftButton, {}, view->ToScreen(300150, 7000100).toPoint());
    ASSERT_EQ(view->Selected(), linked);
    const QPoint grip = view->ToScreen(300200, 7000100).toPoint();
    const QPoint target = grip + QPoint(0, -40);
    QTest::mousePress(view, Qt::LeftButton, {}, grip);
    QTest::mouseMove(view, target);
    QTest::mouseRelease(view, Qt::LeftButton, {}, target);
    const double movedNorte = linked->Data().vertices[2].y;
    ASSERT_GT(movedNorte, 7000100.5);
    // The CAD window's timer hands the events out; a loaded machine may take a while.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.LinhaPIHAtual == 3; }, 10000));
    EXPECT_EQ(p.LinhaPIHAtual, 3);
    EXPECT_NEAR(static_cast<double>(StrToFloatDot(p.pihgrid.Cell(pih::kNorte, 3))), movedNorte, 1e-5);
    EXPECT_GT(p.estgrid.RowCount(), 20);
    EXPECT_FALSE(p.ProjetoSalvo);
}

}  // namespace
}  // namespace vialtrix::ui
