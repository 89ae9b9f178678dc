#include "core/drawings/DrawingServices.h"

#include "core/cadlink/ProjectFollowUps.h"
#include "core/drawings/LinkedPolylines.h"
#include "core/drawings/ProfileDrawing.h"
#include "core/project/DrawingFollowUps.h"
#include "core/project/commands/ProjectFile.h"

namespace vialtrix {

void InstallDrawingFollowUps() {
    SetDrawingFollowUps({.DrawAlignment = DrawAlignment,
                         .DrawGrade = DrawGrade,
                         .redperfClick = redperfClick,
                         .DrawPihs = DrawPihs,
                         .DrawPivs = DrawPivs});
    SetProjectFollowUps({.WriteProjectFile = WriteProjectFile});
}

}  // namespace vialtrix
