#pragma once
// Steps of the geometric design that the stationing runs after it rebuilt the
// stations table.
namespace vialtrix {

struct Project;

// The table of the alignment's spiral curves.
void LoadSpiralCurves(Project& project);
// The per-metre points of the spiral curves, one record per station row.
void BuildMetreStationing(Project& project);

}  // namespace vialtrix
