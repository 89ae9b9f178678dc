/*
 * Edits the parabola of the current PIV, the row in LinhaPIVAtual, between the PIV panel, the PIV
 * grid and the CAD view. Selecting a tree node loads its row into the panel and applies the stored
 * lengths again without recalculating. Leaving a panel field derives the remaining lengths, checks
 * them, and passes them to the same apply routine. Two flags steer that routine:
 * CurvaVerticalEmEdicao lets one apply through, and CurvaVerticalAlterada adds the recalculation
 * of stations and grade. A recalculation also empties the volume table.
 */
#include "core/commands/curves/VerticalCurveEditor.h"

#include <cmath>
#include <array>
#include <optional>
#include <stdexcept>

#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/CadZoom.h"
#include "core/commands/cadlink/ReferenceProfile.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/common/CellText.h"
#include "core/common/CommandCancelled.h"
#include "core/commands/curves/Grade.h"
#include "core/commands/curves/HorizontalCurveApply.h"
#include "core/commands/stationing/StationLookups.h"
#include "core/geometry/profile/VerticalCurve.h"
#include "core/commands/curves/VerticalCurveStations.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/project/DrawingFollowUps.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

const char* const kVerticalCurveAborted = "------> Cálculo da Curva Vertical Abortado. <------";
const char* const kInvalidLength = "Comprimento da Curva Vertical Inválido";
const char* const kProfilePickCancelled =
    "Seleção do perfil de referência cancelada: a curva vertical foi aplicada e o greide calculado.";
const char* const kGradeNotDrawn = "    ----> Desenho do greide abortado. <----";

// Unreadable text gives an empty result instead of an exception, so each caller decides whether it
// counts as 0 or ends the handler.
std::optional<long double> Number(const std::string& text) {
    long double v = 0;
    if (!TryStrToFloatDot(text, v)) return std::nullopt;
    return v;
}

std::string Length(long double v) { return CellText(v, 3); }

// Returns a reference into the panel, so the exit handler can rewrite the field's text in place.
// The ddv case breaks out to the final return, which gives every path a result.
std::string& FieldText(PivPanel& panel, ParabolaField field) {
    switch (field) {
        case ParabolaField::dtl: return panel.dtl;
        case ParabolaField::dpl1: return panel.dpl1;
        case ParabolaField::dpl2: return panel.dpl2;
        case ParabolaField::rv: return panel.rv;
        case ParabolaField::ddv: break;
    }
    return panel.ddv;
}

// Row 0 is the header and the first and last PIVs are the ends of the profile. With RowCount 6 the
// PIVs are rows 1 to 5, and rows 2 to 4 are interior.
bool IsInteriorPiv(const Project& project, int row) { return row > 1 && row < project.pivgrid.RowCount() - 1; }

// L1 and L2 as halves of a total length.
void SetSymmetricBranches(PivPanel& panel, long double total) {
    panel.dtl = Length(total);
    panel.dpl1 = Length(total / 2);
    panel.dpl2 = panel.dpl1;
}

// Derives the other lengths from the field just left. False when the value cannot
// give a curve: the handler then ends without a message, as for an unreadable value.
bool DeriveLengths(PivPanel& panel, ParabolaField field, long double gA, long double gP) {
    // Filled only by the radius and sight-distance cases, which know just a total length and share
    // the symmetric split below. The length cases return on their own.
    std::optional<long double> total;
    switch (field) {
        case ParabolaField::dtl: {
            // An unreadable L counts as 0; an empty one (asterisks) applies nothing.
            const long double l = Number(panel.dtl).value_or(0);
            // A typed total always resets the branches to equal halves: 100 gives 50 and 50, even
            // if they were 40 and 60 before.
            panel.dpl1 = Length(l / 2);
            panel.dpl2 = panel.dpl1;
            return panel.dtl.rfind('*', 0) != 0;
        }
        case ParabolaField::dpl1:
        case ParabolaField::dpl2: {
            // The branches may differ, so neither is touched here and only the total follows: 40
            // and 60 give 100. While one of them is still blank there is no curve yet.
            const auto l1 = Number(panel.dpl1), l2 = Number(panel.dpl2);
            if (!l1 || !l2) return false;
            panel.dtl = Length(*l1 + *l2);
            return true;
        }
        case ParabolaField::rv:
            if (const auto r = Number(panel.rv)) total = ParabolaLengthFromRadius(gA, gP, *r);
            break;
        case ParabolaField::ddv:
            if (const auto s = Number(panel.ddv)) total = ParabolaLengthFromSightDistance(gA, gP, *s);
            break;
    }
    if (!total) return false;
    SetSymmetricBranches(panel, *total);
    return true;
}

// Logs the reasons, ends the process and empties the three length fields. The grid is not written,
// so a curve already stored in the row stays as it was.
void RefuseCurve(PivPanel& panel, Ui& ui, std::initializer_list<const char*> lines) {
    for (const char* line : lines) ui.AddLogLine(line);
    EndProcess(ui, true);
    ClearParabolaEdits(panel);
}

// The recalculation after a curve was typed or removed: its stations, the grade and
// its drawing; the volumes no longer hold. Its errors are logged, so the end of the
// process shows them.
// `draw` false leaves the drawn grade as it is.
void RecalculateAfterVerticalCurve(Project& project, Ui& ui, bool draw = true) {
    // Must be read before the table is cleared below, because the closing step needs to know
    // whether there were volumes to lose.
    const bool heldVolumes = HoldsVolumes(project.volgrid);
    bool graded = false;
    try {
        // The stations are updated before the grade is calculated, so the grade works on the
        // station rows of the new curve.
        if (project.settings.estbox) UpdateVerticalCurveStations(project, ui, project.LinhaPIVAtual);
        graded = project.settings.Greidebox && CalculateGrade(project, ui);
        if (graded && draw) FollowUpDrawings().DrawGrade(project, ui, 0);
    } catch (const std::exception& e) {
        ui.AddLogLine(std::string("Erro -> ") + e.what());
        ui.AddLogLine(kVerticalCurveAborted);
        // An error while drawing also lands here after a successful grade calculation. The volumes
        // are then reported as emptied instead of being recalculated.
        graded = false;
    }
    // Stands outside the try block, so old volumes are dropped even when the recalculation failed.
    ClearVolumeTable(project.volgrid);
    const char* why = "a curva vertical mudou";
    if (graded)
        RecalculateEmptiedVolumes(project, ui, heldVolumes, why);
    else
        ReportEmptiedVolumes(project, ui, heldVolumes, why);
}

void ShowKeyPoint(const tPonto& point, std::string& station, std::string& norte, std::string& este) {
    station = "Estaca:  " + point.Rotulo;
    norte = Length(point.Y);
    este = Length(point.X);
}

}  // namespace

// Builds one node per PIV row in grid order, so node i stands for row i + 1; the selection code
// relies on that offset.
std::vector<std::string> PivTreeNodes(const StringGrid& piv) {
    std::vector<std::string> nodes;
    const int last = piv.RowCount() - 1;
    // A grid with only its header, or with a single row that stores no columns, counts as empty
    // and gives no nodes.
    if (last < 1 || (last == 1 && piv.StoredCols(1) == 0)) return nodes;
    for (int r = 1; r <= last; ++r) {
        std::string text = piv.Cell(piv::kIndex, r);
        if (r == 1) text += " - INÍCIO";
        // Tested before the curve type, so the last PIV never shows a parabola. With a single PIV
        // the node gets both the start and the end suffix.
        if (r == last) {
            text += " - FIM";
        } else if (piv.Cell(piv::kCurveType, r) == kParabolaCurve) {
            text += " - Parábola - L1:" + piv.Cell(piv::kL1, r) + " L2:" + piv.Cell(piv::kL2, r);
        }
        nodes.push_back(std::move(text));
    }
    return nodes;
}

void FillPivTree(const Project& project, PivPanel& panel) {
    panel.nodes = PivTreeNodes(project.pivgrid);
    // A rebuilt tree may be shorter than before; a selection past its end is dropped so that it
    // cannot index a missing node.
    if (panel.selected >= static_cast<int>(panel.nodes.size())) panel.selected = -1;
}

void ClearParabolaEdits(PivPanel& panel) {
    panel.dtl.clear();
    panel.dpl1.clear();
    panel.dpl2.clear();
}

// Showing the curve groups also empties the three lengths, so a caller that wants stored lengths
// displayed must fill them in after this call.
void ShowVerticalCurvePanel(PivPanel& panel) {
    panel.curveGroupsVisible = panel.cb2 == kParabolaCurve;
    if (panel.curveGroupsVisible) ClearParabolaEdits(panel);
}

void LoadSelectedPivCurve(Project& project, PivPanel& panel, Ui& ui) {
    panel.NavegacaoTecladoPIV = false;
    if (panel.selected < 0 || panel.selected >= static_cast<int>(panel.nodes.size())) return;
    const StringGrid& piv = project.pivgrid;
    // Node 0 is grid row 1, below the header.
    const int r = panel.selected + 1;
    project.LinhaPIVAtual = r;
    panel.pivName = piv.Cell(piv::kName, r);
    panel.pivProgressiva = piv.Cell(piv::kProgressiva, r);
    panel.pivElevation = piv.Cell(piv::kElevation, r);
    panel.pivGrade = piv.Cell(piv::kGrade, r);
    panel.pivDescription = piv.Cell(piv::kDescription, r);
    panel.pivDistance = piv.Cell(piv::kGradeLength, r);
    // Radius and sight distance are not read from the grid; applying the curve works them out
    // again from the lengths.
    panel.rv.clear();
    panel.ddv.clear();
    // Only an interior PIV can carry a curve: the ends show no grades and no combo.
    panel.cb2Enabled = IsInteriorPiv(project, r);
    // A row's grade belongs to the stretch that starts at its PIV, so the incoming grade comes
    // from the row before and the outgoing one from this row.
    panel.rpa = panel.cb2Enabled ? piv.Cell(piv::kGrade, r - 1) : "";
    panel.rpp = panel.cb2Enabled ? piv.Cell(piv::kGrade, r) : "";
    const auto gA = Number(panel.rpa), gP = Number(panel.rpp);
    // Sight distance can be typed only when the incoming grade is greater than the outgoing one: 3
    // followed by -2 enables the field, -2 followed by 3 does not.
    panel.ddvEnabled = gA && gP && *gA > *gP;
    panel.cb2 = panel.cb2Enabled ? Trim(piv.Cell(piv::kCurveType, r)) : "";
    ShowVerticalCurvePanel(panel);
    // A PIV without a curve is zoomed to here, without asking for the profile. For a parabola the
    // zoom happens inside the apply routine.
    if (panel.cb2.empty()) ZoomToVerticalCurve(project, ui, panel, false);
    if (panel.cb2 != kParabolaCurve) return;
    panel.dpl1 = piv.Cell(piv::kL1, r);
    panel.dpl2 = piv.Cell(piv::kL2, r);
    panel.dtl = Length(Number(panel.dpl1).value_or(0) + Number(panel.dpl2).value_or(0));
    // Without this flag the apply routine returns at once. With the next one false it refreshes
    // the panel and the view but neither recalculates nor asks for the profile.
    panel.CurvaVerticalEmEdicao = true;
    panel.CurvaVerticalAlterada = false;
    ApplyVerticalCurve(project, panel, ui, panel.dpl1, panel.dpl2);
}

// Returns false only when the designer cancelled the profile pick. No CAD connection, an undrawn
// profile or a PIV without coordinates skip the zoom and still return true, so the caller carries
// on normally.
bool ZoomToVerticalCurve(Project& project, Ui& ui, const PivPanel& panel, bool askForProfile) {
    if (!ConnectCad(project, ui)) return true;
    if (!project.PerfilReferenciaLocalizado) {
        try {
            LocateReferenceProfile(project, ui, askForProfile ? 0 : 1);
        } catch (const std::exception& e) {
            // Only a cancellation is turned into a result; any other error goes on to the caller.
            if (!IsCancellation(e)) throw;
            return false;
        }
        if (!project.PerfilReferenciaLocalizado) return true;  // not in the drawing, and not asked for
    }
    if (Trim(panel.pivProgressiva).empty() || Trim(panel.pivElevation).empty()) return true;
    const ProfileFrame pf = ReferenceProfileFrame(project);
    const long double x = pf.X(StrToFloatDot(Trim(panel.pivProgressiva)));
    const long double y = pf.Y(StrToFloatDot(Trim(panel.pivElevation)));
    std::optional<std::array<long double, 4>> curve;
    // The branches and grades widen the window only when a curve is selected and has a length. The
    // test on cb2 matters because hiding the curve groups leaves old lengths in the panel.
    if (HoldsValue(panel.dtl) && !panel.cb2.empty())
        curve = std::array{StrToFloatDot(Trim(panel.dpl1)), StrToFloatDot(Trim(panel.dpl2)),
                           StrToFloatDot(Trim(panel.rpa)), StrToFloatDot(Trim(panel.rpp))};
    const ZoomWindowCorners w = VerticalCurveZoomWindow(x, y, pf.E, curve, StrToFloatDot(Trim(project.settings.zmv)));
    // The stand-in answers the zoom window at every version.
    project.AcadParams.App->ZoomWindow(w.lowerLeft, w.upperRight);
    return true;
}

void cb2Change(Project& project, PivPanel& panel, Ui& ui) {
    const int r = project.LinhaPIVAtual;
    if (!IsInteriorPiv(project, r)) return;
    // Drops the curve suffix from the node; applying a curve writes it back with the new lengths.
    if (panel.selected >= 0 && panel.selected < static_cast<int>(panel.nodes.size()))
        panel.nodes[static_cast<size_t>(panel.selected)] = project.pivgrid.Cell(piv::kName, r);
    // Only the empty choice changes the project here. Choosing the parabola just opens its fields,
    // and the grid is written once lengths are applied.
    if (panel.cb2.empty()) {
        project.ProjetoSalvo = false;
        for (int c : {piv::kCurveType, piv::kL1, piv::kL2}) project.pivgrid.SetCell(c, r, "");
        // The removed curve takes no length from its neighbours' curves any more.
        auto& tangents = project.TangentesPIV;
        // Each interior PIV owns two consecutive entries, starting at 0 for row 2: row 3 has
        // entries 2 and 3. The size test covers a list that does not reach this PIV yet.
        for (size_t i : {static_cast<size_t>(2 * r - 4), static_cast<size_t>(2 * r - 3)})
            if (i < tangents.size()) tangents[i] = 0;
        RecalculateAfterVerticalCurve(project, ui);
        EndProcess(ui, true);
    }
    ShowVerticalCurvePanel(panel);
}

// Marks a real edit. A field that is left without a key typed still goes through the exit handler,
// but the apply routine then stops at its first test.
void ParabolaFieldKeyPress(PivPanel& panel) { panel.CurvaVerticalEmEdicao = true; }

void ParabolaFieldExit(Project& project, PivPanel& panel, Ui& ui, ParabolaField field) {
    if (!IsInteriorPiv(project, project.LinhaPIVAtual)) return;
    project.ProjetoSalvo = false;
    std::string& text = FieldText(panel, field);
    // The text is reformatted before any length is derived, so the calculation uses exactly the
    // value the field shows.
    text = FormatField(text, 15, 0, 3);
    panel.CurvaVerticalAlterada = true;
    const auto gA = Number(panel.rpa), gP = Number(panel.rpp);
    if (!gA || !gP || !DeriveLengths(panel, field, *gA, *gP)) return;
    // Every way of entering a curve passes the same checks before it is applied.
    if (!CheckMinimumVerticalCurveLength(project, panel, *gA, *gP, Number(panel.dtl).value_or(0)))
        return RefuseCurve(panel, ui, {kInvalidLength, kVerticalCurveAborted});
    // The branches are checked separately against the tangents, since a total that passes the
    // minimum may still not fit on one side.
    if (!CheckVerticalTangents(project, panel.dpl1, panel.dpl2))
        return RefuseCurve(panel, ui, {kInvalidLength, "Valores das Estacas Inválidos", kVerticalCurveAborted});
    ApplyVerticalCurve(project, panel, ui, panel.dpl1, panel.dpl2);
}

bool CheckMinimumVerticalCurveLength(const Project& project, PivPanel& panel, long double gA, long double gP,
                                     long double length) {
    // Hides the message of an earlier refusal first, so it also disappears when the check is
    // switched off.
    panel.lmincvVisible = false;
    if (!project.settings.checkcompminimocv) return true;
    // The K values are cut to whole numbers, so 12.9 counts as 12, and unreadable text counts as
    // 0.
    auto k = [](const std::string& text) { return static_cast<int>(Trunc(Number(text).value_or(0))); };
    const long double minimum =
        MinimumVerticalCurveLength(gA, gP, k(project.settings.editkminconcava), k(project.settings.editkminconvexa));
    panel.lmincv.clear();
    // A length equal to the minimum passes: with a minimum of 80, 80 is accepted and 79.999 is
    // refused with the minimum shown.
    if (length >= minimum) return true;
    panel.lmincv = "Comprimento Mínimo: " + Length(minimum);
    panel.lmincvVisible = true;
    return false;
}

void ApplyVerticalCurve(Project& project, PivPanel& panel, Ui& ui, const std::string& l1Text,
                        const std::string& l2Text) {
    // The flag is used up here, so each keystroke session or selection applies the curve once, and
    // a repeated call does nothing.
    if (!panel.CurvaVerticalEmEdicao) return;
    panel.CurvaVerticalEmEdicao = false;
    const int r = project.LinhaPIVAtual;
    StringGrid& piv = project.pivgrid;
    const auto l1 = Number(l1Text), l2 = Number(l2Text), ppiv = Number(piv.Cell(piv::kProgressiva, r));
    // All values are tested before the first write, so a bad length or station cannot leave the
    // row half changed.
    if (!IsInteriorPiv(project, r) || !l1 || !l2 || !ppiv) return;
    if (panel.selected >= 0 && panel.selected < static_cast<int>(panel.nodes.size()))
        panel.nodes[static_cast<size_t>(panel.selected)] =
            piv.Cell(piv::kName, r) + " - Parábola - L1:" + l1Text + " L2:" + l2Text;
    piv.SetCell(piv::kCurveType, r, panel.cb2);
    piv.SetCell(piv::kL1, r, l1Text);
    piv.SetCell(piv::kL2, r, l2Text);

    // The curve starts L1 before the PIV and ends L2 after it: a PIV at 1000 with branches 40 and
    // 60 gives 960 and 1060.
    const tPonto pcv = PointAtProgressiva(project, "PCV", false, *ppiv - *l1);
    const tPonto ptv = PointAtProgressiva(project, "PTV", false, *ppiv + *l2);
    const long double gA = Number(panel.rpa).value_or(0), gP = Number(panel.rpp).value_or(0);
    const ParabolaProperties props = ParabolaPropertiesOf(gA, gP, *l1 + *l2);
    // Radius and sight distance are recalculated from the applied lengths, which replaces a typed
    // value with the one the curve really has. Asterisks mean that these grades and this length
    // give no sight distance.
    panel.rv = Length(props.radius);
    panel.ddv = props.sight ? Length(*props.sight) : "***";
    ShowKeyPoint(pcv, panel.pcvStation, panel.pcvNorte, panel.pcvEste);
    ShowKeyPoint(ptv, panel.ptvStation, panel.ptvNorte, panel.ptvEste);
    // Only a typed curve may ask for the reference profile. Its pick cancelled, the
    // curve still applies whole (stations and grade), and the grade is not redrawn.
    const bool located = ZoomToVerticalCurve(project, ui, panel, panel.CurvaVerticalAlterada);
    if (panel.CurvaVerticalAlterada) {
        if (!located) {
            ui.AddLogLine(kProfilePickCancelled);
            ui.AddLogLine(kGradeNotDrawn);
        }
        RecalculateAfterVerticalCurve(project, ui, located);
        EndProcess(ui, true);
        // Cleared so that a later apply counts as a plain reload until a field is left again.
        panel.CurvaVerticalAlterada = false;
    }
    StringGrid& est = project.estgrid;
    // Numbers the station rows from 1 after the recalculation, so the index column matches
    // whatever rows it left. This runs for a reloaded curve too.
    for (int s = 1; s < est.RowCount(); ++s) est.SetCell(est::kIndex, s, std::to_string(s));
}

}  // namespace vialtrix
