#pragma once
// What the superelevation and the widening tables read of the stations, gathered
// once for both when "Calcular Projeto" brings them up to date: the progressivas, the
// key stations of every PIH's curve, the template in force at each station row, and the platform of
// each template, read from its file once.
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/sections/CurveKeyPoints.h"
#include "core/commands/sections/TemplatePlatform.h"

namespace vialtrix {

struct Project;
class StringGrid;

class CurveStations {
public:
    explicit CurveStations(Project& project);

    // The progressivas of the station rows (column 3); NaN where it is no number.
    const std::vector<long double>& Progressivas() const { return progressivas_; }

    // Entry k belongs to pihgrid row k (see IndexCurveKeyPoints).
    const std::vector<CurveKeyPoints>& Keys() const { return keys_; }
    // The key stations of pihgrid row `pih`; none found outside the table.
    const CurveKeyPoints& KeysOf(int pih) const;

    // The template in force at a station row, as an index into the project's
    // templates: row 1's own, further down a station's own name, else the one
    // above; -1 where none is named yet or outside the stations.
    int TemplateAt(int row) const;
    const std::string& TemplateName(int index) const;  // "" for -1
    int TemplateCount() const { return static_cast<int>(names_.size()); }
    // The platform of a template, read from its file the first time it is asked for;
    // an unread platform for -1.
    const TemplatePlatform& Platform(int index);

private:
    Project& project_;
    std::vector<long double> progressivas_;  // by station row
    std::vector<CurveKeyPoints> keys_;
    std::vector<int> templateAt_;  // by station row
    std::vector<std::string> names_;
    std::vector<std::optional<TemplatePlatform>> platforms_;
};

// A table of one row per station (gridelevacao, gridlargura): columns 0-2 the station's
// label, description and progressiva, 3 and 4 two cells of the template in force, 5 the
// state of a station outside every curve.
struct StationRowsTable {
    StringGrid* grid = nullptr;
    std::pair<std::string, std::string> (*templateCells)(const TemplatePlatform&) = nullptr;
    const char* state = "";
};

// The tables refilled from the stations in one pass: each station's cells read once for
// all of them, each template's cells worked out once per table.
void FillStationRows(Project& project, CurveStations& stations, std::span<const StationRowsTable> tables);
// Only the given station rows of the tables (which hold a row for every station) filled.
void FillStationRows(Project& project, CurveStations& stations, std::span<const StationRowsTable> tables,
                     std::span<const int> rows);

// A per-station table that was filled: more than one row, or a station in its one row
// (a table never filled holds its title row and one empty row).
bool StationRowsFilled(const StringGrid& table);

// Rows 1 to the last of a table.
std::vector<int> DataRows(const StringGrid& table);

// A per-station table's progressiva this near a station's is the station's: the
// stations table keeps 3 decimals, the per-station tables 5.
inline constexpr long double kSameStationProgressiva = 0.0005L;

// Row `row` of a per-station table belongs to the station of that row: both have one
// progressiva (the table keeps it with 5 decimals, the stations with 3).
bool RowOfStation(const StringGrid& table, const StringGrid& estgrid, int row);

}  // namespace vialtrix
