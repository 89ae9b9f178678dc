#include "core/sections/CurveKeyPoints.h"

#include <cmath>
#include <string>
#include <string_view>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"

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

int PihOf(std::string_view text) {
    long double v = 0;
    return TryStrToFloatDot(text, v) ? static_cast<int>(v) : -1;
}

void Mark(CurveKeyPoints& k, std::string_view label, long double p, int row) {
    const bool first = !k.found;
    k.found = true;
    if (first) k.start = k.circularStart = k.circularEnd = k.end = p, k.startRow = row;
    if (label == "PC" || label == "TS" || label == "PP" || label == "PF" || label.starts_with("PIH-"))
        k.start = p, k.startRow = row;
    if (label == "PC" || label == "SC" || label == "SS" || label == "PP" || label == "PF" ||
        label.starts_with("PIH-"))
        k.circularStart = p;
    if (label == "PT" || label == "CS" || label == "SS" || label == "PP" || label == "PF" ||
        label.starts_with("PIH-"))
        k.circularEnd = p;
    if (label == "PT" || label == "ST" || label == "PP" || label == "PF" || label.starts_with("PIH-")) k.end = p;
}

bool IsKeyLabel(std::string_view l) {
    for (const char* k : {"PP", "PF", "PC", "PT", "TS", "SC", "CS", "ST", "SS"})
        if (l == k) return true;
    return l.starts_with("PIH-");
}

}  // namespace

bool StationProgressiva(const std::vector<long double>* known, const StringGrid& grid, int col, int row,
                        long double& p) {
    if (!known) return TryStrToFloatDot(grid.Cell(col, row), p);
    p = row >= 0 && row < static_cast<int>(known->size()) ? (*known)[static_cast<size_t>(row)] : std::nanl("");
    return !std::isnan(p);
}

std::vector<CurveKeyPoints> IndexCurveKeyPoints(const StringGrid& estgrid, int pihRows,
                                                const std::vector<long double>* progressivas) {
    std::vector<CurveKeyPoints> index(static_cast<size_t>(std::max(pihRows, 0)));
    std::vector<bool> startSeen(index.size(), false), joined(index.size(), false);
    auto valid = [&](int k) { return k >= 1 && k < static_cast<int>(index.size()); };
    std::vector<std::string_view> labels, pihs;
    for (int r = 1; r < estgrid.RowCount(); ++r) {
        long double p = 0;
        if (!StationProgressiva(progressivas, estgrid, 3, r, p)) continue;
        Split(estgrid.Cell(2, r), labels);
        Split(estgrid.Cell(19, r), pihs);
        for (const std::string_view pih : pihs) {
            const int k = PihOf(pih);
            if (valid(k) && index[static_cast<size_t>(k)].firstRow == 0) index[static_cast<size_t>(k)].firstRow = r;
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            const std::string_view label = labels[i];
            if (!IsKeyLabel(label)) continue;
            int k = pihs.empty() ? -1 : PihOf(pihs[labels.size() == pihs.size() ? i : 0]);
            if (label == "PP") k = 1;
            if (label == "PF") k = static_cast<int>(index.size()) - 1;
            if (!valid(k)) continue;
            const size_t u = static_cast<size_t>(k);
            const bool starts = label == "PC" || label == "TS";
            if (starts && startSeen[u] && valid(k + 1)) {
                // A second start of the same PIH: the joining point of a reverse
                // curve, which ends this PIH and starts the next one's arc.
                Mark(index[u], "PT", p, r);
                Mark(index[u + 1], "PC", p, r);
                startSeen[u + 1] = true;
                joined[u] = true;
                continue;
            }
            if ((label == "PT" || label == "ST") && joined[u] && valid(k + 1)) k += 1;
            Mark(index[static_cast<size_t>(k)], label, p, r);
            if (starts) startSeen[static_cast<size_t>(k)] = true;
        }
    }
    return index;
}

}  // namespace vialtrix
