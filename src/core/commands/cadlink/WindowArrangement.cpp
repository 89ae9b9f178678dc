/*
 * Computes where the main and CAD windows go as plain data, moving nothing itself. The result
 * depends on which side is wanted in front and on one or two monitors; other counts set no
 * positions, only the closing flags.
 */
#include "core/commands/cadlink/WindowArrangement.h"

namespace vialtrix {

namespace {

// Windows placed 4 pixels beyond the top left corner hide their frame there.
constexpr int kFrame = -4;
constexpr int kMainStrip = 320;
constexpr int kCadLeft = 316;  // the main window's strip less its right frame

void TwoMonitors(WindowArrangement& a, int monitor) {
    a.maximiseMainOn = monitor;
    a.floatingTitleBar = 0;
    a.floatingButtons = false;
}

}  // namespace

WindowArrangement ArrangeWindows(const WindowArrangementInput& in) {
    WindowArrangement a;
    const int w = in.screenWidth;
    const int h = in.mainHeight;
    if (in.showCad) {
        // With no CAD attached the untouched defaults are returned, before any flag is set.
        if (!in.cadAttached) return a;
        if (in.monitors == 2) {
            TwoMonitors(a, 0);
        } else if (in.monitors == 1) {
            a.panelWidth = 120;
            a.mainWindow = ScreenRect{kFrame, kFrame, kMainStrip, h};
            // The strip starts at -4 and is 320 wide, so it ends at 316, where the CAD window
            // begins; a 1920 screen leaves it 1604.
            a.cadWindow = ScreenRect{kCadLeft, kFrame, w - kCadLeft, h};
            a.floatingTitleBar = 8;
            a.floatingButtons = true;
        }
        a.bringCadToFront = true;
        a.regenerate = true;
        a.restoreMainWindow = true;
        return a;
    }
    if (in.monitors == 2) {
        TwoMonitors(a, 1);
    } else if (in.monitors == 1) {
        a.panelWidth = 200;
        a.mainWindow = ScreenRect{kFrame, kFrame, w, h};
        a.floatingTitleBar = 0;
        a.floatingButtons = false;
        a.cadWindow = ScreenRect{0, kFrame, w, h};
        a.cadShownWithoutActivation = true;
    }
    // A redraw is requested only when a CAD program is there to do it.
    a.regenerate = in.cadAttached;
    return a;
}

}  // namespace vialtrix
