// Intersection of two segments: the crossing point, shared end points, parallels.
#include <gtest/gtest.h>

#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {
namespace {

tptLinha Pt(long double x, long double y) {
    tptLinha p;
    p.X = x;
    p.Y = y;
    p.Z = 7;
    return p;
}

TEST(SegmentIntersection, CrossingsSharedEndsAndParallels) {
    struct Case {
        tptLinha p1, p2, p3, p4;
        bool found;
        long double x, y;
    } cases[] = {
        // (0,0)-(4,4) against (0,4)-(4,0): the diagonals of a square meet at (2,2).
        {Pt(0, 0), Pt(4, 4), Pt(0, 4), Pt(4, 0), true, 2, 2},
        // (0,0)-(4,0) against (1,1)-(3,2): the lines meet at x = -1, outside both.
        {Pt(0, 0), Pt(4, 0), Pt(1, 1), Pt(3, 2), false, kNoIntersection, kNoIntersection},
        // Parallel, apart.
        {Pt(0, 0), Pt(4, 0), Pt(0, 1), Pt(4, 1), false, kNoIntersection, kNoIntersection},
        // Collinear and overlapping, no shared end: none.
        {Pt(0, 0), Pt(4, 0), Pt(1, 0), Pt(6, 0), false, kNoIntersection, kNoIntersection},
        // Touching at an end within 0.001 m (even when collinear): that end of P1-P2.
        {Pt(0, 0), Pt(4, 0), Pt(4.0005, -0.0005), Pt(9, 0), true, 4, 0},
        {Pt(0, 0), Pt(4, 0), Pt(-3, 5), Pt(0.0009, 0.0009), true, 0, 0},
        {Pt(0, 0), Pt(4, 0), Pt(-3, 5), Pt(0.0011, 0.0011), false, kNoIntersection, kNoIntersection},
        // Both ends shared: P2 wins.
        {Pt(0, 0), Pt(4, 0), Pt(4, 0), Pt(0, 0), true, 4, 0},
        // The crossing at the start of P1-P2 (ua = 0) with ub inside counts.
        {Pt(2, 0), Pt(2, 5), Pt(0, 0), Pt(4, 0), true, 2, 0},
    };
    for (const auto& c : cases) {
        const tptLinha r = SegmentIntersection(c.p1, c.p2, c.p3, c.p4);
        EXPECT_EQ(r.Encontrado, c.found);
        EXPECT_EQ(r.Situacao, c.found ? 0 : 3);
        EXPECT_NEAR(static_cast<double>(r.X), static_cast<double>(c.x), 1e-15);
        EXPECT_NEAR(static_cast<double>(r.Y), static_cast<double>(c.y), 1e-15);
        EXPECT_EQ(r.Z, 0);
    }
}

}  // namespace
}  // namespace vialtrix
