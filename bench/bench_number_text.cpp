// Formatting numbers into fixed-width fields: every cell of every table goes through it.
#include <benchmark/benchmark.h>

#include "core/common/StringGrid.h"

// Times two steps behind table output: filling a grid cell by cell, its construction included, and
// formatting single texts.
static void BM_GridFill(benchmark::State& state) {
    for (auto _ : state) {
        vialtrix::StringGrid g(1, 24);
        for (int r = 1; r < 5000; ++r)
            for (int c = 0; c < 24; ++c) g.SetCell(c, r, "1234.567");
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_GridFill);

#include "core/common/NumberText.h"

static void BM_FormatField(benchmark::State& state) {
    // Besides plain numbers the list holds a small negative, an empty text and a non-number, so
    // those inputs are timed too.
    const char* texts[] = {"1234.5678", "-0.000125", "987654.321", "2.675", "", "abc"};
    for (auto _ : state)
        for (const char* t : texts) benchmark::DoNotOptimize(vialtrix::FormatField(t, 15, 0, 3));
}
BENCHMARK(BM_FormatField);
