/*
 * Fills two tables of callbacks so that code in other layers can start the drawings and curve
 * commands without calling them by name; nothing is drawn here.
 */
#include "core/drawings/DrawingServices.h"

#include "core/commands/cadlink/CadEventFollowUps.h"
#include "core/drawings/LinkedPolylines.h"
#include "core/drawings/ProfileDrawing.h"
#include "core/commands/curves/Grade.h"
#include "core/commands/curves/HorizontalCurveTabCommands.h"
#include "core/commands/curves/VerticalCurveStations.h"
#include "core/project/DrawingFollowUps.h"
#include "core/commands/project/ProjectFile.h"

namespace vialtrix {

void InstallFollowUps() {
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new entry goes at its declared place.
    SetDrawingFollowUps({.DrawAlignment = DrawAlignment,
                         .DrawGrade = DrawGrade,
                         .redperfClick = redperfClick,
                         .DrawPihs = DrawPihs,
                         .DrawPivs = DrawPivs});
    SetCadEventFollowUps({.FillPihTree = FillPihTree,
                          .UpdateVerticalCurveStations = UpdateVerticalCurveStations,
                          .CalculateGrade = CalculateGrade,
                          .WriteProjectFile = WriteProjectFile});
}

}  // namespace vialtrix
