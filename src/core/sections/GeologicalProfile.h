#pragma once
// The geological profile of one station: the depths of its layers, interpolated
// along the alignment between the boreholes.
#include <string>

namespace vialtrix {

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

}  // namespace vialtrix
