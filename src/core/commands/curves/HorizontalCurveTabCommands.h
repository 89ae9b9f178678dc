#pragma once
// Commands of the "Curvas Horizontais" tab over its state (HorizontalCurveTab):
// the PIH tree, selecting a PIH, the curve-type list and its panels.
#include <string>

namespace vialtrix {

struct Project;
class Ui;

// Editing of one curve type on the tab: its panels and how its stored curve is
// re-solved when its PIH is selected.
struct CurveEditing {
    const char* inputPanel;
    const char* resultPanel;
    // Fills the type's fields from the current PIH row's columns and re-solves the
    // curve; nullptr while the type cannot be re-solved.
    void (*reload)(Project& project, Ui& ui);
    // A field of the type's panel was left (its text is in the tab's fields);
    // false when the field is to take the focus back (a value refused there).
    bool (*fieldExit)(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus);
};
// By item index of the curve-type list (0-10); nullptr outside it.
const CurveEditing* CurveEditingAt(int comboIndex);

// Rebuilds the tree from pihgrid: the running number, " - INÍCIO" on the first
// node, the curve summary, and " - FIM" on the last node.
void FillPihTree(Project& project);
// The tree's selected PIH becomes the current one: its data, deflection and curve
// type are shown and its stored curve is re-solved.
void LoadSelectedPihCurve(Project& project, Ui& ui);
// Shows the panels and picture of the type in the list.
void ShowHorizontalCurvePanel(Project& project, Ui& ui);
// The designer chose another type in the list (an empty text removes the curve).
void cb1Change(Project& project, Ui& ui, const std::string& text);
// The tab is shown.
void tabcurvahozShow(Project& project, Ui& ui);
// The tree's selection changed (acts after keyboard navigation only).
void tvpihsChange(Project& project, Ui& ui);

}  // namespace vialtrix
