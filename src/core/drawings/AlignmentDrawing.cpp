#include "core/drawings/AlignmentDrawing.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/common/GridNumbers.h"
#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/DrawingServices.h"
#include "core/drawings/SheetFormat.h"
#include "core/drawings/TextOutline.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "core/project/Project.h"

namespace vialtrix {

namespace {

long double Number(const StringGrid& est, int col, int row) { return CellNumber(est, kStationTableName, col, row); }

std::string StationError(const StringGrid& est, int row, const std::string& why) {
    return "Estaca " + Trim(est.Cell(est::kLabel, row)) + ": " + why;
}

// How many places, a text height apart, a label tries out along its tick's line.
constexpr int kMostLabelSteps = 400;

// Where a label is inserted: starting at the end of its tick, or, where it (with a
// character's room before and after it against the other labels) falls on a label
// or a line already taken, further out along the tick's line, a text height at a
// time, so that it still reads along its own tick. The label joins the room.
tPt ClearLabelPlace(const StationTick& t, const std::string& label, long double h, TextOutlines& room) {
    const long double dx = t.to.X - t.from.X, dy = t.to.Y - t.from.Y, length = std::hypot(dx, dy);
    const long double ux = length > 0 ? dx / length : 0, uy = length > 0 ? dy / length : 0;
    const long double n = TextCharacters(label) * h;
    // The insertion point of a text `lead` before a label that starts `out` past the
    // tick's end: a turned label reads towards the road from its far end.
    const auto inserted = [&](long double out, long double lead) {
        const long double s = t.labelTurned ? out + n + lead : out - lead;
        return DrawingPoint(t.to.X + s * ux, t.to.Y + s * uy);
    };
    long double out = 0;
    for (int step = 1; step <= kMostLabelSteps && length > 0; ++step) {
        if (room.Fits(OutlineOfText(inserted(out, 0), label, h, t.labelRotation))) break;
        out = step * h;
    }
    room.Take(OutlineOfText(inserted(out, h), " " + label + " ", h, t.labelRotation));
    return inserted(out, 0);
}

// A line split into pieces no longer than `most`, so that each is filed by the few
// squares about it.
void TakeInPieces(TextOutlines& room, const LinePiece& line, long double most) {
    const long double length = std::hypot(line.to.X - line.from.X, line.to.Y - line.from.Y);
    const int pieces = std::max(1, static_cast<int>(std::min(std::ceil(length / most), 1e6L)));
    XY last = line.from;
    for (int k = 1; k <= pieces; ++k) {
        const long double f = static_cast<long double>(k) / pieces;
        const XY next = k == pieces ? line.to
                                    : XY{line.from.X + f * (line.to.X - line.from.X),
                                         line.from.Y + f * (line.to.Y - line.from.Y)};
        room.Take(LinePiece{last, next});
        last = next;
    }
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
    // Reading down the sheet or from its top: half a turn, to read from its bottom or right.
    if (t.labelRotation > 90 && t.labelRotation <= 270) {
        t.labelRotation -= 180;
        t.labelTurned = true;
    }
    return t;
}

void AddStationMarks(Project& project, DrawingFrame& frame, DrawingBatch& batch, const std::string& status,
                     const char* application, const std::function<StationTick(int row, long double tick)>& tickOf,
                     const std::vector<LinePiece>& keepOff) {
    frame.Status(status);
    const DrawingLayer layer = ReadDrawingLayer(project.settings.Edit7, project.settings.Edit10, "Edit7", "Edit10");
    const long double h = frame.ReadTextSize();
    frame.ReadTextStyle();
    batch.AddLayer(layer);
    const int xdata = batch.AddXData({application, project.ArquivoProjeto});
    const StringGrid& est = project.estgrid;
    // Every tick first: a label keeps off the ticks of the stations after it too.
    // Squares about as long as a label (its tick, ten characters and a space each
    // side) hold a few stations each.
    const long double cell = h > 0 && std::isfinite(h) ? 16 * h : 10;
    TextOutlines room(cell);
    for (const LinePiece& line : keepOff) TakeInPieces(room, line, cell);
    std::vector<StationTick> ticks;
    ticks.reserve(static_cast<std::size_t>(std::max(est.RowCount() - 1, 0)));
    for (int r = 1; r < est.RowCount(); ++r) {
        ticks.push_back(tickOf(r, 5 * h));
        room.Take(LinePiece{ToXY(ticks.back().from), ToXY(ticks.back().to)});
    }
    for (int r = 1; r < est.RowCount(); ++r) {
        frame.Progress(r, est.RowCount() + 2);
        const StationTick& t = ticks[static_cast<std::size_t>(r - 1)];
        batch.AddPolyline({t.from, t.to}, layer.name, xdata);
        const std::string& label = est.Cell(est::kLabel, r);
        batch.AddText(label, layer.name, ClearLabelPlace(t, label, h, room), h, t.labelRotation, xdata);
    }
}

namespace {

// The PIHs' tangent lines, between the rows whose coordinates read as numbers.
std::vector<LinePiece> PihTangentLines(const StringGrid& pihgrid) {
    std::vector<LinePiece> lines;
    std::optional<XY> last;
    for (int r = 1; r < pihgrid.RowCount(); ++r) {
        long double e = 0, n = 0;
        if (!TryStrToFloatDot(Trim(pihgrid.Cell(pih::kEste, r)), e) ||
            !TryStrToFloatDot(Trim(pihgrid.Cell(pih::kNorte, r)), n) || !std::isfinite(e) || !std::isfinite(n))
            continue;
        const XY p{e, n};
        if (last) lines.push_back({*last, p});
        last = p;
    }
    return lines;
}

}  // namespace

void AddStationing(Project& project, DrawingFrame& frame, DrawingBatch& batch) {
    const StringGrid& est = project.estgrid;
    std::vector<LinePiece> lines = PihTangentLines(project.pihgrid);
    for (const DrawingBatch::Polyline& line : batch.Polylines())
        AddPiecesOfPolyline(line.points, lines);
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
