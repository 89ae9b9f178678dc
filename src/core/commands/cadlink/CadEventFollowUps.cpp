/*
 * Holds the table of commands that CAD events call, through the shared start-up handler store; it
 * must be installed before events arrive.
 */
#include "core/commands/cadlink/CadEventFollowUps.h"

#include "core/common/StartUpHandlers.h"

namespace vialtrix {

void SetCadEventFollowUps(const CadEventFollowUps& commands) { InstallHandlers(commands); }

const CadEventFollowUps& FollowUpCadEvents() {
    return InstalledHandlers<CadEventFollowUps>(
        "The commands the CAD program's events run were not handed to the CAD link at start-up.");
}

}  // namespace vialtrix
