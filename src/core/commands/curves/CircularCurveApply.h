#pragma once
// Editing a circular curve on the "Curvas Horizontais" tab: its five input fields
// ("rcc" Raio, "dtcirc" Dist. Tangente, "afcirc" Afastamento, "mocirc" Meia
// Ordenada, "descirc" Desenvolv.), the centre and the PC and PT results.
#include <string>

namespace vialtrix {

struct Project;
class Ui;

// Empties the seven fields of the input panel.
void ClearCircularFields(Project& project);
// Solves the current PIH's circular curve from one element and applies it.
void ApplyCircularCurve(Project& project, Ui& ui, const std::string& key, const std::string& value);
// A circular field was left (rccExit, dtcircExit, ...); its text is in the tab's fields.
void CircularFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus);
// Selecting a PIH with a stored circular curve: rcc from column 11, re-solved.
void ReloadCircularCurve(Project& project, Ui& ui);

}  // namespace vialtrix
