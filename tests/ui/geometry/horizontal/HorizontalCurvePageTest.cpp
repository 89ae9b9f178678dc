/*
 * Drives the horizontal curve page the way a designer does: pick a PIH in the tree, pick a curve
 * type, type a value and leave the field. The effects are then read from the project's tables and
 * from the page's own fields and labels. The page works on the test's project, so a table changed
 * behind its back needs a refresh before the labels follow. The last test stands apart and checks
 * only the JPEG decoder.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "core/tables/WideningColumns.h"
#include "support/CurveTabFixtures.h"
#include "ui/common/AlignEdit.h"
#include "ui/common/JpegImage.h"
#include "ui/geometry/horizontal/HorizontalCurvePage.h"

namespace vialtrix::ui {
namespace {

// Leaving the field is what applies a curve, so the expectations on the grid, the node text and
// the tangent all come after the focus has moved to the tree.
TEST(HorizontalCurvePage, TypingARadiusAppliesTheCurve) {
    Project project = test::RightAngleAlignment();
    TestUi ui;
    HorizontalCurvePage page(project, ui);
    page.show();
    QApplication::processEvents();
    ASSERT_EQ(page.tree()->topLevelItemCount(), 3);
    EXPECT_EQ(page.tree()->topLevelItem(0)->text(0).toStdString(), "1 - INÍCIO");
    EXPECT_FALSE(page.curveTypes()->isEnabled());

    // Tree nodes count from 0 and grid rows from 1 below the header, so node 1 is the PIH in row 2
    // of pihgrid. Qt emits neither itemClicked nor activated for a selection made by code, so the
    // test emits both itself.
    page.tree()->setCurrentItem(page.tree()->topLevelItem(1));
    emit page.tree()->itemClicked(page.tree()->topLevelItem(1), 0);
    EXPECT_TRUE(page.curveTypes()->isEnabled());
    page.curveTypes()->setCurrentIndex(0);
    emit page.curveTypes()->activated(0);
    auto* rcc = qobject_cast<TAlignEdit*>(page.field("rcc"));
    ASSERT_NE(rcc, nullptr);
    EXPECT_TRUE(rcc->isVisibleTo(&page));
    rcc->setFocus();
    QTest::keyClicks(rcc, "90");
    page.tree()->setFocus();  // leaving the field applies the radius
    QApplication::processEvents();
    EXPECT_EQ(project.pihgrid.Cell(pih::kParam1, 2), "90.00000");
    EXPECT_EQ(page.tree()->topLevelItem(1)->text(0).toStdString(), "P2 - Circular - R:90.00000");
    EXPECT_EQ(qobject_cast<TAlignEdit*>(page.field("dtcirc"))->text(), "90.00000");
    // The count includes the header row, so the alignment with its curve gives 22 stations.
    EXPECT_EQ(project.estgrid.RowCount(), 23);
}

// The box "SuperElevação/SuperLargura" of the selected curve shows the rate and the
// widening its rows of the tables hold, again after every calculation that refreshes
// the page; "Não Calculado" before.
TEST(HorizontalCurvePage, SuperelevationBoxFollowsTheCalculations) {
    Project project = test::RightAngleAlignment();
    project.pihgrid.SetCell(pih::kCurveType, 2, "Curva Circular");
    project.pihgrid.SetCell(pih::kParam1, 2, "90.00000");
    TestUi ui;
    HorizontalCurvePage page(project, ui);
    page.show();
    auto select = [&](int node) {
        page.tree()->setCurrentItem(page.tree()->topLevelItem(node));
        emit page.tree()->itemClicked(page.tree()->topLevelItem(node), 0);
    };
    select(1);
    auto* box = page.findChild<QGroupBox*>("gbSuper");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisibleTo(&page));
    auto label = [&](const char* name) { return box->findChild<QLabel*>(name)->text().toStdString(); };
    EXPECT_EQ(label("lbSE"), "Não Calculado");
    static_assert(se::kPih == widening::kPih);  // one loop fills both
    // The rows are written by hand in place of a real calculation. The "2" in the PIH column ties
    // them to the PIH of node 1; the grids' row 0 is the header, so one data row makes a count of
    // 2.
    for (StringGrid* g : {&project.segrid, &project.slgrid}) {
        g->SetRowCount(2);
        g->SetCell(se::kPih, 1, "2");
    }
    project.segrid.SetCell(se::kRate, 1, "8.000");
    project.slgrid.SetCell(widening::kWidening, 1, "0.30");
    // Writing to the grids does not by itself update the labels. The refresh reads the rows again
    // and shows 8.000 with two decimals and its unit.
    page.refresh();
    EXPECT_EQ(label("lbSE"), "8.00 %");
    EXPECT_EQ(label("lbSL"), "0.30 m");
    select(0);
    EXPECT_FALSE(box->isVisibleTo(&page));  // the start point takes no curve
}

// The field that the Tab key moves into shows its solved value too: a new radius
// left with Tab gives the new tangent in "Dist. Tangente", the next field.
TEST(HorizontalCurvePage, TheFieldTabbedIntoShowsItsSolvedValue) {
    Project project = test::RightAngleAlignment();
    TestUi ui;
    HorizontalCurvePage page(project, ui);
    page.show();
    // Keyboard focus exists only in the active window; without this the Tab key and the hasFocus
    // check below would not be dependable.
    QApplication::setActiveWindow(&page);
    QApplication::processEvents();
    page.tree()->setCurrentItem(page.tree()->topLevelItem(1));
    emit page.tree()->itemClicked(page.tree()->topLevelItem(1), 0);
    page.curveTypes()->setCurrentIndex(0);
    emit page.curveTypes()->activated(0);
    auto* rcc = qobject_cast<TAlignEdit*>(page.field("rcc"));
    auto* dtcirc = qobject_cast<TAlignEdit*>(page.field("dtcirc"));
    // The second radius catches a stale tangent: after the first pass the field already holds
    // 90.00000 and must change to 120.00000. Focus given with the Tab reason selects the old text,
    // so typing 120 replaces it instead of adding to it.
    for (const char* radius : {"90", "120"}) {
        rcc->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(rcc, radius);
        QTest::keyClick(rcc, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_TRUE(dtcirc->hasFocus());
        // At 90 degrees the tangent equals the radius.
        EXPECT_EQ(dtcirc->text().toStdString(), std::string(radius) + ".00000");
    }
}

// A null image is the decoder's only sign of failure here, both for a path that does not exist and
// for an existing file that is not a JPEG. The real picture between them shows that null is not
// simply the answer to everything.
TEST(HorizontalCurvePage, MissingOrBrokenPictureDecodesToNothing) {
    EXPECT_TRUE(DecodeJpegFile("/nonexistent/picture.jpg").isNull());
    const QString path = QString::fromStdString(std::string(VIALTRIX_SOURCE_DIR) + "/data/curva_circular.jpg");
    const QImage image = DecodeJpegFile(path);
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 240);
    EXPECT_TRUE(DecodeJpegFile(QString::fromStdString(std::string(VIALTRIX_SOURCE_DIR) + "/CMakeLists.txt")).isNull());
}

}  // namespace
}  // namespace vialtrix::ui
