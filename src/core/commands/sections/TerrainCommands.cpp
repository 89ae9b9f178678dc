// The terrain model of the project: the file that `Edit15` names, loaded on first
// use, and the command that re-interpolates every station from it.
#include "core/commands/sections/TerrainCommands.h"

#include <filesystem>
#include <new>

#include "core/common/FileCarry.h"
#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/ProgramFolder.h"
#include "core/common/Ui.h"
#include "core/geometry/terrain/TerrainModel.h"
#include "core/project/Project.h"
#include "core/commands/sections/Geology.h"
#include "core/commands/sections/GroundSections.h"

namespace vialtrix {

// Only a '/' left in the mapped name makes it a path of its own. With the project at
// /obras/p1/a.prj, "mdt.dat" gives /obras/p1/mdt.dat, while "/base/mdt.dat" comes back as it
// stands.
std::string TerrainModelPath(const Project& project) {
    const std::string name = MapStoredPath(project.settings.Edit15);
    if (name.find('/') != std::string::npos) return name;
    return ExtractFilePath(project.ArquivoProjeto) + name;
}

std::string MissingTerrainModelText(const Project& project) {
    const std::string head = "TRIANGULAÇÃO NÃO ENCONTRADA";
    // A name of blanks counts as none. It is tested first because the path built from it would be
    // little more than the project's folder.
    if (Trim(project.settings.Edit15).empty())
        return head + "\r\nNenhum arquivo em \"Modelo Digital do Terreno\" (Dados do Projeto).";
    return head + "\r\nArquivo " + TerrainModelPath(project) + " não encontrado.";
}

bool CarryTerrainModel(Project& project, Ui& ui, const std::string& newProjectPath) {
    const std::string name = MapStoredPath(project.settings.Edit15);
    if (Trim(name).empty() || name.find('/') != std::string::npos) return true;  // none, or found by its own folder
    // The source path is derived from `ArquivoProjeto`, so this has to run while the project still
    // carries its old file name.
    const std::string from = TerrainModelPath(project);
    const std::string to = ExtractFilePath(newProjectPath) + name;
    const Carried carried = CarryFileAlong(ui, from, to,
                                           {"o modelo digital do terreno", "pelo modelo digital do terreno do projeto",
                                            "Copiando o Modelo Digital do Terreno . . ."});
    // Without a copy the held model keeps its name. After one it must be renamed, or
    // EnsureTerrainModel would find another path once the project has moved and read the same
    // terrain again.
    if (carried != Carried::Copied) return carried != Carried::Cancelled;
    // The model held is the file just copied: it stays in force under its new name.
    if (project.ModeloDigital && project.ModeloDigital->FileName == from) project.ModeloDigital->FileName = to;
    return true;
}

TDelaunay* LoadTerrainModel(Project& project, Ui& ui) {
    ui.SetStatusText(0, "Abrindo Arquivo do Modelo Digital ...");
    ui.SetBusy(true);
    const std::string path = TerrainModelPath(project);
    if (!FileExists(path)) return nullptr;
    try {
        // A reader that throws never reaches the assignment, so the model held before survives a
        // failed load. `ModeloDigital` keeps ownership of what is returned.
        project.ModeloDigital = ReadTerrainModel(path, ui);
        return project.ModeloDigital.get();
    } catch (const std::bad_alloc&) {
        ui.SetProgress(-1, 0);
        ui.ErrorBox("Erro ao Abrir o Modelo Digital", OutOfMemoryText("abrir o modelo digital " + path));
        return nullptr;
    } catch (const std::exception& e) {
        ui.SetProgress(-1, 0);
        ui.ErrorBox("Erro ao Abrir o Modelo Digital", e.what());
        return nullptr;
    }
}

TDelaunay* EnsureTerrainModel(Project& project, Ui& ui) {
    // The path depends on both `Edit15` and the project's folder, so a change of either drops the
    // model. If the new file then fails to load, none is in force.
    if (project.ModeloDigital && project.ModeloDigital->FileName != TerrainModelPath(project))
        project.ModeloDigital.reset();
    return project.ModeloDigital ? project.ModeloDigital.get() : LoadTerrainModel(project, ui);
}

void ReinterpolateStationsAndSections(Project& project, Ui& ui) {
    // Set before the work, so the project counts as unsaved even if a later step stops early.
    project.ProjetoSalvo = false;
    CalculateGeologicalLevels(project, ui);
    InterpolateSections(project, ui, true, 0, 0);
}

}  // namespace vialtrix
