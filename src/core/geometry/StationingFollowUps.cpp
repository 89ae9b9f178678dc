#include "core/geometry/StationingFollowUps.h"

namespace vialtrix {

// Station equations and spiral curves are not built yet: no stationed alignment
// has any (the stationing refuses spiral curve types), so there is nothing to do.
void ApplyStationEquations(Project&, int) {}
void LoadSpiralCurves(Project&) {}
void BuildMetreStationing(Project&) {}

}  // namespace vialtrix
