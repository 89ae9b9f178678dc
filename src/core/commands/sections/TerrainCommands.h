#pragma once
// The project's terrain model: the file that `Edit15` names, loaded on first use,
// and the command that interpolates every station from it anew.
#include <string>

namespace vialtrix {

struct TDelaunay;
struct Project;
class Ui;

// The terrain model file that `Edit15` names: a name without folder lies in the
// project file's folder.
std::string TerrainModelPath(const Project& project);

// Why no terrain model is in force when its file is not there: "TRIANGULAÇÃO NÃO
// ENCONTRADA" and the file looked for, or that "Modelo Digital do Terreno" names none.
// (A file that is there and was refused has had its reader's message.)
std::string MissingTerrainModelText(const Project& project);

// Before the project is saved as `newProjectPath`: a terrain model named without a
// folder lies beside the project file, so a project saved into another folder takes
// a copy of it along. A file of that name already there is asked about (replace it,
// keep it, or cancel the save); a copy that fails is reported and the save goes on.
// False only when the designer cancelled.
bool CarryTerrainModel(Project& project, Ui& ui, const std::string& newProjectPath);

// Reads the file that `Edit15` names into `ModeloDigital` and returns it; nullptr
// when the file does not exist, or when it cannot be read (reported in an error
// box). Leaves the status text and the busy cursor to the caller's process.
TDelaunay* LoadTerrainModel(Project& project, Ui& ui);

// The model in force: the one held when it was read from the file `Edit15` names
// now, else the file loaded anew (a model of another file is dropped first, so
// choosing another terrain file takes effect).
TDelaunay* EnsureTerrainModel(Project& project, Ui& ui);

// "Interpolar Estaqueamento e Seções": marks the project unsaved, computes the
// geological levels, then interpolates the sections of every station anew.
void ReinterpolateStationsAndSections(Project& project, Ui& ui);

}  // namespace vialtrix
