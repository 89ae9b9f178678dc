#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QTest>
#include <QTreeWidget>

#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "ui/common/AlignEdit.h"
#include "ui/common/JpegImage.h"
#include "ui/geometry/HorizontalCurvePage.h"

namespace vialtrix::ui {
namespace {

// Start (0, 0), PIH (200, 0), end (200, 200).
Project ThreePihs() {
    Project p;
    const char* rows[][3] = {{"P1", "0", "0"}, {"P2", "200", "0"}, {"P3", "200", "200"}};
    p.pihgrid.SetRowCount(4);
    for (int r = 1; r <= 3; ++r) {
        p.pihgrid.SetCell(0, r, std::to_string(r));
        p.pihgrid.SetCell(1, r, rows[r - 1][0]);
        p.pihgrid.SetCell(3, r, rows[r - 1][1]);
        p.pihgrid.SetCell(4, r, rows[r - 1][2]);
    }
    p.pihgrid.SetCell(7, 1, "200.000");
    p.pihgrid.SetCell(7, 2, "200.000");
    p.settings.estbox = true;
    p.settings.autobox = false;
    p.settings.cbinter = false;
    p.settings.checkperfgeo = false;
    return p;
}

TEST(HorizontalCurvePage, TypingARadiusAppliesTheCurve) {
    Project project = ThreePihs();
    TestUi ui;
    HorizontalCurvePage page(project, ui);
    page.show();
    QApplication::processEvents();
    ASSERT_EQ(page.tree()->topLevelItemCount(), 3);
    EXPECT_EQ(page.tree()->topLevelItem(0)->text(0).toStdString(), "1 - INÍCIO");
    EXPECT_FALSE(page.curveTypes()->isEnabled());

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
    EXPECT_EQ(project.pihgrid.Cell(11, 2), "90.00000");
    EXPECT_EQ(page.tree()->topLevelItem(1)->text(0).toStdString(), "P2 - Circular - R:90.00000");
    EXPECT_EQ(qobject_cast<TAlignEdit*>(page.field("dtcirc"))->text(), "90.00000");
    EXPECT_EQ(project.estgrid.RowCount(), 23);
}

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
