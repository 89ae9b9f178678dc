#include "core/commands/sections/StationRowsFollow.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/common/CellText.h"
#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/commands/sections/CurveStations.h"
#include "core/commands/sections/StationAdaptation.h"
#include "core/commands/sections/Superelevation.h"
#include "core/commands/sections/Widening.h"
#include "core/project/Project.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

// For every station row, the row of `table` at the station's progressiva, found
// walking both in order; 0 for a station without one.
std::vector<int> MatchRows(const StringGrid& table, const std::vector<long double>& stations) {
    std::vector<int> match(stations.size(), 0);
    int j = 1;
    long double y = 0;
    for (size_t r = 1; r < stations.size(); ++r) {
        const long double x = stations[r];
        if (std::isnan(x)) continue;
        // Rows before the station, and rows without a progressiva (made empty for a new
        // station), are passed.
        while (j < table.RowCount() &&
               (!TryStrToFloatDot(table.Cell(crossfall::kProgressiva, j), y) || y < x - kSameStationProgressiva))
            ++j;
        if (j < table.RowCount() && std::fabs(y - x) <= kSameStationProgressiva) match[r] = j++;
    }
    return match;
}

// The table's rows put in station order, one for every station: a station's own row
// moved to it, the others emptied. Returns the station rows left without a row of
// their own.
std::vector<int> RealignRows(StringGrid& table, const StringGrid& est, const std::vector<long double>& stations) {
    const std::vector<int> match = MatchRows(table, stations);
    const int rows = std::max(est.RowCount(), 2);
    bool inPlace = table.RowCount() == rows;
    std::vector<int> fresh;
    for (int r = 1; r < est.RowCount(); ++r) {
        const int m = match[static_cast<size_t>(r)];
        if (m == 0) fresh.push_back(r);
        inPlace = inPlace && (m == r || m == 0);
    }
    if (!inPlace) {
        using Row = std::array<std::string, crossfall::kColumns>;
        std::vector<Row> moved(static_cast<size_t>(rows));
        for (int r = 1; r < est.RowCount(); ++r)
            if (const int m = match[static_cast<size_t>(r)]; m > 0)
                for (int c = 0; c < crossfall::kColumns; ++c)
                    moved[static_cast<size_t>(r)][static_cast<size_t>(c)] = table.Cell(c, m);
        table.SetRowCount(rows);
        for (int r = 1; r < rows; ++r) {
            table.ClearRow(r);
            for (int c = 0; c < crossfall::kColumns; ++c)
                if (!moved[static_cast<size_t>(r)][static_cast<size_t>(c)].empty())
                    table.SetCell(c, r, std::move(moved[static_cast<size_t>(r)][static_cast<size_t>(c)]));
        }
    }
    for (const int r : fresh) table.ClearRow(r);
    return fresh;
}

// A station's own row takes its label and description as the station has them now
// (merged with a key point, renumbered).
void RenameRows(StringGrid& table, const StringGrid& est) {
    for (int r = 1; r < est.RowCount(); ++r)
        for (int c : {est::kLabel, est::kDescription})
            if (table.Cell(c - est::kLabel, r) != est.Cell(c, r)) table.SetCell(c - est::kLabel, r, est.Cell(c, r));
}

// Whether any of the rows lies in a curve's superelevation run.
bool AnyInRun(const Project& project, const CurveStations& stations, const std::vector<int>& rows) {
    const CurveRuns runs(project.segrid);
    for (const int r : rows) {
        const long double x = stations.Progressivas()[static_cast<size_t>(r)];
        if (!std::isnan(x) && !runs.TypeAt(x).empty()) return true;
    }
    return false;
}

void FollowCrossfallRows(Project& project, CurveStations& stations, Ui& ui) {
    const std::vector<int> fresh = RealignRows(project.gridelevacao, project.estgrid, stations.Progressivas());
    RenameRows(project.gridelevacao, project.estgrid);
    if (fresh.empty()) return;
    const StationRowsTable table = CrossfallRows(project);
    FillStationRows(project, stations, {&table, 1}, fresh);
    if (SuperelevationDiagramsHeld(project)) return ApplySuperelevationToRows(project, stations, fresh);
    if (AnyInRun(project, stations, fresh)) RecalculateSuperelevation(project, stations, ui, true);
}

void FollowWidthRows(Project& project, CurveStations& stations) {
    const std::vector<int> fresh = RealignRows(project.gridlargura, project.estgrid, stations.Progressivas());
    RenameRows(project.gridlargura, project.estgrid);
    if (fresh.empty()) return;
    const StationRowsTable table = WidthRows(project);
    FillStationRows(project, stations, {&table, 1}, fresh);
    WidenStationRows(project, stations, fresh);
}

}  // namespace

void FollowStationRows(Project& project, Ui& ui) {
    const bool crossfalls = StationRowsFilled(project.gridelevacao), widths = StationRowsFilled(project.gridlargura);
    if (!crossfalls && !widths) return;
    CurveStations stations(project);
    if (crossfalls) FollowCrossfallRows(project, stations, ui);
    if (widths) FollowWidthRows(project, stations);
}

void PutStationRowsInStep(Project& project) {
    const bool crossfalls = StationRowsFilled(project.gridelevacao), widths = StationRowsFilled(project.gridlargura);
    if (!crossfalls && !widths) return;
    const CurveStations stations(project);
    if (crossfalls) RealignRows(project.gridelevacao, project.estgrid, stations.Progressivas());
    if (widths) RealignRows(project.gridlargura, project.estgrid, stations.Progressivas());
}

}  // namespace vialtrix
