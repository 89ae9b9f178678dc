/*
 * Reads the stations table once, on construction, into lookups by row and by template, and fills
 * the per-station tables from them. Template names are numbered in the order first met, and that
 * number links a station row to its name and its platform. Platforms are read later, on first
 * request, and kept. The lookups show the stations as they stood at construction, while the row
 * writer takes labels and row count from the table itself, so an edit of the stations calls for a
 * new object before filling.
 */
#include "core/commands/sections/CurveStations.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string_view>

#include "core/common/CellText.h"
#include "core/common/NumberText.h"
#include "core/project/Project.h"
#include "core/commands/sections/StationTemplates.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

CurveStations::CurveStations(Project& project) : project_(project) {
    // One pass over the stations: each row's progressiva, key stations and template.
    const StringGrid& est = project.estgrid;
    const int rows = est.RowCount();
    // Indexed by table row, so entry 0 belongs to the title row and stays NaN; the minimum of 1
    // keeps that entry even for an empty table.
    progressivas_.assign(static_cast<size_t>(std::max(rows, 1)), std::nanl(""));
    templateAt_.assign(static_cast<size_t>(std::max(rows, 1)), -1);
    CurveKeyIndexer keys(project.pihgrid.RowCount());
    int current = -1;
    for (int r = 1; r < rows; ++r) {
        long double p = 0;
        // A text that reads as NaN counts as no number, so it never reaches the key station
        // indexer.
        if (TryStrToFloatDot(est.Cell(est::kProgressiva, r), p) && !std::isnan(p)) {
            progressivas_[static_cast<size_t>(r)] = p;
            keys.AddStation(r, p, est.Cell(est::kDescription, r), est.Cell(est::kPihIndex, r));
        }
        const std::string_view cell = TrimView(est.Cell(est::kTemplate, r));
        // A blank cell or kObraDeArte leaves the template above in force, and a repeat of the
        // current name skips the search. Cells A, blank, B, A give the indexes 0, 0, 1, 0.
        if (!cell.empty() && cell != kObraDeArte && (current < 0 || cell != names_[static_cast<size_t>(current)])) {
            const auto known = std::find(names_.begin(), names_.end(), cell);
            // Taken before the name is added, since growing names_ would invalidate the iterator;
            // for a new name the distance to the end is already the index it will get.
            current = static_cast<int>(known - names_.begin());
            if (known == names_.end()) names_.emplace_back(cell);
        }
        templateAt_[static_cast<size_t>(r)] = current;
    }
    keys_ = keys.Take();
    // The names are complete here, so this vector is never resized again and the references
    // Platform returns stay valid as long as the object.
    platforms_.resize(names_.size());
}

const CurveKeyPoints& CurveStations::KeysOf(int pih) const {
    // Static because a reference to it is returned.
    static const CurveKeyPoints none;
    return pih >= 0 && pih < static_cast<int>(keys_.size()) ? keys_[static_cast<size_t>(pih)] : none;
}

int CurveStations::TemplateAt(int row) const {
    return row >= 0 && row < static_cast<int>(templateAt_.size()) ? templateAt_[static_cast<size_t>(row)] : -1;
}

const std::string& CurveStations::TemplateName(int index) const {
    static const std::string none;
    return index >= 0 && index < TemplateCount() ? names_[static_cast<size_t>(index)] : none;
}

const TemplatePlatform& CurveStations::Platform(int index) {
    static const TemplatePlatform none;
    if (index < 0 || index >= TemplateCount()) return none;
    std::optional<TemplatePlatform>& platform = platforms_[static_cast<size_t>(index)];
    // Whatever the reader returns is kept, so each template is read at most once per object.
    if (!platform) platform = ReadTemplatePlatform(project_, names_[static_cast<size_t>(index)]);
    return *platform;
}

namespace {

// Writes station rows into the tables: the station's label, description and
// progressiva, its template's two cells (worked out once per template and table) and
// the state of a station outside every curve.
class StationRowsWriter {
public:
    StationRowsWriter(const Project& project, CurveStations& stations, std::span<const StationRowsTable> tables)
        : est_(project.estgrid),
          stations_(stations),
          tables_(tables),
          cells_(tables.size(), std::vector<Cells>(static_cast<size_t>(stations.TemplateCount() + 1))) {}

    // Writes one row into every table; a row past the last station is cleared instead, as happens
    // to row 1 when there are no stations.
    void Write(int r) {
        const bool station = r < est_.RowCount();
        const std::string* label[3] = {};
        if (station)
            for (int c = 0; c < 3; ++c) label[c] = &est_.Cell(est::kLabel + c, r);
        const int tpl = station ? stations_.TemplateAt(r) : -1;
        for (size_t i = 0; i < tables_.size(); ++i) {
            StringGrid& g = *tables_[i].grid;
            if (!station) {
                g.ClearRow(r);
                continue;
            }
            // Every cell of the row written over, those after the state emptied: the row
            // as cleared and filled, its cells kept rather than let go and made anew.
            for (int c = 0; c < 3; ++c) g.SetCell(crossfall::kLabel + c, r, *label[c]);
            // Shifted by one so that -1, no template yet, uses entry 0 and template 2 uses entry
            // 3.
            Cells& own = cells_[i][static_cast<size_t>(tpl + 1)];
            if (!own) own = tables_[i].templateCells(stations_.Platform(tpl));
            g.SetCell(crossfall::kLeft, r, own->first);
            g.SetCell(crossfall::kRight, r, own->second);
            g.SetCell(crossfall::kState, r, tables_[i].state);
            for (int c = crossfall::kColumns; c < g.StoredCols(r); ++c) g.SetCell(c, r, "");
        }
    }

private:
    // Per table, each template's cells (entry 0 for the stations before the first template).
    using Cells = std::optional<std::pair<std::string, std::string>>;
    const StringGrid& est_;
    CurveStations& stations_;
    std::span<const StationRowsTable> tables_;
    std::vector<std::vector<Cells>> cells_;
};

}  // namespace

void FillStationRows(Project& project, CurveStations& stations, std::span<const StationRowsTable> tables) {
    if (tables.empty()) return;
    // At least the title row and one data row, even without stations.
    const int rows = std::max(2, project.estgrid.RowCount());
    for (const StationRowsTable& t : tables) t.grid->SetRowCount(rows);
    StationRowsWriter writer(project, stations, tables);
    for (int r = 1; r < rows; ++r) writer.Write(r);
}

// Does not resize the tables, so they must already have these rows; row 0 must not be among them,
// or the titles would be overwritten.
void FillStationRows(Project& project, CurveStations& stations, std::span<const StationRowsTable> tables,
                     std::span<const int> rows) {
    StationRowsWriter writer(project, stations, tables);
    for (const int r : rows) writer.Write(r);
}

bool StationRowsFilled(const StringGrid& table) {
    return table.RowCount() > 2 || HoldsValue(table.Cell(crossfall::kProgressiva, 1));
}

std::vector<int> DataRows(const StringGrid& table) {
    // The lower bound of 0 keeps an empty table from turning -1 into a huge size; a table of 4
    // rows gives 1, 2, 3.
    std::vector<int> rows(static_cast<size_t>(std::max(table.RowCount() - 1, 0)));
    std::iota(rows.begin(), rows.end(), 1);
    return rows;
}

bool RowOfStation(const StringGrid& table, const StringGrid& estgrid, int row) {
    if (row < 1 || row >= table.RowCount() || row >= estgrid.RowCount()) return false;
    long double here = 0, there = 0;
    // A cell that is no number on either side means no match. 12.34567 matches 12.346, being
    // 0.00033 away, but not 12.345, which is 0.00067 away.
    return TryStrToFloatDot(table.Cell(crossfall::kProgressiva, row), here) &&
           TryStrToFloatDot(estgrid.Cell(est::kProgressiva, row), there) &&
           std::fabs(here - there) <= kSameStationProgressiva;
}

}  // namespace vialtrix
