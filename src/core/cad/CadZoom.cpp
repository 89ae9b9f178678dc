#include "core/cad/CadZoom.h"

#include "core/cad/CadLink.h"
#include "core/project/Project.h"

namespace vialtrix {

// No profile can be drawn yet, so there is nothing to zoom onto once attached.
void ZoomToVerticalCurve(Project& project, Ui& ui, const PivPanel&) { ConnectCad(project, ui); }

// No CAD program can be attached yet, so no view exists to centre.
void ZoomCadCenter(Project&, long double, long double, long double) {}

}  // namespace vialtrix
