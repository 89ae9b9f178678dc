#pragma once
// The project the vertical design tests work on: PIVs (0, 100), (200, 104),
// (400, 102) with +2 % and -1 %, over stations every 20 m on a straight axis
// northwards from (0, 0).
#include <string>

#include "core/project/Project.h"
#include "core/tables/StationColumns.h"

namespace vialtrix::test {

inline void FillVerticalProject(Project& p) {
    const char* pivs[][7] = {{"1", "V1", "início", "0", "100", "2.00", "200.000"},
                             {"2", "V2", "", "200", "104", "-1.00", "200.000"},
                             {"3", "V3", "fim", "400", "102", "", ""}};
    p.pivgrid.SetRowCount(4);
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 7; ++c) p.pivgrid.SetCell(c, r, pivs[r - 1][c]);
    int r = 1;
    for (int x = 0; x <= 400; x += 20, ++r) {
        p.estgrid.SetCell(est::kLabel, r, std::to_string(x / 20));
        p.estgrid.SetCell(est::kProgressiva, r, std::to_string(x) + ".000");
        p.estgrid.SetCell(est::kNorte, r, std::to_string(x) + ".00000");
        p.estgrid.SetCell(est::kEste, r, "0.00000");
    }
    p.estgrid.SetRowCount(r);
    p.TangentesPIV.assign(2, 0);
}

}  // namespace vialtrix::test
