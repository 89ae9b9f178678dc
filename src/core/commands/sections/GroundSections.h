#pragma once
// Ground sections from the terrain model: for every station the section line
// (normal to the alignment) is cut against the triangles, giving the ground
// section, the four layer-bottom sections and the ground elevation at the axis.
#include "core/geometry/terrain/TerrainModel.h"
#include "core/sections/Secao.h"

namespace vialtrix {

struct Project;
class Ui;

// Interpolates the sections of the stations whose progressiva lies in [from, to]
// (to = 0: no upper bound). Without reinterpolateAll, a station whose axis point
// and section azimuth match an existing ground section (1e-4 m, 0.001 degree)
// takes a copy of that station's sections instead. The layer depths come from
// PerfisGeologicos as it stands: callers compute the geology first.
void InterpolateSections(Project& project, Ui& ui, bool reinterpolateAll, long double from, long double to);

// The points of the ground section `s` along its line LinhaInicio-LinhaFim through
// the axis (EixoEste, EixoNorte): both ends, the axis and every distinct crossing
// of a triangle edge (`crossings`, from CrossingsOnLine), ordered by offset; no
// elevations yet.
void BuildGroundSectionPoints(const std::vector<EdgeCrossing>& crossings, long double widthLeft, long double widthRight,
                              TSecao& s);
// The elevation of every point of `s` (and of the axis, entry 0) from the listed
// triangle that holds it; points outside every listed triangle are dropped.
void InterpolateGroundElevations(const TriangleList& triangles, const TDelaunay& model, TSecao& s);

// "Selecionar" beside the terrain model file: a chosen file in the project's
// folder is named without its folder.
void Button3Click(Project& project, Ui& ui);
// The terrain model file name changed.
void Edit15Change(Project& project);

}  // namespace vialtrix
