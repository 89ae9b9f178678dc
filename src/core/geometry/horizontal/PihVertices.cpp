#include "core/geometry/horizontal/PihVertices.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/common/Angles.h"
#include "core/common/NumberText.h"
#include "core/common/PhysicalRange.h"
#include "core/common/StringGrid.h"
#include "core/tables/PihColumns.h"
#include "core/tables/SuperelevationColumns.h"

namespace vialtrix {

namespace {

// A number as the import writes it: 15 wide filled with blanks, stored trimmed.
std::string TableNumber(long double x, int decimals) { return Trim(FormatRealField(x, 15, 1, decimals)); }

// Coordinates of a PIH are compared with the table to this tolerance (m).
constexpr long double kSamePoint = 0.001L;

// A vertex as read and as its row will show it.
struct VertexRow {
    PlanPoint at;
    std::string n, e;
};

// The vertices with 5-decimal texts; a vertex that repeats the one before it (as
// written) is dropped, so every tangent joins two distinct PIHs.
std::vector<VertexRow> DistinctVertices(const std::vector<PlanPoint>& vertices) {
    std::vector<VertexRow> rows;
    for (const PlanPoint& v : vertices) {
        VertexRow r{v, TableNumber(v.N, 5), TableNumber(v.E, 5)};
        if (rows.empty() || r.n != rows.back().n || r.e != rows.back().e) rows.push_back(std::move(r));
    }
    return rows;
}

// The Norte and Este of a PIH row, when both cells hold numbers.
bool ReadPihPoint(const StringGrid& pihgrid, int row, long double& n, long double& e) {
    return TryStrToFloatDot(pihgrid.Cell(pih::kNorte, row), n) && TryStrToFloatDot(pihgrid.Cell(pih::kEste, row), e);
}

// Columns 0 to 7 of rows 1 to n; the hidden curve columns stay. The last PIH leaves
// no tangent, so its azimuth and distance are empty.
void WriteRows(StringGrid& pihgrid, const std::vector<VertexRow>& rows) {
    const int n = static_cast<int>(rows.size());
    pihgrid.SetRowCount(n + 1);
    for (int k = 1; k <= n; ++k) {
        const VertexRow& v = rows[static_cast<std::size_t>(k - 1)];
        pihgrid.SetCell(pih::kIndex, k, std::to_string(k));
        pihgrid.SetCell(pih::kName, k, std::to_string(k));
        pihgrid.SetCell(pih::kDescription, k, "");
        pihgrid.SetCell(pih::kNorte, k, v.n);
        pihgrid.SetCell(pih::kEste, k, v.e);
        pihgrid.SetCell(pih::kGround, k, "0.000");
    }
    for (int k = 1; k <= n; ++k) WritePihTangent(pihgrid, k);
}

// Whether the PIH of `row` stands elsewhere than `v`; rows without both coordinates
// are not compared (false).
bool RowDiffers(const StringGrid& pihgrid, int row, const PlanPoint& v) {
    const std::string& n = pihgrid.Cell(pih::kNorte, row);
    const std::string& e = pihgrid.Cell(pih::kEste, row);
    if (n.empty() || e.empty()) return false;
    return std::fabs(StrToFloatDot(e) - v.E) > kSamePoint || std::fabs(StrToFloatDot(n) - v.N) > kSamePoint;
}

// The curve row of `segrid` and `slgrid` that moves with the PIH of `pihRow`.
int CurveRowOf(int pihRow) { return std::max(pihRow - 1, 1); }

// Column 0 of a curve row names its PIH: row r belongs to PIH r + 1, also after rows
// went in or out, whether or not a stationing fills the table again.
void NumberCurveRows(StringGrid& curves) {
    for (int r = 1; r < curves.RowCount(); ++r) curves.SetCell(se::kPih, r, std::to_string(r + 1));
}

}  // namespace

void WritePihTangent(StringGrid& pihgrid, int row) {
    if (row < 1 || row >= pihgrid.RowCount()) return;
    std::string azimuth, distance;
    long double n1, e1, n2, e2;
    if (row + 1 < pihgrid.RowCount() && ReadPihPoint(pihgrid, row, n1, e1) && ReadPihPoint(pihgrid, row + 1, n2, e2)) {
        const long double az = Azimuth(n1, e1, n2, e2), d = Distance2D(n1, e1, n2, e2);
        if (std::isfinite(az) && std::isfinite(d)) {
            azimuth = FormatAngleText(DegToDmsNumber(4, az), 1, 15);
            distance = FormatField(FormatReal(d), 15, 0, 3);
        }
    }
    pihgrid.SetCell(pih::kAzimuth, row, azimuth);
    pihgrid.SetCell(pih::kDistance, row, distance);
}

void PihCellEdited(StringGrid& pihgrid, int col, int row) {
    if (col != pih::kNorte && col != pih::kEste) return;
    WritePihTangent(pihgrid, row - 1);
    WritePihTangent(pihgrid, row);
}

bool WritePihVertices(StringGrid& pihgrid, const std::vector<PlanPoint>& vertices) {
    const std::vector<VertexRow> rows = DistinctVertices(vertices);
    if (rows.size() < 2) return false;
    ClearGrid(pihgrid, 1);
    WriteRows(pihgrid, rows);
    return true;
}

bool UpdatePihVertices(StringGrid& pihgrid, StringGrid& segrid, StringGrid& slgrid, int& LinhaPIHAtual,
                       const std::vector<PlanPoint>& vertices) {
    const std::vector<VertexRow> rows = DistinctVertices(vertices);
    const int n = static_cast<int>(rows.size());
    if (n < 2) return false;
    const int r = pihgrid.RowCount() - 1;
    // Every comparison is made before anything changes: a bad cell leaves the tables.
    std::vector<int> differing;
    for (int i = 0; i < n; ++i)
        if (RowDiffers(pihgrid, i + 1, rows[static_cast<std::size_t>(i)].at)) differing.push_back(i + 1);
    if (n == r + 1 || n == r - 1) {
        if (!differing.empty()) {
            const int row = differing.front();
            const int curveRow = CurveRowOf(row);
            if (n == r + 1) {
                pihgrid.InsertRow(row);
                for (StringGrid* g : {&segrid, &slgrid})
                    if (curveRow < g->RowCount()) g->InsertRow(curveRow);
            } else {
                pihgrid.RemoveRow(row);
                for (StringGrid* g : {&segrid, &slgrid}) g->RemoveRow(curveRow);
            }
            for (StringGrid* g : {&segrid, &slgrid}) NumberCurveRows(*g);
        }
    } else if (n != r) {
        ClearGrid(pihgrid, 1);
    } else {
        LinhaPIHAtual = differing.size() == 1 ? differing.front() : 1;
    }
    WriteRows(pihgrid, rows);
    return true;
}

std::string PihCellProblem(int col, const std::string& text) {
    static const std::pair<int, const char*> kNumbers[] = {
        {3, "Norte (y)"}, {4, "Este (x)"}, {5, "Cota Terreno"}, {7, "Distância"}};
    long double v = 0;
    for (auto [c, title] : kNumbers) {
        if (c != col) continue;
        if (Trim(text).empty())  // a PIH is a point: its coordinates cannot be taken away
            return col == pih::kNorte || col == pih::kEste
                       ? std::string(title) + ": a coordenada não pode ficar vazia.\r\nDigite o valor do PIH."
                       : std::string();
        if (!(TryStrToFloatDot(text, v) && std::isfinite(v)))
            return std::string(title) + ": \"" + text + "\" não é um número.\r\nO separador decimal é o ponto (.).";
        if (!WithinCoordinateLimit(v))
            return std::string(title) + ": \"" + text + "\" está fora do intervalo aceito (" + kCoordinateLimitText +
                   ").";
    }
    return {};
}

}  // namespace vialtrix
