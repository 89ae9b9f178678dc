// The standard editing keys typed in a field of the main window edit the field:
// none of them opens a window or applies what is half typed.
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/ExampleWindow.h"
#include "ui/app/MainWindow.h"

namespace vialtrix::ui {
namespace {

struct FieldKeys : test::ExampleWindowTest {};

// Types into the radius field of a circular curve and uses the editing shortcuts there, while a
// timer watches for windows. The field never loses the focus, so the project's radius must stay as
// it was.
TEST_F(FieldKeys, EditingKeysInTheRadiusEditTheRadius) {
    OpenExample();
    Project& project = window->project();
    int pih = -1;
    // The search leaves out row 1 and the last row, and pih stays -1 when no row matches.
    for (int r = 2; r < project.pihgrid.RowCount() - 1 && pih < 0; ++r)
        if (project.pihgrid.Cell(10, r) == "Curva Circular") pih = r;
    ASSERT_GT(pih, 0) << "the example has no circular curve";
    const std::string radius = project.pihgrid.Cell(11, pih);
    window->PageControl("PageControl1")->setCurrentIndex(2);
    window->PageControl("PageControl4")->setCurrentIndex(1);
    auto* tree = window->findChild<QTreeWidget*>("tvpihs");
    ASSERT_NE(tree, nullptr);
    // The tree has no header row, so grid row 2 is item 1.
    tree->setCurrentItem(tree->topLevelItem(pih - 1));
    // Selecting an item in code does not emit itemClicked, so the click is signalled by hand.
    emit tree->itemClicked(tree->topLevelItem(pih - 1), 0);
    QApplication::processEvents();
    auto* rcc = window->findChild<QLineEdit*>("rcc");
    ASSERT_NE(rcc, nullptr);
    ASSERT_TRUE(rcc->isVisible());

    // Any window that opens is noted and closed.
    std::vector<std::string> opened;
    // A modal window runs its own event loop, in which this timer still fires. It can therefore
    // close the window instead of leaving the test stuck.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened.push_back(modal->windowTitle().toStdString());
            modal->close();
        }
    });
    watch.start(20);

    rcc->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    rcc->setText("");
    QTest::keyClicks(rcc, "12");
    QTest::keyClick(rcc, Qt::Key_A, Qt::ControlModifier);  // select all
    QApplication::processEvents();
    EXPECT_EQ(rcc->selectedText(), "12");
    QTest::keyClick(rcc, Qt::Key_C, Qt::ControlModifier);  // copy
    // End drops the selection, so the paste appends to "12" instead of replacing it.
    QTest::keyClick(rcc, Qt::Key_End);
    QTest::keyClick(rcc, Qt::Key_V, Qt::ControlModifier);  // paste: "1212"
    EXPECT_EQ(rcc->text(), "1212");
    QTest::keyClick(rcc, Qt::Key_Home);
    QTest::keyClick(rcc, Qt::Key_Right, Qt::ControlModifier);  // a word to the right: the end
    EXPECT_EQ(rcc->cursorPosition(), 4);
    QTest::keyClick(rcc, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(rcc->cursorPosition(), 0);
    // The cursor stands at 0, so Shift+End selects all of "1212" and the cut empties the field.
    QTest::keyClick(rcc, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(rcc, Qt::Key_X, Qt::ControlModifier);  // cut
    EXPECT_EQ(rcc->text(), "");
    QTest::keyClick(rcc, Qt::Key_Z, Qt::ControlModifier);  // undo the cut
    EXPECT_EQ(rcc->text(), "1212");
    // Gives reactions still in the event queue a chance to open a window before the watch stops.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    watch.stop();

    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(opened.empty()) << "a window opened: " << opened.front();
    EXPECT_TRUE(rcc->hasFocus());
    EXPECT_EQ(project.pihgrid.Cell(11, pih), radius) << "the half-typed radius was applied";
}

}  // namespace
}  // namespace vialtrix::ui
