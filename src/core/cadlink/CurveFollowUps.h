#pragma once
// The curve commands that the CAD program's events run: an edited PIH polyline
// rebuilds the PIH tree of "Curvas Horizontais"; an edited PIV polyline places the
// vertical key points again and recomputes the grade. The curve commands stand on
// the CAD link (they attach to the CAD program and zoom it), so the program hands
// them in once at start-up (`InstallFollowUps`, core/drawings/DrawingServices.h).
namespace vialtrix {

struct Project;
class Ui;

struct CurveFollowUps {
    void (*FillPihTree)(Project&) = nullptr;  // the PIH tree from the PIH table
    // The key-point stations of the PIV in pivgrid row `pivRow`.
    void (*UpdateVerticalCurveStations)(Project&, Ui&, int pivRow) = nullptr;
    bool (*CalculateGrade)(Project&, Ui&) = nullptr;  // the grade of every station; false when aborted
};

void SetCurveFollowUps(const CurveFollowUps& curves);
// The curve commands handed in; a CAD event that asks before the program handed
// them in throws std::logic_error.
const CurveFollowUps& FollowUpCurves();

}  // namespace vialtrix
