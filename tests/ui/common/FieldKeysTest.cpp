// The standard editing keys typed in a field of the main window edit the field:
// none of them opens a window or applies what is half typed.
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/ExampleWindow.h"
#include "ui/app/MainWindow.h"
#include "ui/common/AlignEdit.h"
#include "core/tables/PihColumns.h"

namespace vialtrix::ui {
namespace {

struct FieldKeys : test::ExampleWindowTest {};

TEST_F(FieldKeys, EditingKeysInTheRadiusEditTheRadius) {
    OpenExample();
    Project& project = window->project();
    int pih = -1;
    for (int r = 2; r < project.pihgrid.RowCount() - 1 && pih < 0; ++r)
        if (project.pihgrid.Cell(pih::kCurveType, r) == "Curva Circular") pih = r;
    ASSERT_GT(pih, 0) << "the example has no circular curve";
    const std::string radius = project.pihgrid.Cell(pih::kParam1, pih);
    window->PageControl("PageControl1")->setCurrentIndex(2);
    window->PageControl("PageControl4")->setCurrentIndex(1);
    auto* tree = window->findChild<QTreeWidget*>("tvpihs");
    ASSERT_NE(tree, nullptr);
    tree->setCurrentItem(tree->topLevelItem(pih - 1));
    emit tree->itemClicked(tree->topLevelItem(pih - 1), 0);
    QApplication::processEvents();
    auto* rcc = window->findChild<QLineEdit*>("rcc");
    ASSERT_NE(rcc, nullptr);
    ASSERT_TRUE(rcc->isVisible());

    // Any window that opens is noted and closed.
    std::vector<std::string> opened;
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
    QTest::keyClick(rcc, Qt::Key_End);
    QTest::keyClick(rcc, Qt::Key_V, Qt::ControlModifier);  // paste: "1212"
    EXPECT_EQ(rcc->text(), "1212");
    QTest::keyClick(rcc, Qt::Key_Home);
    QTest::keyClick(rcc, Qt::Key_Right, Qt::ControlModifier);  // a word to the right: the end
    EXPECT_EQ(rcc->cursorPosition(), 4);
    QTest::keyClick(rcc, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(rcc->cursorPosition(), 0);
    QTest::keyClick(rcc, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(rcc, Qt::Key_X, Qt::ControlModifier);  // cut
    EXPECT_EQ(rcc->text(), "");
    QTest::keyClick(rcc, Qt::Key_Z, Qt::ControlModifier);  // undo the cut
    EXPECT_EQ(rcc->text(), "1212");
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    watch.stop();

    EXPECT_TRUE(opened.empty()) << "a window opened: " << opened.front();
    EXPECT_TRUE(rcc->hasFocus());
    EXPECT_EQ(project.pihgrid.Cell(pih::kParam1, pih), radius) << "the half-typed radius was applied";
}

// A Ui whose boxes, while `show` is set, are real windows closed a moment after
// they open: the focus leaves the main window for each, and the window is active
// again only when the designer comes back to it.
struct BoxUi : TestUi {
    bool show = false;
    void Show(const std::string& caption, const std::string& text) {
        if (!show) return;
        QMessageBox box(QMessageBox::Information, QString::fromStdString(caption), QString::fromStdString(text));
        box.setWindowModality(Qt::ApplicationModal);
        QTimer::singleShot(20, &box, &QDialog::accept);
        box.exec();
    }
    Answer Ask(const std::string& caption, const std::string& text, Buttons buttons, MessageIcon icon) override {
        Show(caption, text);
        return TestUi::Ask(caption, text, buttons, icon);
    }
    Answer ErrorBox(const std::string& caption, const std::string& text) override {
        Show(caption, text);
        return TestUi::ErrorBox(caption, text);
    }
};

struct FieldAfterABox : test::ExampleWindowTest {
    BoxUi boxes;
};

// A value typed and left with Tab: its handler shows boxes (a radius applied while
// the CAD program is not running, an interval refused) as the focus moves on to
// the next field. Back in the window, leaving that field unedited, by a click on
// the curve in the tree or by Tab, runs nothing.
TEST_F(FieldAfterABox, LeavingTheNextFieldUneditedRunsNothing) {
    OpenExample({}, &boxes);
    Project& project = window->project();
    int pih = -1;
    for (int r = 2; r < project.pihgrid.RowCount() - 1 && pih < 0; ++r)
        if (project.pihgrid.Cell(pih::kCurveType, r) == "Curva Circular") pih = r;
    ASSERT_GT(pih, 0) << "the example has no circular curve";
    auto* tree = window->findChild<QTreeWidget*>("tvpihs");
    ASSERT_NE(tree, nullptr);
    struct Case {
        const char* field;
        const char* typed;
        int page;  // of the main tabs
        bool leaveByTheTree;
    };
    const Case cases[] = {{"rcc", "500", 2, true}, {"incremento", "5000", 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        window->PageControl("PageControl1")->setCurrentIndex(c.page);
        if (c.leaveByTheTree) {
            window->PageControl("PageControl4")->setCurrentIndex(1);
            tree->setCurrentItem(tree->topLevelItem(pih - 1));
            emit tree->itemClicked(tree->topLevelItem(pih - 1), 0);
        }
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        auto* field = window->findChild<TAlignEdit*>(c.field);
        ASSERT_NE(field, nullptr);
        field->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        field->selectAll();
        QTest::keyClicks(field, c.typed);
        boxes.show = true;
        QTest::keyClick(field, Qt::Key_Tab);
        boxes.show = false;
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        auto* next = qobject_cast<TAlignEdit*>(QApplication::focusWidget());
        ASSERT_NE(next, nullptr);
        ASSERT_NE(next, field);
        EXPECT_EQ(next->TextOnEntry(), next->text());

        // Where the recalculation was cancelled (Escape in the CAD program) the
        // curve's typed mark stays: a stale text on entry would run it all again.
        project.horizontalCurveTab.ParametroCurvaDigitado = true;
        project.ProjetoSalvo = true;
        const size_t statuses = boxes.statusHistory.size();
        if (c.leaveByTheTree)
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(tree->topLevelItem(pih - 1)).center());
        else
            QTest::keyClick(next, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_FALSE(next->hasFocus());
        EXPECT_TRUE(project.ProjetoSalvo);
        for (size_t i = statuses; i < boxes.statusHistory.size(); ++i) ADD_FAILURE() << boxes.statusHistory[i];
        project.horizontalCurveTab.ParametroCurvaDigitado = false;
    }
}

}  // namespace
}  // namespace vialtrix::ui
