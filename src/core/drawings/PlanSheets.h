#pragma once
// The plan strip of the plan-and-profile sheets, drawn into the same batch as the
// profile half, below the window the profile left in `SheetState::ProfileWindowTopY`.
namespace vialtrix {

struct Project;
class Ui;
class DrawingBatch;

// The plan strips of every sheet from the first sheet's corner (x0, y0). Its
// linework, PIH marks, stations, north arrow and grid are not built yet: the
// sheets carry their profile half only.
void DrawPlanSheets(Project& project, Ui& ui, DrawingBatch& batch, long double x0, long double y0);

}  // namespace vialtrix
