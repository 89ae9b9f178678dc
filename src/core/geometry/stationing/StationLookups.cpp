#include "core/geometry/stationing/StationLookups.h"

#include <algorithm>
#include <cmath>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/common/CellText.h"
#include "core/geometry/alignment/Alignment.h"
#include "core/geometry/stationing/StationEquations.h"
#include "core/geometry/stationing/StationLabels.h"
#include "core/geometry/stationing/StationRows.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

int FirstRowAtPoint(const StringGrid& estgrid, long double norte, long double este, long double tolerance) {
    for (int r = 1; r < estgrid.RowCount(); ++r) {
        const std::string& n = estgrid.Cell(est::kNorte, r);
        const std::string& e = estgrid.Cell(est::kEste, r);
        if (Trim(n).empty() || Trim(e).empty()) continue;
        if (std::fabs(norte - StrToFloatDot(n)) < tolerance && std::fabs(este - StrToFloatDot(e)) < tolerance) return r;
    }
    return 0;
}

// A cell's number; empty, title or unreadable cells count as 0.
long double NumberOrZero(const std::string& cell) {
    long double v = 0;
    return TryStrToFloatDot(cell, v) ? v : 0;
}

int ClampRow(int row, const StringGrid& grid) {
    if (row < 1) row = 1;
    if (row > grid.RowCount() - 1) row = grid.RowCount() - 1;
    return row;
}

// The last row from 1 to `last` before the first row whose progressiva lies more
// than half a millimetre past p (1 when the first already does).
int LastRowUpTo(const StringGrid& est, long double p, int last) {
    int low = 1, high = last + 1;  // the first row past p lies in [low, high]
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (NumberOrZero(est.Cell(est::kProgressiva, mid)) - p > 0.0005L)
            high = mid;
        else
            low = mid + 1;
    }
    return std::max(low - 1, 1);
}

}  // namespace

std::string StationNameAtPoint(const StringGrid& estgrid, long double norte, long double este) {
    const int r = FirstRowAtPoint(estgrid, norte, este, 0.01L);
    return r == 0 ? "Não Encontrada" : estgrid.Cell(est::kLabel, r);
}

int StationRowAtPoint(const StringGrid& estgrid, long double norte, long double este) {
    return FirstRowAtPoint(estgrid, norte, este, 0.001L);
}

int NearestStationRow(const StringGrid& estgrid, long double p) {
    long double value = 0;
    int b = 1;
    for (; b < estgrid.RowCount(); ++b) {
        const std::string& cell = estgrid.Cell(est::kProgressiva, b);
        if (!Trim(cell).empty()) value = StrToFloatDot(cell);
        if (value > p) break;
    }
    long double c = 9.999e102L;
    if (b >= 2 && !Trim(estgrid.Cell(est::kProgressiva, b - 1)).empty()) c = StrToFloatDot(estgrid.Cell(est::kProgressiva, b - 1));
    const long double atB = b < estgrid.RowCount() ? value : 9.999e102L;
    if (std::fabs(p - atB) >= std::fabs(p - c)) --b;
    return ClampRow(b, estgrid);
}

int NearestStationRowToPoint(const StringGrid& estgrid, long double este, long double norte) {
    long double n = 0, e = 0, best = 9e37L;
    int bestRow = 0;
    for (int r = 1; r < estgrid.RowCount(); ++r) {
        if (!Trim(estgrid.Cell(est::kNorte, r)).empty()) n = StrToFloatDot(estgrid.Cell(est::kNorte, r));
        if (!Trim(estgrid.Cell(est::kEste, r)).empty()) e = StrToFloatDot(estgrid.Cell(est::kEste, r));
        const long double d = Distance2D(norte, este, n, e);
        if (d < best) {
            best = d;
            bestRow = r;
        }
    }
    return ClampRow(bestRow, estgrid);
}

tPonto PointAtProgressiva(Project& project, std::string_view description, bool insert, long double p) {
    std::function<void(int)> insertRow;
    int inserted = 0;
    if (insert)
        insertRow = [&project, &inserted](int row) {
            InsertStationRow(project, row);
            inserted = row;
        };
    const tPonto point =
        PointOnStations(project.estgrid, project.settings, project.Igualdades, description, p, insertRow);
    // The new station splits its stretch of the project's alignment in two.
    if (inserted > 0) project.alignment.StationInserted(project.estgrid, inserted);
    return point;
}

tPonto PointOnStations(StringGrid& est, const Settings& settings, const std::vector<TIgualdade>& equations,
                       std::string_view description, long double p, const std::function<void(int)>& insertRow) {
    tPonto result;
    result.Rotulo = "Não Calculado";
    const int last = est.RowCount() - 1;
    const auto interval = StationInterval(settings);
    if (last < 1 || !interval || p >= NumberOrZero(est.Cell(est::kProgressiva, last))) return result;
    // Below the first station the alignment does not exist: no point, no row.
    if (p < NumberOrZero(est.Cell(est::kProgressiva, 1)) - 0.0005L) return result;
    // The last row before the first station past p; the progressivas of the table
    // rise row by row, so a binary search finds it.
    int k = LastRowUpTo(est, p, last);
    // Just below the last station: interpolate on the last element (it then merges
    // with the last station).
    if (k == last) k = last - 1;
    if (k < 1) return result;
    const PathElement stretch = Alignment::StretchAfterStation(est, k);
    const AlignmentPoint a = stretch.At(p - NumberOrZero(est.Cell(est::kProgressiva, k)));
    const std::string progText = CellText(p, 3);
    result.Rotulo = RenumberedStationLabel(est, equations, *interval, k, StrToFloatDot(progText))
                        .value_or(StationLabel(settings, *interval, p));
    if (insertRow) {
        // On a spiral the radius at the point (the row's own where the curvature
        // vanishes); elsewhere the radius of the stretch's row.
        std::string radius = est.Cell(est::kRadius, k);
        if (stretch.kind() == PathElement::Kind::Clothoid)
            radius = FormatReal(a.radius > 0 ? a.radius : NumberOrZero(radius));
        const int row = k + 1;
        insertRow(row);
        est.SetCell(est::kLabel, row, result.Rotulo);
        est.SetCell(est::kDescription, row, std::string(description));
        est.SetCell(est::kProgressiva, row, progText);
        est.SetCell(est::kNorte, row, CellText(a.at.N, 5));
        est.SetCell(est::kEste, row, CellText(a.at.E, 5));
        // With the mark that a spiral goes on from it, so that later lookups after
        // this row stay on the spiral.
        est.SetCell(est::kRadius, row, radius);
        est.SetCell(est::kNormal, row, CellText(a.normal, 5));
        est.SetCell(est::kPihIndex, row, est.Cell(est::kPihIndex, k));
        est.SetCell(est::kSpiral, row, est.Cell(est::kSpiral, k));
    }
    result.X = a.at.E;
    result.Y = a.at.N;
    return result;
}

}  // namespace vialtrix
