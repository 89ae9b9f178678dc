// Every caption and value a designer reads in the main window is shown whole: at
// the window's default size and at 1280 x 800, on every page and sub-page and on
// the curve panels of every curve type of the example, no label's text is cut and
// no field's text is wider than its field.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/commands/sections/MassHaulCommands.h"
#include "core/commands/sections/SuperelevationDialog.h"
#include "support/ExampleWindow.h"
#include "support/WholeTexts.h"
#include "ui/app/MainWindow.h"
#include "ui/app/SmallWindows.h"
#include "ui/cad/ProfileTrackerWindow.h"
#include "ui/common/ProcessLogWindow.h"
#include "ui/drawings/ProfileDialogs.h"
#include "ui/geometry/horizontal/AutoCurveDialogs.h"
#include "ui/geometry/stationing/InsertStationsDialog.h"
#include "ui/geometry/stationing/StationEquationsDialog.h"
#include "ui/reports/SettingOutDialog.h"
#include "ui/sections/MassHaulWindow.h"
#include "ui/sections/SectionViewerWindow.h"
#include "ui/sections/SuperelevationDialogWindow.h"
#include "ui/sections/TemplatePicker.h"

namespace vialtrix::ui {
namespace {

// Walks the pages of the open example and gathers the cut texts that CutTexts finds. Problems are
// collected first and reported at the end, so one bad page does not stop the walk.
struct WholeTexts : test::ExampleWindowTest {
    void SetUp() override {
        ExampleWindowTest::SetUp();
        OpenExample();
    }

    // Every page of every page control, and each PIH of the curve tab, checked.
    void CheckEveryPage(const std::string& size) {
        // A set, so the same text cut twice in one place is reported once; the size and the place
        // are part of each entry.
        std::set<std::string> problems;
        // Numbers the pictures of one walk. The first four characters of the size go into the name
        // as well, "defa" or "1280", so the second walk does not overwrite the pictures of the
        // first.
        int shot = 0;
        // Looks at the window as it stands, so the caller must bring the page to the front first.
        auto check = [&](const std::string& where) {
            for (int settle = 0; settle < 3; ++settle) QApplication::processEvents();  // as a user sees it
            // With VIALTRIX_SCREENSHOTS set to a folder, each page is also written there.
            if (const char* folder = std::getenv("VIALTRIX_SCREENSHOTS"))
                window->grab().save(QString::fromStdString(std::string(folder) + "/whole-" + size.substr(0, 4) + "-" +
                                                           std::to_string(++shot) + ".png"));
            for (const std::string& p : vialtrix::test::CutTexts(*window))
                problems.insert(size + ", " + where + ": " + p);
        };
        VisitPages(window.get(), "", check);
        auto* curves = window->findChild<QWidget*>("tabcurvahoz");
        ASSERT_NE(curves, nullptr);
        // The walk above has left other tabs in front, so the curve page is brought back before
        // its panels are measured.
        window->PageControl("PageControl1")->setCurrentIndex(2);
        window->PageControl("PageControl4")->setCurrentIndex(1);
        auto* tree = curves->findChild<QTreeWidget*>("tvpihs");
        for (int node = 0; node < tree->topLevelItemCount(); ++node) {
            tree->setCurrentItem(tree->topLevelItem(node));
            // Setting the current item does not emit itemClicked, so the signal is emitted by hand
            // to run what a real click would.
            emit tree->itemClicked(tree->topLevelItem(node), 0);
            check(tree->topLevelItem(node)->text(0).toStdString());
        }
        for (const std::string& p : problems) ADD_FAILURE() << p;
    }

    // Shows each page of each page control below `widget` in turn, deepest first.
    void VisitPages(QWidget* widget, const std::string& path, const std::function<void(const std::string&)>& check) {
        // Direct children only: the recursion goes down one level at a time, so that each page
        // control is reached through the page that holds it and the path names them all.
        for (QTabWidget* tabs : widget->findChildren<QTabWidget*>(Qt::FindDirectChildrenOnly))
            VisitTabs(tabs, path, check);
        // Page controls are left out here because VisitTabs has gone through them already;
        // entering them again would check their inner pages without turning to the right tab.
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<QTabWidget*>(child)) VisitPages(child, path, check);
    }
    void VisitTabs(QTabWidget* tabs, const std::string& path, const std::function<void(const std::string&)>& check) {
        for (int i = 0; i < tabs->count(); ++i) {
            // A disabled page cannot be opened by a user, so it is not measured.
            if (!tabs->isTabEnabled(i)) continue;
            tabs->setCurrentIndex(i);
            // The path grows with the depth: from an empty one, tab A gives "/A" and tab B inside
            // it "/A/B".
            const std::string here = path + "/" + tabs->tabText(i).toStdString();
            // The page is checked with its inner tabs as they stand, then once more for each inner
            // tab. It must be the current one by now, since a page behind another is not shown.
            check(here);
            VisitPages(tabs->widget(i), here, check);
        }
    }
};

// Every dialog and window the main window opens, over the example, at the size it
// opens with.
TEST_F(WholeTexts, DialogsAndWindowsAtTheSizeTheyOpenWith) {
    // An empty project would leave little text to measure and the test would pass for nothing,
    // hence the check on the stations.
    Project& project = window->project();
    ASSERT_GT(project.estgrid.RowCount(), 10) << "the example did not open";
    QWidget* parent = window.get();
    const auto request = ResolveMassHaulRange(project, {}, ui);
    ASSERT_TRUE(request);
    // Each dialog has a parent and a unique_ptr. The vector is local and goes before the main
    // window does, and a widget deleted first takes itself off its parent's list, so each is
    // deleted once.
    std::vector<std::pair<std::string, std::unique_ptr<QWidget>>> dialogs;
    auto add = [&](const char* name, QWidget* w) { dialogs.emplace_back(name, std::unique_ptr<QWidget>(w)); };
    add("Sobre", new Tsobre(parent));
    add("Histórico", new TaLog(parent));
    add("Carregando", new Tcarregando(parent));
    add("Log", new ProcessLogWindow(ui.Log(), parent));
    add("Auto Definir Curvas Horizontais", new Tautohorz(project, ui, parent));
    add("Auto Definir Curvas Verticais", new Tautovert(project, ui, parent));
    add("Igualdades", new StationEquationsDialog(project, ui, parent));
    add("Inserir Estacas", new InsertStationsDialog(project, ui, parent));
    add("Estacas por Intervalo", new IntervalStationsDialog(project, ui, parent));
    // The third argument is a function that is handed a job; this one just runs it at once.
    add("Desenhar Perfil", new Tfdesperfil(
                               project, ui, [](const std::function<void()>& f) { f(); }, parent));
    add("Dados do Perfil", new TForm2(ProfileData{"0", "100", "10"}, parent));
    add("Criar Arquivo para Locação", new Tptslocacao(project, ui, parent));
    add("Seção Tipo", new TSectipo((root / "obras").string(), ui, parent));
    add("Super Elevação", new TfrmSupElev(EditSuperelevation(project, 1), parent));
    add("Bruckner - Estacas", new TFDefEstaqBruck(project, ui, parent));
    add("Diagrama de Bruckner", new Tbruckner(project, ui, *request, parent));
    add("Rampas", new Trampas(project, ui, parent));
    std::set<std::string> problems;
    auto check = [&](const std::string& name, QWidget& w) {
        w.show();
        // Showing a window posts layout events, and handling them can post more, so a few rounds
        // are run before the texts are measured.
        for (int settle = 0; settle < 3; ++settle) QApplication::processEvents();
        if (const char* folder = std::getenv("VIALTRIX_SCREENSHOTS"))
            w.grab().save(QString::fromStdString(std::string(folder) + "/dialog-" + name + ".png"));
        for (const std::string& p : vialtrix::test::CutTexts(w)) problems.insert(name + ": " + p);
        // Hidden only after measuring, and before the next one is shown, so that the dialogs do
        // not pile up on the screen.
        w.hide();
    };
    for (auto& [name, w] : dialogs) check(name, *w);
    // The main window hands out its own viewer, so it is checked apart and kept out of the vector,
    // which would delete it.
    Tvissec* viewer = window->SectionViewer();
    ASSERT_NE(viewer, nullptr);
    check("Visualizar Seções", *viewer);
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST_F(WholeTexts, AtTheDefaultSizeAndAt1280By800) {
    ASSERT_GT(window->project().estgrid.RowCount(), 10) << "the example did not open";
    CheckEveryPage("default size");
    // The default size has to come first, because nothing sets it back after this. The second walk
    // starts with an empty set of problems and counts its pictures from 1 again.
    window->resize(1280, 800);
    CheckEveryPage("1280 x 800");
}

}  // namespace
}  // namespace vialtrix::ui
