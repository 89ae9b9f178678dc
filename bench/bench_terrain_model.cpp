// The terrain model on a generated corridor of 2 million triangles, 50 km long
// (north-south) and 100 m wide: loading the V-2 file, converting the older
// triangle list (merge, sort, neighbours, rewrite), each ready to query (spatial
// index built), the index alone, and 2,500 section lines of 60 m across the
// corridor. Peak memory of the process so far is reported as "peak_MB".
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/common/TestUi.h"
#include "core/geometry/terrain/TerrainModel.h"

namespace {

using namespace vialtrix;
namespace fs = std::filesystem;

constexpr int kColumns = 50;  // cells across, 2 m each
constexpr int kRows = 20000;  // cells along, 2.5 m each: 2 × 50 × 20000 triangles
constexpr double kOriginX = 350000, kOriginY = 7400000;
constexpr int kSections = 2500;  // one every 20 m
constexpr double kSectionWidth = 60;

double PeakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// The corridor's files, written once: the V-2 form and the older triangle list.
struct Corridor {
    fs::path dir = fs::temp_directory_path() / ("vialtrix-bench-terrain-" + std::to_string(::getpid()));
    std::string v2 = (dir / "corredor.mdt").string();
    std::string oldList = (dir / "antigo.txt").string();

    Corridor() {
        fs::create_directories(dir);
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> jitter(-0.4, 0.4), relief(0, 3);
        std::vector<TinVertex> grid;
        grid.reserve(static_cast<size_t>((kColumns + 1) * (kRows + 1)));
        for (int j = 0; j <= kRows; ++j)
            for (int i = 0; i <= kColumns; ++i)
                grid.push_back({kOriginX + 2.0 * i + jitter(rng), kOriginY + 2.5 * j + jitter(rng),
                                700 + 20 * std::sin(j / 400.0) + relief(rng)});
        auto at = [&](int i, int j) { return grid[static_cast<size_t>(j * (kColumns + 1) + i)]; };
        std::ofstream old(oldList, std::ios::binary);
        char buf[64];
        old << 2 * kColumns * kRows << "\r\n";
        for (int j = 0; j < kRows; ++j)
            for (int i = 0; i < kColumns; ++i) {
                const std::array<TinVertex, 6> pts = {at(i, j), at(i + 1, j),     at(i + 1, j + 1),
                                                      at(i, j), at(i + 1, j + 1), at(i, j + 1)};
                for (const TinVertex& p : pts)
                    for (double c : {p.X, p.Y, p.Z}) {
                        const int n = std::snprintf(buf, sizeof buf, "%.4f\r\n", c);
                        old.write(buf, n);
                    }
            }
        old.close();
        TestUi ui;
        fs::copy_file(oldList, v2, fs::copy_options::overwrite_existing);
        ReadTerrainModel(v2, ui);  // converts and rewrites it as V-2
    }
    ~Corridor() { fs::remove_all(dir); }
};

Corridor& Files() {
    static Corridor c;
    return c;
}

void BM_LoadV2(benchmark::State& state) {
    TestUi ui;
    Files();
    std::int32_t triangles = 0;
    for (auto _ : state) {
        auto m = ReadTerrainModel(Files().v2, ui);
        triangles = m->TriangleCount();
    }
    state.counters["triangles"] = triangles;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_LoadV2)->Unit(benchmark::kMillisecond)->Iterations(3);

// The yardstick of the V-2 load: the least a reader must do, the file read whole
// and every number converted with std::from_chars into the model's arrays, without
// a check, a message, progress or the spatial index.
std::unique_ptr<TDelaunay> MinimalRead(const std::string& path) {
    std::string bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(std::ftell(file)));
    std::rewind(file);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    const char* p = bytes.data() + bytes.find('\n') + 1;
    const char* end = bytes.data() + bytes.size();
    auto next = [&](auto& value) {
        while (p < end && static_cast<unsigned char>(*p) <= ' ') ++p;
        if (*p == '+') ++p;
        p = std::from_chars(p, end, value).ptr;
    };
    double count[2];
    next(count[0]), next(count[1]);
    const auto nv = static_cast<std::int32_t>(count[0]), nt = static_cast<std::int32_t>(count[1]);
    auto m = std::make_unique<TDelaunay>(nv + 1, nt + 1);
    for (std::int32_t i = 1; i <= nv; ++i) next(m->Vertices[i].X), next(m->Vertices[i].Y), next(m->Vertices[i].Z);
    for (std::int32_t t = 1; t <= nt; ++t) {
        for (auto field : kTriangleVertex) next(m->Triangles[t].*field);
        for (auto field : kTriangleNeighbour) next(m->Triangles[t].*field);
    }
    m->VertexEnd = nv + 1;
    m->TriangleEnd = nt + 1;
    return m;
}

void BM_MinimalReadV2(benchmark::State& state) {
    Files();
    std::int32_t triangles = 0;
    for (auto _ : state) triangles = MinimalRead(Files().v2)->TriangleCount();
    state.counters["triangles"] = triangles;
}
BENCHMARK(BM_MinimalReadV2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ConvertOldList(benchmark::State& state) {
    TestUi ui;
    Files();
    const std::string work = (Files().dir / "conversao.mdt").string();
    for (auto _ : state) {
        state.PauseTiming();
        fs::copy_file(Files().oldList, work, fs::copy_options::overwrite_existing);
        state.ResumeTiming();
        auto m = ReadTerrainModel(work, ui);
        benchmark::DoNotOptimize(m->Triangles.data());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_ConvertOldList)->Unit(benchmark::kMillisecond)->Iterations(2);

// The section lines across the corridor, one every 20 m, centred on its axis.
std::vector<std::pair<PlanPoint, PlanPoint>> SectionLines() {
    std::vector<std::pair<PlanPoint, PlanPoint>> lines(kSections);
    for (int s = 0; s < kSections; ++s) {
        const double n = kOriginY + 10 + 20.0 * s, e = kOriginX + 50;
        lines[s].first = {n - 1.5, e - kSectionWidth / 2 + 0.3 * std::sin(s)};
        lines[s].second = {n + 1.5, e + kSectionWidth / 2};
    }
    return lines;
}

void BM_BuildIndex(benchmark::State& state) {
    TestUi ui;
    auto m = ReadTerrainModel(Files().v2, ui);
    for (auto _ : state) {
        m->InvalidateIndex();
        benchmark::DoNotOptimize(&m->Index());
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_BuildIndex)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_2500SectionLines(benchmark::State& state) {
    TestUi ui;
    auto m = ReadTerrainModel(Files().v2, ui);
    m->Index();
    const auto lines = SectionLines();
    TriangleList list;
    size_t entries = 0;
    for (auto _ : state) {
        entries = 0;
        for (const auto& [a, b] : lines) {
            TrianglesOnLine(a, b, list, *m);
            entries += list.size();
        }
    }
    state.counters["entries_per_line"] = static_cast<double>(entries) / kSections;
}
BENCHMARK(BM_2500SectionLines)->Unit(benchmark::kMillisecond);

}  // namespace
