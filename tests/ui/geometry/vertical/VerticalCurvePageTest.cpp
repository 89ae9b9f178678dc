/*
 * Drives the vertical curve page as a designer would: a PIV is picked in the tree, a curve type
 * chosen, a length typed, and the focus moved on so that the length is taken. The results are then
 * read from the project's tables and the page's fields, which must agree. The fixture shares one
 * project and one recording UI with the page. The last test also registers a CAD program, to
 * follow the curve through a cancelled pick.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

#include "cad/CadModel.h"
#include "core/common/TestUi.h"
#include "core/tables/StationColumns.h"
#include "core/tables/PivColumns.h"
#include "ui/common/AlignEdit.h"
#include "ui/geometry/vertical/VerticalCurvePage.h"
#include "support/VerticalFixture.h"

namespace vialtrix::ui {
namespace {

using vialtrix::test::FillVerticalProject;

// Pending events are run so that the field losing the focus has handled its typed text before the
// next check.
void Focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

class VerticalCurvePageTest : public ::testing::Test {
protected:
    // The comma operator fills the project before the page's constructor receives it, so the page
    // is built on finished tables.
    VerticalCurvePageTest() : page((FillVerticalProject(project), project), ui) {}
    void SetUp() override {
        page.show();
        page.activateWindow();
        // Focus moves between widgets only in an active window; without this wait a typed length
        // might never be taken. A failure here skips the test body.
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

    // The order matters: the page uses the project and the UI, so they are declared first, built
    // before it and destroyed after it.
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
    // Tree items count from 0 and PIV rows from 1, so item 1 is row 2.
    EXPECT_EQ(project.LinhaPIVAtual, 2);
    EXPECT_EQ(child<QLineEdit>("rpa")->text(), "2.00");
    EXPECT_FALSE(child<QGroupBox>("gppar")->isVisible());
    QComboBox* cb2 = child<QComboBox>("cb2");
    ASSERT_TRUE(cb2->isEnabled());
    cb2->setCurrentIndex(1);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
    // sends it itself.
    emit cb2->activated(1);
    EXPECT_TRUE(child<QGroupBox>("gppar")->isVisible());

    TAlignEdit* dtl = child<TAlignEdit>("dtl");
    Focus(dtl);
    QTest::keyClicks(dtl, "100");
    Focus(tree);
    EXPECT_EQ(project.pivgrid.Cell(piv::kL1, 2), "50.000");
    EXPECT_EQ(project.pivgrid.Cell(piv::kL2, 2), "50.000");
    EXPECT_EQ(child<TAlignEdit>("dpl1")->text(), "50.000");
    // The total length over the change of grade: 100 / 0.03 = 3333.333.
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
    // The last PIV ends the alignment, so it takes no curve type.
    EXPECT_FALSE(child<QComboBox>("cb2")->isEnabled());
    EXPECT_EQ(child<QLabel>("pivnome")->text(), "V3");
}

// A project emptied or opened has no current PIV: the page shows none.
TEST_F(VerticalCurvePageTest, RefreshAfterANewProjectClearsThePanel) {
    clickNode(1);
    // Makes sure the panel was filled, so that the empty fields below prove it was cleared.
    ASSERT_EQ(child<QLabel>("pivnome")->text(), "V2");
    project.LinhaPIVAtual = 0;
    // Two rows are row 0 and a single PIV, hence one item in the tree.
    project.pivgrid.SetRowCount(2);
    page.refresh();
    EXPECT_EQ(child<QTreeWidget>("tvpiv")->topLevelItemCount(), 1);
    EXPECT_EQ(child<QLabel>("pivnome")->text(), "");
    EXPECT_EQ(child<QLineEdit>("rpa")->text(), "");
    EXPECT_FALSE(child<QComboBox>("cb2")->isEnabled());
}

// A CAD program whose drawing holds no profile: selecting a PIV asks for no pick;
// the pick asked after a typed length is cancelled (Escape), and the curve is applied
// whole all the same: L1 = L2 = 50, the grade calculated on it (at the PIV
// 103 + 0.02 · 50 − 0.03 · 50² / 200 = 103.625), no grade drawn, the log shown at once
// saying so, and no error box.
TEST_F(VerticalCurvePageTest, ACancelledProfilePickStillAppliesTheCurve) {
    auto app = std::make_shared<CadApplication>("20.1s");
    app->Documents().Add();
    // No pick is scripted, so the first one asked for comes back cancelled.
    app->SetPickProvider(std::make_shared<ScriptedPickProvider>());
    RunningCadPrograms().Register("AutoCAD.Application", app);
    project.settings.Greidebox = true;
    project.settings.checkextenc = false;

    clickNode(1);
    EXPECT_TRUE(ui.questions.empty());
    QComboBox* cb2 = child<QComboBox>("cb2");
    cb2->setCurrentIndex(1);
    emit cb2->activated(1);
    TAlignEdit* dtl = child<TAlignEdit>("dtl");
    Focus(dtl);
    QTest::keyClicks(dtl, "100");
    Focus(child<QTreeWidget>("tvpiv"));
    // The list of running programs outlives the test; it is emptied before the assertions, as a
    // failed ASSERT would leave the program registered for the tests that follow.
    RunningCadPrograms().Clear();

    // One question in all: none came from selecting the PIV, so it belongs to the typed length.
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text, "Selecione o Perfil de Referência.");
    EXPECT_EQ(project.pivgrid.Cell(piv::kL1, 2), "50.000");
    EXPECT_EQ(project.pivgrid.Cell(piv::kL2, 2), "50.000");
    // The curve starts at 103 and climbs 1 m to the PIV along the first grade, less 0.03 x 2500 /
    // 200 = 0.375; the bare tangents would give 104.
    EXPECT_EQ(project.estgrid.Cell(est::kGrade, 11), "103.625");
    EXPECT_TRUE(app->ActiveDocument().ModelSpace().Entities().empty());
    EXPECT_TRUE(ui.errors.empty());
    ASSERT_FALSE(ui.logShows.empty());
    bool said = false;
    for (const std::string& line : ui.logShows.back().lines)
        said = said || line.starts_with("Seleção do perfil de referência cancelada");
    EXPECT_TRUE(said);
}

}  // namespace
}  // namespace vialtrix::ui
