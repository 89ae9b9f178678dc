// The clothoid curve panels of the "Curvas Horizontais" tab: typing the values of a
// transition curve applies it, and each spiral type shows its own panels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "support/CurveTabFixtures.h"
#include "ui/common/AlignEdit.h"
#include "ui/geometry/horizontal/HorizontalCurvePage.h"

namespace vialtrix::ui {
namespace {

void SelectPihAndType(HorizontalCurvePage& page, int type) {
    page.show();
    QApplication::processEvents();
    page.tree()->setCurrentItem(page.tree()->topLevelItem(1));
    emit page.tree()->itemClicked(page.tree()->topLevelItem(1), 0);
    page.curveTypes()->setCurrentIndex(type);
    emit page.curveTypes()->activated(type);
}

void Type(HorizontalCurvePage& page, const char* field, const char* text) {
    auto* edit = qobject_cast<TAlignEdit*>(page.field(field));
    ASSERT_NE(edit, nullptr) << field;
    ASSERT_TRUE(edit->isVisibleTo(&page)) << field;
    edit->setFocus();
    QTest::keyClicks(edit, text);
    page.tree()->setFocus();  // leaving the field applies it
    QApplication::processEvents();
}

QString LabelText(HorizontalCurvePage& page, const char* name) {
    auto* label = qobject_cast<QLabel*>(page.field(name));
    return label ? label->text() : QString("<none>");
}

// R 100, spirals 40, 90 degrees: theta 0.2, k 19.97337, p 0.66571,
// T = tan 45 (100 + p) + k = 120.639; TS on the northward tangent at 200 - 120.639.
TEST(SpiralCurvePanels, TypingATransitionCurveAppliesIt) {
    Project project = test::RightAngleAlignment();
    TestUi ui;
    HorizontalCurvePage page(project, ui);
    SelectPihAndType(page, 1);
    Type(page, "rc", "100");
    Type(page, "re1", "40");
    Type(page, "re2", "40");
    EXPECT_EQ(project.pihgrid.Cell(pih::kCurveType, 2), "Curva de Transição");
    EXPECT_EQ(project.pihgrid.Cell(pih::kParam1, 2), "100.000");
    EXPECT_EQ(project.pihgrid.Cell(pih::kParam3, 2), "40.000");
    EXPECT_EQ(page.tree()->topLevelItem(1)->text(0).toStdString(),
              "P2 - Transição - Rc:100.000 - Ls1:40.000 - Ls2:40.000");
    EXPECT_EQ(qobject_cast<TAlignEdit*>(page.field("tangent"))->text(), "120.639");
    EXPECT_EQ(LabelText(page, "lbcomptsn"), "79.361");
    EXPECT_TRUE(LabelText(page, "lbcomptsest").startsWith("Estaca: "));
    EXPECT_NE(LabelText(page, "lbcomptsest"), "Estaca: Não Encontrada");  // stationed
}

// Every spiral type of the list shows its own input and result panels.
TEST(SpiralCurvePanels, EachSpiralTypeShowsItsPanels) {
    const std::pair<int, const char*> types[] = {
        {1, "rc"}, {2, "edittinvraio"}, {7, "aeespent"}, {8, "editcompespent"}, {9, "editcompespsai"}, {10, "src"}};
    for (auto [index, field] : types) {
        Project project = test::RightAngleAlignment();
        TestUi ui;
        HorizontalCurvePage page(project, ui);
        SelectPihAndType(page, index);
        ASSERT_NE(page.field(field), nullptr) << field;
        EXPECT_TRUE(page.field(field)->isVisibleTo(&page)) << field;
    }
}

// An entry spiral of 90 m typed into its panel is stored and stationed.
TEST(SpiralCurvePanels, TypingAnEntrySpiralAppliesIt) {
    Project project = test::RightAngleAlignment();
    TestUi ui;
    HorizontalCurvePage page(project, ui);
    SelectPihAndType(page, 8);
    Type(page, "editcompespent", "90");
    EXPECT_EQ(project.pihgrid.Cell(pih::kCurveType, 2), "Espiral de Entrada");
    EXPECT_EQ(project.pihgrid.Cell(pih::kParam1, 2), "90.000");
    EXPECT_TRUE(LabelText(page, "lbtsespentn").startsWith("Norte: "));
}

}  // namespace
}  // namespace vialtrix::ui
