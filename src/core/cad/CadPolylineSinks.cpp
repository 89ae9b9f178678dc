#include "core/cad/CadPolylineSinks.h"

namespace vialtrix {

// The reactions to an edited PIH or PIV polyline are not built yet: nothing listens.
void ConnectPihPolylineEvents(Project&) {}
void DisconnectPihPolylineEvents(Project&) {}
void ConnectPivPolylineEvents(Project&) {}
void DisconnectPivPolylineEvents(Project&) {}

}  // namespace vialtrix
