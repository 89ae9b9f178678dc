#pragma once
// What the stationing needs of the cross sections: the superelevation and widening
// tables, the ground sections and the geological levels of the stations.
#include <string>

#include "core/sections/Geology.h"
#include "core/sections/GroundSections.h"
#include "core/sections/ProjectCalculation.h"
#include "core/sections/Superelevation.h"
#include "core/sections/Widening.h"

namespace vialtrix {

struct Project;
class Ui;


}  // namespace vialtrix
