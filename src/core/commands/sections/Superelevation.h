#pragma once
// Superelevation per curve (segrid, one row per interior PIH, with the diagram that
// says where the outer side leaves the normal crown, becomes level, reaches full
// superelevation and comes back) and per station (gridelevacao: the crossfalls of
// each side in percent, "n" normal or "s" from a curve's diagram).
#include <span>
#include <string>
#include <vector>

#include "core/sections/SuperelevationDiagram.h"

namespace vialtrix {

struct Project;
class CurveStations;
struct StationRowsTable;
class Ui;

// segrid refilled from the PIH table (type, radius, maximum superelevation, deflection).
void FillSuperelevationCurveGrid(Project& project);
// Station row 1 names a template (not empty, not "Obra de Arte").
bool HasFirstTemplateSection(const Project& project);
// The diagram of every curve into segrid and Elevacoes. False when segrid holds no
// curve or a curve was refused (no template, no rotation width); `ultimoErro` then
// tells each reason once, with the curves it refused and their stations (CurveFaults).
bool CalculateSuperelevation(Project& project, Ui& ui, std::string& ultimoErro);
bool CalculateSuperelevation(Project& project, CurveStations& stations, Ui& ui, std::string& ultimoErro);
// gridelevacao refilled from the stations with the normal crossfalls of their templates.
StationRowsTable CrossfallRows(Project& project);
void FillCrossfallGrid(Project& project);
void FillCrossfallGrid(Project& project, CurveStations& stations);
// The crossfalls of the stations inside a curve's diagram ("s").
void ApplySuperelevationToStations(Project& project);
// The crossfalls of the curves' diagrams given to the stations of the given rows of
// gridelevacao (rising), which hold their templates' normal crossfalls.
void ApplySuperelevationToRows(Project& project, const CurveStations& stations, std::span<const int> rows);
// Every curve with a superelevation run in segrid has its diagram at hand (Elevacoes,
// worked out with the table in this session; a project just opened has none).
bool SuperelevationDiagramsHeld(const Project& project);
// The superelevation brought up to date: the diagrams, the normal crossfalls and, when
// `curveStations` is set, the stations' crossfalls; a refused curve is reported in
// the error box "Erro Calculo Super Elevação". False when no diagram could be made.
bool RecalculateSuperelevation(Project& project, Ui& ui, bool curveStations);
// The same with the stations' curves and templates already gathered (shared with the
// widening by "Calcular Projeto"); `alongside`, another table of the stations (the
// widths), is refilled in the same pass as the crossfalls.
bool RecalculateSuperelevation(Project& project, CurveStations& stations, Ui& ui, bool curveStations,
                               const StationRowsTable* alongside = nullptr);
// "Calcular Super Elevação".
void btncalcularClick(Project& project, Ui& ui);

}  // namespace vialtrix
