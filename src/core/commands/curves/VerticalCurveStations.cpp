#include "core/commands/curves/VerticalCurveStations.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/common/GridNumbers.h"
#include "core/commands/stationing/StationingFollowUps.h"
#include "core/commands/stationing/StationLabels.h"
#include "core/commands/stationing/StationLookups.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/commands/sections/Geology.h"
#include "core/commands/sections/GroundSections.h"
#include "core/commands/sections/StationRowsFollow.h"
#include "core/tables/InsertedStationColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

constexpr long double kSamePlace = 0.0005L;  // a key point this near a station lies on it

// The "="-joined parts of a merged cell.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t eq; (eq = text.find('=', start)) != std::string::npos; start = eq + 1)
        parts.push_back(Trim(text.substr(start, eq - start)));
    parts.push_back(Trim(text.substr(start)));
    return parts;
}

// The non-empty parts, trimmed, joined by "=".
std::string Join(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        const std::string p = Trim(part);
        if (p.empty()) continue;
        if (!text.empty()) text += "=";
        text += p;
    }
    return text;
}

// Column 20 names this PIV: one of its "="-joined parts is exactly the row number.
bool NamesPiv(const std::string& cell, int pivRow) {
    const std::string n = std::to_string(pivRow);
    for (const std::string& part : Split(cell))
        if (part == n) return true;
    return false;
}

bool IsKeyPointName(const std::string& s) { return s == "PCV" || s == "PTV" || s == "PIV"; }

// A key point of a vertical curve: its name and progressiva.
struct KeyPoint {
    std::string name;
    long double prog = 0;
};

// The key-point stations of PIV row k: PCV and PTV when both branches are given,
// else PIV.
std::vector<KeyPoint> KeyPointsOf(const StringGrid& piv, int k) {
    const long double p = CellNumber(piv, kPivTableName, piv::kProgressiva, k);
    if (Trim(piv.Cell(piv::kL1, k)).empty() || Trim(piv.Cell(piv::kL2, k)).empty()) return {{"PIV", p}};
    return {{"PCV", p - CellNumber(piv, kPivTableName, piv::kL1, k)},
            {"PTV", p + CellNumber(piv, kPivTableName, piv::kL2, k)}};
}

// The progressiva range the change can touch: from the PCV of the PIV before to
// the PTV of the PIV after.
std::pair<long double, long double> AffectedRange(const StringGrid& piv, int n) {
    const int last = piv.RowCount() - 1;
    const long double lo = CellNumber(piv, kPivTableName, piv::kProgressiva, n - 1) -
                           CellNumberOrZero(piv, kPivTableName, piv::kL1, n - 1);
    const int next = std::min(n + 1, last);
    const long double hi = CellNumber(piv, kPivTableName, piv::kProgressiva, next) +
                           (n < last ? CellNumberOrZero(piv, kPivTableName, piv::kL2, next) : 0);
    return {lo, hi};
}

// A regular station (a whole multiple of the interval) or a designer's station lies at
// this progressiva: a key point merged into it leaves the station in place.
bool OtherStationPlace(const Project& project, long double p) {
    if (const auto interval = StationInterval(project.settings)) {
        const long double rest = std::fmod(std::fabs(p), *interval);
        if (rest <= kSamePlace || *interval - rest <= kSamePlace) return true;
    }
    const StringGrid& estf = project.estf;
    for (int r = 1; r < estf.RowCount(); ++r) {
        long double q = 0;
        if (!Trim(estf.Cell(inserted::kLabel, r)).empty() &&
            TryStrToFloatDot(estf.Cell(inserted::kProgressiva, r), q) && std::fabs(q - p) <= kSamePlace)
            return true;
    }
    return false;
}

// Takes the key points of PIV n out of the stations table. Within the range the
// change can touch, every key-point name goes unless it is the key point of a
// neighbouring PIV at that place; beyond it, rows holding only a key point of PIV n
// (column 20) go. A row left without names is removed, unless another station lies
// there; a merged row keeps its other names.
void RemoveKeyPoints(Project& project, int n, long double lo, long double hi) {
    const StringGrid& piv = project.pivgrid;
    std::vector<KeyPoint> others;
    for (int k : {n - 1, n + 1})
        if (k > 1 && k < piv.RowCount() - 1)
            for (const KeyPoint& kp : KeyPointsOf(piv, k)) others.push_back(kp);
    auto ownedByOther = [&](const std::string& name, long double p) {
        return std::any_of(others.begin(), others.end(),
                           [&](const KeyPoint& kp) { return kp.name == name && std::fabs(kp.prog - p) <= kSamePlace; });
    };
    StringGrid& est = project.estgrid;
    for (int r = est.RowCount() - 1; r >= 1; --r) {
        const std::optional<long double> p = TryCellNumber(est, est::kProgressiva, r);
        if (!p) continue;
        const bool inRange = *p >= lo - kSamePlace && *p <= hi + kSamePlace;
        std::vector<std::string> parts = Split(est.Cell(est::kDescription, r));
        const bool keyPointOfN = parts.size() == 1 && NamesPiv(est.Cell(est::kPivIndex, r), n);
        if (!inRange && !keyPointOfN) continue;
        const size_t before = parts.size();
        std::erase_if(parts, [&](const std::string& name) { return IsKeyPointName(name) && !ownedByOther(name, *p); });
        if (parts.size() == before) continue;
        if (parts.empty() && !OtherStationPlace(project, *p)) {
            RemoveStationRow(project, r);
            continue;
        }
        est.SetCell(est::kDescription, r, Join(parts));
        est.SetCell(est::kPivIndex, r, "-1");
    }
}

bool BlankOrZero(const std::string& cell) {
    long double v = 0;
    return Trim(cell).empty() || (TryStrToFloatDot(cell, v) && v == 0);
}

// Rows of equal progressiva text within the range become one, from the bottom up.
void MergeCoincidentRows(Project& project, int n, long double lo, long double hi) {
    StringGrid& est = project.estgrid;
    for (int s = est.RowCount() - 1; s >= 2; --s) {
        const std::optional<long double> p = TryCellNumber(est, est::kProgressiva, s);
        if (!p || *p < lo - kSamePlace || *p > hi + kSamePlace) continue;
        if (Trim(est.Cell(est::kProgressiva, s)) != Trim(est.Cell(est::kProgressiva, s - 1))) continue;
        est.SetCell(est::kLabel, s, est.Cell(est::kLabel, s - 1));  // the station's own label, with its equation text
        est.SetCell(est::kDescription, s, Join({est.Cell(est::kDescription, s), est.Cell(est::kDescription, s - 1)}));
        if (!NamesPiv(est.Cell(est::kPivIndex, s), n))
            for (int c : {est::kRadius, est::kVerticalRadius})
                if (!BlankOrZero(est.Cell(c, s))) est.SetCell(c, s, est.Cell(c, s - 1));
        for (int c : {est::kPihIndex, est::kPivIndex}) est.SetCell(c, s, est.Cell(c, s) + "=" + est.Cell(c, s - 1));
        RemoveStationRow(project, s - 1);
    }
}

// The key-point rows of PIV n where its curve now is, merged with the stations there.
void ReplaceKeyPointRows(Project& project, int n) {
    const auto [lo, hi] = AffectedRange(project.pivgrid, n);
    RemoveKeyPoints(project, n, lo, hi);
    if (project.pivgrid.RowCount() > 2)
        for (const KeyPoint& kp : KeyPointsOf(project.pivgrid, n)) PointAtProgressiva(project, kp.name, true, kp.prog);
    MergeCoincidentRows(project, n, lo, hi);
}

// After key-point rows went in or out: the numbering, the per-station data and the
// sections of the new rows.
void AfterKeyPointRowsChanged(Project& project, Ui& ui) {
    StringGrid& est = project.estgrid;
    for (int r = 1; r < est.RowCount(); ++r) est.SetCell(est::kIndex, r, std::to_string(r));
    const size_t sections = static_cast<size_t>(est.RowCount() + 10);
    for (auto* array : {&project.SecoesPrimitivo, &project.SecoesCamadaVegetal, &project.SecoesProjeto})
        if (array->size() < sections) array->resize(sections);
    ClearVolumeTable(project.volgrid);
    // The new rows take their layer depths between the boreholes like every other
    // station, before their layer sections are cut.
    if (project.settings.checkperfgeo) CalculateGeologicalLevels(project, ui);
    if (project.settings.cbinter || project.InterpolacaoPendente) InterpolateSections(project, ui, false, 0, 0);
    project.InterpolacaoPendente = false;
    // A key point inserted on a spiral splits that spiral's per-metre points between
    // the station before it and itself: place the spirals on the new rows again.
    LoadSpiralCurves(project, ui);
    BuildMetreStationing(project);
    NameSectionsForStations(project);
    // The crossfalls and widths of the new stations, those of the stations gone dropped.
    FollowStationRows(project, ui);
}

// A key point as the stations table holds it, or as a PIV's curve asks for it.
struct PlacedKeyPoint {
    long double prog = 0;
    std::string name;
    int piv = 0;  // the PIV row it belongs to (0 for a row of the stations table)
};

bool ByProgressiva(const PlacedKeyPoint& a, const PlacedKeyPoint& b) { return a.prog < b.prog; }

// Whether `list` (in order of progressiva) holds the key point `name` at `p`.
bool HoldsKeyPoint(const std::vector<PlacedKeyPoint>& list, const std::string& name, long double p) {
    auto it = std::lower_bound(list.begin(), list.end(), PlacedKeyPoint{p - kSamePlace, {}, 0}, ByProgressiva);
    for (; it != list.end() && it->prog <= p + kSamePlace; ++it)
        if (it->name == name) return true;
    return false;
}

// The interior PIVs whose key-point rows do not stand where their curves now are:
// one of its key points has no row there, or a key-point row lies nearest to it that
// no curve asks for (left behind by a move or a removed curve). In PIV order; none
// when the stations table holds no key point at all.
std::vector<int> PivsWithMisplacedKeyPoints(const Project& project) {
    const StringGrid& piv = project.pivgrid;
    const StringGrid& est = project.estgrid;
    const int lastInterior = piv.RowCount() - 2;
    if (lastInterior < 2) return {};
    std::vector<PlacedKeyPoint> wanted, held;
    std::vector<long double> pivProg;  // of the interior PIVs 2 … lastInterior
    for (int n = 2; n <= lastInterior; ++n) {
        pivProg.push_back(CellNumber(piv, kPivTableName, piv::kProgressiva, n));
        for (const KeyPoint& kp : KeyPointsOf(piv, n)) wanted.push_back({kp.prog, kp.name, n});
    }
    for (int r = 1; r < est.RowCount(); ++r) {
        const std::optional<long double> p = TryCellNumber(est, est::kProgressiva, r);
        if (!p) continue;
        for (const std::string& name : Split(est.Cell(est::kDescription, r)))
            if (IsKeyPointName(name)) held.push_back({*p, name, 0});
    }
    if (held.empty()) return {};  // stationed without the vertical design: the stationing places them
    std::sort(wanted.begin(), wanted.end(), ByProgressiva);
    std::sort(held.begin(), held.end(), ByProgressiva);
    std::vector<bool> misplaced(static_cast<size_t>(lastInterior + 1), false);
    for (const PlacedKeyPoint& kp : wanted)
        if (!HoldsKeyPoint(held, kp.name, kp.prog)) misplaced[static_cast<size_t>(kp.piv)] = true;
    const bool inOrder = std::is_sorted(pivProg.begin(), pivProg.end());
    for (const PlacedKeyPoint& kp : held) {
        if (HoldsKeyPoint(wanted, kp.name, kp.prog) || !inOrder) continue;
        const auto next = std::lower_bound(pivProg.begin(), pivProg.end(), kp.prog);
        size_t i = static_cast<size_t>(next - pivProg.begin());
        if (i == pivProg.size() || (i > 0 && kp.prog - pivProg[i - 1] < *next - kp.prog)) --i;
        misplaced[i + 2] = true;
    }
    std::vector<int> rows;
    for (int n = 2; n <= lastInterior; ++n)
        if (misplaced[static_cast<size_t>(n)]) rows.push_back(n);
    return rows;
}

}  // namespace

bool FollowMovedVerticalCurves(Project& project, Ui& ui) {
    if (project.estgrid.RowCount() < 2) return false;
    const std::vector<int> rows = PivsWithMisplacedKeyPoints(project);
    if (rows.empty()) return false;
    for (int n : rows) ReplaceKeyPointRows(project, n);
    AfterKeyPointRowsChanged(project, ui);
    return true;
}

void UpdateVerticalCurveStations(Project& project, Ui& ui, int pivRow) {
    ui.SetStatusText(0, "Calculando Estaqueamento ...");
    ui.SetBusy(true);
    // Without a grade the stations do not know their PIVs yet: station everything.
    if (Trim(project.estgrid.Cell(est::kPivIndex, 1)).empty() || pivRow <= 1) {
        CalculateStationing(project, ui);
        return;
    }
    if (pivRow < project.pivgrid.RowCount()) {
        ReplaceKeyPointRows(project, pivRow);
        AfterKeyPointRowsChanged(project, ui);
    }
    ui.SetStatusText(0, "");
    ui.SetBusy(false);
}

}  // namespace vialtrix
