#pragma once
// What the stationing needs of the cross sections: the superelevation and widening
// tables, the ground sections and the geological levels of the stations.
#include <string>

#include "core/commands/sections/Geology.h"
#include "core/commands/sections/GroundSections.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/commands/sections/Superelevation.h"
#include "core/commands/sections/Widening.h"

namespace vialtrix {

struct Project;
class Ui;


}  // namespace vialtrix
