/*
 * Opens, saves, creates and names projects for the main window. The ways of opening shown here end
 * in OpenProject, which reads the file and then rebuilds the data derived from its tables, while
 * saving ends in WriteProjectFile, directly or through the save dialog. The commands share the
 * project's ArquivoProjeto, which names the file to read or write, and its ProjetoSalvo flag,
 * which decides whether a save is needed first. Commands that replace the open project deal with
 * unsaved changes before touching it, and a false result stops the caller.
 */
#include "core/commands/project/ProjectCommands.h"

#include <algorithm>
#include <cctype>

#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/CadReactions.h"
#include "core/common/FileIO.h"
#include "core/common/FileSet.h"
#include "core/common/NumberText.h"
#include "core/common/Version.h"
#include "core/commands/stationing/StationingFollowUps.h"
#include "core/project/EnabledStates.h"
#include "core/project/ProjectConfig.h"
#include "core/project/ProjectTables.h"
#include "core/project/RecentProjects.h"
#include "core/commands/project/CarriedFiles.h"
#include "core/commands/project/ProjectFile.h"
#include "core/commands/project/Startup.h"
#include "core/commands/sections/TerrainCommands.h"
#include "core/commands/project/ProjectFile.h"
#include "core/commands/project/Startup.h"
#include "core/commands/sections/Geology.h"
#include "core/commands/sections/TerrainCommands.h"

namespace vialtrix {

namespace {

const std::string kProjectFilter = "Arquivos de Projeto|*.prj";

// Tangent lengths of a table that the file did not hold: two per PI.
void SizeTangents(std::vector<long double>& tangents, const StringGrid& grid) {
    // The row count includes the heading and the two end points, so 6 rows leave 3 PIs and 6
    // tangents. The test for more than 2 rows keeps the subtraction from going negative before the
    // cast to an unsigned size.
    if (tangents.empty() && grid.RowCount() > 2) tangents.assign(static_cast<size_t>(2 * (grid.RowCount() - 3)), 0.0L);
}

// A spiral curve the stations table lacks is reported by the load; the rest goes on,
// so the per-metre table always matches the stations table.
void RebuildAfterOpening(Project& project, Ui& ui) {
    LoadSpiralCurves(project, ui);
    SizeTangents(project.TangentesPIH, project.pihgrid);
    SizeTangents(project.TangentesPIV, project.pivgrid);
    BuildMetreStationing(project);
}

// A CAD program above version 14 is attached: its events are linked to the project.
bool CadEventsLinked(const Project& project) {
    return project.AcadParams.Connected && project.AcadParams.MajorVersion > 14;
}

std::string WithProjectExtension(std::string name) {
    // "obra" becomes "obra.prj" and "obra.PRJ" stays as it is, but "obra.ali" becomes
    // "obra.ali.prj".
    if (!HasExtension(name, ".PRJ")) name += ".prj";
    return name;
}

}  // namespace

bool OpenProject(Project& project, Ui& ui, const std::string& path) {
    const std::string previous = project.ArquivoProjeto;
    // ReadProjectFile takes no path of its own, so the name is set before the read and put back if
    // it fails.
    project.ArquivoProjeto = path;
    if (!ReadProjectFile(project, ui)) {
        project.ArquivoProjeto = previous;
        return false;
    }
    RebuildAfterOpening(project, ui);
    if (CadEventsLinked(project)) {
        RelinkPihPolyline(project, ui);
        RelinkPivPolyline(project, ui);
        ConnectCadApplicationEvents(project);
    }
    return true;
}

bool AskToSaveBeforeReplacing(Project& project, Ui& ui, const std::string& caption) {
    StartupServices services;
    // Saving from the question runs Salvar, so a project without a name gets the save dialog there
    // too.
    services.salvar = Salvar;
    return AskToSaveChanges(project, ui, services, caption);
}

// The journal of a save, offered by the dialog, stands for its project: a save killed
// between its renames leaves the journal where the project file should be.
std::string ProjectOfChosenFile(const std::string& chosen) {
    const std::string journal = FileSetJournalPath("");
    // With the ending ".salvando", "obra.prj.salvando" gives "obra.prj". The strict comparison
    // keeps a name that is only the ending from becoming empty.
    if (chosen.size() > journal.size() && chosen.ends_with(journal))
        return chosen.substr(0, chosen.size() - journal.size());
    return chosen;
}

bool Abrir(Project& project, Ui& ui) {
    const auto chosen = ui.ChooseOpenFile("Abrir Projeto",
                                          "Arquivos de Projeto|*.prj|Arquivos de Alinhamento|*.ali|"
                                          "Salvamentos Interrompidos|*.prj.salvando;*.ali.salvando");
    // A cancelled dialog returns before the question about unsaved changes is asked.
    if (!chosen || !AskToSaveBeforeReplacing(project, ui, "Abrir Projeto")) return false;
    return OpenProject(project, ui, ProjectOfChosenFile(*chosen));
}

bool Salvar(Project& project, Ui& ui) {
    // An empty name has neither extension, so a project never named goes to the save dialog.
    if (!HasExtension(project.ArquivoProjeto, ".PRJ") && !HasExtension(project.ArquivoProjeto, ".ALI"))
        return SalvarComo(project, ui);
    CalculateGeologicalLevels(project, ui);
    return WriteProjectFile(project, ui);
}

bool SalvarComo(Project& project, Ui& ui) {
    const auto chosen = ui.ChooseSaveFile("Salvar Projeto", kProjectFilter, project.ArquivoProjeto);
    if (!chosen) return false;
    if (Trim(*chosen).empty()) {
        ui.ErrorBox("ERRO", "Nome de Arquivo inválido.");
        return false;
    }
    const std::string name = WithProjectExtension(*chosen);
    // The dialog confirmed the name it was given; a name completed here is asked about.
    if (name != *chosen && FileExists(name) &&
        ui.Ask("Salvar Como", "O arquivo " + name + " já existe.\nDeseja substituí-lo?", Buttons::YesNo,
               MessageIcon::Warning) != Answer::Yes)
        return false;
    // The copies are made while ArquivoProjeto still holds the old name, because the culvert
    // report's source path is derived from it.
    if (!CarryTerrainModel(project, ui, name) || !CarryCulvertReport(project, ui, name)) return false;
    const std::string previous = project.ArquivoProjeto;
    project.ArquivoProjeto = name;
    if (WriteProjectFile(project, ui)) return true;
    // After a failed write the project keeps its old name, so the next Salvar does not go to the
    // file that failed.
    project.ArquivoProjeto = previous;
    return false;
}

bool SaveForQuantities(Project& project, Ui& ui) {
    if (!project.ProjetoSalvo && !Salvar(project, ui)) return false;
    // A project can count as saved without having a name, so the name is tested as well.
    return ProjectIsNamed(project);
}

bool HasExtension(const std::string& name, const std::string& extension) {
    // Without this test a shorter name would make the start of the substring wrap around to a huge
    // position.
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
    const auto chosen = ui.ChooseSaveFile("Arquivo de Alinhamento", kProjectFilter, "");
    if (!chosen) {
        ClearSuperElevWidening(project);
        return false;
    }
    // Clearing comes before the name, tabs and defaults are set, so these start from an empty
    // project.
    ClearWholeProject(project);
    project.ArquivoProjeto = WithProjectExtension(*chosen);
    EnableProjectTabs(project, true);
    LoadDefaultProjectConfig(project, ui);
    // No project file is written here, but the empty project counts as saved, so running Novo
    // again at once does not save it first.
    project.ProjetoSalvo = true;
    ClearSuperElevWidening(project);
    if (CadEventsLinked(project)) ConnectCadApplicationEvents(project);
    return true;
}

bool OpenRecentProject(Project& project, Ui& ui, int index) {
    if (index < 0 || index >= static_cast<int>(project.recentProjects.paths.size())) return false;
    const std::string path = project.recentProjects.paths[static_cast<size_t>(index)];
    if (SamePathNoCase(path, project.ArquivoProjeto)) return false;
    // Recovery comes before the existence test, because an interrupted save can leave only its
    // journal where the project file should be.
    if (!RecoverProjectBeforeOpening(path, ui)) return false;
    if (!FileExists(path)) {
        ui.ErrorBox("Arquivo não encontrado!", "Arquivo " + path + " não encontrado.");
        return false;
    }
    // Asked only once the file is known to exist, so a missing entry never leads to a needless
    // save.
    if (!AskToSaveBeforeReplacing(project, ui, "Abrir Projeto")) return false;
    return OpenProject(project, ui, path);
}

std::string WindowCaption(const Project& project) {
    std::string caption = "Módulo de Vialtrix " + FileVersionText();
    if (ProjectIsNamed(project)) caption += " - Arquivo: " + project.ArquivoProjeto;
    return caption;
}

}  // namespace vialtrix
