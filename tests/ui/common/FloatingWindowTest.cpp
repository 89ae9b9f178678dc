/*
 * Drives a floating panel by mouse clicks and direct calls, then reads back its size, visibility
 * and signals. The fixture builds a shown host with a 200 x 150 panel afresh for each test, so
 * neither the collapsed state nor the saved size carries over. The collapsed sizes rest on one
 * sum: the bar plus a frame of 2 on each side.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include "ui/common/FloatingWindow.h"

namespace vialtrix::ui {
namespace {

// A panel inside a plain window, not in a layout, so its size is its own.
struct FloatingWindowTest : ::testing::Test {
    void SetUp() override {
        host.resize(600, 400);
        // The host owns the panel as its parent, so the fixture deletes nothing itself.
        panel = new TFloatingWindow(&host);
        panel->SetCaption("Opções");
        panel->setGeometry(10, 10, 200, 150);
        auto* layout = new QVBoxLayout(panel);
        layout->addWidget(new QLabel("conteúdo"));
        host.show();
        QApplication::processEvents();
    }
    void ClickAt(const QPoint& pos) { QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, pos); }

    QWidget host;
    TFloatingWindow* panel = nullptr;
};

TEST_F(FloatingWindowTest, ClickOnTheBarCollapsesAndExpandRestoresTheSavedHeight) {
    std::vector<bool> events;
    QObject::connect(panel, &TFloatingWindow::expandedChanged, [&](bool e) { events.push_back(e); });
    const QRect bar = panel->BarRect();
    ASSERT_FALSE(bar.isEmpty());
    ClickAt(QPoint(bar.left() + 20, bar.center().y()));  // away from the buttons
    EXPECT_FALSE(panel->Expanded());
    EXPECT_EQ(panel->height(), panel->TamanhoBarra() + 4);  // the bar and a 3-D frame of 2
    EXPECT_EQ(panel->SavedSize(), 150);
    panel->resize(panel->width(), 300);  // a height set while collapsed does not count
    ClickAt(panel->ExpandButtonRect().center());
    EXPECT_TRUE(panel->Expanded());
    EXPECT_EQ(panel->height(), 150);
    EXPECT_EQ(events, (std::vector<bool>{false, true}));
}

TEST_F(FloatingWindowTest, BarOnTheLeftCollapsesItsWidth) {
    panel->resize(200, 20);
    panel->SetTitleBarPosition(TTitleBarPosition::tbLeft);
    // The height of 20 asked for does not hold: with the bar on the left it stands at 33.
    EXPECT_EQ(panel->height(), 33);
    panel->resize(180, 120);
    panel->SetExpanded(false);
    // Here the width collapses; expanding brings back 180 and the height is still 120.
    EXPECT_EQ(panel->width(), panel->TamanhoBarra() + 4);
    panel->SetExpanded(true);
    EXPECT_EQ(panel->width(), 180);
    EXPECT_EQ(panel->height(), 120);
}

TEST_F(FloatingWindowTest, CloseButtonHidesThePanel) {
    int hides = 0;
    QObject::connect(panel, &TFloatingWindow::closedByButton, [&] { ++hides; });
    ClickAt(panel->CloseButtonRect().center());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(hides, 1);
    // The click on the button does not count as a click on the bar too, which would collapse the
    // panel.
    EXPECT_TRUE(panel->Expanded());
}

TEST_F(FloatingWindowTest, WithoutBarItIsAPlainContainer) {
    panel->SetTamanhoBarra(0);
    EXPECT_TRUE(panel->BarRect().isEmpty());
    EXPECT_TRUE(panel->CloseButtonRect().isEmpty());
    ClickAt(QPoint(20, 1));
    EXPECT_TRUE(panel->Expanded());
    EXPECT_TRUE(panel->isVisible());
    // Only the frame is taken off: 200 x 150 leaves 196 x 146.
    EXPECT_EQ(panel->contentsRect(), panel->rect().adjusted(2, 2, -2, -2));
}

}  // namespace
}  // namespace vialtrix::ui
