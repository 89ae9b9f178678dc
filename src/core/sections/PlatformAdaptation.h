#pragma once
// The template's platform adapted to a station in a curve: turned to the station's
// crossfalls about the pivot the template names (its rotation letter) and widened
// to the station's widths. Pure functions over the template elements; the station's
// values are read from the project's tables by AdaptTemplateToStation
// (StationAdaptation.h).
#include <string>
#include <vector>

#include "core/sections/Template.h"

namespace vialtrix {

// Element names these routines recognise (the whole stored name).
inline constexpr const char* kPlatformElement = "PLATAFORMA";
bool IsLeftSideElement(const std::string& name);   // left fill and cut slopes, left drain
bool IsRightSideElement(const std::string& name);  // the same on the right

// Crossfalls of a station in percent, positive when the edge lies above the axis.
struct SideCrossfalls {
    long double left = 0;
    long double right = 0;
};

// Turns the platform of `elements` (slot 0 holds the platform model, the
// second-platform mode and the rotation letter of the template) to the crossfalls,
// about the axis ("c"), the right ("d") or left ("e") edge, the inner ("i") or the
// outer ("x") edge, inner and outer taken from the sign of the curve's deflection
// (positive: a curve to the right). Side elements follow their edge, fixed-area
// layers keep their depth below the platform line. Another letter, or "i" and "x"
// without a direction, turns nothing.
void ElevatePlatform(std::vector<TSegs>& elements, SideCrossfalls crossfalls, long double direction);

// Platform widths of a station: from the axis to the left and to the right edge (m).
struct SideWidths {
    long double left = 0;
    long double right = 0;
};

// Widens the platform of `elements` to the station's widths. The template's own
// half widths are the absolute offsets of the first and last point of its first
// element, as the widths table holds them, so widths equal to them change nothing.
// Each edge moves out along its own (possibly turned) crossfall and carries its
// side elements with it. False, changing nothing, when an edge has the axis offset
// (the platform cannot be identified).
bool ApplyWidening(std::vector<TSegs>& elements, SideWidths widths);

// The half width a widths table holds for a template: the absolute offset of the
// first (left) or last (right) point of its first element; 0 when it has no points.
SideWidths TemplateHalfWidths(const std::vector<TSegs>& elements);

}  // namespace vialtrix
