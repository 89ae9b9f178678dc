/*
 * Keeps the curve commands in the shared start-up handler store, which must be filled before the
 * first CAD event asks.
 */
#include "core/cadlink/CurveFollowUps.h"

#include "core/common/StartUpHandlers.h"

namespace vialtrix {

void SetCurveFollowUps(const CurveFollowUps& curves) { InstallHandlers(curves); }

const CurveFollowUps& FollowUpCurves() {
    return InstalledHandlers<CurveFollowUps>("The curve commands were not handed to the CAD link at start-up.");
}

}  // namespace vialtrix
