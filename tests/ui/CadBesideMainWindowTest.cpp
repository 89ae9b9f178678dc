#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include "core/cad/CadLink.h"
#include "core/common/NumberText.h"
#include "core/project/EnabledStates.h"
#include "support/ProjectFolderTest.h"
#include "ui/app/MainWindow.h"
#include "ui/cad/CadView.h"
#include "ui/cad/CadWindow.h"
#include "ui/common/StringGridView.h"

namespace vialtrix::ui {
namespace {

// The program as it starts: the stand-in CAD program in its window, the main
// window beside it, on one monitor.
struct CadBesideMainWindowTest : test::ProjectFolderTest {
    void SetUp() override {
        ProjectFolderTest::SetUp();
        cad = RegisterStandInCad();
        cadWindow = std::make_unique<CadWindow>(cad);
        cadWindow->show();
        window = std::make_unique<TAlinMerivox>(&ui);
        window->SetCadWindow(cadWindow.get());
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        window.reset();
        cadWindow.reset();
        RunningCadPrograms().Clear();
        ProjectFolderTest::TearDown();
    }
    QAction* Action(const char* name) { return window->findChild<QAction*>(name); }
    QToolButton* Toggle(const char* name) { return window->findChild<QToolButton*>(name); }
    static QRect Rect(int left, int top, int width, int height) { return {left, top, width, height}; }

    std::shared_ptr<CadApplication> cad;
    std::unique_ptr<CadWindow> cadWindow;
    std::unique_ptr<TAlinMerivox> window;
};

TEST_F(CadBesideMainWindowTest, StartsAttachedAndSaysSo) {
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(ui.status[2], "CAD Conectado: AutoCAD - Versão: 20.1s");
    EXPECT_EQ(Action("autocad")->toolTip().toStdString(), "Mostrar AutoCAD");
}

// One monitor: pressed, the main window takes a 320-pixel strip at the left and the
// CAD window the rest from x 316; released, both take the whole width again.
TEST_F(CadBesideMainWindowTest, MostrarAutoCadPutsTheCadWindowBesideAndBack) {
    const int width = QGuiApplication::primaryScreen()->availableGeometry().width();
    const int height = window->height();
    Action("autocad")->trigger();
    EXPECT_TRUE(Action("autocad")->isChecked());
    EXPECT_TRUE(Action("AutoCad1")->isChecked());
    EXPECT_EQ(window->geometry(), Rect(-4, -4, 320, height));
    EXPECT_EQ(cadWindow->geometry(), Rect(316, -4, width - 316, height));
    EXPECT_EQ(cad->FrontRequests(), 1);

    Action("AutoCad1")->trigger();  // the menu entry toggles the same button
    EXPECT_FALSE(Action("autocad")->isChecked());
    EXPECT_FALSE(Action("AutoCad1")->isChecked());
    EXPECT_EQ(window->geometry(), Rect(-4, -4, width, height));
    EXPECT_EQ(cadWindow->geometry(), Rect(0, -4, width, height));
    EXPECT_EQ(cad->FrontRequests(), 1);
    EXPECT_TRUE(ui.errors.empty());
}

// Choosing a station with "Mostrar no Traçado" down centres the CAD view on it at
// the height of "Zoom no Traçado"; the two buttons release each other.
TEST_F(CadBesideMainWindowTest, ChoosingAStationCentresTheCadViewOnIt) {
    Project& p = window->project();
    p.estgrid.SetRowCount(3);
    p.estgrid.SetCell(1, 1, "0"), p.estgrid.SetCell(4, 1, "7400000.000"), p.estgrid.SetCell(5, 1, "600000.000");
    p.estgrid.SetCell(1, 2, "1"), p.estgrid.SetCell(4, 2, "7400015.000"), p.estgrid.SetCell(5, 2, "600020.000");
    p.estgrid.SetCell(6, 2, "101.5");
    p.settings.Edit20 = "80";
    EnableProjectTabs(p, true);
    UpdateDrawButtons(p);
    window->RefreshViews();
    QToolButton* zpla = Toggle("zpla");
    QToolButton* zper = Toggle("zper");
    ASSERT_TRUE(zpla && zper);
    zpla->click();
    EXPECT_TRUE(zpla->isChecked());
    window->GridView("estgrid")->SelectGridCell(3, 2);
    cadWindow->Poll();
    EXPECT_NEAR(cadWindow->View()->ViewCentre().x, 600020, 1e-6);
    EXPECT_NEAR(cadWindow->View()->ViewCentre().y, 7400015, 1e-6);
    EXPECT_NEAR(cadWindow->View()->ViewHeight(), 80, 1e-9);

    zpla->click();
    window->GridView("estgrid")->SelectGridCell(3, 1);
    EXPECT_NEAR(cadWindow->View()->ViewCentre().x, 600020, 1e-6) << "released: the view stays";

    // Every station has a ground elevation now: "Mostrar no Perfil" can be pressed.
    p.estgrid.SetCell(6, 1, "100.0");
    UpdateDrawButtons(p);
    window->RefreshViews();
    ASSERT_TRUE(zper->isEnabled());
    zpla->click();
    zper->click();
    EXPECT_FALSE(zpla->isChecked());
    EXPECT_TRUE(zper->isChecked());
    zpla->click();
    EXPECT_FALSE(zper->isChecked());
}

// Events that the CAD program raises while a command of the main window runs are
// handed to the reactions once the command is over.
TEST_F(CadBesideMainWindowTest, CadEventsWaitForTheRunningCommand) {
    int heard = 0;
    cad->Connect(CadEventKind::EndSave, [&](const CadEvent&) { ++heard; });
    window->RunProjectCommand([&] {
        cad->Raise(CadEvent{CadEventKind::EndSave, "x.dxf", nullptr, nullptr});
        cadWindow->Poll();
        EXPECT_EQ(heard, 0);
    });
    cadWindow->Poll();
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace vialtrix::ui
