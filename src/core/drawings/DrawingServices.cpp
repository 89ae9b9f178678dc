#include "core/drawings/DrawingServices.h"

#include "core/cad/CadLink.h"

namespace vialtrix {

// Until the drawings exist there is nothing to draw; without a CAD program the
// attach reports it, as it does for every drawing.
void DrawAlignment(Project& project, Ui& ui, int) { ConnectCad(project, ui); }

void DrawGrade(Project& project, Ui& ui, int) { ConnectCad(project, ui); }

}  // namespace vialtrix
