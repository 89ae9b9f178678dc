#pragma once
// The PIH and PIV polylines: made directly in the CAD drawing (not through the
// transfer file) so that their entity is at hand for its events sink, and linked to
// the project by their extended data. Each drawing replaces the previous polyline of
// this project and leaves its layer active.
#include "core/commands/cadlink/CadPolylineSinks.h"

namespace vialtrix {

struct Project;
class Ui;

// "Desenhar PIHs": the PIH polygon (Este, Norte of every PIH row) on the layer of
// Edit5 / Edit8, extended data the application and the project file.
void DrawPihs(Project& project, Ui& ui);

// "Desenhar PIVs": the PIV polygon (progressiva, elevation of every PIV row) in the
// frame of the reference profile, located first (the user may pick it), on the
// layer of Edit18 / Edit19.
void DrawPivs(Project& project, Ui& ui);

}  // namespace vialtrix
