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
#include "core/geometry/alignment/Alignment.h"
#include "core/geometry/stationing/SpiralStations.h"
#include "core/commands/stationing/StationLookups.h"
#include "core/geometry/stationing/StationGenerators.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "support/CurvatureWalk.h"
#include "support/SpiralCurveFixtures.h"

namespace vialtrix {
namespace {

using test::CurveCase;
using test::PathPiece;

double D(long double x) { return static_cast<double>(x); }
long double Num(const StringGrid& g, int col, int row) { return StrToFloatDot(g.Cell(col, row)); }

class SpiralStationing : public ::testing::TestWithParam<CurveCase> {};

TEST_P(SpiralStationing, StationsFollowTheCurvature) {
    const CurveCase& c = GetParam();
    Project p = test::AlignmentWith(c);
    TestUi ui;
    ASSERT_TRUE(CalculateStationing(p, ui)) << (ui.Log().Lines().empty() ? "" : ui.Log().Lines().front());
    const StringGrid& est = p.estgrid;
    std::vector<int> rows;
    for (int r = 1; r < est.RowCount(); ++r)
        if (est.Cell(est::kPihIndex, r) == "2") rows.push_back(r);
    ASSERT_FALSE(rows.empty());
    // The first key point: where the walk starts, on the back tangent 700 - T from P1.
    const int first = rows.front();
    const test::PathState start{Num(est, 4, first), Num(est, 5, first), c.azimuthIn};
    const long double firstProgressiva =
        Distance2D(Num(p.pihgrid, pih::kNorte, 1), Num(p.pihgrid, pih::kEste, 1), start.n, start.e);
    std::vector<std::string> labels;
    std::vector<long double> keyProgressivas;
    for (int r : rows) {
        const std::string label = est.Cell(est::kDescription, r);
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
        if (label.empty() && test::IsSpiralPiece(c.pieces, s)) {
            // 5e-8 /m is a shift of well under a millimetre along these spirals.
            EXPECT_NEAR(D(1 / Num(est, 15, r)), D(std::fabs(test::CurvatureAt(c.pieces, s))), 5e-8) << "row " << r;
        }
    }
    std::vector<std::string> expected;
    for (const auto& k : c.keys) expected.push_back(k.first);
    EXPECT_EQ(labels, expected);
    for (int r : rows)
        for (long double k : keyProgressivas)
            if (est.Cell(est::kDescription, r).empty()) {
                EXPECT_GT(D(std::fabs(Num(est, 3, r) - k)), 1e-3) << "row " << r;
            }
}

INSTANTIATE_TEST_SUITE_P(Types, SpiralStationing, ::testing::ValuesIn(test::SpiralCurveCases()),
                         [](const auto& info) { return info.param.name; });

// The curve's first key row, where the oracle's walk starts, and its exact progressiva.
struct CurveStart {
    int row = 0;
    test::PathState state;
    long double progressiva = 0;
};

CurveStart FirstKeyRow(const Project& p, const CurveCase& c) {
    const StringGrid& est = p.estgrid;
    for (int r = 1; r < est.RowCount(); ++r)
        if (est.Cell(est::kPihIndex, r) == "2") {
            const test::PathState start{Num(est, 4, r), Num(est, 5, r), c.azimuthIn};
            return {r, start,
                    Distance2D(Num(p.pihgrid, pih::kNorte, 1), Num(p.pihgrid, pih::kEste, 1), start.n, start.e)};
        }
    return {};
}

// Points looked up between the stations lie on the curve: on its spirals too, with
// the curve's own turn, within a millimetre (the stations' progressivas are kept to
// half of one).
TEST_P(SpiralStationing, LookupsBetweenStationsLieOnTheCurve) {
    const CurveCase& c = GetParam();
    Project p = test::AlignmentWith(c);
    TestUi ui;
    ASSERT_TRUE(CalculateStationing(p, ui));
    const CurveStart start = FirstKeyRow(p, c);
    ASSERT_GT(start.row, 0);
    const long double length = test::PathLength(c.pieces);
    for (long double s = 0.35L; s < length; s += 3.7L) {
        const tPonto q = PointAtProgressiva(p, "", false, start.progressiva + s);
        const auto walked = test::WalkPath(start.state, c.pieces, s);
        EXPECT_NEAR(D(q.Y), D(walked.n), 1e-3) << "s " << D(s);
        EXPECT_NEAR(D(q.X), D(walked.e), 1e-3) << "s " << D(s);
    }
}

// A transition curve R 200, Ls 80, 40 degrees; a station inserted 40 m past the TS.
// theta = 40^2 / (2 * 200 * 80) = 0.05 rad = 2.864789 deg;
//   X = 40 (1 - 0.05^2/10 + 0.05^4/216) = 39.990001
//   Y = 40 (0.05/3 - 0.05^3/42)         = 0.666548
// It lies X along the back tangent (north) from the TS and Y across it to the side of
// the turn, with the radius R Ls / l = 400 and the normal 90 + side * theta.
TEST(SpiralStations, StationInsertedOnAnEntrySpiralLiesOnTheClothoid) {
    for (long double side : {1.0L, -1.0L}) {
        const CurveCase c{"", "Curva de Transição", {"200", "80", "80"}, 0, side * 40, {0, 0}, {}, {}};
        Project p = test::AlignmentWith(c);
        TestUi ui;
        ASSERT_TRUE(CalculateStationing(p, ui));
        const CurveStart start = FirstKeyRow(p, c);
        ASSERT_EQ(p.estgrid.Cell(est::kDescription, start.row), "TS");
        const long double ts = Num(p.estgrid, est::kProgressiva, start.row);
        const tPonto q = PointAtProgressiva(p, "PCV", true, ts + 40);
        EXPECT_NEAR(D(q.Y), D(start.state.n + 39.990001L), 1e-3) << D(side);
        EXPECT_NEAR(D(q.X), D(start.state.e + side * 0.666548L), 1e-3) << D(side);
        int row = 0;
        for (int r = 1; r < p.estgrid.RowCount(); ++r)
            if (p.estgrid.Cell(est::kDescription, r) == "PCV") row = r;
        ASSERT_GT(row, 0);
        EXPECT_NEAR(D(Num(p.estgrid, est::kRadius, row)), 400, 0.01);
        EXPECT_NEAR(D(Num(p.estgrid, est::kNormal, row)), D(NormalizeDegrees(90 + side * 2.864789L)), 1e-4);
        EXPECT_EQ(p.estgrid.Cell(est::kSpiral, row), "rv");
        // A second lookup past the inserted station stays on the spiral: 60 m past the
        // TS, theta = 3600 / 32000 = 0.1125, Y = 60 (0.1125/3 - 0.1125^3/42) = 2.247966.
        const tPonto r = PointAtProgressiva(p, "", false, ts + 60);
        EXPECT_NEAR(D(r.X), D(start.state.e + side * 2.247966L), 1e-3) << D(side);
    }
}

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
    EXPECT_EQ(getc.Cell(kGetcRadius, 0), "1000000");
    EXPECT_EQ(getc.Cell(kGetcRadius, 3), "0");
    EXPECT_EQ(getc.Cell(kGetcRadius, 1), "900");  // R Ls / l = 300 * 60 / 20
    EXPECT_EQ(getc.Cell(kGetcProgressiva, 1), "120.000");
    EXPECT_EQ(getc.Cell(kGetcLabel, 3), "ST");
    for (int r = 0; r < getc.RowCount(); ++r)
        for (int c : {kGetcProgressiva, kGetcNorte, kGetcEste, kGetcRadius, kGetcNormal}) {
            long double v = 0;
            EXPECT_TRUE(TryStrToFloatDot(getc.Cell(c, r), v) && std::isfinite(v)) << r << "," << c;
        }
    EXPECT_EQ(StationsOnSpiral(getc, "x", t, 100, 20, 0, 2), 0);
    EXPECT_EQ(getc.RowCount(), 4);
}

// The alignment read from the stations after the stationing gives the lookups'
// points to the last bit, and stays so when a station inserted on the spiral splits
// its stretch.
TEST(SpiralStations, AlignmentOfTheStationsAnswersAsTheLookups) {
    for (long double side : {1.0L, -1.0L}) {
        const CurveCase c{"", "Curva de Transição", {"200", "80", "80"}, 0, side * 40, {0, 0}, {}, {}};
        Project p = test::AlignmentWith(c);
        TestUi ui;
        ASSERT_TRUE(CalculateStationing(p, ui));
        Alignment alignment = Alignment::FromStations(p.estgrid);
        ASSERT_FALSE(alignment.Empty());
        auto expectSame = [&p, &alignment](const char* when) {
            const long double last = Num(p.estgrid, est::kProgressiva, p.estgrid.RowCount() - 1);
            for (long double at = -1.3L; at < last + 5; at += 2.9L) {
                const tPonto q = PointAtProgressiva(p, "", false, at);
                const auto a = alignment.At(at);
                ASSERT_EQ(a.has_value(), q.Rotulo != "Não Calculado") << when << " at " << D(at);
                if (!a) continue;
                EXPECT_EQ(a->at.E, q.X) << when << " at " << D(at);
                EXPECT_EQ(a->at.N, q.Y) << when << " at " << D(at);
            }
        };
        expectSame("after the stationing");
        const CurveStart start = FirstKeyRow(p, c);
        PointAtProgressiva(p, "PCV", true, Num(p.estgrid, est::kProgressiva, start.row) + 40);
        int inserted = 0;
        for (int r = 1; r < p.estgrid.RowCount(); ++r)
            if (p.estgrid.Cell(est::kDescription, r) == "PCV") inserted = r;
        ASSERT_GT(inserted, 0);
        alignment.StationInserted(p.estgrid, inserted);
        expectSame("after an inserted station");
        // The project's own alignment, read after the stationing and split by the
        // inserted station, answers as the whole table read anew.
        const Alignment read = Alignment::FromStations(p.estgrid);
        for (long double at = 0; at < Num(p.estgrid, est::kProgressiva, p.estgrid.RowCount() - 1); at += 7.3L) {
            const auto held = p.alignment().At(at), fresh = read.At(at);
            ASSERT_EQ(held.has_value(), fresh.has_value()) << D(at);
            if (held) {
                EXPECT_EQ(held->at.E, fresh->at.E) << D(at);
                EXPECT_EQ(held->at.N, fresh->at.N) << D(at);
            }
        }
    }
}

}  // namespace
}  // namespace vialtrix
