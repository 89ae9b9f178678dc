#include <gtest/gtest.h>

#include "core/drawings/DrawingFrame.h"
#include "core/drawings/SectionSheetLayout.h"
#include "support/SectionFixtures.h"

using namespace vialtrix;
using test::LineSection;

namespace {

const TSecao kDesign = LineSection({{-12.3L, 805}, {0, 808}, {12.3L, 806}});
// Only points 3, 4 and 5 reach into [-12.3, 12.3]: point 2's next point lies left
// of it, point 6's previous point right of it, and the last point is never examined.
const TSecao kGround =
    LineSection({{-30, 790}, {-20, 795}, {-13, 802.4L}, {0, 807}, {13, 811.7L}, {20, 830}, {30, 840}});

void ExpectPoint(const tPt& p, long double x, long double y) {
    EXPECT_NEAR(static_cast<double>(p.X), static_cast<double>(x), 1e-9);
    EXPECT_NEAR(static_cast<double>(p.Y), static_cast<double>(y), 1e-9);
}

// ---- Box ----------------------------------------------------------------------

struct BoxCase {
    long double step;
    bool topsoil;
    long double bottom, top;
};
class SectionBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(SectionBoxes, MarginsAndGridElevations) {
    const BoxCase& c = GetParam();
    // Its first point leads nowhere into the box; the points at -20, -5 and 20 do.
    const TSecao topsoil = LineSection({{-40, 790}, {-20, 799.6L}, {-5, 799.2L}, {20, 800}, {30, 790}});
    const SectionBox box = ComputeSectionBox(kDesign, kGround, c.topsoil ? &topsoil : nullptr, 2, c.step);
    EXPECT_EQ(box.XLo, -14);  // whole part of -12.3 - 2
    EXPECT_EQ(box.XHi, 14);
    EXPECT_NEAR(static_cast<double>(box.YMin), c.topsoil ? 799.2 : 802.4, 1e-12);
    EXPECT_NEAR(static_cast<double>(box.YMax), 811.7, 1e-12);
    EXPECT_EQ(box.Bottom, c.bottom);
    EXPECT_EQ(box.Top, c.top);
}
INSTANTIATE_TEST_SUITE_P(Steps, SectionBoxes,
                         ::testing::Values(BoxCase{1, false, 801, 813},  // Int(802.4 - 1); 812 + 1 (not below 812.7)
                                           BoxCase{5, false, 797, 817},  // Int(802.4 - 5); 812 + 5 (not below 816.7)
                                           // C 0.5 rounds to 0 (halves to even): Int(802.4), 812, below 812.2 so + 0.5
                                           BoxCase{0.5L, false, 802, 812.5L},
                                           BoxCase{1, true, 798,
                                                   813}));  // the topsoil point at -5 lowers YMin to 799.2

// ---- Lines --------------------------------------------------------------------

TEST(SectionLines, GroundIsCutExactlyAtTheBoxEnds) {
    SectionBox box;
    box.XLo = -14, box.XHi = 14, box.Bottom = 800;
    const SectionFrame frame{100, 50, 2};
    // -20 → -10 crosses XLo: z at -14 = 802 + 6 × 4 / 10 = 804.4; 10 → 20 crosses XHi:
    // z at 14 = 806 + 4 × (-6) / 10 = 803.6.
    const TSecao ground = LineSection({{-20, 802}, {-10, 806}, {10, 806}, {20, 800}});
    const std::vector<tPt> v = SectionLineVertices(ground, box, frame);
    ASSERT_EQ(v.size(), 4u);
    ExpectPoint(v[0], 100 - 14, 50 + 4.4L * 2);
    ExpectPoint(v[1], 100 - 10, 50 + 6 * 2);
    ExpectPoint(v[2], 100 + 10, 50 + 6 * 2);
    ExpectPoint(v[3], 100 + 14, 50 + 3.6L * 2);
    // A ground line that starts right of XLo and ends left of XHi is drawn where it is.
    const TSecao shortGround = LineSection({{-5, 801}, {5, 803}});
    const std::vector<tPt> s = SectionLineVertices(shortGround, box, frame);
    ASSERT_EQ(s.size(), 2u);
    ExpectPoint(s[0], 95, 52);
    ExpectPoint(s[1], 105, 56);
    // A surface wholly outside the box leaves nothing to draw.
    EXPECT_TRUE(SectionLineVertices(LineSection({{20, 801}, {30, 803}}), box, frame).empty());
}

TEST(SectionLines, EachPavementElementIsItsOwnPolyline) {
    std::vector<TSegs> elements(kMaxTemplateElements);
    elements[8].NumPontos = 3;
    elements[8].X = {-3.5L, 0, 3.5L};
    elements[8].Y = {-0.07L, 0, -0.07L};
    elements[9].NumPontos = 2;
    elements[9].X = {-3.5L, 3.5L};
    elements[9].Y = {-0.2L, -0.2L};
    elements[10].NumPontos = 1;  // a single point draws nothing
    SectionBox box;
    box.Bottom = 800;
    const auto lines = PavementLayerLines(elements, 11, 805, box, SectionFrame{10, 0, 1});
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].size(), 3u);
    ExpectPoint(lines[0][0], 6.5L, 4.93L);  // 805 - 0.07 - 800
    ExpectPoint(lines[0][1], 10, 5);
    ASSERT_EQ(lines[1].size(), 2u);
    ExpectPoint(lines[1][1], 13.5L, 4.8L);
}

TEST(SectionGrid, LinesEveryStepWithTheirLabels) {
    SectionBox box;
    box.XLo = -14, box.XHi = 14, box.Bottom = 801, box.Top = 813;
    const SheetLines grid = SectionGridLines(box, SectionFrame{0, 0, 1}, 1, 1, 0.2L);
    // 29 verticals (-14 .. 14) and 13 horizontals (801 .. 813).
    ASSERT_EQ(grid.lines.size(), 29u + 13u);
    ASSERT_EQ(grid.texts.size(), grid.lines.size());
    ExpectPoint(grid.lines[0][0], -14, 12);
    ExpectPoint(grid.lines[0][1], -14, 0);
    EXPECT_EQ(grid.texts[0].text, "-14");
    ExpectPoint(grid.texts[0].point, -14 - 3 * 0.1L, -0.4L);  // centred by 3 characters × TH / 2
    EXPECT_EQ(grid.texts[14].text, "0");
    EXPECT_EQ(grid.texts[29].text, "801");
    ExpectPoint(grid.texts[29].point, -14 - 0.2L - 3 * 0.2L, -0.1L);
    ExpectPoint(grid.lines[41][0], 14, 12);  // 813
    // A step of 3.5 writes its decimals.
    const SheetLines coarse = SectionGridLines(box, SectionFrame{0, 0, 1}, 3.5L, 5, 0.2L);
    EXPECT_EQ(coarse.texts[1].text, "-10.5");
}

// ---- Layout on the sheets --------------------------------------------------------

// A line (-7, 0)-(7, 4), "EST: 0" 0.26 high at (-0.78, -0.9) and the label "97" 0.2
// high at (-7.6, -0.1): 7.6 to the left (the label), 7 to the right (the line), 0.9
// below to the station text's baseline and its descenders and a clear gap 0.26 / 2
// further, 4 above.
TEST(SectionLayout, ExtentTakesLinesAndTextsAsWideAsTheirCharacters) {
    SectionDrawing d;
    d.lines.push_back({{DrawingPoint(-7, 0), DrawingPoint(7, 4)}, "L"});
    d.texts.push_back({{"EST: 0", DrawingPoint(-0.78L, -0.9L), 0.26L, 0}, "Q"});
    d.texts.push_back({{"97", DrawingPoint(-7.6L, -0.1L), 0.2L, 0}, "M"});
    const SectionExtent e = ExtentOf(d);
    EXPECT_NEAR(static_cast<double>(e.left), 7.6, 1e-12);
    EXPECT_NEAR(static_cast<double>(e.right), 7, 1e-12);
    EXPECT_NEAR(static_cast<double>(e.below), 0.9 + 0.26 / 2, 1e-12);
    EXPECT_NEAR(static_cast<double>(e.above), 4, 1e-12);
}

// A3 at 1:200: sheet 84 × 59.4; text 1.0 mm → TH 0.2; eeh 7 cm → dh 14; eev 1 cm →
// dv 2; eeef 10 cm → G 20. Without an area the whole sheet is drawn on.
const SectionSheetSpacing kA3At200{84, 59.4L, 14, 2, 20, 0.2L};

TEST(SectionLayout, TwelveWideTwelveHighSectionsOnA3At200) {
    // Bases 0, 14, 28, 42 (each 12 high plus the gap 2); the fifth would end at 68 >
    // 59.4. Columns max(14, 12 + 2) = 14 apart from 0 while one 12 wide still ends by
    // 84: 0 ... 70, axes 6 further right. So 24 a sheet, and 100 stations take 5 sheets
    // 84 + 20 = 104 apart.
    const std::vector<SectionExtent> sections(100, SectionExtent{6, 6, 0, 12});
    const std::vector<SectionPlacement> placed = LayOutSections(sections, 1000, 500, kA3At200);
    for (int i = 0; i < 100; ++i) {
        SCOPED_TRACE(i);
        const int sheet = i / 24, column = (i % 24) / 4, row = i % 4;
        EXPECT_EQ(placed[i].sheet, sheet + 1);
        EXPECT_NEAR(static_cast<double>(placed[i].sheetX), 1000 + 104.0 * sheet, 1e-9);
        EXPECT_NEAR(static_cast<double>(placed[i].axisX), 1000 + 104.0 * sheet + 6 + 14.0 * column, 1e-9);
        EXPECT_NEAR(static_cast<double>(placed[i].baseY), 500 + 14.0 * row, 1e-9);
        EXPECT_FALSE(placed[i].alone);
    }
}

// The drawing area of the shipped A3 at 1:200: 25 mm binding margin → 5 on the left,
// 7 mm → 1.4 on the right and at the top, 7 + 20 mm (the title strip) → 5.4 below;
// x 5 to 82.6, y 5.4 to 58.
TEST(SectionLayout, ColumnsAsWideAsTheirWidestSectionAndOversizeAlone) {
    SectionSheetSpacing spacing = kA3At200;
    spacing.areaLeft = 5, spacing.areaBottom = 5.4L, spacing.areaRight = 1.4L, spacing.areaTop = 1.4L;
    const SectionExtent narrow{7, 7, 2, 10}, wide{12, 13, 2, 10}, huge{40, 40, 2, 10}, tall{7, 7, 2, 60};
    const std::vector<SectionExtent> sections{narrow, wide, narrow, narrow, huge, narrow, tall, narrow};
    const std::vector<SectionPlacement> p = LayOutSections(sections, 0, 0, spacing);
    // Column 1 from x 5: bases 5.4 + 2 = 7.4, 7.4 + 10 + 2 + 2 = 21.4, 35.4; the next
    // would end at 47.4 + 12 = 59.4 > 58. It reaches 12 left of its axis (the wide
    // one): axis 17, and it is 12 + 13 + 2 = 27 wide (more than 14): column 2 at 32,
    // axis 39. The 80-wide section is wider than the area (77.6): sheet 2 (x 104) alone,
    // axis 104 + 5 + 40; the next opens sheet 3 (x 208), axis 213 + 7. The 62-high one
    // is taller than the area (52.6): sheet 4 (x 312) alone, axis 324, and the last opens sheet 5 (x 416), axis 428.
    struct Expected {
        int sheet;
        double axis, base;
        bool alone;
    };
    const Expected expected[] = {{1, 17, 7.4, false}, {1, 17, 21.4, false}, {1, 17, 35.4, false}, {1, 39, 7.4, false},
                                 {2, 149, 7.4, true}, {3, 220, 7.4, false}, {4, 324, 7.4, true},  {5, 428, 7.4, false}};
    for (std::size_t i = 0; i < sections.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p[i].sheet, expected[i].sheet);
        EXPECT_NEAR(static_cast<double>(p[i].sheetX), 104.0 * (expected[i].sheet - 1), 1e-9);
        EXPECT_NEAR(static_cast<double>(p[i].axisX), expected[i].axis, 1e-9);
        EXPECT_NEAR(static_cast<double>(p[i].baseY), expected[i].base, 1e-9);
        EXPECT_EQ(p[i].alone, expected[i].alone);
    }
}

}  // namespace
