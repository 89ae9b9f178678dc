// The section record and its geometry: area, elevation at an offset, point
// insertion, copies, and the viewer's polygon.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/sections/Secao.h"

namespace vialtrix {
namespace {

// A section whose points 1 .. n are the given (offset, elevation) pairs, with
// per-point arrays of exactly n + 1 entries.
TSecao Section(const std::vector<std::pair<long double, long double>>& points) {
    TSecao s;
    s.NumPontos = static_cast<int>(points.size());
    s = ResizeSecao(s, s.NumPontos + 1);
    for (size_t i = 0; i < points.size(); ++i) {
        s.Afastamentos[i + 1] = points[i].first;
        s.Cotas[i + 1] = points[i].second;
        s.Rotulos[i + 1] = "P" + std::to_string(i + 1);
        s.Codigos[i + 1] = static_cast<int>(i + 1);
    }
    return s;
}

TEST(SecaoArea, ShoelaceAreasByHand) {
    struct Case {
        std::vector<std::pair<long double, long double>> points;
        long double area;
    } cases[] = {
        {{{0, 0}, {10, 0}, {0, 5}}, 25},                        // half of 10 x 5
        {{{0, 5}, {10, 0}, {0, 0}}, 25},                        // the other orientation
        {{{-2, 1}, {3, 1}, {3, 4}, {-2, 4}}, 15},               // 5 x 3 rectangle
        {{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}, 6},  // L: 4 x 1 plus 1 x 2
        {{{0, 0}, {10, 0}}, 0},                                 // a segment encloses nothing
        {{}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SecaoArea(Section(c.points)), c.area) << c.points.size();
    TSecao none;
    EXPECT_EQ(SecaoArea(none), 0.0L);  // NumPontos -1, no arrays
}

TEST(SecaoElevationAt, InterpolatesAndExtrapolatesTheFirstSegment) {
    const TSecao s = Section({{-10, 100}, {0, 102}, {5, 101}, {10, 101}});
    struct Case {
        long double x, z;
    } cases[] = {
        {0, 102},                   // on a vertex
        {2.5L, 101.5L},             // 102 + 2.5 * (101 - 102) / 5
        {-15, 99},                  // 100 + (-5) * (102 - 100) / 10, along the first segment
        {10, 101},                  // the last vertex
        {12, kNoSectionElevation},  // right of the last point
    };
    for (const auto& c : cases) EXPECT_EQ(SecaoElevationAt(s, c.x), c.z) << static_cast<double>(c.x);
    EXPECT_EQ(SecaoElevationAt(Section({{0, 5}}), 0), kNoSectionElevation);
    // A vertical first segment answers with its first point, not a division by zero.
    EXPECT_EQ(SecaoElevationAt(Section({{-10, 100}, {-10, 104}, {0, 104}}), -12), 100.0L);
}

TEST(InsertSecaoPoint, InsertsAfterPointKOrNotAtAll) {
    const TSecao s = Section({{-5, 10}, {0, 11}, {5, 10}});
    TSecao r = InsertSecaoPoint(s, 2, 2, 10.5L);
    ASSERT_EQ(r.NumPontos, 4);
    EXPECT_EQ(PointSlots(r), 6);  // NumPontos + 3 of the given section
    EXPECT_EQ((std::vector<long double>(r.Afastamentos.begin() + 1, r.Afastamentos.begin() + 5)),
              (std::vector<long double>{-5, 0, 2, 5}));
    EXPECT_EQ(r.Cotas[3], 10.5L);
    EXPECT_EQ(r.Rotulos[4], "P3");  // the point that moved keeps its label

    EXPECT_EQ(InsertSecaoPoint(s, 3, 5, 10 + 1e-7L).NumPontos, 3);  // equal to point 3 within 1e-6
    r = InsertSecaoPoint(s, 3, 5, 9);                               // k = NumPontos: appended
    EXPECT_EQ(r.NumPontos, 4);
    EXPECT_EQ(r.Cotas[4], 9.0L);
    EXPECT_THROW(InsertSecaoPoint(s, 4, 5, 9), std::out_of_range);
}

TEST(CopySecao, CopiesNeverSharePoints) {
    TSecao a = Section({{-5, 10}, {5, 10}});
    TSecao b = CopySecao(a);
    b.Cotas[1] = 99;
    TSecao c = a;  // assignment copies too
    c.Cotas[2] = 77;
    EXPECT_EQ(a.Cotas[1], 10.0L);
    EXPECT_EQ(a.Cotas[2], 10.0L);

    TSecao longer = ResizeSecao(a, 8);
    EXPECT_EQ(PointSlots(longer), 8);
    EXPECT_EQ(longer.Afastamentos[2], 5.0L);
    EXPECT_EQ(PointSlots(a), 3);
    EXPECT_EQ(PointSlots(ResizeSecao(a, 1)), 1);

    std::vector<TSecao> stations(3);
    stations[2].Nome = "kept";
    SizeSectionArray(stations, 6);
    EXPECT_EQ(stations.size(), 16u);
    EXPECT_EQ(stations[2].Nome, "kept");
}

// A station's section is the array's own, not a copy; outside the array, one section
// without points.
TEST(SectionAt, TheStationsOwnSectionOrNone) {
    std::vector<TSecao> stations(3);
    stations[1] = Section({{-5, 10}, {5, 10}});
    EXPECT_EQ(&SectionAt(stations, 1), &stations[1]);
    for (int row : {-1, 3, 1000}) {
        EXPECT_LE(SectionAt(stations, row).NumPontos, 0) << row;
        EXPECT_EQ(&SectionAt(stations, row), &SectionAt(stations, -1)) << row;
    }
}

TEST(SecaoPolygon, PixelsOfThePane) {
    // x = offset * 2 + 100, y = 200 - (elevation - 95) * 4, rounded halves to even.
    const SecaoImageMapping m{200, 2, 4, 100, 95};
    const TSecao s = Section({{-10, 100}, {2.25L, 95.125L}, {1.25L, 94.875L}});
    EXPECT_EQ(SecaoPolygon(s, m), (std::vector<PixelPoint>{{80, 180}, {104, 200}, {102, 200}}));
    TSecao many;
    many.NumPontos = 300;
    many = ResizeSecao(many, 301);
    EXPECT_EQ(SecaoPolygon(many, m).size(), 300u);  // no fixed limit on the points
}

}  // namespace
}  // namespace vialtrix
