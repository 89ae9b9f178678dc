#pragma once
// Drawing commands that the geometric design runs after it recomputed the alignment
// or the grade. They draw into the CAD program, so they first attach to it.
namespace vialtrix {

struct Project;
class Ui;

// Redraws the horizontal alignment (mode 0: in plan).
void DrawAlignment(Project& project, Ui& ui, int mode);
// Redraws the grade line over the profile (mode 0).
void DrawGrade(Project& project, Ui& ui, int mode);

// Hands the commands over the project what their layer cannot call itself: the
// drawings that follow an edit (the alignment, the grade, the ground profile, the
// PIH and PIV polylines), and to the CAD program's events the project's save and
// the curve commands an edited PIH or PIV polyline runs (the PIH tree, the vertical
// key points, the grade). Every program that runs those commands calls it once at
// start-up.
void InstallFollowUps();

}  // namespace vialtrix
