#pragma once
// The project follows the CAD program: reactions to its events (an edited PIH or
// PIV polyline, a drawing opened or saved) and the links that find the project's
// polylines in the drawing again. They run when the CAD program hands its queued
// events out, never while a command of either program runs.
#include <string>

#include "cad/CadModel.h"

namespace vialtrix {

struct Project;
class Ui;

// The PIH polyline was edited: the PIH table follows, then the automatic processes
// that are ticked (stationing and the alignment drawing, the ground profile, grade,
// grade drawing and design). A failure logs "Erro ao atualizar PIHS!"; a polyline
// that is gone changes nothing.
void pihevModified(Project& project, Ui& ui, const CadEntityPtr& entity);
// The PIV polyline was edited: the PIV table follows, then (with "Greide") the
// vertical stations, grade, grade drawing and design.
void pivevModified(Project& project, Ui& ui, const CadEntityPtr& entity);

// Finds this project's PIH (PIV) polyline in the active drawing by its extended
// data and attaches its sink.
void RelinkPihPolyline(Project& project, Ui& ui);
void RelinkPivPolyline(Project& project, Ui& ui);

// The CAD program opened a drawing; and the menu "Conectar Reação do AutoCAD": the
// polylines are linked again and the reference profile is to be found again.
void aaev1EndOpen(Project& project, Ui& ui);
void ConectarReaodoAutoCAD1Click(Project& project, Ui& ui);

// The CAD program saved a drawing: a first save names the linked drawing, and a
// save of the linked drawing saves the project.
void adev1EndSave(Project& project, Ui& ui, const std::string& fileName);

// An error escaped a command: every CAD event sink is detached.
void EurekaLog1ExceptionNotify(Project& project);

}  // namespace vialtrix
