/*
 * Turns the stations table into one CurveKeyPoints per PIH, going down the rows once.
 * IndexCurveKeyPoints hands each row that has a numeric progressiva to
 * CurveKeyIndexer::AddStation, which splits the description and PIH cells, decides which PIH each
 * label belongs to and lets Mark store the progressiva. Rows must come in order, because
 * startSeen_ and joined_ remember earlier starts to resolve reverse curves. The result is moved
 * out at the end, so an indexer serves one pass.
 */
#include "core/sections/CurveKeyPoints.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

// The trimmed, non-empty parts of a cell split on "=", as views into the cell.
void Split(std::string_view text, std::vector<std::string_view>& parts) {
    parts.clear();
    for (;;) {
        const size_t at = text.find('=');
        const std::string_view part = TrimView(text.substr(0, at));
        if (!part.empty()) parts.push_back(part);
        if (at == std::string_view::npos) return;
        text.remove_prefix(at + 1);
    }
}

// A fraction is cut off, and text that is no number gives -1, which Valid rejects.
int PihOf(std::string_view text) {
    long double v = 0;
    return TryStrToFloatDot(text, v) ? static_cast<int>(v) : -1;
}

// The first label of a PIH fills all four progressivas, so a curve lacking some labels holds no
// stray zeros; later labels overwrite only their own. TS at 100, SC at 140, CS at 200 and ST at
// 240 end as 100, 140, 200 and 240.
void Mark(CurveKeyPoints& k, std::string_view label, long double p, int row) {
    const bool first = !k.found;
    k.found = true;
    if (first) k.start = k.circularStart = k.circularEnd = k.end = p, k.startRow = row;
    if (label == "PC" || label == "TS" || label == "PP" || label == "PF" || label.starts_with("PIH-"))
        k.start = p, k.startRow = row;
    if (label == "PC" || label == "SC" || label == "SS" || label == "PP" || label == "PF" || label.starts_with("PIH-"))
        k.circularStart = p;
    if (label == "PT" || label == "CS" || label == "SS" || label == "PP" || label == "PF" || label.starts_with("PIH-"))
        k.circularEnd = p;
    if (label == "PT" || label == "ST" || label == "PP" || label == "PF" || label.starts_with("PIH-")) k.end = p;
}

bool IsKeyLabel(std::string_view l) {
    for (const char* k : {"PP", "PF", "PC", "PT", "TS", "SC", "CS", "ST", "SS"})
        if (l == k) return true;
    return l.starts_with("PIH-");
}

}  // namespace

SharpEnd SharpEndOf(std::string_view curveType) {
    const std::string_view type = TrimView(curveType);
    if (type == "Espiral de Entrada") return SharpEnd::End;
    if (type == "Espiral de Saida") return SharpEnd::Start;
    return SharpEnd::None;
}

CurveKeyPoints WithSharpEnd(CurveKeyPoints k, SharpEnd sharp) {
    if (sharp == SharpEnd::End) k.circularStart = k.circularEnd = k.end;
    if (sharp == SharpEnd::Start) k.circularStart = k.circularEnd = k.start;
    return k;
}

bool StationProgressiva(const std::vector<long double>* known, const StringGrid& grid, int col, int row,
                        long double& p) {
    if (!known) return TryStrToFloatDot(grid.Cell(col, row), p);
    p = row >= 0 && row < static_cast<int>(known->size()) ? (*known)[static_cast<size_t>(row)] : std::nanl("");
    return !std::isnan(p);
}

// startSeen_ and joined_ take their size from index_, which must stay declared before them.
CurveKeyIndexer::CurveKeyIndexer(int pihRows)
    : index_(static_cast<size_t>(std::max(pihRows, 0))),
      startSeen_(index_.size(), false),
      joined_(index_.size(), false) {}

// The parts are views into the two arguments, so they are good only during this call.
void CurveKeyIndexer::AddStation(int row, long double p, std::string_view description, std::string_view pihCell) {
    Split(description, labels_);
    Split(pihCell, pihs_);
    for (const std::string_view pih : pihs_) {
        const int k = PihOf(pih);
        if (Valid(k) && index_[static_cast<size_t>(k)].firstRow == 0) index_[static_cast<size_t>(k)].firstRow = row;
    }
    for (size_t i = 0; i < labels_.size(); ++i) {
        const std::string_view label = labels_[i];
        if (!IsKeyLabel(label)) continue;
        // Equal counts pair by position: "PT=TS" with "3=4" gives PT to 3 and TS to 4. Otherwise
        // every label takes the first PIH.
        int k = pihs_.empty() ? -1 : PihOf(pihs_[labels_.size() == pihs_.size() ? i : 0]);
        if (label == "PP") k = 1;
        if (label == "PF") k = static_cast<int>(index_.size()) - 1;
        if (!Valid(k)) continue;
        const size_t u = static_cast<size_t>(k);
        const bool starts = label == "PC" || label == "TS";
        if (starts && startSeen_[u] && Valid(k + 1)) {
            // A second start of the same PIH: the joining point of a reverse
            // curve, which ends this PIH and starts the next one's arc.
            Mark(index_[u], "PT", p, row);
            Mark(index_[u + 1], "PC", p, row);
            startSeen_[u + 1] = true;
            joined_[u] = true;
            continue;
        }
        // After a join the PIH cell may still name the earlier curve, whose end is already set:
        // with PC twice under PIH 3, a following PT under 3 closes PIH 4.
        if ((label == "PT" || label == "ST") && joined_[u] && Valid(k + 1)) k += 1;
        Mark(index_[static_cast<size_t>(k)], label, p, row);
        if (starts) startSeen_[static_cast<size_t>(k)] = true;
    }
}

std::vector<CurveKeyPoints> IndexCurveKeyPoints(const StringGrid& estgrid, int pihRows) {
    CurveKeyIndexer indexer(pihRows);
    for (int r = 1; r < estgrid.RowCount(); ++r) {
        long double p = 0;
        if (TryStrToFloatDot(estgrid.Cell(est::kProgressiva, r), p))
            indexer.AddStation(r, p, estgrid.Cell(est::kDescription, r), estgrid.Cell(est::kPihIndex, r));
    }
    return indexer.Take();
}

}  // namespace vialtrix
