#pragma once
// What the stationing needs of the cross sections: the superelevation and widening
// tables, the ground sections and the geological levels of the stations.
#include <string>

#include "core/sections/commands/Geology.h"
#include "core/sections/commands/GroundSections.h"
#include "core/sections/commands/ProjectCalculation.h"
#include "core/sections/commands/Superelevation.h"
#include "core/sections/commands/Widening.h"

namespace vialtrix {

struct Project;
class Ui;


}  // namespace vialtrix
