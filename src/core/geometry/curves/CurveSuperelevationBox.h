#pragma once
// The curve tab's "SuperElevação/SuperLargura" box: the superelevation rate and the
// widening of the selected circular curve by the design criteria.
#include <string>

namespace vialtrix {

struct Project;

// Fills gbSuper (lbSE, lbLP, lbSL) for a circular curve of the radius text; hides it
// when neither "Super Elevação" nor "Super Largura" is ticked or the radius is not
// above 0.
void ShowCurveSuperelevationWidening(Project& project, const std::string& radius);

}  // namespace vialtrix
