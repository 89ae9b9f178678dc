#pragma once
// The grade line over the drawn profile (every vertical curve as arcs) with, when
// "Desenhar Estaqueamento ao desenhar greide" is ticked, the vertical stationing.
#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

struct Project;
struct ProfileFrame;
class StringGrid;
class DrawingBatch;
class DrawingFrame;

inline constexpr const char* kGradeApplication = "ALINHAMENTOVTMERIVOX";
inline constexpr const char* kVerticalStationingApplication = "ESTAQVERT";

// The bulge of a stretch of the grade inside a vertical curve of signed radius
// `radius`, drawn with exaggeration `e`: tan((Δp / w) / −4) with w = radius / e · k
// and k = |Δz / Δp| · e + 1 (k = 1 on a flat or empty stretch); 0 when w is 0.
long double GradeBulge(long double dp, long double dz, long double radius, long double e);

// The bulge of the grade's stretch from station row `row` of `est` to the next, drawn
// with exaggeration `e`: from the row's vertical radius (column 17) and both rows'
// progressiva and grade elevation; 0 on the last row and on a row without radius.
long double GradeStretchBulge(const StringGrid& est, int row, long double e);

// Adds the vertical stationing (a tick of 5 · TEXTSIZE down from every grade point,
// its label below reading downwards) to the batch, on the stationing's layer.
void AddVerticalStationing(Project& project, DrawingFrame& frame, DrawingBatch& batch, const ProfileFrame& pf);

}  // namespace vialtrix
