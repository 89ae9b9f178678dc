#pragma once
// The values written along the lines of a graph under the profile (the crossfalls of
// the superelevation graph): each beside its own line at its point, on the line's side
// of the graph's axis and nearer its own line than any other, clear of the lines and
// of the texts already written; where that place is taken it moves along its point's
// station or along its line, or stands past the other lines with a leader to its point.
#include <cstddef>
#include <optional>
#include <vector>

#include "core/drawings/DrawingXY.h"
#include "core/drawings/ProfileSheetLayout.h"

namespace vialtrix {

// A value to be written beside one line of a graph at one of its points.
struct GraphValue {
    long double x = 0;       // the point's place along the road
    long double width = 0;   // of the text
    std::size_t line = 0;    // its own line among the graph's lines
    bool before = false;     // it ends at the point instead of starting there
    bool key = false;        // a key point: written wherever a place is found
};

// The graph: its lines (each running along the road, the axis among them), the strip
// its values keep inside and the stretch they keep over.
struct GraphLines {
    std::vector<std::vector<tPt>> lines;
    std::size_t axis = 0;
    long double xMin = -1e300L, xMax = 1e300L;
    long double yMin = -1e300L, yMax = 1e300L;
};

// Where a value is written: its insertion point, and its leader from the point on its
// line to the text when it stands away from that line.
struct GraphValuePlace {
    tPt at;
    std::vector<tPt> leader;
};

// The height of a line running along the road at x (its first or last height beyond
// its ends).
long double LineHeightAt(const std::vector<tPt>& line, long double x);

// Where each value goes, of `height`, clear of the others, of the boxes the room holds
// and of the graph's lines. The key values are placed first. A value stands at its
// point a third of its height off its line (over it above the axis, under it below;
// a line on the axis takes the side away from the other lines), then further along its
// station or on the line's other side, or moved along the line by half or all its
// width, while it stays on its line's side of the axis and no other line is nearer to
// it at its point than its own; a key value that finds no such place stands along its
// station past the other lines on that side, with a leader to its point. A value with
// no place is left out (no place). Placed values and leaders are taken into the room.
std::vector<std::optional<GraphValuePlace>> PlaceGraphValues(const std::vector<GraphValue>& values,
                                                             long double height, TextRoom& room,
                                                             const GraphLines& graph);

}  // namespace vialtrix
