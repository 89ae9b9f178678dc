/*
 * Solves a circular curve from one typed element and hands the complete result to the horizontal
 * curve code for the current PIH. Leaving a field picks the solver key for that element, and
 * reloading a PIH takes the same path with the radius from its table row. Both work on the fields
 * of the horizontal curve tab and on `LinhaPIHAtual`, which must already point at the PIH.
 * `ParametroCurvaDigitado` has to be set beforehand, otherwise the process ends without solving.
 */
#include "core/commands/curves/CircularCurveApply.h"

#include <utility>

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/common/CellText.h"
#include "core/geometry/horizontal/CircularCurve.h"
#include "core/commands/curves/HorizontalCurveApply.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {

namespace {

// Pairs each editable field with the solver key of its element; the same list decides which fields
// are locked on reload.
constexpr std::pair<const char*, const char*> kFieldKeys[] = {
    {"rcc", "RAIO"}, {"dtcirc", "DIST"}, {"afcirc", "AFAST"}, {"mocirc", "MORD"}, {"descirc", "DESENV"}};
// Besides the five editable elements this includes the centre coordinates, which are results only.
const char* const kInputFields[] = {"rcc", "dtcirc", "afcirc", "mocirc", "descirc", "ccncirc", "ccecirc"};

std::string Shown(long double x) { return CellText(x, 5); }

// A simple circular curve is symmetric, so both tangents are the same. The PC and PT serve both as
// the curve's ends and as the points whose stations are labelled.
CurveApplication CircularApplication(const CircularElements& c) {
    CurveApplication a;
    a.t1 = a.t2 = c.Tangent;
    a.radius = c.Radius;
    a.fields = {{"rcc", Shown(c.Radius)},        {"dtcirc", Shown(c.Tangent)},
                {"afcirc", Shown(c.External)},   {"mocirc", Shown(c.MiddleOrdinate)},
                {"descirc", Shown(c.ArcLength)}, {"ccncirc", Shown(c.CentreN)},
                {"ccecirc", Shown(c.CentreE)},   {"pcNorte", Shown(c.PcN)},
                {"pcEste", Shown(c.PcE)},        {"ptNorte", Shown(c.PtN)},
                {"ptEste", Shown(c.PtE)}};
    a.columns = {{11, Shown(c.Radius)}};
    a.first = {c.PcN, c.PcE};
    a.last = {c.PtN, c.PtE};
    a.stationLabels = {{"pcEstaca", a.first}, {"ptEstaca", a.last}};
    return a;
}

}  // namespace

void ClearCircularFields(Project& project) {
    for (const char* f : kInputFields) project.horizontalCurveTab.fields[f].clear();
}

void ApplyCircularCurve(Project& project, Ui& ui, const std::string& key, const std::string& value) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    if (!tab.ParametroCurvaDigitado) {
        EndProcess(ui, true);
        return;
    }
    const std::string v = Trim(value);
    // An empty value or one starting with an asterisk means no curve: the fields are emptied and
    // the process ends without an error line.
    if (v.empty() || v[0] == '*') {
        ClearCircularFields(project);
        EndProcess(ui, true);
        return;
    }
    const auto deflection = CurrentPihDeflection(project);
    long double number = 0;
    // A deflection that cannot be determined is refused with the same message as text that is not
    // a number.
    if (!deflection || !TryStrToFloatDot(v, number)) {
        RefuseHorizontalCurve(project, ui, {"Erro -> Valor inválido (\"" + v + "\") da Curva Circular."});
        return;
    }
    // The neighbouring points are passed along because the PC, PT and centre coordinates are shown
    // as well, not just the lengths.
    const CircularSolution s =
        SolveCircularCurve(key, *deflection, number, ReadPihNeighbourhood(project.pihgrid, project.LinhaPIHAtual));
    if (s.status != CurveStatus::Ok) {
        RefuseHorizontalCurve(
            project, ui,
            {CurveStatusText(s.status, "Curva Circular", project.pihgrid.Cell(pih::kName, project.LinhaPIHAtual))});
        return;
    }
    ApplyHorizontalCurve(project, ui, CircularApplication(s.elements));
}

void CircularFieldExit(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus) {
    for (auto [name, key] : kFieldKeys) {
        if (field != name) continue;
        std::string& text = project.horizontalCurveTab.fields[field];
        // Leaving the arc length empty does nothing, so it does not clear the other fields as an
        // empty value would in ApplyCircularCurve.
        if (field == "descirc" && Trim(text).empty()) return;
        if (CurveFieldExit(project, text, textAtFocus, 5)) ApplyCircularCurve(project, ui, key, text);
        return;
    }
}

void ReloadCircularCurve(Project& project, Ui& ui) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    const int row = project.LinhaPIHAtual;
    tab.fields["rcc"] = project.pihgrid.Cell(pih::kParam1, row);
    // Set here because no field was typed in; without it ApplyCircularCurve would end before
    // solving.
    tab.ParametroCurvaDigitado = true;
    ApplyCircularCurve(project, ui, "RAIO", tab.fields["rcc"]);
    // The arc after a reverse curve is set by the reverse curve.
    const bool locked = Trim(project.pihgrid.Cell(pih::kCurveType, row - 1)) == "Curva Reversa";
    // Runs whether or not the curve could be solved, and unlocks as well as locks, so a lock from
    // a previously shown PIH does not linger.
    for (auto [name, key] : kFieldKeys) {
        if (locked)
            tab.disabledFields.insert(name);
        else
            tab.disabledFields.erase(name);
    }
}

}  // namespace vialtrix
