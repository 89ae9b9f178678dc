/*
 * Searches the rows of the stations table by coordinates or progressiva, and works out points
 * lying between stations from the project's alignment. Row 0 holds the titles, so searches start
 * at row 1 and 0 can mean that nothing was found. PointAtProgressiva only chooses how a row is
 * added; PointOnStations locates the stretch, names the point and, when asked, writes the new row
 * and tells the alignment about it. Progressiva searches rely on rows in rising order.
 */
#include "core/commands/stationing/StationLookups.h"

#include <algorithm>
#include <cmath>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/common/CellText.h"
#include "core/geometry/alignment/Alignment.h"
#include "core/commands/stationing/StationEquations.h"
#include "core/commands/stationing/StationLabels.h"
#include "core/commands/stationing/StationRows.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

std::vector<std::optional<long double>> StationProgressivas(const StringGrid& est) {
    // Element 0 stands for the title row and stays empty; the minimum of 1 keeps it there even for
    // a table without rows.
    std::vector<std::optional<long double>> prog(static_cast<size_t>(std::max(est.RowCount(), 1)));
    for (int r = 1; r < est.RowCount(); ++r) {
        long double v = 0;
        if (TryStrToFloatDot(est.Cell(est::kProgressiva, r), v)) prog[static_cast<size_t>(r)] = v;
    }
    return prog;
}

namespace {

// The tolerance applies to each axis separately, so the match area is a square and not a circle.
// Rows with a blank coordinate are skipped, but text that is not a number throws ConversionError.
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

// The order of the two limits matters: with only the title row, the first raises the row to 1 and
// the second brings it down to 0, so callers can get 0 from an empty table.
int ClampRow(int row, const StringGrid& grid) {
    if (row < 1) row = 1;
    if (row > grid.RowCount() - 1) row = grid.RowCount() - 1;
    return row;
}

}  // namespace

std::string StationNameAtPoint(const StringGrid& estgrid, long double norte, long double este) {
    const int r = FirstRowAtPoint(estgrid, norte, este, 0.01L);
    return r == 0 ? "Não Encontrada" : estgrid.Cell(est::kLabel, r);
}

int StationRowAtPoint(const StringGrid& estgrid, long double norte, long double este) {
    return FirstRowAtPoint(estgrid, norte, este, 0.001L);
}

// Stops at the first row beyond p and compares it with the row before. With stations at 0, 20 and
// 40, p = 30 stops at row 3, both distances are 10, and the tie steps back to row 2; p = 31 stays
// on row 3.
int NearestStationRow(const StringGrid& estgrid, long double p) {
    long double value = 0;
    int b = 1;
    for (; b < estgrid.RowCount(); ++b) {
        const std::string& cell = estgrid.Cell(est::kProgressiva, b);
        if (!Trim(cell).empty()) value = StrToFloatDot(cell);
        if (value > p) break;
    }
    // The huge value stands for a neighbour that is missing or blank, so the other neighbour wins:
    // before the first station row 1 stays, past the last one the search steps back to it.
    long double c = 9.999e102L;
    if (b >= 2 && !Trim(estgrid.Cell(est::kProgressiva, b - 1)).empty())
        c = StrToFloatDot(estgrid.Cell(est::kProgressiva, b - 1));
    const long double atB = b < estgrid.RowCount() ? value : 9.999e102L;
    if (std::fabs(p - atB) >= std::fabs(p - c)) --b;
    return ClampRow(b, estgrid);
}

int NearestStationRowToPoint(const StringGrid& estgrid, long double este, long double norte) {
    long double n = 0, e = 0, best = 9e37L;
    int bestRow = 0;
    for (int r = 1; r < estgrid.RowCount(); ++r) {
        // A blank coordinate keeps the value read from a row above, or 0 when there was none yet.
        // The strict comparison below leaves the earlier row as the winner of a tie.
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
    // Left empty when no row is wanted, which makes PointOnStations answer the point without
    // touching the table.
    std::function<void(int)> insertRow;
    if (insert) insertRow = [&project](int row) { InsertStationRow(project, row); };
    return PointOnStations(project, description, p, insertRow);
}

tPonto PointOnStations(Project& project, std::string_view description, long double p,
                       const std::function<void(int)>& insertRow) {
    StringGrid& est = project.estgrid;
    tPonto result;
    result.Rotulo = "Não Calculado";
    const auto interval = StationInterval(project.settings);
    if (!interval) return result;
    const Alignment& alignment = project.alignment();
    // Taken before the row is added, so that StationInserted receives the version of the table the
    // lookup was made on.
    const std::uint64_t read = est.Version();
    const int i = alignment.ElementIndexAt(p);
    if (i < 0) return result;
    // A stretch that has no geometry throws with its reason, unlike a progressiva outside the
    // alignment, which returns "Não Calculado".
    if (!alignment.Element(i)) throw ConversionError(alignment.GapReason(i));
    const PathElement& stretch = *alignment.Element(i);
    // Element 0 starts at row 1, hence the offset.
    const int k = i + 1;  // the station row the stretch starts at
    // The point, label and radius are all worked out before insertRow runs, while the stretch
    // still matches the table.
    const AlignmentPoint a = stretch.At(p - alignment.StartOf(i));
    const std::string progText = CellText(p, 3);
    // Equations are tested against p rounded to 3 decimals, the value the new row will hold; the
    // plain label is made from the unrounded p.
    result.Rotulo = RenumberedStationLabel(est, project.Igualdades, *interval, k, StrToFloatDot(progText))
                        .value_or(StationLabel(project.settings, *interval, p));
    if (insertRow) {
        // On a spiral the radius at the point (the row's own where the curvature
        // vanishes); elsewhere the radius of the stretch's row.
        std::string radius = est.Cell(est::kRadius, k);
        if (stretch.kind() == PathElement::Kind::Clothoid)
            radius = FormatReal(a.radius > 0 ? a.radius : NumberOrZero(radius));
        // The new row goes below row k, so k still names the start of the stretch when its cells
        // are copied further down.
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
        // The new station splits its stretch of the alignment in two.
        project.stationsAlignment.StationInserted(est, row, read);
    }
    result.X = a.at.E;
    result.Y = a.at.N;
    return result;
}

}  // namespace vialtrix
