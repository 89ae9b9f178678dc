#pragma once
// Start-up and shut-down of the main window: creation, first showing with the
// command-line project, the closing question, and the open-project request of
// another process.
#include <functional>
#include <string>
#include <vector>

#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

// The services of other parts that start-up and shut-down call. Each defaults to
// the program's own (DefaultStartupServices); tests put their own in. An empty
// one is skipped.
struct StartupServices {
    std::function<void(Project&, Ui&)> loadDefaultDrawingConfig;  // "Padrão.cfd" when it exists
    std::function<void(Project&, Ui&)> loadDefaultProjectConfig;  // the default .cfp when it exists
    std::function<void(Project&)> applyDesignCriteria;            // class, relief and vehicle preset
    std::function<void(Project&, Ui&)> loadRecentProjects;
    std::function<bool(Project&, Ui&)> readProjectFile;  // reads ArquivoProjeto; false when not read
    std::function<bool(Project&, Ui&)> salvar;           // "Salvar"; false when cancelled or failed
    std::function<bool(Project&, Ui&)> connectCad;
};
StartupServices DefaultStartupServices();

// The company name: line 2 of the company name file, whole; "" when the file has
// fewer lines. Throws FileError when the file cannot be read.
std::string ReadCompanyName(const std::string& path);
std::string CompanyNameFilePath();  // korvan.ini of the program folder

// Creation of the main window (its own widgets aside).
void FormCreate(Project& project, Ui& ui, const StartupServices& services, int numMonitores);

// First showing: `args` are the command-line arguments after the program name.
void FormShow(Project& project, Ui& ui, const StartupServices& services, const std::vector<std::string>& args);

// The closing question; true when the window may close. A project whose save
// was cancelled or failed keeps the window open.
bool FormClose(Project& project, Ui& ui, const StartupServices& services);

// Asks whether to save unsaved changes before the open project is replaced:
// true to go on (saved, or "Não"), false on "Cancelar" or a failed save.
bool AskToSaveChanges(Project& project, Ui& ui, const StartupServices& services, const std::string& caption);

// Another process asks to open `path`; any `wparam` but 0 is ignored. Unsaved
// changes are asked about first; a missing or unreadable file leaves the open
// project as it was. True when the project was read.
bool WMOpenProject(Project& project, Ui& ui, const StartupServices& services, const std::string& path, int wparam);

}  // namespace vialtrix
