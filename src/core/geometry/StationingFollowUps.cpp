#include "core/geometry/StationingFollowUps.h"

namespace vialtrix {

// Spiral curves are not built yet: no stationed alignment has any (the stationing
// refuses the spiral curve types), so there is nothing to do.
void LoadSpiralCurves(Project&) {}
void BuildMetreStationing(Project&) {}

}  // namespace vialtrix
