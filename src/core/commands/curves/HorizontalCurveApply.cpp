/*
 * Takes a solved horizontal curve into the project: its tangents are fitted against the
 * neighbouring curves, a small radius is put to the designer, the solution goes to the tab and
 * pihgrid, and whatever depends on the alignment is brought up to date. ApplyHorizontalCurve runs
 * these steps in that order for the row in LinhaPIHAtual, which must be set beforehand. The two
 * tangent arrays hold a back and a forward entry for each interior row, beginning at row 2, and
 * the fit checks both read and write them. Leaving a field with a new text sets
 * CurvaHorizontalAlterada; the recalculation runs only while it is set and then clears it.
 */
#include "core/commands/curves/HorizontalCurveApply.h"

#include <algorithm>
#include <cmath>

#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/CadZoom.h"
#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/geometry/horizontal/CircularCurve.h"
#include "core/commands/stationing/CurveTypes.h"
#include "core/commands/curves/Grade.h"
#include "core/commands/stationing/StationLookups.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/DrawingFollowUps.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

bool CurveFieldExit(Project& project, std::string& text, const std::string& textAtFocus, int decimals) {
    // Texts are compared, not numbers, so 100 retyped as 100.0 counts as a change.
    if (text == textAtFocus) return false;
    project.ProjetoSalvo = false;
    text = FormatField(text, 15, 0, decimals);
    // A refused curve leaves this set; RecalculateAfterCurveChange is what clears it here.
    project.horizontalCurveTab.CurvaHorizontalAlterada = true;
    return true;
}

namespace {

// An entry of a tangent array; 0 outside it.
long double Entry(const std::vector<long double>& a, int i) {
    return i >= 0 && i < static_cast<int>(a.size()) ? a[static_cast<size_t>(i)] : 0;
}

void Store(std::vector<long double>& a, int i, long double v) {
    if (i < 0) return;
    // Growing fills the gap with zeros, which read as "no tangent". Storing row 4 first (entries 4
    // and 5) leaves entries 0 to 3 at 0.
    if (static_cast<int>(a.size()) <= i) a.resize(static_cast<size_t>(i) + 1, 0);
    a[static_cast<size_t>(i)] = v;
}

}  // namespace

std::optional<long double> CurrentPihDeflection(const Project& project) {
    const auto place = ReadPihNeighbourhood(project.pihgrid, project.LinhaPIHAtual);
    if (!place) return std::nullopt;
    return DeflectionAt(*place);
}

// Each side passes when the new tangent and the neighbour's stored one together fit in the leg
// between them; touching is allowed. With a leg of 100 and a neighbour taking 60, a tangent of 40
// fits and 41 does not. Certain pairs of "Curva Reversa" and "Curva Circular" pass without this
// test.
bool CheckHorizontalTangents(Project& project, int row, long double t1, long double t2) {
    const StringGrid& g = project.pihgrid;
    const std::vector<long double>& tan = project.TangentesPIH;
    // A row's distance cell belongs to the leg that leaves it, so the back leg is read one row up.
    // An unreadable cell counts as a leg of length 0.
    const long double d1 = CellNumberOr(g, pih::kDistance, row - 1, 0), d2 = CellNumberOr(g, pih::kDistance, row, 0);
    auto type = [&](int r) { return g.Cell(pih::kCurveType, r); };
    // Row 0 is the header and the last row is the end of the alignment, so curves sit on rows 2 to
    // RowCount - 2.
    const int lastInterior = g.RowCount() - 2;
    // The stored tangent of a neighbour counts only when it is an interior PIH.
    auto backOf = [&](int r) { return r <= lastInterior ? Entry(tan, 2 * r - 4) : 0; };
    // Row 2 owns entries 0 and 1, row 3 entries 2 and 3. Row 1 is the start of the alignment and
    // takes no tangent.
    auto forwardOf = [&](int r) { return r >= 2 ? Entry(tan, 2 * r - 3) : 0; };
    bool okBack, okFwd;
    if (row == 2) {
        okBack = t1 <= d1;
    } else {
        // The separate t1 <= d1 matters when the neighbour's stored tangent is negative: with d1 =
        // 100 and -20 stored, the difference alone would allow 120.
        okBack = (type(row) == "Curva Circular" && type(row - 1) == "Curva Reversa") ||
                 (t1 <= d1 && t1 <= d1 - forwardOf(row - 1));
    }
    if (row == lastInterior) {
        okFwd = t2 <= d2 || (row == 2 && type(row) == "Curva Reversa");
    } else {
        okFwd = (type(row) == "Curva Reversa" && (row == 2 || type(row + 1) == "Curva Circular")) ||
                (t2 <= d2 && t2 <= d2 - backOf(row + 1));
    }
    // Nothing is written on a refusal, so the tangents of the curve already stored keep their
    // places for later checks.
    if (!okBack || !okFwd) return false;
    Store(project.TangentesPIH, 2 * row - 4, t1);
    Store(project.TangentesPIH, 2 * row - 3, t2);
    return true;
}

// The branches are measured from the PIV's progressiva: at 1000 with l1 = 40 and l2 = 50 the
// parabola runs from 960 to 1050. Unlike the horizontal fit, the comparisons are strict, so two
// parabolas may not touch. A text or progressiva that is not a number counts as not fitting.
bool CheckVerticalTangents(Project& project, const std::string& l1Text, const std::string& l2Text) {
    const StringGrid& g = project.pivgrid;
    const int r = project.LinhaPIVAtual;
    const int last = g.RowCount() - 1;
    long double l1, l2, p;
    if (!TryStrToFloatDot(l1Text, l1) || !TryStrToFloatDot(l2Text, l2) ||
        !TryStrToFloatDot(g.Cell(piv::kProgressiva, r), p))
        return false;
    const long double pcv = p - l1, ptv = p + l2;
    // The first interior PIV is held against station 0; a later one against the end of the
    // parabola before it, which is that PIV's progressiva plus its forward branch.
    const bool okBack =
        r == 2 ? pcv > 0
               : pcv > CellNumberOr(g, piv::kProgressiva, r - 1, 0) + Entry(project.TangentesPIV, 2 * (r - 1) - 3);
    // Mirrors the back side: the last interior PIV is limited by the last row's progressiva, an
    // earlier one by the start of the next parabola.
    const bool okFwd = r == last - 1 ? ptv < CellNumberOr(g, piv::kProgressiva, last, 0)
                                     : ptv < CellNumberOr(g, piv::kProgressiva, r + 1, 0) -
                                                 Entry(project.TangentesPIV, 2 * (r + 1) - 4);
    if (!okBack || !okFwd) return false;
    Store(project.TangentesPIV, 2 * r - 4, l1);
    Store(project.TangentesPIV, 2 * r - 3, l2);
    return true;
}

bool ConfirmMinimumRadius(Project& project, Ui& ui, long double radius) {
    long double minimum = 0;
    const bool known = TryStrToFloatDot(project.settings.editraiomin, minimum);
    // No question is asked when the check is off or the minimum is not a number. A radius equal to
    // the minimum does raise it: 50 against a minimum of 50 asks.
    if (!project.settings.checkraiominimo || !known || radius > minimum) return true;
    return ui.Ask("Confirmação", "Raio Inferior ao Raio Mínimo !!!\r\nContinua o Cálculo?", Buttons::YesNo) ==
           Answer::Yes;
}

void RecalculateAfterCurveChange(Project& project, Ui& ui) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    if (!tab.CurvaHorizontalAlterada) return;
    // Read before the table is cleared below, because the closing report needs to know whether
    // there were volumes to lose.
    const bool heldVolumes = HoldsVolumes(project.volgrid);
    // Stationing comes first, since the grade is computed at the station rows it produces.
    if (project.settings.estbox) CalculateStationing(project, ui);
    if (project.settings.autobox) FollowUpDrawings().DrawAlignment(project, ui, 0);
    tab.CurvaHorizontalAlterada = false;
    ClearVolumeTable(project.volgrid);
    // More than three rows means a header, both ends and at least one interior PIV.
    if (project.pivgrid.RowCount() > 3 && project.settings.Greidebox) {
        CalculateGrade(project, ui);
        FollowUpDrawings().DrawGrade(project, ui, 0);
        if (project.settings.projbox && !project.estgrid.Cell(est::kTemplate, 1).empty()) CalculateProject(project, ui);
    }
    ReportEmptiedVolumes(project, ui, heldVolumes, "a curva horizontal mudou");
}

// The centre is the middle of the box around the three points; widening both sides equally does
// not move it. Points spanning N 0 to 100 and E 0 to 50 give the centre 50, 25 and a height of
// 110, that is 1.1 times the larger extent.
CadView CurveZoomView(const PlanPoint& pih, const PlanPoint& first, const PlanPoint& last, long double minimumHeight) {
    long double minN = std::min({pih.N, first.N, last.N}), maxN = std::max({pih.N, first.N, last.N});
    long double minE = std::min({pih.E, first.E, last.E}), maxE = std::max({pih.E, first.E, last.E});
    const long double dN = maxN - minN, dE = maxE - minE;
    maxN += 0.1L * dN;
    minN -= 0.1L * dN;
    maxE += 0.1L * dE;
    minE -= 0.1L * dE;
    long double h = std::max(1.1L * dN, 1.1L * dE);
    // Points that nearly coincide would give a height close to 0.
    if (h < minimumHeight) h = minimumHeight;
    return {(maxN + minN) / 2, (maxE + minE) / 2, h};
}

void ZoomToHorizontalCurve(Project& project, Ui& ui, long double n1, long double e1, long double n2, long double e2) {
    if (!ConnectCad(project, ui)) return;
    const HorizontalCurveTab& tab = project.horizontalCurveTab;
    PlanPoint pih;
    long double minimum = 0;
    // The PIH comes from the tab's texts, not from pihgrid, so the tab must already show the
    // current PIH.
    if (!TryStrToFloatDot(tab.norte, pih.N) || !TryStrToFloatDot(tab.este, pih.E)) return;
    TryStrToFloatDot(project.settings.zmh, minimum);
    const CadView v = CurveZoomView(pih, {n1, e1}, {n2, e2}, minimum);
    // The zoom call takes E before N, the reverse of the view's own order.
    ZoomCadCenter(project, v.centreE, v.centreN, v.height);
}

void RefuseHorizontalCurve(Project& project, Ui& ui, const std::vector<std::string>& lines) {
    for (const std::string& l : lines) ui.AddLogLine(l);
    ui.AddLogLine(kCurveAborted);
    project.horizontalCurveTab.ParametroCurvaDigitado = false;
    EndProcess(ui, true);
}

bool ApplyHorizontalCurve(Project& project, Ui& ui, const CurveApplication& curve) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    const int row = project.LinhaPIHAtual;
    // A curve solved again only because its PIH was selected already has its tangents and columns
    // in place, so it is neither fitted nor written.
    const bool storing = !tab.ShowingStoredCurve;
    if (storing && !CheckHorizontalTangents(project, row, curve.t1, curve.t2)) {
        RefuseHorizontalCurve(project, ui, {"Tangente Inválida !!!"});
        return false;
    }
    bool stored = false;
    // Curve types that set no radius skip the question.
    if (!curve.radius || ConfirmMinimumRadius(project, ui, *curve.radius)) {
        for (const auto& [name, text] : curve.fields) tab.fields[name] = text;
        StringGrid& pih = project.pihgrid;
        if (storing) {
            pih.SetCell(pih::kCurveType, row, tab.cb1Text);
            for (const auto& [col, text] : curve.columns) pih.SetCell(col, row, text);
        }
        if (tab.selectedNode >= 0 && tab.selectedNode < static_cast<int>(tab.tree.size()))
            tab.tree[static_cast<size_t>(tab.selectedNode)] =
                pih.Cell(pih::kName, row) + AppliedCurveTreeSummary(pih, row);
        ZoomToHorizontalCurve(project, ui, curve.first.N, curve.first.E, curve.last.N, curve.last.E);
        RecalculateAfterCurveChange(project, ui);
        // The labels wait for the recalculation because it can rebuild estgrid, where the station
        // names are looked up.
        for (const auto& [name, point] : curve.stationLabels)
            tab.fields[name] = curve.stationPrefix + StationNameAtPoint(project.estgrid, point.N, point.E);
        stored = true;
    }
    // The spiral apply routines return at once while this is false, so the curve is not solved
    // again until a new value or a reload sets it.
    tab.ParametroCurvaDigitado = false;
    EndProcess(ui, true);
    return stored;
}

}  // namespace vialtrix
