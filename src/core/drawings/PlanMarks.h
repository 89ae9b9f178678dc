#pragma once
// The phases of a plan strip drawn after its linework and slope ticks: PIH marks with
// their curve data, station ticks and labels, the north arrow and the coordinate grid. Each reads
// its own settings (layer, switches of its own, intervals) from the project; the
// plan-sheet command switches the phase on or off and announces it.
#include <string>

#include "core/drawings/BlockInserts.h"
#include "core/drawings/PlanStrip.h"

namespace vialtrix {

struct Project;
class DrawingBatch;
class CadDocument;

// Circle, tangent ticks, leader, "PIH-" label and curve data of every PIH on the strip.
void DrawPlanPihMarks(const Project& project, const PlanStrip& strip, const PlanTextHeights& heights,
                      DrawingBatch& batch);
// Station ticks, whole-station labels and notable stations, the labels kept off what
// is drawn about the strip.
void DrawPlanStations(const Project& project, const PlanStrip& strip, const PlanTextHeights& heights,
                      DrawingBatch& batch);
// The north block of the strip: the program folder's simbolos/<ttbn>.dwg on layer
// ttldn, midway along the strip and 15% of the way from the profile's top to the
// sheet's top, turned as the strip is.
BlockInsert PlanNorthArrow(const Project& project, const PlanStrip& strip);
// The same block moved along the strip, a block's width at a time to either side of
// the middle, to the first place clear of the texts and lines already drawn; in the
// middle where none along the strip is clear.
BlockInsert ClearNorthArrow(const Project& project, const PlanStrip& strip, const PlanTextHeights& heights,
                            const DrawingBatch& batch);
// The station a label counts as: the number after " = " of a station equation
// ("185 = 190" counts as 190), else the label itself.
std::string StationAfterEquation(const std::string& label);
// Grid crosses with their coordinates, clear of what is drawn about the strip.
void DrawPlanGrid(const Project& project, const PlanStrip& strip, const PlanTextHeights& heights, DrawingBatch& batch);

}  // namespace vialtrix
