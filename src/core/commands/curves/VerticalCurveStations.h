#pragma once
// The stations of the vertical key points: "PCV" and "PTV" at the ends of a vertical
// curve, "PIV" at a PIV without one. A changed curve replaces only its own rows.
namespace vialtrix {

struct Project;
class Ui;

// Replaces the key-point stations of the PIV in pivgrid row `pivRow`, merges rows
// that fall on the same progressiva and keeps the per-station data in step. The
// whole stationing runs instead when no grade was computed yet or for the first PIV.
void UpdateVerticalCurveStations(Project& project, Ui& ui, int pivRow);

}  // namespace vialtrix
