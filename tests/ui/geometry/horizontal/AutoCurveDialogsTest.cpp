/*
 * Fills the two auto-curve dialogs as a person would and checks what reaches the project. Each
 * dialog works on the project handed to its constructor, so results are read straight from pihgrid
 * and pivgrid after an apply. The horizontal case follows one field through focus changes and then
 * applies; the vertical case is refused first, then corrected and accepted in the same dialog.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "core/common/TestUi.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "ui/common/AlignEdit.h"
#include "ui/geometry/horizontal/AutoCurveDialogs.h"

namespace vialtrix::ui {
namespace {

// Three PIHs turning 90 degrees right at the middle one, legs of 200 m.
Project ThreePihs() {
    Project p;
    p.settings.estbox = false;
    StringGrid& g = p.pihgrid;
    g.SetRowCount(4);
    // Columns are name, north, east and distance to the next PIH; the last point has no next leg,
    // so its distance stays empty. Row 0 is left to the header, hence four rows for three points.
    const char* rows[][4] = {{"A", "0", "0", "200"}, {"B", "0", "200", "200"}, {"C", "-200", "200", ""}};
    for (int r = 1; r <= 3; ++r) {
        g.SetCell(pih::kName, r, rows[r - 1][0]);
        g.SetCell(pih::kNorte, r, rows[r - 1][1]);
        g.SetCell(pih::kEste, r, rows[r - 1][2]);
        g.SetCell(pih::kDistance, r, rows[r - 1][3]);
    }
    return p;
}

// The angle field shows its number while edited and the marked angle after; the
// radius 60 is applied (T = 60 fits in 100) and the dialog closes.
TEST(Tautohorz, AppliesTheRulesAndCloses) {
    Project project = ThreePihs();
    TestUi ui;
    Tautohorz dialog(project, ui);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    TAlignEdit* edm = dialog.Field("edm");
    edm->setFocus();
    QApplication::processEvents();
    // Digits after the point are minutes, then seconds: 5.3 means 5 degrees 30 minutes, not 5.3
    // decimal degrees, which would be 5°18'. Entering the field again gives the same packed form
    // padded to 5.3000.
    QTest::keyClicks(edm, "5.3");
    dialog.Field("rm1")->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edm->text().toStdString(), "5°30'00\"");
    edm->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(edm->text().toStdString(), "5.3000");
    dialog.Field("rm1")->setText("60");
    dialog.findChild<QPushButton*>("Button1")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(project.pihgrid.Cell(pih::kCurveType, 2), "Curva Circular");
    EXPECT_EQ(project.pihgrid.Cell(pih::kParam1, 2), "60.00000");
    EXPECT_FALSE(project.ProjetoSalvo);
}

// A bad length: the error box, the stored curve kept, the dialog still open.
TEST(Tautovert, BadFieldKeepsTheCurvesAndTheDialog) {
    Project project;
    project.settings.estbox = project.settings.Greidebox = false;
    StringGrid& t = project.pivgrid;
    t.SetRowCount(4);
    const char* rows[][2] = {{"0", "2.00"}, {"200", "-1.00"}, {"400", ""}};
    for (int r = 1; r <= 3; ++r) {
        t.SetCell(piv::kProgressiva, r, rows[r - 1][0]);
        t.SetCell(piv::kGrade, r, rows[r - 1][1]);
    }
    t.SetCell(piv::kCurveType, 2, "Curva Parábola");
    t.SetCell(piv::kL1, 2, "70.000");
    t.SetCell(piv::kL2, 2, "70.000");
    TestUi ui;
    Tautovert dialog(project, ui);
    dialog.show();
    EXPECT_TRUE(dialog.Apc()->isChecked());
    dialog.Field("rm")->setText("1");
    dialog.Field("l1")->setText("100");
    // The doubled point makes l2 unreadable as a number. The apply must then store nothing,
    // although l1 holds a good value.
    dialog.Field("l2")->setText("1..2");
    dialog.Apply();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(t.Cell(piv::kL1, 2), "70.000");

    // An empty l2 is accepted where a malformed one was not. kL1 then goes from 70.000 to 50.000,
    // half of the 100 still typed in l1.
    dialog.Field("l2")->setText("");
    dialog.Apply();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(t.Cell(piv::kL1, 2), "50.000");
}

}  // namespace
}  // namespace vialtrix::ui
