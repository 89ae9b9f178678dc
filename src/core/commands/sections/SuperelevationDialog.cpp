/*
 * Turns one curve into texts ready for display, drawn from its segrid row, the matching PIH row,
 * the key points of the curves and the project settings. Table cells are mostly passed on as the
 * text they hold, while stations and the deflection are formatted here. The key points are indexed
 * from the stations table again at each call, so they follow its present rows.
 */
#include "core/commands/sections/SuperelevationDialog.h"

#include <vector>

#include "core/common/Angles.h"
#include "core/common/NumberText.h"
#include "core/project/Project.h"
#include "core/sections/CurveKeyPoints.h"
#include "core/tables/PihColumns.h"
#include "core/tables/SuperelevationColumns.h"

namespace vialtrix {

namespace {

std::string Progressiva(long double p) { return FormatRealField(p, 15, 0, 3); }

// The transition length shown: the smaller spiral of the curve, as its cell holds
// it; "*" for a curve without spirals.
std::string TransitionLength(const StringGrid& pih, int row) {
    const std::string type = Trim(pih.Cell(pih::kCurveType, row));
    // A cell that is not a number loses to the other one, and on a tie the first is shown. With 60
    // and 80 the text of the 60 cell is returned as typed, not reformatted.
    auto smaller = [&](int a, int b) {
        long double x = 0, y = 0;
        const bool hasX = TryStrToFloatDot(pih.Cell(a, row), x), hasY = TryStrToFloatDot(pih.Cell(b, row), y);
        if (!hasX && !hasY) return std::string("*");
        if (!hasX) return pih.Cell(b, row);
        return hasY && x > y ? pih.Cell(b, row) : pih.Cell(a, row);
    };
    // The spiral columns depend on the curve type. A type with a single spiral passes its column
    // twice, which gives that cell, or "*" when it holds no number.
    if (type == "Curva de Transição" || type == "Curva de Transição Inversa") return smaller(12, 13);
    if (type == "Curva Espiral-Espiral") return smaller(11, 12);
    if (type == "Curva Circular-Espiral") return smaller(13, 13);
    if (type == "Espiral de Entrada" || type == "Espiral de Saida") return smaller(11, 11);
    return "*";
}

}  // namespace

SuperelevationDialogData EditSuperelevation(const Project& project, int r) {
    const StringGrid& se = project.segrid;
    const int pih = r + 1;
    const std::vector<CurveKeyPoints> keys = IndexCurveKeyPoints(project.estgrid, project.pihgrid.RowCount());
    auto key = [&](int k) {
        // A row outside the index yields default key points, so a missing neighbour needs no test
        // by the callers.
        static const CurveKeyPoints none;
        return k >= 0 && k < static_cast<int>(keys.size()) ? keys[static_cast<size_t>(k)] : none;
    };
    SuperelevationDialogData d;
    auto& f = d.fields;
    f["edSE_TipoCurva"] = se.Cell(se::kCurveType, r);
    f["edSE_Raio"] = se.Cell(se::kRadius, r);
    f["edSE_Comp_Trans"] = TransitionLength(project.pihgrid, pih);
    long double deflection = 0;
    f["edSE_Deflexao"] = TryStrToFloatDot(se.Cell(se::kDeflection, r), deflection)
                             ? Trim(FormatAngleText(DegToDmsNumber(4, deflection), 1, 15))
                             : "";
    // The neighbours bound the room for the transitions: the previous PIH's curve end here, the
    // next one's start below.
    f["edSE_Prog_FimCA"] = Progressiva(key(pih - 1).end);
    f["edSuperElevMax"] = project.settings.editsuperelevperc;
    f["edSE_Raio_min"] = project.settings.editraiomin;
    f["edSE_Prog_IniCP"] = Progressiva(key(pih + 1).start);
    f["edPAEnt"] = se.Cell(se::kPaEntrada, r);
    f["edPNEnt"] = se.Cell(se::kPnEntrada, r);
    f["edIC"] = Progressiva(key(pih).circularStart);
    f["edPNSai"] = se.Cell(se::kPnSaida, r);
    f["edPASai"] = se.Cell(se::kPaSaida, r);
    f["edCTAE"] = se.Cell(se::kCtaEntrada, r);
    f["edCTSE"] = se.Cell(se::kCtsEntrada, r);
    f["edCTSS"] = se.Cell(se::kCtsSaida, r);
    f["edCTAS"] = se.Cell(se::kCtaSaida, r);
    f["edSuperElevCC"] = se.Cell(se::kRate, r);
    f["edSuperElevObs"] = se.Cell(se::kRemark, r);
    // Any status other than "M", an empty one included, shows as calculated.
    d.rgSuperElevCM = Trim(se.Cell(se::kStatus, r)) == "M" ? 1 : 0;
    return d;
}

}  // namespace vialtrix
