// Every page of the main window whole on the bundled example, at the window's
// start-up size and at the smallest size it allows: no box, button or label is
// given less room than it needs, so no caption is cut through. A window lower than
// a page scrolls the page instead. With VIALTRIX_SCREENSHOTS set to a folder, each
// page is also written there as a picture to look at.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <cstdlib>

#include "ui/app/MainWindow.h"
#include "support/ExampleWindow.h"

namespace vialtrix::ui {
namespace {

// The nearest page control above `w`.
QTabWidget* OwningTabs(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p)) return tabs;
    return nullptr;
}

QString NamedPath(QWidget* w) {
    QString path;
    for (QWidget* p = w; p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) path = p->objectName() + (path.isEmpty() ? "" : "/") + path;
    return path;
}

struct PagesWhole : test::ExampleWindowTest {
    // A box, button, label or field with less room than it needs, on what is shown.
    void ExpectShownWidgetsWhole(const QString& where) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            const bool button = qobject_cast<QAbstractButton*>(w) != nullptr;
            if (!button && !qobject_cast<QLabel*>(w) && !qobject_cast<QGroupBox*>(w) && !qobject_cast<QLineEdit*>(w) &&
                !qobject_cast<QComboBox*>(w))
                continue;
            if (qobject_cast<QTabBar*>(w->parentWidget())) continue;  // the tab bar's scroll arrows
            const QSize need = button ? w->sizeHint().expandedTo(w->minimumSizeHint()) : w->minimumSizeHint();
            const bool narrow = (button || qobject_cast<QGroupBox*>(w)) && w->width() < w->minimumSizeHint().width();
            if (w->height() < need.height() || narrow)
                ADD_FAILURE() << where.toStdString() << ": " << NamedPath(w).toStdString() << " '"
                              << w->metaObject()->className() << "' " << w->width() << " x " << w->height() << " px, needs "
                              << w->minimumSizeHint().width() << " x " << need.height();
        }
    }

    // Each page of `tabs` in turn, and the pages of the page controls on it.
    void VisitPages(QTabWidget* tabs, const QString& where, const QString& size) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            QApplication::processEvents();
            const QString page = where + " > " + tabs->tabText(i);
            if (const char* folder = std::getenv("VIALTRIX_SCREENSHOTS")) {
                QString file = page;
                file.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
                window->grab().save(QString::fromUtf8(folder) + "/" + size + file + ".png");
            }
            ExpectShownWidgetsWhole(size + page);
            for (QTabWidget* inner : tabs->widget(i)->findChildren<QTabWidget*>())
                if (OwningTabs(inner) == tabs) VisitPages(inner, page, size);
        }
    }

    // The curve panels shown: an interior PIV and PIH with a curve chosen.
    void ChooseCurves() {
        for (const char* name : {"tvpiv", "tvpihs"}) {
            auto* tree = window->findChild<QTreeWidget*>(name);
            ASSERT_NE(tree, nullptr) << name;
            ASSERT_GT(tree->topLevelItemCount(), 2) << name;
            QTreeWidgetItem* item = tree->topLevelItem(1);
            tree->setCurrentItem(item);
            emit tree->itemClicked(item, 0);
        }
        QApplication::processEvents();
    }

    void VisitAll(const QString& size) {
        QTabWidget* top = window->PageControl("PageControl1");
        ASSERT_NE(top, nullptr);
        VisitPages(top, "", size);
    }
};

TEST_F(PagesWhole, AtStartUpAndSmallestSize) {
    OpenExample();
    ASSERT_GT(window->project().pivgrid.RowCount(), 3) << "the example did not open";
    EXPECT_EQ(window->size(), QSize(1100, 720));
    ChooseCurves();
    VisitAll("inicial");
    window->resize(1, 1);  // the window keeps the least its layout allows
    QApplication::processEvents();
    VisitAll("minima");
}

}  // namespace
}  // namespace vialtrix::ui
