// The terrain model of the project: the file that `Edit15` names, loaded on first
// use, and the command that re-interpolates every station from it.
#include "core/sections/commands/TerrainCommands.h"

#include <new>

#include "core/common/FileIO.h"
#include "core/common/ProgramFolder.h"
#include "core/common/Ui.h"
#include "core/geometry/terrain/TerrainModel.h"
#include "core/project/Project.h"
#include "core/sections/commands/SectionServices.h"

namespace vialtrix {

// A name without '/' is taken to lie in the folder of the project file; one with '/' is returned
// as mapped.
std::string TerrainModelPath(const Project& project) {
    const std::string name = MapStoredPath(project.settings.Edit15);
    if (name.find('/') != std::string::npos) return name;
    return ExtractFilePath(project.ArquivoProjeto) + name;
}

TDelaunay* LoadTerrainModel(Project& project, Ui& ui) {
    ui.SetStatusText(0, "Abrindo Arquivo do Modelo Digital ...");
    ui.SetBusy(true);
    const std::string path = TerrainModelPath(project);
    if (!FileExists(path)) return nullptr;
    try {
        // The project owns the model. The pointer returned is borrowed and ends when ModeloDigital
        // is reset or replaced.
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

// A loaded model is dropped when its FileName differs from the path the project gives now, so a
// change of Edit15 or of the project's folder loads the other file. Null means that the file is
// absent or could not be read.
TDelaunay* EnsureTerrainModel(Project& project, Ui& ui) {
    if (project.ModeloDigital && project.ModeloDigital->FileName != TerrainModelPath(project))
        project.ModeloDigital.reset();
    return project.ModeloDigital ? project.ModeloDigital.get() : LoadTerrainModel(project, ui);
}

void ReinterpolateStationsAndSections(Project& project, Ui& ui) {
    // Cleared before the calculations, so the project already counts as unsaved if one of them
    // throws midway.
    project.ProjetoSalvo = false;
    CalculateGeologicalLevels(project, ui);
    InterpolateSections(project, ui, true, 0, 0);
}

}  // namespace vialtrix
