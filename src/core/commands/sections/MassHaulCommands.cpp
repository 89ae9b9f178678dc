/*
 * Turns the range dialog's choices into a pair of station rows and computes the mass-haul diagram
 * from the stations and volumes tables. ResolveMassHaulRange comes first: the row order and
 * matching table sizes it checks are what BuildMassHaulDiagram relies on when it indexes both
 * tables by station row. The diagram keeps its own copy of the road's progressivas and labels, so
 * label lookups no longer need the project.
 */
#include "core/commands/sections/MassHaulCommands.h"

#include <algorithm>

#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"
#include "core/tables/VolumeColumns.h"

namespace vialtrix {

namespace {

constexpr const char* kCaption = "Diagrama de Bruckner";
const std::string kVolumeTableName = "de volumes";

// The first station row whose label is `label`; 0 when none.
int StationRowOfLabel(const Project& project, const std::string& label) {
    // Row 0 is never searched, which leaves 0 free to mean "not found".
    for (int r = 1; r < project.estgrid.RowCount(); ++r)
        if (project.estgrid.Cell(est::kLabel, r) == label) return r;
    return 0;
}

std::optional<MassHaulRequest> Refuse(Ui& ui, const std::string& text) {
    ui.ErrorBox(kCaption, text);
    return std::nullopt;
}

long double Ordinate(const Project& project, int row) {
    return row <= 1 ? 0 : CellNumber(project.volgrid, kVolumeTableName, vol::kMassHaulOrdinate, row - 1);
}

}  // namespace

std::optional<MassHaulRequest> ResolveMassHaulRange(const Project& project, const MassHaulRangeChoice& choice, Ui& ui) {
    if (project.volgrid.RowCount() <= 2) return std::nullopt;
    if (choice.interval && (choice.initial.empty() || choice.final.empty())) return std::nullopt;
    // One row number indexes both tables, so a differing row count would pair stations with the
    // wrong volumes.
    if (project.volgrid.RowCount() != project.estgrid.RowCount())
        return Refuse(ui, "A tabela de volumes não corresponde às estacas. Calcule o volume novamente.");
    MassHaulRequest request;
    request.lastRow = project.estgrid.RowCount() - 1;
    if (choice.interval) {
        request.firstRow = StationRowOfLabel(project, choice.initial);
        request.lastRow = StationRowOfLabel(project, choice.final);
        // Unknown labels are tested before the order: a final station not found is row 0 and would
        // otherwise be reported as coming before the initial one.
        if (request.firstRow == 0)
            return Refuse(ui, "A estaca inicial \"" + choice.initial + "\" não existe na tabela de estacas.");
        if (request.lastRow == 0)
            return Refuse(ui, "A estaca final \"" + choice.final + "\" não existe na tabela de estacas.");
        if (request.lastRow <= request.firstRow) return Refuse(ui, "A estaca final deve vir depois da estaca inicial.");
    }
    request.limit.enabled = choice.haulLimit;
    // The distance text is read only when the limit is on. The negated comparison also refuses a
    // NaN.
    if (choice.haulLimit &&
        (!TryStrToFloatDot(choice.haulDistance, request.limit.distance) || !(request.limit.distance > 0)))
        return Refuse(ui, "A distância média de transporte deve ser um número maior que zero: \"" +
                              Trim(choice.haulDistance) + "\".");
    return request;
}

MassHaulDiagram BuildMassHaulDiagram(const Project& project, const MassHaulRequest& request) {
    const StringGrid& est = project.estgrid;
    MassHaulDiagram d;
    d.request = request;
    // The whole road is read even for an interval, so an unreadable progressiva outside the range
    // also throws.
    for (int r = 1; r < est.RowCount(); ++r) {
        d.roadProgressivas.push_back(CellNumber(est, kStationTableName, est::kProgressiva, r));
        d.roadLabels.push_back(est.Cell(est::kLabel, r));
    }
    d.roadLength = d.roadProgressivas.empty() ? 0 : d.roadProgressivas.back();
    const int wasteColumn = project.settings.nccv ? vol::kCat1CutVolume : vol::kCutVolume;
    for (int r = request.firstRow; r <= request.lastRow; ++r) {
        d.stations.push_back({d.roadProgressivas[static_cast<size_t>(r - 1)], Ordinate(project, r)});
        // The cut of the interval after a spoil site goes to waste.
        if (r < request.lastRow && Trim(est.Cell(est::kSpoil, r)) == "Bota Fora")
            d.waste += CellNumber(project.volgrid, kVolumeTableName, wasteColumn, r);
    }
    d.points = MassCurvePoints(d.stations);
    d.segments = BalanceLines(d.points, request.limit);
    d.balance = MassHaulBalance(d.stations.front().ordinate, d.stations.back().ordinate, d.waste);
    d.totalText = MassHaulTotalText(d.balance);
    d.fullView = FullMassHaulView(d.stations, d.roadLength);
    return d;
}

std::string MassHaulDiagram::NearestStationLabel(long double p) const {
    // upper_bound needs ascending progressivas and finds the first station beyond p. With stations
    // at 0, 20 and 40, p = 30 gives index 2, and the 10 to 10 tie steps back to 20. Past the end
    // the last station is taken, before the start the first.
    if (roadProgressivas.empty()) return "";
    const auto after = std::upper_bound(roadProgressivas.begin(), roadProgressivas.end(), p);
    size_t i = static_cast<size_t>(after - roadProgressivas.begin());
    if (i == roadProgressivas.size() || (i > 0 && p - roadProgressivas[i - 1] <= roadProgressivas[i] - p)) --i;
    return roadLabels[i];
}

}  // namespace vialtrix
