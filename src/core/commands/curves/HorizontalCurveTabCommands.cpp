/*
 * Drives the horizontal curve tab from two sides, the PIH tree and the curve-type list. Selecting
 * a node makes the matching pihgrid row current, shows its data and panels, and solves its stored
 * curve again through a table indexed by the type's place in the list. While that runs,
 * ShowingStoredCurve keeps the shared apply step from writing the curve back. Choosing a type only
 * switches panels, except that the empty type removes the stored curve of an interior PIH and
 * recalculates.
 */
#include "core/commands/curves/HorizontalCurveTabCommands.h"

#include <iterator>

#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/CadZoom.h"
#include "core/common/Angles.h"
#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/ProgramFolder.h"
#include "core/common/Ui.h"
#include "core/commands/curves/CircularCurveApply.h"
#include "core/commands/curves/CompoundCurveApply.h"
#include "core/commands/stationing/CurveTypes.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/commands/curves/SpiralCurveApply.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/DrawingFollowUps.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {

namespace {

using FieldExit = void (*)(Project&, Ui&, const std::string&, const std::string&);

// An exit handler after which the field never keeps the focus.
template <FieldExit exit>
bool LetsGo(Project& project, Ui& ui, const std::string& field, const std::string& textAtFocus) {
    // The wrapped handlers return nothing; this gives them the signature the table needs.
    // ReverseFieldExit returns its own answer and goes in unwrapped.
    exit(project, ui, field, textAtFocus);
    return true;
}

// An entry's position is the comboIndex of its curve type, so the order is fixed: 0 is the
// circular curve, 1 the transition, 3 and 4 the compound curves. Inserting an entry in the middle
// would send every later type to the wrong handlers.
const CurveEditing kCurveEditing[] = {
    {"gpcirc", "gpcirc2", ReloadCircularCurve, LetsGo<CircularFieldExit>},
    {"gpcomp", "gpcomp2", ReloadTransitionCurve, LetsGo<TransitionFieldExit>},
    {"gptransinv", "gptransinv2", ReloadInverseTransition, LetsGo<InverseTransitionFieldExit>},
    {"gpcirccomp2c", "gpcirccomp2c2", ReloadCompound2Curve, LetsGo<Compound2FieldExit>},
    {"gpcirccomp3c", "gpcirccomp3c2", ReloadCompound3Curve, LetsGo<Compound3FieldExit>},
    {"gpacessotipo", "gpacessotipo2", ReloadAccessCurve, LetsGo<AccessFieldExit>},
    {"gpreversa", "gpreversa2", ReloadReverseCurve, ReverseFieldExit},
    {"gpespesp", "gpespesp2", ReloadSpiralSpiral, LetsGo<SpiralSpiralFieldExit>},
    {"gpespent", "gpespent2", ReloadEntrySpiral, LetsGo<SingleSpiralFieldExit>},
    {"gpespsai", "gpespsai2", ReloadExitSpiral, LetsGo<SingleSpiralFieldExit>},
    {"gpcircularespiral", "gpcircularespiral2", ReloadCircularSpiral, LetsGo<CircularSpiralFieldExit>},
};

}  // namespace

const CurveEditing* CurveEditingAt(int comboIndex) {
    constexpr int n = static_cast<int>(std::size(kCurveEditing));
    return comboIndex >= 0 && comboIndex < n ? &kCurveEditing[comboIndex] : nullptr;
}

// Node i stands for pihgrid row i + 1, and LoadSelectedPihCurve relies on that offset.
void FillPihTree(Project& project) {
    const StringGrid& g = project.pihgrid;
    std::vector<std::string>& tree = project.horizontalCurveTab.tree;
    tree.clear();
    auto head = [&](int r) { return g.Cell(pih::kIndex, r) + (r == 1 ? " - INÍCIO" : ""); };
    for (int r = 1; r < g.RowCount(); ++r) tree.push_back(head(r) + CurveTreeSummary(g, r));
    // The last node is rebuilt without a curve summary. With a single PIH the same node carries
    // both marks, " - INÍCIO - FIM".
    if (!tree.empty()) tree.back() = head(g.RowCount() - 1) + " - FIM";
}

namespace {

// The first and last PIH have no deflection and can hold no curve. With five grid rows, rows 2 and
// 3 are interior.
bool InteriorRow(const Project& project, int row) { return row > 1 && row < project.pihgrid.RowCount() - 1; }

// Reads back the deflection text that ShowPihData wrote, so that must have run for the current
// PIH. An empty or unreadable text gives 0.
long double TabDeflection(const HorizontalCurveTab& tab) {
    return TryDmsNumberToDeg(ParseAngleText(tab.defcirc, 1, static_cast<int>(tab.defcirc.size()))).value_or(0);
}

void ShowPihData(Project& project, Ui& ui, int row) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    const StringGrid& g = project.pihgrid;
    tab.nome = g.Cell(pih::kName, row);
    tab.norte = g.Cell(pih::kNorte, row);
    tab.este = g.Cell(pih::kEste, row);
    tab.cota = g.Cell(pih::kGround, row);
    tab.descricao = g.Cell(pih::kDescription, row);
    tab.azimute = g.Cell(pih::kAzimuth, row);
    tab.distancia = g.Cell(pih::kDistance, row);
    tab.cb1Enabled = InteriorRow(project, row);
    // Cleared first so that an end PIH does not keep the deflection of the one shown before.
    tab.defcirc.clear();
    if (tab.cb1Enabled) {
        const long double d = DeflectionAtPIH(g, row, ui).value_or(0);
        tab.defcirc = FormatAngleText(DegToDmsNumber(4, d), 1, 15);
    }
}

void ZoomToPih(Project& project, Ui& ui) {
    const HorizontalCurveTab& tab = project.horizontalCurveTab;
    if (!ConnectCad(project, ui)) return;
    long double n = 0, e = 0;
    if (TryStrToFloatDot(tab.norte, n) && TryStrToFloatDot(tab.este, e)) ZoomCadCenter(project, e, n, 100);
}

}  // namespace

// Three cases: a listed type shows its panels, a named type outside the list leaves the panels as
// they are, and no type hides them and zooms to the PIH, as no curve will be applied to move the
// view.
void ShowHorizontalCurvePanel(Project& project, Ui& ui) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    const bool named = !Trim(tab.cb1Text).empty();
    const CurveType* type = CurveTypeAtComboIndex(tab.cb1Index);
    if (named && type) {
        tab.visiblePanels = tab.cb1Index;
        const std::string path = ProgramFile(std::string(type->picture));
        // A missing picture file leaves the picture empty.
        tab.picture = FileExists(path) ? path : "";
        // Circular and transition inputs are emptied here, so this has to run before the stored
        // curve is reloaded into them.
        if (tab.cb1Index == 0) ClearCircularFields(project);
        if (tab.cb1Index == 1) ClearTransitionFields(project);
        // The two compound types show the deflection in a field of their own, as a number with
        // three decimals.
        if (tab.cb1Index == 3 || tab.cb1Index == 4)
            tab.fields[tab.cb1Index == 3 ? "AlignEditdtccc2" : "aedtccc3"] =
                FormatField(FormatReal(TabDeflection(tab)), 15, 0, 3);
        return;
    }
    if (named) return;  // a stored type that the list does not offer
    // No curve: the panels hide. The PIH table is not touched here: only choosing
    // the empty type removes a curve.
    tab.visiblePanels = -1;
    tab.picture.clear();
    ZoomToPih(project, ui);
}

void cb1Change(Project& project, Ui& ui, const std::string& text) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    const int row = project.LinhaPIHAtual;
    tab.cb1Text = text;
    const CurveType* type = FindCurveType(Trim(text));
    tab.cb1Index = type ? type->comboIndex : -1;
    // The node falls back to the bare PIH name; the summary returns when a curve is applied.
    if (tab.selectedNode >= 0 && tab.selectedNode < static_cast<int>(tab.tree.size()))
        tab.tree[static_cast<size_t>(tab.selectedNode)] = project.pihgrid.Cell(pih::kName, row);
    // Only the empty type touches the grid. Any other choice leaves the stored curve in place
    // until a new one is applied.
    if (Trim(text).empty() && InteriorRow(project, row)) {
        project.pihgrid.SetCell(pih::kCurveType, row, "");
        project.pihgrid.SetCell(pih::kParam1, row, "");
        project.ProjetoSalvo = false;
        // The removed curve takes no tangent any more.
        for (int i : {2 * row - 4, 2 * row - 3})
            if (i >= 0 && i < static_cast<int>(project.TangentesPIH.size()))
                project.TangentesPIH[static_cast<size_t>(i)] = 0;
        if (project.settings.estbox) CalculateStationing(project, ui);
        if (project.settings.autobox) FollowUpDrawings().DrawAlignment(project, ui, 0);
    }
    // Empties inputs of the transition and single-spiral panels, so values shown for an earlier
    // type are not taken for the new one.
    for (const char* f : {"rafast", "re1", "re2", "rc", "editcompespent", "editcompespsai"}) tab.fields[f].clear();
    ShowHorizontalCurvePanel(project, ui);
}

void LoadSelectedPihCurve(Project& project, Ui& ui) {
    HorizontalCurveTab& tab = project.horizontalCurveTab;
    // Reset on each load, so one keyboard move leads to one load through tvpihsChange.
    tab.NavegacaoTecladoPIH = false;
    const int node = tab.selectedNode;
    if (node < 0 || node >= static_cast<int>(tab.tree.size()) || tab.tree[static_cast<size_t>(node)] == "PIH") return;
    const int row = node + 1;
    project.LinhaPIHAtual = row;
    ShowPihData(project, ui, row);
    tab.cb1Text = Trim(project.pihgrid.Cell(pih::kCurveType, row));
    const CurveType* type = FindCurveType(tab.cb1Text);
    tab.cb1Index = type ? type->comboIndex : -1;
    // Must come before the reload below: it clears fields that the reload then fills.
    ShowHorizontalCurvePanel(project, ui);
    // A known type with a negative index is not in the list and has no entry in the table; it is
    // shown read-only.
    if (type && type->comboIndex < 0) return ShowStoredOvalClothoid(project);
    const CurveEditing* editing = type ? CurveEditingAt(type->comboIndex) : nullptr;
    if (tab.cb1Text.empty() || !editing || !editing->reload) return;
    // The curve is solved again for the panels only: selecting a PIH stores nothing.
    struct Showing {
        bool& flag;
        explicit Showing(bool& f) : flag(f) { flag = true; }
        // The destructor drops the flag on every way out of the reload, an exception included.
        // Left set, it would keep the next edited curve from being stored.
        ~Showing() { flag = false; }
    } showing(tab.ShowingStoredCurve);
    editing->reload(project, ui);
}

void tabcurvahozShow(Project& project, Ui& ui) {
    // With no node selected the load returns early, and this call alone brings the panels in line
    // with the list.
    ShowHorizontalCurvePanel(project, ui);
    LoadSelectedPihCurve(project, ui);
}

void tvpihsChange(Project& project, Ui& ui) {
    if (project.horizontalCurveTab.NavegacaoTecladoPIH) LoadSelectedPihCurve(project, ui);
}

}  // namespace vialtrix
