/*
 * Empties the project's tables and keeps those that share row numbers in step when a row is
 * inserted or removed. A station edit changes estgrid first, then the station arrays and the two
 * per-station tables, and finally clears the volume table, which no longer fits the stations. A
 * PIV edit also rewrites the neighbouring tangent and shifts the curve tangents, which are stored
 * in pairs. Row 0 is the title row throughout, and removals requested through RemoveStation or
 * RemovePivRow keep at least one data row.
 */
#include "core/project/ProjectTables.h"

#include "core/common/NumberText.h"
#include "core/geometry/vertical/PivVertices.h"
#include "core/project/EnabledStates.h"
#include "core/tables/BoreholeColumns.h"
#include "core/tables/StationColumns.h"

#include <algorithm>
#include <type_traits>

namespace vialtrix {

// Leaves the titles of the base columns and one blank data row. Titles past the base columns are
// blanked from the right before the column count shrinks.
void ClearVolumeTable(StringGrid& volgrid) {
    for (int c = volgrid.StoredCols(0) - 1; c >= kVolumeBaseColumns; --c) volgrid.SetCell(c, 0, "");
    volgrid.SetRowCount(2);
    volgrid.ClearRow(1);
    volgrid.SetColCount(kVolumeBaseColumns);
    volgrid.ClearCellColors();
}

// More than two rows counts as volumes without a look at the cells. With a single data row, one
// cell holding more than blanks is needed.
bool HoldsVolumes(const StringGrid& volgrid) {
    if (volgrid.RowCount() > 2) return true;
    for (int c = 0; c < volgrid.StoredCols(1); ++c)
        if (!TrimView(volgrid.Cell(c, 1)).empty()) return true;
    return false;
}

void ClearAlignmentGrids(Project& project) {
    ClearGrid(project.pihgrid, 1);
    ClearGrid(project.pivgrid, 1);
    project.pivsProfile.SetCurveGrades(CurveGrades::OfTangents);
}

// Clearing Edit59 through SetProjectText marks the project unsaved if it held text, so a caller
// that wants a saved state must set ProjetoSalvo afterwards, as Novo does.
void ClearProject(Project& project) {
    ClearAlignmentGrids(project);
    ClearGrid(project.estgrid, 1);
    project.enteredTemplates = {};
    ClearVolumeTable(project.volgrid);
    ClearGrid(project.veggrid, 1);
    project.LinhaPIHAtual = 0;
    project.horizontalCurveTab = {};
    project.LinhaPIVAtual = 0;
    DrawButtonStates& b = project.drawButtons;
    b.zper = b.bdespih = b.bdespiv = b.bdestracado = b.bdesgreide2 = false;
    project.PerfilReferenciaLocalizado = false;
    SetProjectText(project, &Project::Edit59, "");
    project.settings.Edit15.clear();
    project.ModeloDigital.reset();
}

// Goes beyond ClearProject to the superelevation, widening and borehole tables, the station
// arrays, the tangents and the remaining text fields. Those fields are cleared directly, without
// SetProjectText, so that loop leaves ProjetoSalvo alone.
void ClearWholeProject(Project& project) {
    ClearProject(project);
    for (StringGrid* g : {&project.estf, &project.sgnivelgeo, &project.segrid, &project.gridelevacao, &project.slgrid,
                          &project.gridlargura})
        ClearGrid(*g, 1);
    ClearGrid(project.getc, 0);
    project.ForEachStationArray([](auto& array, int) { array.clear(); });
    project.TangentesPIH.clear();
    project.TangentesPIV.clear();
    project.SpiralCurves.clear();
    project.Igualdades.clear();
    for (std::string Project::*field :
         {&Project::Edit1, &Project::Edit2, &Project::Edit3, &Project::Edit4, &Project::Edit57, &Project::Edit59})
        (project.*field).clear();
    project.SuperElevacaoCalculada = false;
    project.SuperLarguraCalculada = false;
}

namespace {

// The per-station tables whose row r is station row r.
template <class F>
void ForEachStationTable(Project& project, F&& f) {
    f(project.gridelevacao);
    f(project.gridlargura);
}

}  // namespace

// A row equal to RowCount appends; anything outside 1 to RowCount is ignored. The index column is
// not renumbered and ProjetoSalvo is not changed here, so both are left to the caller.
void InsertStationRow(Project& project, int row) {
    if (row < 1 || row > project.estgrid.RowCount()) return;
    project.estgrid.InsertRow(row);
    // Grid row r is element r + offset of an array: with an offset of -1, row 3 would be element
    // 2. An array that ends before that position stays as it is, and one that ends exactly there
    // gets a blank element at its end.
    project.ForEachStationArray([row](auto& array, int offset) {
        const auto at = static_cast<size_t>(row + offset);
        using Element = typename std::decay_t<decltype(array)>::value_type;
        if (row + offset >= 0 && at <= array.size()) array.insert(array.begin() + static_cast<long>(at), Element{});
    });
    ForEachStationTable(project, [row](StringGrid& g) {
        if (row < g.RowCount()) g.InsertRow(row);
    });
    ClearVolumeTable(project.volgrid);
}

// Section r belongs to station row r, so element 0 is skipped like the title row. The shorter of
// the two sets the limit, and names that already match are not counted in the result.
int NameSectionsForStations(Project& project) {
    int renamed = 0;
    const StringGrid& est = project.estgrid;
    project.ForEachSectionArray([&](std::vector<TSecao>& sections) {
        const int rows = std::min(est.RowCount(), static_cast<int>(sections.size()));
        for (int r = 1; r < rows; ++r) {
            TSecao& s = sections[static_cast<size_t>(r)];
            const std::string& label = est.Cell(est::kLabel, r);
            if (s.Nome == label) continue;
            s.Nome = label;
            ++renamed;
        }
    });
    return renamed;
}

// The position must lie inside an array here, while an insertion may also use its end. The
// per-station tables keep their last data row, but estgrid has no such guard here: RemoveStation
// checks it beforehand.
void RemoveStationRow(Project& project, int row) {
    if (row < 1 || row >= project.estgrid.RowCount()) return;
    project.estgrid.RemoveRow(row);
    project.ForEachStationArray([row](auto& array, int offset) {
        const auto at = static_cast<size_t>(row + offset);
        if (row + offset >= 0 && at < array.size()) array.erase(array.begin() + static_cast<long>(at));
    });
    ForEachStationTable(project, [row](StringGrid& g) {
        if (row < g.RowCount() && g.RowCount() > 2) g.RemoveRow(row);
    });
    ClearVolumeTable(project.volgrid);
}

namespace {

// A data row that may be removed: not the title row, not beyond the last, and
// not the last remaining data row.
bool RemovableRow(const StringGrid& grid, int row) { return row >= 1 && row < grid.RowCount() && grid.RowCount() > 2; }

}  // namespace

bool RemoveStation(Project& project, int row) {
    if (!RemovableRow(project.estgrid, row)) return false;
    RemoveStationRow(project, row);
    // Numbers must equal row positions again: after row 3 is removed, the station that was in row
    // 4 shows 3.
    for (int r = 1; r < project.estgrid.RowCount(); ++r) project.estgrid.SetCell(est::kIndex, r, std::to_string(r));
    project.ProjetoSalvo = false;
    return true;
}

std::string RemoveStationCaption(const Project& project, int row) {
    return "Apagar Estaca " + project.estgrid.Cell(est::kLabel, row);
}

namespace {

// Curve tangents of PIV row r are entries 2r - 4 (back) and 2r - 3 (forward);
// row 1 has none, so a row inserted or removed there moves every entry.
int TangentIndex(int row) { return std::max(2 * row - 4, 0); }

// Inserting at row 4 puts two zeros at entries 4 and 5, and the old pair moves to 6 and 7, where
// row 5 looks for it. A list that ends before that position is left alone.
void InsertPivTangents(std::vector<long double>& tangents, int row) {
    const int at = TangentIndex(row);
    if (at <= static_cast<int>(tangents.size())) tangents.insert(tangents.begin() + at, 2, 0.0L);
}

void RemovePivTangents(std::vector<long double>& tangents, int row) {
    const int at = TangentIndex(row);
    if (at >= static_cast<int>(tangents.size())) return;
    // The end is clamped so that a list with half a pair loses what is there: with 5 entries and
    // row 4, entry 4 alone is erased.
    const int end = std::min(at + 2, static_cast<int>(tangents.size()));
    tangents.erase(tangents.begin() + at, tangents.begin() + end);
}

}  // namespace

// A row below 1 is raised to 1, while one beyond RowCount does nothing. RowCount itself appends.
void InsertPivRow(Project& project, int row) {
    if (row < 1) row = 1;
    if (row > project.pivgrid.RowCount()) return;
    project.pivgrid.InsertRow(row);
    WritePivTangent(project.pivgrid, row - 1);  // it now reaches the empty row
    InsertPivTangents(project.TangentesPIV, row);
    project.ProjetoSalvo = false;
}

bool RemovePivRow(Project& project, int row) {
    if (!RemovableRow(project.pivgrid, row)) return false;
    project.pivgrid.RemoveRow(row);
    WritePivTangent(project.pivgrid, row - 1);  // it now reaches the PIV after the removed one
    RemovePivTangents(project.TangentesPIV, row);
    project.ProjetoSalvo = false;
    return true;
}

// The only data row is blanked instead of removed, so the grid keeps its title row and one data
// row. The numbers are then rewritten in both cases.
void RemoveBorehole(Project& project, int row) {
    StringGrid& g = project.sgnivelgeo;
    if (row < 1 || row >= g.RowCount()) return;
    if (g.RowCount() == 2) {
        for (int c = borehole::kLabel; c <= borehole::kLast; ++c) g.SetCell(c, 1, "");
    } else {
        g.RemoveRow(row);
    }
    for (int r = 1; r < g.RowCount(); ++r) g.SetCell(borehole::kIndex, r, std::to_string(r));
    project.ProjetoSalvo = false;
}

// Both bounds are inclusive. A tab follows each cell, the last one too, so cells "a" and "b" give
// "a", tab, "b", tab and CRLF. A last row below the first gives empty text.
std::string GridText(const StringGrid& grid, int firstCol, int lastCol, int firstRow, int lastRow) {
    std::string text;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstCol; c <= lastCol; ++c) {
            text += grid.Cell(c, r);
            text += '\t';
        }
        text += "\r\n";
    }
    return text;
}

std::string CopyAllStationsText(const StringGrid& estgrid) {
    return GridText(estgrid, est::kIndex, est::kSpoil, 0, estgrid.RowCount() - 1);
}

// Setting the same text again returns early, which keeps the volume table and the saved state.
void SetAcv(Project& project, std::string text) {
    if (project.settings.acv == text) return;
    project.settings.acv = std::move(text);
    project.ProjetoSalvo = false;
    ClearVolumeTable(project.volgrid);
}

// While a project is loading, the click must neither mark it unsaved nor drop the volume table.
// The column display is updated either way.
void nccvClick(Project& project) {
    if (!project.CarregandoProjeto) {
        project.ProjetoSalvo = false;
        ClearVolumeTable(project.volgrid);
    }
    ShowGeologyVolumeColumns(project);
}

// The field is chosen by member pointer, so text fields share one rule: an equal value is no
// change and leaves ProjetoSalvo as it was.
void SetProjectText(Project& project, std::string Project::*field, std::string text) {
    if (project.*field == text) return;
    project.*field = std::move(text);
    project.ProjetoSalvo = false;
}

}  // namespace vialtrix
