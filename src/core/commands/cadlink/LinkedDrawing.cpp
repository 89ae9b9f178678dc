/*
 * Keeps one CAD drawing together with the project: opens it, recognises it among the open drawings
 * and saves it. Paths are compared through a normalised key, since the CAD program may spell the
 * same file differently. Saving takes two steps: PlanLinkedDrawingSave settles the name before the
 * project file is written, then SaveLinkedDrawing saves, or CancelLinkedDrawingSave restores the
 * name. OpenLinkedDrawing lets a CadError through, and the commands calling it report the error
 * and go on.
 */
#include "core/commands/cadlink/LinkedDrawing.h"

#include "core/commands/cadlink/CadLink.h"
#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/ProgramFolder.h"
#include "core/common/TextCodec.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"

namespace vialtrix {

namespace {

// Upper case of a Windows-1252 letter, as the system's upper-case conversion does it.
char UpperCp1252(char c) {
    // Plain char may be signed, which would make the accented letters negative and fail the range
    // tests below.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 0x20);
    // In this range a small letter lies 0x20 above its capital: ã (E3) becomes Ã (C3). F7 is the
    // division sign, not a letter, and is left alone.
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 0x20);
    switch (u) {
        case 0x9A: return '\x8A';  // š
        case 0x9C: return '\x8C';  // œ
        case 0x9E: return '\x8E';  // ž
        case 0xFF: return '\x9F';  // ÿ
        case '\\': return '/';
        default: return c;
    }
}

// The key is for comparison only: "C:\Obra\Eixo.dwg" gives "C:/OBRA/EIXO.DXF". Converting to
// Windows-1252 first makes each accented letter one byte, which UpperCp1252 needs.
std::string DrawingFileKey(const std::string& path) {
    std::string key = Utf8ToCp1252(CadDrawingFilePath(path));
    for (char& c : key) c = UpperCp1252(c);
    return key;
}

bool DrawingExists(const std::string& path) { return FileExists(CadDrawingFilePath(path)); }

// The open drawing of that file, or null.
CadDocument* FindOpenDrawing(CadApplication& app, const std::string& path) {
    CadDocuments& documents = app.Documents();
    for (int i = 0; i < documents.Count(); ++i)
        if (SameDrawingFile(documents.Item(i).FullName(), path)) return &documents.Item(i);
    return nullptr;
}

void ReportDrawingError(Ui& ui, const std::string& what, const std::string& path, const CadError& e) {
    ui.ErrorBox("Erro no AutoCAD !!!",
                "O desenho " + CadDrawingFilePath(path) + " não pôde ser " + what + ": " + e.what());
}

}  // namespace

bool SameDrawingFile(const std::string& a, const std::string& b) {
    // A drawing that was never saved has an empty name, so it must match no file.
    return !a.empty() && DrawingFileKey(a) == DrawingFileKey(b);
}

std::string LinkedDrawingPath(const Project& project) {
    if (Trim(project.Edit59).empty()) return {};
    return ExtractFilePath(project.ArquivoProjeto) + project.Edit59;
}

bool OpenLinkedDrawing(Project& project, Ui& ui, const std::string& path) {
    // The CAD program is attached before the file is looked for, so dxButton1Click can still bring
    // its window forward when the drawing is missing.
    if (!ConnectCad(project, ui) || !DrawingExists(path)) return false;
    CadApplication& app = *project.AcadParams.App;
    if (CadDocument* open = FindOpenDrawing(app, path))
        open->Activate();
    else
        app.Documents().Open(path);
    return true;
}

void dxButton1Click(Project& project, Ui& ui) {
    std::string path = LinkedDrawingPath(project);
    if (path.empty()) return;
    // With "Desenhos\eixo.dwg" stored and not found, "eixo.dwg" directly in the project's folder
    // is tried.
    if (!DrawingExists(path)) path = ExtractFilePath(project.ArquivoProjeto) + ExtractFileName(path);
    try {
        OpenLinkedDrawing(project, ui, path);
    } catch (const CadError& e) {
        ReportDrawingError(ui, "aberto", path, e);
    }
    if (!project.AcadParams.App) return;
    BringCadToFront(project);
    try {
        project.AcadParams.App->ActiveDocument().Regen(0);
    } catch (const CadError&) {
        // The drawing is shown as it is.
    }
}

void OpenProjectLinkedDrawing(Project& project, Ui& ui) {
    const std::string path = LinkedDrawingPath(project);
    if (!project.settings.cbSalvarCad || path.empty()) return;
    try {
        OpenLinkedDrawing(project, ui, path);
    } catch (const CadError& e) {
        ReportDrawingError(ui, "aberto", path, e);
    }
}

std::optional<LinkedDrawingSave> PlanLinkedDrawingSave(Project& project, Ui& ui) {
    // The order matters: ConnectCad is reached only when the save did not come from the CAD
    // program and the option is ticked.
    if (project.SalvandoPeloCad || !project.settings.cbSalvarCad || !ConnectCad(project, ui)) return std::nullopt;
    // The old name is copied before Edit59 may change below, so that a cancelled save can restore
    // it.
    LinkedDrawingSave plan{project.Edit59, {}};
    if (!project.Edit59.empty()) return plan;
    try {
        // An active drawing that already has a file is not renamed, and the project stays without
        // a link.
        if (!project.AcadParams.App->ActiveDocument().FullName().empty()) return plan;
    } catch (const CadError& e) {
        ReportDrawingError(ui, "salvo", "", e);
        return std::nullopt;
    }
    // Beside the project, under its name.
    const std::string& file = project.ArquivoProjeto;
    // The last four characters, the dot and a three-letter extension, are replaced: a project
    // "eixo.abc" gives "eixo.dwg", which stands for "eixo.dxf".
    plan.saveActiveAs = CadDrawingFilePath(file.substr(0, file.size() >= 4 ? file.size() - 4 : 0) + ".dwg");
    SetProjectText(project, &Project::Edit59, ExtractFileName(plan.saveActiveAs));
    return plan;
}

void SaveLinkedDrawing(Project& project, Ui& ui, const LinkedDrawingSave& plan) {
    // The pointer is used untested: the plan must come from PlanLinkedDrawingSave, which returns
    // one only after connecting.
    CadApplication& app = *project.AcadParams.App;
    const std::string path = plan.saveActiveAs.empty() ? LinkedDrawingPath(project) : plan.saveActiveAs;
    // The save's own "EndSave" is dropped before anything may deliver it.
    auto hold = app.HoldEvents();
    // The queue length before saving marks where this save's own events begin, so those already
    // waiting are kept.
    const std::size_t mark = app.QueuedEvents();
    try {
        if (!plan.saveActiveAs.empty()) {
            app.ActiveDocument().SaveAs(plan.saveActiveAs);
        } else {
            CadDocuments& documents = app.Documents();
            for (int i = 0; i < documents.Count(); ++i) {
                CadDocument& document = documents.Item(i);
                if (!SameDrawingFile(document.FullName(), path)) continue;
                document.Activate();
                document.Save();
            }
        }
    } catch (const CadError& e) {
        ReportDrawingError(ui, "salvo", path, e);
    }
    // Placed after the catch so that events raised before a failed save are dropped too.
    app.DropQueuedEvents(CadEventKind::EndSave, mark);
}

void CancelLinkedDrawingSave(Project& project, const LinkedDrawingSave& plan) { project.Edit59 = plan.previousEdit59; }

}  // namespace vialtrix
