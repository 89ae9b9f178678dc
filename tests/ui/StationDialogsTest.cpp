/*
 * Checks three dialogs that work with stations, using a project whose stations are 20 m apart.
 * Values are written through the grid's model or the input fields, and the dialogs then fill in
 * what follows from them: distances, row numbers, whole series of stations or the second half of
 * an equation. The results are read from the grids behind the views.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/common/TestUi.h"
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
    // Model row 0 is grid row 1, as the model leaves out the header. The label "2+5" means 2 * 20
    // + 5 = 45 m, which appears in the next column.
    view->Model()->setData(view->model()->index(0, 1), "2+5", Qt::EditRole);
    QApplication::processEvents();
    EXPECT_EQ(project.estf.Cell(2, 1), "45.000");
    EXPECT_EQ(project.estf.Cell(0, 1), "1");

    view->SelectGridCell(1, 1);
    // Return skips column 2, which is worked out from the label, and goes from 1 to 3.
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(view->CurrentGridCol(), 3);  // on to "Descrição"
    QTest::keyClick(view, Qt::Key_Down);
    // The count includes the header, so it goes from 2 to 3. The new row is already numbered, and
    // the cursor is back in the label column.
    EXPECT_EQ(project.estf.RowCount(), 3);  // a new row for the next station
    EXPECT_EQ(project.estf.Cell(0, 2), "2");
    EXPECT_EQ(view->CurrentGridCol(), 1);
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
    dialog.Final()->setCurrentText("5");
    // Steps of 45 m from station 0 give 45 m (2+5) and 90 m (4+10). The next, 135 m, lies beyond
    // station 5 at 100 m, so row 3 stays empty.
    dialog.Interval()->setText("45");
    dialog.Insert();
    EXPECT_EQ(project.estf.Cell(1, 1), "2+5.000");
    EXPECT_EQ(project.estf.Cell(1, 2), "4+10.000");
    EXPECT_EQ(project.estf.Cell(1, 3), "");
}

TEST(StationEquationsDialog, CompletesThePairAndAcceptsOnlyCompleteRows) {
    Project project;
    FillVerticalProject(project);
    TestUi ui;
    StationEquationsDialog dialog(project, ui);
    StringGridView* view = dialog.View();
    EXPECT_EQ(dialog.Equations().Cell(2, 1), "0");
    QPushButton* ok = nullptr;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == "OK") ok = b;
    ASSERT_NE(ok, nullptr);
    ok->click();
    // The first row is still incomplete, so OK must not accept the dialog.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    view->Model()->setData(view->model()->index(0, 1), "10", Qt::EditRole);
    // The second row continues from the first: station 15 is at 300 m and station 10 at 200 m, and
    // the 0 is the first row's own second value. The 100 m that result are station 5.
    view->Model()->setData(view->model()->index(1, 1), "15", Qt::EditRole);
    QApplication::processEvents();
    EXPECT_EQ(dialog.Equations().Cell(2, 2), "5");  // 300 - 200 + 0 = 100 m
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace vialtrix::ui
