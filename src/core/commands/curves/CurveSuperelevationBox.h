#pragma once
// The curve tab's "SuperElevação/SuperLargura" box: the superelevation rate and the
// widening that the last calculations gave the selected curve.
#include <string>

namespace vialtrix {

struct Project;

struct CurveSuperelevationBox {
    bool visible = false;
    std::string lbSE;  // "Super Elevação na Circular": the curve's rate, "8.00 %"
    std::string lbLP;  // "Largura da Pista (norma)": the design criteria's platform width, "7.00 m"
    std::string lbSL;  // "Super Largura  na Circular": the curve's widening, "0.30 m"
};

// The box for the PIH of `pihRow`: shown for an interior PIH that carries a curve,
// with the rate of its row in the superelevation table and the widening of its row in
// the widening table, "Não Calculado" where that table holds no number for it.
CurveSuperelevationBox CurveSuperelevationWidening(const Project& project, int pihRow);

}  // namespace vialtrix
