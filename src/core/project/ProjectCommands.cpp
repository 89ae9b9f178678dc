/*
 * Starts, saves and captions projects for the main window. Novo gives up before touching the grids
 * if the pending save fails or no name is chosen. After that it empties the project, loads the
 * default configuration over it and marks the result as saved.
 */
#include "core/project/ProjectCommands.h"

#include <algorithm>
#include <cctype>

#include "core/common/Version.h"
#include "core/project/EnabledStates.h"
#include "core/project/ProjectConfig.h"
#include "core/project/ProjectFile.h"
#include "core/project/ProjectTables.h"

namespace vialtrix {

bool Salvar(Project& project, Ui& ui) { return WriteProjectFile(project, ui); }

// The tail is upper-cased but `extension` is not, so callers must pass four upper-case characters:
// "a.PrJ" matches ".PRJ", never ".prj".
bool HasExtension(const std::string& name, const std::string& extension) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::toupper(c); });
    return tail == extension;
}

void ClearSuperElevWidening(Project& project) {
    project.settings.checkelevacao = false;
    project.settings.checklargura = false;
}

bool Novo(Project& project, Ui& ui) {
    if (!project.ProjetoSalvo && !Salvar(project, ui)) return false;
    const auto chosen = ui.ChooseSaveFile("Arquivo de Alinhamento", "Arquivos de Projeto|*.prj", "");
    if (!chosen) {
        ClearSuperElevWidening(project);
        return false;
    }
    std::string name = *chosen;
    if (!HasExtension(name, ".PRJ")) name += ".prj";
    ClearAlignmentGrids(project);
    project.ArquivoProjeto = name;
    ClearProject(project);
    EnableProjectTabs(project, true);
    LoadDefaultProjectConfig(project, ui);
    // Set after ClearProject, which can mark the project unsaved when it empties Edit59.
    project.ProjetoSalvo = true;
    // Repeated after the configuration is loaded, because its PROCE line can tick both boxes
    // again.
    ClearSuperElevWidening(project);
    return true;
}

std::string WindowCaption(const Project& project) {
    std::string caption = "Módulo de Vialtrix " + FileVersionText();
    if (ProjectIsNamed(project)) caption += " - Arquivo: " + project.ArquivoProjeto;
    return caption;
}

}  // namespace vialtrix
