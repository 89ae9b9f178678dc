#include "core/drawings/PlanMarks.h"

namespace vialtrix {

// Not drawn yet: the strips carry their linework only.
void DrawPlanPihMarks(const Project&, const PlanStrip&, const PlanTextHeights&, DrawingBatch&) {}
void DrawPlanStations(const Project&, const PlanStrip&, const PlanTextHeights&, DrawingBatch&) {}
void InsertPlanNorthArrow(Project&, const PlanStrip&, CadDocument&, int) {}
void DrawPlanGrid(const Project&, const PlanStrip&, const PlanTextHeights&, DrawingBatch&) {}

}  // namespace vialtrix
