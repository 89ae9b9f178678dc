// The drawing of a 50 km road in the stand-in CAD program: about 200,000 entities
// (stationing ticks and labels every metre-scale step, alignment pieces, faces).
// Writing the transfer file, importing it, saving the drawing and erasing one
// application's entities.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/commands/cadlink/CadErase.h"
#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/DxfTransfer.h"
#include "core/drawings/DxfEntityWriters.h"
#include "core/common/ProgramFolder.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"

namespace {

constexpr int kEntities = 200000;

std::string Folder() {
    static const std::string folder = [] {
        const auto f = std::filesystem::temp_directory_path() / "vialtrix-bench-cad";
        std::filesystem::create_directories(f);
        ::setenv("VIALTRIX_HOME", f.c_str(), 1);
        // The static initialiser runs this once per process, after VIALTRIX_HOME has been pointed
        // at the temporary folder.
        vialtrix::SeedProgramFolder(VIALTRIX_DATA_DIR);
        return f.string();
    }();
    return folder;
}

// Ticks and labels alternate; a quarter of the ticks belong to the alignment.
void WriteRoad(vialtrix::DxfTransferFile& f) {
    const std::vector<std::string> ticks{"DESENHOESTAQ", "/obras/Estrada.prj"};
    const std::vector<std::string> alignment{"ALINHAMENTOHZMERIVOX", "/obras/Estrada.prj"};
    std::vector<vialtrix::tPt> tick(2);
    // Each pass writes one polyline and one text, so half of kEntities passes give 200,000
    // entities. At i = 2, s is 1 and the tick runs from X 300001 to 300006.
    for (int i = 0; i < kEntities / 2; ++i) {
        const long double s = i * 0.5L;
        tick[0].X = 300000 + s, tick[0].Y = 7400000 + s / 3;
        tick[1].X = tick[0].X + 5, tick[1].Y = tick[0].Y + 5;
        vialtrix::WriteDxfLwPolyline(f, tick, i % 4 == 0 ? "Alinhamento" : "Estaqueamento",
                                     i % 4 == 0 ? alignment : ticks);
        vialtrix::WriteDxfText(f, std::to_string(i), "Estaqueamento", "Standard", tick[1], 2, 45, 0, 0, ticks);
    }
}

struct Road {
    vialtrix::Project project;
    vialtrix::TestUi ui;
    std::shared_ptr<vialtrix::CadApplication> app;
    Road() {
        // Folder goes first because it sets VIALTRIX_HOME. The registry is then emptied, so that
        // ConnectCad does not meet a program left by an earlier benchmark.
        Folder();
        vialtrix::RunningCadPrograms().Clear();
        app = vialtrix::RegisterStandInCad("20.1s");
        vialtrix::ConnectCad(project, ui);
        project.ArquivoProjeto = "/obras/Estrada.prj";
    }
    void Draw() {
        vialtrix::StartDxfFile(project);
        WriteRoad(*project.DxfFile);
        vialtrix::FinishDxfAndImport(project, ui);
    }
};

void BM_WriteTransferFile(benchmark::State& state) {
    Road road;
    for (auto _ : state) {
        vialtrix::StartDxfFile(road.project);
        WriteRoad(*road.project.DxfFile);
        vialtrix::CopyDxfTemplate(*road.project.DxfFile, vialtrix::DxfTailTemplatePath());
        road.project.DxfFile->Close();
    }
}
BENCHMARK(BM_WriteTransferFile)->Unit(benchmark::kMillisecond);

void BM_ImportTransferFile(benchmark::State& state) {
    Road road;
    for (auto _ : state) {
        state.PauseTiming();
        vialtrix::StartDxfFile(road.project);
        WriteRoad(*road.project.DxfFile);
        vialtrix::CopyDxfTemplate(*road.project.DxfFile, vialtrix::DxfTailTemplatePath());
        road.project.DxfFile->Close();
        road.app->Documents().Add();
        // The import reads a copy under a fixed name, overwritten in each pass while the clock is
        // stopped.
        const std::string copy = Folder() + "/road.dxf";
        std::filesystem::copy_file(vialtrix::DxfTransferPath(), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        road.app->ActiveDocument().Import(copy, {}, 1);
    }
}
BENCHMARK(BM_ImportTransferFile)->Unit(benchmark::kMillisecond);

void BM_SaveDrawing(benchmark::State& state) {
    Road road;
    // Drawn once outside the loop, so the time holds only the saves, each to the same path.
    road.Draw();
    for (auto _ : state) road.app->ActiveDocument().SaveAs(Folder() + "/desenho.dxf");
}
BENCHMARK(BM_SaveDrawing)->Unit(benchmark::kMillisecond);

void BM_EraseOneApplication(benchmark::State& state) {
    Road road;
    for (auto _ : state) {
        // Erasing uses up its input, so each pass draws the road again with the clock stopped. Of
        // its 200,000 entities, 25,000 carry the application name passed below: the ticks with i %
        // 4 == 0.
        state.PauseTiming();
        road.app->Documents().Add();
        road.Draw();
        state.ResumeTiming();
        vialtrix::EraseCadEntitiesByXData(road.project, road.ui, 1001, "ALINHAMENTOHZMERIVOX");
    }
}
BENCHMARK(BM_EraseOneApplication)->Unit(benchmark::kMillisecond);

}  // namespace
