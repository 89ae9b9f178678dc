#pragma once
// The linked drawing: the CAD drawing kept with the project, named in `Edit59`
// relative to the project's folder. It is opened (or brought forward when already
// open) with the project, by "Abrir" beside its name, and saved with the project
// when "Salvar CAD/Projeto Automaticamente" (`cbSalvarCad`) is ticked. Drawings
// are DXF files: a stored ".dwg" name stands for the sibling ".dxf".
#include <optional>
#include <string>

namespace vialtrix {

struct Project;
class Ui;

// True when two drawing paths name one file: ".dwg" read as ".dxf", letters
// compared in upper case (accented letters too), "\" and "/" alike.
bool SameDrawingFile(const std::string& a, const std::string& b);

// The folder of the project file followed by `Edit59`; "" when `Edit59` is blank.
std::string LinkedDrawingPath(const Project& project);

// Opens the drawing in the CAD program, or activates it when it is open already
// (compared by SameDrawingFile). False when no CAD program is attached or the
// file does not exist; a drawing the CAD program cannot read throws CadError.
bool OpenLinkedDrawing(Project& project, Ui& ui, const std::string& path);

// "Abrir" beside `Edit59`: the CAD window comes forward and shows the linked
// drawing (looked for in the project's folder under its bare name when the
// stored path does not exist); a missing file opens nothing.
void dxButton1Click(Project& project, Ui& ui);

// After a project was read: with `cbSalvarCad` ticked and `Edit59` set, the linked
// drawing is opened or activated. A drawing that cannot be read is reported; the
// project stays open.
void OpenProjectLinkedDrawing(Project& project, Ui& ui);

// Saving the linked drawing with the project, in two steps around the writing of
// the project file, so that the file holds the name of a drawing saved with it:
// `PlanLinkedDrawingSave` attaches to the CAD program and, when `Edit59` is empty
// and the active drawing was never saved, names it after the project (the name
// goes into `Edit59` now); `SaveLinkedDrawing` then saves the drawings the plan
// names. Nothing when `cbSalvarCad` is unticked or the save comes from the CAD
// program itself (`SalvandoPeloCad`), or when no CAD program is attached.
struct LinkedDrawingSave {
    std::string previousEdit59;  // restored when the project file is not written
    std::string saveActiveAs;    // the active drawing's new file, or ""
};
std::optional<LinkedDrawingSave> PlanLinkedDrawingSave(Project& project, Ui& ui);
// Saves the drawings; the "EndSave" this raises in the CAD program is its own
// echo and reaches no reaction (so the project is not saved a second time). A
// drawing that cannot be saved is reported; the project file stays saved.
void SaveLinkedDrawing(Project& project, Ui& ui, const LinkedDrawingSave& plan);
// The project file was not written: `Edit59` goes back to what it was.
void CancelLinkedDrawingSave(Project& project, const LinkedDrawingSave& plan);

}  // namespace vialtrix
