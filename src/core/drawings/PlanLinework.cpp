/*
 * Draws the plan linework of one sheet strip: axis, sections, edges, offsets, pavement and a
 * second carriageway. DrawPlanLinework first moves the strip's sections into sheet coordinates,
 * because the edge, offset and pavement points are all taken from them. Each line then starts as
 * one optional point per station, and BuildStripLine turns these into polyline vertices with
 * bulges for the batch. Edge and offset lines are built even when they are not drawn, since they
 * are returned to the caller. The context remembers which template is loaded from one call to the
 * next.
 */
#include "core/drawings/PlanLinework.h"

#include <cmath>

#include "core/common/NumberText.h"
#include "core/common/Ui.h"
#include "core/drawings/AlignmentDrawing.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/SectionsInPlan.h"
#include "core/tables/StationColumns.h"
#include "core/project/Project.h"
#include "core/commands/sections/StationTemplates.h"
#include "core/commands/sections/TemplatePlatform.h"

namespace vialtrix {

PlanLineworkContext::PlanLineworkContext(Project& p) : project(p), templates_(StationTemplateNames(p)) {}

// Returns a reference, so a row outside the list answers with a static empty string rather than a
// temporary. The sign is tested before the cast, which would turn a negative row into a huge
// index.
const std::string& PlanLineworkContext::TemplateOf(int row) const {
    static const std::string none;
    return row >= 0 && static_cast<std::size_t>(row) < templates_.size() ? templates_[static_cast<std::size_t>(row)]
                                                                         : none;
}

// The codes are tried in the order code1, code3, code2, not in parameter order: (5, 8, 7) looks
// for 5, then 7, then 8. When several points bear a code, the last one wins. Points count from 1,
// so 0 in `found` means that the code is absent. The resulting offset is a plain distance from the
// axis, without a side.
std::optional<PlanLinePoint> FindSectionPointByCode(int code1, int code2, const TSecao& section, int code3) {
    const int n = std::min(section.NumPontos, PointSlots(section) - 1);
    int found[3] = {0, 0, 0};  // last point bearing code1, code3, code2
    for (int p = 1; p <= n; ++p) {
        const int c = section.Codigos[static_cast<std::size_t>(p)];
        if (c == code1) found[0] = p;
        if (c == code3) found[1] = p;
        if (c == code2) found[2] = p;
    }
    for (const int p : found) {
        if (p == 0) continue;
        const std::size_t at = static_cast<std::size_t>(p);
        PlanLinePoint point{section.Este[at], section.Norte[at], section.Cotas[at], 0};
        point.offset = std::hypot(point.X - section.EixoEste, point.Y - section.EixoNorte);
        return point;
    }
    return std::nullopt;
}

// Works on a copy, so the project's section keeps its own coordinates. A section without points
// only gets its axis moved to the station.
TSecao SheetSection(const TSecao& section, const tPt& station, long double rot) {
    TSecao s = CopySecao(section);
    s.EixoEste = station.X, s.EixoNorte = station.Y;
    const int n = std::min(s.NumPontos, PointSlots(s) - 1);
    if (n < 1) return s;
    // The section line keeps its angle to the road: it turns with the strip.
    const std::size_t last = static_cast<std::size_t>(n);
    // Taken before the loop, which overwrites the very points that give the direction. Each point
    // is then laid out again from the station by its Afastamentos, so distances from the axis are
    // kept.
    const long double a = NormalizeDegrees(Azimuth(s.Norte[1], s.Este[1], s.Norte[last], s.Este[last]) + rot);
    for (std::size_t p = 1; p <= last; ++p) {
        const PlanPoint q = PointAlong(station.Y, station.X, s.Afastamentos[p], a);
        s.Este[p] = q.E, s.Norte[p] = q.N;
    }
    return s;
}

// Needs an entry in `points` for stations 0 to strip.Last(). `side` is +1 right, −1 left and 0 for
// the axis itself; it matters only where a clothoid is drawn through its metre points.
PlanLine BuildStripLine(const Project& project, const PlanStrip& strip,
                        std::vector<std::optional<PlanLinePoint>> points, int side) {
    const StringGrid& est = project.estgrid;
    const Alignment& alignment = project.alignment();
    const int k = strip.Last();
    PlanLine line;
    line.stations = std::move(points);
    // Station i owns the vertices from firstVertex[i] up to, but not including, firstVertex[i +
    // 1]. The extra last entry holds the total, so this also works for the last station, and a
    // station without a point has an empty range.
    line.firstVertex.assign(static_cast<std::size_t>(k) + 2, 0);
    for (int i = 0; i <= k; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        line.firstVertex[at] = static_cast<int>(line.vertices.size());
        if (!line.stations[at]) continue;  // no point of this line at the station
        const PlanLinePoint& pt = *line.stations[at];
        // Nothing follows the last station, so its vertex needs no bulge.
        if (i == k) {
            line.vertices.push_back(DrawingPoint(pt.X, pt.Y));
            continue;
        }
        const int row = strip.window[at].LinhaEstaca;
        const std::vector<TPontoMetro>& metres = strip.metreStationing[at].Pontos;
        const bool spiral = Trim(est.Cell(est::kSpiral, row)) == "rv";
        // With no point at the next station there is no arc to follow, so the line leaves this one
        // straight.
        if (!spiral && !line.stations[at + 1]) {
            line.vertices.push_back(DrawingPoint(pt.X, pt.Y));
            continue;
        }
        // Every line takes the axis' central angle: the bulge of the axis' chord.
        const PathElement& axis = DrawnElement(alignment, est, row);
        // A bulge depends only on the central angle (the tangent of a quarter of it), so parallel
        // arcs at different offsets share the axis' value.
        if (axis.kind() != PathElement::Kind::Clothoid) {
            line.vertices.push_back(DrawingPoint(pt.X, pt.Y, line.stations[at + 1] ? axis.Bulge() : 0));
            continue;
        }
        const tPt& w = strip.window[at];
        // Without metre points the spiral is a single arc over the chord between the two stations.
        if (metres.empty()) {
            const tPt& next = strip.window[at + 1];
            const long double chord = Distance2D(w.Y, w.X, next.Y, next.X);
            line.vertices.push_back(
                DrawingPoint(pt.X, pt.Y, line.stations[at + 1] ? DrawnChordBulge(axis, est, row, chord) : 0));
            continue;
        }
        // A spiral's curvature changes along it, so each short chord gets its own bulge. With
        // three metre points the station yields three vertices: its own, then one at each of the
        // first two. The third only gives the last chord its length and direction, and the next
        // station's vertex ends it.
        const TEstaqueamentoMetro& own = strip.metreStationing[at];
        line.vertices.push_back(DrawingPoint(
            pt.X, pt.Y,
            DrawnChordBulge(axis, est, row, Distance2D(own.Norte, own.Este, metres[0].Norte, metres[0].Este))));
        for (std::size_t m = 1; m < metres.size(); ++m) {
            const TPontoMetro& a = metres[m - 1];
            const TPontoMetro& b = metres[m];
            // Offset lines leave the metre point square to the chord, at this station's offset for
            // the whole interval. A negative offset falls on the other side of the axis.
            PlanPoint v{a.Norte, a.Este};
            if (side != 0)
                v = PointAlong(v.N, v.E, pt.offset,
                               NormalizeDegrees(Azimuth(a.Norte, a.Este, b.Norte, b.Este) + side * 90));
            line.vertices.push_back(
                DrawingPoint(v.E, v.N, DrawnChordBulge(axis, est, row, Distance2D(a.Norte, a.Este, b.Norte, b.Este))));
        }
    }
    line.firstVertex[static_cast<std::size_t>(k) + 1] = static_cast<int>(line.vertices.size());
    return line;
}

namespace {

using StationPoints = std::vector<std::optional<PlanLinePoint>>;

// A line with fewer than two vertices is left out.
void AddLine(DrawingBatch& batch, const PlanLine& line, const std::string& layer) {
    if (line.vertices.size() >= 2) batch.AddPolyline(line.vertices, layer, -1);
}

// The stations themselves, on the axis.
StationPoints AxisPoints(const PlanStrip& strip) {
    StationPoints points;
    for (int i = 0; i <= strip.Last(); ++i) {
        const tPt& w = strip.window[static_cast<std::size_t>(i)];
        points.push_back(PlanLinePoint{w.X, w.Y, 0, 0});
    }
    return points;
}

// Reads strip.sections, which must already hold the sheet sections for every station of the strip.
StationPoints CodedPoints(const PlanStrip& strip, int code1, int code2, int code3) {
    StationPoints points;
    for (int i = 0; i <= strip.Last(); ++i)
        points.push_back(FindSectionPointByCode(code1, code2, strip.sections[static_cast<std::size_t>(i)], code3));
    return points;
}

// The platform edge of the template in force at the station, along its section line
// (side +1 right, −1 left); none where the station has no section.
StationPoints PavementPoints(PlanLineworkContext& context, const PlanStrip& strip, int side) {
    StationPoints points;
    for (int i = 0; i <= strip.Last(); ++i) {
        const TSecao& s = strip.sections[static_cast<std::size_t>(i)];
        const int row = strip.window[static_cast<std::size_t>(i)].LinhaEstaca;
        const std::string& name = context.TemplateOf(row);
        // A template is loaded only when its name changes. This relies on nothing else replacing
        // project.templateState while the context is in use. A station without a template loads
        // nothing, so the width already in the state applies there.
        if (name != context.loaded) {
            if (!name.empty()) LoadTemplate(context.project, name);
            context.loaded = name;
        }
        const int n = std::min(s.NumPontos, PointSlots(s) - 1);
        if (n < 1) {
            points.emplace_back();
            continue;
        }
        const std::size_t last = static_cast<std::size_t>(n);
        const long double half = context.project.templateState.LarguraPlataforma / 2;
        // The direction runs from the section's first point to its last; on side −1 the negative
        // distance goes back along the same line.
        const long double a = Azimuth(s.Norte[1], s.Este[1], s.Norte[last], s.Este[last]);
        const PlanPoint p = PointAlong(s.EixoNorte, s.EixoEste, half * side, a);
        points.push_back(PlanLinePoint{p.E, p.N, 0, std::fabs(half)});
    }
    return points;
}

// A line at `distance` from `from` towards the station's pavement edge `towards`,
// its offset along the road `offset`.
StationPoints TowardsPavement(const PlanStrip& strip, const StationPoints& from, const StationPoints& towards,
                              long double distance, long double offset) {
    StationPoints points;
    for (int i = 0; i <= strip.Last(); ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        if (!from[at] || !towards[at]) {
            points.emplace_back();
            continue;
        }
        // The direction is taken from the main axis to its pavement edge, even when `from` is a
        // point of the second axis, so the shift stays parallel to the section line.
        const tPt& w = strip.window[at];
        const PlanPoint p =
            PointAlong(from[at]->Y, from[at]->X, distance, Azimuth(w.Y, w.X, towards[at]->Y, towards[at]->X));
        points.push_back(PlanLinePoint{p.E, p.N, 0, offset});
    }
    return points;
}

// All lines here pass the side of the second axis, so their offsets are measured from the main
// axis towards it. With a distance of 12 and widths of 3.5, a second axis on the left puts its
// left edge at 15.5 and its right edge at 8.5; on the right the two values swap.
void SecondCarriageway(const Project& project, const PlanStrip& strip, const StationPoints& left,
                       const StationPoints& right, DrawingBatch& batch) {
    const Settings& s = project.settings;
    const bool onLeft = project.SecondAxisOnLeft;
    const long double d = project.SecondAxisDistance;
    const long double lw = project.SecondAxisLeftWidth, rw = project.SecondAxisRightWidth;
    const int side = onLeft ? -1 : 1;
    const StationPoints axis2 = TowardsPavement(strip, AxisPoints(strip), onLeft ? left : right, d, d);
    if (s.ttde) AddLine(batch, BuildStripLine(project, strip, axis2, side), Trim(s.ttlde));
    if (!s.ttdr) return;
    AddLine(batch,
            BuildStripLine(project, strip, TowardsPavement(strip, axis2, left, lw, onLeft ? d + lw : d - lw), side),
            Trim(s.ttldr));
    AddLine(batch,
            BuildStripLine(project, strip, TowardsPavement(strip, axis2, right, rw, onLeft ? d - rw : d + rw), side),
            Trim(s.ttldr));
}

}  // namespace

PlanLines DrawPlanLinework(PlanLineworkContext& context, Ui& ui, PlanStrip& strip, DrawingBatch& batch) {
    const Project& project = context.project;
    const Settings& s = project.settings;
    const int k = strip.Last();
    if (s.ttde) {
        ui.SetStatusText(1, "Desenhando Eixo . . .");
        AddLine(batch, BuildStripLine(project, strip, AxisPoints(strip), 0), Trim(s.ttlde));
    }
    strip.sections.clear();
    // Runs one station past strip.Last(), so the window must hold that extra entry. A row outside
    // SecoesProjeto, negative ones included through the cast, gets a default section.
    for (int i = 0; i <= k + 1; ++i) {
        const tPt& w = strip.window[static_cast<std::size_t>(i)];
        const std::size_t row = static_cast<std::size_t>(w.LinhaEstaca);
        strip.sections.push_back(
            row < project.SecoesProjeto.size() ? SheetSection(project.SecoesProjeto[row], w, strip.rot) : TSecao{});
    }
    if (s.ttds) {
        ui.SetStatusText(1, "Desenhando Seções . . .");
        for (int i = 0; i <= k; ++i) {
            TSecao& section = strip.sections[static_cast<std::size_t>(i)];
            // When no polyline comes back, the section's point count is cleared, so the edge,
            // offset and pavement steps below find nothing at that station.
            std::vector<tPt> points = SectionPlanPolyline(section);
            if (points.empty())
                section.NumPontos = 0;
            else
                batch.AddPolyline(std::move(points), Trim(s.ttlds), -1);
        }
    }
    PlanLines lines;
    // Edges look for code 5, then 7, then 8, and offsets for 10, then 5, then 7; the left side
    // uses the same codes negated.
    lines.rightEdge = BuildStripLine(project, strip, CodedPoints(strip, 5, 8, 7), 1);
    lines.leftEdge = BuildStripLine(project, strip, CodedPoints(strip, -5, -8, -7), -1);
    if (s.ttdb) {
        ui.SetStatusText(1, "Desenhando Bordos . . .");
        AddLine(batch, lines.rightEdge, Trim(s.ttldb));
        AddLine(batch, lines.leftEdge, Trim(s.ttldb));
    }
    lines.rightOffset = BuildStripLine(project, strip, CodedPoints(strip, 10, 7, 5), 1);
    lines.leftOffset = BuildStripLine(project, strip, CodedPoints(strip, -10, -7, -5), -1);
    if (s.ttdo) {
        ui.SetStatusText(1, "Desenhando Offset");
        AddLine(batch, lines.rightOffset, Trim(s.ttldo));
        AddLine(batch, lines.leftOffset, Trim(s.ttldo));
    }
    // A second axis needs the pavement points even when the pavement is not drawn, because they
    // give the direction in which it is set out.
    if (!s.ttdr && !project.HasSecondAxis) return lines;
    if (s.ttdr) ui.SetStatusText(1, "Desenhando Revestimento . . .");
    const StationPoints right = PavementPoints(context, strip, 1);
    const StationPoints left = PavementPoints(context, strip, -1);
    if (s.ttdr) {
        AddLine(batch, BuildStripLine(project, strip, right, 1), Trim(s.ttldr));
        AddLine(batch, BuildStripLine(project, strip, left, -1), Trim(s.ttldr));
    }
    if (project.HasSecondAxis) SecondCarriageway(project, strip, left, right, batch);
    return lines;
}

}  // namespace vialtrix
