#pragma once
// "Desenhar Planta e Perfil": the plan-and-profile sheets. This file holds the
// command (its checks, its layers, its transfer file), the sizing of the profile
// window that follows the scale and format settings, and the profile half of
// every sheet: the band table under the profile, the grid and elevation labels,
// the ground, the geological layers, the grade with its vertical curves, the
// band texts, the PIVs with their curve data and the culverts.
#include "core/reports/ReportContent.h"

namespace vialtrix {

struct Project;
class Ui;

// The button "Desenhar Planta e Perfil": scales and sheet size, every station
// checked (a box names the first that cannot be drawn), the second axis, then the
// drawing.
void dppClick(Project& project, Ui& ui, const ReportClock& clock = SystemReportClock());

// "Altura Total" (ppatp) and "Comprimento Total" (ppctp) from the scales, the text
// size and the format: the change handlers of dehp, devp, cbfp and dcbbp. A scale
// or text size that is not a positive number leaves both as they are; a format
// that cannot be loaded says why and leaves them too.
void SizeProfileWindow(Project& project, Ui& ui);

}  // namespace vialtrix
