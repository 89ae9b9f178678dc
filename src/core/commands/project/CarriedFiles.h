#pragma once
// Files that belong with a project file and are found beside it: "Salvar Como" into
// another folder, or under another name, takes a copy of them along.
#include <string>

#include "core/common/FileCarry.h"

namespace vialtrix {

struct Project;
class Ui;

// The culvert report of a project: its path less the last four characters, with ".rpr".
std::string CulvertReportPath(const std::string& projectPath);

// Before the project is saved as `newProjectPath`: its culvert report is copied to the
// new project's, so the new project's sheets keep their culverts. False only when the
// designer cancelled.
bool CarryCulvertReport(const Project& project, Ui& ui, const std::string& newProjectPath);

}  // namespace vialtrix
