/*
 * Connects CAD events to the project's reactions and takes them away again. Each sink in
 * EventSinks remembers its application and connection numbers, and connecting detaches the old
 * ones first, so one change does not raise a reaction twice. The callbacks hold a plain pointer to
 * the project, so it must outlive the connections. The checkSink setting blocks both connecting
 * and disconnecting, except in DetachAllCadEventSinks.
 */
#include "core/commands/cadlink/CadPolylineSinks.h"

#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/CadReactions.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

// Only BricsCAD is told apart; any other program, GstarCAD included, falls under the range 15 to
// 20.
bool CadHasEventSinks(const tAcadParams& params) {
    if (!params.App) return false;
    if (params.IsBricscad) return params.MajorVersion == 19;
    return params.MajorVersion >= 15 && params.MajorVersion <= 20;
}

namespace {

void Detach(CadEventSinks::Sink& sink) {
    // The sink does not keep the application alive. If it is already gone there is nothing to
    // disconnect, and the sink is just emptied, so detaching twice is harmless.
    if (const auto app = sink.application.lock())
        for (int connection : sink.connections) app->Disconnect(connection);
    sink.application.reset();
    sink.connections.clear();
}

void ClearStatus(Project& project) {
    if (project.EventSinks.ui) project.EventSinks.ui->SetStatusText(0, "");
}

void AfterReaction(Project& project) {
    if (project.EventSinks.afterReaction) project.EventSinks.afterReaction();
}

using PolylineReaction = void (*)(Project&, Ui&, const CadEntityPtr&);

// Attaches `reaction` to "Modified" of the linked polyline, after detaching what
// the sink held. A polyline that is gone attaches nothing.
void ConnectPolyline(Project& project, CadEventSinks::Sink& sink, PolylineReaction reaction) {
    if (project.settings.checkSink) return;
    Detach(sink);
    if (!CadHasEventSinks(project.AcadParams)) return;
    // LinkedCadEntity must hold the wanted polyline before this call, because PIH and PIV share
    // that one field.
    const CadEntityPtr entity = project.LinkedCadEntity;
    if (!entity || entity->IsErased()) {
        ClearStatus(project);
        return;
    }
    Project* p = &project;
    sink.application = project.AcadParams.App;
    sink.connections.push_back(project.AcadParams.App->Connect(
        CadEventKind::Modified,
        [p, reaction](const CadEvent& event) {
            // The window is looked up when the event arrives, not when connecting, so events after
            // it has been cleared are ignored.
            if (!p->EventSinks.ui) return;
            reaction(*p, *p->EventSinks.ui, event.entity);
            AfterReaction(*p);
        },
        entity));
}

void DisconnectSink(Project& project, CadEventSinks::Sink& sink) {
    if (!project.settings.checkSink) Detach(sink);
}

}  // namespace

void ConnectPihPolylineEvents(Project& project) {
    ConnectPolyline(project, project.EventSinks.pihPolyline, pihevModified);
}
void DisconnectPihPolylineEvents(Project& project) { DisconnectSink(project, project.EventSinks.pihPolyline); }
void ConnectPivPolylineEvents(Project& project) {
    ConnectPolyline(project, project.EventSinks.pivPolyline, pivevModified);
}
void DisconnectPivPolylineEvents(Project& project) { DisconnectSink(project, project.EventSinks.pivPolyline); }
void DisconnectCadApplicationEvents(Project& project) { DisconnectSink(project, project.EventSinks.application); }

void DetachAllCadEventSinks(Project& project) {
    CadEventSinks& s = project.EventSinks;
    // Calls Detach directly, as DisconnectSink would leave the sinks attached while checkSink is
    // set.
    for (CadEventSinks::Sink* sink : {&s.application, &s.pihPolyline, &s.pivPolyline}) Detach(*sink);
}

void ConnectCadApplicationEvents(Project& project) {
    if (project.settings.checkSink) return;
    CadEventSinks::Sink& sink = project.EventSinks.application;
    Detach(sink);
    const tAcadParams& params = project.AcadParams;
    if (!params.App) {
        // No live program to attach to: the reactions are switched off.
        project.settings.checkSink = true;
        if (params.MajorVersion >= 18 && params.MajorVersion <= 20) ClearStatus(project);
        return;
    }
    if (!CadHasEventSinks(params)) return;
    Project* p = &project;
    sink.application = params.App;
    sink.connections.push_back(params.App->Connect(CadEventKind::EndOpen, [p](const CadEvent&) {
        if (!p->EventSinks.ui) return;
        aaev1EndOpen(*p, *p->EventSinks.ui);
        AfterReaction(*p);
    }));
    sink.connections.push_back(params.App->Connect(CadEventKind::EndSave, [p](const CadEvent& event) {
        if (!p->EventSinks.ui) return;
        adev1EndSave(*p, *p->EventSinks.ui, event.text);
        AfterReaction(*p);
    }));
}

}  // namespace vialtrix
