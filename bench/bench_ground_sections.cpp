// Ground sections of 2,500 stations (one every 20 m, section lines of 60 m) cut
// from a generated corridor model of 2 million triangles, 50 km long (north-south)
// and 100 m wide: every station cut anew, and a restationing in which every
// station is found unchanged and reused.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "core/common/TestUi.h"
#include "core/geometry/terrain/TerrainModel.h"
#include "core/project/Project.h"
#include "core/commands/sections/GroundSections.h"
#include "core/commands/sections/TerrainCommands.h"

namespace {

using namespace vialtrix;

constexpr int kColumns = 50;  // cells across, 2 m each
constexpr int kRows = 20000;  // cells along, 2.5 m each: 2 x 50 x 20000 triangles
constexpr double kOriginX = 350000, kOriginY = 7400000;
constexpr int kStations = 2500;

std::shared_ptr<TDelaunay> Corridor() {
    const int vertices = (kColumns + 1) * (kRows + 1), triangles = 2 * kColumns * kRows;
    auto m = std::make_shared<TDelaunay>(vertices + 1, triangles + 1);
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> jitter(-0.4, 0.4), relief(0, 3);
    auto id = [](int i, int j) { return j * (kColumns + 1) + i + 1; };
    for (int j = 0; j <= kRows; ++j)
        for (int i = 0; i <= kColumns; ++i)
            m->Vertices[id(i, j)] = {kOriginX + 2.0 * i + jitter(rng), kOriginY + 2.5 * j + jitter(rng),
                                     700 + 20 * std::sin(j / 400.0) + relief(rng)};
    m->VertexEnd = vertices + 1;
    int t = 1;
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kColumns; ++i) {
            m->Triangles[t++] = {id(i, j), id(i + 1, j), id(i + 1, j + 1)};
            m->Triangles[t++] = {id(i, j), id(i + 1, j + 1), id(i, j + 1)};
        }
    m->TriangleEnd = t;
    m->SortTriangles(1, t - 1);
    m->Index();
    return m;
}

// A straight alignment up the middle of the corridor, stationed every 20 m.
Project& Stations() {
    static Project p = [] {
        Project p;
        p.settings.Edit15 = "/bancada/corredor.mdt";
        p.settings.Edit31 = p.settings.Edit32 = "30";
        p.estgrid.SetRowCount(kStations + 1);
        for (int r = 1; r <= kStations; ++r) {
            p.estgrid.SetCell(1, r, std::to_string(r - 1));
            p.estgrid.SetCell(3, r, std::to_string(20.0 * (r - 1)));
            p.estgrid.SetCell(4, r, std::to_string(kOriginY + 10 + 20.0 * (r - 1)));
            p.estgrid.SetCell(5, r, std::to_string(kOriginX + 50));
            p.estgrid.SetCell(18, r, "90");
        }
        p.ModeloDigital = Corridor();
        p.ModeloDigital->FileName = TerrainModelPath(p);
        return p;
    }();
    return p;
}

void BM_InterpolateSections(benchmark::State& state) {
    Project& p = Stations();
    TestUi ui;
    for (auto _ : state) InterpolateSections(p, ui, true, 0, 0);
    state.counters["points_station_1"] = p.SecoesPrimitivo[1].NumPontos;
}
BENCHMARK(BM_InterpolateSections)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InterpolateSectionsReusingAll(benchmark::State& state) {
    Project& p = Stations();
    TestUi ui;
    InterpolateSections(p, ui, true, 0, 0);
    for (auto _ : state) InterpolateSections(p, ui, false, 0, 0);
}
BENCHMARK(BM_InterpolateSectionsReusingAll)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
