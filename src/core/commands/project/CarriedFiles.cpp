/*
 * Derives the path of the culvert report from a project's path and copies the report along when
 * the project takes a new name, so that only a cancelled copy stops the save.
 */
#include "core/commands/project/CarriedFiles.h"

#include "core/common/FileIO.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

std::string CulvertReportPath(const std::string& projectPath) {
    if (projectPath.size() <= 4) return "";
    return projectPath.substr(0, projectPath.size() - 4) + ".rpr";
}

bool CarryCulvertReport(const Project& project, Ui& ui, const std::string& newProjectPath) {
    const std::string from = CulvertReportPath(project.ArquivoProjeto);
    // No report path means nothing to copy, so the save goes on.
    if (from.empty()) return true;
    return CarryFileAlong(ui, from, CulvertReportPath(newProjectPath),
                          {"o relatório de bueiros", "pelo relatório de bueiros do projeto",
                           "Copiando o Relatório de Bueiros . . ."}) !=
           Carried::Cancelled;
}

}  // namespace vialtrix
