// The places of the values written along the lines of a graph under the profile.
#include <gtest/gtest.h>

#include "core/drawings/GraphValues.h"

namespace vialtrix {
namespace {

double D(long double v) { return static_cast<double>(v); }

std::vector<tPt> Level(long double y) {
    std::vector<tPt> line(2);
    line[0].X = 0, line[1].X = 100;
    line[0].Y = line[1].Y = y;
    return line;
}

// A graph 0 … 100 long: the axis at 0 and two edges level at `right` and `left`.
GraphLines Graph(long double right, long double left) { return {{Level(0), Level(right), Level(left)}, 0, 0, 100}; }

// Values 3 high, 15 wide, taking 1 under their baseline and 3 over it. The right edge's
// value starts at its point, the left edge's ends there. Each line 10 from the axis:
// the right edge's value under its line (its box a third of a height, 1, under it: top
// -11, baseline -14), the left edge's over its line (box foot 11, baseline 12).
TEST(GraphValues, BesideTheirOwnLinesOnTheirSidesOfTheAxis) {
    TextRoom room;
    const auto at = PlaceGraphValues({{20, 15, 1, false, false}, {20, 15, 2, true, false}}, 3, room, Graph(-10, 10));
    ASSERT_TRUE(at[0] && at[1]);
    EXPECT_EQ(D(at[0]->at.X), 20);
    EXPECT_DOUBLE_EQ(D(at[0]->at.Y), -14);
    EXPECT_EQ(D(at[1]->at.X), 5);
    EXPECT_DOUBLE_EQ(D(at[1]->at.Y), 12);
    EXPECT_TRUE(at[0]->leader.empty() && at[1]->leader.empty());
}

// The right edge's first place (20 … 35 × -15 … -11) taken: the value steps down its
// station half a height at a time, to the first place clear of the box: baseline -18.5
// (box -19.5 … -15.5); its own line stays the nearest.
TEST(GraphValues, MovesAlongItsStationWhenItsPlaceIsTaken) {
    TextRoom room;
    room.Take({20, -15, 35, -11});
    const auto at = PlaceGraphValues({{20, 15, 1, false, false}}, 3, room, Graph(-10, 10));
    ASSERT_TRUE(at[0]);
    EXPECT_EQ(D(at[0]->at.X), 20);
    EXPECT_DOUBLE_EQ(D(at[0]->at.Y), -18.5);
}

// Both edges under the axis, the right one at -4 and the left one at -8 (a run-out):
// the left edge's value goes under its line (box 5 … 20 × -13 … -9). The right edge's
// value has no place beside its line: under it the left line runs through it, over it
// the axis does. Left out as an ordinary value; as a key value it stands past the
// lines along its station, centred on it (12.5 … 27.5), stepping down from under the
// left edge's value to a box -17.5 … -13.5 (baseline -16.5), with a leader from its
// point (20, -4) down to the box.
TEST(GraphValues, KeyValueWithoutRoomBesideItsLineTakesALeader) {
    for (const bool key : {false, true}) {
        TextRoom room;
        const auto at = PlaceGraphValues({{20, 15, 2, true, true}, {20, 15, 1, false, key}}, 3, room, Graph(-4, -8));
        ASSERT_TRUE(at[0]);
        EXPECT_EQ(D(at[0]->at.X), 5);
        EXPECT_DOUBLE_EQ(D(at[0]->at.Y), -12);
        if (!key) {
            EXPECT_FALSE(at[1]);
            continue;
        }
        ASSERT_TRUE(at[1]);
        EXPECT_DOUBLE_EQ(D(at[1]->at.X), 12.5);
        EXPECT_DOUBLE_EQ(D(at[1]->at.Y), -16.5);
        ASSERT_EQ(at[1]->leader.size(), 2u);
        EXPECT_EQ(D(at[1]->leader[0].X), 20);
        EXPECT_EQ(D(at[1]->leader[0].Y), -4);
        EXPECT_EQ(D(at[1]->leader[1].X), 20);
        EXPECT_DOUBLE_EQ(D(at[1]->leader[1].Y), -13.5);
    }
}

// A value at the graph's right end moves back inside it; under a strip foot at -14.5
// the right edge's value has no room under its line (its box reaches -15) and stands
// over it, between the line and the axis (box foot -9, baseline -8: the line 1 under
// it, the axis 5 over it).
TEST(GraphValues, KeptInsideTheGraphAndItsStrip) {
    TextRoom room;
    GraphLines graph = Graph(-10, 10);
    graph.yMin = -14.5L;
    const auto at = PlaceGraphValues({{95, 15, 1, false, false}}, 3, room, graph);
    ASSERT_TRUE(at[0]);
    EXPECT_EQ(D(at[0]->at.X), 85);
    EXPECT_DOUBLE_EQ(D(at[0]->at.Y), -8);
}

// The height of a line between and beyond its vertices.
TEST(GraphValues, LineHeights) {
    std::vector<tPt> line(3);
    line[0].X = 0, line[0].Y = 1;
    line[1].X = 10, line[1].Y = 3;
    line[2].X = 20, line[2].Y = -1;
    EXPECT_DOUBLE_EQ(D(LineHeightAt(line, -5)), 1);
    EXPECT_DOUBLE_EQ(D(LineHeightAt(line, 5)), 2);
    EXPECT_DOUBLE_EQ(D(LineHeightAt(line, 10)), 3);
    EXPECT_DOUBLE_EQ(D(LineHeightAt(line, 15)), 1);
    EXPECT_DOUBLE_EQ(D(LineHeightAt(line, 25)), -1);
}

}  // namespace
}  // namespace vialtrix
