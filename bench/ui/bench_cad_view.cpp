// The CAD window on a 50 km road's drawing, about 200,000 entities: the redraw at
// full extents and at 1 % of them, and a pick under the cursor.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>

#include "cad/CadModel.h"
#include "ui/cad/CadView.h"

namespace {

using namespace vialtrix;

constexpr int kStations = 2500;  // 50 km at 20 m

// Along a winding 50 km alignment: per station a section polyline, two edge
// segments, a tick, a label and, every 25 stations, a block reference; about
// 80 entities per station.
std::shared_ptr<CadApplication> RoadDrawing() {
    auto app = std::make_shared<CadApplication>();
    CadDocument& d = app->Documents().Add();
    for (auto [name, color] : {std::pair{"Alinhamento", 4}, {"Bordo", 3}, {"Secoes", 5}, {"Estacas", 3}, {"Marcos", 2}})
        d.Layers().Add(name).color = color;
    CadBlock& mark = d.Blocks().Add("Marco");
    CadEntityData circle;
    circle.kind = CadEntityKind::Circle;
    circle.radius = 2;
    mark.entities.push_back(circle);
    // The sine term in x changes by at most 300 * 20 / 900 = 6.7 m between stations, so x advances
    // by more than 13 m each time and the length divided by below is never zero.
    const auto at = [](int i) {
        const double s = i * 20.0;
        return std::pair{s + 300 * std::sin(s / 900), 2000 * std::sin(s / 4000) + 150 * std::cos(s / 700)};
    };
    // Each of the 20 steps within a station adds a section, two edges and a label: 80 entities, or
    // 200,000 over 2,500 stations, plus 100 block references.
    for (int i = 0; i < kStations; ++i) {
        auto [x, y] = at(i);
        auto [x2, y2] = at(i + 1);
        // (nx, ny) is the unit normal to the left of the direction of travel; every offset across
        // the road below is a multiple of it.
        const double len = std::hypot(x2 - x, y2 - y), nx = -(y2 - y) / len, ny = (x2 - x) / len;
        for (int k = 0; k < 20; ++k) {
            CadEntityData section;
            section.kind = CadEntityKind::LwPolyline;
            section.layer = "Secoes";
            const double f = k / 20.0;
            const double cx = x + (x2 - x) * f, cy = y + (y2 - y) * f;
            // Seven vertices, 6 m apart, from 18 m on one side to 18 m on the other.
            for (int j = -3; j <= 3; ++j) section.vertices.push_back({cx + nx * j * 6, cy + ny * j * 6, 0, 0});
            d.ModelSpace().Add(section);
            for (double side : {-12.0, 12.0}) {
                CadEntityData edge;
                edge.kind = CadEntityKind::Line;
                edge.layer = "Bordo";
                // The edge ends a twentieth of the station's length further on, where the next
                // step's edge begins, so the edges join within a station.
                edge.vertices = {{cx + nx * side, cy + ny * side, 0, 0},
                                 {cx + (x2 - x) / 20 + nx * side, cy + (y2 - y) / 20 + ny * side, 0, 0}};
                d.ModelSpace().Add(edge);
            }
            CadEntityData label;
            label.kind = CadEntityKind::Text;
            label.layer = "Estacas";
            label.point = {cx + nx * 15, cy + ny * 15, 0};
            label.height = 1.5;
            // The angle of the normal in degrees, so the label reads across the road, starting 3 m
            // outside the edge at 12 m.
            label.rotation = std::atan2(ny, nx) * 180 / 3.14159265358979;
            label.text = std::to_string(i) + "+" + std::to_string(k);
            d.ModelSpace().Add(label);
        }
        if (i % 25 == 0) d.ModelSpace().InsertBlock({x, y, 0}, "Marco", 1, 1, 1, 0);
    }
    return app;
}

// `app` is declared before `view`: it is built first, and destroyed last, so the document the view
// points to outlives the view.
struct Fixture {
    Fixture() : app(RoadDrawing()), view(std::make_unique<ui::CadView>()) {
        view->resize(1600, 1000);
        view->SetDocument(&app->ActiveDocument());
        view->ZoomExtents();
        // One untimed redraw, so that the first measured iteration does not pay for building the
        // index.
        QImage warm(view->size(), QImage::Format_RGB32);
        QPainter painter(&warm);
        view->RenderDrawing(painter);  // builds the index
    }
    std::shared_ptr<CadApplication> app;
    std::unique_ptr<ui::CadView> view;
};

// Built on the first call and then shared by the three benchmarks, so the drawing is generated
// once. The first call must come after main has created the QApplication, since the fixture holds
// a widget.
Fixture& Road() {
    static Fixture f;
    return f;
}

void Redraw(benchmark::State& state, double fraction) {
    Fixture& f = Road();
    // The view is shared, so the zoom left by the benchmark before is undone first; `fraction`
    // then applies to the height at full extents, and 0.01 shows a hundredth of that height.
    f.view->ZoomExtents();
    const CadPoint c = f.view->ViewCentre();
    f.app->ZoomCenter(c, f.view->ViewHeight() * fraction);
    f.view->Poll();
    QImage image(f.view->size(), QImage::Format_RGB32);
    // The painter is created and destroyed within the iteration, so beginning and ending the
    // painting count in the time.
    for (auto _ : state) {
        QPainter painter(&image);
        f.view->RenderDrawing(painter);
    }
    state.counters["entities"] = f.app->ActiveDocument().Entities().Count();
}

void BM_RedrawFullExtents(benchmark::State& state) { Redraw(state, 1.0); }
void BM_RedrawOnePercent(benchmark::State& state) { Redraw(state, 0.01); }

void BM_Pick(benchmark::State& state) {
    Fixture& f = Road();
    f.view->ZoomExtents();
    int hits = 0;
    // (800, 500) is the centre of the 1600 by 1000 view. The hits are summed and handed to
    // DoNotOptimize so that the lookups cannot be dropped as unused.
    for (auto _ : state) hits += f.view->EntityAt(QPointF(800, 500)) != nullptr;
    benchmark::DoNotOptimize(hits);
}

BENCHMARK(BM_RedrawFullExtents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawOnePercent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pick)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform when QApplication is constructed, so this has to be set before;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
