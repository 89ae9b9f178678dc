#pragma once
// Station generators of the clothoid spirals: each appends to the work grid `getc`
// the rows of a spiral's key points and of the stations at whole multiples of the
// interval that fall on it. getc keeps one open row at its end, into which the next
// point is written.
#include <string_view>

#include "core/geometry/horizontal/CurveElements.h"

namespace vialtrix {

class StringGrid;

// Modes: "e", "ei", "n", "en" walk `Entry` forward from its TS (azimuth: the back
// tangent); "s", "si", "a", "ea" walk `Exit` back from its ST (azimuth: the forward
// tangent); "o" walks the oval's connecting clothoid, held in `Entry`, from CO to OC
// (azimuth: the tangent at OC; `connectingStartRadius` the radius at CO, `Radius`
// the radius at OC). "ei" and "si" turn the other way (inverse transition). Returns
// the progressiva at the spiral's end; any other mode appends nothing and returns 0.
long double StationsOnSpiral(StringGrid& getc, std::string_view mode, const TransitionElements& elements,
                             long double progressiva, long double interval, long double azimuth, int pih,
                             long double connectingStartRadius = 0);

// Completes the SC (or OC) row left open at `progressiva` and walks the circular arc
// from it to the CS. Mode "i" turns the arc the other way (inverse transition).
long double StationsOnSpiralCircle(StringGrid& getc, std::string_view mode, const TransitionElements& elements,
                                   long double progressiva, long double interval, int pih);

}  // namespace vialtrix
