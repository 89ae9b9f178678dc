#pragma once
// The curve commands that the CAD program's events run.
namespace vialtrix {

// Hands the curve commands that an edited PIH or PIV polyline runs (the PIH tree,
// the vertical key points, the grade) to the CAD link; every program that lets the
// CAD program's events reach the project calls it once at start-up.
void InstallCurveFollowUps();

}  // namespace vialtrix
