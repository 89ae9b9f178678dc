#pragma once
// Section and geology records held per station by the project. The section
// geometry, the templates and the geology calculation fill them.
#include <string>
#include <vector>

namespace vialtrix {

// One cross section of one surface at one station row. Points are numbered
// 1 .. NumPontos in the per-point arrays; NumPontos <= 0 means no section.
struct TSecao {
    std::string Nome;      // station label
    int NumPontos = -1;
    long double EixoEste = 0;
    long double EixoNorte = 0;
    long double CotaEixo = 0;
    long double CotaMinima = 0;
    long double CotaMaxima = 0;
    std::vector<long double> Este;
    std::vector<long double> Norte;
    std::vector<std::string> Rotulos;
    std::vector<long double> Afastamentos;  // signed offset from the axis, negative to the left
    std::vector<long double> Cotas;
    std::vector<int> Codigos;
};

// The layer depths below the ground at one station.
struct TPerfilGeologico {
    long double Progressiva = 0;
    long double ProfCamadaVegetal = 0;
    long double Prof1Categoria = 0;
    long double Prof2Categoria = 0;
    long double Prof3Categoria = 0;
    std::string Tipo;  // "c" borehole station, "d" before the first, "m" between, "e" after the last
};

}  // namespace vialtrix
