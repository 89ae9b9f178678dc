#pragma once
// The slope convention of a plan strip: ticks across the slope between the platform
// edge and the offset line (toe or crest), alternately long (edge to offset) and
// short (from the top of the slope to halfway), one station text height apart along
// the axis, wherever edge and offset differ in height by more than the setting's
// minimum.
#include "core/drawings/PlanLinework.h"

namespace vialtrix {

struct Project;
class DrawingBatch;

// The left side first, then the right side; the spacing runs on across stations.
void DrawPlanSlopeTicks(const Project& project, const PlanStrip& strip, const PlanLines& lines, long double spacing,
                        DrawingBatch& batch);

}  // namespace vialtrix
