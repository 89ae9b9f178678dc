// "Calcular Projeto" followed by the volumes on 2,500 stations of rolling ground,
// with the geological layers, drains and a fixed-area group.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/commands/sections/ProjectCalculation.h"

namespace vialtrix {
namespace {

// Times CalculateProject on a road running east along north 0, with ground and layer surfaces made
// from sine waves. MakeProject fills the station table, five section arrays and the geological
// profile, all from the same eastings and depths. The benchmark writes the template file into a
// temporary folder that the project's settings name, then runs the calculation repeatedly on one
// project, so later passes start from the results of earlier ones.
constexpr int kStations = 2500;

// The parts share their end points: the fill slope starts at the platform edge (3.5, -0.07) and
// the cut slope at the outer end of the gutter (4.5, -0.57). Fill falls 2 m over 3 m, and cut
// rises 1 m over 1 m.
constexpr const char* kTemplate =
    "! Secao Tipo Versao 3.0\r\n"
    "GERAL             12CE\r\n"
    "@ ELEMENTOS_DE_AREA_VARIAVEL\r\n"
    "# PLATAFORMA      7.000\r\n"
    "* -3.500         -0.070          BORDO           -2\r\n"
    "* 0.000          0.000           EIXO            0\r\n"
    "* 3.500          -0.070          BORDO           2\r\n"
    "# TALUDE_ATERRO_E  2\r\n"
    "* -6.500         -2.070          OFFSET\r\n"
    "* -3.500         -0.070          PE\r\n"
    "# TALUDE_ATERRO_D  2\r\n"
    "* 3.500          -0.070          PE\r\n"
    "* 6.500          -2.070          OFFSET\r\n"
    "# TALUDE_CORTE_ES  2\r\n"
    "* -5.500         0.430           OFFSET\r\n"
    "* -4.500         -0.570          PE\r\n"
    "# TALUDE_CORTE_DI  2\r\n"
    "* 4.500          -0.570          PE\r\n"
    "* 5.500          0.430           OFFSET\r\n"
    "# SARGETA_ESQUERD  0\r\n"
    "* -4.500         -0.570          SARJ\r\n"
    "* -3.500         -0.070          BORDO\r\n"
    "# SARGETA_DIREITA  0\r\n"
    "* 3.500          -0.070          BORDO\r\n"
    "* 4.500          -0.570          SARJ\r\n"
    "@ ELEMENTOS_DE_AREA_FIXA\r\n"
    "| BASE                                               BASE            0.900\r\n"
    "* -3.500         -0.070          B1\r\n";

std::string Fixed3(long double v) { return FormatField(FloatToFixedText(v), 15, 0, 3); }

// A ground section of 41 points across 40 m, sloping across and rolling along.
TSecao Ground(int r, long double este, long double lower) {
    TSecao s;
    s.Nome = std::to_string(r - 1);
    s.EixoEste = este;
    s.NumPontos = 41;
    s = ResizeSecao(s, 43);
    // Points are counted from 1, and i = 21 is the axis, so x runs from -20 to 20. North is -x
    // because the road heads east, which puts positive offsets to the south.
    for (int i = 1; i <= 41; ++i) {
        const long double x = i - 21;
        s.Afastamentos[static_cast<size_t>(i)] = x;
        s.Cotas[static_cast<size_t>(i)] = 100 + 3 * std::sin(este / 150) - 0.15L * x + 0.3L * std::sin(x) - lower;
        s.Este[static_cast<size_t>(i)] = este;
        s.Norte[static_cast<size_t>(i)] = -x;
    }
    return s;
}

Project MakeProject(const std::string& folder) {
    Project p;
    p.settings.esectipo = folder;
    p.settings.cbvsarg = true;
    // One row more than the stations, for the heading. The section arrays get the same size, so
    // that row r and section r are the same station.
    const int rows = kStations + 1;
    p.estgrid.SetRowCount(rows);
    for (auto* a : {&p.SecoesPrimitivo, &p.SecoesCamadaVegetal, &p.SecoesPrimeiraCategoria, &p.SecoesSegundaCategoria,
                    &p.SecoesTerceiraCategoria})
        SizeSectionArray(*a, rows);
    p.PerfisGeologicos.resize(kStations);
    for (int r = 1; r < rows; ++r) {
        const long double este = 20.0L * (r - 1);
        p.estgrid.SetCell(1, r, std::to_string(r - 1));
        p.estgrid.SetCell(3, r, Fixed3(este));
        p.estgrid.SetCell(4, r, "0.000");
        p.estgrid.SetCell(5, r, Fixed3(este));
        // Ground and grade follow waves of different length, so the road passes between cut and
        // fill. At 240 m the ground on the axis is about 103.0 and the grade 101.1; at 700 m they
        // are 97.0 and 102.0.
        p.estgrid.SetCell(7, r, Fixed3(100 + 2 * std::sin(este / 400)));
        p.estgrid.SetCell(18, r, "180");
        // The name must match PISTA.tpo, written by the benchmark. It is set at every 50th
        // station, once per 1,000 m, and the rows between have no template name.
        if ((r - 1) % 50 == 0) p.estgrid.SetCell(8, r, "PISTA");
        // The list needs a name of its own: d points into it and is read until the end of the
        // pass.
        const std::initializer_list<long double> depths = {0.3L, 1.5L, 3.0L, 6.0L};
        auto d = depths.begin();
        p.SecoesPrimitivo[static_cast<size_t>(r)] = Ground(r, este, 0);
        p.SecoesCamadaVegetal[static_cast<size_t>(r)] = Ground(r, este, d[0]);
        p.SecoesPrimeiraCategoria[static_cast<size_t>(r)] = Ground(r, este, d[1]);
        p.SecoesSegundaCategoria[static_cast<size_t>(r)] = Ground(r, este, d[2]);
        p.SecoesTerceiraCategoria[static_cast<size_t>(r)] = Ground(r, este, d[3]);
        // The profile has no heading row, so station r goes to index r - 1. Its depths are the
        // ones that lowered the surfaces above, which keeps both descriptions of the layers in
        // agreement.
        p.PerfisGeologicos[static_cast<size_t>(r - 1)] = {este, d[0], d[1], d[2], d[3], "m"};
    }
    return p;
}

void BM_CalculateProjectWithVolumes(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "vialtrix-bench-projcalc";
    std::filesystem::create_directories(folder);
    WriteFileAtomically((folder / "PISTA.tpo").string(), kTemplate);
    Project project = MakeProject(folder.string());
    TestUi ui;
    for (auto _ : state) {
        if (!CalculateProject(project, ui)) state.SkipWithError("the calculation stopped");
        benchmark::DoNotOptimize(project.volgrid.Cell(29, kStations - 1));
    }
    // A total over all passes, not an average, since the same project and its templateFiles serve
    // the whole loop.
    state.counters["template_disk_reads"] = project.templateFiles.DiskReads();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CalculateProjectWithVolumes)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vialtrix
