// Stationing a 50 km alignment of 200 PIHs with circular curves at 20 m, from an
// empty table and again after one curve was edited (the old stations are matched
// to keep their ground elevations and templates).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/Project.h"

namespace {

using vialtrix::Project;

// GCC 12 sees an overlap that cannot happen in the string copies inlined here (-Wrestrict).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// A zigzag of PIHs 250 m apart turning 20 degrees right and left in turn, each with
// a circular curve of radius 300 (tangent 52.9 m).
Project FiftyKilometres() {
    Project p;
    p.settings.incremento = "20";
    p.settings.estinicio = "0";
    p.settings.cbinter = false;
    p.settings.checkperfgeo = false;
    constexpr int kPihs = 202;  // start, 200 PIHs, end
    p.pihgrid.SetRowCount(kPihs + 1);
    long double n = 0, e = 0, heading = 45;
    for (int r = 1; r <= kPihs; ++r) {
        p.pihgrid.SetCell(0, r, std::to_string(r));
        p.pihgrid.SetCell(1, r, "P" + std::to_string(r));
        p.pihgrid.SetCell(3, r, vialtrix::FormatReal(n));
        p.pihgrid.SetCell(4, r, vialtrix::FormatReal(e));
        if (r > 1 && r < kPihs) {
            p.pihgrid.SetCell(10, r, "Curva Circular");
            p.pihgrid.SetCell(11, r, "300.00000");
            heading += (r % 2 == 0) ? 20 : -20;
        }
        const long double a = heading * std::numbers::pi_v<long double> / 180;
        n += 250 * std::cos(a);
        e += 250 * std::sin(a);
    }
    return p;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

void BM_StationFromScratch(benchmark::State& state) {
    const Project base = FiftyKilometres();
    for (auto _ : state) {
        state.PauseTiming();
        Project p = base;
        vialtrix::TestUi ui;
        state.ResumeTiming();
        if (!vialtrix::CalculateStationing(p, ui)) state.SkipWithError("stationing failed");
        state.counters["stations"] = p.estgrid.RowCount() - 1;
    }
}
BENCHMARK(BM_StationFromScratch)->Unit(benchmark::kMillisecond);

void BM_RestationAfterOneCurveEdit(benchmark::State& state) {
    Project stationed = FiftyKilometres();
    vialtrix::TestUi first;
    vialtrix::CalculateStationing(stationed, first);
    for (int r = 1; r < stationed.estgrid.RowCount(); ++r) stationed.estgrid.SetCell(6, r, "100.000");
    for (auto _ : state) {
        state.PauseTiming();
        Project p = stationed;
        p.pihgrid.SetCell(11, 101, "280.00000");
        vialtrix::TestUi ui;
        state.ResumeTiming();
        if (!vialtrix::CalculateStationing(p, ui)) state.SkipWithError("stationing failed");
    }
}
BENCHMARK(BM_RestationAfterOneCurveEdit)->Unit(benchmark::kMillisecond);

}  // namespace
