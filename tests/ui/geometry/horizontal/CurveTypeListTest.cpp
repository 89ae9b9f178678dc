// Every item of the curve-type list on the "Curvas Horizontais" tab: it shows its
// panels, typing the values of a worked case into them applies the curve, and the
// window gives the same stations as the same values given to the core's handlers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/common/TestUi.h"
#include "core/commands/stationing/CurveTypes.h"
#include "core/commands/curves/HorizontalCurveTabCommands.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "support/CurveTabFixtures.h"
#include "ui/common/AlignEdit.h"
#include "ui/geometry/horizontal/HorizontalCurvePage.h"

namespace vialtrix::ui {
namespace {

struct WorkedCase {
    int item;                                                // of the list
    std::vector<long double> azimuths, lengths;              // the alignment after P2
    std::vector<std::pair<const char*, const char*>> typed;  // field, text, in order
    const char* field;                                       // a solved value ...
    const char* expected;                                    // ... worked by hand
    const char* tree;                                        // P2's node after the apply
};

void PrintTo(const WorkedCase& c, std::ostream* os) { *os << "item " << c.item; }

// Hand working of each expected value:
// 0  R 100 at 60: T = 100 tan 30 = 57.73503.
// 1  R 300, Ls 40/80 at 40: T1 = 130.305 (closed form of the transition solver's test).
// 2  loop R 150, Ls 60/60 at 40: T = (R + p) tan(20) + k = 84.919.
// 3  R1 100, R2 60, D1 30, D2 40: T1 = (60 - 100 cos 70 + 40 cos 40) / sin 70 = 60.062.
// 4  150/80/150 with 20/40/20 at -80: T1 = T2 = 94.612.
// 5  R1 100, R2 50, p 5 at 60: D1 = acos 0.9 = 25.842, T = 55 tan 30 + 45 tan D1 = 53.549.
// 6  R1 200 at 40, next PIH 500 on at -50: T2 = 500 - 200 tan 20 = 427.206, R2 = T2 / tan 25 = 916.146.
// 7  Ls 80/80 at 30: theta 15 deg each, T = 81.315.
// 8, 9  one spiral of 90 m stores its length.
// 10 R 300, Ls 60 at 40: forward tangent R tan 20 + (Ls/2 - ...) = 138.585 (solver's test).
const WorkedCase kCases[] = {
    {0, {60}, {1000}, {{"rcc", "100"}}, "dtcirc", "57.73503", "P2 - Circular - R:100.00000"},
    {1,
     {40},
     {1000},
     {{"rc", "300"}, {"re1", "40"}, {"re2", "80"}},
     "tangent",
     "130.305",
     "P2 - Transição - Rc:300.000 - Ls1:40.000 - Ls2:80.000"},
    {2,
     {40},
     {1000},
     {{"edittinvraio", "150"}, {"edittinvent", "60"}, {"edittinvsai", "60"}},
     "edittinvtangent",
     "84.919 m",
     "P2 - Transição Inversa - R:150.000 - Ls1: 60.000 - Ls2: 60.000"},
    {3,
     {70},
     {1000},
     {{"AlignEditt1ccc2", "*"},
      {"AlignEditt2ccc2", "*"},
      {"AlignEditr1ccc2", "100"},
      {"AlignEditr2ccc2", "60"},
      {"AlignEditd1ccc2", "30"}},
     "AlignEditt1ccc2",
     "60.062",
     "P2 - Composta 2 Centros - R1: 100.000 - R2: 60.000"},
    {4,
     {-80},
     {1000},
     {{"aer1ccc3", "150"},
      {"aer2ccc3", "80"},
      {"aer3ccc3", "150"},
      {"aed1ccc3", "20"},
      {"aed3ccc3", "*"},
      {"aed2ccc3", "40"}},
     "Label332",
     "94.612 m",
     "P2 - Composta 3 Centros - R1: 150.000 - R2: 80.000 - R3: 150.000"},
    {5,
     {60},
     {1000},
     {{"editc3raio1", "100"}, {"editc3raio2", "50"}, {"editc3afast", "5"}},
     "Label331",
     "53.549 m",
     "P2 - Curva Composta (acesso-tipo) - R1: 100.000 - R2: 50.000 - R3: 100.000"},
    {6,
     {40, -10},
     {500, 1000},
     {{"aeraiorev1", "200"}},
     "aeraiorev2",
     "916.146",
     "P2 - Curva Reversa - R1: 200.000 - R2: 916.146"},
    {7,
     {30},
     {1000},
     {{"aeespent", "80"}, {"aeespsai", "80"}},
     "lbtang1",
     "Distância TS - PI: 81.315",
     "P2 - Curva Espiral-Espiral - Ls1: 80.000 - Ls2: 80.000"},
    {8, {18}, {1000}, {{"editcompespent", "90"}}, "editcompespent", "90.000", "P2 - Espiral de Entrada - LS: 90.000"},
    {9, {18}, {1000}, {{"editcompespsai", "90"}}, "editcompespsai", "90.000", "P2 - Espiral de Saida - LS: 90.000"},
    {10,
     {40},
     {1000},
     {{"src", "300"}, {"sre2", "60"}},
     "stangsai",
     "138.585",
     "P2 - Circular-Espiral - Rc:300.000 - Ls:60.000"},
};

QString Shown(HorizontalCurvePage& page, const char* name) {
    QWidget* w = page.field(name);
    if (auto* edit = qobject_cast<TAlignEdit*>(w)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    return "<none>";
}

// The stations table as the designer reads it: label, description, progressiva.
std::vector<std::string> Stations(const Project& p) {
    std::vector<std::string> rows;
    for (int r = 1; r < p.estgrid.RowCount(); ++r)
        rows.push_back(p.estgrid.Cell(est::kLabel, r) + " | " + p.estgrid.Cell(est::kDescription, r) + " | " +
                       p.estgrid.Cell(est::kProgressiva, r));
    return rows;
}

// The same values given straight to the core's exit handlers of the type.
Project ThroughCore(const WorkedCase& c) {
    TestUi ui;
    Project p = test::TurningAlignment(c.azimuths, c.lengths);
    FillPihTree(p);
    p.horizontalCurveTab.selectedNode = 1;
    LoadSelectedPihCurve(p, ui);
    cb1Change(p, ui, std::string(CurveTypes()[static_cast<std::size_t>(c.item)].text));
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    for (auto [field, text] : c.typed) {
        const std::string before = tab.Field(field);
        tab.ParametroCurvaDigitado = true;
        tab.fields[field] = text;
        CurveEditingAt(c.item)->fieldExit(p, ui, field, before);
    }
    return p;
}

class CurveTypeList : public ::testing::TestWithParam<WorkedCase> {};

TEST_P(CurveTypeList, EveryItemOffersItsFieldsAndTypingAppliesTheCurve) {
    const WorkedCase& c = GetParam();
    Project project = test::TurningAlignment(c.azimuths, c.lengths);
    TestUi ui;
    HorizontalCurvePage page(project, ui);
    page.show();
    QApplication::processEvents();
    page.tree()->setCurrentItem(page.tree()->topLevelItem(1));
    emit page.tree()->itemClicked(page.tree()->topLevelItem(1), 0);
    page.curveTypes()->setCurrentIndex(c.item);
    emit page.curveTypes()->activated(c.item);

    // Exactly the chosen type's two panels show, and they are not empty.
    int visiblePanels = 0;
    for (QGroupBox* box : page.findChildren<QGroupBox*>())
        if (box->objectName().startsWith("gp") && box->objectName() != "gpGrafico" && box->isVisibleTo(&page)) {
            ++visiblePanels;
            EXPECT_FALSE(box->findChildren<QWidget*>().isEmpty()) << box->objectName().toStdString();
        }
    EXPECT_EQ(visiblePanels, 2) << c.item;

    for (auto [field, text] : c.typed) {
        auto* edit = qobject_cast<TAlignEdit*>(page.field(field));
        ASSERT_NE(edit, nullptr) << field;
        ASSERT_TRUE(edit->isVisibleTo(&page) && edit->isEnabled()) << field;
        edit->setFocus();
        QTest::keyClicks(edit, text);
        page.tree()->setFocus();  // leaving the field applies it
        QApplication::processEvents();
    }
    EXPECT_EQ(project.pihgrid.Cell(pih::kCurveType, 2), CurveTypes()[static_cast<std::size_t>(c.item)].text);
    EXPECT_EQ(Shown(page, c.field).toStdString(), c.expected);
    EXPECT_EQ(page.tree()->topLevelItem(1)->text(0).toStdString(), c.tree);
    const Project core = ThroughCore(c);
    EXPECT_GT(project.estgrid.RowCount(), 3);
    EXPECT_EQ(Stations(project), Stations(core));
    for (int col = 10; col <= 17; ++col) EXPECT_EQ(project.pihgrid.Cell(col, 2), core.pihgrid.Cell(col, 2)) << col;
}

INSTANTIATE_TEST_SUITE_P(WorkedCases, CurveTypeList, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "Item" + std::to_string(info.param.item); });

}  // namespace
}  // namespace vialtrix::ui

namespace vialtrix::ui {
namespace {

QStringList VisiblePanels(HorizontalCurvePage& page) {
    QStringList names;
    for (QGroupBox* box : page.findChildren<QGroupBox*>())
        if (box->objectName().startsWith("gp") && box->objectName() != "gpGrafico" && box->isVisibleTo(&page))
            names << box->objectName();
    names.sort();
    return names;
}

void Click(HorizontalCurvePage& page, int node) {
    page.tree()->setCurrentItem(page.tree()->topLevelItem(node));
    emit page.tree()->itemClicked(page.tree()->topLevelItem(node), 0);
}

// A stored oval clothoid, which the list does not offer, shows in panels of its own
// that take no typing; no other PIH shows them, and the blank item removes it.
TEST(CurveTypeList, StoredOvalClothoidShowsReadOnlyAndTheBlankItemRemovesIt) {
    // Entry spiral A 160 (64 m), R1 400 over 0.2 rad, connecting A 150 (56.25 m), R2 200
    // over 0.25 rad, exit A 120 (72 m): 52.7658 degrees in all; walking that curvature
    // from the TS puts the PIH 191.286 m ahead of it.
    Project project = test::TurningAlignment({52.7658319L}, {1000});
    const char* values[] = {"191.286", "160.000", "400.000", "150.000", "200.000", "120.000"};
    project.pihgrid.SetCell(pih::kCurveType, 2, "Clotóide Oval");
    for (int i = 0; i < 6; ++i) project.pihgrid.SetCell(pih::kParam1 + i, 2, values[i]);
    TestUi ui;
    ASSERT_TRUE(CalculateStationing(project, ui));
    HorizontalCurvePage page(project, ui);
    page.show();
    QApplication::processEvents();
    EXPECT_TRUE(VisiblePanels(page).isEmpty());  // no PIH chosen yet
    Click(page, 0);
    EXPECT_TRUE(VisiblePanels(page).isEmpty());  // a PIH without a curve

    Click(page, 1);
    EXPECT_EQ(VisiblePanels(page), (QStringList{"gpclotoideoval", "gpclotoideoval2"}));
    EXPECT_EQ(page.curveTypes()->currentText(), QString::fromUtf8("Clotóide Oval"));
    auto* r1 = qobject_cast<TAlignEdit*>(page.field("editovraio1"));
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->text(), "400.000");
    EXPECT_FALSE(r1->isEnabled());
    // The key points are those the stationing placed.
    for (const char* label : {"lbovtsest", "lbovocest", "lbovstest"}) {
        EXPECT_TRUE(Shown(page, label).startsWith("Estaca: ")) << label;
        EXPECT_NE(Shown(page, label), "Estaca: Não Encontrada") << label;
    }
    EXPECT_FALSE(Shown(page, "ovcen2n").isEmpty());

    const int blank = page.curveTypes()->findText(QString());
    ASSERT_EQ(blank, 11);
    page.curveTypes()->setCurrentIndex(blank);
    emit page.curveTypes()->activated(blank);
    EXPECT_EQ(project.pihgrid.Cell(pih::kCurveType, 2), "");
    EXPECT_TRUE(VisiblePanels(page).isEmpty());
    EXPECT_EQ(page.curveTypes()->count(), 12);  // the stored type's item is gone
    EXPECT_EQ(page.tree()->topLevelItem(1)->text(0), "P2");
}

}  // namespace
}  // namespace vialtrix::ui

namespace vialtrix::ui {
namespace {

// A reverse curve's radius that is refused takes the focus back, and the radius
// typed next is applied.
TEST(CurveTypeList, ARefusedReverseRadiusTakesTheFocusBack) {
    Project project = test::TurningAlignment({40, -10}, {500, 1000});
    TestUi ui;
    HorizontalCurvePage page(project, ui);
    page.show();
    QApplication::setActiveWindow(&page);
    QApplication::processEvents();
    Click(page, 1);
    page.curveTypes()->setCurrentIndex(6);
    emit page.curveTypes()->activated(6);
    auto* radius = qobject_cast<TAlignEdit*>(page.field("aeraiorev1"));
    ASSERT_NE(radius, nullptr);
    radius->setFocus();
    QTest::keyClicks(radius, "*");
    page.tree()->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(ui.errors.empty());
    EXPECT_EQ(ui.errors.back().text, "Raio inválido: \"*\".");
    EXPECT_TRUE(radius->hasFocus());
    EXPECT_EQ(radius->TextOnEntry(), "");
    radius->selectAll();
    QTest::keyClicks(radius, "200");
    page.tree()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(project.pihgrid.Cell(pih::kParam1, 2), "200.000");
    EXPECT_EQ(project.pihgrid.Cell(pih::kParam2, 3), "Reversa");
}

}  // namespace
}  // namespace vialtrix::ui
