/*
 * Passes the project commands through the shared start-up handler store, so installing them must
 * come before any event fetches them.
 */
#include "core/cadlink/ProjectFollowUps.h"

#include "core/common/StartUpHandlers.h"

namespace vialtrix {

void SetProjectFollowUps(const ProjectFollowUps& commands) { InstallHandlers(commands); }

const ProjectFollowUps& FollowUpProject() {
    return InstalledHandlers<ProjectFollowUps>("The project commands were not handed to the CAD link at start-up.");
}

}  // namespace vialtrix
