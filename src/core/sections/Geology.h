#pragma once
// The geological profile: the layer depths of every station, interpolated along
// the alignment between the boreholes typed into `sgnivelgeo`.
#include <string>

namespace vialtrix {

struct Project;
class Ui;

// The layer depths below the ground at one station; each depth is measured from
// the ground, not from the layer above.
struct TPerfilGeologico {
    long double Progressiva = 0;
    long double ProfCamadaVegetal = 0;
    long double Prof1Categoria = 0;
    long double Prof2Categoria = 0;
    long double Prof3Categoria = 0;
    std::string Tipo;  // "c" borehole station, "d" before the first, "m" between, "e" after the last
};

// Rebuilds PerfisGeologicos (element r - 1 for station row r) from the boreholes.
// Incomplete borehole rows are left in the table and named in the process log.
void CalculateGeologicalLevels(Project& project, Ui& ui);

// Selecting a cell of columns 1-8 numbers a row that has no number yet. ("Apagar
// Nível Geológico" is RemoveBorehole, with the other table commands.)
void sgnivelgeoSelectCell(Project& project, int col, int row);

}  // namespace vialtrix
