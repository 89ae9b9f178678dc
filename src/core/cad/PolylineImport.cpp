/*
 * Lets the user pick a polyline in the CAD program and turns it into the table of an area without
 * topsoil. bcvClick drives the path: PickCadSelection attaches and picks, ReadPolylineVertices
 * turns the entity into points, and WriteTopsoilArea fills the grid. The grid is touched only once
 * the vertices are known, so a failed pick leaves the old table.
 */
#include "core/cad/PolylineImport.h"

#include "core/cad/CadLink.h"
#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"

namespace vialtrix {

std::optional<std::vector<CadPoint>> ReadPolylineVertices(const CadEntity& entity) {
    const CadEntityKind kind = entity.Data().kind;
    if (kind != CadEntityKind::LwPolyline && kind != CadEntityKind::Polyline3d) return std::nullopt;
    const std::size_t per = kind == CadEntityKind::LwPolyline ? 2 : 3;
    const std::vector<double> values = entity.Coordinates();
    std::vector<CadPoint> vertices;
    vertices.reserve(values.size() / per);
    // A trailing incomplete vertex is dropped: seven values of a 3D polyline give two points.
    // Light polylines carry no height per vertex, so z becomes 0.
    for (std::size_t i = 0; i + per <= values.size(); i += per)
        vertices.push_back({values[i], values[i + 1], per == 3 ? values[i + 2] : 0.0});
    return vertices;
}

namespace {

// One pick on the screen into a fresh "TEMP" set; throws CadError when cancelled.
CadEntityPtr PickOnce(CadDocument& document, Ui& ui) {
    DeleteSelectionSets(document);
    std::shared_ptr<CadSelectionSet> set;
    try {
        set = document.SelectionSets().Add("TEMP");
    } catch (const CadError&) {
        // When the CAD program refuses a new set, one left under the same name is used; without
        // one the original error goes on to the caller.
        set = document.SelectionSets().Find("TEMP");
        if (!set) throw;
    }
    set->Clear();
    set->SelectOnScreen();
    ui.BringToFront();
    return set->Count() > 0 ? set->Item(0) : nullptr;
}

std::string Coordinate(double value) { return Trim(FormatField(FormatReal(value), 15, 1, 5)); }

}  // namespace

CadPick PickCadSelection(Project& project, Ui& ui) {
    if (!ConnectCad(project, ui)) return {};
    CadDocument& document = project.AcadParams.App->ActiveDocument();
    // A CadError gets one more try; after the second the result is not done, which bcvClick treats
    // as a silent cancel, unlike a finished pick with no entity.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            return {true, PickOnce(document, ui)};
        } catch (const CadError&) {
        }
    }
    ui.BringToFront();
    return {};
}

void WriteTopsoilArea(StringGrid& veggrid, const std::vector<CadPoint>& vertices) {
    ClearGrid(veggrid, 1);
    int n = static_cast<int>(vertices.size());
    veggrid.SetRowCount(n + 1);
    for (int i = 0; i < n; ++i) {
        const CadPoint& v = vertices[static_cast<std::size_t>(i)];
        veggrid.SetCell(0, i + 1, std::to_string(i + 1));
        veggrid.SetCell(1, i + 1, Coordinate(v.y));
        veggrid.SetCell(2, i + 1, Coordinate(v.x));
    }
    // Closes the outline by repeating the first vertex. The formatted cells are compared, so ends
    // that differ only beyond the written decimals count as closed. Three distinct corners fill
    // rows 1 to 3, and row 4 repeats row 1.
    if (n > 0 && (veggrid.Cell(1, 1) != veggrid.Cell(1, n) || veggrid.Cell(2, 1) != veggrid.Cell(2, n))) {
        ++n;
        veggrid.SetRowCount(n + 1);
        veggrid.SetCell(0, n, std::to_string(n));
        veggrid.SetCell(1, n, veggrid.Cell(1, 1));
        veggrid.SetCell(2, n, veggrid.Cell(2, 1));
    }
}

void bcvClick(Project& project, Ui& ui) {
    const CadPick pick = PickCadSelection(project, ui);
    if (!pick.done) return;
    const char* caption = "Área Sem Camada Vegetal";
    if (!pick.entity) {
        ui.ErrorBox(caption, "Nenhum Objeto foi selecionado no AutoCAD.");
        return;
    }
    const auto vertices = ReadPolylineVertices(*pick.entity);
    if (!vertices) {
        ui.ErrorBox(caption, "O objeto selecionado no AutoCAD não é uma polilinha.");
        return;
    }
    WriteTopsoilArea(project.veggrid, *vertices);
    project.ProjetoSalvo = false;
}

}  // namespace vialtrix
