#pragma once
// The design cross section of one station: the template in force placed with its
// axis at the grade, its cut and fill slopes run outwards to a surface section, one
// of them chosen per side.
#include <string>
#include <vector>

#include "core/sections/Secao.h"
#include "core/sections/Template.h"

namespace vialtrix {

struct Project;
class Ui;
class ProcessLog;

// The design section of the template `elements` (slot 0 platform, 1/2 left/right
// fill slope, 3/4 left/right cut slope, 5/6 left/right drain) at grade elevation
// `grade` against `surface`. A side that meets the surface nowhere is reported in
// `warnings` (when given) with the station `label`.
TSecao DesignSectionAgainst(const std::vector<TSegs>& elements, long double grade, const TSecao& surface,
                            const std::string& label, ProcessLog* warnings);

// The design section of station `row` against `surface`. In reading mode the
// station's template is brought into force first and the sides are not reported;
// in calculation mode the caller has brought it into force (with superelevation
// and widening). On an error (template, grade) the lines go to the process log,
// `result` is left as it was and the answer is false.
bool BuildDesignSection(Project& project, Ui& ui, int row, const TSecao& surface, TSecao& result, bool readingMode);

}  // namespace vialtrix
