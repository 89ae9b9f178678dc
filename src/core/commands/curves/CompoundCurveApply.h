#pragma once
// Editing the compound and reverse curves on the "Curvas Horizontais" tab: the
// panels of the two-centre ("AlignEdit...ccc2"), three-centre ("ae...ccc3"),
// access-type ("editc3...") and reverse ("ae...rev1") curves, their exit handlers,
// the apply of each type in the shared frame, and the re-solving of a stored curve
// when its PIH is selected. Values are shown with three decimals.
#include <string>

namespace vialtrix {

struct Project;
class Ui;

// Applies the panel to the PIH of LinhaPIHAtual (only while ParametroCurvaDigitado
// is set). A curve that cannot be solved is reported in the process log and
// nothing is stored.
void ApplyCompound2Curve(Project& project, Ui& ui);
void ApplyCompound3Curve(Project& project, Ui& ui);
void ApplyAccessCurve(Project& project, Ui& ui);
// `key` is the circular solver's key of the edit whose value is given.
void ApplyReverseCurve(Project& project, Ui& ui, const std::string& key, const std::string& value);

// A value edit of the type's panel was left; its text is in the tab's fields.
void Compound2FieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus);
void Compound3FieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus);
void AccessFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus);
// False when the edit keeps the focus (a radius that is no number, or a radius
// below the minimum refused).
bool ReverseFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus);

// Selecting a PIH with a stored curve of the type: the panel from the PIH table,
// re-solved and applied.
void ReloadCompound2Curve(Project& project, Ui& ui);
void ReloadCompound3Curve(Project& project, Ui& ui);
void ReloadAccessCurve(Project& project, Ui& ui);
void ReloadReverseCurve(Project& project, Ui& ui);

}  // namespace vialtrix
