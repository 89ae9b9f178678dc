/*
 * Carries changes made in the CAD program back into the project. A modified PIH or PIV polyline is
 * imported, then stationing, grade, drawings and sections are recomputed as far as the settings
 * ask. Opening a drawing finds the project's polylines again and reconnects their events, and
 * saving the linked drawing saves the project. The polyline reactions run inside React, which logs
 * failures and ends the process, so an early return in their steps still cleans up.
 */
#include "core/commands/cadlink/CadReactions.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "core/commands/cadlink/CadErase.h"
#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/CadPolylineSinks.h"
#include "core/commands/cadlink/CadEventFollowUps.h"
#include "core/commands/cadlink/LinkedDrawing.h"
#include "core/commands/cadlink/PolylineImport.h"
#include "core/common/NumberText.h"
#include "core/common/ProcessLog.h"
#include "core/common/Ui.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/DrawingFollowUps.h"
#include "core/project/ProjectTables.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

// Whether the entity still stands in the drawing (an erased one raises "Modified" too).
bool StillThere(const CadEntityPtr& entity) {
    try {
        // Closed is called only because it throws for an erased entity; its answer is discarded by
        // the comma. A null entity gives false.
        return entity && (entity->Closed(), true);
    } catch (const CadError&) {
        return false;
    }
}

// The tree node of PIH `name` (from the second node on): its text begins with the
// name, followed by no further digit. -1 when none does.
int TreeNodeOf(const std::vector<std::string>& tree, const std::string& name) {
    for (std::size_t i = 1; i < tree.size(); ++i) {
        const std::string& text = tree[i];
        // The digit test keeps "P1" from matching a node "P10", while "P1" alone or "P1 (x)"
        // matches. An empty name matches nothing.
        if (!name.empty() && text.rfind(name, 0) == 0 &&
            (text.size() == name.size() || !std::isdigit(static_cast<unsigned char>(text[name.size()]))))
            return static_cast<int>(i);
    }
    return -1;
}

// The design after a new grade: its drawing, and the sections when "Projeto" is
// ticked and the first station names a template.
void GradeAndDesign(Project& project, Ui& ui) {
    // An aborted grade skips only the drawing of the grade; the sections depend on their own two
    // conditions.
    if (FollowUpCadEvents().CalculateGrade(project, ui)) FollowUpDrawings().DrawGrade(project, ui, 0);
    if (project.settings.projbox && !Trim(project.estgrid.Cell(est::kTemplate, 1)).empty())
        CalculateProject(project, ui);
}

// Runs a reaction's steps; a failure is logged with `failure`. The process ends in
// every case.
template <class Steps>
void React(Ui& ui, const char* failure, Steps&& steps) {
    try {
        steps();
    } catch (const std::exception&) {
        ui.AddLogLine(failure);
    }
    EndProcess(ui, false);
}

// Links the project's polyline of `application` found in the active drawing.
void RelinkPolyline(Project& project, Ui& ui, const char* application, void (*connect)(Project&)) {
    if (!ConnectCad(project, ui)) return;
    auto set = SelectAllByFilter(project.AcadParams.App->ActiveDocument(), 1001, application);
    // Names are compared in upper case, unlike in the erase, so a path stored with other capitals
    // still links.
    const std::string mine = CadUpper(CadPathFileName(project.ArquivoProjeto));
    std::vector<int> types;
    std::vector<std::string> values;
    for (int i = 0; i < set->Count(); ++i) {
        const CadEntityPtr entity = set->Item(i);
        entity->GetXData(application, types, values);
        const std::string stored = values.size() > 1 ? values[1] : "";
        if (CadUpper(CadPathFileName(stored)) != mine) continue;
        // The entity is linked before connecting, because the connect function reads it from the
        // project. The first match ends the search; without one the previous link stays.
        project.LinkedCadEntity = entity;
        connect(project);
        return;
    }
}

}  // namespace

void pihevModified(Project& project, Ui& ui, const CadEntityPtr& entity) {
    if (!StillThere(entity)) return;
    React(ui, "Erro ao atualizar PIHS!", [&] {
        // Linked again so that later drawing steps and sinks refer to the polyline that was
        // edited.
        project.LinkedCadEntity = entity;
        project.ProjetoSalvo = false;
        ui.SetStatusText(0, "Modificando PIHs ...");
        HorizontalCurveTab& tab = project.horizontalCurveTab;
        const int remembered = tab.selectedNode;
        const bool imported = ImportPihPolyline(project, ui, entity, 1);
        const int node = TreeNodeOf(tab.tree, project.pihgrid.Cell(pih::kName, project.LinhaPIHAtual));
        // The node is searched by name after the import and falls back to the remembered index.
        // This happens before the import result is tested, so a failed import keeps a selection
        // too.
        tab.selectedNode = node >= 0 ? node : remembered;
        if (!imported) return;
        SizeCurveTangents(project.TangentesPIH, project.pihgrid);
        const Settings& s = project.settings;
        // Each step relies on the one before: stationing is calculated from the imported PIHs, and
        // the alignment is drawn only if that succeeds and automatic drawing is on.
        if (s.estbox && CalculateStationing(project, ui) && s.autobox) FollowUpDrawings().DrawAlignment(project, ui, 0);
        if (s.redperfil) FollowUpDrawings().redperfClick(project, ui);
        // The grade is recomputed only when the PIV table has more than two rows, counting its
        // heading.
        if (s.Greidebox && project.pivgrid.RowCount() > 2) GradeAndDesign(project, ui);
    });
}

void pivevModified(Project& project, Ui& ui, const CadEntityPtr& entity) {
    if (!StillThere(entity)) return;
    React(ui, "Erro ao atualizar PIVS!", [&] {
        project.LinkedCadEntity = entity;
        project.ProjetoSalvo = false;
        ui.SetStatusText(0, "Modificando PIVs ...");
        if (!ImportPivPolyline(project, ui, entity, 1)) return;
        SizeCurveTangents(project.TangentesPIV, project.pivgrid);
        // Without the grade setting the reaction ends with the imported table, and nothing is
        // recalculated.
        if (!project.settings.Greidebox) return;
        project.InterpolacaoPendente = true;
        // Rows up to 2 have no key points placed here; plain stationing runs instead. Both ways
        // lead to the new grade.
        if (project.LinhaPIVAtual > 2)
            FollowUpCadEvents().UpdateVerticalCurveStations(project, ui, project.LinhaPIVAtual);
        else
            CalculateStationing(project, ui);
        GradeAndDesign(project, ui);
    });
}

void RelinkPihPolyline(Project& project, Ui& ui) {
    RelinkPolyline(project, ui, kPihApplication, ConnectPihPolylineEvents);
}

void RelinkPivPolyline(Project& project, Ui& ui) {
    RelinkPolyline(project, ui, kPivApplication, ConnectPivPolylineEvents);
}

// PIH comes first and PIV second, and both write LinkedCadEntity, so when both are found the PIV
// polyline stays linked at the end.
void aaev1EndOpen(Project& project, Ui& ui) {
    RelinkPihPolyline(project, ui);
    RelinkPivPolyline(project, ui);
    project.PerfilReferenciaLocalizado = false;
}

void ConectarReaodoAutoCAD1Click(Project& project, Ui& ui) { aaev1EndOpen(project, ui); }

void adev1EndSave(Project& project, Ui& ui, const std::string& fileName) {
    // Raised for the whole save, so code reached from WriteProjectFile can tell that the CAD
    // program started it.
    project.SalvandoPeloCad = true;
    const std::string saved = CadPathFileName(fileName);
    // A project with no drawing name yet takes the saved one before the comparison, so its first
    // save can already count as the linked drawing.
    if (Trim(project.Edit59).empty()) SetProjectText(project, &Project::Edit59, saved);
    // The names without folder; a ".dwg" name stands for the ".dxf" file saved.
    if (SameDrawingFile(CadPathFileName(project.Edit59), saved)) {
        ui.BringToFront();
        FollowUpCadEvents().WriteProjectFile(project, ui);
        BringCadToFront(project);
    }
    project.SalvandoPeloCad = false;
}

void EurekaLog1ExceptionNotify(Project& project) {
    // Clears the busy state first, then disconnects the sinks so that further CAD events raise no
    // reactions. Errors are swallowed, since this runs while another failure is being handled.
    try {
        if (project.EventSinks.ui) project.EventSinks.ui->SetBusy(false);
        DisconnectCadApplicationEvents(project);
        DisconnectPihPolylineEvents(project);
        DisconnectPivPolylineEvents(project);
    } catch (const std::exception&) {
    }
}

}  // namespace vialtrix
