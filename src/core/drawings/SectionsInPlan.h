#pragma once
// "Desenhar Seções na Planimetria": the ground or design cross section of every
// station drawn across the alignment in plan, on a layer that is cleared first.
#include <vector>

#include "core/drawings/DrawingXY.h"
#include "core/sections/Secao.h"

namespace vialtrix {

struct Project;
class Ui;

// The plan polyline of a section (Este, Norte of points 1 … NumPontos); empty when
// the section has fewer than two points.
std::vector<tPt> SectionPlanPolyline(const TSecao& section);

// Draws the sections of `SecoesProjeto` when "Seções na Planimetria" is on
// "Projeto", else of `SecoesPrimitivo`. A station without a drawable section is
// named in the process log and skipped.
void DrawSectionsInPlan(Project& project, Ui& ui);

}  // namespace vialtrix
