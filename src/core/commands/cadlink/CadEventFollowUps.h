#pragma once
// The commands that the CAD program's events run and that stand above the CAD link:
// an edited PIH polyline rebuilds the PIH tree of "Curvas Horizontais"; an edited
// PIV polyline places the vertical key points again and recomputes the grade; a
// save of the linked drawing saves the project. The curve commands attach to the
// CAD program and zoom it, and the project's file commands open the linked drawing:
// they stand on the CAD link, so the program hands them in once at start-up (`InstallFollowUps`,
// core/drawings/DrawingServices.h).
namespace vialtrix {

struct Project;
class Ui;

struct CadEventFollowUps {
    void (*FillPihTree)(Project&) = nullptr;  // the PIH tree from the PIH table
    // The key-point stations of the PIV in pivgrid row `pivRow`.
    void (*UpdateVerticalCurveStations)(Project&, Ui&, int pivRow) = nullptr;
    bool (*CalculateGrade)(Project&, Ui&) = nullptr;    // the grade of every station; false when aborted
    bool (*WriteProjectFile)(Project&, Ui&) = nullptr;  // the project and its section files
};

void SetCadEventFollowUps(const CadEventFollowUps& commands);
// The commands handed in; a CAD event that asks before the program handed them in
// throws std::logic_error.
const CadEventFollowUps& FollowUpCadEvents();

}  // namespace vialtrix
