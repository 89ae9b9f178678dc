#pragma once
// The cursor of the CAD drawing window in drawing units, as the profile tracker
// ("Seguir Perfil com Mouse") converts it on every tick: from the cursor's pixel on
// the screen, the window's rectangle and the view variables read when the view last
// changed. Nothing here calls the CAD program.
#include <optional>

#include "cad/CadModel.h"

namespace vialtrix {

// The drawing window and the cursor on the screen, in pixels.
struct TrackerScreen {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int cursorX = 0;
    int cursorY = 0;
    int scrollThumb = 0;  // height of a vertical scroll bar's thumb; 0 without scroll bars
};

// The decoration of the window around its drawing area, in pixels.
struct TrackerMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
// The CAD program's own drawing window (frame and title); our CAD view has none.
inline constexpr TrackerMargins kCadProgramWindowMargins{6, 25, 6, 6};

// The view variables: VIEWSIZE (the view's height in drawing units), VIEWCTR, and
// VSMAX and VSMIN (the virtual screen, whose proportions give the view's width).
struct TrackerView {
    double viewSize = 0;
    CadPoint viewCtr;
    CadPoint vsMax;
    CadPoint vsMin;
};
// Reads them from the document (calls into the CAD program).
TrackerView ReadTrackerView(CadDocument& document);

// Whether the cursor lies over the drawing window (right edge in, bottom edge out).
bool CursorOverWindow(const TrackerScreen& screen);

// The drawing point under the cursor: the view's height spans the drawing area's
// pixel height, its width that height times the virtual screen's proportions.
// Nothing when the view cannot be mapped (no height, a flat virtual screen, a
// window no larger than its decoration).
std::optional<CadPoint> TrackerCursorPoint(const TrackerScreen& screen, const TrackerMargins& margins,
                                           const TrackerView& view);

}  // namespace vialtrix
