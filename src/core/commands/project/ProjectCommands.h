#pragma once
// The project commands of the main window's file menu and its recent-projects
// entries.
#include <string>

#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

// Opens the project file `path`: reads it (a file that is refused or cannot be
// read leaves the open project and its name as they were), then rebuilds the
// spiral curve table, the curve tangent arrays and the per-metre stationing. Every
// way of opening a project (menu, recent entries, command line, the open-project
// request of another process) goes through here. True when the project was read.
bool OpenProject(Project& project, Ui& ui, const std::string& path);

// "Abrir": a project file chosen in the open dialog; unsaved changes are asked
// about first.
bool Abrir(Project& project, Ui& ui);

// "Salvar": writes the project under its name (.prj or .ali), or asks for one
// ("Salvar Como"). False when the dialog was cancelled or the save failed: the
// project is then still unsaved.
bool Salvar(Project& project, Ui& ui);

// "Salvar Como": a name chosen in the save dialog (".prj" added unless it ends
// so) becomes the project's name once the project is written under it.
bool SalvarComo(Project& project, Ui& ui);

// "Quantitativos": saves unsaved changes first; true when the quantities program
// may start with the saved project (ArquivoProjeto).
bool SaveForQuantities(Project& project, Ui& ui);

// "Novo": saves unsaved changes first, then asks for the new project's file name
// and starts an empty project under it with the default configuration; nothing of
// the old project is kept. A save that was cancelled or failed stops it, so no
// work is dropped. True when a new project was started.
bool Novo(Project& project, Ui& ui);

// Entry `index` (0 for "1:" ... 5 for "6:") of the recent projects: the project
// already open does nothing; a missing file is reported; otherwise unsaved
// changes are asked about and the project is opened. True when it was read.
bool OpenRecentProject(Project& project, Ui& ui, int index);

// Asks whether to save unsaved changes before the open project is replaced:
// true to go on (saved, or "Não"), false on "Cancelar" or a failed save.
bool AskToSaveBeforeReplacing(Project& project, Ui& ui, const std::string& caption);

// Unticks "Super Elevação" and "Super Largura".
void ClearSuperElevWidening(Project& project);

// True when the last four characters of `name`, in upper case, are `extension`
// (".PRJ", ".ALI").
bool HasExtension(const std::string& name, const std::string& extension);

// The main window's caption for the project.
std::string WindowCaption(const Project& project);

}  // namespace vialtrix
