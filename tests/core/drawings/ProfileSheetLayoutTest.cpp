#include <gtest/gtest.h>

#include <functional>

#include "core/drawings/PivData.h"
#include "core/drawings/ProfileSheetLayout.h"
#include "core/drawings/ProfileSheetSettings.h"

using namespace vialtrix;

namespace {

// Stations every `step` m from 0 to `last` with ground = grade = profile(p).
std::vector<ProfileStation> Stations(long double step, long double last,
                                     const std::function<long double(long double)>& z) {
    std::vector<ProfileStation> s;
    for (int i = 0; i * step <= last + 1e-9L; ++i) s.push_back({i + 1, i * step, z(i * step), z(i * step)});
    return s;
}
std::vector<ProfileStation> Points(const std::vector<std::pair<long double, long double>>& pz) {
    std::vector<ProfileStation> s;
    for (const auto& [p, z] : pz) s.push_back({static_cast<int>(s.size()) + 1, p, z, z});
    return s;
}
// The grade straight between the stations' grades (held past the last).
GradeLine Straight(const std::vector<ProfileStation>& st) {
    return [st](long double p) {
        std::size_t i = 1;
        while (i + 1 < st.size() && st[i].progressiva < p) ++i;
        const ProfileStation &a = st[i - 1], &b = st[i];
        return a.grade + (p - a.progressiva) * (b.grade - a.grade) / (b.progressiva - a.progressiva);
    };
}
double D(long double v) { return static_cast<double>(v); }

// ---- Bands and window size --------------------------------------------------------

struct BandCase {
    const char* name;
    ProfileBands bands;
    long double heightInTh;
    long double ppatp;  // A3 at H 2000, V 200, TH 4: whole part of (526 - B) / 2000 × 200 × 0.5
};
class ProfileWindowSizes : public ::testing::TestWithParam<BandCase> {};

TEST_P(ProfileWindowSizes, BandsAndAltura) {
    const BandCase& c = GetParam();
    const long double b = ProfileBandsHeight(c.bands, 4);
    EXPECT_NEAR(D(b), D(c.heightInTh * 4), 1e-12);
    // The drawing area of A3 at 1:2000: 420 − 25 − 7 = 388 mm wide (776), 297 − 27 − 7
    // = 263 mm high (526); title columns of 12 × 4 = 48 each side: 776 − 96 = 680.
    const ProfileWindowSize size = SizeProfileWindowFor(776, 526, 2000, 200, b, ProfileTitleColumn(4));
    EXPECT_EQ(size.height, c.ppatp);
    EXPECT_EQ(size.length, 680);
}
INSTANTIATE_TEST_SUITE_P(Bands, ProfileWindowSizes,
                         ::testing::Values(
                             // 10 + 10 + 10 + 2 + 1.5 + 1 = 34.5 TH = 138: (526 - 138) / 20 = 19.4 → 19
                             BandCase{"AllHoriz", {true, true, true, true, true, false}, 34.5L, 19},
                             // ... + 15 instead of 1: 48.5 TH = 194: 332 / 20 = 16.6 → 16
                             BandCase{"AllVert", {true, true, true, true, true, true}, 48.5L, 16},
                             // defaults: slopes and stations: 4.5 TH = 18: 508 / 20 = 25.4 → 25
                             BandCase{"Defaults", {}, 4.5L, 25},
                             BandCase{"None", {false, false, false, false, false, false}, 0, 26}),  // 526 / 20 = 26.3
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProfileSheets, SheetsAlongTheRoad) {
    EXPECT_EQ(ProfileSheetCount(0, 50000, 700), 72);  // 71 × 700 = 49,700 < 50,000 ≤ 72 × 700
    EXPECT_EQ(ProfileSheetCount(0, 1400, 700), 2);    // a road ending exactly at a sheet's end
    EXPECT_EQ(ProfileSheetCount(0, 5000, 700), 8);
    EXPECT_EQ(ProfileSheetCount(100, 100, 700), 0);
}

// ---- Window fitting ---------------------------------------------------------------

const ProfileFitting kA20{20, 1, true};

TEST(ProfileWindowFitting, AProfileThatFitsIsCentred) {
    const auto st = Stations(20, 1000, [](long double p) { return p < 500 ? 800 : 801; });
    const auto parts = ProfileSheetParts(st, Straight(st), 0, 700, kA20);
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].end, 700);
    // lo 800, hi 801: Int(800 - (20 - 1) / 2) = Int(790.5)
    EXPECT_EQ(parts[0].datum, 790);
    ASSERT_EQ(parts[0].points.size(), 1u + 36u + 1u);  // start, stations 0 … 700, end
    EXPECT_EQ(parts[0].points.front().Row, 1);
}

TEST(ProfileWindowFitting, CutTenMetresBeforeTheGradeLeavesTheRange) {
    // Grade 5 % from 800: the range overflows at station 420 (821 - 800 > 20) with
    // the high last: lo = Int(800 - 1) = 799, hi = 819. The grade reaches 819 at
    // 380 (a point already passed), so the part ends at 370 (818.5): range 800 …
    // 818.5, datum Int(800 - 1.5 / 2) = 799. The rest of the sheet, 370 … 700, holds
    // 818.5 … 835: datum Int(818.5 - 3.5 / 2) = 816.
    const auto st = Stations(20, 2000, [](long double p) { return 800 + 0.05L * p; });
    const auto parts = ProfileSheetParts(st, Straight(st), 0, 700, kA20);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_NEAR(D(parts[0].end), 370, 1e-9);
    EXPECT_NEAR(D(parts[0].hi), 818.5, 1e-9);
    EXPECT_EQ(parts[0].datum, 799);
    EXPECT_NEAR(D(parts[1].start), 370, 1e-9);
    EXPECT_EQ(parts[1].points.front().Row, 0);  // interpolated at the cut
    EXPECT_NEAR(D(parts[1].points.front().Grade), 818.5, 1e-9);
    EXPECT_EQ(parts[1].end, 700);
    EXPECT_EQ(parts[1].datum, 816);
}

TEST(ProfileWindowFitting, EveryPartAdvancesWhenTheExitIsNearItsStart) {
    // 800 to 20, then 900 at 40 (5 m a metre). Part 1: exit of [799, 819] at 23.8,
    // cut at 13.8. Part 2 starts at 13.8 and meets the same exit: 10 m before it is
    // its own start, so it ends at the exit, 23.8. Part 3 from 819: [818, 838], exit
    // at 27.6, again at the exit. Past 40 the road is level and the rest fits.
    const auto st = Points({{0, 800}, {20, 800}, {40, 900}, {60, 900}, {700, 900}, {1000, 900}});
    const auto parts = ProfileSheetParts(st, Straight(st), 0, 700, kA20);
    ASSERT_GE(parts.size(), 4u);
    EXPECT_NEAR(D(parts[0].end), 13.8, 1e-9);
    EXPECT_NEAR(D(parts[1].end), 23.8, 1e-9);
    EXPECT_NEAR(D(parts[2].end), 27.6, 1e-9);
    for (const ProfileWindowPart& part : parts) EXPECT_GT(part.end, part.start + 0.09L);
    EXPECT_EQ(parts.back().end, 700);
}

// Changed: a climb too steep for a cut 10 m before its exit is cut at each exit
// down to the road's end, even where less than 10 m remain; no part keeps a range
// wider than the window (that part's lines were cut off at the window's edges).
// 800 at 20 to 900 at 30 (10 m a metre): part 1 ends 10 m before the exit of
// [799, 819] at 21.9; from 11.9 the exit is 10 m ahead, so part 2 ends at it; each
// further part starts a metre below its start's elevation and ends 19 m up, 1.9 m on:
// 23.8, 25.7, 27.6, 29.5; the last, 895 … 900, reaches the road's end at 30 with the
// datum Int(895 - (20 - 5) / 2) = 887.
TEST(ProfileWindowFitting, ClimbCutAtEveryExitToTheRoadsEnd) {
    const auto steep = Points({{0, 800}, {20, 800}, {30, 900}});
    const auto parts = ProfileSheetParts(steep, Straight(steep), 0, 700, kA20);
    const std::vector<double> ends{11.9, 21.9, 23.8, 25.7, 27.6, 29.5, 30};
    ASSERT_EQ(parts.size(), ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) {
        EXPECT_NEAR(D(parts[i].end), ends[i], 1e-9) << i;
        EXPECT_LE(D(parts[i].hi), D(parts[i].datum) + 20 + 1e-9) << i;
        EXPECT_GE(D(parts[i].lo), D(parts[i].datum) - 1e-9) << i;
    }
    EXPECT_EQ(parts.back().datum, 887);
}

// Changed: the window is cut where the ground leaves it too, not only the grade. A
// level grade at 800 over ground that rises to 815 at 100 and falls to 790 at 200
// (0.25 m a metre, stations every 20 m): at 200 the ground is at 790 under a top of
// 815, no whole-metre window of 20 m holds both; the low came last, so the range is
// Int(815 + 1) = 816 down to 796, which the ground leaves at 176 (800 − 5 × 16 / 20).
// Part 1 ends at 166 (ground 798.5): 798.5 … 815, datum Int(798.5 − 1.75) = 796; part
// 2 holds 790 … 800 to the sheet's end: datum 785.
TEST(ProfileWindowFitting, CutWhereOnlyTheGroundLeavesTheWindow) {
    std::vector<ProfileStation> st = Stations(20, 1000, [](long double) { return 800; });
    for (ProfileStation& s : st) {
        const long double p = s.progressiva;
        s.ground = p <= 40 ? 800 : p <= 100 ? 800 + 0.25L * (p - 40) : p <= 200 ? 815 - 0.25L * (p - 100) : 790;
    }
    const auto parts = ProfileSheetParts(st, Straight(st), 0, 700, kA20);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_NEAR(D(parts[0].end), 166, 1e-9);
    EXPECT_NEAR(D(parts[0].lo), 798.5, 1e-9);
    EXPECT_EQ(parts[0].datum, 796);
    EXPECT_EQ(parts[1].end, 700);
    EXPECT_EQ(parts[1].datum, 785);
}

// Ground 30 m under a level grade (800 at 80, 770 at 100) fits no window of 20 m:
// part 1 ends 10 m before the ground leaves [781, 801] at 92.667 (800 − 19 × 20 / 30
// … ground 781), part 2 at that exit, part 3 on the lowest whole datum that still
// holds the grade, 780, where the ground reaches 780 (93.333); from there no window
// holds both lines, and the fitting stops, naming 93.333 … 100.
TEST(ProfileWindowFitting, GroundAndGradeWiderThanTheWindowCannotBeFitted) {
    std::vector<ProfileStation> dip = Stations(20, 200, [](long double) { return 800; });
    dip[5].ground = 770;
    try {
        ProfileSheetParts(dip, Straight(dip), 0, 700, kA20);
        ADD_FAILURE() << "fitted";
    } catch (const UnfittableProfile& u) {
        EXPECT_NEAR(D(u.from), 93.0 + 1.0 / 3, 1e-9);
        EXPECT_NEAR(D(u.to), 100, 1e-9);
    }
}

// Texts 4 wide along a row, no gap: A (0), the key K (2) and B (3) would overprint;
// K stays, A makes way to the left (−2) and B to the right (6); C (20) is clear.
// Two key texts that meet share the move (0 and 2 go to −1 and 3), as do two others.
TEST(ProfileSheets, RowTextsMakeWayForKeyPoints) {
    const auto spread = [](std::vector<RowText> texts) {
        std::vector<double> at;
        for (const long double c : SpreadAlongRow(texts, 0)) at.push_back(D(c));
        return at;
    };
    EXPECT_EQ(spread({{0, 4, false}, {2, 4, true}, {3, 4, false}, {20, 4, false}}),
              (std::vector<double>{-2, 2, 6, 20}));
    EXPECT_EQ(spread({{0, 4, true}, {2, 4, true}}), (std::vector<double>{-1, 3}));
    EXPECT_EQ(spread({{0, 4, false}, {1, 4, false}}), (std::vector<double>{-1.5, 2.5}));
    // Widths 2 and 6 need 4 between centres plus the gap of 1.
    EXPECT_EQ(D(SpreadAlongRow({{0, 2, true}, {1, 6, false}}, 1)[1]), 5);
}

// ---- PIV data -----------------------------------------------------------------------

TEST(PivData, CurveTexts) {
    // A = (-1 - 2) / 100 = -0.03; e = -0.03 × 3600 / 240 = -0.45; k = -0.03 / 240 =
    // -0.000125, a tie rounded away from zero.
    const PivCurveTexts crest = PivCurveData(2, -1, 60, 60, "60", "60");
    EXPECT_EQ(crest.length, "120.000");
    EXPECT_EQ(crest.i, "-0.030 ");
    EXPECT_EQ(crest.e, "-0.450 ");
    EXPECT_EQ(crest.k, "-0.00013 ");
    // A = 0.02; e = 0.02 × 40 × 80 / 240 = 0.26667; k = 0.02 / 240 = 0.0000833
    const PivCurveTexts sag = PivCurveData(1, 3, 40, 80, "40", "80");
    EXPECT_EQ(sag.length, "");
    EXPECT_EQ(sag.i, "0.020 ");
    EXPECT_EQ(sag.e, "0.267 ");
    EXPECT_EQ(sag.k, "0.00008 ");
    const PivCurveTexts none = PivCurveData(1.5L, 1.5L, 50, 50, "50", "50");
    EXPECT_EQ(none.i + none.e + none.k, "0.000 0.000 0.000 ");
}

struct SideCase {
    long double gin, gout, pivY;
    int side;
};
class PivSides : public ::testing::TestWithParam<SideCase> {};
TEST_P(PivSides, AboveOnACrestBelowOnASagInsideTheWindow) {
    const SideCase& c = GetParam();
    EXPECT_EQ(PivDataSide(c.gin, c.gout, c.pivY, 10, 0, 100), c.side);
}
INSTANTIATE_TEST_SUITE_P(Cases, PivSides,
                         ::testing::Values(SideCase{2, -1, 50, 1},   // crest
                                           SideCase{-1, -3, 50, 1},  // crest of two falling grades
                                           SideCase{0, -1, 50, -1},  // incoming 0: below
                                           SideCase{-1, 2, 50, -1},  // sag
                                           SideCase{1, 1, 50, 1},    // no change
                                           SideCase{2, -1, 95, -1},  // crest box would leave the top
                                           SideCase{-1, 2, 5, 1}));  // sag box would leave the bottom

// The datum: a whole metre with the part centred as near as that allows (800 … 810
// in 20 m: margin 5, 795), but never leaving the top above the window while a whole
// datum holds both ends: 800.2 … 819.5 in 20 m has margin 0.35 and rounds down to 799,
// whose window ends at 819 under 819.5; 800 holds both. 800.6 … 820.3 has no whole
// datum that holds both (the fitting never leaves a part so): the bottom is kept.
TEST(ProfileSheets, DatumHoldsThePartWhenAWholeMetreCan) {
    EXPECT_EQ(WindowDatum(800, 810, 20), 795);
    EXPECT_EQ(WindowDatum(800.4L, 819.9L, 20), 800);  // margin 0.25: 800.15 → 800
    EXPECT_EQ(WindowDatum(800.2L, 819.5L, 20), 800);
    EXPECT_EQ(WindowDatum(800.6L, 820.3L, 20), 800);
    EXPECT_EQ(WindowDatum(-3.2L, 4.8L, 20), -10);  // margin 6: −9.2 rounds down, not toward zero
    EXPECT_EQ(WindowDatum(800, 900, 20), 840);     // wider than the window: centred
}

// A line dipping out of the band −5 … 5 and back: (0,0) (10,10) (20,0) (30,−10) (40,0)
// leaves at (5,5), comes back at (15,5), leaves at (25,−5) and comes back at (35,−5):
// three runs. A segment cut at a level loses its bulge; one wholly inside keeps it.
TEST(ProfileSheets, LinesCutAtTheWindowsEdges) {
    const auto pt = [](long double x, long double y, long double bulge = 0) {
        tPt p;
        p.X = x, p.Y = y, p.Bulge = bulge;
        return p;
    };
    const auto runs = ClipToBand({pt(0, 0, 0.2L), pt(10, 10), pt(20, 0, 0.1L), pt(30, -10), pt(40, 0)}, -5, 5);
    const std::vector<std::vector<std::pair<double, double>>> expected{
        {{0, 0}, {5, 5}}, {{15, 5}, {20, 0}, {25, -5}}, {{35, -5}, {40, 0}}};
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t r = 0; r < runs.size(); ++r) {
        ASSERT_EQ(runs[r].size(), expected[r].size()) << r;
        for (std::size_t i = 0; i < runs[r].size(); ++i) {
            EXPECT_NEAR(D(runs[r][i].X), expected[r][i].first, 1e-12) << r << " " << i;
            EXPECT_NEAR(D(runs[r][i].Y), expected[r][i].second, 1e-12) << r << " " << i;
            EXPECT_EQ(runs[r][i].Bulge, 0) << r << " " << i;
        }
    }
    const auto inside = ClipToBand({pt(0, 0, 0.05L), pt(10, 1), pt(20, 0)}, -5, 5);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0][0].Bulge, 0.05L);
    EXPECT_TRUE(ClipToBand({pt(0, 10), pt(10, 12)}, -5, 5).empty());
}

// A line through a box, and lines that pass by or only touch it: the box 0 … 10 ×
// 0 … 4.
struct CrossCase {
    const char* name;
    std::vector<std::pair<long double, long double>> line;
    bool crosses;
};
class LineThroughBox : public testing::TestWithParam<CrossCase> {};
TEST_P(LineThroughBox, Crosses) {
    std::vector<tPt> line;
    for (const auto& [x, y] : GetParam().line) {
        tPt p;
        p.X = x, p.Y = y;
        line.push_back(p);
    }
    EXPECT_EQ(LineCrossesBox(line, {0, 0, 10, 4}), GetParam().crosses);
}
INSTANTIATE_TEST_SUITE_P(
    Lines, LineThroughBox,
    testing::Values(CrossCase{"Across", {{-5, 2}, {15, 2}}, true}, CrossCase{"AlongTheTop", {{-5, 4}, {15, 4}}, false},
                    CrossCase{"Over", {{-5, 5}, {15, 5}}, false},
                    CrossCase{"TouchingACorner", {{-4, -4}, {0, 0}, {4, -4}}, false},
                    // One long segment whose ends lie far either side (y 2.5 at x 5).
                    CrossCase{"LongSegment", {{-100, -50}, {100, 50}}, true},
                    CrossCase{"EndsBefore", {{-10, 2}, {-1, 2}}, false},
                    CrossCase{"Upright", {{5, -10}, {5, 10}}, true}),
    [](const testing::TestParamInfo<CrossCase>& info) { return std::string(info.param.name); });

// PIV 2 of a sag (-1 % in, +2 % out) without a curve, at (100, 150) in a window 0 …
// 300, TH 3, TP 2, offset 20: its data go below, the box from R = 150 - 23 = 127 down
// 3 + 0.9 to 123.1, 7 characters of TP wide (93 … 107). A layer line level at 125
// runs through it: the box goes above, R = 150 + 23 + 1.3 × 3 = 176.9, its foot at
// 173. With a line at 175 as well, neither side is clear: the box goes a TH further
// down, R = 124, foot 120.1.
TEST(ProfileSheets, PivDataClearOfTheProfileLines) {
    ProfileSheetSettings c;
    c.TH = 3, c.TP = 2, c.pivOffset = 20, c.curveData = true;
    std::vector<ProfilePiv> pivs(3);
    pivs[0].grade = -1, pivs[1].grade = 2, pivs[2].grade = 2;
    pivs[1].name = "2";
    const auto level = [](long double y) {
        tPt a, b;
        a.X = 0, a.Y = y, b.X = 200, b.Y = y;
        return std::vector<tPt>{a, b};
    };
    const PivPlace free = PlacePiv(pivs, 1, c, 100, 150, 0, 300);
    EXPECT_EQ(free.side, -1);
    EXPECT_NEAR(D(free.r), 127, 1e-12);
    EXPECT_NEAR(D(free.box.bottom), 123.1, 1e-12);
    EXPECT_NEAR(D(free.box.left), 93, 1e-12);
    const PivPlace above = PlacePiv(pivs, 1, c, 100, 150, 0, 300, {level(125)});
    EXPECT_EQ(above.side, 1);
    EXPECT_NEAR(D(above.r), 176.9, 1e-12);
    EXPECT_NEAR(D(above.box.bottom), 173, 1e-12);
    const PivPlace further = PlacePiv(pivs, 1, c, 100, 150, 0, 300, {level(125), level(175)});
    EXPECT_EQ(further.side, -1);
    EXPECT_NEAR(D(further.r), 124, 1e-12);
    EXPECT_NEAR(D(further.box.bottom), 120.1, 1e-12);
}

// A line from (x1, y1) to (x2, y2), x1 < x2.
std::vector<tPt> Segment(long double x1, long double y1, long double x2, long double y2) {
    tPt a, b;
    a.X = x1, a.Y = y1, b.X = x2, b.Y = y2;
    return {a, b};
}

// A notable name 20 long (TP 2) at the station x = 100, the grade level at 150, in a
// window 0 … 300. The text stands at 101, its room 99 … 101.667 across. Under the
// grade it runs 150 − 2 × 2 − 20 = 126 … 146 (leader to 146), kept clear of lines from
// 125 to 147; over it 150 + 3 × 2 = 156 … 176 (leader to 154), clear from 155 to 177.
// Further places step 1 (TP / 2).
struct NotableCase {
    const char* name;
    long double yg;
    std::vector<std::vector<tPt>> lines;
    long double start, leaderEnd;
};
class NotableTextPlaces : public testing::TestWithParam<NotableCase> {};
TEST_P(NotableTextPlaces, ClearOfTheProfileLines) {
    const NotableCase& c = GetParam();
    UprightClearance clear{c.lines, {}, 0, 300};
    clear.lines.push_back(Segment(0, c.yg, 200, c.yg));
    const NotableTextPlace at = PlaceNotableText(100, c.yg, 20, 2, clear);
    EXPECT_NEAR(D(at.start), D(c.start), 1e-12);
    EXPECT_NEAR(D(at.leaderEnd), D(c.leaderEnd), 1e-12);
}
INSTANTIATE_TEST_SUITE_P(
    ProfileSheets, NotableTextPlaces,
    testing::Values(
        NotableCase{"UnderTheGradeWhenClear", 150, {}, 126, 146},
        // The ground level at 140 runs through the place under the grade: over it.
        NotableCase{"OverTheGradeWhenTheGroundCrossesUnder", 150, {Segment(0, 140, 200, 140)}, 156, 154},
        // A steep ground y = 20 x − 1900 lies at 100, 25 under the text, at the station,
        // but reaches 125 at x = 101.25, inside the text's width (and 155 only at 102.75,
        // past it): over it.
        NotableCase{"OverTheGradeWhenASlopeCrossesTheWidth", 150, {Segment(99, 80, 104, 180)}, 156, 154},
        // Lines at 141.5 and 162.5: under is clear when its reach ends by 141.5, 5.5
        // lower, so 6 steps; over when it begins at 162.5, 7.5 higher, 8 steps: under it
        // is, from 120, leader to 140.
        NotableCase{"NearestClearPlaceUnder", 150, {Segment(0, 141.5, 200, 141.5), Segment(0, 162.5, 200, 162.5)},
                    120, 140},
        // Lines at 139.5 and 160.5: under needs 7.5, 8 steps; over 5.5, 6 steps: from 162,
        // leader to 160.
        NotableCase{"NearestClearPlaceOver", 150, {Segment(0, 139.5, 200, 139.5), Segment(0, 160.5, 200, 160.5)},
                    162, 160},
        // The grade at 20: under it the text would start at −4, under the window: over
        // it, from 26, leader to 24.
        NotableCase{"OverTheGradeNearTheWindowFoot", 20, {}, 26, 24}),
    [](const testing::TestParamInfo<NotableCase>& info) { return std::string(info.param.name); });

// A leader at x = 100 from the grade at 150 down to 118 passes behind a box 95 … 105
// × 125 … 135 and beside one that does not reach x.
TEST(ProfileSheets, LeaderPassesBehindTheBoxesOnItsWay) {
    const auto runs = LeaderRuns(100, 150, 118, {{95, 125, 105, 135}, {101, 100, 110, 160}});
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(D(runs[0][0]), 150, 1e-12);
    EXPECT_NEAR(D(runs[0][1]), 135, 1e-12);
    EXPECT_NEAR(D(runs[1][0]), 125, 1e-12);
    EXPECT_NEAR(D(runs[1][1]), 118, 1e-12);
}

// A culvert label 30 long (TH 3) at x = 100 from the window's foot 0, wanted at 3, its
// symbol 16 × 12 over its end. The ground level at 20 runs through it: it goes up
// 1.5 at a time until it keeps 1.5 clear over the line, from 21.5, so at 3 + 13 × 1.5
// = 22.5 (symbol to 64.5). Under a window top of 60 the symbol stands over the edge;
// under 50 the label itself no longer fits over the ground and stays at 3.
TEST(ProfileSheets, CulvertLabelUpItsStationClearOfTheGround) {
    const TextBox symbol{-8, 0, 8, 12};
    const auto place = [&](std::vector<std::vector<tPt>> lines, long double top) {
        return D(PlaceCulvertLabel(100, 3, 30, 3, symbol, {std::move(lines), {}, 0, top}));
    };
    EXPECT_NEAR(place({}, 100), 3, 1e-12);
    EXPECT_NEAR(place({Segment(0, 20, 200, 20)}, 100), 22.5, 1e-12);
    EXPECT_NEAR(place({Segment(0, 20, 200, 20)}, 60), 22.5, 1e-12);
    EXPECT_NEAR(place({Segment(0, 20, 200, 20)}, 50), 3, 1e-12);
}

}  // namespace
