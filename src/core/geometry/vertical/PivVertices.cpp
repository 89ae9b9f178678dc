/*
 * Turns the vertices of a drawn polyline into rows of the PIV table and keeps the tangent columns
 * in step with the points. WritePivVertices aligns a copy of the table with the vertices, lets
 * WriteRows fill it and replaces the caller's table only when that succeeds. WritePivTangent
 * derives its figures from a row and the one below, so it serves the import as well as single
 * edits. Row 0 is the heading, so PIVs start at row 1.
 */
#include "core/geometry/vertical/PivVertices.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/tables/PivColumns.h"

namespace vialtrix {

namespace {

// A number as the import writes it: 15 wide filled with blanks, stored trimmed.
std::string TableNumber(long double x, int decimals) { return Trim(FormatRealField(x, 15, 1, decimals)); }

// Progressivas and elevations are compared with the table to this tolerance (m).
constexpr long double kSameValue = 0.001L;

struct VertexRow {
    ProfileVertex at;
    std::string progressiva, elevation;
};

// A vertex at the progressiva of the one before it would make a vertical tangent.
std::vector<VertexRow> DistinctVertices(const std::vector<ProfileVertex>& vertices) {
    std::vector<VertexRow> rows;
    for (const ProfileVertex& v : vertices) {
        VertexRow r{v, TableNumber(v.progressiva, 3), TableNumber(v.elevation, 3)};
        // Texts are compared, not numbers: 12.3001 and 12.3002 both read 12.300, so the second is
        // dropped.
        if (rows.empty() || r.progressiva != rows.back().progressiva) rows.push_back(std::move(r));
    }
    return rows;
}

bool RowDiffers(const StringGrid& pivgrid, int row, const ProfileVertex& v) {
    const std::string& p = pivgrid.Cell(piv::kProgressiva, row);
    const std::string& z = pivgrid.Cell(piv::kElevation, row);
    // A row lacking either text gives nothing to compare and does not count as moved.
    if (p.empty() || z.empty()) return false;
    return std::fabs(StrToFloatDot(z) - v.elevation) > kSameValue ||
           std::fabs(StrToFloatDot(p) - v.progressiva) > kSameValue;
}

// Rows 1 to n; false when a grade is refused.
bool WriteRows(StringGrid& pivgrid, const std::vector<VertexRow>& rows,
               const std::function<bool(long double)>& acceptGrade) {
    const int n = static_cast<int>(rows.size());
    pivgrid.SetRowCount(n + 1);
    for (int k = 1; k <= n; ++k) {
        const VertexRow& v = rows[static_cast<std::size_t>(k - 1)];
        pivgrid.SetCell(piv::kIndex, k, std::to_string(k));
        pivgrid.SetCell(piv::kName, k, std::to_string(k));
        pivgrid.SetCell(piv::kDescription, k, "");
        pivgrid.SetCell(piv::kProgressiva, k, v.progressiva);
        pivgrid.SetCell(piv::kElevation, k, v.elevation);
        if (k == 1) continue;
        const VertexRow& u = rows[static_cast<std::size_t>(k - 2)];
        // Reading the texts back gives the designer the grade of the figures in the cells. A
        // refusal leaves the rows half written, which is why the caller passes a copy.
        if (!acceptGrade(GradePercent(StrToFloatDot(u.progressiva), StrToFloatDot(u.elevation),
                                      StrToFloatDot(v.progressiva), StrToFloatDot(v.elevation))))
            return false;
    }
    // A second pass, because each tangent reads the row below, which must already hold its new
    // point.
    for (int k = 1; k <= n; ++k) WritePivTangent(pivgrid, k);
    return true;
}

// The progressiva and elevation of a PIV row, when both cells hold numbers.
bool ReadPivPoint(const StringGrid& pivgrid, int row, long double& p, long double& z) {
    return TryStrToFloatDot(pivgrid.Cell(piv::kProgressiva, row), p) &&
           TryStrToFloatDot(pivgrid.Cell(piv::kElevation, row), z);
}

}  // namespace

void WritePivTangent(StringGrid& pivgrid, int row) {
    // Editing the first PIV asks for row 0; this keeps the heading from being overwritten.
    if (row < 1 || row >= pivgrid.RowCount()) return;
    std::string grade, length;
    long double p1, z1, p2, z2;
    if (row + 1 < pivgrid.RowCount() && ReadPivPoint(pivgrid, row, p1, z1) && ReadPivPoint(pivgrid, row + 1, p2, z2) &&
        p1 != p2) {
        const long double g = GradePercent(p1, z1, p2, z2), d = Distance2D(p1, z1, p2, z2);
        if (std::isfinite(g) && std::isfinite(d)) {
            grade = FormatField(FormatReal(g), 15, 0, 2);
            length = FormatField(FormatReal(d), 15, 0, 3);
        }
    }
    // Written even when empty, so that figures of a former tangent do not linger.
    pivgrid.SetCell(piv::kGrade, row, grade);
    pivgrid.SetCell(piv::kGradeLength, row, length);
}

void PivCellEdited(StringGrid& pivgrid, int col, int row) {
    if (col != piv::kProgressiva && col != piv::kElevation) return;
    // The tangent arriving at this PIV is stored in the row above.
    WritePivTangent(pivgrid, row - 1);
    WritePivTangent(pivgrid, row);
}

PivImport WritePivVertices(StringGrid& pivgrid, int& LinhaPIVAtual, const std::vector<ProfileVertex>& vertices,
                           bool update, const std::function<bool(long double grade)>& acceptGrade) {
    const std::vector<VertexRow> rows = DistinctVertices(vertices);
    const int n = static_cast<int>(rows.size());
    if (n < 2) return PivImport::TooFewVertices;
    StringGrid table = pivgrid;
    int current = LinhaPIVAtual;
    const int r = table.RowCount() - 1;
    std::vector<int> differing;
    if (update)
        for (int i = 0; i < n; ++i)
            if (RowDiffers(table, i + 1, rows[static_cast<std::size_t>(i)].at)) differing.push_back(i + 1);
    // With counts more than one apart, no single inserted or removed row can explain the change.
    if (!update || (n != r && n != r + 1 && n != r - 1)) {
        ClearGrid(table, 1);
    } else if (n == r) {
        current = differing.size() == 1 ? differing.front() : 1;
    } else if (!differing.empty()) {
        // With rows at 0, 100, 200 and vertices at 0, 50, 100, 200, row 2 differs first; inserting
        // there moves 100 and its curve to row 3. If no row differs, WriteRows just resizes the
        // table at its end.
        current = differing.front();
        if (n == r + 1)
            table.InsertRow(current);
        else
            table.RemoveRow(current);
    }
    if (!WriteRows(table, rows, acceptGrade)) return PivImport::GradeRefused;
    pivgrid = std::move(table);
    LinhaPIVAtual = current;
    return PivImport::Written;
}

}  // namespace vialtrix
