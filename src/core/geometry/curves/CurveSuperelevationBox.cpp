/*
 * Turns a radius text and the project settings into the texts of the curve tab's superelevation
 * box. The rate and the widening come from the sections commands; the results go into the tab's
 * `fields` map first and are copied from there to its label members, so the copy has to stay last.
 */
#include "core/geometry/curves/CurveSuperelevationBox.h"

#include <cmath>

#include "core/common/NumberText.h"
#include "core/project/Project.h"
#include "core/sections/commands/Superelevation.h"
#include "core/sections/commands/Widening.h"

namespace vialtrix {

namespace {
// A setting that does not read, or reads as infinite or NaN, enters the formulas as 0.
long double Setting(const std::string& text) {
    long double v = 0;
    return TryStrToFloatDot(text, v) && std::isfinite(v) ? v : 0;
}
std::string Shown(long double v, int decimals) { return FormatRealField(v, 15, 0, decimals); }
}  // namespace

void ShowCurveSuperelevationWidening(Project& project, const std::string& radius) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    const Settings& s = project.settings;
    long double R = 0;
    // `!(R > 0)` also turns away NaN, which `R <= 0` would let through.
    if ((!s.checkelevacao && !s.checklargura) || !TryStrToFloatDot(radius, R) || !(R > 0)) {
        tab.gbSuperVisible = false;
        return;
    }
    tab.gbSuperVisible = true;
    const long double V = Setting(s.editvelocdiret);
    tab.fields["lbSE"] = "Não Calculado";
    if (s.checkelevacao)
        tab.fields["lbSE"] =
            Shown(SuperelevationRate(R, Setting(s.editsuperelevperc), V, Setting(s.editraiomin)), 2) + " %";
    tab.fields["lbSL"] = "Não Calculado";
    if (s.checklargura) {
        const long double LB = Setting(s.editlarguratotaldapistapadrao);
        const long double w = WideningFormula(LB, V, R, Setting(s.editbalancodireito), Setting(s.editdistanciaeixo),
                                              Setting(s.editlargurafisica));
        tab.fields["lbLP"] = Shown(LB, 2) + " m";
        tab.fields["lbSL"] = Shown(w, 2) + " m";
    }
    tab.lbSE = tab.fields["lbSE"];
    tab.lbLP = tab.fields["lbLP"];
    tab.lbSL = tab.fields["lbSL"];
}

}  // namespace vialtrix
