#pragma once
// The design cross section of one station: the template in force placed with its
// axis at the grade, its cut and fill slopes run outwards to a surface section, one
// of them chosen per side.
#include <string>
#include <vector>

#include "core/sections/Secao.h"
#include "core/sections/Template.h"

namespace vialtrix {

class ProcessLog;

// The design section of the template `elements` (slot 0 platform, 1/2 left/right
// fill slope, 3/4 left/right cut slope, 5/6 left/right drain) at grade elevation
// `grade` against `surface`. A side that meets the surface nowhere is reported in
// `warnings` (when given) with the station `label`.
TSecao DesignSectionAgainst(const std::vector<TSegs>& elements, long double grade, const TSecao& surface,
                            const std::string& label, ProcessLog* warnings);

}  // namespace vialtrix
