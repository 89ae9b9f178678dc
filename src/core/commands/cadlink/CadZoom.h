#pragma once
// Zooming the CAD view onto what the designer is editing.
#include <array>
#include <optional>
#include <string>

#include "cad/CadModel.h"

namespace vialtrix {

struct Project;
struct ProfileTracker;
class Ui;

// The elevation a station's profile zoom centres on: its grade, or its ground when
// the grade cell is blank or holds no elevation ("*..."); nothing when neither
// cell holds one.
std::optional<long double> ProfileZoomElevation(const std::string& ground, const std::string& grade);

// A station row selected in the stations table (row 0 is the titles): with
// `zpla` down, the CAD view is centred on the station's (Este, Norte) at the
// height of "Zoom no Traçado" (`Edit20`). Nothing when its Norte or Este is empty.
// A cell or height that is not a number throws ConversionError.
// With `zper` down the drawn profile is centred on the station at its grade (its
// ground when the grade holds none) at the height of "Zoom no Perfil" (`Edit21`),
// the reference profile located first; a running tracker then reads the view.
void ZoomToStation(Project& project, Ui& ui, int row, bool zpla, bool zper = false, ProfileTracker* tracker = nullptr);

// The zoom window onto a PIV at drawing point (x, y) of a profile drawn with
// exaggeration e: with a parabola (L1, L2, grades in percent) from its PCV to its PTV
// widened by 10 %, else 50 either side at the PIV's height; never narrower than
// `minimum` ("Zoom Mínimo").
struct ZoomWindowCorners {
    CadPoint lowerLeft;
    CadPoint upperRight;
};
ZoomWindowCorners VerticalCurveZoomWindow(long double x, long double y, long double e,
                                          std::optional<std::array<long double, 4>> curve, long double minimum);

// Centres the attached CAD program's view on a plan point with the given height
// (zoomcenter): version 14 through the active drawing's viewport, later versions
// through the application; nothing without an attached CAD program of version 14
// or later. A failed call throws CadError.
void ZoomCadCenter(Project& project, long double este, long double norte, long double height);

}  // namespace vialtrix
