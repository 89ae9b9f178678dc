#pragma once
// The listings of the geometric design, on the report frame:
//   "RELATÓRIO DE CURVAS HORIZONTAIS"  one entry per PIH: its curve and the key
//                                      points with the stations they fall on;
//   "RELATÓRIO DE CURVAS VERTICAIS"    one entry per PIV: its parabola, PCV and PTV;
//   "RELATÓRIO DE ALINHAMENTO"         one line per station, with the deflection,
//                                      radius and development at the key points.
// The figures come from the project's tables and the curve solvers; a progressiva
// of the first or last station that is not a number throws ConversionError.
#include <optional>
#include <string>
#include <vector>

#include "core/reports/ReportContent.h"

namespace vialtrix {

struct Project;
class StringGrid;
class Ui;

inline constexpr const char* kHorizontalCurvesReportTitle = "RELATÓRIO DE CURVAS HORIZONTAIS";
inline constexpr const char* kVerticalCurvesReportTitle = "RELATÓRIO DE CURVAS VERTICAIS";
inline constexpr const char* kAlignmentReportTitle = "RELATÓRIO DE ALINHAMENTO";

// A named point of a curve (PC, SC, PCC1 ...), its tag ending in "=".
struct CurveKeyPoint {
    std::string tag;
    long double norte = 0, este = 0;
};

// What the reports print of the curve of one PIH, solved as the stationing solves it.
struct ReportedCurve {
    bool solved = false;
    // Columns of the horizontal-curves report; empty where the type has none.
    std::optional<long double> radius, development, tangent;
    // A second radius and tangent (the oval clothoid's second arc and exit).
    std::optional<long double> radius2, development2, tangent2;
    std::vector<CurveKeyPoint> keyPoints;
    // The whole length of the curve, spirals included (alignment report).
    std::optional<long double> alignmentDevelopment;
};

// The curve of pihgrid row `row` with the given deflection (signed degrees). Not
// solved when its type is unknown, a parameter is not a number or its solver fails.
ReportedCurve SolveReportedCurve(const StringGrid& pihgrid, int row, long double deflection);

// "Extensão: n.nnn km" of the stations table.
std::string ExtensionText(const StringGrid& estgrid);

ReportContent HorizontalCurvesReport(const Project& project, const ReportClock& clock, Ui& ui);
// Looks up the PCV and PTV points on the alignment (no station is inserted).
ReportContent VerticalCurvesReport(Project& project, const ReportClock& clock, Ui& ui);
ReportContent AlignmentReport(const Project& project, const ReportClock& clock, Ui& ui);

}  // namespace vialtrix
