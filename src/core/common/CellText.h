#pragma once
// Numbers written into the station grids and curve fields: the real's general
// text through FormatField (width 15, mode 0).
#include <cmath>
#include <string>

#include "core/common/NumberText.h"

namespace vialtrix {

// A value that is not finite never reaches a cell: it is written as "not given".
inline std::string CellText(long double x, int decimals) {
    if (!std::isfinite(x)) return FormatField("", 15, 0, decimals);
    return FormatField(FormatReal(x), 15, 0, decimals);
}

}  // namespace vialtrix
