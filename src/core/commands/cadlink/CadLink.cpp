/*
 * Attaches the program to a running CAD application and keeps the connection data in the project's
 * AcadParams. ConnectCad looks for a program, stores it, then makes a series of reads that both
 * fill the block and show that calls are answered; Connected becomes true only after the last one.
 * Other commands go through it before they use the active drawing. The file also manages the
 * drawing's selection sets and the switch for automatic drawing.
 */
#include "core/commands/cadlink/CadLink.h"

#include <charconv>
#include <chrono>
#include <random>

#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

const std::vector<std::string>& CadProgramIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v{"AutoCAD.Application", "BricscadApp.AcadApplication", "GstarCad.Application"};
        for (int version = 14; version <= 25; ++version) v.push_back("AutoCAD.Application." + std::to_string(version));
        return v;
    }();
    return ids;
}

// Both characters must be digits of the number: "20.1s" gives 20, while "9.0" stops at the point
// and fails. The output may already have changed when false is returned, as 9 is stored in that
// second case.
bool CadMajorVersion(const std::string& versionText, int& major) {
    if (versionText.size() < 2) return false;
    const char* first = versionText.data();
    const auto [end, ec] = std::from_chars(first, first + 2, major);
    return ec == std::errc() && end == first + 2;
}

void DeleteSelectionSets(CadDocument& document) {
    CadSelectionSets& sets = document.SelectionSets();
    // Each deletion shortens the collection, so counting down keeps the remaining indexes valid.
    for (int i = sets.Count() - 1; i >= 0; --i) sets.Item(i)->Delete();
}

std::shared_ptr<CadSelectionSet> TempSelectionSet(CadDocument& document) {
    try {
        DeleteSelectionSets(document);
        return document.SelectionSets().Add("TEMP");
    } catch (const CadError&) {
        if (auto set = document.SelectionSets().Find("TEMP")) return set;
        throw;
    }
}

namespace {

std::function<int()>& SelectionSetNameDraw() {
    static std::function<int()> draw;
    return draw;
}

int ProgramDraw() {
    static std::mt19937 generator(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::uniform_int_distribution<int>(0, 9999)(generator);
}

}  // namespace

void SetSelectionSetNameDraw(std::function<int()> draw) { SelectionSetNameDraw() = std::move(draw); }

std::string NewSelectionSetName(CadDocument& document) {
    DeleteSelectionSets(document);
    const auto& draw = SelectionSetNameDraw();
    // Zero is drawn again, since names start at 1. A replaced draw that kept returning 0 would
    // never leave this loop.
    int n = 0;
    while (n == 0) n = draw ? draw() : ProgramDraw();
    std::string digits = std::to_string(n);
    // The size test keeps the unsigned subtraction from wrapping when a replaced draw gives a
    // number longer than five digits.
    return "SELECAO" + std::string(digits.size() < 5 ? 5 - digits.size() : 0, '0') + digits;
}

namespace {

// The first identifier that answers wins, so the order of CadProgramIds decides when several
// programs run. The flags follow from the identifier; the numbered AutoCAD ones leave both false.
std::shared_ptr<CadApplication> FindRunningCad(tAcadParams& params) {
    for (const std::string& id : CadProgramIds()) {
        auto app = RunningCadPrograms().GetActiveObject(id);
        if (!app) continue;
        params.IsBricscad = id == "BricscadApp.AcadApplication";
        params.IsGstarcad = id == "GstarCad.Application";
        return app;
    }
    return nullptr;
}

// Only a program with no drawing open gets a new one: a read that a busy program
// rejected (the message filter gave up) fails the attachment instead.
CadDocument& ActiveOrNewDocument(CadApplication& app) {
    CadDocument* document = nullptr;
    try {
        document = &app.ActiveDocument();
    } catch (const CadNoDrawingError&) {
        document = &app.Documents().Add();
    }
    (void)document->Name();
    return *document;
}

// The reads that fill the block and prove that the program accepts calls.
void ReadConnection(tAcadParams& params) {
    CadApplication& app = *params.App;
    params.VersionText = app.Version();
    params.FullName = app.FullName();
    if (!CadMajorVersion(params.VersionText, params.MajorVersion))
        throw CadError("Versão do CAD não reconhecida: " + params.VersionText);
    (void)app.Caption();
    CadDocument& document = ActiveOrNewDocument(app);
    params.MainWindow = 0;  // the CAD window is found by the window layer, not here
    // The window handle is asked for only to see whether the call succeeds; its value is dropped.
    if (params.MajorVersion > 14) (void)document.Hwnd();
    params.ViewSize = std::get<double>(document.GetVariable("VIEWSIZE"));
    params.ViewCenter = std::get<CadPoint>(document.GetVariable("VIEWCTR"));
    params.ViewMax = std::get<CadPoint>(document.GetVariable("VSMAX"));
    params.ViewMin = std::get<CadPoint>(document.GetVariable("VSMIN"));
    params.SelectionSetName = NewSelectionSetName(document);
}

}  // namespace

bool ConnectCad(Project& project, Ui& ui) {
    tAcadParams& params = project.AcadParams;
    // Cleared before the search, so a failed attempt leaves no flags from an earlier program.
    params.IsBricscad = false;
    params.IsGstarcad = false;
    params.Connected = false;
    std::shared_ptr<CadApplication> app = FindRunningCad(params);
    if (!app) {
        // Order matters here: autoboxClick calls ConnectCad while the box is ticked, so clearing
        // it first keeps this branch from calling itself again.
        params.App = nullptr;
        // Unticked without its handler, then the handler once: the CAD commands go off.
        project.settings.autobox = false;
        autoboxClick(project, ui);
        ui.BringToFront();
        // Told without holding up the work: reading a project goes on behind the box.
        ui.ErrorNotice("Erro: AutoCAD não encontrado!!!",
                       "O AutoCAD deve estar aberto para que o sistema possa funcionar.");
        return false;
    }
    // Stored before the reads, which use it, and kept if they fail. A set App therefore does not
    // mean attached; Connected tells that.
    params.App = app;
    try {
        ReadConnection(params);
    } catch (const CadError&) {
        ui.BringToFront();
        ui.ErrorBox("Erro no AutoCAD !!!",
                    "Existe um comando ativo no Autocad.\rFinalize o comando e execute esta função novamente.");
        return false;
    }
    params.Connected = true;
    return true;
}

void autoboxClick(Project& project, Ui& ui) {
    if (project.settings.autobox) ConnectCad(project, ui);
}

bool CadCommandsEnabled(const Project& project) { return project.settings.autobox; }

void BringCadToFront(const Project& project) {
    if (project.AcadParams.App) project.AcadParams.App->BringWindowToFront();
}

std::string ActiveCadDocumentFullName(const Project& project) {
    const auto& app = project.AcadParams.App;
    if (!app || !app->HasActiveDocument()) return {};
    try {
        return app->ActiveDocument().FullName();
    } catch (const CadError&) {
        return {};
    }
}

std::shared_ptr<CadApplication> RegisterStandInCad(const std::string& version) {
    auto app = std::make_shared<CadApplication>(version);
    // The drawing is added before registering, so whoever finds the program also finds an active
    // drawing.
    app->Documents().Add();
    RunningCadPrograms().Register("AutoCAD.Application", app);
    return app;
}

}  // namespace vialtrix
