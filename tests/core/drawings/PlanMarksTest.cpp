// The phases of a plan strip after its linework, on strips built by hand: PIH
// marks and curve data, station ticks and labels, notable stations, the north
// arrow and the coordinate grid.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/PlanMarks.h"
#include "core/drawings/PlanPihs.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "support/DrawingFixture.h"

namespace vialtrix {
namespace {

struct XYPair {
    long double x, y;
};

// A strip whose stations lie at the given sheet points (rows 1, 2 ...), the real
// frame equal to the sheet frame, each with a design section of two points across
// the road pointing along `across` (the right-hand side).
PlanStrip StripAt(const std::vector<XYPair>& points, long double across) {
    PlanStrip strip;
    int row = 1;
    for (const XYPair& p : points) {
        tPt w = DrawingPoint(p.x, p.y);
        w.LinhaEstaca = row++;
        strip.window.push_back(w);
        strip.real.push_back(w);
        TSecao s;
        s.NumPontos = 2;
        const long double a = DegToRad(across);
        s.Este = {0, p.x - 10 * std::sin(a), p.x + 10 * std::sin(a)};
        s.Norte = {0, p.y - 10 * std::cos(a), p.y + 10 * std::cos(a)};
        strip.sections.push_back(s);
    }
    strip.window.push_back(strip.window.back());  // the two look-ahead stations
    strip.window.push_back(strip.window.back());
    strip.sheetBottom = -2000, strip.profileTopY = -1000, strip.sheetTop = 2000;
    return strip;
}

struct PlanMarksTest : test::DrawingFixture {
    DrawingBatch batch;
    PlanTextHeights heights{1, 1, 2};

    void SetUp() override {
        DrawingFixture::SetUp();
        project.sheets.SheetHScale = 1000;
    }
    void Stations(std::vector<std::string> labels, std::vector<std::string> descriptions = {}) {
        project.estgrid.SetRowCount(static_cast<int>(labels.size()) + 1);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            project.estgrid.SetCell(est::kLabel, static_cast<int>(i) + 1, labels[i]);
            if (i < descriptions.size())
                project.estgrid.SetCell(est::kDescription, static_cast<int>(i) + 1, descriptions[i]);
        }
    }
    // PIHs given as (Este, Norte), also their sheet points.
    void Pihs(PlanStrip& strip, const std::vector<XYPair>& pihs, const std::string& type = "",
              const std::string& radius = "") {
        project.pihgrid.SetRowCount(static_cast<int>(pihs.size()) + 1);
        for (std::size_t i = 0; i < pihs.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            project.pihgrid.SetCell(pih::kName, r, std::to_string(r));
            project.pihgrid.SetCell(pih::kNorte, r, FormatReal(pihs[i].y));
            project.pihgrid.SetCell(pih::kEste, r, FormatReal(pihs[i].x));
        }
        if (pihs.size() >= 3) {
            project.pihgrid.SetCell(pih::kCurveType, 2, type);
            project.pihgrid.SetCell(pih::kParam1, 2, radius);
        }
        strip.pihs = std::make_shared<const PlanPihs>(project.pihgrid);
    }
    const DrawingBatch::Text* FindText(const std::string& text) const {
        for (const auto& t : batch.Texts())
            if (t.text == text) return &t;
        return nullptr;
    }
};

void ExpectPoint(const tPt& p, long double x, long double y) {
    EXPECT_NEAR(static_cast<double>(p.X), static_cast<double>(x), 1e-6) << "x";
    EXPECT_NEAR(static_cast<double>(p.Y), static_cast<double>(y), 1e-6) << "y";
}

// ---- Stations ----

// Road running east, right-hand side down the sheet (section azimuth 180): the
// tick runs down, a whole station's label stands 1.25 ticks out, half a text
// height to the left (x − 0.5 h), read downwards (rotation 270).
struct StationCase {
    const char* label;
    const char* interval;
    long double tick;  // f × h
    bool labelled;
};
class StationTicks : public PlanMarksTest, public ::testing::WithParamInterface<StationCase> {};

TEST_P(StationTicks, TickAndLabelByTheWholeStationRule) {
    const StationCase c = GetParam();
    project.settings.ttie = c.interval;
    project.settings.tten = false;
    Stations({c.label});
    const PlanStrip strip = StripAt({{100, 50}}, 180);
    DrawPlanStations(project, strip, heights, batch);
    ASSERT_EQ(batch.Polylines().size(), 1u);
    const auto& tick = batch.Polylines()[0];
    EXPECT_EQ(tick.layer, "Planta_Estaqueamento");
    ExpectPoint(tick.points[0], 100, 50);
    ExpectPoint(tick.points[1], 100, 50 - c.tick);
    if (!c.labelled) {
        EXPECT_TRUE(batch.Texts().empty());
        return;
    }
    ASSERT_EQ(batch.Texts().size(), 1u);
    const auto& t = batch.Texts()[0];
    EXPECT_EQ(t.text, c.label);
    // h = 2, f = 2: 1.25 × 2 × 2 = 5 units out, 0.5 × 2 = 1 unit back along the road.
    ExpectPoint(t.point, 99, 45);
    EXPECT_NEAR(static_cast<double>(t.rotation), 270, 1e-9);
    EXPECT_EQ(t.height, 2);
}

INSTANTIATE_TEST_SUITE_P(Labels, StationTicks,
                         ::testing::Values(StationCase{"7", "1", 4, true}, StationCase{"7+10.000", "1", 2, false},
                                           StationCase{"7", "5", 2, false}, StationCase{"10", "5", 4, true},
                                           StationCase{"Km 1+200", "1", 2, false},
                                           // A station equation: the station is the number after " = ".
                                           StationCase{"185 = 190", "10", 4, true},
                                           StationCase{"190 = 185", "10", 2, false}));

// Road running south (section azimuth 270, the right-hand side to the sheet's left):
// the label reads left to right, so it starts a label's length further out and
// half a height lower: 5 + 1 × 2 units out, 1 unit down, rotation 0.
TEST_F(PlanMarksTest, LabelOfARoadRunningDownIsTurned) {
    project.settings.tten = false;
    Stations({"7"});
    DrawPlanStations(project, StripAt({{100, 50}}, 270), heights, batch);
    ASSERT_EQ(batch.Texts().size(), 1u);
    ExpectPoint(batch.Texts()[0].point, 93, 49);
    EXPECT_NEAR(std::remainder(static_cast<double>(batch.Texts()[0].rotation), 360.0), 0, 1e-9);  // 0 or 360
}

// A section reaching further right than the label's place (its offset line and the
// slope ticks up to it): the label starts a text height (2) past the section's right
// end, on the same line; the tick keeps its length. Road running east as above.
struct ReachCase {
    long double reach;  // the section's largest offset
    long double out;    // where the label starts, out from the station
};
class StationLabelPastTheSection : public PlanMarksTest, public ::testing::WithParamInterface<ReachCase> {};
TEST_P(StationLabelPastTheSection, ClearOfTheOffsetLine) {
    project.settings.tten = false;
    Stations({"7"});
    PlanStrip strip = StripAt({{100, 50}}, 180);
    strip.sections[0].Afastamentos = {0, -3, GetParam().reach};
    DrawPlanStations(project, strip, heights, batch);
    ASSERT_EQ(batch.Texts().size(), 1u);
    ExpectPoint(batch.Texts()[0].point, 99, 50 - GetParam().out);
    ExpectPoint(batch.Polylines()[0].points[1], 100, 46);
}
INSTANTIATE_TEST_SUITE_P(Reaches, StationLabelPastTheSection,
                         ::testing::Values(ReachCase{2, 5}, ReachCase{3, 5}, ReachCase{12, 14},
                                           ReachCase{12.5L, 14.5L}));

// A station number that a line drawn before it (a PIH's mark, the road coming back
// across itself) would run through moves out along its tick's line, a text height (2)
// at a time; where the right side is taken as far as it looks, the number goes to the
// road's left, reading up the sheet away from the road. Its tick stays. Road running
// east as above: "7" at (99, 45) reading down takes x 98.333 … 101, y 43 … 45; a step
// out it stands at (99, 43), y 41 … 43. On the left (rotation 90, the letters' tops to
// −x) it starts 5 units up and half a height east: (101, 55), x 99 … 101.667.
struct NumberLineCase {
    XYPair from, to;  // a line drawn before the stations
    XYPair number;
};
class StationNumberOffLines : public PlanMarksTest, public ::testing::WithParamInterface<NumberLineCase> {};
TEST_P(StationNumberOffLines, MovesAlongItsTickOrAcrossTheRoad) {
    const NumberLineCase c = GetParam();
    project.settings.tten = false;
    Stations({"7"});
    batch.AddPolyline({DrawingPoint(c.from.x, c.from.y), DrawingPoint(c.to.x, c.to.y)}, "Planta_Pihs", -1);
    DrawPlanStations(project, StripAt({{100, 50}}, 180), heights, batch);
    ASSERT_EQ(batch.Texts().size(), 1u);
    ExpectPoint(batch.Texts()[0].point, c.number.x, c.number.y);
    EXPECT_NEAR(static_cast<double>(batch.Texts()[0].rotation), c.number.x > 100 ? 90 : 270, 1e-9);
    ASSERT_EQ(batch.Polylines().size(), 2u);  // the line and the tick
    ExpectPoint(batch.Polylines()[1].points[1], 100, 46);
}
INSTANTIATE_TEST_SUITE_P(Lines, StationNumberOffLines,
                         ::testing::Values(NumberLineCase{{95, 44}, {105, 44}, {99, 43}},
                                           NumberLineCase{{95, 42.9L}, {105, 42.9L}, {99, 45}},
                                           NumberLineCase{{95, 45.1L}, {105, 45.1L}, {99, 45}},
                                           NumberLineCase{{99.5L, 48}, {99.5L, 10}, {101, 55}}));

TEST_F(PlanMarksTest, StationLabelThatIsNotANumberStopsTheDrawing) {
    Stations({"7a"});
    EXPECT_THROW(DrawPlanStations(project, StripAt({{100, 50}}, 180), heights, batch), DrawingInputError);
}

// A station without a design section takes the section line of the stations table
// (column 18, real azimuth) turned by the strip's rotation.
TEST_F(PlanMarksTest, StationWithoutSectionUsesTheTableSectionLine) {
    project.settings.tten = false;
    Stations({"7"});
    project.estgrid.SetCell(est::kNormal, 1, "150");
    PlanStrip strip = StripAt({{100, 50}}, 0);
    strip.sections.clear();
    strip.rot = 30;  // 150 + 30 = 180: down the sheet
    DrawPlanStations(project, strip, heights, batch);
    ASSERT_EQ(batch.Polylines().size(), 1u);
    ExpectPoint(batch.Polylines()[0].points[1], 100, 46);
}

// Notable stations: label "=" description, drawn when it names a key point of a
// horizontal curve, not a vertical one.
struct NotableCase {
    const char* description;
    bool drawn;
};
class NotableStations : public PlanMarksTest, public ::testing::WithParamInterface<NotableCase> {};

TEST_P(NotableStations, DrawnForHorizontalKeyPoints) {
    project.settings.ttie = "1";
    Stations({"7+5.000"}, {GetParam().description});
    PlanStrip strip = StripAt({{100, 50}}, 180);
    Pihs(strip, {{0, 50}, {1000, 50}});
    DrawPlanStations(project, strip, heights, batch);
    EXPECT_EQ(batch.Texts().size(), GetParam().drawn ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Descriptions, NotableStations,
                         ::testing::Values(NotableCase{"PC", true}, NotableCase{"st", true}, NotableCase{"PCC1", true},
                                           NotableCase{"PCV", false}, NotableCase{"PC PTV", false},
                                           NotableCase{"PIV", false}, NotableCase{"", false}));

// The nearest PIH decides the side: a right-hand curve puts the text on the left
// of the road (up the sheet here), outside the curve; a left-hand one on the right.
// Road east, h = 2, text "7=PC" (n = 4): leader (n + 2) h = 12 long; the text
// starts 2 h from the station.
// Station at (120, 50):
//   left  (+1): P = W + 2h up, then n h further up (it reads down towards the road),
//               0.3 h to the east (minus 0.3 h along azimuth 270): (120.6, 50 + 4 + 8)
//   right (−1): P = W − 2h (down), 0.3 h back along 270 (to the east): (120.6, 46)
// A line up the sheet at x 121 from y 51 runs through every place of the left-hand
// label (x 119.933 … 122.6): it goes to the right.
struct SideCase {
    long double thirdNorte;  // Norte of the PIH after the curve's PIH
    long double leaderEndY, textX, textY;
    bool lineOnTheLeft = false;
};
class NotableSides : public PlanMarksTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(NotableSides, TextOutsideTheCurve) {
    const SideCase c = GetParam();
    Stations({"7"}, {"PC"});
    project.settings.ttie = "2";                  // 7 is not labelled: only the notable text
    PlanStrip strip = StripAt({{120, 50}}, 180);  // nearest to the second PIH
    Pihs(strip, {{0, 50}, {200, 50}, {400, c.thirdNorte}});
    if (c.lineOnTheLeft) batch.AddPolyline({DrawingPoint(121, 51), DrawingPoint(121, 200)}, "Planta_Pihs", -1);
    DrawPlanStations(project, strip, heights, batch);
    ASSERT_EQ(batch.Polylines().size(), c.lineOnTheLeft ? 3u : 2u);
    ExpectPoint(batch.Polylines().back().points[1], 120, c.leaderEndY);
    ASSERT_EQ(batch.Texts().size(), 1u);
    EXPECT_EQ(batch.Texts()[0].text, "7=PC");
    ExpectPoint(batch.Texts()[0].point, c.textX, c.textY);
}

INSTANTIATE_TEST_SUITE_P(Turns, NotableSides,
                         ::testing::Values(SideCase{-50, 62, 120.6L, 62},          // turns right (south)
                                           SideCase{150, 38, 120.6L, 46},          // turns left
                                           SideCase{50, 38, 120.6L, 46},           // no turn: right
                                           SideCase{-50, 38, 120.6L, 46, true}));  // turns right, no room left

// A station number goes to the road's other side where a notable station's label or
// its leader falls on it. Road east, h 2, right side down (across 180); the nearest PIH
// is an end one, so the notable label is on the right too. "10" at x 100: from (99, 45)
// down to (99, 41), its letters to x 101 (rotation 270: over the baseline is +x) and
// 2/3 back to 98.333. The notable label of the station at 100 + d: from
// (100 + d + 0.6, 46) down to y 24, its descent 2/3 back to x = 100 + d − 0.067, its
// leader at x = 100 + d down to y 24. They share room when 100 + d − 0.067 < 101 and
// 100 + d + 0.6 + 2 > 98.333, and so would the number's places further out (down to
// y 37); it then stands on the left, at (101, 55) reading up.
struct NumberByNotableCase {
    long double notableAt;  // d, the notable station's distance from "10"
    XYPair number;
};
class NumberByNotable : public PlanMarksTest, public ::testing::WithParamInterface<NumberByNotableCase> {};

TEST_P(NumberByNotable, NumberMovesOffANotableLabel) {
    const NumberByNotableCase c = GetParam();
    project.settings.ttie = "1";
    const bool before = c.notableAt < 0;
    const std::string notable =
        before ? "9+" + FormatRealField(20 + c.notableAt, 1, 0, 3) : "10+" + FormatRealField(c.notableAt, 1, 0, 3);
    if (before)
        Stations({notable, "10"}, {"TS", ""});
    else
        Stations({"10", notable}, {"", "TS"});
    PlanStrip strip = before ? StripAt({{100 + c.notableAt, 50}, {100, 50}}, 180)
                             : StripAt({{100, 50}, {100 + c.notableAt, 50}}, 180);
    Pihs(strip, {{0, 50}, {1000, 50}});
    DrawPlanStations(project, strip, heights, batch);
    const DrawingBatch::Text* label = FindText(notable + "=TS");
    ASSERT_NE(label, nullptr);
    ExpectPoint(label->point, 100 + c.notableAt + 0.6L, 46);
    const DrawingBatch::Text* number = FindText("10");
    ASSERT_NE(number, nullptr);
    ExpectPoint(number->point, c.number.x, c.number.y);
    EXPECT_EQ(batch.Polylines().size(), 3u);  // two ticks and the leader
}

INSTANTIATE_TEST_SUITE_P(Distances, NumberByNotable,
                         ::testing::Values(NumberByNotableCase{0.5L, {101, 55}}, NumberByNotableCase{1.0L, {101, 55}},
                                           NumberByNotableCase{1.2L, {99, 45}}, NumberByNotableCase{-0.5L, {101, 55}},
                                           NumberByNotableCase{-4.5L, {99, 45}}));

// ---- PIH marks and curve data ----

// PIH 1 at (0, 0), PIH 2 at (1000, 0) with a 30° right-hand circular curve of
// R 450, PIH 3 1000 m on at azimuth 120: (1000 + 1000 sin 120°, 1000 cos 120°).
struct PihMarksTest : PlanMarksTest {
    PlanStrip strip = StripAt({{-10, 0}, {2000, 0}}, 180);
    void SetUp() override {
        PlanMarksTest::SetUp();
        Pihs(strip, {{0, 0}, {1000, 0}, {1000 + 1000 * std::sqrt(3.0L) / 2, -500}}, "Curva Circular", "450");
    }
};

// By hand: D = π R 30 / 180 = 235.619; T = R tan 15° = 120.577.
// Label azimuth: In 90, Out 120, Δ 30: L = 90 + (30 − 180) / 2 = 15 (up the sheet,
// outside the curve). Leader 2 cm × 1000 / 100 = 20: T = (1000 + 20 sin 15°, 20 cos 15°).
// Lift 4.5 (circular): label at T.y + 1.5 × 4.5 = T.y + 6.75, reference T.y + 8.25;
// the lines stand 3, 4.5, 6 and 7.5 heights below it, each centred (x − n / 2).
TEST_F(PihMarksTest, CircularCurveDataUnderItsLabel) {
    DrawPlanPihMarks(project, strip, heights, batch);
    const long double tx = 1000 + 20 * std::sin(DegToRad(15)), ty = 20 * std::cos(DegToRad(15));
    const struct {
        const char* text;
        long double x, y;
    } expected[] = {{"PIH-2", tx - 2.5L, ty + 6.75L},
                    {"AC= 30°00'00\"", tx - 6.5L, ty + 8.25L - 3},  // 13 characters
                    {"R=450.000", tx - 4.5L, ty + 8.25L - 4.5L},
                    {"D=235.619", tx - 4.5L, ty + 8.25L - 6},
                    {"T=120.577", tx - 4.5L, ty + 8.25L - 7.5L}};
    for (const auto& e : expected) {
        const DrawingBatch::Text* t = FindText(e.text);
        ASSERT_NE(t, nullptr) << e.text;
        ExpectPoint(t->point, e.x, e.y);
        EXPECT_EQ(t->rotation, 0);
        EXPECT_EQ(t->layer, "Planta_Pihs");
    }
    // Circle 0.5 mm on paper at each PIH.
    ASSERT_EQ(batch.Circles().size(), 3u);
    ExpectPoint(batch.Circles()[1].centre, 1000, 0);
    EXPECT_NEAR(static_cast<double>(batch.Circles()[1].radius), 0.5, 1e-12);
}

// Changed: a label and its block that would stick out over the top of the sheet
// move down by what sticks out, the leader's end with them, and keep 1.5 mm of paper
// clear of the border. The label of the case above stands at ty + 6.75 = 26.0685 and
// reaches 1 higher, 27.0685: with the sheet's top at 25 and no paper margin
// everything moves down 2.0685, the label to 24, the lines to 22.5, 21, 19.5 and 18,
// and the leader ends at ty − 2.0685 = 17.25; at 1:200 (a millimetre 0.2) they all
// move 0.3 further down.
TEST_F(PihMarksTest, LabelAndBlockKeptUnderTheTopOfTheSheet) {
    for (const long double mm : {0.0L, 0.2L}) {
        batch = DrawingBatch();
        strip.sheetTop = 25, strip.paperMm = mm;
        DrawPlanPihMarks(project, strip, heights, batch);
        const long double tx = 1000 + 20 * std::sin(DegToRad(15)), down = 1.5L * mm;
        const struct {
            const char* text;
            long double y;
        } expected[] = {
            {"PIH-2", 24}, {"AC= 30°00'00\"", 22.5L}, {"R=450.000", 21}, {"D=235.619", 19.5L}, {"T=120.577", 18}};
        for (const auto& e : expected) {
            const DrawingBatch::Text* t = FindText(e.text);
            ASSERT_NE(t, nullptr) << e.text;
            EXPECT_NEAR(static_cast<double>(t->point.Y), static_cast<double>(e.y - down), 1e-9) << e.text;
        }
        bool leader = false;
        for (const DrawingBatch::Polyline& pl : batch.Polylines())
            if (pl.points.size() == 2 && std::fabs(static_cast<double>(pl.points[1].X - tx)) < 1e-9) {
                EXPECT_NEAR(static_cast<double>(pl.points[1].Y), static_cast<double>(17.25L - down), 1e-9);
                leader = true;
            }
        EXPECT_TRUE(leader) << static_cast<double>(mm);
    }
}

// Ticks a tenth of the way to each neighbour, then the leader; the ends get one tick.
TEST_F(PihMarksTest, TangentTicksAndLeaders) {
    DrawPlanPihMarks(project, strip, heights, batch);
    const auto& p = batch.Polylines();
    ASSERT_EQ(p.size(), 7u);  // first: tick, leader; second: two ticks, leader; last: tick, leader
    ExpectPoint(p[0].points[1], 100, 0);
    ExpectPoint(p[2].points[1], 900, 0);
    ExpectPoint(p[3].points[1], 1000 + 100 * std::sqrt(3.0L) / 2, -50);
    ExpectPoint(p[4].points[1], 1000 + 20 * std::sin(DegToRad(15)), 20 * std::cos(DegToRad(15)));
}

// The end PIHs: label square to the tangent, left of the travel at the first (up:
// L = 90 + 270 = 360, lift 1.1 for an empty type), right of it at the last (L =
// 300 + 270 − 360 = 210, down: the label 1.5 heights below the leader's end); no
// "AC=" line.
TEST_F(PihMarksTest, EndPihsHaveLabelsSquareToTheirTangent) {
    DrawPlanPihMarks(project, strip, heights, batch);
    const DrawingBatch::Text* first = FindText("PIH-1");
    ASSERT_NE(first, nullptr);
    ExpectPoint(first->point, -2.5L, 20 + 1.5L * 1.1L);
    const DrawingBatch::Text* last = FindText("PIH-3");
    ASSERT_NE(last, nullptr);
    const XYPair p3{1000 + 1000 * std::sqrt(3.0L) / 2, -500};
    ExpectPoint(last->point, p3.x + 20 * std::sin(DegToRad(210)) - 2.5L, p3.y + 20 * std::cos(DegToRad(210)) - 1.5L);
    int acLines = 0;
    for (const auto& t : batch.Texts()) acLines += t.text.starts_with("AC=");
    EXPECT_EQ(acLines, 1);
}

// A left-hand curve: the label on the outer bisector down the sheet (L = 90 + 75 =
// 165, lift −1): label 1.5 below T, the block under it; the deflection negative.
TEST_F(PihMarksTest, LeftHandCurveLabelBelowWithBlockUnderIt) {
    Pihs(strip, {{0, 0}, {1000, 0}, {1000 + 1000 * std::sqrt(3.0L) / 2, 500}}, "Curva Circular", "450");
    DrawPlanPihMarks(project, strip, heights, batch);
    const long double tx = 1000 + 20 * std::sin(DegToRad(165)), ty = 20 * std::cos(DegToRad(165));
    const DrawingBatch::Text* label = FindText("PIH-2");
    ASSERT_NE(label, nullptr);
    ExpectPoint(label->point, tx - 2.5L, ty - 1.5L);
    const DrawingBatch::Text* ac = FindText("AC=-30°00'00\"");
    ASSERT_NE(ac, nullptr);
    ExpectPoint(ac->point, tx - 6.5L, ty - 3);
    EXPECT_NE(FindText("R=450.000"), nullptr);
}

// Transition R 450 with spirals of 60: each spiral turns 60 / (2 × 450) rad, so the
// arc is (π/6 − 2 × 60/900) × 450 = 235.619 − 60 = 175.619 long.
TEST_F(PihMarksTest, TransitionCurveData) {
    project.pihgrid.SetCell(pih::kCurveType, 2, "Curva de Transição");
    project.pihgrid.SetCell(pih::kParam2, 2, "60");
    project.pihgrid.SetCell(pih::kParam3, 2, "60");
    DrawPlanPihMarks(project, strip, heights, batch);
    for (const char* text : {"R=450.000", "D=175.619", "LS1=60.000", "LS2=60.000"})
        EXPECT_NE(FindText(text), nullptr) << text;
    // Lift 6: the label stands 9 heights above the leader's end.
    ASSERT_NE(FindText("PIH-2"), nullptr);
    EXPECT_NEAR(static_cast<double>(FindText("PIH-2")->point.Y), static_cast<double>(20 * std::cos(DegToRad(15)) + 9),
                1e-9);
}

// The other curve types: their lines in order under the reference line (1.5 above
// the label), the label lifted by the type's block height. Arc lengths by hand,
// R × central angle: 500 × 20° = 174.533, 300 × 10° = 52.360, 500 × 10° = 87.266.
struct CurveLinesCase {
    const char* type;
    std::vector<const char*> cells;  // pihgrid columns 11, 12 ...
    long double lift;
    std::vector<std::pair<const char*, long double>> lines;  // text (or its start before "…"), depth
};
class CurveTypeLines : public PihMarksTest, public ::testing::WithParamInterface<CurveLinesCase> {};

TEST_P(CurveTypeLines, LinesAndLiftOfTheType) {
    const CurveLinesCase& c = GetParam();
    project.pihgrid.SetCell(pih::kCurveType, 2, c.type);
    for (std::size_t i = 0; i < c.cells.size(); ++i)
        project.pihgrid.SetCell(pih::kParam1 + static_cast<int>(i), 2, c.cells[i]);
    DrawPlanPihMarks(project, strip, heights, batch);
    const DrawingBatch::Text* label = FindText("PIH-2");
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(static_cast<double>(label->point.Y), static_cast<double>(20 * std::cos(DegToRad(15)) + 1.5L * c.lift),
                1e-9);
    const long double reference = label->point.Y + 1.5L;
    for (const auto& [expected, depth] : c.lines) {
        const std::string text = expected;
        const std::size_t cut = text.find("…");
        const DrawingBatch::Text* found = nullptr;
        for (const auto& t : batch.Texts())
            if (cut == std::string::npos ? t.text == text : t.text.starts_with(text.substr(0, cut))) found = &t;
        ASSERT_NE(found, nullptr) << text;
        EXPECT_NEAR(static_cast<double>(found->point.Y), static_cast<double>(reference - depth), 1e-9) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, CurveTypeLines,
    ::testing::Values(
        CurveLinesCase{"Curva Composta (2 Centros)",
                       {"500", "300", "20", "10", "*", "*", "*"},
                       6,
                       {{"R1=500.000", 4.5L}, {"D1=174.533", 6}, {"R2=300.000", 7.5L}, {"D2=52.360", 9}}},
        CurveLinesCase{"Curva Composta (3 Centros)",
                       {"500", "300", "500", "10", "10", "10"},
                       7.5L,
                       {{"R1=500.000  D1=87.266", 4.5L},
                        {"R2=300.000  D2=52.360", 6},
                        {"R3=500.000  D3=87.266", 7.5L},
                        {"T1=…", 9},
                        {"T2=…", 10.5L}}},
        CurveLinesCase{"Curva Espiral-Espiral",
                       {"100", "100"},
                       6,
                       {{"LS1=100.000", 4.5L}, {"LS2=100.000", 6}, {"T1=…", 7.5L}, {"T2=…", 9}}},
        CurveLinesCase{"Espiral de Entrada", {"100"}, 4.5L, {{"LS=100.000", 4.5L}, {"T1=…", 6}, {"T2=…", 7.5L}}},
        CurveLinesCase{"Espiral de Saida", {"100"}, 4.5L, {{"LS=100.000", 4.5L}, {"T1=…", 6}, {"T2=…", 7.5L}}},
        // R 450 and an exit spiral of 60 (column 13) turning 60 / 900 rad: the arc
        // turns the rest of the 30°, 450 × (π / 6 − 1 / 15) = 235.619 − 30 = 205.619.
        CurveLinesCase{"Curva Circular-Espiral",
                       {"450", "0", "60"},
                       4.5L,
                       {{"R=450.000", 4.5L}, {"D=205.619", 6}, {"LS=60.000", 7.5L}}},
        // The loop turns 360° − 30° = 11π / 6 rad, the two spirals of 60 take 60 / 900
        // each: the arc is 450 × 11π / 6 − 60 = 2591.814 − 60 = 2531.814.
        CurveLinesCase{"Curva de Transição Inversa",
                       {"450", "60", "60"},
                       6,
                       {{"R=450.000", 4.5L}, {"D=2531.814", 6}, {"LS1=60.000", 7.5L}, {"LS2=60.000", 9}}}));

// A reverse curve at PIH 2 (R 450, right 30°) with PIH 3 400 m on (left 30°): the
// first tangent 450 tan 15° = 120.577, the second takes the rest, 279.423, so its
// radius is 279.423 / tan 15° = 400 / tan 15° − 450 = 1042.820 and its arc
// 1042.820 × π / 6 = 546.019 (the first 450 × π / 6 = 235.619).
TEST_F(PihMarksTest, ReverseCurveLinesPairBothHalves) {
    const long double c = std::sqrt(3.0L) / 2;
    Pihs(strip, {{0, 0}, {1000, 0}, {1000 + 400 * c, -200}, {2000 + 400 * c, -200}}, "Curva Reversa", "450");
    strip.window[1].X = 3000;
    DrawPlanPihMarks(project, strip, heights, batch);
    for (const char* text : {"R1=450.000  R2=1042.820", "D1=235.619  D2=546.019", "T1=120.577  T2=279.423"})
        EXPECT_NE(FindText(text), nullptr) << text;
}

// A type without data in plan: the "AC=" line only, the label at lift 0.35. Data
// off: no block; the label keeps its lift.
TEST_F(PihMarksTest, OtherTypeAndDataOff) {
    const long double ty = 20 * std::cos(DegToRad(15));
    project.pihgrid.SetCell(pih::kCurveType, 2, "Espiral-Composta-Espiral");
    DrawPlanPihMarks(project, strip, heights, batch);
    EXPECT_NE(FindText("AC= 30°00'00\""), nullptr);
    EXPECT_EQ(FindText("R=450.000"), nullptr);
    EXPECT_NEAR(static_cast<double>(FindText("PIH-2")->point.Y), static_cast<double>(ty + 1.5L * 0.35L), 1e-9);

    batch = DrawingBatch{};
    project.pihgrid.SetCell(pih::kCurveType, 2, "Curva Circular");
    project.settings.ttdc = false;
    DrawPlanPihMarks(project, strip, heights, batch);
    EXPECT_EQ(batch.Texts().size(), 3u);  // the three labels
    EXPECT_NEAR(static_cast<double>(FindText("PIH-2")->point.Y), static_cast<double>(ty + 6.75L), 1e-9);
}

// PIHs off the strip (beyond its last station, above the sheet) get nothing.
TEST_F(PihMarksTest, PihsOffTheStripAreLeftOut) {
    strip.window[1].X = 1500;  // the third PIH lies right of the last station
    strip.sheetTop = 10;
    project.pihgrid.SetCell(pih::kNorte, 1, "10");  // the first on the sheet's top edge
    strip.pihs = std::make_shared<const PlanPihs>(project.pihgrid);
    DrawPlanPihMarks(project, strip, heights, batch);
    ASSERT_EQ(batch.Circles().size(), 1u);
    ExpectPoint(batch.Circles()[0].centre, 1000, 0);
}

// A curve its solver refuses (radius 0: no curve) keeps its "AC=" line and shows
// no elements.
TEST_F(PihMarksTest, RefusedCurveShowsItsDeflectionOnly) {
    project.pihgrid.SetCell(pih::kParam1, 2, "0");
    DrawPlanPihMarks(project, strip, heights, batch);
    EXPECT_NE(FindText("AC= 30°00'00\""), nullptr);
    for (const auto& t : batch.Texts()) EXPECT_FALSE(t.text.starts_with("R=") || t.text.starts_with("D=")) << t.text;
}

// A row without coordinates is no PIH.
TEST_F(PihMarksTest, RowWithoutCoordinatesIsNoPih) {
    project.pihgrid.SetCell(pih::kNorte, 1, "");
    project.pihgrid.SetCell(pih::kEste, 1, " ");
    strip.pihs = std::make_shared<const PlanPihs>(project.pihgrid);
    DrawPlanPihMarks(project, strip, heights, batch);
    ASSERT_EQ(batch.Circles().size(), 2u);
    ExpectPoint(batch.Circles()[0].centre, 1000, 0);
    EXPECT_EQ(FindText("PIH-1"), nullptr);
}

TEST_F(PihMarksTest, CurveParameterThatIsNotANumberStopsTheDrawing) {
    project.pihgrid.SetCell(pih::kParam1, 2, "45O");
    EXPECT_THROW(DrawPlanPihMarks(project, strip, heights, batch), std::exception);
}

// ---- Coordinate grid ----

// Real stations (1050, 2050), (1150, 2100), (1250, 2150), moved by (−1050, −2050):
// box E 1050-1250 (w 200), N 2050-2150 (w 100); grown and snapped to 100:
// E 800..1400 (6 columns, 800-1300), N 1900..2200 (3 rows, 1900-2100). Kept:
// W0.x ≤ x < xMax and −100 + 7h < y < 100 − 7h (h 2).
struct GridCase {
    long double rot;
    std::vector<XYPair> centres;  // sheet points of the crosses, in drawing order
    std::vector<std::string> eastTexts;
};
class PlanGrid : public PlanMarksTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(PlanGrid, CrossesInsideTheStrip) {
    const GridCase c = GetParam();
    PlanStrip strip;
    const XYPair real[] = {{1050, 2050}, {1150, 2100}, {1250, 2150}};
    for (const XYPair& p : real) {
        strip.real.push_back(DrawingPoint(p.x, p.y));
        // Sheet point: moved, then turned clockwise by rot about the first station.
        const long double dx = p.x - 1050, dy = p.y - 2050, a = DegToRad(c.rot);
        strip.window.push_back(DrawingPoint(dx * std::cos(a) + dy * std::sin(a), -dx * std::sin(a) + dy * std::cos(a)));
    }
    strip.window.push_back(strip.window.back());
    strip.window.push_back(strip.window.back());
    strip.dX = -1050, strip.dY = -2050, strip.rot = c.rot;
    strip.profileTopY = -100, strip.sheetTop = 100;  // with h 2: −86 < y < 86
    DrawPlanGrid(project, strip, heights, batch);
    ASSERT_EQ(batch.Polylines().size(), 4 * c.centres.size());
    ASSERT_EQ(batch.Texts().size(), 2 * c.centres.size());
    for (std::size_t i = 0; i < c.centres.size(); ++i) {
        ExpectPoint(batch.Polylines()[4 * i].points[0], c.centres[i].x, c.centres[i].y);
        EXPECT_EQ(batch.Texts()[2 * i].text, c.eastTexts[i]);
        EXPECT_EQ(batch.Polylines()[4 * i].layer, "Planta_Malha");
    }
}

INSTANTIATE_TEST_SUITE_P(Rotations, PlanGrid,
                         ::testing::Values(
                             // Not turned: x = E − 1050 in {50, 150} (x < xMax 200), y = N − 2050 in {−50, 50}.
                             GridCase{
                                 0, {{50, -50}, {150, -50}, {50, 50}, {150, 50}}, {" 1100", " 1200", " 1100", " 1200"}},
                             // Turned 90° clockwise: (dx, dy) -> (dy, −dx). Stations at x 0, 50, 100: only
                             // N 2100 (x 50) is kept, with E 1000 (y 50) and E 1100 (y −50) inside −86..86.
                             GridCase{90, {{50, 50}, {50, -50}}, {" 1000", " 1100"}}));

// A strip of two stations, real (1000, 2000) and `second`, not turned, moved so that
// the first lies at (0, 0); the plan band from −`band` to `band`.
PlanStrip UnturnedGridStrip(XYPair second, long double band) {
    PlanStrip strip;
    for (const XYPair p : {XYPair{1000, 2000}, second}) {
        strip.real.push_back(DrawingPoint(p.x, p.y));
        strip.window.push_back(DrawingPoint(p.x - 1000, p.y - 2000));
    }
    strip.window.push_back(strip.window.back());
    strip.window.push_back(strip.window.back());
    strip.dX = -1000, strip.dY = -2000;
    strip.profileTopY = -band, strip.sheetTop = band;
    return strip;
}

// One cross, not turned, h 2, texts " 2000" (5 characters): arms 10 long; the Este
// text along real north (up, rotation 90) 1 unit to the left of the cross, the Norte
// text along real east (rotation 0... 360) 1 unit above it.
TEST_F(PlanMarksTest, GridCrossArmsAndTexts) {
    const PlanStrip strip = UnturnedGridStrip({1200, 2100}, 100);
    // Box E 800..1400 (nE 6), N 1900..2200 (nN 3); kept: x in [0, 200), −86 < y < 86:
    // (0, 0) and (100, 0).
    DrawPlanGrid(project, strip, heights, batch);
    ASSERT_EQ(batch.Polylines().size(), 8u);
    const auto& p = batch.Polylines();
    ExpectPoint(p[0].points[1], 0, 10);
    ExpectPoint(p[1].points[1], 0, -10);
    ExpectPoint(p[2].points[1], 10, 0);
    ExpectPoint(p[3].points[1], -10, 0);
    const auto& t = batch.Texts();
    EXPECT_EQ(t[0].text, " 1000");
    ExpectPoint(t[0].point, -1, 0);
    EXPECT_NEAR(static_cast<double>(t[0].rotation), 90, 1e-9);
    EXPECT_EQ(t[1].text, " 2000");
    ExpectPoint(t[1].point, 0, 1);
    EXPECT_NEAR(std::remainder(static_cast<double>(t[1].rotation), 360.0), 0, 1e-9);  // 0 or 360
}

// A grid label that would fall on another text moves along its line to the arm
// behind the cross, or is left out where that is taken too; a text across an arm
// leaves the whole cross out. The unturned cross of the test above, h 2, arms 10:
// " 1000" (Este) at (−1, 0) up (x −3 … −0.333, y 0 … 10), behind G at (−1, −10);
// " 2000" (Norte) at (0, 1) (x 0 … 10, y 0.333 … 3), behind G at (−10, 1), where it
// would fall on " 1000" in its own place.
struct GridLabelCase {
    const char* blocker;  // a text already on the strip, 1 high
    XYPair at;
    long double rotation;
    std::vector<std::pair<std::string, XYPair>> labels;  // the cross's labels as written
    std::size_t arms = 4;
};
class GridLabelsOffTexts : public PlanMarksTest, public ::testing::WithParamInterface<GridLabelCase> {};

TEST_P(GridLabelsOffTexts, MovedBehindTheCrossOrLeftOut) {
    const GridLabelCase c = GetParam();
    const PlanStrip strip = UnturnedGridStrip({1100, 2100}, 40);  // only the cross at (0, 0)
    batch.AddText(c.blocker, "Planta_Pihs", DrawingPoint(c.at.x, c.at.y), 1, c.rotation, -1);
    DrawPlanGrid(project, strip, heights, batch);
    EXPECT_EQ(batch.Polylines().size(), c.arms);
    const auto& t = batch.Texts();
    ASSERT_EQ(t.size(), 1 + c.labels.size());
    for (std::size_t i = 0; i < c.labels.size(); ++i) {
        EXPECT_EQ(t[i + 1].text, c.labels[i].first);
        ExpectPoint(t[i + 1].point, c.labels[i].second.x, c.labels[i].second.y);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Blockers, GridLabelsOffTexts,
    ::testing::Values(
        // Far off: both in their places.
        GridLabelCase{"XXXXX", {50, 50}, 0, {{" 1000", {-1, 0}}, {" 2000", {0, 1}}}},
        // Over " 1000" left of the north arm (x −4 … −1, y 4.667 … 6): " 1000" goes behind, " 2000" stays.
        GridLabelCase{"XXX", {-4, 5}, 0, {{" 1000", {-1, -10}}, {" 2000", {0, 1}}}},
        // Over " 2000" (x 5 … 10, y 1.667 … 3): behind G it would fall on " 1000": left out.
        GridLabelCase{"XXXXX", {5, 2}, 0, {{" 1000", {-1, 0}}}},
        // Upright beside the north arm and across the west arm (x −3 … −1.667, y −10 … 10): no cross.
        GridLabelCase{"XXXXXXXXXXXXXXXXXXXX", {-2, -10}, 90, {}, 0},
        // Across the north arm (x −3 … 2, y 4.667 … 6): no cross.
        GridLabelCase{"XXXXX", {-3, 5}, 0, {}, 0}));

// A cross whose arms a line of the road crosses is left out; the next one, clear of
// it, is drawn. Crosses of the unturned strip at (0, 0) and (100, 0), arms 10 long.
struct GridRoadCase {
    const char* name;
    std::vector<tPt> road;
    XYPair firstCross;  // where the first cross drawn stands
};
class GridOffTheRoad : public PlanMarksTest, public ::testing::WithParamInterface<GridRoadCase> {};

TEST_P(GridOffTheRoad, CrossOnTheRoadLeftOut) {
    const GridRoadCase c = GetParam();
    const PlanStrip strip = UnturnedGridStrip({1200, 2100}, 100);
    batch.AddPolyline(c.road, "Planta_Eixo", -1);
    DrawPlanGrid(project, strip, heights, batch);
    ASSERT_GE(batch.Polylines().size(), 5u) << c.name;
    ExpectPoint(batch.Polylines()[1].points[0], c.firstCross.x, c.firstCross.y);
}

INSTANTIATE_TEST_SUITE_P(Roads, GridOffTheRoad,
                         ::testing::Values(
                             // Along y 5 from x −20 to 20: through the north arm (0, 0 … 10).
                             GridRoadCase{"straight", {DrawingPoint(-20, 5), DrawingPoint(20, 5)}, {100, 0}},
                             // Along y 12, clear of the arms' ends at y 10: both crosses.
                             GridRoadCase{"clear", {DrawingPoint(-20, 12), DrawingPoint(20, 12)}, {0, 0}},
                             // The chord at y 12 bowed south (bulge 0.2, counter-clockwise, to the right of
                             // the eastward chord) by a sagitta of 0.2 × 40 / 2 = 4 to y 8: through the north arm.
                             GridRoadCase{"arc", {DrawingPoint(-20, 12, 0.2L), DrawingPoint(20, 12)}, {100, 0}}));

// Turned so that real north points 20° left of the sheet's up (rot 340), the Este
// text reads down the north arm on its right (rotation 290, from the arm's end
// 10 dir(340) + 1 dir(70)), and the Norte text's place, over the east arm from
// −1 dir(160), shares the corner by G with it: the Norte text goes behind G, to
// −10 dir(70) − 1 dir(160), rotation 20. dir(a) = (sin a, cos a):
// dir(340) = (−0.3420201433, 0.9396926208), dir(70) = (0.9396926208, 0.3420201433),
// dir(160) = (0.3420201433, −0.9396926208).
TEST_F(PlanMarksTest, GridLabelsOfATurnedCrossApart) {
    PlanStrip strip;
    const long double c = std::cos(DegToRad(20)), s = std::sin(DegToRad(20));
    for (const XYPair p : {XYPair{1000, 2000}, XYPair{1200, 2100}}) {
        const long double dx = p.x - 1000, dy = p.y - 2000;
        strip.real.push_back(DrawingPoint(p.x, p.y));
        strip.window.push_back(DrawingPoint(dx * c - dy * s, dx * s + dy * c));  // turned 20° counter-clockwise
    }
    strip.window.push_back(strip.window.back());
    strip.window.push_back(strip.window.back());
    strip.dX = -1000, strip.dY = -2000, strip.rot = 340;
    // Crosses kept: (1000, 2000) at (0, 0); (1100, 2000) at (93.97, 34.20) and
    // (1100, 1900) at (128.17, −59.77) lie outside −40 + 14 < y < 44 − 14.
    strip.profileTopY = -54, strip.sheetTop = 44;
    DrawPlanGrid(project, strip, heights, batch);
    const auto& t = batch.Texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, " 1000");
    ExpectPoint(t[0].point, -3.420201433L + 0.9396926208L, 9.396926208L + 0.3420201433L);
    EXPECT_NEAR(static_cast<double>(t[0].rotation), 290, 1e-9);
    EXPECT_EQ(t[1].text, " 2000");
    ExpectPoint(t[1].point, -9.396926208L - 0.3420201433L, -3.420201433L + 0.9396926208L);
    EXPECT_NEAR(static_cast<double>(t[1].rotation), 20, 1e-9);
}

// Real north pointing down the sheet (rot 180): the Norte text along real east
// (azimuth 270, to the sheet's left) is turned to read left to right, from
// (−10, 1) to (0, 1) over the west arm (y 0.333 … 3). A text there sends it behind
// G, over the east arm: from G + 1 dir(0) = (0, 1). The Este text reads down the
// north arm, unturned, from G − 1 dir(270) = (1, 0), and stays.
TEST_F(PlanMarksTest, TurnedGridLabelMovesBehindItsCross) {
    PlanStrip strip;
    for (const XYPair p : {XYPair{1000, 2000}, XYPair{900, 1900}}) {
        strip.real.push_back(DrawingPoint(p.x, p.y));
        strip.window.push_back(DrawingPoint(1000 - p.x, 2000 - p.y));  // turned by 180°
    }
    strip.window.push_back(strip.window.back());
    strip.window.push_back(strip.window.back());
    strip.dX = -1000, strip.dY = -2000, strip.rot = 180;
    strip.profileTopY = -40, strip.sheetTop = 40;                          // only E 1000, N 2000, at (0, 0)
    batch.AddText("XXXXX", "Planta_Pihs", DrawingPoint(-8, 2), 1, 0, -1);  // x −8 … −3, y 1.667 … 3
    DrawPlanGrid(project, strip, heights, batch);
    const auto& t = batch.Texts();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[1].text, " 1000");
    ExpectPoint(t[1].point, 1, 0);
    EXPECT_NEAR(static_cast<double>(t[1].rotation), 270, 1e-9);
    EXPECT_EQ(t[2].text, " 2000");
    ExpectPoint(t[2].point, 0, 1);
    EXPECT_NEAR(std::remainder(static_cast<double>(t[2].rotation), 360.0), 0, 1e-9);  // 0 or 360
}

// ---- North arrow ----

// The arrow moves along its strip off what is drawn: strip from x 0 to 200, window
// top 0, sheet top 200, not turned, scale 10: the arrow takes x ± 6, y − 12.5 … + 22
// about its point (100, 30) and moves 12 at a time, right first.
struct ArrowCase {
    const char* text;  // 1 high at (textX, 30)
    long double textX;
    long double arrowX;
};
class NorthArrowOffTexts : public PlanMarksTest, public ::testing::WithParamInterface<ArrowCase> {};
TEST_P(NorthArrowOffTexts, MovedAlongTheStrip) {
    PlanStrip strip = StripAt({{0, 100}, {200, 100}}, 180);
    strip.pStart = 0, strip.pEnd = 200, strip.xLeft = 0, strip.profileTopY = 0, strip.sheetTop = 200;
    batch.AddText(GetParam().text, "Planta_Pihs", DrawingPoint(GetParam().textX, 30), 1, 0, -1);
    EXPECT_DOUBLE_EQ(ClearNorthArrow(project, strip, heights, batch).point.x, static_cast<double>(GetParam().arrowX));
}
INSTANTIATE_TEST_SUITE_P(Texts, NorthArrowOffTexts,
                         ::testing::Values(ArrowCase{"X", 150, 100},  // clear: in the middle
                                           ArrowCase{"X", 95, 112},   // on it (94 … 106): to the right
                                           // x 100 … 112, on it and on its right (106 … 118): to the left.
                                           ArrowCase{"XXXXXXXXXXXX", 100, 88}));

// The arrow keeps off what is drawn past the strip's ends too, as far as the
// stations' texts reach (20 station text heights, 40 here), and sees what was drawn
// after an earlier question: a text over x 0 … 186 leaves the arrow only x 196
// (190 … 202); a text at 201 … 202, past the strip's end at 200, takes that, and the
// arrow stays in the middle.
TEST_F(PlanMarksTest, NorthArrowKeepsOffWhatLiesPastTheStripsEnd) {
    PlanStrip strip = StripAt({{0, 100}, {200, 100}}, 180);
    strip.pStart = 0, strip.pEnd = 200, strip.xLeft = 0, strip.profileTopY = 0, strip.sheetTop = 200;
    batch.AddText(std::string(186, 'X'), "Planta_Pihs", DrawingPoint(0, 30), 1, 0, -1);
    EXPECT_DOUBLE_EQ(ClearNorthArrow(project, strip, heights, batch).point.x, 196);
    batch.AddText("X", "Planta_Pihs", DrawingPoint(201, 30), 1, 0, -1);
    EXPECT_DOUBLE_EQ(ClearNorthArrow(project, strip, heights, batch).point.x, 100);
}

class NorthArrow : public PlanMarksTest, public ::testing::WithParamInterface<const char*> {
protected:
    int Major() const { return std::string(GetParam()).starts_with("14") ? 14 : 20; }
};

// Strip from progressiva 100 to 500 starting at x 1000, window top 0, sheet top
// 200: the arrow at (1000 + 200, 0 + 0.15 × 200). Turned 30° clockwise: rotation −30
// (counter-clockwise positive). Scale 0.01 × 1000.
TEST_P(NorthArrow, InsertedAtTheStripsMiddleTurnedToRealNorth) {
    StartCad(GetParam());
    PlanStrip strip = StripAt({{1000, 100}, {1100, 100}}, 180);
    strip.rot = 30, strip.pStart = 100, strip.pEnd = 500, strip.xLeft = 1000;
    strip.profileTopY = 0, strip.sheetTop = 200;
    PlaceBlock(Doc(), Major(), PlanNorthArrow(project, strip));
    const auto inserts = OnLayer("Planta_Norte");
    ASSERT_EQ(inserts.size(), 1u);
    const CadEntityData& d = inserts[0]->Data();
    EXPECT_EQ(d.kind, CadEntityKind::Insert);
    EXPECT_DOUBLE_EQ(d.point.x, 1200);
    EXPECT_DOUBLE_EQ(d.point.y, 30);
    EXPECT_DOUBLE_EQ(d.rotation, -30);
    EXPECT_DOUBLE_EQ(d.scale.x, 10);
    EXPECT_DOUBLE_EQ(d.scale.z, Major() == 14 ? 1 : 10);
}

// A strip of a single station at the end of the table (its look-ahead stations are
// itself) still turns the arrow by the strip's rotation.
TEST_P(NorthArrow, SingleStationStripKeepsItsTurn) {
    StartCad(GetParam());
    PlanStrip strip = StripAt({{1000, 100}}, 180);
    strip.rot = 250;
    PlaceBlock(Doc(), Major(), PlanNorthArrow(project, strip));
    const auto inserts = OnLayer("Planta_Norte");
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_DOUBLE_EQ(inserts[0]->Data().rotation, -250);
}

// A missing block drawing is passed over.
TEST_P(NorthArrow, MissingBlockIsPassedOver) {
    StartCad(GetParam());
    project.settings.ttbn = "Nenhum_Bloco";
    EXPECT_NO_THROW(PlaceBlock(Doc(), Major(), PlanNorthArrow(project, StripAt({{0, 0}}, 180))));
    EXPECT_TRUE(OnLayer("Planta_Norte").empty());
}

// A layer the busy CAD program refuses is no longer passed over in silence: the
// error reaches the drawing command, which reports it.
TEST_P(NorthArrow, ALayerTheBusyProgramRefusesIsReported) {
    StartCad(GetParam());
    static ManualCadClock clock;  // outlives the CAD program, which keeps asking it
    CadDocument& doc = Doc();
    doc.Application().SetClock(clock);
    doc.Application().SetBusy(true);
    EXPECT_THROW(PlaceBlock(doc, Major(), PlanNorthArrow(project, StripAt({{0, 0}}, 180))), CadError);
    doc.Application().SetBusy(false);
    EXPECT_TRUE(OnLayer("Planta_Norte").empty());
}

INSTANTIATE_TEST_SUITE_P(Versions, NorthArrow, ::testing::Values("14.0", "20.1s"));

}  // namespace
}  // namespace vialtrix
