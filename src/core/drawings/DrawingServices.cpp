#include "core/drawings/DrawingServices.h"

#include "core/cadlink/CadEventFollowUps.h"
#include "core/drawings/LinkedPolylines.h"
#include "core/drawings/ProfileDrawing.h"
#include "core/geometry/curves/Grade.h"
#include "core/geometry/curves/HorizontalCurveTabCommands.h"
#include "core/geometry/curves/VerticalCurveStations.h"
#include "core/project/DrawingFollowUps.h"
#include "core/project/commands/ProjectFile.h"

namespace vialtrix {

void InstallFollowUps() {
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
