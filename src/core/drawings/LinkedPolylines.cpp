/*
 * Puts the PIH or the PIV polygon straight into the attached CAD drawing as the project's linked
 * entity, in place of the one drawn before. Both commands gather the layer, extended data and
 * vertices from the settings and tables, then pass them to ReplaceLinkedPolyline with the
 * functions that disconnect and connect that kind's events. A table with fewer than two data rows
 * throws before that call, so the earlier polyline stays in the drawing. Both kinds share
 * project.LinkedCadEntity, which holds the one drawn last.
 */
#include "core/drawings/LinkedPolylines.h"

#include "core/commands/cadlink/CadErase.h"
#include "core/commands/cadlink/CadPolylineSinks.h"
#include "core/commands/cadlink/ReferenceProfile.h"
#include "core/common/NumberText.h"
#include "core/common/GridNumbers.h"
#include "core/drawings/DrawingFrame.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"

namespace vialtrix {

namespace {

// The polyline of a linked kind: its coordinates (two per vertex) and extended
// data are read and checked before the previous one is erased.
struct LinkedPolyline {
    DrawingLayer layer;
    std::vector<double> coordinates;
    // One group code per entry of `values`, in the same order: 1001 for the application name,
    // which has to come first, then 1000 for each string after it.
    std::vector<int> types;
    std::vector<std::string> values;
};

// Replaces the project's polyline of the application named first in the extended
// data, makes its layer the active one and keeps the new entity as the linked one.
void ReplaceLinkedPolyline(Project& project, Ui& ui, DrawingFrame& frame, const LinkedPolyline& polyline,
                           void (*disconnect)(Project&), void (*connect)(Project&)) {
    const std::string& application = polyline.values.front();
    // Disconnected before the erase, so that removing the old polyline does not raise events on a
    // sink still listening to it.
    disconnect(project);
    EraseCadEntitiesByXData(project, ui, 1001, application);
    CadDocument& document = frame.Document();
    document.Layers().Add(polyline.layer.name).color = polyline.layer.color;
    document.SetActiveLayer(polyline.layer.name);
    // The drawing must know an application name before extended data can carry it, so this comes
    // before SetXData.
    document.RegisteredApplications().Add(application);
    project.LinkedCadEntity = document.ModelSpace().AddLightWeightPolyline(polyline.coordinates);
    project.LinkedCadEntity->SetXData(polyline.types, polyline.values);
    project.LinkedCadEntity->Update();
    // Connected last, when LinkedCadEntity is already the new polyline and its own set-up is over.
    connect(project);
}

}  // namespace

void DrawPihs(Project& project, Ui& ui) {
    DrawingFrame frame(project, ui);
    if (!frame.Attach()) return;
    frame.Busy();
    const Settings& s = project.settings;
    LinkedPolyline polyline{ReadDrawingLayer(s.Edit5, s.Edit8, "Edit5", "Edit8"),
                            {},
                            {1001, 1000},
                            {kPihApplication, project.ArquivoProjeto}};
    const StringGrid& pih = project.pihgrid;
    // Row 0 holds no PIH, so two PIHs mean a row count of 3.
    if (pih.RowCount() < 3) throw DrawingInputError("A tabela de PIHs precisa de ao menos dois PIHs para o desenho.");
    for (int r = 1; r < pih.RowCount(); ++r) {
        polyline.coordinates.push_back(static_cast<double>(CellNumber(pih, kPihTableName, pih::kEste, r)));
        polyline.coordinates.push_back(static_cast<double>(CellNumber(pih, kPihTableName, pih::kNorte, r)));
    }
    ReplaceLinkedPolyline(project, ui, frame, polyline, DisconnectPihPolylineEvents, ConnectPihPolylineEvents);
}

void DrawPivs(Project& project, Ui& ui) {
    DrawingFrame frame(project, ui);
    if (!frame.Attach()) return;
    frame.Busy();
    // Must come before the frame is read: pf turns progressiva and elevation into drawing
    // coordinates for the profile located here.
    LocateReferenceProfile(project, ui, 0);
    const ProfileFrame pf = ReferenceProfileFrame(project);
    const Settings& s = project.settings;
    const StringGrid& piv = project.pivgrid;
    // The fourth string is the cell beyond the table's seven columns: empty.
    LinkedPolyline polyline{
        ReadDrawingLayer(s.Edit18, s.Edit19, "Edit18", "Edit19"),
        {},
        {1001, 1000, 1000, 1000, 1000},
        {kPivApplication, project.ArquivoProjeto, FormatReal(pf.E), "", piv.Cell(piv::kProgressiva, 1)}};
    if (piv.RowCount() < 3) throw DrawingInputError("A tabela de PIVs precisa de ao menos dois PIVs para o desenho.");
    for (int r = 1; r < piv.RowCount(); ++r) {
        polyline.coordinates.push_back(static_cast<double>(pf.X(CellNumber(piv, kPivTableName, piv::kProgressiva, r))));
        polyline.coordinates.push_back(static_cast<double>(pf.Y(CellNumber(piv, kPivTableName, piv::kElevation, r))));
    }
    ReplaceLinkedPolyline(project, ui, frame, polyline, DisconnectPivPolylineEvents, ConnectPivPolylineEvents);
}

}  // namespace vialtrix
