#include "core/commands/curves/CurveSuperelevationBox.h"

#include <cmath>

#include "core/common/NumberText.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "core/tables/WideningColumns.h"

namespace vialtrix {

namespace {

static_assert(se::kPih == widening::kPih);
constexpr const char* kNotCalculated = "Não Calculado";

// Cell `col` of the curve table's row for the PIH of `pihRow` as a number with 2
// decimals and its unit; "Não Calculado" when the row is missing, belongs to another
// PIH (the PIH table changed since), or holds no number there.
std::string CurveCell(const StringGrid& curves, int col, int pihRow, const char* unit) {
    const int r = pihRow - 1;
    long double v = 0;
    if (r < 1 || r >= curves.RowCount() || Trim(curves.Cell(se::kPih, r)) != std::to_string(pihRow) ||
        !TryStrToFloatDot(curves.Cell(col, r), v) || !std::isfinite(v))
        return kNotCalculated;
    return Trim(FormatRealField(v, 15, 0, 2)) + unit;
}

}  // namespace

CurveSuperelevationBox CurveSuperelevationWidening(const Project& project, int pihRow) {
    CurveSuperelevationBox box;
    const StringGrid& pihs = project.pihgrid;
    if (pihRow < 2 || pihRow > pihs.RowCount() - 2 || Trim(pihs.Cell(pih::kCurveType, pihRow)).empty()) return box;
    box.visible = true;
    box.lbSE = CurveCell(project.segrid, se::kRate, pihRow, " %");
    box.lbSL = CurveCell(project.slgrid, widening::kWidening, pihRow, " m");
    long double LB = 0;
    if (TryStrToFloatDot(project.settings.editlarguratotaldapistapadrao, LB) && std::isfinite(LB))
        box.lbLP = Trim(FormatRealField(LB, 15, 0, 2)) + " m";
    return box;
}

}  // namespace vialtrix
