#pragma once
// The drawings' plain point: X across and Y up a drawing's frame (in real
// coordinates X Este, Y Norte). The kernels answer PlanPoint (N, E); a drawing
// turns it into its own frame here, at its edge.
#include <optional>

#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

struct XY {
    long double X = 0;
    long double Y = 0;
};

inline XY ToXY(const PlanPoint& p) { return {p.E, p.N}; }
inline PlanPoint ToPlan(const XY& p) { return {p.Y, p.X}; }

// SegmentCrossing on drawing points.
inline std::optional<XY> SegmentCrossing(const XY& p1, const XY& p2, const XY& p3, const XY& p4) {
    const std::optional<PlanPoint> x = SegmentCrossing(ToPlan(p1), ToPlan(p2), ToPlan(p3), ToPlan(p4));
    if (!x) return std::nullopt;
    return ToXY(*x);
}

// The line point and arc intersection of the plan slope ticks, kept for them until
// they ask the alignment (they are rewritten beside this header): X Este, Y Norte.
struct tptLinha {
    long double X = 0;
    long double Y = 0;
    bool Encontrado = false;
};

inline tptLinha LinePoint(long double x, long double y) { return {x, y, false}; }

inline tptLinha SegmentArcIntersection(const tptLinha& p1, const tptLinha& p2, const tptLinha& p3, const tptLinha& p4,
                                       long double delta, bool wholeLine) {
    const auto plan = [](const tptLinha& p) { return PlanPoint{p.Y, p.X}; };
    const std::optional<PlanPoint> x =
        SegmentArcIntersection(plan(p1), plan(p2), plan(p3), plan(p4), delta, wholeLine);
    if (!x) return {};
    return {x->E, x->N, true};
}

}  // namespace vialtrix
