/*
 * Fills the CAD link's table of curve follow-ups with three functions; the designated initializers
 * must keep the order in which the struct declares its members.
 */
#include "core/geometry/curves/CurveServices.h"

#include "core/cadlink/CurveFollowUps.h"
#include "core/geometry/curves/Grade.h"
#include "core/geometry/curves/HorizontalCurveTabCommands.h"
#include "core/geometry/curves/VerticalCurveStations.h"

namespace vialtrix {

void InstallCurveFollowUps() {
    SetCurveFollowUps({.FillPihTree = FillPihTree,
                       .UpdateVerticalCurveStations = UpdateVerticalCurveStations,
                       .CalculateGrade = CalculateGrade});
}

}  // namespace vialtrix
