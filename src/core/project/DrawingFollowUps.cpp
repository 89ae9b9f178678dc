/*
 * Keeps one installed set of drawing callbacks; SetDrawingFollowUps must run before a command
 * calls FollowUpDrawings.
 */
#include "core/project/DrawingFollowUps.h"

#include "core/common/StartUpHandlers.h"

namespace vialtrix {

void SetDrawingFollowUps(const DrawingFollowUps& drawings) { InstallHandlers(drawings); }

const DrawingFollowUps& FollowUpDrawings() {
    return InstalledHandlers<DrawingFollowUps>("The drawings were not handed to the commands at start-up.");
}

}  // namespace vialtrix
