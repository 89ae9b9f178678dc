#include "core/drawings/AlignmentDrawing.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/DrawingServices.h"
#include "core/drawings/TextOutline.h"
#include "core/tables/StationColumns.h"
#include "core/project/Project.h"

namespace vialtrix {

namespace {

long double Number(const StringGrid& est, int col, int row) { return CellNumber(est, kStationTableName, col, row); }

std::string StationError(const StringGrid& est, int row, const std::string& why) {
    return "Estaca " + Trim(est.Cell(est::kLabel, row)) + ": " + why;
}

// A label that would print over the label of one of the stations just before it
// moves outwards along its tick's line until it is clear (AddStationMarks).
// A station's label is kept clear of the labels of the few stations written just
// before it: stations closer than a text height would otherwise print over each other.
constexpr std::size_t kRecentLabels = 8;
constexpr int kMostLabelSteps = 400;

// Where a label starts: at the end of its tick, or, where that (with a character's
// room before and after it) falls on a recent label or on a line to keep off, further
// out along the tick's line, a text height at a time, so that it still reads along
// its own tick.
tPt ClearLabelPlace(const StationTick& t, const std::string& label, long double h, long double rotation,
                    std::deque<TextOutline>& recent, const TextOutlines& keepOff) {
    const long double dx = t.to.X - t.from.X, dy = t.to.Y - t.from.Y, length = std::hypot(dx, dy);
    const long double a = rotation * Pi() / 180;
    const std::string roomy = " " + label + " ";
    tPt at = t.to;
    for (int step = 1; step <= kMostLabelSteps && length > 0; ++step) {
        const TextOutline outline =
            OutlineOfText(DrawingPoint(at.X - h * std::cos(a), at.Y - h * std::sin(a)), roomy, h, rotation);
        if (std::none_of(recent.begin(), recent.end(),
                         [&](const TextOutline& other) { return OutlinesOverlap(outline, other); }) &&
            keepOff.Fits(outline))
            break;
        at = DrawingPoint(t.to.X + step * h * dx / length, t.to.Y + step * h * dy / length);
    }
    recent.push_back(OutlineOfText(at, label, h, rotation));
    if (recent.size() > kRecentLabels) recent.pop_front();
    return at;
}

}  // namespace

const PathElement& DrawnElement(const Alignment& alignment, const StringGrid& est, int row) {
    const int i = row - 1;
    if (i < 0 || i >= alignment.ElementCount())
        throw DrawingInputError(StationError(est, row, "não há trecho do traçado depois dela."));
    if (const std::optional<PathElement>& e = alignment.Element(i)) return *e;
    // A cell that does not read is named as every table reader names it.
    for (const int r : {row, row + 1}) Number(est, est::kNorte, r), Number(est, est::kEste, r);
    throw DrawingInputError(StationError(est, row, alignment.GapReason(i)));
}

long double DrawnChordBulge(const PathElement& element, const StringGrid& est, int row, long double chord) {
    if (const std::optional<long double> bulge = element.ChordBulge(chord)) return *bulge;
    const long double radius = element.At(0).radius;
    throw DrawingInputError(StationError(est, row, ChordDoesNotFit(chord, radius)));
}

namespace {

// The vertices of a row from which a spiral follows: the row's point, then every
// per-metre point but the last (the next row's point, which that row gives), each
// chord bulging on the spiral's curvature at the row.
void AddSpiralRow(const StringGrid& est, int row, const PathElement& spiral, const TEstaqueamentoMetro& metre,
                  std::vector<tPt>& vertices) {
    const std::vector<TPontoMetro>& p = metre.Pontos;
    const auto bulge = [&](long double n1, long double e1, long double n2, long double e2) {
        return DrawnChordBulge(spiral, est, row, Distance2D(n1, e1, n2, e2));
    };
    vertices.push_back(DrawingPoint(Number(est, est::kEste, row), Number(est, est::kNorte, row),
                                    bulge(metre.Norte, metre.Este, p[0].Norte, p[0].Este)));
    for (std::size_t j = 1; j < p.size(); ++j)
        vertices.push_back(
            DrawingPoint(p[j - 1].Este, p[j - 1].Norte, bulge(p[j - 1].Norte, p[j - 1].Este, p[j].Norte, p[j].Este)));
}

}  // namespace

std::vector<tPt> AlignmentVertices(const Alignment& alignment, const StringGrid& est,
                                   const std::vector<TEstaqueamentoMetro>& metres) {
    std::vector<tPt> vertices;
    const int last = est.RowCount() - 1;
    vertices.reserve(static_cast<std::size_t>(std::max(last, 0)));
    for (int r = 1; r <= last; ++r) {
        const tPt own = DrawingPoint(Number(est, est::kEste, r), Number(est, est::kNorte, r));
        // The last row has no next point: it never carries a bulge.
        if (r == last) {
            vertices.push_back(own);
            continue;
        }
        const PathElement& element = DrawnElement(alignment, est, r);
        const TEstaqueamentoMetro* metre =
            static_cast<std::size_t>(r - 1) < metres.size() ? &metres[static_cast<std::size_t>(r - 1)] : nullptr;
        if (element.kind() != PathElement::Kind::Clothoid) {
            vertices.push_back(DrawingPoint(own.X, own.Y, element.Bulge()));
        } else if (metre && !metre->Pontos.empty()) {
            AddSpiralRow(est, r, element, *metre, vertices);
        } else {
            // A spiral stretch without per-metre points: its one chord, on its curvature.
            const long double chord =
                Distance2D(own.Y, own.X, Number(est, est::kNorte, r + 1), Number(est, est::kEste, r + 1));
            vertices.push_back(DrawingPoint(own.X, own.Y, DrawnChordBulge(element, est, r, chord)));
        }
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
                     const char* application, const std::function<StationTick(int row, long double tick)>& tickOf,
                     const TextOutlines& keepOff) {
    frame.Status(status);
    const DrawingLayer layer = ReadDrawingLayer(project.settings.Edit7, project.settings.Edit10, "Edit7", "Edit10");
    const long double h = frame.ReadTextSize();
    frame.ReadTextStyle();
    batch.AddLayer(layer);
    const int xdata = batch.AddXData({application, project.ArquivoProjeto});
    const StringGrid& est = project.estgrid;
    std::deque<TextOutline> recent;
    for (int r = 1; r < est.RowCount(); ++r) {
        frame.Progress(r, est.RowCount() + 2);
        const StationTick t = tickOf(r, 5 * h);
        batch.AddPolyline({t.from, t.to}, layer.name, xdata);
        const std::string& label = est.Cell(est::kLabel, r);
        batch.AddText(label, layer.name, ClearLabelPlace(t, label, h, t.labelRotation, recent, keepOff), h,
                      t.labelRotation, xdata);
    }
}

void AddStationing(Project& project, DrawingFrame& frame, DrawingBatch& batch) {
    const StringGrid& est = project.estgrid;
    TextOutlines lines;
    for (const DrawingBatch::Polyline& line : batch.Polylines())
        for (const LinePiece& piece : PiecesOfPolyline(line.points)) lines.Take(piece);
    AddStationMarks(
        project, frame, batch, "Desenhando Estaqueamento ...", kStationingApplication,
        [&](int r, long double tick) {
            return PlanStationTick(Number(est, est::kEste, r), Number(est, est::kNorte, r),
                                   Number(est, est::kNormal, r), tick);
        },
        lines);
}

void DrawAlignment(Project& project, Ui& ui, int) {
    DrawingFrame frame(project, ui);
    frame.Status("Desenhando Alinhamento ...");
    if (!frame.Attach()) return;
    RunGuardedDrawing(ui, "Erro no AutoCAD !!!", "Desenho do traçado Abortado.", [&] {
        const DrawingLayer layer =
            ReadDrawingLayer(project.settings.Edit11, project.settings.Edit12, "Edit11", "Edit12");
        std::vector<tPt> vertices = AlignmentVertices(project.alignment(), project.estgrid, project.MetreStationing);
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
