/*
 * Tests the dialogs that insert stations and edit station equations, down to a project saved and
 * opened again. Input goes in through the view's model, its keys or the dialog's fields, and the
 * outcome is read from the grid behind them. The two count rows differently: model row 0 is grid
 * row 1, since grid row 0 holds no entry, while columns share one number. The first tests build a
 * dialog directly on a filled project; the last reaches it from the main window's button, where it
 * is modal.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/common/TestUi.h"
#include "core/commands/stationing/StationEquations.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/tables/InsertedStationColumns.h"
#include "core/tables/StationColumns.h"
#include "support/ExampleWindow.h"
#include "ui/app/MainWindow.h"
#include "ui/common/StringGridView.h"
#include "ui/geometry/stationing/InsertStationsDialog.h"
#include "ui/geometry/stationing/StationEquationsDialog.h"
#include "support/VerticalFixture.h"

namespace vialtrix::ui {
namespace {

using vialtrix::test::FillVerticalProject;

TEST(InsertStationsDialog, LabelGivesProgressivaAndKeysMoveOn) {
    Project project;
    FillVerticalProject(project);
    TestUi ui;
    InsertStationsDialog dialog(project, ui);
    dialog.show();
    StringGridView* view = dialog.View();
    view->setFocus();
    // Stations lie 20 m apart, so "2+5" is 2 x 20 + 5 = 45 m.
    view->Model()->setData(view->model()->index(0, inserted::kLabel), "2+5", Qt::EditRole);
    QApplication::processEvents();
    EXPECT_EQ(project.estf.Cell(inserted::kProgressiva, 1), "45.000");
    EXPECT_EQ(project.estf.Cell(inserted::kIndex, 1), "1");

    view->SelectGridCell(inserted::kLabel, 1);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->CurrentGridCol(), inserted::kDescription);
    // Down on the last row appends one and goes back to the label column, ready for typing. The
    // count of 3 is row 0, the station above and the new row.
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(project.estf.RowCount(), 3);  // a new row for the next station
    EXPECT_EQ(project.estf.Cell(inserted::kIndex, 2), "2");
    EXPECT_EQ(view->CurrentGridCol(), inserted::kLabel);
    EXPECT_EQ(view->Model()->GridRow(view->currentIndex().row()), 2);
}

TEST(InsertStationsDialog, IntervalDialogAddsStations) {
    Project project;
    FillVerticalProject(project);
    TestUi ui;
    IntervalStationsDialog dialog(project, ui);
    EXPECT_EQ(dialog.Initial()->currentText(), "0");
    EXPECT_EQ(dialog.Final()->currentText(), "20");
    EXPECT_EQ(dialog.Interval()->text(), "20.000");
    // Station 5 is 100 m. Steps of 45 m from station 0 give 45 m (2+5) and 90 m (4+10); the next,
    // 135 m, lies beyond the end, so row 3 stays empty. The initial station itself is not
    // inserted.
    dialog.Final()->setCurrentText("5");
    dialog.Interval()->setText("45");
    dialog.Insert();
    EXPECT_EQ(project.estf.Cell(inserted::kLabel, 1), "2+5.000");
    EXPECT_EQ(project.estf.Cell(inserted::kLabel, 2), "4+10.000");
    EXPECT_EQ(project.estf.Cell(inserted::kLabel, 3), "");
}

TEST(StationEquationsDialog, CompletesThePairAndAcceptsOnlyCompleteRows) {
    Project project;
    FillVerticalProject(project);
    TestUi ui;
    StationEquationsDialog dialog(project, ui);
    StringGridView* view = dialog.View();
    EXPECT_EQ(dialog.Equations().Cell(kEqNew, 1), "0");
    QPushButton* ok = nullptr;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == "OK") ok = b;
    ASSERT_NE(ok, nullptr);
    ok->click();
    // A dialog's result is Rejected until it is accepted, so this shows that OK did nothing while
    // row 1 had a new station but no old one.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    view->Model()->setData(view->model()->index(0, kEqOld), "10", Qt::EditRole);
    // The second row gets only its old station; the new one is carried on from the row above: 100
    // m is 5 stations of 20 m after 0.
    view->Model()->setData(view->model()->index(1, kEqOld), "15", Qt::EditRole);
    QApplication::processEvents();
    EXPECT_EQ(dialog.Equations().Cell(kEqNew, 2), "5");  // 300 - 200 + 0 = 100 m
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

struct ExampleStations : test::ExampleWindowTest {
    // The boxes shown, but that of the CAD program not running (no drawing here).
    void ExpectNoErrors() {
        // Failures are added without stopping, so every unexpected box is reported in one run.
        for (const auto& e : ui.errors)
            if (e.text.find("O AutoCAD deve estar aberto") == std::string::npos)
                ADD_FAILURE() << e.caption << ": " << e.text;
    }
};

// The row of a station by its progressiva; 0 when none.
int StationAt(const Project& p, const std::string& progressiva) {
    // Texts are compared exactly, so the progressiva must be given with its three decimals, as
    // "4010.000". Row 0 is skipped, which leaves 0 free to mean none.
    for (int r = 1; r < p.estgrid.RowCount(); ++r)
        if (p.estgrid.Cell(est::kProgressiva, r) == progressiva) return r;
    return 0;
}

// The example numbers the stretch from 3700 m (185 = 190) to 5820 m (296 = 291)
// 100 m ahead. "Editar Estaqueamento" lists its stations and reads a label typed
// there as the stations table labels them: 4703.1 m is 240+3.100 (4803.1 m in the
// new numbering), and 205+10 (4110 m in the new numbering) is 4010 m. The station
// inserted is there again once the project is saved and opened.
TEST_F(ExampleStations, EditarEstaqueamentoUsesTheNumberingOfTheTable) {
    OpenExample();
    Project& project = window->project();
    ASSERT_EQ(project.estgrid.Cell(est::kLabel, StationAt(project, "4703.100")), "240+3.100");
    bool shown = false;
    // The click below returns only when the modal dialog closes, so the checks are queued first
    // and run in the dialog's own event loop. An ASSERT in here leaves just the lambda; `shown`
    // tells the test body that the dialog was found.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<InsertStationsDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = true;
        const StringGrid& estf = project.estf;
        ASSERT_EQ(estf.RowCount(), 4);
        EXPECT_EQ(estf.Cell(inserted::kLabel, 1), "65+7.300");  // before the stretch
        EXPECT_EQ(estf.Cell(inserted::kLabel, 2), "240+3.100");
        // From 5820 m on the labels agree with the progressiva again, as 291 x 20 = 5820; so
        // 405+11.900 is 8111.9 m, with no 100 m to take off.
        EXPECT_EQ(estf.Cell(inserted::kLabel, 3), "405+11.900");  // after it
        StringGridView* view = dialog->View();
        view->setFocus();
        view->SelectGridCell(inserted::kLabel, 3);
        QTest::keyClick(view, Qt::Key_Down);  // a row for a new station
        ASSERT_EQ(estf.RowCount(), 5);
        view->Model()->setData(view->model()->index(3, inserted::kLabel), "205+10", Qt::EditRole);
        view->Model()->setData(view->model()->index(3, inserted::kDescription), "Cerca", Qt::EditRole);
        EXPECT_EQ(estf.Cell(inserted::kProgressiva, 4), "4010.000");
        // Accepting ends the modal loop and lets the click return; the station is then looked for
        // in the stations table, not only in the dialog's grid.
        dialog->accept();
    });
    window->findChild<QPushButton*>("beditest")->click();
    ASSERT_TRUE(shown);
    ExpectNoErrors();

    ASSERT_TRUE(Salvar(project, ui));
    Project reopened;
    ASSERT_TRUE(OpenProject(reopened, ui, project.ArquivoProjeto));
    // The project in memory and the one read back must agree, so a station lost or relabelled by
    // saving shows in the second pass only.
    for (const Project* p : {&project, &reopened}) {
        const int row = StationAt(*p, "4010.000");
        ASSERT_GT(row, 0);
        EXPECT_EQ(p->estgrid.Cell(est::kLabel, row), "205+10.000");
        EXPECT_EQ(p->estgrid.Cell(est::kDescription, row), "Cerca");
        EXPECT_EQ(p->estgrid.Cell(est::kLabel, StationAt(*p, "4703.100")), "240+3.100");
        EXPECT_EQ(p->estf.Cell(inserted::kProgressiva, 4), "4010.000");
    }
    ExpectNoErrors();
}

}  // namespace
}  // namespace vialtrix::ui
