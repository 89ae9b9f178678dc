#pragma once
// The project commands of the main window's file menu.
#include <string>

#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

// "Salvar": writes the project under its name, or asks for one ("Salvar Como").
// False when the dialog was cancelled or the save failed: the project is then
// still unsaved.
bool Salvar(Project& project, Ui& ui);

// "Novo": saves unsaved changes first, then asks for the new project's file name
// and starts an empty project under it with the default configuration. A save
// that was cancelled or failed stops it, so no work is dropped. True when a new
// project was started.
bool Novo(Project& project, Ui& ui);

// Unticks "Super Elevação" and "Super Largura".
void ClearSuperElevWidening(Project& project);

// True when the last four characters of `name`, in upper case, are `extension`
// (".PRJ", ".ALI").
bool HasExtension(const std::string& name, const std::string& extension);

// The main window's caption for the project.
std::string WindowCaption(const Project& project);

}  // namespace vialtrix
