/*
 * Resets the status first, so a log under two lines ends without beep or window.
 */
#include "core/common/ProcessLog.h"

#include "core/common/Ui.h"

namespace vialtrix {

void EndProcess(Ui& ui, bool modal) {
    ui.SetStatusText(0, "");
    ui.SetBusy(false);
    if (ui.Log().LineCount() < 2) return;
    ui.Beep();
    ui.BringToFront();
    ui.ShowProcessLog(modal);
}

}  // namespace vialtrix
