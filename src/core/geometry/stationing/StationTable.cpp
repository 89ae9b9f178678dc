/*
 * Rebuilds the project's station table from the work grid `getc` and carries over what the user
 * had attached to the old stations. The extra stations are read first, then the table is refilled,
 * given its equations, extended with those stations and merged where progressivas coincide. Old
 * and new rows are then matched by position, and the per-station arrays are moved along that match
 * before the dependent calculations run. A failure up to the merge leaves or puts back the old
 * table.
 */
#include "core/geometry/stationing/StationTable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/geometry/stationing/StationEquations.h"
#include "core/geometry/stationing/StationGenerators.h"
#include "core/geometry/stationing/StationLabels.h"
#include "core/geometry/stationing/StationLookups.h"
#include "core/geometry/stationing/StationingFollowUps.h"
#include "core/project/EnabledStates.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/sections/commands/SectionServices.h"
#include "core/tables/InsertedStationColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {


// A station of the table before the rebuild.
struct OldStation {
    // Row in the old table, which is also the key to the station's elements in the per-station
    // arrays.
    int row;
    long double p, n, e;
    std::string ground, templateName;
};

// Rows whose progressiva or coordinates cannot be read are left out, so no new station can match
// them.
std::vector<OldStation> KeepOldStations(const StringGrid& est) {
    std::vector<OldStation> old;
    for (int r = 1; r < est.RowCount(); ++r) {
        OldStation s{r, 0, 0, 0, est.Cell(est::kGround, r), est.Cell(est::kTemplate, r)};
        if (TryStrToFloatDot(est.Cell(est::kProgressiva, r), s.p) && TryStrToFloatDot(est.Cell(est::kNorte, r), s.n) &&
            TryStrToFloatDot(est.Cell(est::kEste, r), s.e))
            old.push_back(std::move(s));
    }
    // MatchOldStations searches this list by bisection and depends on the rising order.
    std::stable_sort(old.begin(), old.end(), [](const OldStation& a, const OldStation& b) { return a.p < b.p; });
    return old;
}

// A station to be added at a given progressiva, whether or not one already stands there;
// MergeCoincidentStations later joins doubles.
struct Insertion {
    std::string description;
    long double progressiva;
};

// Throws instead of falling back to 0, which would silently put a station at the wrong place. The
// caller reads all insertions before touching the table, so a bad cell stops the rebuild with
// nothing changed.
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
        // Row 0 and the first and last PIV rows are skipped; with 4 rows only row 2 is read.
        for (int r = 2; r <= piv.RowCount() - 2; ++r) {
            const std::string what = "do PIV " + piv.Cell(piv::kName, r) + ".";
            const long double p = ReadProgressiva(piv.Cell(piv::kProgressiva, r), what);
            // With both lengths filled, the curve's two ends become stations instead of the PIV:
            // at p = 500, L1 = 40 and L2 = 60 they are 460 and 560.
            if (!piv.Cell(piv::kL1, r).empty() && !piv.Cell(piv::kL2, r).empty()) {
                list.push_back({"PCV", p - ReadProgressiva(piv.Cell(piv::kL1, r), what)});
                list.push_back({"PTV", p + ReadProgressiva(piv.Cell(piv::kL2, r), what)});
            } else {
                list.push_back({"PIV", p});
            }
        }
    }
    const StringGrid& estf = project.estf;
    // A row without a label is not a station, and its progressiva is not even read, so it cannot
    // cause an error.
    for (int r = 1; r < estf.RowCount(); ++r)
        if (!Trim(estf.Cell(inserted::kLabel, r)).empty())
            list.push_back({estf.Cell(inserted::kDescription, r), ReadProgressiva(estf.Cell(inserted::kProgressiva, r), "da estaca " + estf.Cell(inserted::kLabel, r) + ".")});
    return list;
}

void RebuildFromGetc(Project& project, long double interval) {
    const StringGrid& getc = project.getc;
    StringGrid& est = project.estgrid;
    int rows = getc.RowCount();
    while (rows > 1 && Trim(getc.Cell(kGetcProgressiva, rows - 1)).empty()) --rows;  // an open row is no station
    ClearGrid(est, 1);
    est.SetRowCount(rows + 1);
    // Pairs of a `getc` column and the `estgrid` column it fills. The second numbers are written
    // out, so they must be changed along with any reordering of the station columns.
    static constexpr std::pair<int, int> kCopied[] = {{kGetcLabel, 2}, {kGetcProgressiva, 3}, {kGetcNorte, 4},
                                                      {kGetcEste, 5},  {kGetcRadius, 15},    {kGetcNormal, 18},
                                                      {kGetcPih, 19},  {kGetcSpiral, 21}};
    // `getc` has no title row, so its row i becomes row i + 1 of the table.
    for (int i = 0; i < rows; ++i) {
        est.SetCell(est::kIndex, i + 1, std::to_string(i + 1));
        const long double p = StrToFloatDot(getc.Cell(kGetcProgressiva, i));
        est.SetCell(est::kLabel, i + 1, StationLabel(project.settings, interval, p));
        for (auto [from, to] : kCopied) est.SetCell(to, i + 1, getc.Cell(from, i));
    }
}

// "PC" and "PTV" give "PC=PTV"; when one is blank the other stands alone, without an equals sign.
std::string JoinTexts(const std::string& a, const std::string& b) {
    const std::string ta = Trim(a), tb = Trim(b);
    if (ta.empty() || tb.empty()) return Trim(ta + tb);
    return Trim(ta + "=" + tb);
}

// Text that is not a number counts as filled.
bool IsBlankOrZero(const std::string& cell) {
    long double v = 0;
    return Trim(cell).empty() || (TryStrToFloatDot(cell, v) && v == 0);
}

// Rows of equal progressiva text become one, from the bottom up.
void MergeCoincidentStations(StringGrid& est) {
    // Going upwards, removing r - 1 moves the merged row into its place, where it is compared with
    // the next one above; three or more equal rows thus collapse into one.
    for (int r = est.RowCount() - 1; r >= 2; --r) {
        // Compares text, not numbers, so both cells must be written with the same number of
        // decimals.
        if (est.Cell(est::kProgressiva, r) != est.Cell(est::kProgressiva, r - 1)) continue;
        est.SetCell(est::kLabel, r, est.Cell(est::kLabel, r - 1));  // the station's own label, with its equation text
        est.SetCell(est::kDescription, r, JoinTexts(est.Cell(est::kDescription, r), est.Cell(est::kDescription, r - 1)));
        // The lower row survives, and its blank or zero radius stays as it is: a straight stretch
        // beginning there does not take on the radius of the arc before it.
        for (int c : {est::kRadius, est::kVerticalRadius})
            if (!IsBlankOrZero(est.Cell(c, r))) est.SetCell(c, r, est.Cell(c, r - 1));
        // The indices are joined even when equal, so a merged cell can read "3=3" and is no longer
        // a plain number.
        for (int c : {est::kPihIndex, est::kPivIndex}) est.SetCell(c, r, est.Cell(c, r) + "=" + est.Cell(c, r - 1));
        est.RemoveRow(r - 1);
    }
    // Insertions and removals have shifted the rows, so the numbering is done afresh.
    for (int r = 1; r < est.RowCount(); ++r) est.SetCell(est::kIndex, r, std::to_string(r));
}

// For each new row, the old station at the same place (progressiva, Norte and Este
// each within 1 mm; the last such old row); 0 when none. Found by a sorted index.
std::vector<int> MatchOldStations(StringGrid& est, const std::vector<OldStation>& old) {
    constexpr long double kTol = 0.001L;
    // Indexed by the new row; element 0 belongs to the title row and stays 0.
    std::vector<int> match(static_cast<size_t>(est.RowCount()), 0);
    for (int r = 1; r < est.RowCount(); ++r) {
        long double p, n, e;
        if (!TryStrToFloatDot(est.Cell(est::kProgressiva, r), p) || !TryStrToFloatDot(est.Cell(est::kNorte, r), n) ||
            !TryStrToFloatDot(est.Cell(est::kEste, r), e))
            continue;
        // The `<=` makes the lower bound exclusive, like the upper one: for p = 100 only old
        // progressivas strictly between 99.999 and 100.001 are considered.
        auto it = std::lower_bound(old.begin(), old.end(), p - kTol,
                                   [](const OldStation& s, long double v) { return s.p <= v; });
        const OldStation* best = nullptr;
        for (; it != old.end() && it->p < p + kTol; ++it)
            if (std::fabs(it->n - n) < kTol && std::fabs(it->e - e) < kTol && (!best || it->row > best->row))
                best = &*it;
        if (!best) continue;
        // The rebuild has emptied these two cells, and `getc` does not hold them, so they come
        // back from the old station.
        est.SetCell(est::kGround, r, best->ground);
        est.SetCell(est::kTemplate, r, best->templateName);
        match[static_cast<size_t>(r)] = best->row;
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
    // Rows rise, so the last claim wins. Slot 0 collects the unmatched rows and is not used below.
    for (int r = 1; r < rows; ++r) lastClaim[static_cast<size_t>(match[static_cast<size_t>(r)])] = r;
    // An element's index is its row plus the array's offset: with offset -1, a station going from
    // row 7 to row 9 moves from element 6 to element 8.
    project.ForEachStationArray([&](auto& array, int offset) {
        using Array = std::decay_t<decltype(array)>;
        // An unused array of this kind stays empty instead of being filled with blank elements.
        if (offset < 0 && array.empty()) return;
        Array fresh(static_cast<size_t>(offset == 0 ? rows + 10 : rows - 1));
        for (int r = 1; r < rows; ++r) {
            const int from = match[static_cast<size_t>(r)] + offset;
            const int to = r + offset;
            if (match[static_cast<size_t>(r)] <= 0 || from < 0 || from >= static_cast<int>(array.size()) || to < 0 ||
                to >= static_cast<int>(fresh.size()))
                continue;
            auto& element = array[static_cast<size_t>(from)];
            // Moving empties the source, so it is left to the last row that needs it; earlier rows
            // have already made their copies by then.
            if (lastClaim[static_cast<size_t>(match[static_cast<size_t>(r)])] == r)
                fresh[static_cast<size_t>(to)] = std::move(element);
            else
                fresh[static_cast<size_t>(to)] = element;
        }
        array.swap(fresh);
    });
}

// The two curve grids are refilled in any case, while superelevation is recalculated only when its
// setting is ticked and there is a first template section.
void SuperelevationAndWidening(Project& project, Ui& ui) {
    FillSuperelevationCurveGrid(project);
    if (project.settings.checkelevacao && HasFirstTemplateSection(project)) RecalculateSuperelevation(project, ui, false);
    FillWideningCurveGrid(project);
    FillWidthGrid(project);
}

void FollowUps(Project& project, Ui& ui) {
    // The geology of the new stations first: the layer sections are cut from it.
    if (project.settings.checkperfgeo) CalculateGeologicalLevels(project, ui);
    // Runs when the setting asks for it or when an interpolation was left pending; the pending
    // mark is cleared afterwards.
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

// Returns false, with the reason in the log, when the table could not be made; the project then
// keeps its old stations.
bool AssembleStationTable(Project& project, Ui& ui, long double interval) {
    std::vector<Insertion> insertions;
    try {
        insertions = StationsToInsert(project);
    } catch (const ConversionError& e) {
        ui.AddLogLine(e.what());
        return false;
    }
    // Must come before RebuildFromGetc, which clears the table it reads.
    const std::vector<OldStation> old = KeepOldStations(project.estgrid);
    StringGrid& est = project.estgrid;
    // The new stations are made whole before anything else follows them; a failure
    // on the way puts the old table back.
    StringGrid kept = est;
    try {
        RebuildFromGetc(project, interval);
        ApplyStationEquations(project, ui, true);
        // Inserts into the grid alone. The per-station arrays keep their old row numbers until
        // RemapStationArrays, whose match counts on that.
        const auto insertRow = [&est](int row) { est.InsertRow(row); };
        for (const Insertion& i : insertions)
            PointOnStations(project, i.description, i.progressiva, insertRow);
        // After the insertions, since one that falls on an existing station leaves two rows with
        // the same progressiva.
        MergeCoincidentStations(est);
    } catch (const std::exception& e) {
        est = std::move(kept);
        ui.AddLogLine("Erro -> " + std::string(e.what()));
        return false;
    }
    // Taken once the rows are final: `match` is indexed by them, so no row may be added or removed
    // before RemapStationArrays has used it.
    const std::vector<int> match = MatchOldStations(est, old);
    // Replaces whatever description the first and last rows gained from merging.
    est.SetCell(est::kDescription, 1, "PP");
    est.SetCell(est::kDescription, est.RowCount() - 1, "PF");
    SuperelevationAndWidening(project, ui);
    RemapStationArrays(project, match);
    ClearVolumeTable(project.volgrid);
    FollowUps(project, ui);
    return true;
}

}  // namespace vialtrix
