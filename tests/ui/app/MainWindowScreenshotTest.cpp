// The main window on the bundled example at its default size, as a designer first
// sees it: no column title of the stations and volumes tables is cut, and the status
// bar panels hold their texts. With VIALTRIX_SCREENSHOTS set to a folder, the pages
// are also written there as pictures to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <cstdlib>
#include <filesystem>

#include "ui/app/MainWindow.h"
#include "ui/common/StringGridView.h"
#include "support/ExampleWindow.h"

namespace vialtrix::ui {
namespace {

struct MainWindowScreenshot : test::ExampleWindowTest {
    void SetUp() override {
        ExampleWindowTest::SetUp();
        OpenExample(QSize(1280, 800));
    }
    // Shows a page of the main page control and, when asked, writes its picture.
    void ShowPage(int index, const char* picture) {
        window->PageControl("PageControl1")->setCurrentIndex(index);
        QApplication::processEvents();
        QApplication::processEvents();  // the panels widened to what they show
        if (const char* folder = std::getenv("VIALTRIX_SCREENSHOTS"))
            window->grab().save(QString::fromUtf8(folder) + "/" + picture + ".png");
    }
};

// Every shown column is at least as wide as its title.
void ExpectTitlesUncut(StringGridView* view) {
    ASSERT_NE(view, nullptr);
    const QFontMetrics fm = view->horizontalHeader()->fontMetrics();
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (view->isColumnHidden(c)) continue;
        const QString title = view->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_GE(view->columnWidth(c), fm.horizontalAdvance(title)) << title.toStdString();
    }
}

TEST_F(MainWindowScreenshot, StationsAndVolumesTitlesAreNotCut) {
    ASSERT_GT(window->project().estgrid.RowCount(), 10) << "the example did not open";
    ShowPage(1, "estacas");
    ExpectTitlesUncut(window->GridView("estgrid"));
    ShowPage(5, "volumes");
    ExpectTitlesUncut(window->GridView("volgrid"));
    ShowPage(2, "pihs");
    ExpectTitlesUncut(window->GridView("pihgrid"));
    // The curve tab on PIHs of several kinds, their stored curves re-solved.
    window->PageControl("PageControl4")->setCurrentIndex(1);
    auto* tree = window->findChild<QWidget*>("tabcurvahoz")->findChild<QTreeWidget*>("tvpihs");
    ASSERT_NE(tree, nullptr);
    for (int node : {1, 3, 5, 7, 9}) {
        tree->setCurrentItem(tree->topLevelItem(node));
        emit tree->itemClicked(tree->topLevelItem(node), 0);
        ShowPage(2, ("curva-" + std::to_string(node + 1)).c_str());
    }
    // The status bar panels are as wide as their texts.
    const QList<QLabel*> panels = window->statusBar()->findChildren<QLabel*>();
    ASSERT_FALSE(panels.isEmpty());
    panels.back()->setText(QString::fromUtf8("CAD Conectado: Não - BricsCAD 21.2.07 (x64)"));
    QApplication::processEvents();
    for (QLabel* panel : panels)
        EXPECT_GE(panel->width(), panel->fontMetrics().horizontalAdvance(panel->text())) << panel->text().toStdString();
}

}  // namespace
}  // namespace vialtrix::ui
