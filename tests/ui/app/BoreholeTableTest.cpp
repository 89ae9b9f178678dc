// The boreholes table of "Geologia" grows as the designer types: Down on the last
// borehole adds a row, which takes typing at once and is saved with the project.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTest>

#include "core/commands/project/ProjectCommands.h"
#include "core/common/TestUi.h"
#include "core/tables/BoreholeColumns.h"
#include "support/ExampleWindow.h"
#include "ui/common/StringGridView.h"

namespace vialtrix::ui {
namespace {

// Keys as a person types them, each to whatever has the focus then (the first
// key of a cell opens its editor).
void Type(const std::string& text) {
    for (const char ch : text) QTest::keyClick(QApplication::focusWidget(), ch);
}
void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

using BoreholeTableTest = test::ExampleWindowTest;

TEST_F(BoreholeTableTest, DownOnTheLastBoreholeAddsARowThatIsTypedAndSaved) {
    OpenExample();
    const StringGrid& bores = window->project().sgnivelgeo;
    const int last = bores.RowCount() - 1;
    ASSERT_EQ(bores.Cell(borehole::kLabel, last), "526");
    window->PageControl("PageControl1")->setCurrentIndex(3);  // "Geologia"
    window->PageControl("pcGeologia")->setCurrentIndex(1);    // "Níveis Geológicos"
    StringGridView* view = window->GridView("sgnivelgeo");
    QApplication::setActiveWindow(window.get());
    const QModelIndex cell = view->Model()->index(view->Model()->ModelRow(last), borehole::kLabel);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
    ASSERT_EQ(QApplication::focusWidget(), view);

    Press(Qt::Key_Down);
    ASSERT_EQ(bores.RowCount(), last + 2);
    const int added = last + 1;
    EXPECT_EQ(view->currentIndex().row(), view->Model()->ModelRow(added));
    EXPECT_EQ(bores.Cell(borehole::kIndex, added), std::to_string(added));  // numbered on selection
    for (const char* value : {"600", "0.500", "2.000", "3.500", "5.000", "0.000", "0.000", "0.000"}) {
        Type(value);
        Press(Qt::Key_Tab);
    }
    EXPECT_EQ(bores.Cell(borehole::kLabel, added), "600");
    EXPECT_EQ(bores.Cell(borehole::kHeightShift, added), "0.000");
    EXPECT_FALSE(window->project().ProjetoSalvo);

    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == "Salvar") a->trigger();
    ASSERT_TRUE(window->project().ProjetoSalvo);
    Project reopened;
    TestUi fresh;
    ASSERT_TRUE(OpenProject(reopened, fresh, Obra("BR-Exemplo.prj")));
    ASSERT_EQ(reopened.sgnivelgeo.RowCount(), added + 1);
    for (int col = borehole::kLabel; col <= borehole::kLast; ++col)
        EXPECT_EQ(reopened.sgnivelgeo.Cell(col, added), bores.Cell(col, added)) << col;
    EXPECT_EQ(reopened.sgnivelgeo.Cell(borehole::kCat3Depth, added), "5.000");
}

}  // namespace
}  // namespace vialtrix::ui
