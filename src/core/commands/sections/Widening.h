#pragma once
// Widening per curve (slgrid: the widening S of each curve for the design vehicle and
// the four progressivas between which it grows, stays full and shrinks) and per
// station (gridlargura: the platform width left and right of the axis, "nn" the
// template's, "se" entry, "sm" full, "ss" exit).
#include <span>
#include <string>

namespace vialtrix {

struct Project;
class CurveStations;
struct StationRowsTable;
class Ui;

// The widening (m) of a platform of total width LB on a curve of radius R for a
// vehicle of width U, wheelbase E and front overhang F at speed V, rounded up to a
// multiple of 0.10 m; never negative.
long double WideningFormula(long double LB, long double V, long double R, long double F, long double E, long double U);

// A platform width as the widths table holds it (3 decimals, at most 5 characters).
std::string WidthCell(long double width);

// slgrid refilled from the PIH table (one row per interior PIH: PIH, type, radius).
void FillWideningCurveGrid(Project& project);
// gridlargura refilled from the stations with their templates' half widths, "nn".
StationRowsTable WidthRows(Project& project);
void FillWidthGrid(Project& project);
void FillWidthGrid(Project& project, CurveStations& stations);
// The widening of every curve added to the widths of its stations.
void DistributeWidening(Project& project);
// The whole chain over the current superelevation diagrams.
void RecalculateWidening(Project& project);
// The same with the stations' curves and templates already gathered (shared with the
// superelevation by "Calcular Projeto").
void RecalculateWidening(Project& project, CurveStations& stations);
// The widening of every curve and its stations, gridlargura just refilled from `stations`.
void WidenStations(Project& project, CurveStations& stations);
// The widening slgrid holds (transition points and S of each curve with a diagram)
// added to the given rows of gridlargura (rising), which hold their templates' half
// widths: the widths of new stations without working the curves out again.
void WidenStationRows(Project& project, const CurveStations& stations, std::span<const int> rows);
// "Calcular Super Largura": says why when it cannot run (an incomplete design vehicle,
// no superelevation yet), and then changes nothing.
void btncalclarguraClick(Project& project, Ui& ui);

}  // namespace vialtrix
