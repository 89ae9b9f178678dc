/*
 * Dispatches one PIH row to the solver its type text names and returns that solver's result in a
 * variant. Each branch gathers the row's parameters, gives up with an empty optional if one is not
 * read, and passes the values on with the deflection and neighbouring PIHs. Geometry and range
 * checks stay in the solvers, whose refusals travel back as a status inside the solution.
 */
#include "core/geometry/horizontal/PihCurve.h"

#include <array>
#include <string>

#include "core/common/StringGrid.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {

namespace {

// The parameters of the given columns in that order; nothing when one is not read.
template <std::size_t N>
std::optional<std::array<long double, N>> Read(const PihParameterReader& read, const std::array<int, N>& columns) {
    // Values keep the order of `columns`, not of the grid, so callers can ask for cells in the
    // order they want to unpack them.
    std::array<long double, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<long double> v = read(columns[i]);
        if (!v) return std::nullopt;
        values[i] = *v;
    }
    return values;
}

}  // namespace

// Three outcomes need telling apart: an empty optional (unread parameters), `monostate` (nothing
// to solve with) and a solution whose status may still be a refusal.
std::optional<PihCurveSolution> SolvePihCurve(const StringGrid& pihgrid, int row, long double deflection,
                                              const PihNeighbourhood& place, const PihParameterReader& read) {
    const std::string& type = pihgrid.Cell(pih::kCurveType, row);
    if (type == "Curva Circular") {
        const auto v = Read<1>(read, {pih::kParam1});
        if (!v) return std::nullopt;
        return SolveCircularCurve("RAIO", deflection, (*v)[0], place);
    }
    if (type == "Curva de Transição" || type == "Curva de Transição Inversa") {
        const auto v = Read<3>(read, {pih::kParam1, pih::kParam2, pih::kParam3});  // R, Ls1, Ls2
        if (!v) return std::nullopt;
        const auto [R, ls1, ls2] = *v;
        return type == "Curva de Transição" ? SolveTransitionCurve(deflection, R, ls1, ls2, place)
                                            : SolveInverseTransition(deflection, R, ls1, ls2, place);
    }
    if (type == "Curva Circular-Espiral") {
        const auto v = Read<2>(read, {pih::kParam1, pih::kParam3});  // R, the exit spiral's Ls
        if (!v) return std::nullopt;
        // The wrapper keeps this type distinct: a bare TransitionSolution would select the
        // variant's transition alternative.
        return CircularSpiralSolution{SolveCircularSpiral(deflection, (*v)[0], (*v)[1], place)};
    }
    if (type == "Curva Composta (2 Centros)") {
        std::array<std::string, 7> texts;  // R1, R2, D1, D2, Dt, T1, T2 as the panel shows them
        // Read as raw text because an empty cell or "*" means "not given" here, which `read` would
        // report as a failure. The seven columns must stay consecutive.
        for (int i = 0; i < 7; ++i) texts[static_cast<std::size_t>(i)] = pihgrid.Cell(pih::kParam1 + i, row);
        const std::optional<Compound2Values> values = ReadCompound2Values(texts);
        if (!values) return std::nullopt;
        return SolveCompound2Curve(*values, deflection, place);
    }
    if (type == "Curva Composta (3 Centros)") {
        const auto v =
            Read<6>(read, {pih::kParam1, pih::kParam2, pih::kParam3, pih::kParam4, pih::kParam5, pih::kParam6});
        if (!v) return std::nullopt;
        const auto [R1, R2, R3, D1, D2, D3] = *v;
        // The cells hold radii first, the solver takes angles first; swapped arguments would still
        // compile, all being long double.
        return SolveCompound3Curve(D1, D2, D3, R1, R2, R3, deflection, place);
    }
    if (type == "Curva Composta (acesso-tipo)") {
        const auto v = Read<3>(read, {pih::kParam3, pih::kParam1, pih::kParam2});  // the offset p, R1, R2
        if (!v) return std::nullopt;
        const auto [p, R1, R2] = *v;
        return SolveAccessCurve(deflection, p, R1, R2, place);
    }
    if (type == "Curva Reversa") {
        const auto v = Read<1>(read, {pih::kParam1});
        if (!v) return std::nullopt;
        const std::optional<PihNeighbourhood> second = ReadPihNeighbourhood(pihgrid, row + 1);
        if (!second) return std::monostate{};
        return SolveReverseCurve("RAIO", deflection, (*v)[0], place, *second);
    }
    if (type == "Curva Espiral-Espiral") {
        const auto v = Read<2>(read, {pih::kParam1, pih::kParam2});
        if (!v) return std::nullopt;
        // Both parameters are spiral lengths; the solver derives the radius, e.g. 60 and 40 over
        // 0.5 rad give 100 / (2 * 0.5) = 100.
        return SolveSpiralSpiral(deflection, (*v)[0], (*v)[1], place);
    }
    if (type == "Espiral de Entrada" || type == "Espiral de Saida") {
        const auto v = Read<1>(read, {pih::kParam1});
        if (!v) return std::nullopt;
        return type == "Espiral de Entrada" ? SolveEntrySpiral(deflection, (*v)[0], place)
                                            : SolveExitSpiral(deflection, (*v)[0], place);
    }
    if (type == "Clotóide Oval") {
        const auto v =
            Read<6>(read, {pih::kParam1, pih::kParam2, pih::kParam3, pih::kParam4, pih::kParam5, pih::kParam6});
        if (!v) return std::nullopt;
        const auto [te, ae, r1, ao, r2, as] = *v;
        // The cells alternate clothoid parameters and radii, so they are regrouped here. The
        // solver turns a parameter into a length as A²/R: `ae` 100 with `r1` 200 gives 50.
        return SolveOvalClothoid(deflection, {te, r1, r2, ao, ae, as}, place);
    }
    return std::monostate{};
}

}  // namespace vialtrix
