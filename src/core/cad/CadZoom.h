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

}  // namespace vialtrix
