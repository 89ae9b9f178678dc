#pragma once
// The stations of the vertical key points: "PCV" and "PTV" at the ends of a vertical
// curve, "PIV" at a PIV without one. A changed curve replaces only its own rows.
namespace vialtrix {

// Why the volumes were emptied when these stations moved (for the process log).
inline constexpr const char* kKeyPointStationsMoved = "as estacas dos PCV, PTV e PIV mudaram com o greide";

struct Project;
class Ui;

// Replaces the key-point stations of the PIV in pivgrid row `pivRow`, merges rows
// that fall on the same progressiva and keeps the per-station data in step. The
// whole stationing runs instead when no grade was computed yet or for the first PIV.
void UpdateVerticalCurveStations(Project& project, Ui& ui, int pivRow);

// After PIVs moved or their curves changed without their stations following: every
// interior PIV whose key-point rows do not stand at its curve's ends (or at the PIV
// without a curve) gets them there, as UpdateVerticalCurveStations places them; the
// per-station data follow once. A stations table without any key-point row (stationed
// before the PIVs were drawn) is left alone. True when a row changed. A PIV cell that
// is not a number throws ConversionError.
bool FollowMovedVerticalCurves(Project& project, Ui& ui);

}  // namespace vialtrix
