#pragma once
// The geological profile: the layer depths of every station, interpolated along
// the alignment between the boreholes typed into `sgnivelgeo`.
#include "core/sections/GeologicalProfile.h"

namespace vialtrix {

struct Project;
class Ui;

// Rebuilds PerfisGeologicos (element r - 1 for station row r) from the boreholes.
// Incomplete borehole rows are left in the table and named in the process log.
void CalculateGeologicalLevels(Project& project, Ui& ui);

// Selecting a cell of columns 1-8 numbers a row that has no number yet. ("Apagar
// Nível Geológico" is RemoveBorehole, with the other table commands.)
void sgnivelgeoSelectCell(Project& project, int col, int row);

}  // namespace vialtrix
