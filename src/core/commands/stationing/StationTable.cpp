#include "core/commands/stationing/StationTable.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/geometry/PlanCellIndex.h"
#include "core/commands/stationing/StationEquations.h"
#include "core/geometry/stationing/StationGenerators.h"
#include "core/commands/stationing/StationLabels.h"
#include "core/commands/stationing/StationLookups.h"
#include "core/commands/stationing/TemplatePlacement.h"
#include "core/commands/stationing/StationingFollowUps.h"
#include "core/project/EnabledStates.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/commands/sections/CurveStations.h"
#include "core/commands/sections/Geology.h"
#include "core/commands/sections/GroundSections.h"
#include "core/commands/sections/Superelevation.h"
#include "core/commands/sections/Widening.h"
#include "core/tables/InsertedStationColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

constexpr long double kSamePlace = 0.001L;   // Norte and Este of one station, m
constexpr long double kSameNormal = 0.001L;  // the normal azimuth of one station, degrees

// Where a station stands: its axis point and the direction of its section line.
struct StationPlace {
    long double n = 0, e = 0, normal = 0;
};

// A row without a readable normal (a table typed or read from a file) is placed by
// its axis point alone.
std::optional<StationPlace> ReadPlace(const StringGrid& est, int r) {
    StationPlace s;
    if (!TryStrToFloatDot(est.Cell(est::kNorte, r), s.n) || !TryStrToFloatDot(est.Cell(est::kEste, r), s.e))
        return std::nullopt;
    if (!TryStrToFloatDot(est.Cell(est::kNormal, r), s.normal)) s.normal = std::nanl("");
    return s;
}

bool SamePlace(const StationPlace& a, const StationPlace& b) {
    const long double turn = std::fabs(a.normal - b.normal);
    return std::fabs(a.n - b.n) < kSamePlace && std::fabs(a.e - b.e) < kSamePlace &&
           (std::isnan(turn) || std::min(turn, std::fabs(turn - 360)) < kSameNormal);
}

// The stations of the table before the rebuild, found by their place.
class OldStations {
public:
    explicit OldStations(const StringGrid& est) : index_(kSamePlace) {
        for (int r = 1; r < est.RowCount(); ++r)
            if (const auto place = ReadPlace(est, r)) {
                index_.Add({place->n, place->e}, static_cast<int>(stations_.size()));
                stations_.push_back({r, *place, est.Cell(est::kGround, r)});
            }
    }

    // The old row standing at `place` (the last such row); 0 when none.
    int RowAt(const StationPlace& place, std::string* ground) const {
        const OldStation* best = nullptr;
        index_.ForEachNear({place.n, place.e}, [&](int id) {
            const OldStation& s = stations_[static_cast<size_t>(id)];
            if (SamePlace(s.place, place) && (!best || s.row > best->row)) best = &s;
        });
        if (!best) return 0;
        *ground = best->ground;
        return best->row;
    }

private:
    struct OldStation {
        int row;
        StationPlace place;
        std::string ground;
    };
    PlanCellIndex index_;
    std::vector<OldStation> stations_;
};

struct Insertion {
    std::string description;
    long double progressiva;
};

long double ReadProgressiva(const std::string& cell, const std::string& what) {
    long double v = 0;
    if (!TryStrToFloatDot(cell, v)) throw ConversionError("Erro -> Progressiva inválida (\"" + cell + "\") " + what);
    return v;
}

// The vertical-curve stations and the designer's stations, in the order they are inserted.
std::vector<Insertion> StationsToInsert(const Project& project) {
    std::vector<Insertion> list;
    const StringGrid& piv = project.pivgrid;
    if (piv.RowCount() >= 4) {
        for (int r = 2; r <= piv.RowCount() - 2; ++r) {
            const std::string what = "do PIV " + piv.Cell(piv::kName, r) + ".";
            const long double p = ReadProgressiva(piv.Cell(piv::kProgressiva, r), what);
            if (!piv.Cell(piv::kL1, r).empty() && !piv.Cell(piv::kL2, r).empty()) {
                list.push_back({"PCV", p - ReadProgressiva(piv.Cell(piv::kL1, r), what)});
                list.push_back({"PTV", p + ReadProgressiva(piv.Cell(piv::kL2, r), what)});
            } else {
                list.push_back({"PIV", p});
            }
        }
    }
    const StringGrid& estf = project.estf;
    for (int r = 1; r < estf.RowCount(); ++r)
        if (!Trim(estf.Cell(inserted::kLabel, r)).empty())
            list.push_back({estf.Cell(inserted::kDescription, r),
                            ReadProgressiva(estf.Cell(inserted::kProgressiva, r),
                                            "da estaca " + estf.Cell(inserted::kLabel, r) + ".")});
    return list;
}

void RebuildFromGetc(Project& project, long double interval) {
    const StringGrid& getc = project.getc;
    StringGrid& est = project.estgrid;
    int rows = getc.RowCount();
    while (rows > 1 && Trim(getc.Cell(kGetcProgressiva, rows - 1)).empty()) --rows;  // an open row is no station
    ClearGrid(est, 1);
    est.SetRowCount(rows + 1);
    static constexpr std::pair<int, int> kCopied[] = {{kGetcLabel, 2}, {kGetcProgressiva, 3}, {kGetcNorte, 4},
                                                      {kGetcEste, 5},  {kGetcRadius, 15},     {kGetcNormal, 18},
                                                      {kGetcPih, 19},  {kGetcSpiral, 21}};
    for (int i = 0; i < rows; ++i) {
        est.SetCell(est::kIndex, i + 1, std::to_string(i + 1));
        const long double p = StrToFloatDot(getc.Cell(kGetcProgressiva, i));
        est.SetCell(est::kLabel, i + 1, StationLabel(project.settings, interval, p));
        for (auto [from, to] : kCopied) est.SetCell(to, i + 1, getc.Cell(from, i));
    }
}

std::string JoinTexts(const std::string& a, const std::string& b) {
    const std::string ta = Trim(a), tb = Trim(b);
    if (ta.empty() || tb.empty()) return Trim(ta + tb);
    return Trim(ta + "=" + tb);
}

bool IsBlankOrZero(const std::string& cell) {
    long double v = 0;
    return Trim(cell).empty() || (TryStrToFloatDot(cell, v) && v == 0);
}

// Rows of equal progressiva text become one, from the bottom up.
void MergeCoincidentStations(StringGrid& est) {
    for (int r = est.RowCount() - 1; r >= 2; --r) {
        if (est.Cell(est::kProgressiva, r) != est.Cell(est::kProgressiva, r - 1)) continue;
        est.SetCell(est::kLabel, r, est.Cell(est::kLabel, r - 1));  // the station's own label, with its equation text
        est.SetCell(est::kDescription, r,
                    JoinTexts(est.Cell(est::kDescription, r), est.Cell(est::kDescription, r - 1)));
        for (int c : {est::kRadius, est::kVerticalRadius})
            if (!IsBlankOrZero(est.Cell(c, r))) est.SetCell(c, r, est.Cell(c, r - 1));
        for (int c : {est::kPihIndex, est::kPivIndex}) est.SetCell(c, r, est.Cell(c, r) + "=" + est.Cell(c, r - 1));
        est.RemoveRow(r - 1);
    }
    for (int r = 1; r < est.RowCount(); ++r) est.SetCell(est::kIndex, r, std::to_string(r));
}

// For each new row, the old station at the same place (axis point within 1 mm,
// section line within 0.001 degree; the last such old row), 0 when none. A new
// first station or interval leaves the stations where they stand: their ground
// elevations and sections stay with them.
std::vector<int> MatchOldStations(StringGrid& est, const OldStations& old) {
    std::vector<int> match(static_cast<size_t>(est.RowCount()), 0);
    for (int r = 1; r < est.RowCount(); ++r) {
        const auto place = ReadPlace(est, r);
        std::string ground;
        const int row = place ? old.RowAt(*place, &ground) : 0;
        if (row == 0) continue;
        est.SetCell(est::kGround, r, ground);
        match[static_cast<size_t>(r)] = row;
    }
    return match;
}

// Every per-station array follows its stations to their new rows; a station that
// moved or is new gets an empty element.
void RemapStationArrays(Project& project, const std::vector<int>& match) {
    const int rows = project.estgrid.RowCount();
    // The last new row of each old station takes its element; an earlier new row
    // at the same station takes a copy.
    std::vector<int> lastClaim(static_cast<size_t>(*std::max_element(match.begin(), match.end()) + 1), 0);
    for (int r = 1; r < rows; ++r) lastClaim[static_cast<size_t>(match[static_cast<size_t>(r)])] = r;
    project.ForEachStationArray([&](auto& array, int offset) {
        using Array = std::decay_t<decltype(array)>;
        if (offset < 0 && array.empty()) return;
        Array fresh(static_cast<size_t>(offset == 0 ? rows + 10 : rows - 1));
        for (int r = 1; r < rows; ++r) {
            const int from = match[static_cast<size_t>(r)] + offset;
            const int to = r + offset;
            if (match[static_cast<size_t>(r)] <= 0 || from < 0 || from >= static_cast<int>(array.size()) || to < 0 ||
                to >= static_cast<int>(fresh.size()))
                continue;
            auto& element = array[static_cast<size_t>(from)];
            if (lastClaim[static_cast<size_t>(match[static_cast<size_t>(r)])] == r)
                fresh[static_cast<size_t>(to)] = std::move(element);
            else
                fresh[static_cast<size_t>(to)] = element;
        }
        array.swap(fresh);
    });
}

// Station labels of rising rows, a run of consecutive rows written as its ends.
std::string LabelRuns(const std::vector<std::pair<int, std::string>>& stations) {
    std::string text;
    for (size_t i = 0; i < stations.size();) {
        size_t j = i;
        while (j + 1 < stations.size() && stations[j + 1].first == stations[j].first + 1) ++j;
        if (!text.empty()) text += ", ";
        text += Trim(stations[i].second);
        if (j > i) text += (j == i + 1 ? ", " : " a ") + Trim(stations[j].second);
        i = j + 1;
    }
    return text;
}

// The ground sections the stations held before a re-stationing. When stations are
// left without one (no terrain model to cut them from, or no interpolation), the
// log names them, and the sections of old stations that no station stands at any
// more: nothing the designer had goes without a word.
class GroundBefore {
public:
    explicit GroundBefore(const Project& project) {
        for (int r = 1; r < project.estgrid.RowCount(); ++r)
            if (SectionAt(project.SecoesPrimitivo, r).NumPontos > 0)
                stations_.push_back({r, project.estgrid.Cell(est::kLabel, r)});
    }

    void Report(const Project& project, Ui& ui, const std::vector<int>& match) const {
        if (stations_.empty()) return;
        std::vector<std::pair<int, std::string>> without;
        const StringGrid& est = project.estgrid;
        for (int r = 1; r < est.RowCount(); ++r)
            if (SectionAt(project.SecoesPrimitivo, r).NumPontos < 0) without.push_back({r, est.Cell(est::kLabel, r)});
        if (without.empty()) return;
        ui.AddLogLine("Aviso -> " + std::to_string(without.size()) +
                      " estaca(s) sem seção do primitivo (não interpoladas): " + LabelRuns(without) + ".");
        std::vector<bool> carried(static_cast<size_t>(stations_.back().first) + 1, false);
        for (int row : match)
            if (row > 0 && static_cast<size_t>(row) < carried.size()) carried[static_cast<size_t>(row)] = true;
        std::vector<std::pair<int, std::string>> dropped;
        for (const auto& station : stations_)
            if (!carried[static_cast<size_t>(station.first)]) dropped.push_back(station);
        if (!dropped.empty())
            ui.AddLogLine("Aviso -> Seções do primitivo descartadas, de " + std::to_string(dropped.size()) +
                          " estaca(s) do estaqueamento anterior que não existem mais: " + LabelRuns(dropped) + ".");
    }

private:
    std::vector<std::pair<int, std::string>> stations_;  // row and label of each station with a ground section
};

// The curves' tables made anew for the new stations, and the per-station tables with a
// row for every station: with "Super Elevação" ticked the superelevation is worked out
// again and every station takes the crossfalls of the curve it lies in; otherwise the
// curves have no diagram any more and a crossfall table that was filled holds the
// templates' crossfalls.
void SuperelevationAndWidening(Project& project, Ui& ui) {
    const bool crossfallsFilled = StationRowsFilled(project.gridelevacao);
    FillSuperelevationCurveGrid(project);
    if (project.settings.checkelevacao && HasFirstTemplateSection(project))
        RecalculateSuperelevation(project, ui, true);
    else if (crossfallsFilled)
        FillCrossfallGrid(project);
    FillWideningCurveGrid(project);
    FillWidthGrid(project);
}

void FollowUps(Project& project, Ui& ui) {
    // The geology of the new stations first: the layer sections are cut from it.
    if (project.settings.checkperfgeo) CalculateGeologicalLevels(project, ui);
    if (project.settings.cbinter || project.InterpolacaoPendente) InterpolateSections(project, ui, false, 0, 0);
    project.InterpolacaoPendente = false;
    LoadSpiralCurves(project, ui);
    BuildMetreStationing(project);
    ui.SetStatusText(0, "");
    ui.SetStatusText(1, "");
    UpdateDrawButtons(project);
    ui.SetBusy(false);
}

}  // namespace

bool AssembleStationTable(Project& project, Ui& ui, long double interval) {
    std::vector<Insertion> insertions;
    try {
        insertions = StationsToInsert(project);
    } catch (const ConversionError& e) {
        ui.AddLogLine(e.what());
        return false;
    }
    StringGrid& est = project.estgrid;
    const OldStations old(est);
    const std::vector<TemplateAssignment> templates = AssignmentsToPlace(project, TemplateAssignmentsOf(est));
    const GroundBefore groundBefore(project);
    // The new stations are made whole before anything else follows them; a failure
    // on the way, or the designer keeping assignments that would find no station,
    // puts the old table back.
    StringGrid kept = est;
    try {
        RebuildFromGetc(project, interval);
        ApplyStationEquations(project, ui, true);
        const auto insertRow = [&est](int row) { est.InsertRow(row); };
        for (const Insertion& i : insertions) PointOnStations(project, i.description, i.progressiva, insertRow);
        MergeCoincidentStations(est);
    } catch (const std::exception& e) {
        est = std::move(kept);
        ui.AddLogLine("Erro -> " + std::string(e.what()));
        return false;
    }
    const TemplatePlacement placement = PlaceTemplates(est, templates);
    if (!placement.unplaced.empty() && !AcceptUnplacedTemplates(ui, placement.unplaced)) {
        est = std::move(kept);
        ui.AddLogLine("Estaqueamento não recalculado: seções tipo sem estaca no novo estaqueamento.");
        return false;
    }
    for (const auto& [row, cell] : placement.cells) est.SetCell(est::kTemplate, row, cell);
    project.enteredTemplates = {templates, TemplateAssignmentsOf(est)};
    const std::vector<int> match = MatchOldStations(est, old);
    est.SetCell(est::kDescription, 1, "PP");
    est.SetCell(est::kDescription, est.RowCount() - 1, "PF");
    SuperelevationAndWidening(project, ui);
    RemapStationArrays(project, match);
    ClearVolumeTable(project.volgrid);
    FollowUps(project, ui);
    NameSectionsForStations(project);
    groundBefore.Report(project, ui, match);
    return true;
}

}  // namespace vialtrix
