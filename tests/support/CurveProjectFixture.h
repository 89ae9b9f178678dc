#pragma once
// A small project with one circular curve for the superelevation and widening tests:
// stations every 10 m from 800 to 1400, the PC at 1000 and the PT at 1200 of a curve
// at PIH 2, design speed 80 km/h, minimum radius 230 m, maximum superelevation 8 %,
// and a 7 m crowned template (2 % each side, rotation about the axis).
#include <string>

#include "core/project/Project.h"

namespace vialtrix::test {

// The text of a template file: platform -half .. half with the edges `drop` below
// the axis, model 1, rotation letter `letter`, slopes hanging on the edges.
std::string CrownedTpoText(long double half, long double drop, const std::string& letter);

// The project; `rightTurn` sets the sign of the deflection at PIH 2. The template
// "CROWN" is written into `folder`.
Project CircularCurveProject(const std::string& folder, const std::string& radius, bool rightTurn = true);

}  // namespace vialtrix::test
