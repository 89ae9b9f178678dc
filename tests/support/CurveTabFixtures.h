#pragma once
// Projects for the curve tab's tests: PIH tables with the distance cells filled,
// stationed when a curve is applied.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"

namespace vialtrix::test {

// Stationed on every curve change; no CAD program, no interpolation, no geology.
inline void StationOnCurveChange(Project& p) {
    p.settings.estbox = true;
    p.settings.autobox = false;
    p.settings.cbinter = false;
    p.settings.checkperfgeo = false;
}

// Start (0, 0), PIH (200, 0), end (200, 200): a right turn of 90 degrees.
inline Project RightAngleAlignment() {
    Project p;
    const char* rows[][3] = {{"P1", "0", "0"}, {"P2", "200", "0"}, {"P3", "200", "200"}};
    p.pihgrid.SetRowCount(4);
    for (int r = 1; r <= 3; ++r) {
        p.pihgrid.SetCell(pih::kIndex, r, std::to_string(r));
        p.pihgrid.SetCell(pih::kName, r, rows[r - 1][0]);
        p.pihgrid.SetCell(pih::kNorte, r, rows[r - 1][1]);
        p.pihgrid.SetCell(pih::kEste, r, rows[r - 1][2]);
    }
    p.pihgrid.SetCell(pih::kDistance, 1, "200.000");
    p.pihgrid.SetCell(pih::kDistance, 2, "200.000");
    StationOnCurveChange(p);
    return p;
}

// P1 (0, 0), P2 (1000, 0), then each further PIH `lengths[i]` on at azimuth
// `azimuths[i]` (degrees); the distance cells hold the lengths.
inline Project TurningAlignment(const std::vector<long double>& azimuths, const std::vector<long double>& lengths) {
    constexpr long double kDegree = std::numbers::pi_v<long double> / 180;
    Project p;
    std::vector<std::pair<long double, long double>> points = {{0, 0}, {1000, 0}};
    for (std::size_t i = 0; i < azimuths.size(); ++i)
        points.push_back({points.back().first + lengths[i] * std::cos(azimuths[i] * kDegree),
                          points.back().second + lengths[i] * std::sin(azimuths[i] * kDegree)});
    const int n = static_cast<int>(points.size());
    p.pihgrid.SetRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        const auto& [north, east] = points[static_cast<std::size_t>(r - 1)];
        p.pihgrid.SetCell(pih::kIndex, r, std::to_string(r));
        p.pihgrid.SetCell(pih::kName, r, "P" + std::to_string(r));
        p.pihgrid.SetCell(pih::kNorte, r, FormatReal(north));
        p.pihgrid.SetCell(pih::kEste, r, FormatReal(east));
        const int leg = r - 2;
        p.pihgrid.SetCell(pih::kDistance, r,
                          r == 1                                   ? "1000"
                          : leg < static_cast<int>(lengths.size()) ? FormatReal(lengths[static_cast<std::size_t>(leg)])
                                                                   : "");
    }
    StationOnCurveChange(p);
    p.TangentesPIH.assign(static_cast<std::size_t>(2 * (n - 2)), 0);
    return p;
}

}  // namespace vialtrix::test
