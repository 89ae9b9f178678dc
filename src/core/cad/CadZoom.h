#pragma once
// Zooming the CAD view onto what the designer is editing.
namespace vialtrix {

struct Project;
struct PivPanel;
class Ui;

// Zooms onto the drawn profile at the current PIV: its progressiva and elevation
// from "Dados do PIV" and, when the panel shows a curve with a length, the curve
// from its PCV to its PTV. Attaches to the CAD program first.
void ZoomToVerticalCurve(Project& project, Ui& ui, const PivPanel& panel);

// Centres the attached CAD program's view on a plan point with the given height
// (zoomcenter); nothing without an attached CAD program of major version 14 or later.
void ZoomCadCenter(Project& project, long double este, long double norte, long double height);

}  // namespace vialtrix
