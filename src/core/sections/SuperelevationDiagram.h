#pragma once
// The superelevation diagram of one curve: where the outer side leaves the normal
// crown, becomes level, reaches full superelevation and comes back.
#include <string>

namespace vialtrix {

// The diagram of one curve; Elevacoes holds one per segrid row (entry r - 1 for row r).
struct TElevacao {
    long double LarguraGiro = 0;  // axis to the left platform edge (m)
    long double CTA = 0;          // run-out (m)
    long double CTS = 0;          // run-off (m)
    long double PAEntrada = 0, PNEntrada = 0, DeslocEntrada = 0, DeslocSaida = 0, PNSaida = 0, PASaida = 0;
    long double SuperElevacao = 0;  // rate (%)
    long double Desnivel = 0;       // height of the axis above the left edge (m)
    long double Ls1 = 0, Ls2 = 0;
    long double ProgCurvaAnterior = 0, ProgCurvaSeguinte = 0, ProgInicioCurva = 0, ProgFimCurva = 0;
    std::string Texto;
    std::string Giro;  // rotation letter of the template
    // A curve whose run overlaps its neighbour's is joined to it: between the end of
    // one full superelevation and the start of the other the crossfall passes
    // linearly from one to the other. On a joined end: the neighbour's full crossfall
    // of the left side and where its full superelevation ends (before) or begins (after).
    bool JoinedBefore = false, JoinedAfter = false;
    long double LeftFullBefore = 0, FullEndBefore = 0;
    long double LeftFullAfter = 0, FullStartAfter = 0;
    bool HasDiagram() const { return SuperElevacao > 0 && PASaida > PAEntrada; }
};

}  // namespace vialtrix
