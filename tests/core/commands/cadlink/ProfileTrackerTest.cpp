// The profile tracker: the cursor of the CAD window mapped to the drawing, then to
// the profile.
#include "core/commands/cadlink/TrackerView.h"

#include <gtest/gtest.h>

#include "core/commands/cadlink/ProfileTracker.h"
#include "core/commands/cadlink/ReferenceProfile.h"
#include "support/DrawingFixture.h"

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
        CursorCase{"OffCentreInOurView", {100, 50, 501, 349, 400, 125, 0}, {}, 1500 + 4000.0 / 401, 520 + 2250.0 / 299},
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
    for (auto [x, y, over] : {std::tuple{100, 50, true},
                              {501, 348, true},
                              {99, 200, false},
                              {502, 200, false},
                              {300, 49, false},
                              {300, 349, false}}) {
        TrackerScreen s = base;
        s.cursorX = x;
        s.cursorY = y;
        EXPECT_EQ(CursorOverWindow(s), over) << x << "," << y;
    }
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

// The profile whose first vertex (1000, 500) is progressiva 0 at elevation 100,
// vertical factor 10; stations every 20 m near progressiva 500; the view of
// VIEWCTR (1500, 520), 30 units high on a 400 x 300 virtual screen.
struct TrackerTest : test::DrawingFixture {
    ProfileTracker tracker;
    // Our view, 401 x 299 pixels; the cursor on its centre pixel (200, 150).
    const TrackerScreen centre{100, 50, 501, 349, 300, 200, 0};

    void SetUp() override {
        DrawingFixture::SetUp();
        StartCad("20.1s");
        CadEntityData profile;
        profile.vertices = {{1000, 500}, {1600, 520}};
        profile.xdata = {
            {1001, kProfileApplication}, {1000, project.ArquivoProjeto}, {1000, "10"}, {1000, "100"}, {1000, "0"}};
        Doc().ModelSpace().Add(profile);
        StringGrid& est = project.estgrid;
        est.SetRowCount(4);
        const char* rows[][3] = {{"24", "", "480.000"}, {"25", "PIV 2", "500.000"}, {"26", "", "520.000"}};
        for (int r = 1; r <= 3; ++r)
            for (int c = 0; c < 3; ++c) est.SetCell(c + 1, r, rows[r - 1][c]);
        Doc().SetVariable("VIEWCTR", CadPoint{1500, 520, 0});
        Doc().SetVariable("VIEWSIZE", 30.0);
        Doc().SetVariable("VSMIN", CadPoint{-200, -150, 0});
        Doc().SetVariable("VSMAX", CadPoint{200, 150, 0});
        Doc().SetVariable("LASTPOINT", CadPoint{0, 0, 0});
    }
    void TearDown() override {
        StopProfileTracking(tracker);
        DrawingFixture::TearDown();
    }
    void Tick(const TrackerScreen& screen) { TrackerTick(tracker, project, screen, {}, false); }
    void Event(CadEventKind kind, const std::string& text = {}) {
        app->Raise(CadEvent{kind, text, nullptr, &Doc()});
        app->DeliverQueuedEvents();
    }
};

// At VIEWCTR: progressiva 0 + 1500 - 1000 = 500, elevation 100 + 20 / 10 = 102,
// station 500 / 20 = 25; no command draws, so no grade.
TEST_F(TrackerTest, CursorAtTheViewCentre) {
    ASSERT_TRUE(StartProfileTracking(tracker, project, ui));
    Tick(centre);
    EXPECT_EQ(tracker.edprog, "500.000");
    EXPECT_EQ(tracker.edcota, "102.000");
    EXPECT_EQ(tracker.edestaca, "25");
    EXPECT_EQ(tracker.eprox, "25");
    EXPECT_EQ(tracker.edesc, "PIV 2");
    EXPECT_EQ(tracker.edrampa, "***");
    EXPECT_EQ(tracker.sb0, "1500.000");
    EXPECT_EQ(tracker.sb1, "520.000");
}

// While a PLINE runs, the base follows the last picked point (1300, 510): progressiva
// 300, elevation 101. From there to the cursor (500, 102): grade 1 / 200 = 0.50 %,
// drawing distance sqrt(200² + 10²) = 200.250. The end of the command ends it.
TEST_F(TrackerTest, GradeFromTheLastPickedPoint) {
    ASSERT_TRUE(StartProfileTracking(tracker, project, ui));
    Event(CadEventKind::BeginCommand, "PLINE");
    Doc().SetVariable("LASTPOINT", CadPoint{1300, 510, 0});
    Event(CadEventKind::ObjectModified);
    EXPECT_EQ(tracker.lpp, "300.000");
    EXPECT_EQ(tracker.lpc, "101.000");
    Tick(centre);
    EXPECT_EQ(tracker.edrampa, "0.50");
    EXPECT_EQ(tracker.eddist, "200.250");
    Event(CadEventKind::EndCommand, "PLINE");
    Tick(centre);
    EXPECT_EQ(tracker.edrampa, "***");
    EXPECT_EQ(tracker.eddist, "***");
}

// A zoom or pan is read when its command ends; the tick itself asks nothing.
TEST_F(TrackerTest, ViewFollowsZoomAndPan) {
    ASSERT_TRUE(StartProfileTracking(tracker, project, ui));
    Doc().SetVariable("VIEWCTR", CadPoint{1600, 520, 0});
    Tick(centre);
    EXPECT_EQ(tracker.edprog, "500.000");  // stale until the view's event
    Event(CadEventKind::EndCommand, "PAN");
    Tick(centre);
    EXPECT_EQ(tracker.edprog, "600.000");
}

// Outside the window both panels show "***" and the fields keep their values; a
// reference that is no longer a number skips the profile values without failing.
TEST_F(TrackerTest, CursorOutsideAndBadReference) {
    ASSERT_TRUE(StartProfileTracking(tracker, project, ui));
    Tick(centre);
    TrackerScreen outside = centre;
    outside.cursorX = 50;
    Tick(outside);
    EXPECT_EQ(tracker.sb0, "***");
    EXPECT_EQ(tracker.sb1, "***");
    EXPECT_EQ(tracker.edprog, "500.000");
    project.PerfilReferenciaDeformacao = "dez";
    TrackerScreen right = centre;
    right.cursorX += 100;  // 100 * 40 / 401 units right
    Tick(right);
    EXPECT_EQ(tracker.edprog, "500.000");
    EXPECT_EQ(tracker.sb0, "1509.975");
}

// Without a reference profile (none in the drawing, the pick cancelled) the window
// stays without tracking.
TEST_F(TrackerTest, NoReferenceNoTracking) {
    for (const CadEntityPtr& e : Doc().ModelSpace().Entities()) e->Erase();
    EXPECT_FALSE(StartProfileTracking(tracker, project, ui));
    EXPECT_FALSE(tracker.running);
    EXPECT_TRUE(tracker.documentSinks.empty());
}

TEST(TrackerMessages, PanelsAndClose) {
    ProfileTracker t;
    EXPECT_FALSE(TrackerMessage(t, 0, "Est. 12"));
    EXPECT_FALSE(TrackerMessage(t, 1, ""));
    EXPECT_FALSE(TrackerMessage(t, 2, "x"));
    EXPECT_EQ(t.sb0, "Est. 12");
    EXPECT_EQ(t.sb1, "0");
    EXPECT_TRUE(TrackerMessage(t, 3, ""));
}

}  // namespace
}  // namespace vialtrix
