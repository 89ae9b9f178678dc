#pragma once
// The stationer of each curve type (see CurveTypes.h): solves the curve at the
// walk's PIH row, appends the tangent up to it and its own rows to getc.

namespace vialtrix {

struct StationingWalk;

bool StationCircularCurve(StationingWalk& walk);
bool StationTransitionCurve(StationingWalk& walk);
bool StationInverseTransition(StationingWalk& walk);
bool StationCircularSpiral(StationingWalk& walk);
bool StationSpiralSpiral(StationingWalk& walk);
bool StationEntrySpiral(StationingWalk& walk);
bool StationExitSpiral(StationingWalk& walk);
bool StationOvalClothoid(StationingWalk& walk);
bool StationCompound2Curve(StationingWalk& walk);
bool StationCompound3Curve(StationingWalk& walk);
bool StationAccessCurve(StationingWalk& walk);
bool StationReverseCurve(StationingWalk& walk);

}  // namespace vialtrix
