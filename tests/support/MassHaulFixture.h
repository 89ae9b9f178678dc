#pragma once
// A project whose volumes table holds given net volumes, for the mass-haul tests.
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"
#include "core/tables/VolumeColumns.h"

namespace vialtrix::test {

// Stations 20 m apart, labels 0, 1, ...; volumes row r carries the interval from
// station r to r + 1: its net volume `net[r - 1]` accumulated into "Ord Bruckner"
// and its cut `cut[r - 1]` (0 when not given) in both cut columns. The last row
// holds "********" as the volumes calculation leaves it.
inline Project VolumeProject(const std::vector<long double>& net, const std::vector<long double>& cut = {}) {
    Project p;
    const int n = static_cast<int>(net.size()) + 1;
    p.estgrid.SetRowCount(n + 1);
    p.volgrid.SetRowCount(n + 1);
    long double ordinate = 0;
    for (int r = 1; r <= n; ++r) {
        p.estgrid.SetCell(est::kLabel, r, std::to_string(r - 1));
        p.estgrid.SetCell(est::kProgressiva, r, FormatReal(20.0L * (r - 1)));
        p.volgrid.SetCell(vol::kLabel, r, std::to_string(r - 1));
        if (r == n) {
            for (int c : {vol::kCat1CutVolume, vol::kCutVolume, vol::kMassHaulOrdinate})
                p.volgrid.SetCell(c, r, "********");
            continue;
        }
        ordinate += net[static_cast<size_t>(r - 1)];
        p.volgrid.SetCell(vol::kMassHaulOrdinate, r, FormatRealField(ordinate, 15, 0, 3));
        const long double c = cut.empty() ? 0 : cut[static_cast<size_t>(r - 1)];
        p.volgrid.SetCell(vol::kCat1CutVolume, r, FormatRealField(c, 15, 0, 3));
        p.volgrid.SetCell(vol::kCutVolume, r, FormatRealField(c, 15, 0, 3));
    }
    return p;
}

// The mass curve (0,0) (20,100) (40,300) (60,100) (80,-100).
inline Project OneMaximumProject() { return VolumeProject({100, 200, -200, -200}); }

}  // namespace vialtrix::test
