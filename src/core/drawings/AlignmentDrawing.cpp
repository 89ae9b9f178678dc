#include "core/drawings/AlignmentDrawing.h"

#include <cmath>
#include <utility>

#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/DrawingServices.h"
#include "core/tables/StationColumns.h"
#include "core/project/Project.h"

namespace vialtrix {

long double ChordBulge(long double chord, long double radius) {
    const long double s = (chord / 2) / radius;
    if (!std::isfinite(s) || std::fabs(s) > 1)
        throw DrawingInputError("Uma corda de " + FormatReal(chord) + " m não cabe num arco de raio " +
                                FormatReal(radius) + " m.");
    const long double theta = 2 * std::asin(s);
    return std::tan(theta / -4);
}

namespace {

long double Number(const StringGrid& est, int col, int row) { return CellNumber(est, kStationTableName, col, row); }

// The bulge of the chord between two points on the arc of the row.
long double RowChordBulge(const StringGrid& est, int row, long double n1, long double e1, long double n2,
                          long double e2, long double radius) {
    try {
        return ChordBulge(Distance2D(n1, e1, n2, e2), radius);
    } catch (const DrawingInputError& e) {
        throw DrawingInputError("Estaca " + Trim(est.Cell(est::kLabel, row)) + ": " + e.what());
    }
}

// The vertices of a row from which a spiral follows: the row's point, then every
// per-metre point but the last (the next row's point, which that row gives).
void AddSpiralRow(const StringGrid& est, int row, const TEstaqueamentoMetro& metre, std::vector<tPt>& vertices) {
    long double radius = Number(est, est::kRadius, row);
    if (metre.Deflexao < 0) radius = -radius;
    const std::vector<TPontoMetro>& p = metre.Pontos;
    vertices.push_back(DrawingPoint(Number(est, est::kEste, row), Number(est, est::kNorte, row),
                                    RowChordBulge(est, row, metre.Norte, metre.Este, p[0].Norte, p[0].Este, radius)));
    for (std::size_t j = 1; j < p.size(); ++j)
        vertices.push_back(DrawingPoint(p[j - 1].Este, p[j - 1].Norte,
                                        RowChordBulge(est, row, p[j - 1].Norte, p[j - 1].Este, p[j].Norte, p[j].Este,
                                                      radius)));
}

// A row's own vertex; on a circular curve the bulge of the chord to the next row.
tPt RowVertex(const StringGrid& est, int row, bool checkSpiralMark) {
    const long double este = Number(est, est::kEste, row);
    const long double norte = Number(est, est::kNorte, row);
    const std::string radiusText = Trim(est.Cell(est::kRadius, row));
    const bool onArc = checkSpiralMark ? Trim(est.Cell(est::kSpiral, row)) != "0" && !radiusText.empty()
                                       : radiusText != "0" && !radiusText.empty();
    // The last row has no next point: it never carries a bulge.
    if (!onArc || row + 1 >= est.RowCount()) return DrawingPoint(este, norte);
    const long double radius = Number(est, est::kRadius, row);
    if (radius == 0) return DrawingPoint(este, norte);
    return DrawingPoint(este, norte,
                        RowChordBulge(est, row, norte, este, Number(est, est::kNorte, row + 1),
                                      Number(est, est::kEste, row + 1), radius));
}

}  // namespace

std::vector<tPt> AlignmentVertices(const StringGrid& est, const std::vector<TEstaqueamentoMetro>& metres) {
    std::vector<tPt> vertices;
    const int last = est.RowCount() - 1;
    vertices.reserve(static_cast<std::size_t>(std::max(last, 0)));
    for (int r = 1; r <= last; ++r) {
        if (metres.empty()) {
            vertices.push_back(RowVertex(est, r, false));
            continue;
        }
        const TEstaqueamentoMetro* metre =
            static_cast<std::size_t>(r - 1) < metres.size() ? &metres[static_cast<std::size_t>(r - 1)] : nullptr;
        const bool spiral = Trim(est.Cell(est::kSpiral, r)) == "rv" && r < last;
        // A spiral row without per-metre points keeps its own vertex, straight on.
        if (spiral && metre && !metre->Pontos.empty())
            AddSpiralRow(est, r, *metre, vertices);
        else if (spiral)
            vertices.push_back(DrawingPoint(Number(est, est::kEste, r), Number(est, est::kNorte, r)));
        else
            vertices.push_back(RowVertex(est, r, true));
    }
    return vertices;
}

StationTick PlanStationTick(long double este, long double norte, long double normal, long double tick) {
    const long double a = normal * std::acos(-1.0L) / 180;
    StationTick t;
    t.from = DrawingPoint(este, norte);
    t.to = DrawingPoint(este + tick * std::sin(a), norte + tick * std::cos(a));
    t.labelRotation = std::fabs(normal - 450);
    if (t.labelRotation > 360) t.labelRotation -= 360;
    return t;
}

void AddStationMarks(Project& project, DrawingFrame& frame, DrawingBatch& batch, const std::string& status,
                     const char* application, const std::function<StationTick(int row, long double tick)>& tickOf) {
    frame.Status(status);
    const DrawingLayer layer = ReadDrawingLayer(project.settings.Edit7, project.settings.Edit10, "Edit7", "Edit10");
    const long double h = frame.ReadTextSize();
    frame.ReadTextStyle();
    batch.AddLayer(layer);
    const int xdata = batch.AddXData({application, project.ArquivoProjeto});
    const StringGrid& est = project.estgrid;
    for (int r = 1; r < est.RowCount(); ++r) {
        frame.Progress(r, est.RowCount() + 2);
        const StationTick t = tickOf(r, 5 * h);
        batch.AddPolyline({t.from, t.to}, layer.name, xdata);
        batch.AddText(est.Cell(est::kLabel, r), layer.name, t.to, h, t.labelRotation, xdata);
    }
}

void AddStationing(Project& project, DrawingFrame& frame, DrawingBatch& batch) {
    const StringGrid& est = project.estgrid;
    AddStationMarks(project, frame, batch, "Desenhando Estaqueamento ...", kStationingApplication,
                    [&](int r, long double tick) {
                        return PlanStationTick(Number(est, est::kEste, r), Number(est, est::kNorte, r),
                                               Number(est, est::kNormal, r), tick);
                    });
}

void DrawAlignment(Project& project, Ui& ui, int) {
    DrawingFrame frame(project, ui);
    frame.Status("Desenhando Alinhamento ...");
    if (!frame.Attach()) return;
    RunGuardedDrawing(ui, "Erro no AutoCAD !!!", "Desenho do traçado Abortado.", [&] {
        const DrawingLayer layer =
            ReadDrawingLayer(project.settings.Edit11, project.settings.Edit12, "Edit11", "Edit12");
        std::vector<tPt> vertices = AlignmentVertices(project.estgrid, project.MetreStationing);
        if (vertices.size() < 2) throw DrawingInputError("A tabela de estacas não tem estacas para desenhar.");
        DrawingBatch batch;
        batch.AddLayer(layer);
        batch.AddPolyline(std::move(vertices), layer.name,
                          batch.AddXData({kAlignmentApplication, project.ArquivoProjeto}));
        std::vector<DrawingErase> erase{EraseApplication(kAlignmentApplication)};
        std::vector<std::string> applications{kAlignmentApplication};
        if (project.settings.destaq) {
            AddStationing(project, frame, batch);
            erase.push_back(EraseApplication(kStationingApplication));
            applications.push_back(kStationingApplication);
        }
        frame.Import(std::move(batch), erase, applications);
    });
}

}  // namespace vialtrix
