#include "core/drawings/PlanSheets.h"

namespace vialtrix {

void DrawPlanSheets(Project&, Ui&, DrawingBatch&, long double, long double) {}

}  // namespace vialtrix
