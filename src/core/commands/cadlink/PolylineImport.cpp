/*
 * Brings polylines picked in the CAD program into the project's PIH, PIV and topsoil tables. A
 * pick gives an entity, its vertices are read and checked against the coordinate range, and only
 * then is a table written. With ModoImportacao 0 the picked polyline is afterwards erased and
 * replaced by one drawn from the project; other modes leave it in the drawing. The click commands
 * add what surrounds an import, such as marking the project unsaved and resizing the tangent
 * lists.
 */
#include "core/commands/cadlink/PolylineImport.h"

#include <cmath>

#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/CadPolylineSinks.h"
#include "core/commands/cadlink/CadEventFollowUps.h"
#include "core/commands/cadlink/ReferenceProfile.h"
#include "core/common/NumberText.h"
#include "core/common/ProcessLog.h"
#include "core/common/StringGrid.h"
#include "core/common/Ui.h"
#include "core/common/PhysicalRange.h"
#include "core/geometry/horizontal/PihVertices.h"
#include "core/commands/stationing/StationingFollowUps.h"
#include "core/geometry/vertical/PivVertices.h"
#include "core/project/DrawingFollowUps.h"
#include "core/project/EnabledStates.h"
#include "core/project/Project.h"
#include "core/tables/TopsoilAreaColumns.h"

namespace vialtrix {

std::optional<std::vector<CadPoint>> ReadPolylineVertices(const CadEntity& entity) {
    const CadEntityKind kind = entity.Data().kind;
    if (kind != CadEntityKind::LwPolyline && kind != CadEntityKind::Polyline3d) return std::nullopt;
    // Coordinates come as one flat list, two values per vertex for a light polyline and three for
    // a 3D one: 10, 20, 30, 40 gives (10, 20, 0) and (30, 40, 0). The loop condition skips an
    // incomplete group at the end.
    const std::size_t per = kind == CadEntityKind::LwPolyline ? 2 : 3;
    const std::vector<double> values = entity.Coordinates();
    std::vector<CadPoint> vertices;
    vertices.reserve(values.size() / per);
    for (std::size_t i = 0; i + per <= values.size(); i += per)
        vertices.push_back({values[i], values[i + 1], per == 3 ? values[i + 2] : 0.0});
    return vertices;
}

namespace {

std::string VertexValueText(double value) {
    // NaN and the infinities get words of their own, so the message stays readable for values that
    // are no ordinary number.
    if (std::isnan(value)) return "não numérico";
    if (std::isinf(value)) return value > 0 ? "infinito" : "-infinito";
    return FormatReal(value);
}

}  // namespace

// Stops at the first vertex out of range and names it counting from 1. An empty text means no
// problem, which is also the answer for an empty list.
std::string VertexRangeProblem(const std::vector<CadPoint>& vertices) {
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const CadPoint& v = vertices[i];
        if (WithinCoordinateLimit(v.x) && WithinCoordinateLimit(v.y) && WithinCoordinateLimit(v.z)) continue;
        return "O vértice " + std::to_string(i + 1) + " da polilinha (X " + VertexValueText(v.x) + ", Y " +
               VertexValueText(v.y) + ", Z " + VertexValueText(v.z) + ") está fora do intervalo aceito (" +
               kCoordinateLimitText + ").";
    }
    return "";
}

namespace {

// One pick on the screen into a fresh "TEMP" set; throws CadError when cancelled.
CadEntityPtr PickOnce(CadDocument& document, Ui& ui) {
    const std::shared_ptr<CadSelectionSet> set = TempSelectionSet(document);
    set->Clear();
    set->SelectOnScreen();
    ui.BringToFront();
    // A pick that ends with nothing selected returns null, while a cancelled one leaves by
    // CadError. PickCadSelection keeps the two apart through `done`.
    return set->Count() > 0 ? set->Item(0) : nullptr;
}

std::string Coordinate(double value) { return Trim(FormatField(FormatReal(value), 15, 1, 5)); }

}  // namespace

CadPick PickCadSelection(Project& project, Ui& ui) {
    if (!ConnectCad(project, ui)) return {};
    CadDocument& document = project.AcadParams.App->ActiveDocument();
    // A first CadError starts the pick once more; a second one counts as cancelled. PickOnce does
    // not reach its BringToFront when the selection throws, so it is repeated after the loop.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            return {true, PickOnce(document, ui)};
        } catch (const CadError&) {
        }
    }
    ui.BringToFront();
    ui.AddLogLine("Comando cancelado: Seleção cancelada.");
    return {};
}

namespace {

std::string ImportCancelled(const std::string& what) {
    return "------> Importação dos " + what + " cancelada. <------";
}

// The vertices of the picked entity; none (with the reason and "------> Importação
// dos <what> cancelada. <------" in the process log) without a polyline or when a
// vertex lies outside the coordinate range.
std::optional<std::vector<CadPoint>> ImportedVertices(Ui& ui, const CadEntityPtr& entity, const std::string& what) {
    std::optional<std::vector<CadPoint>> vertices;
    if (entity) vertices = ReadPolylineVertices(*entity);
    if (!vertices) {
        ui.AddLogLine(entity ? "Erro -> O Objeto selecionado no AutoCAD não é uma polilinha"
                             : "Erro -> Nenhum Objeto foi selecionado no AutoCAD");
        ui.AddLogLine(ImportCancelled(what));
        return vertices;
    }
    // An unusable entity and a vertex out of range both end with the same cancellation line, after
    // a line with the reason.
    if (const std::string problem = VertexRangeProblem(*vertices); !problem.empty()) {
        ui.AddLogLine("Erro -> " + problem);
        ui.AddLogLine(ImportCancelled(what));
        return std::nullopt;
    }
    return vertices;
}

// The picked polyline gives way to the project's own, linked one.
void ReplacePickedPolyline(Project& project, Ui& ui, const CadEntityPtr& picked, void (*disconnect)(Project&),
                           void (*draw)(Project&, Ui&)) {
    // The order matters: the sink is detached first so that the erase cannot come back as an edit
    // of the project's polyline, and the new one is drawn once the picked one is gone.
    disconnect(project);
    picked->Erase();
    draw(project, ui);
}

bool GradeAccepted(const Project& project, Ui& ui, long double grade) {
    const Settings& s = project.settings;
    // The grade counts without its sign: -8 against a maximum of 6 asks the user, -5 does not.
    // With the check unticked the limit's text is not read, so it may be blank.
    if (!s.checkrampamaxima || std::fabs(grade) <= StrToFloatDot(Trim(s.editrampamax))) return true;
    return ui.Ask("Aviso", "Rampa maior que Rampa Máxima !!!\r\nDeseja Continuar ?", Buttons::YesNo,
                  MessageIcon::Warning) == Answer::Yes;
}

}  // namespace

// Keeps two values for each row beyond the third: 6 rows give 6 values, 4 rows give 2. Existing
// values stay, added ones are 0, and a table of three rows or fewer leaves the list as it was.
void SizeCurveTangents(std::vector<long double>& tangents, const StringGrid& table) {
    if (table.RowCount() > 3) tangents.resize(static_cast<std::size_t>(2 * (table.RowCount() - 3)), 0.0L);
}

// Mode 0 writes the picked vertices as a new table; other modes update the existing one together
// with segrid and slgrid. False means that nothing was written, and the tree and the drawing are
// then left alone.
bool ImportPihPolyline(Project& project, Ui& ui, const CadEntityPtr& entity, int ModoImportacao) {
    const auto vertices = ImportedVertices(ui, entity, "PIHS");
    if (!vertices) return false;
    std::vector<PlanPoint> points;
    // The drawing's x is Este and its y is Norte, while PlanPoint takes Norte first: a vertex
    // (500, 7000) becomes {7000, 500}.
    for (const CadPoint& v : *vertices) points.push_back({v.y, v.x});
    const bool written = ModoImportacao == 0 ? WritePihVertices(project.pihgrid, points)
                                             : UpdatePihVertices(project.pihgrid, project.segrid, project.slgrid,
                                                                 project.LinhaPIHAtual, points);
    if (!written) return false;
    FollowUpCadEvents().FillPihTree(project);
    if (ModoImportacao == 0)
        ReplacePickedPolyline(project, ui, entity, DisconnectPihPolylineEvents, FollowUpDrawings().DrawPihs);
    return true;
}

void bselpihClick(Project& project, Ui& ui) {
    const CadPick pick = PickCadSelection(project, ui);
    if (pick.done) {
        // The project becomes unsaved only when the table was written. Spirals and tangents are
        // refreshed after any completed pick, so they follow the table as it now stands.
        if (ImportPihPolyline(project, ui, pick.entity, 0)) project.ProjetoSalvo = false;
        LoadSpiralCurves(project, ui);
        SizeCurveTangents(project.TangentesPIH, project.pihgrid);
    }
    EndProcess(ui, true);
    UpdateDrawButtons(project);
}

bool ImportPivPolyline(Project& project, Ui& ui, const CadEntityPtr& entity, int ModoImportacao) {
    const auto vertices = ImportedVertices(ui, entity, "PIVS");
    // A grade needs two vertices, so a shorter polyline is turned down before the reference
    // profile is looked for.
    if (!vertices || vertices->size() < 2) return false;
    // Must come before the frame is taken, because the frame converts drawing points into
    // progressiva and elevation using the located profile.
    LocateReferenceProfile(project, ui, 0);
    const ProfileFrame frame = ReferenceProfileFrame(project);
    std::vector<ProfileVertex> points;
    for (const CadPoint& v : *vertices) {
        points.push_back({frame.Progressiva(v.x), frame.Elevation(v.y)});
        // The reference profile's exaggeration can carry a vertex in range out of it.
        if (!WithinCoordinateLimit(points.back().progressiva) || !WithinCoordinateLimit(points.back().elevation)) {
            // The vertex has already been added to points, so the size is its number counted from
            // 1. Returning here, before WritePivVertices, leaves the PIV table untouched by a
            // polyline with one bad vertex.
            ui.AddLogLine("Erro -> O vértice " + std::to_string(points.size()) +
                          " da polilinha dá progressiva ou cota fora do intervalo aceito (" + kCoordinateLimitText +
                          ").");
            ui.AddLogLine(ImportCancelled("PIVS"));
            return false;
        }
    }
    // The grade check is handed in as a callback, so the user may be asked while the vertices are
    // being processed; answering no gives GradeRefused.
    const PivImport result = WritePivVertices(project.pivgrid, project.LinhaPIVAtual, points, ModoImportacao == 1,
                                              [&](long double grade) { return GradeAccepted(project, ui, grade); });
    // In mode 1 the polyline in the drawing already has the refused shape, so the PIVs are drawn
    // again from the project.
    if (result == PivImport::GradeRefused && ModoImportacao == 1) FollowUpDrawings().DrawPivs(project, ui);
    if (result != PivImport::Written) return false;
    if (ModoImportacao == 0)
        ReplacePickedPolyline(project, ui, entity, DisconnectPivPolylineEvents, FollowUpDrawings().DrawPivs);
    return true;
}

void bselpivClick(Project& project, Ui& ui) {
    LocateReferenceProfile(project, ui, 0);
    const CadPick pick = PickCadSelection(project, ui);
    // The import is tried only after a completed pick; the unsaved mark and the tangent list
    // change only when it succeeded.
    if (pick.done && ImportPivPolyline(project, ui, pick.entity, 0)) {
        project.ProjetoSalvo = false;
        SizeCurveTangents(project.TangentesPIV, project.pivgrid);
    }
    UpdateDrawButtons(project);
    EndProcess(ui, false);
}

// Rewrites the table as a closed outline: three different vertices give the title row, three rows
// and a fourth that repeats the first.
void WriteTopsoilArea(StringGrid& veggrid, const std::vector<CadPoint>& vertices) {
    ClearGrid(veggrid, 1);
    int n = static_cast<int>(vertices.size());
    veggrid.SetRowCount(n + 1);
    for (int i = 0; i < n; ++i) {
        const CadPoint& v = vertices[static_cast<std::size_t>(i)];
        veggrid.SetCell(veg::kIndex, i + 1, std::to_string(i + 1));
        veggrid.SetCell(veg::kNorte, i + 1, Coordinate(v.y));
        veggrid.SetCell(veg::kEste, i + 1, Coordinate(v.x));
    }
    // The cells are compared, not the original numbers, so end points that differ by less than the
    // written decimals count as closed. A single vertex is compared with itself and gets no
    // closing row.
    if (n > 0 && (veggrid.Cell(veg::kNorte, 1) != veggrid.Cell(veg::kNorte, n) ||
                  veggrid.Cell(veg::kEste, 1) != veggrid.Cell(veg::kEste, n))) {
        ++n;
        veggrid.SetRowCount(n + 1);
        veggrid.SetCell(veg::kIndex, n, std::to_string(n));
        veggrid.SetCell(veg::kNorte, n, veggrid.Cell(veg::kNorte, 1));
        veggrid.SetCell(veg::kEste, n, veggrid.Cell(veg::kEste, 1));
    }
}

// Each check returns before WriteTopsoilArea, which clears the table, so a failed pick keeps the
// earlier area and the saved state. A cancelled pick needs no message here because
// PickCadSelection has logged it.
void bcvClick(Project& project, Ui& ui) {
    const CadPick pick = PickCadSelection(project, ui);
    if (!pick.done) return;
    const char* caption = "Área Sem Camada Vegetal";
    if (!pick.entity) {
        ui.AddLogLine("Comando cancelado: Nenhum Objeto foi selecionado no AutoCAD.");
        return;
    }
    const auto vertices = ReadPolylineVertices(*pick.entity);
    if (!vertices) {
        ui.ErrorBox(caption, "O objeto selecionado no AutoCAD não é uma polilinha.");
        return;
    }
    if (const std::string problem = VertexRangeProblem(*vertices); !problem.empty()) {
        ui.ErrorBox(caption, problem);
        return;
    }
    WriteTopsoilArea(project.veggrid, *vertices);
    project.ProjetoSalvo = false;
}

}  // namespace vialtrix
