#pragma once
// Files that belong with a project file and are found beside it: "Salvar Como" into
// another folder, or under another name, takes a copy of them along.
#include <string>

namespace vialtrix {

struct Project;
class Ui;

enum class Carried { Copied, Left, Cancelled };

// How the messages name a file carried along.
struct CarriedFileNames {
    const char* name;    // "o modelo digital do terreno"
    const char* byName;  // "pelo modelo digital do terreno do projeto"
    const char* status;  // "Copiando o Modelo Digital do Terreno . . ."
};

// Copies `from` to `to` before a project is saved as another file. A file already at
// `to` is asked about (replace it, keep it, or cancel the save); a copy that fails is
// reported and the save goes on (Left).
Carried CarryFileAlong(Ui& ui, const std::string& from, const std::string& to, const CarriedFileNames& names);

// The culvert report of a project: its path less the last four characters, with ".rpr".
std::string CulvertReportPath(const std::string& projectPath);

// Before the project is saved as `newProjectPath`: its culvert report is copied to the
// new project's, so the new project's sheets keep their culverts. False only when the
// designer cancelled.
bool CarryCulvertReport(const Project& project, Ui& ui, const std::string& newProjectPath);

}  // namespace vialtrix
