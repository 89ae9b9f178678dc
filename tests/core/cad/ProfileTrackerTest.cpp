// The profile tracker: the cursor of the CAD window mapped to the drawing.
#include "core/cad/TrackerView.h"

#include <gtest/gtest.h>

namespace vialtrix {
namespace {

// The view of VIEWCTR (1500, 520), 30 units high, on a virtual screen of 400 by 300
// (so 40 units wide).
TrackerView View() {
    TrackerView v;
    v.viewSize = 30;
    v.viewCtr = {1500, 520, 0};
    v.vsMin = {-200, -150, 0};
    v.vsMax = {200, 150, 0};
    return v;
}

struct CursorCase {
    const char* name;
    TrackerScreen screen;
    TrackerMargins margins;
    double x, y;
};

class TrackerCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(TrackerCursor, PixelToDrawing) {
    const CursorCase& c = GetParam();
    const auto p = TrackerCursorPoint(c.screen, c.margins, View());
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, c.x, 1e-9);
    EXPECT_NEAR(p->y, c.y, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, TrackerCursor,
    ::testing::Values(
        // Our view, no decoration: 401 x 299 pixels, centre (200, 150) from the corner.
        CursorCase{"CentreOfOurView", {100, 50, 501, 349, 300, 200, 0}, {}, 1500, 520},
        // 40 units over 401 pixels: 100 pixels right is 100 * 40 / 401; 75 up is 75 * 30 / 299.
        CursorCase{"OffCentreInOurView", {100, 50, 501, 349, 400, 125, 0}, {}, 1500 + 4000.0 / 401,
                   520 + 2250.0 / 299},
        // The CAD program's window, thumb 17: w = 429 - 17 - 12 = 400, h = 348 - 17 - 31 = 300,
        // centre (199.5, 150.5); cursor 300 and 75 pixels into the drawing area:
        // x = 1500 + 100.5 * 40 / 400 = 1510.05, y = 520 + 75.5 * 30 / 300 = 527.55.
        CursorCase{"CadProgramWindow", {100, 50, 529, 398, 406, 150, 17}, kCadProgramWindowMargins, 1510.05, 527.55}),
    [](const auto& info) { return info.param.name; });

TEST(TrackerCursorGuards, ViewsThatCannotBeMapped) {
    const TrackerScreen screen{100, 50, 501, 349, 300, 200, 0};
    TrackerView flat = View();
    flat.vsMax.y = flat.vsMin.y;
    TrackerView noHeight = View();
    noHeight.viewSize = 0;
    EXPECT_FALSE(TrackerCursorPoint(screen, {}, flat));
    EXPECT_FALSE(TrackerCursorPoint(screen, {}, noHeight));
    EXPECT_FALSE(TrackerCursorPoint({0, 0, 20, 20, 5, 5, 0}, kCadProgramWindowMargins, View()));
}

TEST(TrackerCursorGuards, OverTheWindowEdges) {
    const TrackerScreen base{100, 50, 501, 349, 0, 0, 0};
    for (auto [x, y, over] : {std::tuple{100, 50, true}, {501, 348, true}, {99, 200, false}, {502, 200, false},
                              {300, 49, false}, {300, 349, false}}) {
        TrackerScreen s = base;
        s.cursorX = x;
        s.cursorY = y;
        EXPECT_EQ(CursorOverWindow(s), over) << x << "," << y;
    }
}

}  // namespace
}  // namespace vialtrix
