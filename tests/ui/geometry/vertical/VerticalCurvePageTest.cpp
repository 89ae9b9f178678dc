#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "core/common/TestUi.h"
#include "core/tables/PivColumns.h"
#include "ui/common/AlignEdit.h"
#include "ui/geometry/vertical/VerticalCurvePage.h"
#include "support/VerticalFixture.h"

namespace vialtrix::ui {
namespace {

using vialtrix::test::FillVerticalProject;

void Focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

class VerticalCurvePageTest : public ::testing::Test {
protected:
    VerticalCurvePageTest() : page((FillVerticalProject(project), project), ui) {}
    void SetUp() override {
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    }
    template <class T>
    T* child(const char* name) {
        T* w = page.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    void clickNode(int index) {
        QTreeWidget* tree = child<QTreeWidget>("tvpiv");
        QTreeWidgetItem* item = tree->topLevelItem(index);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

    Project project;
    TestUi ui;
    VerticalCurvePage page;
};

TEST_F(VerticalCurvePageTest, TypingALengthStoresTheCurve) {
    QTreeWidget* tree = child<QTreeWidget>("tvpiv");
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "1 - INÍCIO");
    EXPECT_EQ(tree->topLevelItem(2)->text(0), "3 - FIM");

    clickNode(1);
    EXPECT_EQ(project.LinhaPIVAtual, 2);
    EXPECT_EQ(child<QLineEdit>("rpa")->text(), "2.00");
    EXPECT_FALSE(child<QGroupBox>("gppar")->isVisible());
    QComboBox* cb2 = child<QComboBox>("cb2");
    ASSERT_TRUE(cb2->isEnabled());
    cb2->setCurrentIndex(1);
    emit cb2->activated(1);
    EXPECT_TRUE(child<QGroupBox>("gppar")->isVisible());

    TAlignEdit* dtl = child<TAlignEdit>("dtl");
    Focus(dtl);
    QTest::keyClicks(dtl, "100");
    Focus(tree);
    EXPECT_EQ(project.pivgrid.Cell(piv::kL1, 2), "50.000");
    EXPECT_EQ(project.pivgrid.Cell(piv::kL2, 2), "50.000");
    EXPECT_EQ(child<TAlignEdit>("dpl1")->text(), "50.000");
    EXPECT_EQ(child<TAlignEdit>("rv")->text(), "3333.333");
    EXPECT_EQ(child<TAlignEdit>("ddv")->text(), "210.000");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "V2 - Parábola - L1:50.000 L2:50.000");
    EXPECT_FALSE(project.ProjetoSalvo);
}

TEST_F(VerticalCurvePageTest, KeyboardMovesToTheNextPiv) {
    clickNode(1);
    QTreeWidget* tree = child<QTreeWidget>("tvpiv");
    Focus(tree);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(project.LinhaPIVAtual, 3);
    EXPECT_FALSE(child<QComboBox>("cb2")->isEnabled());
    EXPECT_EQ(child<QLabel>("pivnome")->text(), "V3");
}

// A project emptied or opened has no current PIV: the page shows none.
TEST_F(VerticalCurvePageTest, RefreshAfterANewProjectClearsThePanel) {
    clickNode(1);
    ASSERT_EQ(child<QLabel>("pivnome")->text(), "V2");
    project.LinhaPIVAtual = 0;
    project.pivgrid.SetRowCount(2);
    page.refresh();
    EXPECT_EQ(child<QTreeWidget>("tvpiv")->topLevelItemCount(), 1);
    EXPECT_EQ(child<QLabel>("pivnome")->text(), "");
    EXPECT_EQ(child<QLineEdit>("rpa")->text(), "");
    EXPECT_FALSE(child<QComboBox>("cb2")->isEnabled());
}

}  // namespace
}  // namespace vialtrix::ui
