/*
 * Steps along the straight chord between neighbouring stations, casts a line square to it at each
 * step, and draws a tick where that line meets both the offset line and the platform edge. The
 * axis element starting at the station decides, once per interval, how those crossings are found.
 * All geometry is in the strip's sheet frame, and both lines are indexed by window station. The
 * two sides run separately, each with its own spacing and its own long and short alternation.
 */
#include "core/drawings/PlanSlopeTicks.h"

#include <cmath>

#include "core/common/NumberText.h"
#include "core/drawings/AlignmentDrawing.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/PlanSheets.h"
#include "core/drawings/SheetFormat.h"
#include "core/tables/StationColumns.h"
#include "core/project/Project.h"

namespace vialtrix {

namespace {

enum class Interval { Straight, Circular, Spiral };

// Where the tick line crosses a line of the strip between stations i and i + 1.
struct Crossing {
    Interval kind = Interval::Straight;
    long double centralAngle = 0;  // the axis' between the two stations, radians, signed
    // Set for Circular alone, in the sheet frame.
    XY centre;

    // Reads stations i and i + 1 of the line unchecked, so the caller tests Present first. An
    // empty result means the tick line misses this stretch.
    std::optional<XY> On(const PlanLine& line, int i, const XY& b, const XY& f) const {
        const std::size_t at = static_cast<std::size_t>(i);
        const PlanLinePoint& p = *line.stations[at];
        const PlanLinePoint& q = *line.stations[at + 1];
        // Offset and edge are taken as arcs about the axis' own centre, so the axis' central angle
        // serves for both.
        if (kind == Interval::Circular) {
            const std::optional<PlanPoint> x = SegmentArcIntersection(ToPlan(b), ToPlan(centre), ToPlan({p.X, p.Y}),
                                                                      ToPlan({q.X, q.Y}), centralAngle, true);
            if (!x) return std::nullopt;
            return ToXY(*x);
        }
        if (kind == Interval::Straight) return SegmentCrossing(b, f, {p.X, p.Y}, {q.X, q.Y});
        // On a spiral, the segments of the line's own vertices between the two stations.
        const int from = line.firstVertex[at];
        // The cap keeps v + 1 inside the vertex list when the next station's first vertex lies at
        // or past its end.
        const int to = std::min(line.firstVertex[at + 1], static_cast<int>(line.vertices.size()) - 1);
        for (int v = from; v < to; ++v) {
            const tPt& u = line.vertices[static_cast<std::size_t>(v)];
            const tPt& w = line.vertices[static_cast<std::size_t>(v) + 1];
            if (std::optional<XY> x = SegmentCrossing(b, f, {u.X, u.Y}, {w.X, w.Y})) return x;
        }
        return std::nullopt;
    }
};

// The axis' element from the station: a spiral, an arc (its centre turned into the
// strip) or a straight.
Crossing IntervalOf(const Project& project, const PlanStrip& strip, int i) {
    const PathElement& axis =
        DrawnElement(project.alignment(), project.estgrid, strip.window[static_cast<std::size_t>(i)].LinhaEstaca);
    Crossing c;
    if (axis.kind() == PathElement::Kind::Clothoid) {
        c.kind = Interval::Spiral;
    } else if (axis.kind() == PathElement::Kind::Arc) {
        c.kind = Interval::Circular;
        c.centralAngle = axis.CentralAngle();
        // The centre comes in real coordinates while the plan lines are already turned, so it
        // takes the same move and turn; the angle is unaffected by either.
        c.centre = IntoStrip(strip, {axis.Centre().E, axis.Centre().N});
    }
    return c;
}

bool Present(const PlanLine& line, int i) {
    return line.stations[static_cast<std::size_t>(i)] && line.stations[static_cast<std::size_t>(i) + 1];
}

long double HeightDifference(const PlanLine& offset, const PlanLine& edge, int i) {
    const std::size_t at = static_cast<std::size_t>(i);
    return std::fabs(offset.stations[at]->Z - edge.stations[at]->Z);
}

void SideTicks(const Project& project, const PlanStrip& strip, const PlanLine& offset, const PlanLine& edge, int side,
               long double spacing, long double minimum, const std::string& layer, DrawingBatch& batch) {
    bool shortTick = false;
    long double carry = 0;
    for (int i = 0; i < strip.Last(); ++i) {
        // A station without an offset or edge point has no slope to mark.
        if (!Present(offset, i) || !Present(edge, i)) continue;
        // One end above the minimum is enough, so a slope that tapers out is still ticked up to
        // the station where it vanishes.
        if (!(HeightDifference(offset, edge, i) > minimum || HeightDifference(offset, edge, i + 1) > minimum)) continue;
        const tPt& w = strip.window[static_cast<std::size_t>(i)];
        const tPt& next = strip.window[static_cast<std::size_t>(i) + 1];
        const long double a = Azimuth(w.Y, w.X, next.Y, next.X);
        const long double d = Distance2D(w.Y, w.X, next.Y, next.X);
        const Crossing crossing = IntervalOf(project, strip, i);
        const PlanLinePoint& o = *offset.stations[static_cast<std::size_t>(i)];
        const PlanLinePoint& e = *edge.stations[static_cast<std::size_t>(i)];
        // The carry is zero or negative: minus the length left over after the last step. With
        // spacing 3 and d = 20 the steps end at 18, s leaves the loop at 21, carry is -2, and the
        // next interval starts at 1, again 3 from the last step.
        long double s = spacing + carry;
        for (; s <= d; s += spacing) {
            const PlanPoint bn = PointAlong(w.Y, w.X, s, a);
            // Side -1 turns left of the chord and 1 right; the line reaches 100 drawing units, and
            // a crossing farther out gives no tick.
            const PlanPoint fn = PointAlong(bn.N, bn.E, 100, NormalizeDegrees(a + side * 90));
            const XY b{bn.E, bn.N}, f{fn.E, fn.N};
            const std::optional<XY> p1 = crossing.On(offset, i, b, f);
            const std::optional<XY> p2 = crossing.On(edge, i, b, f);
            // The step is used up but the alternation is not, so the next tick drawn keeps the
            // length this one would have had.
            if (!p1 || !p2) continue;
            if (!shortTick) {
                batch.AddPolyline({DrawingPoint(p1->X, p1->Y), DrawingPoint(p2->X, p2->Y)}, layer, -1);
            } else {
                // The higher line at station i is the top for the whole interval: the edge when
                // the offset lies below it or level, otherwise the offset.
                const XY top = o.Z <= e.Z ? *p2 : *p1;
                batch.AddPolyline({DrawingPoint(top.X, top.Y), DrawingPoint((p1->X + p2->X) / 2, (p1->Y + p2->Y) / 2)},
                                  layer, -1);
            }
            shortTick = !shortTick;
        }
        // The next tick one spacing beyond the last one, across the station.
        carry = s - d - spacing;
    }
}

}  // namespace

void DrawPlanSlopeTicks(const Project& project, const PlanStrip& strip, const PlanLines& lines, long double spacing,
                        DrawingBatch& batch) {
    // A zero spacing would keep the stepping loop from ending; the negated test also turns away a
    // NaN.
    if (!(spacing > 0)) return;
    const Settings& s = project.settings;
    const long double minimum = ReadNumberSetting(s.ttdmct, "ttdmct (Conv. Talude: Dmin)", false);
    const std::string layer = Trim(s.ttlct);
    SideTicks(project, strip, lines.leftOffset, lines.leftEdge, -1, spacing, minimum, layer, batch);
    SideTicks(project, strip, lines.rightOffset, lines.rightEdge, 1, spacing, minimum, layer, batch);
}

}  // namespace vialtrix
