#pragma once
// Cut and fill areas of a station: the areas between a design section and a
// surface section (the ground or the bottom of a layer).
#include <utility>
#include <vector>

#include "core/sections/Secao.h"

namespace vialtrix {

struct CutFill {
    long double cut = 0;   // the surface above the design line (excavation), m²
    long double fill = 0;  // the design line above the surface (embankment), m²
};

// The areas between `design` and `surface` over the design's offsets, closed at
// each end by the vertical through the design's end point. Without drains, the
// points of code -7 and 7 leave the design line first. Both areas are 0 when an
// end of the design lies beyond the surface, or either has fewer than 2 points.
CutFill CutFillAreas(const TSecao& design, const TSecao& surface, bool withoutDrains);

// One region between the design line and the surface: a polygon of (offset,
// elevation) points, the design line from left to right, then the surface back.
struct CutFillRegion {
    bool cut = false;  // the surface lies above the design line
    std::vector<std::pair<long double, long double>> points;
};
// The same areas, with the regions that make them up (the section viewer paints
// them): the regions' areas add up to the two areas.
CutFill CutFillAreas(const TSecao& design, const TSecao& surface, bool withoutDrains,
                     std::vector<CutFillRegion>* regions);

}  // namespace vialtrix
