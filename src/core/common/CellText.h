#pragma once
// Numbers written into the station grids and curve fields: the real's general
// text through FormatField (width 15, mode 0), and whether a cell holds one.
#include <cmath>
#include <string>
#include <string_view>

#include "core/common/NumberText.h"

namespace vialtrix {

// A value that is not finite never reaches a cell: it is written as "not given".
inline std::string CellText(long double x, int decimals) {
    if (!std::isfinite(x)) return FormatField("", 15, 0, decimals);
    return FormatField(FormatReal(x), 15, 0, decimals);
}

// A cell holds a value: not blank and not the "*..." of a value not given.
inline bool HoldsValue(std::string_view cell) {
    const std::string_view t = TrimView(cell);
    return !t.empty() && t.front() != '*';
}

}  // namespace vialtrix
