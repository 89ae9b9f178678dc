// What the designer waits for on screen and on paper, at the size of a 50 km road
// (2,501 stations at 20 m): the mass-haul model and its painting, the report of
// 1,000 balance lines, the alignment report and 40,000 points of setting-out notes to PDF, and the section viewer's three panes built and painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/reports/CurveReports.h"
#include "core/reports/MassHaulReport.h"
#include "core/reports/ReportPages.h"
#include "core/reports/ServiceNotes.h"
#include "core/commands/sections/MassHaulCommands.h"
#include "core/commands/sections/SectionViewer.h"
#include "ui/reports/ReportPrinting.h"
#include "ui/sections/MassHaulWindow.h"
#include "ui/sections/SectionViewerWindow.h"

namespace {

using namespace vialtrix;

// 50 km at 20 m is 2,500 intervals, and so 2,501 stations.
constexpr int kStations = 2501;

// Net volumes of rolling country: cut and fill alternating over a few hundred metres.
Project RollingRoad() {
    // Rows are filled from 1, hence one row more than there are stations. The benchmarks below
    // start from this project and add what their report needs.
    Project p;
    p.estgrid.SetRowCount(kStations + 1);
    p.volgrid.SetRowCount(kStations + 1);
    long double ordinate = 0;
    for (int r = 1; r <= kStations; ++r) {
        p.estgrid.SetCell(1, r, std::to_string(r - 1));
        p.estgrid.SetCell(3, r, std::to_string(20 * (r - 1)) + ".000");
        // The last station closes the road: it has a distance, 50000.000, but no interval after it
        // and so no volume.
        if (r == kStations) break;
        // A running total, not the volume of one interval. The two waves repeat about every 880 m
        // and 290 m, and the constant 30 makes the total drift upwards, by about 75,000 over the
        // road.
        ordinate += 400 * std::sin(r / 7.0) + 150 * std::sin(r / 2.3) + 30;
        p.volgrid.SetCell(29, r, FormatRealField(ordinate, 15, 0, 3));
        p.volgrid.SetCell(19, r, "0.000");
    }
    return p;
}

// Resolves the range with default options and builds the diagram from it. The range is
// dereferenced at once, so `p` must be a project for which one is found.
MassHaulDiagram Diagram(const Project& p) {
    TestUi ui;
    return BuildMassHaulDiagram(p, *ResolveMassHaulRange(p, {}, ui));
}

void BM_MassHaulModel50km(benchmark::State& state) {
    const Project p = RollingRoad();
    // The project is built once outside the loop; each iteration resolves the range and builds the
    // whole diagram again.
    for (auto _ : state) benchmark::DoNotOptimize(Diagram(p).segments.size());
}
BENCHMARK(BM_MassHaulModel50km)->Unit(benchmark::kMillisecond);

void BM_PaintMassHaul50km(benchmark::State& state) {
    const Project p = RollingRoad();
    const MassHaulDiagram d = Diagram(p);
    QImage image(1900, 1000, QImage::Format_RGB32);
    // The diagram and its mapping to the image are prepared before the loop, so only painting is
    // timed.
    const MassHaulMapping m = MapMassHaulView(d.fullView, image.width(), image.height());
    for (auto _ : state) {
        QPainter painter(&image);
        ui::PaintMassHaulDiagram(painter, d, m, state.range(0) != 0);
    }
}
// The argument becomes the last parameter of PaintMassHaulDiagram: one run with it false, one with
// it true.
BENCHMARK(BM_PaintMassHaul50km)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MassHaulReportPdf1000Rows(benchmark::State& state) {
    const Project p = RollingRoad();
    BalanceSegment line;
    line.ProgressivaInicio = 100, line.ProgressivaFim = 470, line.ProgressivaPico = 260, line.Volume = 1234.5L;
    // A thousand copies of one line: the row count sets the load, not the variety of the values.
    const std::vector<BalanceSegment> lines(1000, line);
    QTemporaryDir dir;
    TestUi ui;
    // Each iteration composes the report, lays it out and writes the PDF, to the same file name in
    // a temporary folder that goes with `dir`.
    for (auto _ : state) {
        const auto content = MassHaulReport(p, lines, SystemReportClock(), ui);
        benchmark::DoNotOptimize(ui::WriteReportPdf(LayOutReport(*content), dir.filePath("r.pdf")));
    }
}
BENCHMARK(BM_MassHaulReportPdf1000Rows)->Unit(benchmark::kMillisecond);

// The alignment report of the 2,501 stations, laid out and painted to PDF.
void BM_AlignmentReportPdf2500Stations(benchmark::State& state) {
    Project p = RollingRoad();
    // Adds to columns 4 to 6 what RollingRoad leaves out: values advancing 20 per station, swaying
    // by 3 around 610,000 and by 10 around 600.
    for (int r = 1; r <= kStations; ++r) {
        p.estgrid.SetCell(4, r, FormatRealField(7420000 + 20 * r, 15, 0, 5));
        p.estgrid.SetCell(5, r, FormatRealField(610000 + 3 * std::sin(r / 9.0), 15, 0, 5));
        p.estgrid.SetCell(6, r, FormatRealField(600 + 10 * std::sin(r / 31.0), 15, 0, 3));
    }
    QTemporaryDir dir;
    TestUi ui;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ui::WriteReportPdf(LayOutReport(AlignmentReport(p, SystemReportClock(), ui)), dir.filePath("a.pdf")));
}
BENCHMARK(BM_AlignmentReportPdf2500Stations)->Unit(benchmark::kMillisecond);

// The setting-out notes of 40,000 points (2,500 stations of 16) through the
// shipped template, painted to PDF.
void BM_ServiceNotesPdf40000Points(benchmark::State& state) {
    Project p = RollingRoad();
    // Indexed by station row from 1, so slot 0 stays unused; row 2,501 is left empty, as the notes
    // take 2,500 stations.
    p.SecoesProjeto.resize(kStations + 1);
    p.SecoesPrimitivo.resize(kStations + 1);
    for (int r = 1; r <= 2500; ++r) {
        TSecao& s = p.SecoesProjeto[static_cast<size_t>(r)];
        s.Nome = std::to_string(r - 1);
        s.NumPontos = 16;
        // Runs from 0 because points count from 1: entry 0 is a filler, and the 16 points lie at
        // offsets from -14 (j = 1) to 16 (j = 16).
        for (int j = 0; j <= 16; ++j) {
            s.Rotulos.push_back(std::string(1, 'P').append(std::to_string(j)));
            s.Norte.push_back(7420000 + 20 * r);
            s.Este.push_back(610000 + 2 * (j - 8));
            s.Afastamentos.push_back(2 * (j - 8));
            s.Cotas.push_back(600 + 0.01L * j);
            s.Codigos.push_back(j - 8);
        }
        TSecao& g = p.SecoesPrimitivo[static_cast<size_t>(r)];
        g.NumPontos = 2;
        // Entry 0 is again a filler. The two ground points, at -40 and 40, reach beyond the design
        // points on both sides.
        g.Afastamentos = {0, -40, 40};
        g.Cotas = {0, 598, 599};
    }
    // Taken from the source tree by its full path, so the benchmark does not depend on the folder
    // it is started in.
    const std::string layout = std::string(VIALTRIX_SOURCE_DIR) + "/data/relatorios/" + kNotesTemplateName;
    QTemporaryDir dir;
    TestUi ui;
    for (auto _ : state) {
        const auto document = ServiceNotesReport(p, layout, SystemReportClock(), ui);
        benchmark::DoNotOptimize(ui::WriteReportPdf(*document, dir.filePath("n.pdf")));
    }
}
BENCHMARK(BM_ServiceNotesPdf40000Points)->Unit(benchmark::kMillisecond);

// Three stations with ground sections of 200 points and design sections of 9.
Project ViewerProject() {
    Project p;
    p.estgrid.SetRowCount(4);
    SizeSectionArray(p.SecoesPrimitivo, 4);
    SizeSectionArray(p.SecoesProjeto, 4);
    for (int r = 1; r <= 3; ++r) {
        TSecao& g = p.SecoesPrimitivo[static_cast<size_t>(r)];
        // Sized above the point count because the points are stored from index 1.
        g = ResizeSecao(TSecao{}, 203);
        g.NumPontos = 201;
        for (int i = 1; i <= 201; ++i) {
            // Half a metre apart: i = 1 lies at -50 and i = 201 at 50. The height rises 0.05 per
            // point, a 10 % cross slope, from about 95 to 105, with a ripple of 0.3 on it.
            g.Afastamentos[static_cast<size_t>(i)] = -50 + 0.5L * (i - 1);
            g.Cotas[static_cast<size_t>(i)] = 100 + 0.05L * (i - 100) + 0.3L * std::sin(i / 5.0);
        }
        TSecao& d = p.SecoesProjeto[static_cast<size_t>(r)];
        d = ResizeSecao(TSecao{}, 12);
        d.NumPontos = 9;
        // A symmetrical section: 100.07 in the middle falls to 100 at 3.5 on either side, which is
        // 2 %, dips to 99.8 at 5 and climbs to 101.5 at 9. The arrays count from 0 and the section
        // from 1, hence the i - 1 below.
        const long double xs[] = {-9, -7, -5, -3.5, 0, 3.5, 5, 7, 9},
                          zs[] = {101.5, 100, 99.8, 100, 100.07, 100, 99.8, 100, 101.5};
        for (int i = 1; i <= 9; ++i) {
            d.Afastamentos[static_cast<size_t>(i)] = xs[i - 1];
            d.Cotas[static_cast<size_t>(i)] = zs[i - 1];
        }
    }
    return p;
}

// One iteration covers all three stations, so the time reported is for three panes together.
void BM_SectionViewerThreePanes(benchmark::State& state) {
    Project p = ViewerProject();
    const SectionViewerOptions o;
    ui::SectionPaneView view;
    view.resize(1200, 280);
    QImage image(view.size(), QImage::Format_RGB32);
    for (auto _ : state)
        for (int row = 1; row <= 3; ++row) {
            // The view gets a function that builds the pane for a given width and height, not a
            // finished pane. `row` is captured by value, as it changes with the loop; `p` and `o`
            // by reference, as both outlive the view.
            view.SetSource([&p, row, &o](int w, int h) { return std::optional(BuildViewerPane(p, row, o, w, h)); }, o);
            view.render(&image);
        }
}
BENCHMARK(BM_SectionViewerThreePanes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede the QApplication, which picks the platform when constructed; the widget and the
    // painting in the benchmarks in turn need that object to exist.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
