/*
 * Maps a screen pixel to a drawing point by scaling its offset from the centre of the drawing
 * area. ReadTrackerView takes the snapshot from the CAD program; the other functions are pure
 * arithmetic on it and can run on every tick.
 */
#include "core/commands/cadlink/TrackerView.h"

#include <cmath>
#include <variant>

namespace vialtrix {

TrackerView ReadTrackerView(CadDocument& document) {
    TrackerView view;
    view.viewSize = std::get<double>(document.GetVariable("VIEWSIZE"));
    view.viewCtr = std::get<CadPoint>(document.GetVariable("VIEWCTR"));
    view.vsMax = std::get<CadPoint>(document.GetVariable("VSMAX"));
    view.vsMin = std::get<CadPoint>(document.GetVariable("VSMIN"));
    return view;
}

bool CursorOverWindow(const TrackerScreen& s) {
    return s.cursorX >= s.left && s.cursorX <= s.right && s.cursorY >= s.top && s.cursorY < s.bottom;
}

std::optional<CadPoint> TrackerCursorPoint(const TrackerScreen& s, const TrackerMargins& m, const TrackerView& view) {
    // The drawing area's size and centre in pixels; the centre lies half a pixel
    // left of and below the middle, as the drawing window places it.
    const double w = s.right - s.left - s.scrollThumb - (m.left + m.right);
    const double h = s.bottom - s.top - s.scrollThumb - (m.top + m.bottom);
    // For a 200 by 100 area, view height 50 and a virtual screen twice as wide as high, pixel
    // (100, 50) lies 0.5 from each centre line and maps to 0.25 right of and above VIEWCTR.
    const double hx = (w - 1) / 2;
    const double hy = (h + 1) / 2;
    const double px = s.cursorX - s.left - m.left;
    const double py = s.cursorY - s.top - m.top;
    const double dX = view.vsMax.x - view.vsMin.x;
    const double dY = view.vsMax.y - view.vsMin.y;
    // Must precede the divisions by w, h and dY below.
    if (w <= 0 || h <= 0 || dY == 0 || !(view.viewSize > 0)) return std::nullopt;
    const double x = view.viewCtr.x + (px - hx) * (view.viewSize * dX / dY) / w;
    // Pixels count downwards and drawing Y upwards, hence the reversed difference.
    const double y = view.viewCtr.y + (hy - py) * view.viewSize / h;
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return CadPoint{x, y, 0};
}

}  // namespace vialtrix
