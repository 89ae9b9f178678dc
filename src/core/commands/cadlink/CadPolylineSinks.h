#pragma once
// The object-events sinks of the project's PIH and PIV polylines in the CAD
// drawing (`LinkedCadEntity`): connected when a polyline is drawn or found again,
// disconnected before it is erased, so that the erase raises no reaction.
namespace vialtrix {

struct Project;

// The applications of the extended data that link the polylines to the project.
inline constexpr const char* kPihApplication = "ALINHAMENTOPIHMERIVOX";
inline constexpr const char* kPivApplication = "PIVALINMERIVOX";

void ConnectPihPolylineEvents(Project& project);
void DisconnectPihPolylineEvents(Project& project);
void ConnectPivPolylineEvents(Project& project);
void DisconnectPivPolylineEvents(Project& project);

// Detaches every CAD event sink of the project, whatever "Desativar Reação ao
// AutoCAD" says: the window that the reactions report to is going away.
void DetachAllCadEventSinks(Project& project);

}  // namespace vialtrix
