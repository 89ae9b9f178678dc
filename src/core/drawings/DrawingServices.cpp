#include "core/drawings/DrawingServices.h"

#include "core/drawings/LinkedPolylines.h"
#include "core/drawings/ProfileDrawing.h"
#include "core/project/DrawingFollowUps.h"

namespace vialtrix {

void InstallDrawingFollowUps() {
    SetDrawingFollowUps({.DrawAlignment = DrawAlignment,
                         .DrawGrade = DrawGrade,
                         .redperfClick = redperfClick,
                         .DrawPihs = DrawPihs,
                         .DrawPivs = DrawPivs});
}

}  // namespace vialtrix
