#include "core/sections/SectionServices.h"

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

// The cross-section calculations are not built yet: their tables stay as they are.
void FillWideningCurveGrid(Project&) {}
void FillWidthGrid(Project&) {}

}  // namespace vialtrix
