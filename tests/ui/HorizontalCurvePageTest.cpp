/*
 * Works the horizontal curve page as a user would: pick a point in the tree, pick a curve type,
 * type a radius and move the focus away. Leaving the field solves the curve, and the result is
 * then read from the page's other fields, the tree's labels and the project's grids. A separate
 * test covers the decoder for JPEG pictures.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QTest>
#include <QTreeWidget>

#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "support/CurveTabFixtures.h"
#include "ui/common/AlignEdit.h"
#include "ui/common/JpegImage.h"
#include "ui/geometry/horizontal/HorizontalCurvePage.h"

namespace vialtrix::ui {
namespace {

TEST(HorizontalCurvePage, TypingARadiusAppliesTheCurve) {
    Project project = test::RightAngleAlignment();
    TestUi ui;
    HorizontalCurvePage page(project, ui);
    page.show();
    QApplication::processEvents();
    ASSERT_EQ(page.tree()->topLevelItemCount(), 3);
    EXPECT_EQ(page.tree()->topLevelItem(0)->text(0).toStdString(), "1 - INÍCIO");
    // The curve types stay disabled until a point that can hold a curve is clicked.
    EXPECT_FALSE(page.curveTypes()->isEnabled());

    page.tree()->setCurrentItem(page.tree()->topLevelItem(1));
    // Qt emits itemClicked and activated on user action, not on setCurrentItem or setCurrentIndex,
    // so both are emitted by hand here and below.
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
    // Tree item 1 belongs to grid row 2, as grid row 0 is not a point.
    EXPECT_EQ(project.pihgrid.Cell(11, 2), "90.00000");
    EXPECT_EQ(page.tree()->topLevelItem(1)->text(0).toStdString(), "P2 - Circular - R:90.00000");
    EXPECT_EQ(qobject_cast<TAlignEdit*>(page.field("dtcirc"))->text(), "90.00000");
    EXPECT_EQ(project.estgrid.RowCount(), 23);
}

// The field that the Tab key moves into shows its solved value too: a new radius
// left with Tab gives the new tangent in "Dist. Tangente", the next field.
TEST(HorizontalCurvePage, TheFieldTabbedIntoShowsItsSolvedValue) {
    Project project = test::RightAngleAlignment();
    TestUi ui;
    HorizontalCurvePage page(project, ui);
    page.show();
    // Tab moves the focus, and hasFocus() turns true, only in the active window.
    QApplication::setActiveWindow(&page);
    QApplication::processEvents();
    page.tree()->setCurrentItem(page.tree()->topLevelItem(1));
    emit page.tree()->itemClicked(page.tree()->topLevelItem(1), 0);
    page.curveTypes()->setCurrentIndex(0);
    emit page.curveTypes()->activated(0);
    auto* rcc = qobject_cast<TAlignEdit*>(page.field("rcc"));
    auto* dtcirc = qobject_cast<TAlignEdit*>(page.field("dtcirc"));
    // The second round is the stricter one: the tangent field still holds 90.00000 from the first,
    // so a field not refreshed on entry would fail against 120.00000.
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

// Two failures must both give a null image: a path that does not exist, and a file that exists but
// holds plain text. The picture between them proves that the decoder does read a real JPEG.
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
