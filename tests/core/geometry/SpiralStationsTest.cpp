// Stationing of the clothoid curve types, end to end through the stationing: every
// station and key point of the curve is checked against the curvature-walk oracle
// (position, normal square to the walked heading, radius of curvature), the key
// points carry their labels, the stations lie on whole multiples of the interval and
// none lands within a millimetre of a key point.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/common/TestUi.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/geometry/SpiralStations.h"
#include "core/geometry/StationGenerators.h"
#include "core/geometry/Stationing.h"
#include "core/project/Project.h"
#include "support/CurvatureWalk.h"

namespace vialtrix {
namespace {

using test::PathPiece;

constexpr long double kPi = std::numbers::pi_v<long double>;

double D(long double x) { return static_cast<double>(x); }
long double Num(const StringGrid& g, int col, int row) { return StrToFloatDot(g.Cell(col, row)); }
long double Rad(long double deg) { return deg * kPi / 180; }

// A curve at PIH P2 of the alignment P1 -> P2 -> P3, P1 700 m back along the back
// tangent, P3 700 m on along the forward one.
struct CurveCase {
    std::string name;
    const char* type;
    std::vector<std::string> parameters;  // pihgrid columns 11, 12, ...
    long double azimuthIn, deflection;
    PlanPoint pih;
    std::vector<PathPiece> pieces;              // the curve as its curvature, from its first key point
    std::vector<std::pair<const char*, long double>> keys;  // label and length from the first key point
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.name; }

Project AlignmentWith(const CurveCase& c) {
    Project p;
    p.settings.incremento = "20";
    p.settings.estinicio = "0";
    p.settings.cbinter = false;
    p.settings.checkperfgeo = false;
    const long double azOut = NormalizeDegrees(c.azimuthIn + c.deflection);
    const PlanPoint pts[] = {PointAlong(c.pih.N, c.pih.E, -700, c.azimuthIn), c.pih,
                             PointAlong(c.pih.N, c.pih.E, 700, azOut)};
    StringGrid& g = p.pihgrid;
    g.SetRowCount(4);
    for (int r = 1; r <= 3; ++r) {
        g.SetCell(0, r, std::to_string(r));
        g.SetCell(1, r, "P" + std::to_string(r));
        g.SetCell(3, r, FormatFixed(pts[r - 1].N, 18, 9));
        g.SetCell(4, r, FormatFixed(pts[r - 1].E, 18, 9));
    }
    g.SetCell(10, 2, c.type);
    for (size_t i = 0; i < c.parameters.size(); ++i) g.SetCell(11 + static_cast<int>(i), 2, c.parameters[i]);
    return p;
}

// Signed curvature at s metres along the pieces.
long double CurvatureAt(const std::vector<PathPiece>& pieces, long double s) {
    for (const PathPiece& p : pieces) {
        if (s <= p.length) return p.curvatureStart + (p.curvatureEnd - p.curvatureStart) * s / p.length;
        s -= p.length;
    }
    return 0;
}

bool IsSpiralPiece(const std::vector<PathPiece>& pieces, long double s) {
    for (const PathPiece& p : pieces) {
        if (s < p.length) return p.curvatureStart != p.curvatureEnd;
        s -= p.length;
    }
    return false;
}

class SpiralStationing : public ::testing::TestWithParam<CurveCase> {};

TEST_P(SpiralStationing, StationsFollowTheCurvature) {
    const CurveCase& c = GetParam();
    Project p = AlignmentWith(c);
    TestUi ui;
    ASSERT_TRUE(CalculateStationing(p, ui)) << (ui.Log().Lines().empty() ? "" : ui.Log().Lines().front());
    const StringGrid& est = p.estgrid;
    std::vector<int> rows;
    for (int r = 1; r < est.RowCount(); ++r)
        if (est.Cell(19, r) == "2") rows.push_back(r);
    ASSERT_FALSE(rows.empty());
    // The first key point: where the walk starts, on the back tangent 700 - T from P1.
    const int first = rows.front();
    const test::PathState start{Num(est, 4, first), Num(est, 5, first), c.azimuthIn};
    const long double firstProgressiva =
        Distance2D(Num(p.pihgrid, 3, 1), Num(p.pihgrid, 4, 1), start.n, start.e);
    std::vector<std::string> labels;
    std::vector<long double> keyProgressivas;
    for (int r : rows) {
        const std::string label = est.Cell(2, r);
        long double s = Num(est, 3, r) - firstProgressiva;
        if (!label.empty()) {
            labels.push_back(label);
            ASSERT_LE(labels.size(), c.keys.size()) << label;
            s = c.keys[labels.size() - 1].second;  // exact length of the key point
            keyProgressivas.push_back(Num(est, 3, r));
        } else {
            EXPECT_EQ(std::fmod(Num(est, 3, r), 20.0L), 0) << "row " << r;
        }
        const auto walked = test::WalkPath(start, c.pieces, s);
        EXPECT_NEAR(D(Num(est, 4, r)), D(walked.n), 1e-3) << label << " row " << r;
        EXPECT_NEAR(D(Num(est, 5, r)), D(walked.e), 1e-3) << label << " row " << r;
        // The truncated series shift the key points by fractions of a millimetre, which
        // turns an arc's radial normals, and moves the oval's CO, by as much.
        EXPECT_LT(D(test::AzimuthGap(Num(est, 18, r), walked.azimuth + 90)), 1e-4) << label << " row " << r;
        if (label.empty() && IsSpiralPiece(c.pieces, s)) {
            // 5e-8 /m is a shift of well under a millimetre along these spirals.
            EXPECT_NEAR(D(1 / Num(est, 15, r)), D(std::fabs(CurvatureAt(c.pieces, s))), 5e-8) << "row " << r;
        }
    }
    std::vector<std::string> expected;
    for (const auto& k : c.keys) expected.push_back(k.first);
    EXPECT_EQ(labels, expected);
    for (int r : rows)
        for (long double k : keyProgressivas)
            if (est.Cell(2, r).empty()) {
                EXPECT_GT(D(std::fabs(Num(est, 3, r) - k)), 1e-3) << "row " << r;
            }
}

// The oval of the solver test: from its TS heading north, walked by its curvature;
// its PIH is where the walked tangents meet.
CurveCase OvalCase(long double side) {
    const std::vector<PathPiece> pieces = {test::Spiral(64, 0, side * 400), test::Arc(80, side * 400),
                                           test::Spiral(56.25, side * 400, side * 200), test::Arc(50, side * 200),
                                           test::Spiral(72, side * 200, 0)};
    const test::PathState ts{1000, 2000, 0};
    const auto end = test::WalkPath(ts, pieces);
    // The forward line through `end` meets the north line through TS at E = 2000.
    const long double b = Rad(end.azimuth);
    const long double u = (end.e - 2000) / std::sin(b);
    const PlanPoint pih{end.n - u * std::cos(b), 2000};
    return {side > 0 ? "OvalRight" : "OvalLeft", "Clotóide Oval",
            {FormatFixed(pih.N - 1000, 18, 9), "160", "400", "150", "200", "120"}, 0, end.azimuth, pih, pieces,
            {{"TS", 0}, {"SC", 64}, {"CO", 144}, {"OC", 200.25}, {"CS", 250.25}, {"ST", 322.25}}};
}

std::vector<CurveCase> Cases() {
    const long double a40 = Rad(40), a30 = Rad(30), a18 = Rad(18);
    const long double arc = 300 * (a40 - 40.0L / 600 - 80.0L / 600);            // transition 40/80 at R 300
    const long double loop = 150 * (2 * kPi - a40 - 60.0L / 300 - 90.0L / 300);  // inverse 60/90 at R 150
    const long double circ = 300 * (a40 - 60.0L / 600);                         // circular-spiral, Ls 60
    const long double rss = 160 / (2 * a30);                                    // spiral-spiral 60/100
    const long double r18 = 90 / (2 * a18);                                     // single spiral Ls 90
    return {
        {"Transition", "Curva de Transição", {"300", "40", "80"}, 0, 40, {0, 0},
         {test::Spiral(40, 0, 300), test::Arc(arc, 300), test::Spiral(80, 300, 0)},
         {{"TS", 0}, {"SC", 40}, {"CS", 40 + arc}, {"ST", 120 + arc}}},
        {"TransitionLeft", "Curva de Transição", {"300", "80", "40"}, 120, -40, {500, 300},
         {test::Spiral(80, 0, -300), test::Arc(arc, -300), test::Spiral(40, -300, 0)},
         {{"TS", 0}, {"SC", 80}, {"CS", 80 + arc}, {"ST", 120 + arc}}},
        {"InverseTransition", "Curva de Transição Inversa", {"150", "60", "90"}, 10, 40, {0, 0},
         {test::Spiral(60, 0, -150), test::Arc(loop, -150), test::Spiral(90, -150, 0)},
         {{"TS", 0}, {"SC", 60}, {"CS", 60 + loop}, {"ST", 150 + loop}}},
        {"CircularSpiral", "Curva Circular-Espiral", {"300", "0", "60"}, 350, 40, {0, 0},
         {test::Arc(circ, 300), test::Spiral(60, 300, 0)}, {{"PC", 0}, {"CS", circ}, {"ST", circ + 60}}},
        {"SpiralSpiral", "Curva Espiral-Espiral", {"60", "100"}, 200, -30, {0, 0},
         {test::Spiral(60, 0, -rss), test::Spiral(100, -rss, 0)}, {{"TS", 0}, {"SS", 60}, {"ST", 160}}},
        {"EntrySpiral", "Espiral de Entrada", {"90"}, 45, 18, {0, 0}, {test::Spiral(90, 0, r18)},
         {{"TS", 0}, {"ST", 90}}},
        {"ExitSpiral", "Espiral de Saida", {"90"}, 45, -18, {0, 0}, {test::Spiral(90, -r18, 0)},
         {{"TS", 0}, {"ST", 90}}},
        OvalCase(1),
        OvalCase(-1),
    };
}

INSTANTIATE_TEST_SUITE_P(Types, SpiralStationing, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// A spiral that starts exactly on a multiple of the interval: no station repeats its
// start (where the chord angle would be 0/0) and every cell is a number.
TEST(SpiralStations, StartOnAMultipleAddsNoStation) {
    StringGrid getc(1, 10, 0);
    getc.SetCell(kGetcProgressiva, 0, "100.000");
    getc.SetCell(kGetcNorte, 0, "0.00000");
    getc.SetCell(kGetcEste, 0, "0.00000");
    TransitionElements t;
    t.CircularAngle = 10;
    t.Radius = 300;
    t.Entry = {60, 0, 0, 0, 0, 0};
    const long double end = StationsOnSpiral(getc, "n", t, 100, 20, 0, 2);
    EXPECT_EQ(end, 160);
    ASSERT_EQ(getc.RowCount(), 4);  // TS, 120, 140, the end
    EXPECT_EQ(getc.Cell(kGetcLabel, 0), "TS");
    EXPECT_EQ(getc.Cell(kGetcProgressiva, 1), "120.000");
    EXPECT_EQ(getc.Cell(kGetcLabel, 3), "ST");
    for (int r = 0; r < getc.RowCount(); ++r)
        for (int c : {0, 1, 2, 5, 6}) {
            long double v = 0;
            EXPECT_TRUE(TryStrToFloatDot(getc.Cell(c, r), v) && std::isfinite(v)) << r << "," << c;
        }
    EXPECT_EQ(StationsOnSpiral(getc, "x", t, 100, 20, 0, 2), 0);
    EXPECT_EQ(getc.RowCount(), 4);
}

}  // namespace
}  // namespace vialtrix
