#pragma once
// What the stationing needs of the cross sections: the superelevation and widening
// tables, the ground sections and the geological levels of the stations.
#include <string>

#include "core/sections/Geology.h"
#include "core/sections/GroundSections.h"
#include "core/sections/ProjectCalculation.h"

namespace vialtrix {

struct Project;
class Ui;

// segrid: one row per interior PIH with its curve.
void FillSuperelevationCurveGrid(Project& project);
// Column 8 of station row 1 names a template (not "Obra de Arte").
bool HasFirstTemplateSection(const Project& project);
// The superelevation diagram of every curve; false with the reason in `ultimoErro`.
bool CalculateSuperelevation(Project& project, Ui& ui, std::string& ultimoErro);
// gridelevacao from the stations table.
void FillCrossfallGrid(Project& project);
// slgrid: one row per interior PIH.
void FillWideningCurveGrid(Project& project);
// gridlargura from the stations table.
void FillWidthGrid(Project& project);

}  // namespace vialtrix
