#pragma once
// Steps of the geometric design that the stationing runs after it rebuilt the
// stations table.
namespace vialtrix {

struct Project;
class Ui;

// The table of the alignment's spiral curves, placed on the stations table. False
// when a curve's TS or ST is not there (the message box says so); the others are
// placed all the same.
bool LoadSpiralCurves(Project& project, Ui& ui);
// The per-metre points of the spiral curves, one record per station row.
void BuildMetreStationing(Project& project);

}  // namespace vialtrix
