// What the designer waits for on screen and on paper, at the size of a 50 km road
// (2,501 stations at 20 m): the mass-haul model and its painting, the report of
// 1,000 balance lines to PDF, and the section viewer's three panes built and painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/reports/MassHaulReport.h"
#include "core/sections/MassHaulCommands.h"
#include "core/sections/SectionViewer.h"
#include "ui/reports/ReportPrinting.h"
#include "ui/sections/MassHaulWindow.h"
#include "ui/sections/SectionViewerWindow.h"

namespace {

using namespace vialtrix;

constexpr int kStations = 2501;

// Net volumes of rolling country: cut and fill alternating over a few hundred metres.
Project RollingRoad() {
    Project p;
    p.estgrid.SetRowCount(kStations + 1);
    p.volgrid.SetRowCount(kStations + 1);
    long double ordinate = 0;
    for (int r = 1; r <= kStations; ++r) {
        p.estgrid.SetCell(1, r, std::to_string(r - 1));
        p.estgrid.SetCell(3, r, std::to_string(20 * (r - 1)) + ".000");
        if (r == kStations) break;
        ordinate += 400 * std::sin(r / 7.0) + 150 * std::sin(r / 2.3) + 30;
        p.volgrid.SetCell(29, r, FormatRealField(ordinate, 15, 0, 3));
        p.volgrid.SetCell(19, r, "0.000");
    }
    return p;
}

MassHaulDiagram Diagram(const Project& p) {
    TestUi ui;
    return BuildMassHaulDiagram(p, *ResolveMassHaulRange(p, {}, ui));
}

void BM_MassHaulModel50km(benchmark::State& state) {
    const Project p = RollingRoad();
    for (auto _ : state) benchmark::DoNotOptimize(Diagram(p).segments.size());
}
BENCHMARK(BM_MassHaulModel50km)->Unit(benchmark::kMillisecond);

void BM_PaintMassHaul50km(benchmark::State& state) {
    const Project p = RollingRoad();
    const MassHaulDiagram d = Diagram(p);
    QImage image(1900, 1000, QImage::Format_RGB32);
    const MassHaulMapping m = MapMassHaulView(d.fullView, image.width(), image.height());
    for (auto _ : state) {
        QPainter painter(&image);
        ui::PaintMassHaulDiagram(painter, d, m, state.range(0) != 0);
    }
}
BENCHMARK(BM_PaintMassHaul50km)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MassHaulReportPdf1000Rows(benchmark::State& state) {
    const Project p = RollingRoad();
    BalanceSegment line;
    line.ProgressivaInicio = 100, line.ProgressivaFim = 470, line.ProgressivaPico = 260, line.Volume = 1234.5L;
    const std::vector<BalanceSegment> lines(1000, line);
    QTemporaryDir dir;
    TestUi ui;
    for (auto _ : state) {
        const auto content = MassHaulReport(p, lines, SystemReportClock(), ui);
        benchmark::DoNotOptimize(ui::WriteReportPdf(LayOutReport(*content), dir.filePath("r.pdf")));
    }
}
BENCHMARK(BM_MassHaulReportPdf1000Rows)->Unit(benchmark::kMillisecond);

// Three stations with ground sections of 200 points and design sections of 9.
Project ViewerProject() {
    Project p;
    p.estgrid.SetRowCount(4);
    SizeSectionArray(p.SecoesPrimitivo, 4);
    SizeSectionArray(p.SecoesProjeto, 4);
    for (int r = 1; r <= 3; ++r) {
        TSecao& g = p.SecoesPrimitivo[static_cast<size_t>(r)];
        g = ResizeSecao(TSecao{}, 203);
        g.NumPontos = 201;
        for (int i = 1; i <= 201; ++i) {
            g.Afastamentos[static_cast<size_t>(i)] = -50 + 0.5L * (i - 1);
            g.Cotas[static_cast<size_t>(i)] = 100 + 0.05L * (i - 100) + 0.3L * std::sin(i / 5.0);
        }
        TSecao& d = p.SecoesProjeto[static_cast<size_t>(r)];
        d = ResizeSecao(TSecao{}, 12);
        d.NumPontos = 9;
        const long double xs[] = {-9, -7, -5, -3.5, 0, 3.5, 5, 7, 9}, zs[] = {101.5, 100, 99.8, 100, 100.07, 100, 99.8, 100, 101.5};
        for (int i = 1; i <= 9; ++i) {
            d.Afastamentos[static_cast<size_t>(i)] = xs[i - 1];
            d.Cotas[static_cast<size_t>(i)] = zs[i - 1];
        }
    }
    return p;
}

void BM_SectionViewerThreePanes(benchmark::State& state) {
    Project p = ViewerProject();
    const SectionViewerOptions o;
    ui::SectionPaneView view;
    view.resize(1200, 280);
    QImage image(view.size(), QImage::Format_RGB32);
    for (auto _ : state)
        for (int row = 1; row <= 3; ++row) {
            view.SetSource([&p, row, &o](int w, int h) { return std::optional(BuildViewerPane(p, row, o, w, h)); }, o);
            view.render(&image);
        }
}
BENCHMARK(BM_SectionViewerThreePanes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
