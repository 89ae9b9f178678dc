#pragma once
// The "Curvas Verticais" page: the PIV tree and the parabola panel as plain state,
// and the handlers that edit the vertical curve of the current PIV. The Qt page
// shows this state and calls the handlers.
#include <string>
#include <vector>

namespace vialtrix {

struct Project;
class StringGrid;
class Ui;

inline constexpr const char* kParabolaCurve = "Curva Parábola";

// What the page shows.
struct PivPanel {
    // Tree `tvpiv`: one node per PIV; the selected node (-1 none).
    std::vector<std::string> nodes;
    int selected = -1;

    // "Definição da Curva Vertical".
    std::string cb2;  // "Curva Parábola" or empty
    bool cb2Enabled = false;
    std::string rpa, rpp;  // grades before and after the PIV (%)

    // Groups `gppar` and `gppar2`, shown while a curve type is chosen.
    bool curveGroupsVisible = false;
    std::string dtl, dpl1, dpl2, rv, ddv;  // L, L1, L2, vertical radius, double sight distance
    bool ddvEnabled = false;               // only a crest has a sight distance
    std::string lmincv;                    // "Comprimento Mínimo: ..." when the check failed
    bool lmincvVisible = false;
    std::string pcvStation, pcvNorte, pcvEste;
    std::string ptvStation, ptvNorte, ptvEste;

    // "Dados do PIV": columns 1, 3, 4, 5, 2 and 6 of the current PIV.
    std::string pivName, pivProgressiva, pivElevation, pivGrade, pivDescription, pivDistance;

    bool NavegacaoTecladoPIV = false;    // the tree's selection moved by the keyboard
    bool CurvaVerticalEmEdicao = false;  // a curve is being edited: applying acts only then
    bool CurvaVerticalAlterada = false;  // a parabola value was typed: applying recalculates
};

enum class ParabolaField { dtl, dpl1, dpl2, rv, ddv };

// The tree's node texts from the PIV table.
std::vector<std::string> PivTreeNodes(const StringGrid& pivgrid);
// Rebuilds the tree; the selection is kept when its node still exists.
void FillPivTree(const Project& project, PivPanel& panel);

// Makes the selected PIV current and shows it (its stored curve is applied again
// without recalculation).
void LoadSelectedPivCurve(Project& project, PivPanel& panel, Ui& ui);
// The parabola groups shown or hidden by the combo.
void ShowVerticalCurvePanel(PivPanel& panel);
// The combo changed: an emptied combo removes the curve of the current PIV.
void cb2Change(Project& project, PivPanel& panel, Ui& ui);

// Leaving a parabola field whose text changed: the value is formatted, the other
// lengths are derived from it, the curve is checked and applied.
void ParabolaFieldExit(Project& project, PivPanel& panel, Ui& ui, ParabolaField field);
// A key typed into a parabola field.
void ParabolaFieldKeyPress(PivPanel& panel);

// The minimum-length check of the design criteria; false (with `lmincv` shown)
// when L is too short.
bool CheckMinimumVerticalCurveLength(const Project& project, PivPanel& panel, long double gradeBefore,
                                     long double gradeAfter, long double length);

// Stores the parabola of the current PIV and shows its PCV, PTV, radius and sight
// distance; recalculates stations and grade when a value was typed. A typed curve
// whose reference-profile pick is cancelled is applied and recalculated all the
// same, with a line in the log saying that the grade was not drawn.
void ApplyVerticalCurve(Project& project, PivPanel& panel, Ui& ui, const std::string& l1Text,
                        const std::string& l2Text);

// Zooms onto the drawn profile at the current PIV: its progressiva and elevation
// from "Dados do PIV" and, when the panel shows a curve with a length, the curve
// from its PCV to its PTV. Attaches to the CAD program first. Without a located
// reference profile it searches the drawing, and lets the designer pick one only
// when `askForProfile`; nothing found, it does not zoom. False only when that pick
// was cancelled.
bool ZoomToVerticalCurve(Project& project, Ui& ui, const PivPanel& panel, bool askForProfile);

void ClearParabolaEdits(PivPanel& panel);

}  // namespace vialtrix
