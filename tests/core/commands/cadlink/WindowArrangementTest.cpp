/*
 * Checks the window plan that ArrangeWindows returns for a CAD shown or hidden, attached or not,
 * and for one, two or three monitors. Each test builds an input and compares the returned plan
 * field by field. Placements are optional: an empty one means that window or panel is left as it
 * is, which differs from a value of zero.
 */
#include <gtest/gtest.h>

#include "core/commands/cadlink/WindowArrangement.h"

using namespace vialtrix;

namespace {

// One 1920-pixel screen, main window 1000 high.
WindowArrangementInput OneScreen(bool showCad, bool attached) { return {showCad, attached, 1, 1920, 1000}; }

TEST(ArrangeWindows, OneMonitorPressedPutsTheMainWindowInAStripBesideTheCad) {
    const WindowArrangement a = ArrangeWindows(OneScreen(true, true));
    // The strip starts at -4 and is 320 wide, so it ends at 316, where the CAD window begins.
    EXPECT_EQ(a.mainWindow, (ScreenRect{-4, -4, 320, 1000}));
    EXPECT_EQ(a.cadWindow, (ScreenRect{316, -4, 1920 - 316, 1000}));  // from the strip's edge to the screen's
    EXPECT_EQ(a.panelWidth, 120);
    EXPECT_EQ(a.floatingTitleBar, 8);
    EXPECT_TRUE(a.floatingButtons);
    EXPECT_TRUE(a.bringCadToFront && a.regenerate && a.restoreMainWindow);
    EXPECT_FALSE(a.maximiseMainOn);
}

TEST(ArrangeWindows, OneMonitorReleasedGivesBothWindowsTheWholeWidth) {
    const WindowArrangement a = ArrangeWindows(OneScreen(false, true));
    EXPECT_EQ(a.mainWindow, (ScreenRect{-4, -4, 1920, 1000}));
    EXPECT_EQ(a.cadWindow, (ScreenRect{0, -4, 1920, 1000}));
    EXPECT_TRUE(a.cadShownWithoutActivation);
    EXPECT_EQ(a.panelWidth, 200);
    EXPECT_EQ(a.floatingTitleBar, 0);
    EXPECT_FALSE(a.floatingButtons);
    EXPECT_TRUE(a.regenerate);
    EXPECT_FALSE(a.bringCadToFront);
    // Without a CAD program the windows still move, and nothing is regenerated.
    EXPECT_FALSE(ArrangeWindows(OneScreen(false, false)).regenerate);
}

struct MonitorCase {
    bool showCad;
    int monitors;
    // Empty when nothing is maximised; 0 is a real monitor index.
    std::optional<int> maximiseOn;
};

class ArrangeOnMonitors : public ::testing::TestWithParam<MonitorCase> {};

// Two monitors: pressed goes to monitor 0, released to monitor 1; three move nothing
// but the drawing is still regenerated.
TEST_P(ArrangeOnMonitors, MaximisesOnTheMonitorOrMovesNothing) {
    const MonitorCase& c = GetParam();
    const WindowArrangement a = ArrangeWindows({c.showCad, true, c.monitors, 1920, 1000});
    EXPECT_EQ(a.maximiseMainOn, c.maximiseOn);
    // Tests that the fields are empty, not that they hold zero.
    EXPECT_FALSE(a.mainWindow || a.cadWindow || a.panelWidth);
    EXPECT_TRUE(a.regenerate);
    EXPECT_EQ(a.bringCadToFront, c.showCad);
    // Tests for presence, so monitor 0 enters this branch too.
    if (c.maximiseOn) {
        EXPECT_EQ(a.floatingTitleBar, 0);
        EXPECT_FALSE(a.floatingButtons);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrangeOnMonitors,
                         ::testing::Values(MonitorCase{true, 2, 0}, MonitorCase{false, 2, 1},
                                           MonitorCase{true, 3, std::nullopt}, MonitorCase{false, 3, std::nullopt}));

// Unlike the released state, which still moves the windows without a CAD program, the pressed
// state leaves everything alone.
TEST(ArrangeWindows, PressedWithoutACadProgramDoesNothing) {
    const WindowArrangement a = ArrangeWindows(OneScreen(true, false));
    EXPECT_FALSE(a.mainWindow || a.cadWindow || a.maximiseMainOn || a.floatingTitleBar);
    EXPECT_FALSE(a.regenerate || a.bringCadToFront);
}

}  // namespace
