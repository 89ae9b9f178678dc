#pragma once
// A project for the curve tab's tests: start (0, 0), PIH (200, 0), end (200, 200),
// a right turn of 90 degrees, stationed when a curve is applied.
#include <string>

#include "core/project/Project.h"

namespace vialtrix::test {

inline Project RightAngleAlignment() {
    Project p;
    const char* rows[][3] = {{"P1", "0", "0"}, {"P2", "200", "0"}, {"P3", "200", "200"}};
    p.pihgrid.SetRowCount(4);
    for (int r = 1; r <= 3; ++r) {
        p.pihgrid.SetCell(0, r, std::to_string(r));
        p.pihgrid.SetCell(1, r, rows[r - 1][0]);
        p.pihgrid.SetCell(3, r, rows[r - 1][1]);
        p.pihgrid.SetCell(4, r, rows[r - 1][2]);
    }
    p.pihgrid.SetCell(7, 1, "200.000");
    p.pihgrid.SetCell(7, 2, "200.000");
    p.settings.estbox = true;
    p.settings.autobox = false;
    p.settings.cbinter = false;
    p.settings.checkperfgeo = false;
    return p;
}

}  // namespace vialtrix::test
