#pragma once
// The drawings' points, X across and Y up a drawing's frame (in real coordinates
// X Este, Y Norte): a plain one, and a polyline vertex (`tPt`). The kernels answer
// PlanPoint (N, E); a drawing turns it into its own frame here, at its edge.
#include <optional>
#include <string>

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

// A drawing point: X is Este, Y is Norte, with the texts, bulge and station row
// a polyline vertex carries.
struct tPt {
    std::string Texto1;
    std::string Texto2;
    long double X = 0;
    long double Y = 0;
    long double Z = 0;
    long double Bulge = 0;
    int LinhaEstaca = 0;
};

inline XY ToXY(const tPt& p) { return {p.X, p.Y}; }

}  // namespace vialtrix
