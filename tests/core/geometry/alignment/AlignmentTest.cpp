// The alignment's path elements answer point, bearing, normal and offset point at a
// distance along them; the whole alignment answers them at a progressiva.
#include "core/geometry/alignment/Alignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/common/StringGrid.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {
namespace {

constexpr long double kPi = 3.14159265358979323846L;

void ExpectPoint(const PlanPoint& p, long double n, long double e, long double tol, const std::string& what) {
    EXPECT_NEAR(static_cast<double>(p.N), static_cast<double>(n), static_cast<double>(tol)) << what << " (Norte)";
    EXPECT_NEAR(static_cast<double>(p.E), static_cast<double>(e), static_cast<double>(tol)) << what << " (Este)";
}

// Difference of two azimuths, brought into (-180, 180].
long double AngleGap(long double a, long double b) {
    long double d = std::fmod(a - b, 360.0L);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

TEST(PathElement, TangentAnswersAlongTheStraight) {
    // A 3-4-5 straight: from (100, 200) to (130, 240), length 50, bearing
    // atan2(dE 40, dN 30) = 53.130102354°; the normal 90° more. Its unit vector is
    // (0.6, 0.8); the right-hand unit normal (cos 143.13°, sin 143.13°) = (-0.8, 0.6).
    const PathElement t = PathElement::Tangent({100, 200}, {130, 240});
    EXPECT_EQ(t.kind(), PathElement::Kind::Tangent);
    EXPECT_NEAR(static_cast<double>(t.Length()), 50.0, 1e-12);
    ExpectPoint(t.PointAt(25), 115, 220, 1e-12, "midpoint");
    ExpectPoint(t.PointAt(50), 130, 240, 1e-12, "end");
    EXPECT_NEAR(static_cast<double>(t.BearingAt(10)), 53.130102354156, 1e-9);
    EXPECT_NEAR(static_cast<double>(t.NormalAt(10)), 143.130102354156, 1e-9);
    EXPECT_EQ(t.At(10).radius, 0);
    // 5 m right of the start: (100 - 4, 200 + 3); 5 m left of the end: (130 + 4, 240 - 3).
    ExpectPoint(t.OffsetPointAt(0, 5), 96, 203, 1e-12, "right offset");
    ExpectPoint(t.OffsetPointAt(50, -5), 134, 237, 1e-12, "left offset");
}

TEST(PathElement, ArcAnswersAtTheAngleOfItsLengthOverTheRadius) {
    struct Case {
        const char* what;
        PlanPoint centre;
        long double radius, startRadial, d;
        long double n, e, bearing, normal;
    };
    // Right turn, R = 100 about (1000, 2000), starting due west of the centre
    // (radial 270°, travelling north). After s = R·π/2 the radial has turned
    // s/R = 90° to 0°: the point due north, (1100, 2000), travelling east; the
    // normal points back at the centre (180°).
    // Left turn, R = 50 about (0, 0), starting due east (radial 90°, travelling
    // north). After s = 50·π/6 the radial has turned 30° back to 60°:
    // (50 cos 60°, 50 sin 60°) = (25, 43.30127019); the normal points away from the
    // centre (60°) and the bearing is 60° - 90° = 330°.
    const std::vector<Case> cases = {
        {"right, start", {1000, 2000}, 100, 270, 0, 1000, 1900, 0, 90},
        {"right, quarter", {1000, 2000}, 100, 270, 100 * kPi / 2, 1100, 2000, 90, 180},
        {"left, 30 degrees", {0, 0}, -50, 90, 50 * kPi / 6, 25, 43.301270189222, 330, 60},
    };
    for (const Case& c : cases) {
        const PathElement arc = PathElement::Arc(c.centre, c.radius, c.startRadial, 200);
        const AlignmentPoint p = arc.At(c.d);
        ExpectPoint(p.at, c.n, c.e, 1e-9, c.what);
        EXPECT_NEAR(static_cast<double>(AngleGap(p.bearing, c.bearing)), 0.0, 1e-9) << c.what;
        EXPECT_NEAR(static_cast<double>(AngleGap(p.normal, c.normal)), 0.0, 1e-9) << c.what;
        EXPECT_NEAR(static_cast<double>(p.radius), static_cast<double>(std::fabs(c.radius)), 1e-12) << c.what;
    }
    // 10 m left of the right turn's quarter point lies outside the curve, on the
    // radius 110: due north of the centre, (1110, 2000).
    ExpectPoint(PathElement::Arc({1000, 2000}, 100, 270, 200).OffsetPointAt(100 * kPi / 2, -10), 1110, 2000, 1e-9,
                "offset outside the arc");
}

// The clothoid of A² = R·Ls = 100 × 80 = 8000 from its origin. At length l the
// tangent has turned t = l²/(2A²); by the series
//   x = l (1 - t²/10 + t⁴/216 - t⁶/9360 + t⁸/685440),
//   y = l (t/3 - t³/42 + t⁵/1320 - t⁷/75600):
// l = 80, t = 0.4:   x = 80 × 0.984118081868 = 78.7294465494,
//                    y = 80 × 0.131817259713 = 10.5453807770, turned 22.9183118°;
// l = 40, t = 0.1:   x = 40 × 0.999000462963 = 39.9600185185,
//                    y = 40 × 0.033309531440 = 1.3323812576, turned 5.7295780°.
constexpr long double kX80 = 78.7294465494L, kY80 = 10.5453807770L, kX40 = 39.9600185185L, kY40 = 1.3323812576L;

TEST(PathElement, ClothoidStretchFollowsTheFresnelSeries) {
    struct Case {
        const char* what;
        long double bearing, dk, d;
        long double n, e, bearingAt, radius;
    };
    // Leaving north turning right, x runs north and y east; leaving east turning
    // left, x runs east and y north.
    const std::vector<Case> cases = {
        {"north, right, end", 0, 1 / 8000.0L, 80, kX80, kY80, 22.918311805, 100},
        {"north, right, middle", 0, 1 / 8000.0L, 40, kX40, kY40, 5.729577951, 200},
        {"east, left, end", 90, -1 / 8000.0L, 80, kY80, kX80, 90 - 22.918311805, 100},
    };
    for (const Case& c : cases) {
        const PathElement s = PathElement::Clothoid({0, 0}, c.bearing, 0, c.dk, 80);
        const AlignmentPoint p = s.At(c.d);
        ExpectPoint(p.at, c.n, c.e, 1e-8, c.what);
        EXPECT_NEAR(static_cast<double>(AngleGap(p.bearing, c.bearingAt)), 0.0, 1e-8) << c.what;
        EXPECT_NEAR(static_cast<double>(AngleGap(p.normal, c.bearingAt + 90)), 0.0, 1e-8) << c.what;
        EXPECT_NEAR(static_cast<double>(p.radius), static_cast<double>(c.radius), 1e-9) << c.what;
    }
    // At the origin the curvature is nil: no radius.
    EXPECT_EQ(PathElement::Clothoid({0, 0}, 0, 0, 1 / 8000.0L, 80).At(0).radius, 0);
    // 2 m right of the end, along the normal 0.4 rad + 90°:
    // dN = -2 sin 0.4 = -0.7788367, dE = 2 cos 0.4 = 1.8421220.
    ExpectPoint(PathElement::Clothoid({0, 0}, 0, 0, 1 / 8000.0L, 80).OffsetPointAt(80, 2), kX80 - 0.7788367,
                kY80 + 1.8421220, 1e-6, "offset at the end");
}

// A spiral as its solver lays it, A² = R·Ls = 100 × 80 = 8000, on a stretch from
// progressiva 1000 to 1080. Entry from its TS at (0, 0) on azimuth 0 turning right,
// keyed at 1000: at 1040 the point (x40, y40), heading 5.7295780°, radius A²/40 = 200;
// at 1080 (x80, y80), heading 22.9183118°, radius 100. Exit walked back from its ST at
// (0, 0), leaving on azimuth 90 after a right turn, keyed at 1080: 40 m back from the ST
// the walk has gone x40 west and y40 south, heading 90 − 5.7295780°; 80 m back (the
// CS) x80 west, y80 south, heading 90 − 22.9183118°.
TEST(PathElement, SpiralAnswersFromItsKeyPointAsItsSolverLaysIt) {
    struct Case {
        const char* what;
        bool exit;
        long double p, n, e, bearing, radius;
    };
    const std::vector<Case> cases = {
        {"entry, TS", false, 1000, 0, 0, 0, 0},
        {"entry, middle", false, 1040, kX40, kY40, 5.729577951L, 200},
        {"entry, SC", false, 1080, kX80, kY80, 22.918311805L, 100},
        {"exit, CS", true, 1000, -kY80, -kX80, 90 - 22.918311805L, 100},
        {"exit, middle", true, 1040, -kY40, -kX40, 90 - 5.729577951L, 200},
        {"exit, ST", true, 1080, 0, 0, 90, 0},
    };
    for (const Case& c : cases) {
        const PlacedClothoid placed =
            c.exit ? ExitSpiralBackFrom({0, 0}, 90, 1, 100, 80) : EntrySpiralFrom({0, 0}, 0, 1, 100, 80);
        const long double key = c.exit ? 1080 : 1000;
        const PathElement s = PathElement::Spiral(placed, key, 1000, 80);
        EXPECT_EQ(s.kind(), PathElement::Kind::Spiral);
        for (const AlignmentPoint& p : {s.AtProgressiva(c.p), s.At(c.p - 1000)}) {
            ExpectPoint(p.at, c.n, c.e, 1e-8, c.what);
            EXPECT_NEAR(static_cast<double>(AngleGap(p.bearing, c.bearing)), 0.0, 1e-8) << c.what;
            EXPECT_NEAR(static_cast<double>(AngleGap(p.normal, c.bearing + 90)), 0.0, 1e-8) << c.what;
            EXPECT_NEAR(static_cast<double>(p.radius), static_cast<double>(c.radius), 1e-9) << c.what;
        }
        // At a progressiva the walk's own length is counted from the key point, so the
        // point is the solver's to the last digit.
        EXPECT_EQ(s.AtProgressiva(c.p).at.N, placed.At(c.exit ? key - c.p : c.p - key).at.N) << c.what;
    }
}

// A small stations table: a tangent north from (900, 1900) to the PC at (1000, 1900);
// a right arc of R = 100 about (1000, 2000) to the PT at (1100, 2000), a quarter
// circle of R·π/2 = 157.07963 m; a tangent east to the TS at (1100, 2100); a spiral stretch
// of 80 m, A² = 8000, turning right to (1100 - y80, 2100 + x80) =
// (1089.45462, 2178.72945) at 5 decimals; its normal from 180° to 202.91831°.
StringGrid SmallStations() {
    StringGrid est(6, 24);
    struct Row {
        const char *prog, *n, *e, *radius, *normal, *spiral;
    };
    const std::vector<Row> rows = {
        {"0.000", "900.00000", "1900.00000", "0", "90.00000", ""},
        {"100.000", "1000.00000", "1900.00000", "100.0000000000", "90.00000", ""},
        {"257.07963", "1100.00000", "2000.00000", "0", "180.00000", ""},
        {"357.07963", "1100.00000", "2100.00000", "1000000", "180.00000", "rv"},
        {"437.07963", "1089.45462", "2178.72945", "100.0000000000", "202.91831", "rv"},
    };
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        const Row& row = rows[static_cast<size_t>(r - 1)];
        est.SetCell(est::kProgressiva, r, row.prog);
        est.SetCell(est::kNorte, r, row.n);
        est.SetCell(est::kEste, r, row.e);
        est.SetCell(est::kRadius, r, row.radius);
        est.SetCell(est::kNormal, r, row.normal);
        est.SetCell(est::kSpiral, r, row.spiral);
    }
    return est;
}

TEST(Alignment, AnswersAtProgressivasAlongTheStations) {
    const Alignment a = Alignment::FromStations(SmallStations());
    ASSERT_EQ(a.ElementCount(), 4);
    struct Case {
        long double p;
        bool found;
        long double n, e, bearing, tol;
    };
    // Halfway round the arc, 100·π/4 = 78.539816 m past the PC, the radial has turned
    // 45° from 270° to 315°: N = 1000 + 100 cos 45°, E = 2000 - 100 sin 45°, travelling
    // on 45°.
    // Spiral middle: 40 m past the TS, (1100 - y40, 2100 + x40), bearing 90° + 5.72958°,
    // to the table's rounding.
    const std::vector<Case> cases = {
        {-0.001L, false, 0, 0, 0, 0},
        {-0.0004L, true, 899.9996L, 1900, 0, 1e-9},
        {50, true, 950, 1900, 0, 1e-9},
        {100, true, 1000, 1900, 0, 1e-9},
        {178.539816L, true, 1000 + 70.7106781L, 2000 - 70.7106781L, 45, 1e-6},
        {307.07963L, true, 1100, 2050, 90, 1e-9},
        {397.07963L, true, 1100 - kY40, 2100 + kX40, 95.729577951L, 2e-5},
        {437.07963L, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto p = a.At(c.p);
        ASSERT_EQ(p.has_value(), c.found) << static_cast<double>(c.p);
        if (!p) continue;
        ExpectPoint(p->at, c.n, c.e, c.tol, std::to_string(static_cast<double>(c.p)));
        EXPECT_NEAR(static_cast<double>(AngleGap(p->bearing, c.bearing)), 0.0, 1e-3) << static_cast<double>(c.p);
    }
}

TEST(Alignment, ElementsJoinAtTheStations) {
    const StringGrid est = SmallStations();
    const Alignment a = Alignment::FromStations(est);
    for (int i = 0; i + 1 < a.ElementCount(); ++i) {
        const PathElement& here = *a.Element(i);
        const PathElement& next = *a.Element(i + 1);
        const long double length = a.StartOf(i + 1) - a.StartOf(i);
        // Each element ends on the next station and leaves it on the bearing it arrived
        // on, to the table's 5 decimals.
        ExpectPoint(here.PointAt(length), next.PointAt(0).N, next.PointAt(0).E, 1e-5, "joint " + std::to_string(i));
        EXPECT_NEAR(static_cast<double>(AngleGap(here.BearingAt(length), next.BearingAt(0))), 0.0, 1e-3)
            << "joint " << i;
    }
    // The spiral stretch ends exactly on its last station, whatever the rounding.
    ExpectPoint(a.Element(3)->PointAt(80), 1089.45462L, 2178.72945L, 1e-9, "spiral end");
}

TEST(Alignment, UnreadableStationLeavesAGapAndAnInsertedStationSplitsItsStretch) {
    StringGrid est = SmallStations();
    est.SetCell(est::kNorte, 2, "x");
    const Alignment gap = Alignment::FromStations(est);
    EXPECT_TRUE(gap.At(50) == std::nullopt);      // tangent into the bad station
    EXPECT_TRUE(gap.At(150) == std::nullopt);     // arc out of it
    EXPECT_TRUE(gap.At(307.07963L).has_value());  // the tangent after is whole

    // A station at 307.07963 on the tangent east, and one inside the arc: the split
    // alignment answers as one read from the new table.
    est = SmallStations();
    Alignment split = Alignment::FromStations(est);
    auto insert = [&](int row, const char* prog, const char* n, const char* e, const char* radius, const char* normal) {
        est.InsertRow(row);
        est.SetCell(est::kProgressiva, row, prog);
        est.SetCell(est::kNorte, row, n);
        est.SetCell(est::kEste, row, e);
        est.SetCell(est::kRadius, row, radius);
        est.SetCell(est::kNormal, row, normal);
        split.StationInserted(est, row);
    };
    insert(4, "307.07963", "1100.00000", "2050.00000", "0", "180.00000");
    insert(3, "178.53982", "1070.71068", "1929.28932", "100", "135.00000");
    const Alignment read = Alignment::FromStations(est);
    ASSERT_EQ(split.ElementCount(), read.ElementCount());
    for (long double p : {10.0L, 120.0L, 178.53982L, 200.0L, 300.0L, 320.0L, 400.0L}) {
        const auto x = split.At(p), y = read.At(p);
        ASSERT_TRUE(x && y) << static_cast<double>(p);
        EXPECT_EQ(x->at.N, y->at.N) << static_cast<double>(p);
        EXPECT_EQ(x->at.E, y->at.E) << static_cast<double>(p);
        EXPECT_EQ(x->normal, y->normal) << static_cast<double>(p);
    }
}

TEST(Alignment, StationsInsertedInAnyOrderSplitAsTheTableReadAnew) {
    // A straight northwards, a station every 20 m from 0 to 800 (N = 1000 + p): each
    // element is told apart by its start. Stations go in at odd ten-metre marks in
    // an order that runs forward, jumps both ways, goes in twice beside one spot
    // and, at 20 insertions over 40 elements, fills the free slots kept for them
    // and needs more.
    std::vector<int> progs;
    for (int p = 0; p <= 800; p += 20) progs.push_back(p);
    StringGrid est(static_cast<int>(progs.size()) + 1, 24);
    auto fill = [&est](int row, int p) {
        est.SetCell(est::kProgressiva, row, std::to_string(p) + ".000");
        est.SetCell(est::kNorte, row, std::to_string(1000 + p) + ".00000");
        est.SetCell(est::kEste, row, "2000.00000");
        est.SetCell(est::kRadius, row, "0");
        est.SetCell(est::kNormal, row, "90.00000");
    };
    for (int r = 1; r <= static_cast<int>(progs.size()); ++r) fill(r, progs[static_cast<size_t>(r - 1)]);
    Alignment split = Alignment::FromStations(est);
    const std::vector<int> inserted = {410, 430, 450, 390, 370, 10,  790, 30, 50,  70,
                                       770, 470, 490, 350, 330, 110, 130, 90, 510, 150};
    for (int p : inserted) {
        const auto at = std::lower_bound(progs.begin(), progs.end(), p);
        const int row = static_cast<int>(at - progs.begin()) + 1;
        progs.insert(at, p);
        est.InsertRow(row);
        fill(row, p);
        split.StationInserted(est, row);
        ASSERT_EQ(split.ElementCount(), static_cast<int>(progs.size()) - 1) << p;
    }
    // Every element starts at its station and runs to the next; the ends of the road.
    for (int i = 0; i < split.ElementCount(); ++i) {
        const auto i_ = static_cast<size_t>(i);
        EXPECT_EQ(split.StartOf(i), progs[i_]) << i;
        ASSERT_TRUE(split.Element(i)) << i;
        EXPECT_EQ(split.Element(i)->PointAt(0).N, 1000 + progs[i_]) << i;
        EXPECT_EQ(split.Element(i)->Length(), progs[i_ + 1] - progs[i_]) << i;
    }
    // A progressiva is found on the element of its stretch: 5 m past each station,
    // and half a millimetre short of one still on it.
    for (int i = 0; i < split.ElementCount(); ++i) {
        const long double p = progs[static_cast<size_t>(i)];
        EXPECT_EQ(split.ElementIndexAt(p + 5), i) << i;
        EXPECT_EQ(split.ElementIndexAt(p - 0.0004L), i) << i;
    }
    EXPECT_EQ(split.ElementIndexAt(800), -1);
}

// Two stations 1000 / 2000 and 1000 / 2000 + chord, the first with `radius`.
StringGrid ChordRow(long double chord, const char* radius, const char* length) {
    StringGrid est(3, 24);
    est.SetCell(3, 1, "0.000");
    est.SetCell(4, 1, "1000.00000");
    est.SetCell(5, 1, "2000.00000");
    est.SetCell(15, 1, radius);
    est.SetCell(3, 2, length);
    est.SetCell(4, 2, "1000.00000");
    est.SetCell(5, 2, std::to_string(static_cast<double>(2000 + chord)));
    est.SetCell(15, 2, "0");
    return est;
}

TEST(Alignment, ARowWhoseChordDoesNotFitItsArcIsAGapThatSaysSo) {
    struct Case {
        long double chord;
        const char* radius;
        const char* why;  // empty: an arc
        long double bulge;
    };
    // A chord c on radius R bulges by tan(−θ/4), θ = 2·arcsin(c/2R); with s = c/2R,
    // tan(arcsin(s)/2) = s / (1 + √(1 − s²)). A chord of exactly 2R is a half circle,
    // bulge ∓1.
    const long double s = 0.9L;
    const std::vector<Case> cases = {
        {150, "50", "Uma corda de 150 m não cabe num arco de raio 50 m.", 0},
        {150, "-50", "Uma corda de 150 m não cabe num arco de raio -50 m.", 0},
        {150.5L, "75", "Uma corda de 150.5 m não cabe num arco de raio 75 m.", 0},
        {100, "50", "", -1},
        {100, "-50", "", 1},
        {90, "50", "", -s / (1 + std::sqrt(1 - s * s))},
        {90, "0", "", 0},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(static_cast<double>(c.chord)) + " on " + c.radius;
        const Alignment a = Alignment::FromStations(ChordRow(c.chord, c.radius, "100.000"));
        ASSERT_EQ(a.ElementCount(), 1) << what;
        ASSERT_EQ(a.Element(0).has_value(), std::string(c.why).empty()) << what;
        if (!a.Element(0)) {
            EXPECT_EQ(a.GapReason(0), c.why) << what;
            EXPECT_TRUE(a.At(0) == std::nullopt) << what;
            EXPECT_TRUE(a.At(50) == std::nullopt) << what;
            continue;
        }
        EXPECT_NEAR(static_cast<double>(a.Element(0)->Bulge()), static_cast<double>(c.bulge), 1e-15) << what;
        ExpectPoint(a.At(0)->at, 1000, 2000, 1e-9, what);
    }
}

TEST(PathElement, AHalfCircleAnswersItsCentreAngleAndCrossings) {
    // Right turn, R = 50, chord 100 east from (1000, 2000): the centre is the chord's
    // middle (1000, 2050); the arc leaves northwards and passes over (1050, 2050) after
    // a quarter, 50·π/2 = 78.539816 m; central angle π.
    const Alignment a = Alignment::FromStations(ChordRow(100, "50", "157.080"));
    const PathElement& arc = *a.Element(0);
    ExpectPoint(arc.Centre(), 1000, 2050, 1e-12, "centre");
    EXPECT_NEAR(static_cast<double>(arc.CentralAngle()), static_cast<double>(kPi), 1e-15);
    ExpectPoint(arc.PointAt(50 * kPi / 2), 1050, 2050, 1e-12, "top");
    struct Case {
        const char* what;
        PlanPoint a, b;
        bool meets;
        long double n, e;
    };
    // The line E = 2050 meets the circle at N 1000 ± 50: the arc holds only the top.
    // The line N = 1030 meets it at E 2050 ± 40 (a 3-4-5 triangle): the arc reaches
    // E 2010 first. The line N = 990 runs below the half circle; N = 1060 above it.
    const std::vector<Case> cases = {
        {"E 2050", {0, 2050}, {1, 2050}, true, 1050, 2050},
        {"N 1030", {1030, 0}, {1030, 1}, true, 1030, 2010},
        {"N 1030 backwards", {1030, 5000}, {1030, 4000}, true, 1030, 2010},
        {"N 990", {990, 0}, {990, 1}, false, 0, 0},
        {"N 1060", {1060, 0}, {1060, 1}, false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<PlanPoint> x = arc.CrossingWithLine(c.a, c.b);
        ASSERT_EQ(x.has_value(), c.meets) << c.what;
        if (x) ExpectPoint(*x, c.n, c.e, 1e-9, c.what);
    }
    // A straight is met within its ends: the 3-4-5 tangent from (100, 200) to (130, 240)
    // crosses N = 115 at its middle, E 220; N = 140 lies past its end.
    const PathElement t = PathElement::Tangent({100, 200}, {130, 240});
    ExpectPoint(*t.CrossingWithLine({115, 0}, {115, 1}), 115, 220, 1e-12, "tangent");
    EXPECT_FALSE(t.CrossingWithLine({140, 0}, {140, 1}).has_value());
}

TEST(PathElement, ChordsOfASpiralBulgeOnItsCurvatureAtItsStation) {
    // The spiral stretch of the small table leaves its TS straight: its chords are
    // straight. A stretch of the same table leaving on R = 100 (a CS) and turning
    // right bulges a 1 m chord by −s / (1 + √(1 − s²)), s = 1 / 200.
    const Alignment a = Alignment::FromStations(SmallStations());
    EXPECT_EQ(*a.Element(3)->ChordBulge(1), 0);
    const PathElement cs = PathElement::Clothoid({0, 0}, 90, 1 / 100.0L, -1 / 8000.0L, 80);
    const long double s = 1 / 200.0L;
    EXPECT_NEAR(static_cast<double>(*cs.ChordBulge(1)), static_cast<double>(-s / (1 + std::sqrt(1 - s * s))), 1e-15);
    // Turning left the bulge changes sign; a chord longer than the diameter has none.
    const PathElement left = PathElement::Clothoid({0, 0}, 90, -1 / 100.0L, 1 / 8000.0L, 80);
    EXPECT_NEAR(static_cast<double>(*left.ChordBulge(1)), static_cast<double>(s / (1 + std::sqrt(1 - s * s))), 1e-15);
    EXPECT_FALSE(cs.ChordBulge(201).has_value());
}

}  // namespace
}  // namespace vialtrix
