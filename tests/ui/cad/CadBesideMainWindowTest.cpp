#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QPainter>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>

#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/ReferenceProfile.h"
#include "core/common/NumberText.h"
#include "core/project/EnabledStates.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "support/ProjectFolderTest.h"
#include "ui/app/MainWindow.h"
#include "ui/cad/CadColors.h"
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
    // The bundled example opened in the main window, the stand-in's drawing empty.
    void OpenExample() {
        SeedShippedProgramFolder();
        for (const auto& f :
             std::filesystem::directory_iterator(std::filesystem::path(VIALTRIX_SOURCE_DIR) / "examples"))
            std::filesystem::copy_file(f.path(), root / "obras" / f.path().filename());
        window->OpenProjectMessage(QString::fromStdString(Obra("BR-Exemplo.prj")), 0);
        QApplication::processEvents();
    }
    void Click(const char* name) {
        QAbstractButton* button = window->findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isEnabled()) << name;
        button->click();
    }
    // The CAD view centred on the example's PIHs, all of them in sight.
    void ViewThePihs() {
        const StringGrid& pih = window->project().pihgrid;
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        for (int r = 1; r < pih.RowCount(); ++r) {
            long double n = 0, e = 0;
            if (!TryStrToFloatDot(pih.Cell(pih::kNorte, r), n) || !TryStrToFloatDot(pih.Cell(pih::kEste, r), e))
                continue;
            minX = std::min(minX, double(e)), maxX = std::max(maxX, double(e));
            minY = std::min(minY, double(n)), maxY = std::max(maxY, double(n));
        }
        ASSERT_LT(minX, maxX);
        CadDocument& d = cad->ActiveDocument();
        d.SetVariable("VIEWCTR", CadPoint{(minX + maxX) / 2, (minY + maxY) / 2, 0});
        d.SetVariable("VIEWSIZE", std::max(maxY - minY, maxX - minX) * 1.2);
    }
    static bool HasColour(const QImage& image, const QColor& colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    }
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
    p.estgrid.SetCell(est::kLabel, 1, "0"), p.estgrid.SetCell(est::kNorte, 1, "7400000.000"),
        p.estgrid.SetCell(est::kEste, 1, "600000.000");
    p.estgrid.SetCell(est::kLabel, 2, "1"), p.estgrid.SetCell(est::kNorte, 2, "7400015.000"),
        p.estgrid.SetCell(est::kEste, 2, "600020.000");
    p.estgrid.SetCell(est::kGround, 2, "101.5");
    p.settings.Edit20 = "80";
    EnableProjectTabs(p, true);
    UpdateDrawButtons(p);
    window->RefreshViews();
    QToolButton* zpla = Toggle("zpla");
    QToolButton* zper = Toggle("zper");
    ASSERT_TRUE(zpla && zper);
    zpla->click();
    EXPECT_TRUE(zpla->isChecked());
    window->GridView("estgrid")->SelectGridCell(est::kProgressiva, 2);
    cadWindow->Poll();
    EXPECT_NEAR(cadWindow->View()->ViewCentre().x, 600020, 1e-6);
    EXPECT_NEAR(cadWindow->View()->ViewCentre().y, 7400015, 1e-6);
    EXPECT_NEAR(cadWindow->View()->ViewHeight(), 80, 1e-9);

    zpla->click();
    window->GridView("estgrid")->SelectGridCell(est::kProgressiva, 1);
    EXPECT_NEAR(cadWindow->View()->ViewCentre().x, 600020, 1e-6) << "released: the view stays";

    // Every station has a ground elevation now: "Mostrar no Perfil" can be pressed.
    p.estgrid.SetCell(est::kGround, 1, "100.0");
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

// Into the fresh empty drawing, "Desenhar Traçado" on the example shows the alignment
// at once: the view grabbed right after the click, with no poll of the CAD window
// between, has pixels of the "Alinhamento" layer's colour (4, cyan, in the example's
// drawing settings); the same view grabbed before had none.
TEST_F(CadBesideMainWindowTest, DrawnAlignmentShowsAtOnce) {
    OpenExample();
    ASSERT_EQ(cad->Documents().Count(), 1);
    ViewThePihs();
    const QColor alinhamento = CadColor(4);
    EXPECT_FALSE(HasColour(cadWindow->View()->grab().toImage(), alinhamento));
    Click("bdestracado");
    EXPECT_TRUE(ui.errors.empty()) << (ui.errors.empty() ? "" : ui.errors[0].text);
    const CadLayer* layer = cad->ActiveDocument().LayerTable().Find("Alinhamento");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->color, 4);
    EXPECT_TRUE(HasColour(cadWindow->View()->grab().toImage(), alinhamento));
}

// The CAD program busy for 7.6 s when "Desenhar Traçado" starts: the attachment is
// given up at 7,524 ms with "Erro no AutoCAD !!!" and no drawing is added; once the
// program answers, the same button draws the alignment into the one drawing.
TEST_F(CadBesideMainWindowTest, BusyCadProgramGetsNoNewDrawing) {
    OpenExample();
    ManualCadClock clock;
    cad->SetClock(clock);
    ASSERT_EQ(cad->Documents().Count(), 1);
    const std::size_t boxes = ui.errors.size();
    cad->SetBusyFor(7600);
    Click("bdestracado");
    ASSERT_EQ(ui.errors.size(), boxes + 1);
    EXPECT_EQ(ui.errors.back().caption, "Erro no AutoCAD !!!");
    EXPECT_EQ(cad->Documents().Count(), 1);
    Click("bdestracado");
    EXPECT_EQ(ui.errors.size(), boxes + 1);
    ASSERT_EQ(cad->Documents().Count(), 1);
    CadDocument& d = cad->ActiveDocument();
    EXPECT_EQ(d.Name(), "Drawing1.dwg");
    int alignment = 0;
    d.Entities().ForEachEntity([&](const CadEntityPtr& e) { alignment += FoldCase(e->Data().layer) == "alinhamento"; });
    EXPECT_GT(alignment, 0);
    cad->SetClock(SteadyCadClock());
}

// "Atualizar Desenho Automaticamente" switches the eleven CAD commands of the main
// window off and on (the draw buttons the example's tables allow).
TEST_F(CadBesideMainWindowTest, AutoboxSwitchesTheElevenCadCommands) {
    OpenExample();
    const char* const commands[] = {"autocad",    "desperfil", "bselpih", "bdespih",     "bdestracado", "bcv",
                                    "bdesperfil", "bselpiv",   "bdespiv", "bdesgreide2", "dxButton1"};
    // The control's own state: "bcv" lies on a page that is disabled for itself.
    const auto enabled = [&](const char* name) {
        if (QAction* action = Action(name)) return action->isEnabled();
        QAbstractButton* button = window->findChild<QAbstractButton*>(name);
        return button && !button->testAttribute(Qt::WA_ForceDisabled);
    };
    auto* autobox = window->findChild<QCheckBox*>("autobox");
    ASSERT_NE(autobox, nullptr);
    ASSERT_TRUE(autobox->isChecked());
    for (const char* name : commands) EXPECT_TRUE(enabled(name)) << name;
    autobox->click();
    for (const char* name : commands) EXPECT_FALSE(enabled(name)) << name;
    autobox->click();
    for (const char* name : commands) EXPECT_TRUE(enabled(name)) << name;
}

// A clock of the stand-in that runs `at` (once) when it has been slept on up to
// `when` milliseconds: the designer acting in the CAD window while a call waits.
struct ClockWithAnAct : ManualCadClock {
    double when = 0;
    std::function<void()> at;
    void SleepMs(double ms) override {
        ManualCadClock::SleepMs(ms);
        if (now >= when && at) std::exchange(at, nullptr)();
    }
};

struct CadCommandBesideTheExample : CadBesideMainWindowTest {
    void SetUp() override {
        CadBesideMainWindowTest::SetUp();
        OpenExample();
        cad->SetClock(clock);
        window->PageControl("PageControl1")->setCurrentIndex(1);
        QApplication::processEvents();
    }
    void TearDown() override {
        cad->SetClock(SteadyCadClock());
        CadBesideMainWindowTest::TearDown();
    }
    CadView* View() { return cadWindow->View(); }
    // The designer clicks "Polilinha" in the CAD window.
    void StartPolyline() {
        QAction* pline = cadWindow->findChild<QAction*>("Pline");
        ASSERT_NE(pline, nullptr);
        pline->trigger();
    }
    // The grid row's cell of "Progressiva", clicked with the mouse.
    void ClickStation(int gridRow) {
        StringGridView* est = window->GridView("estgrid");
        const QModelIndex index = est->Model()->index(est->Model()->ModelRow(gridRow), est::kProgressiva);
        static_cast<QTableView*>(est)->scrollTo(index);
        QApplication::processEvents();  // as between two clicks of a person
        QTest::mouseClick(est->viewport(), Qt::LeftButton, {}, est->visualRect(index).center());
    }
    CadPoint StationInPlan(int gridRow) {
        const StringGrid& est = window->project().estgrid;
        return {static_cast<double>(StrToFloatDot(Trim(est.Cell(est::kEste, gridRow)))),
                static_cast<double>(StrToFloatDot(Trim(est.Cell(est::kNorte, gridRow)))), 0};
    }
    void ExpectViewOn(const CadPoint& p, const std::string& what) {
        EXPECT_NEAR(View()->ViewCentre().x, p.x, 1e-6) << what;
        EXPECT_NEAR(View()->ViewCentre().y, p.y, 1e-6) << what;
    }

    ClockWithAnAct clock;
};

// The designer draws a polyline in the CAD window beside the example project and
// takes long over each point. The CAD window keeps polling and handing its events
// out, and the program asks nothing of the busy CAD program by itself: no call is
// rejected, the stand-in's clock never waits, and no box appears.
TEST_F(CadCommandBesideTheExample, DrawingAPolylineRaisesNoBox) {
    const int rejections = cad->Rejections();
    int heard = 0;
    cad->Connect(CadEventKind::BeginCommand, [&](const CadEvent&) { ++heard; });
    StartPolyline();
    cadWindow->Poll();
    EXPECT_EQ(heard, 1) << "the command's start was handed out while the command runs";
    QTest::qWait(150);  // the CAD window's own timer polls meanwhile
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(100, 100));
    cadWindow->Poll();
    QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(200, 140));
    QTest::qWait(150);
    EXPECT_EQ(cad->Rejections(), rejections);
    EXPECT_EQ(clock.now, 0);
    EXPECT_TRUE(ui.errors.empty()) << (ui.errors.empty() ? "" : ui.errors[0].text);
    QTest::keyClick(View(), Qt::Key_Return);
    int polylines = 0;
    cad->ActiveDocument().Entities().ForEachEntity([&](const CadEntityPtr& e) {
        polylines += e->Data().kind == CadEntityKind::LwPolyline && e->Data().vertices.size() == 2;
    });
    EXPECT_EQ(polylines, 1);
}

// A station chosen while the polyline command runs: the zoom the designer asked for
// waits for the command. Ended 2 s into the wait (Esc in the CAD window), the view
// goes to the station with no box; left running, the zoom is given up at 7.5 s of
// the stand-in's clock with the box that says why.
TEST_F(CadCommandBesideTheExample, StationZoomWaitsForThePolylineCommand) {
    Toggle("zpla")->click();
    StartPolyline();
    clock.when = 2000;
    clock.at = [&] { QTest::keyClick(View(), Qt::Key_Escape); };
    ClickStation(10);
    EXPECT_GE(clock.now, 2000);
    EXPECT_LT(clock.now, 2100);
    cadWindow->Poll();
    ExpectViewOn(StationInPlan(10), "after the command's end");
    EXPECT_TRUE(ui.errors.empty()) << (ui.errors.empty() ? "" : ui.errors[0].text);

    StartPolyline();
    const double start = clock.now;
    ClickStation(11);
    EXPECT_GE(clock.now - start, 7500);
    EXPECT_LT(clock.now - start, 7600);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].text, "Chamada rejeitada pelo programa CAD (ocupado).");
    QTest::keyClick(View(), Qt::Key_Escape);
}

// "Mostrar no Traçado": the view centres on the station just clicked, each time, and
// on the one reached with the arrow keys; a second click on the same station zooms
// to it again after the view moved.
TEST_F(CadCommandBesideTheExample, PlanZoomOnTheStationJustClicked) {
    Toggle("zpla")->click();
    for (int row : {18, 19, 20}) {
        ClickStation(row);
        ExpectViewOn(StationInPlan(row), "clicked row " + std::to_string(row));
    }
    QTest::keyClick(window->GridView("estgrid"), Qt::Key_Down);
    ExpectViewOn(StationInPlan(21), "arrow down");
    QTest::keyClick(window->GridView("estgrid"), Qt::Key_Up);
    ExpectViewOn(StationInPlan(20), "arrow up");
    cad->ActiveDocument().SetVariable("VIEWCTR", CadPoint{0, 0, 0});
    ClickStation(20);
    ExpectViewOn(StationInPlan(20), "the same station clicked again");
    EXPECT_TRUE(ui.errors.empty());
}

// "Mostrar no Perfil" over a profile drawn from (1000, 500) at progressiva 0 and
// elevation 100, ten times exaggerated: the view centres on (1000 + progressiva,
// 500 + 10 · (grade − 100)) of the station just clicked, or reached by keys.
TEST_F(CadCommandBesideTheExample, ProfileZoomOnTheStationJustClicked) {
    Project& p = window->project();
    CadEntityData profile;
    profile.vertices = {{1000, 500}, {12000, 700}};
    profile.xdata = {{1001, kProfileApplication}, {1000, p.ArquivoProjeto}, {1000, "10"}, {1000, "100"}, {1000, "0"}};
    cad->ActiveDocument().ModelSpace().Add(profile);
    const auto onProfile = [&](int row) {
        const StringGrid& est = p.estgrid;
        const std::string grade = Trim(est.Cell(est::kGrade, row));
        const double z = static_cast<double>(StrToFloatDot(grade.empty() ? Trim(est.Cell(est::kGround, row)) : grade));
        return CadPoint{1000 + static_cast<double>(StrToFloatDot(Trim(est.Cell(est::kProgressiva, row)))),
                        500 + 10 * (z - 100), 0};
    };
    ASSERT_TRUE(Toggle("zper")->isEnabled());
    Toggle("zper")->click();
    for (int row : {15, 16, 20}) {
        ClickStation(row);
        ExpectViewOn(onProfile(row), "clicked row " + std::to_string(row));
    }
    QTest::keyClick(window->GridView("estgrid"), Qt::Key_Down);
    ExpectViewOn(onProfile(21), "arrow down");
    EXPECT_TRUE(ui.errors.empty()) << (ui.errors.empty() ? "" : ui.errors[0].text);
}

// With VIALTRIX_SCREENSHOTS set to a folder: the example project in the main window
// narrowed beside the CAD window, its alignment drawn there and a station chosen.
TEST_F(CadBesideMainWindowTest, PictureOfTheWindowsSideBySide) {
    const char* folder = std::getenv("VIALTRIX_SCREENSHOTS");
    if (!folder) GTEST_SKIP() << "VIALTRIX_SCREENSHOTS not set";
    SeedShippedProgramFolder();
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(VIALTRIX_SOURCE_DIR) / "examples"))
        std::filesystem::copy_file(f.path(), root / "obras" / f.path().filename());
    window->OpenProjectMessage(QString::fromStdString(Obra("BR-Exemplo.prj")), 0);
    const StringGrid& est = window->project().estgrid;
    CadDocument& d = cad->ActiveDocument();
    d.Layers().Add("Eixo").color = 1;
    d.Layers().Add("Estacas").color = 3;
    CadEntityData axis;
    axis.kind = CadEntityKind::LwPolyline;
    axis.layer = "Eixo";
    for (int r = 1; r < est.RowCount(); ++r) {
        long double n = 0, e = 0;
        if (!TryStrToFloatDot(est.Cell(est::kNorte, r), n) || !TryStrToFloatDot(est.Cell(est::kEste, r), e)) continue;
        axis.vertices.push_back({static_cast<double>(e), static_cast<double>(n), 0, 0});
        CadEntityData label;
        label.kind = CadEntityKind::Text;
        label.layer = "Estacas";
        label.text = est.Cell(est::kLabel, r);
        label.point = label.alignPoint = {static_cast<double>(e) + 3, static_cast<double>(n), 0};
        label.height = 4;
        d.AddEntity(label);
    }
    d.AddEntity(axis);
    cadWindow->View()->ZoomExtents();
    window->PageControl("PageControl1")->setCurrentIndex(1);
    Action("autocad")->trigger();
    // As on a screen 1,600 pixels wide: the main window's strip and the CAD window beside it.
    window->setGeometry(-4, -4, 320, 860);
    cadWindow->setGeometry(316, -4, 1284, 860);
    Toggle("zpla")->click();
    window->GridView("estgrid")->SelectGridCell(est::kProgressiva, 12);
    cadWindow->Poll();
    QApplication::processEvents();
    QImage picture(1600, 860, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, window->grab());
    painter.drawPixmap(320, 0, cadWindow->grab());
    painter.end();
    picture.save(QString::fromUtf8(folder) + "/cad-beside-main.png");
}

}  // namespace
}  // namespace vialtrix::ui
