#pragma once
// Per-metre stationing: one record per row of the stations table (element r - 1
// for row r), with the points of the spirals at every whole metre, so that the
// plan drawings draw them as fine polylines.
#include <string>
#include <vector>

namespace vialtrix {

// One point of a spiral.
struct TPontoMetro {
    long double Norte = 0;
    long double Este = 0;
    // The normal azimuth there (the closing point: the next station's, as its cell holds it).
    long double Azimute = 0;
};

// One stations-table row.
struct TEstaqueamentoMetro {
    long double Progressiva = 0;
    long double Norte = 0;
    long double Este = 0;
    // On a row of a spiral the deflection at the curve's PIH (its sign the turning
    // side); 0 on every other row.
    long double Deflexao = 0;
    // On a row of a spiral, the points from this row's station to the next, the last
    // being the next station's point; empty on every other row.
    std::vector<TPontoMetro> Pontos;
};

// One spiral curve of the alignment (an element of `SpiralCurves`).
struct TMatrizPtsEspiral {
    long double Progressiva = 0;     // of the TS
    long double AzimuteEntrada = 0;  // back tangent, degrees
    long double AzimuteSaida = 0;    // forward tangent, degrees
    long double ParametroOval = 0;   // oval clothoid: pihgrid column 17, the azimuth at OC in degrees
    long double Deflexao = 0;        // deflection at the PIH, signed degrees
    long double Raio = 0;            // the arc's radius; a single spiral's radius at its curved end
    long double LsEntrada = 0;
    long double NorteTS = 0;
    long double EsteTS = 0;
    long double LsSaida = 0;
    long double NorteST = 0;
    long double EsteST = 0;
    long double ParametroOval2 = 0;  // oval clothoid: length of the connecting clothoid
    bool SemMetros = false;          // the per-metre points of this curve are built
    std::string Codigo;              // "ct", "cti", "ces", "ee", "ece", "en", "sa", "co"
    // This curve's own radii where it has two: the spiral-spiral curve's at SS (one
    // for each spiral), the spiral-compound-spiral curve's exit radius (Radius2), the
    // oval clothoid's two arcs.
    long double Radius1 = 0;
    long double Radius2 = 0;
    int PihRow = 0;  // the curve's pihgrid row
};

}  // namespace vialtrix
