#pragma once
// The project commands of the main window's file menu.
#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

// "Salvar": writes the project under its name, or asks for one ("Salvar Como").
// False when the dialog was cancelled or the save failed: the project is then
// still unsaved.
bool Salvar(Project& project, Ui& ui);

}  // namespace vialtrix
