#pragma once
// The project file (.prj, also .ali) with its six section files.
#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

// Reads the project file named by ArquivoProjeto into the project. A file that
// cannot be read is reported through `ui` and leaves the open project as it was;
// false then.
bool ReadProjectFile(Project& project, Ui& ui);

// Writes the project under ArquivoProjeto; sets ProjetoSalvo. A failure is
// reported through `ui`, leaves the old file as it was, and gives false.
bool WriteProjectFile(Project& project, Ui& ui);

}  // namespace vialtrix
