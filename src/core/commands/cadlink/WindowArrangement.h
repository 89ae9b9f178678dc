#pragma once
// "Mostrar AutoCAD": where the main window and the CAD program's window go, on one
// monitor or two, when the button is pressed or released. A pure function of the
// screen and the button; the window applies the result.
#include <optional>

namespace vialtrix {

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct WindowArrangementInput {
    bool showCad = false;      // the button `autocad` is down
    bool cadAttached = false;  // ConnectCad succeeded (asked only when the button is down)
    int monitors = 1;          // NumMonitores
    int screenWidth = 0;       // width of the primary screen
    int mainHeight = 0;        // the main window's current height H
};

struct WindowArrangement {
    // Two monitors: the main window maximised on this monitor (left edge first).
    std::optional<int> maximiseMainOn;
    // One monitor: the main window's and the CAD window's places, and the width of
    // the main window's side panels (`Panel10`, `Panel11`).
    std::optional<ScreenRect> mainWindow;
    std::optional<ScreenRect> cadWindow;
    std::optional<int> panelWidth;
    bool cadShownWithoutActivation = false;
    // The floating panels' title bar and buttons (ArrangeFloatingWindows).
    std::optional<int> floatingTitleBar;
    bool floatingButtons = false;
    bool bringCadToFront = false;
    bool regenerate = false;  // the active drawing's regen (needs an attached CAD program)
    bool restoreMainWindow = false;
};

// Pressed and attached: two monitors put the main window on monitor 0, one monitor
// puts it in a 320-pixel strip at the left with the CAD window beside it; then the
// CAD window comes forward and its drawing is regenerated. Released: two monitors
// put the main window on monitor 1, one monitor gives both windows the whole width.
// Other monitor counts move no window. Pressed without a CAD program: nothing.
WindowArrangement ArrangeWindows(const WindowArrangementInput& in);

}  // namespace vialtrix
