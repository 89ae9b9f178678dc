#include "core/commands/sections/Geology.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"
#include "core/tables/BoreholeColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

const char* kAbortLine = "------  Cálculo dos níveis geológicos abortado.  -------";

// The four depths of a profile, in the order of the table's depth columns.
std::array<long double*, 4> Depths(TPerfilGeologico& p) {
    return {&p.ProfCamadaVegetal, &p.Prof1Categoria, &p.Prof2Categoria, &p.Prof3Categoria};
}

bool IsComplete(const StringGrid& boreholes, int row) {
    for (int c = borehole::kLabel; c <= borehole::kLast; ++c)
        if (Trim(boreholes.Cell(c, row)).empty()) return false;
    return true;
}

// A number of a cell; a text that is not a number stops the calculation with a
// log line that names it.
struct UnreadableCell : std::runtime_error {
    using std::runtime_error::runtime_error;
};

long double CellNumber(const StringGrid& grid, int col, int row, const std::string& what) {
    long double value = 0;
    if (!TryStrToFloatDot(grid.Cell(col, row), value))
        throw UnreadableCell("Erro -> " + what + " não é um número: \"" + grid.Cell(col, row) + "\"");
    return value;
}

// Marks the stations before the first borehole "d" and those between boreholes "m".
void MarkStations(std::vector<TPerfilGeologico>& perfis) {
    auto isBorehole = [](const TPerfilGeologico& p) { return p.Tipo == "c"; };
    auto first = std::find_if(perfis.begin(), perfis.end(), isBorehole);
    if (first == perfis.end()) return;
    auto last = std::find_if(perfis.rbegin(), perfis.rend(), isBorehole).base() - 1;
    std::for_each(perfis.begin(), first, [](auto& p) { p.Tipo.assign(1, 'd'); });
    std::for_each(first, last, [&](auto& p) {
        if (!isBorehole(p)) p.Tipo.assign(1, 'm');
    });
}

// Linear interpolation of each depth between the boreholes on either side of a
// station marked "m"; a depth of 0 at either borehole leaves 0.
void InterpolateBetweenBoreholes(std::vector<TPerfilGeologico>& perfis) {
    size_t before = 0;
    for (size_t i = 0; i < perfis.size(); ++i) {
        if (perfis[i].Tipo == "c") before = i;
        if (perfis[i].Tipo != "m") continue;
        size_t after = i + 1;
        while (perfis[after].Tipo != "c") ++after;  // a station marked "m" has a borehole after it
        auto& p = perfis[i];
        auto a = Depths(perfis[before]), b = Depths(perfis[after]), d = Depths(p);
        long double p1 = perfis[before].Progressiva, p2 = perfis[after].Progressiva;
        for (size_t k = 0; k < d.size(); ++k) {
            if (*a[k] == 0 || *b[k] == 0) continue;
            // Two boreholes at one progressiva: the first one's depth, not a division by zero.
            *d[k] = p2 == p1 ? *a[k] : *b[k] + (p2 - p.Progressiva) * (*a[k] - *b[k]) / (p2 - p1);
        }
    }
}

std::vector<TPerfilGeologico> BuildProfiles(const Project& project, std::vector<int>& skipped) {
    const StringGrid& est = project.estgrid;
    const StringGrid& bores = project.sgnivelgeo;
    TPerfilGeologico blank;
    blank.Tipo = "e";
    std::vector<TPerfilGeologico> perfis(static_cast<size_t>(std::max(est.RowCount() - 1, 0)), blank);

    std::unordered_map<std::string, int> rowOfLabel;
    for (int r = est.RowCount() - 1; r >= 1; --r) rowOfLabel[est.Cell(est::kLabel, r)] = r;

    int scannedRows = 0;  // a borehole's search walks the stations up to its own
    for (int b = 1; b < bores.RowCount(); ++b) {
        if (!IsComplete(bores, b)) {
            skipped.push_back(b);
            continue;
        }
        auto found = rowOfLabel.find(bores.Cell(borehole::kLabel, b));
        scannedRows = std::max(scannedRows, found == rowOfLabel.end() ? est.RowCount() - 1 : found->second);
        if (found == rowOfLabel.end()) continue;
        auto& p = perfis[static_cast<size_t>(found->second - 1)];
        p.Tipo.assign(1, 'c');
        auto d = Depths(p);
        for (int k = 0; k < 4; ++k)
            *d[static_cast<size_t>(k)] =
                CellNumber(bores, 2 + k, b, "A profundidade do ponto de sondagem da linha " + std::to_string(b));
    }
    for (int r = 1; r <= scannedRows; ++r)
        perfis[static_cast<size_t>(r - 1)].Progressiva =
            CellNumber(est, est::kProgressiva, r, "A progressiva da estaca " + est.Cell(est::kLabel, r));
    MarkStations(perfis);
    InterpolateBetweenBoreholes(perfis);
    return perfis;
}

}  // namespace

void CalculateGeologicalLevels(Project& project, Ui& ui) {
    if (!project.settings.checkperfgeo) return;
    const StringGrid& bores = project.sgnivelgeo;
    if (bores.RowCount() - 1 < 2 || !IsComplete(bores, 1)) {
        project.PerfisGeologicos.clear();
        if (!bores.Cell(borehole::kLabel, 1).empty() || !bores.Cell(borehole::kTopsoilDepth, 1).empty()) {
            ui.AddLogLine(
                "É necessário pelo menos dois pontos de sondagem cadastrados para o cálculo dos níveis geológicos!! ");
            ui.AddLogLine(kAbortLine);
        }
        return;
    }
    std::vector<int> skipped;
    try {
        project.PerfisGeologicos = BuildProfiles(project, skipped);
    } catch (const UnreadableCell& e) {
        project.PerfisGeologicos.clear();
        ui.AddLogLine(e.what());
        ui.AddLogLine(kAbortLine);
        return;
    }
    for (int row : skipped)
        ui.AddLogLine("Aviso -> O ponto de sondagem da linha " + std::to_string(row) +
                      " está incompleto e não foi considerado no cálculo dos níveis geológicos.");
}

void sgnivelgeoSelectCell(Project& project, int col, int row) {
    StringGrid& bores = project.sgnivelgeo;
    if (col < borehole::kLabel || col > borehole::kLast || row < 1 || row >= bores.RowCount()) return;
    if (bores.Cell(borehole::kIndex, row).empty()) bores.SetCell(borehole::kIndex, row, std::to_string(row));
}

}  // namespace vialtrix
