#include "core/sections/CurveRadius.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {

namespace {

// The smallest positive number among the cells; 0 when none.
long double SmallestOf(const StringGrid& g, int row, std::initializer_list<int> cols) {
    long double best = 0;
    for (int c : cols) {
        long double v = 0;
        if (TryStrToFloatDot(g.Cell(c, row), v) && std::isfinite(v) && v > 0 && (best == 0 || v < best)) best = v;
    }
    return best;
}

// Ls / (2θ), the radius at the end of a spiral of length Ls turning θ radians.
long double SpiralEndRadius(long double Ls, long double thetaDegrees) {
    const long double theta = DegToRad(std::fabs(thetaDegrees));
    return Ls > 0 && theta > 0 ? Ls / (2 * theta) : 0;
}

}  // namespace

long double SmallestCurveRadius(const StringGrid& pihgrid, int row, long double deflection) {
    const std::string type = Trim(pihgrid.Cell(pih::kCurveType, row));
    if (type == "Curva Composta (2 Centros)" || type == "Curva Composta (acesso-tipo)")
        return SmallestOf(pihgrid, row, {pih::kParam1, pih::kParam2});
    if (type == "Curva Composta (3 Centros)")
        return SmallestOf(pihgrid, row, {pih::kParam1, pih::kParam2, pih::kParam3});
    if (type == "Clotóide Oval") return SmallestOf(pihgrid, row, {pih::kParam3, pih::kParam5});
    if (type == "Curva Espiral-Espiral") {
        // Two spirals meeting at the middle: each takes its share of the deflection
        // in proportion to its length (equal spirals half each).
        const long double r = SmallestOf(pihgrid, row, {pih::kParam3, pih::kParam4});
        if (r > 0) return r;
        const long double ls1 = SmallestOf(pihgrid, row, {pih::kParam1}),
                          ls2 = SmallestOf(pihgrid, row, {pih::kParam2});
        if (ls1 + ls2 <= 0) return 0;
        return SpiralEndRadius(ls1, deflection * ls1 / (ls1 + ls2));
    }
    if (type == "Espiral de Entrada" || type == "Espiral de Saida")
        return SpiralEndRadius(SmallestOf(pihgrid, row, {pih::kParam1}), deflection);
    if (type.empty()) return 0;
    return SmallestOf(pihgrid, row, {pih::kParam1});  // circular, transition, reverse, circular-spiral
}

}  // namespace vialtrix
