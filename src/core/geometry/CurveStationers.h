#pragma once
// The stationer of each curve type (see CurveTypes.h): solves the curve at the
// walk's PIH row, appends the tangent up to it and its own rows to getc.

namespace vialtrix {

struct StationingWalk;

bool StationCircularCurve(StationingWalk& walk);

}  // namespace vialtrix
