#include "core/project/ProjectCommands.h"

#include "core/project/ProjectFile.h"

namespace vialtrix {

bool Salvar(Project& project, Ui& ui) { return WriteProjectFile(project, ui); }

}  // namespace vialtrix
