/*
 * Runs the program's start, its close and the opening of a project on request. FormCreate lays
 * down defaults before FormShow, which applies the criteria, then opens the command-line project
 * or clears the current one. The outside work goes through the callables of StartupServices, so a
 * caller can replace or omit a step. Both ways of opening end in OpenProjectPath, and both ways of
 * leaving a project pass through AskToSaveChanges. ProjetoSalvo is the shared state that decides
 * whether the user is asked.
 */
#include "core/commands/project/Startup.h"

#include "core/commands/cadlink/CadLink.h"
#include "core/common/FileIO.h"
#include "core/common/ProgramFolder.h"
#include "core/project/DesignCriteria.h"
#include "core/project/DrawingConfig.h"
#include "core/project/EnabledStates.h"
#include "core/project/ProjectConfig.h"
#include "core/project/ProjectTables.h"
#include "core/project/RecentProjects.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"

#include <filesystem>
#include <utility>

namespace vialtrix {

StartupServices DefaultStartupServices() {
    StartupServices s;
    s.loadDefaultDrawingConfig = [](Project& p, Ui& ui) { LoadDrawingConfig(p, ui, 0); };
    s.loadDefaultProjectConfig = LoadDefaultProjectConfig;
    s.applyDesignCriteria = [](Project& p) {
        // The criteria are chosen by groupclasse and grouprelevo as they stand at the call, so
        // settings must be filled before this runs.
        ApplyDesignCriteria(p.settings, p.settings.groupclasse, p.settings.grouprelevo);
        ApplyVehiclePreset(p.settings);
    };
    s.loadRecentProjects = [](Project& p, Ui&) { LoadRecentProjects(p); };
    // The path travels in project.ArquivoProjeto, not as an argument, so the caller must set it
    // first, as OpenProjectPath does.
    s.readProjectFile = [](Project& p, Ui& ui) { return OpenProject(p, ui, p.ArquivoProjeto); };
    s.salvar = Salvar;
    s.connectCad = ConnectCad;
    return s;
}

std::string CompanyNameFilePath() { return ProgramFile("korvan.ini"); }

// The name is the second line; a file of one line or none gives an empty name, not an error. Only
// a file that is absent or cannot be read throws.
std::string ReadCompanyName(const std::string& path) {
    if (!FileExists(path)) throw FileError("Não foi possível ler o arquivo " + path + ".");
    const std::vector<std::string> lines = ReadTextLines(path);
    return lines.size() >= 2 ? lines[1] : std::string();
}

namespace {

// An empty service is skipped silently, unlike in Attempt, where it counts as a failure.
template <class Service, class... Args>
void Run(const Service& service, Args&&... args) {
    if (service) service(std::forward<Args>(args)...);
}

bool Attempt(const std::function<bool(Project&, Ui&)>& service, Project& project, Ui& ui) {
    return service && service(project, ui);
}

// An unreadable company name file is reported; start-up goes on without a name.
void LoadCompanyName(Project& project, Ui& ui) {
    const std::string path = CompanyNameFilePath();
    // With an error code, exists() returns false instead of throwing, so a path that cannot be
    // examined is treated like a missing file: no message, no name.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    try {
        project.NomeEmpresa = ReadCompanyName(path);
    } catch (const FileError& e) {
        ui.ErrorBox("Erro", e.what());
    }
}

void ReportNotFound(Ui& ui, const std::string& path) {
    ui.ErrorBox("Arquivo não encontrado!", "Arquivo " + path + " não encontrado.");
}

// Makes `path` the project file and reads it; a file that was not read leaves
// the project's name as it was, so a later "Salvar" cannot write over it.
bool OpenProjectPath(Project& project, Ui& ui, const StartupServices& services, const std::string& path) {
    const std::string previous = project.ArquivoProjeto;
    project.ArquivoProjeto = path;
    if (Attempt(services.readProjectFile, project, ui)) return true;
    project.ArquivoProjeto = previous;
    return false;
}

// The command-line project: its own path, else the same file name in the folder
// of the CAD program's active drawing.
// A save interrupted on either path is put right before the file is looked for.
void OpenCommandLineProject(Project& project, Ui& ui, const StartupServices& services, const std::string& arg) {
    std::string path = arg;
    if (!RecoverProjectBeforeOpening(path, ui)) return;
    if (!FileExists(path) && Attempt(services.connectCad, project, ui)) {
        const std::string document = ActiveCadDocumentFullName(project);
        // For example, with arg "C:\a\x.dat" and the drawing "D:\obra\planta.dwg" active, the path
        // tried is "D:\obra\x.dat". With no active document the path stays arg, and the message
        // below names arg in either case.
        if (!document.empty()) path = ExtractFilePath(document) + ExtractFileName(arg);
        if (path != arg && !RecoverProjectBeforeOpening(path, ui)) return;
    }
    if (FileExists(path))
        OpenProjectPath(project, ui, services, path);
    else
        ReportNotFound(ui, arg);
}

// Connects again even if OpenCommandLineProject already did, since that attempt is made only when
// the project file was not at its own path.
void ShowCadStatus(Project& project, Ui& ui, const StartupServices& services) {
    if (!Attempt(services.connectCad, project, ui)) {
        ui.SetStatusText(3, "CAD Conectado: Nenhum");
        return;
    }
    const char* name = project.AcadParams.IsBricscad ? "BricsCAD" : "AutoCAD";
    ui.SetStatusText(2, std::string("CAD Conectado: ") + name + " - Versão: " + project.AcadParams.VersionText);
}

}  // namespace

void FormCreate(Project& project, Ui& ui, const StartupServices& services, int numMonitores) {
    // Only the address is kept, so ui must outlive any event that reports through it.
    project.EventSinks.ui = &ui;  // the CAD program's events report here
    project.EditandoNiveisGeologicos = false;
    project.NumMonitores = numMonitores;
    project.ProjetoSalvo = true;
    project.templateState.NumGruposVolume = project.templateState.NumGruposVolumeAnterior = 0;
    Run(services.loadDefaultDrawingConfig, project, ui);
    LoadCompanyName(project, ui);
    EnableProjectTabs(project, false);
    Run(services.loadDefaultProjectConfig, project, ui);
    // The settings read from the default configuration are no change to a project.
    project.ProjetoSalvo = true;
}

void FormShow(Project& project, Ui& ui, const StartupServices& services, const std::vector<std::string>& args) {
    project.SuperElevacaoCalculadaNaSessao = false;
    project.TangenteEditada = false;
    Run(services.loadRecentProjects, project, ui);
    Run(services.applyDesignCriteria, project);
    ShowGeologyVolumeColumns(project);
    project.SuperElevacaoCalculada = false;
    project.SuperLarguraCalculada = false;
    // A first argument of "GRAVA" takes neither branch: the project is neither cleared nor opened.
    if (args.empty())
        ClearProject(project);
    else if (args[0] != "GRAVA")
        OpenCommandLineProject(project, ui, services, args[0]);
    ShowCadStatus(project, ui, services);
}

// True means the caller may go on. "No" returns true and leaves ProjetoSalvo false; "Yes" returns
// true only if the save succeeded, so a failed save stops the caller just as "Cancel" does.
bool AskToSaveChanges(Project& project, Ui& ui, const StartupServices& services, const std::string& caption) {
    if (project.ProjetoSalvo) return true;
    const Answer answer = ui.Ask(caption, "Deseja salvar as alterações no Arquivo:\n" + project.ArquivoProjeto,
                                 Buttons::YesNoCancel, MessageIcon::Question);
    if (answer == Answer::Cancel) return false;
    if (answer == Answer::Yes) return Attempt(services.salvar, project, ui);
    return true;
}

bool FormClose(Project& project, Ui& ui, const StartupServices& services) {
    if (!AskToSaveChanges(project, ui, services, "Saindo do Programa")) return false;
    // Done only once closing is certain, so a cancelled close keeps the events connected.
    if (project.AcadParams.MajorVersion > 14) DisconnectCadApplicationEvents(project);
    return true;
}

bool WMOpenProject(Project& project, Ui& ui, const StartupServices& services, const std::string& path, int wparam) {
    if (wparam != 0) return false;
    // Asked while ArquivoProjeto still names the old project, so "Yes" saves to the old file
    // before OpenProjectPath changes the path.
    if (!AskToSaveChanges(project, ui, services, "Abrir Projeto")) return false;
    if (!RecoverProjectBeforeOpening(path, ui)) return false;
    if (!FileExists(path)) {
        ReportNotFound(ui, path);
        return false;
    }
    return OpenProjectPath(project, ui, services, path);
}

}  // namespace vialtrix
