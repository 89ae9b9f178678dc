#pragma once
// The frame every horizontal curve type is applied in: leaving a curve field, the
// fit of the curve's tangents between its neighbours, the minimum-radius question,
// storing and showing the solution, and the recalculation that follows.
#include <optional>
#include <string>
#include <vector>

#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

struct Project;
class Ui;

inline constexpr const char* kCurveAborted = "------> Cálculo de Curva Horizontal Abortado. <------";

// A curve field was left. When its text differs from the text it held when it got
// the focus: marks the project unsaved, rewrites the text with `decimals`, sets
// CurvaHorizontalAlterada and returns true (the type's apply routine runs).
bool CurveFieldExit(Project& project, std::string& text, const std::string& textAtFocus, int decimals);

// The deflection at the current PIH (LinhaPIHAtual) from its coordinates, which
// every curve is solved from; nothing when a coordinate cannot be read.
std::optional<long double> CurrentPihDeflection(const Project& project);

// True when the curve at pihgrid row `row` fits with back tangent t1 and forward
// tangent t2; they are then stored in TangentesPIH.
bool CheckHorizontalTangents(Project& project, int row, long double t1, long double t2);
// The same for the parabola of the PIV at LinhaPIVAtual with branches l1 and l2.
bool CheckVerticalTangents(Project& project, const std::string& l1, const std::string& l2);
// False when the designer refuses a radius not above the minimum radius.
bool ConfirmMinimumRadius(Project& project, Ui& ui, long double radius);
// Stationing, alignment drawing, grade and design sections after a curve change.
void RecalculateAfterCurveChange(Project& project, Ui& ui);

// Zooms the CAD view onto a curve from its first to its last key point, with the
// PIH of "Dados do PIH".
void ZoomToHorizontalCurve(Project& project, Ui& ui, long double n1, long double e1, long double n2, long double e2);
struct CadView {
    long double centreN, centreE, height;
};
// The view that frames the three points with a margin, at least `minimumHeight` high.
CadView CurveZoomView(const PlanPoint& pih, const PlanPoint& first, const PlanPoint& last, long double minimumHeight);

// A solved curve, ready to be applied to the current PIH (LinhaPIHAtual).
struct CurveApplication {
    long double t1 = 0, t2 = 0;                               // tangents for the fit
    std::optional<long double> radius;                        // for the minimum-radius question
    std::vector<std::pair<std::string, std::string>> fields;  // panel fields to show
    std::vector<std::pair<int, std::string>> columns;         // pihgrid columns 11-17 to store
    PlanPoint first, last;                                    // first and last key point, for the zoom
    // Result labels that show `stationPrefix` + the station at a key point, after the
    // recalculation.
    std::vector<std::pair<std::string, PlanPoint>> stationLabels;
    std::string stationPrefix = "Estaca:  ";
};

// Steps shared by every type after it solved its curve: fit, minimum radius, show
// and store, zoom, recalculation, station labels; then clears
// ParametroCurvaDigitado and ends the process. True when the curve was stored (or,
// for a stored curve shown on its PIH's selection, shown: that one is neither
// fitted nor stored again).
bool ApplyHorizontalCurve(Project& project, Ui& ui, const CurveApplication& curve);
// A type's solution is not valid: its lines and the abort line go to the process
// log, the flag is cleared and the process ends.
void RefuseHorizontalCurve(Project& project, Ui& ui, const std::vector<std::string>& lines);

}  // namespace vialtrix
