// The grade of a 50 km alignment stationed at 20 m (2,501 stations) under 250 PIVs
// with parabolic curves: every curve touches only the stations in its reach.
#include <benchmark/benchmark.h>

#include <string>

#include "core/common/TestUi.h"
#include "core/commands/curves/Grade.h"
#include "core/project/Project.h"

namespace {

// Builds a sawtooth profile in memory and times CalculateGrade on it. Row 0 of both grids is left
// for headings, so stations fill rows 1 to 2501 and PIVs rows 1 to 251, both ending at 50,000 m.
// The project is built once and used again by each pass.
vialtrix::Project LongAlignment() {
    vialtrix::Project p;
    const int stations = 2501, pivs = 251;
    p.estgrid.SetRowCount(stations + 1);
    for (int r = 1; r <= stations; ++r) p.estgrid.SetCell(3, r, std::to_string((r - 1) * 20) + ".000");
    p.pivgrid.SetRowCount(pivs + 1);
    for (int r = 1; r <= pivs; ++r) {
        const int x = (r - 1) * 200;
        const bool up = r % 2 == 1;
        p.pivgrid.SetCell(3, r, std::to_string(x));
        p.pivgrid.SetCell(4, r, up ? "100" : "104");
        // A rise of 4 m over 200 m is 2 %. The last PIV has no grade after it, so its cell is
        // empty.
        p.pivgrid.SetCell(5, r, r == pivs ? "" : (up ? "2.00" : "-2.00"));
        if (r > 1 && r < pivs) {
            p.pivgrid.SetCell(10, r, "Curva Parábola");
            p.pivgrid.SetCell(11, r, "60.000");
            p.pivgrid.SetCell(12, r, "60.000");
        }
    }
    return p;
}

}  // namespace

static void BM_CalculateGrade50km(benchmark::State& state) {
    vialtrix::Project p = LongAlignment();
    vialtrix::TestUi ui;
    for (auto _ : state) benchmark::DoNotOptimize(vialtrix::CalculateGrade(p, ui));
}
BENCHMARK(BM_CalculateGrade50km)->Unit(benchmark::kMillisecond);
