// The spiral curve table and the per-metre stationing, on alignments stationed end
// to end: every per-metre point lies on the curve (curvature-walk oracle), each row's
// closing point is the next station exactly, and the walks stay within the table
// when labels are merged or missing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/common/TestUi.h"
#include "core/commands/stationing/StationingFollowUps.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "support/CurvatureWalk.h"
#include "support/SpiralCurveFixtures.h"

namespace vialtrix {
namespace {

using test::CurveCase;

double D(long double x) { return static_cast<double>(x); }
long double Num(const StringGrid& g, int col, int row) { return StrToFloatDot(g.Cell(col, row)); }

Project Stationed(const CurveCase& c) {
    Project p = test::AlignmentWith(c);
    TestUi ui;
    EXPECT_TRUE(CalculateStationing(p, ui));
    return p;
}

int RowLabelled(const StringGrid& est, const char* label) {
    for (int r = 1; r < est.RowCount(); ++r)
        if (est.Cell(est::kDescription, r) == label) return r;
    return 0;
}

class MetreStationingOfType : public ::testing::TestWithParam<CurveCase> {};

TEST_P(MetreStationingOfType, PointsLieOnTheCurveAndCloseOnTheNextStation) {
    const CurveCase& c = GetParam();
    const Project p = Stationed(c);
    const StringGrid& est = p.estgrid;
    ASSERT_EQ(p.SpiralCurves.size(), 1u);
    ASSERT_EQ(p.MetreStationing.size(), static_cast<size_t>(est.RowCount()));
    int first = 0;
    for (int r = 1; r < est.RowCount() && !first; ++r)
        if (est.Cell(est::kPihIndex, r) == "2") first = r;
    ASSERT_GT(first, 0);
    const test::PathState start{Num(est, 4, first), Num(est, 5, first), c.azimuthIn};
    const long double firstProgressiva =
        Distance2D(Num(p.pihgrid, pih::kNorte, 1), Num(p.pihgrid, pih::kEste, 1), start.n, start.e);
    // The curve's first spiral begins at its TS; on a circular-spiral curve at its CS.
    const TMatrizPtsEspiral& e = p.SpiralCurves[0];
    const int firstSpiral = std::string(c.type) == "Curva Circular-Espiral" ? RowLabelled(est, "CS") : first;
    EXPECT_EQ(e.Progressiva, Num(est, 3, firstSpiral));
    EXPECT_EQ(e.NorteTS, Num(est, 4, firstSpiral));
    EXPECT_TRUE(e.SemMetros);
    size_t key = 0;
    int spiralRows = 0;
    for (int r = 1; r < est.RowCount(); ++r) {
        const TEstaqueamentoMetro& m = p.MetreStationing[static_cast<size_t>(r - 1)];
        EXPECT_EQ(m.Progressiva, Num(est, 3, r));
        EXPECT_EQ(m.Norte, Num(est, 4, r));
        EXPECT_EQ(m.Este, Num(est, 5, r));
        const bool onCurve = est.Cell(est::kPihIndex, r) == "2";
        long double s = Num(est, 3, r) - firstProgressiva;
        if (onCurve && !est.Cell(est::kDescription, r).empty()) s = c.keys[key++].second;
        const bool spiral = onCurve && test::IsSpiralPiece(c.pieces, s);
        EXPECT_EQ(m.Deflexao != 0, spiral) << "row " << r;
        if (!spiral) {
            EXPECT_TRUE(m.Pontos.empty()) << "row " << r;
            continue;
        }
        ++spiralRows;
        EXPECT_NEAR(D(m.Deflexao), D(c.deflection), 1e-9);
        // Whole metres after the station and before the next, then the next station.
        const long double P = Num(est, 3, r), Pn = Num(est, 3, r + 1);
        ASSERT_EQ(m.Pontos.size(), static_cast<size_t>(std::ceil(Pn) - std::floor(P))) << "row " << r;
        for (size_t i = 0; i + 1 < m.Pontos.size(); ++i) {
            const long double metre = std::floor(P) + 1 + static_cast<long double>(i);
            const auto walked = test::WalkPath(start, c.pieces, metre - firstProgressiva);
            EXPECT_NEAR(D(m.Pontos[i].Norte), D(walked.n), 1e-3) << "row " << r << " metre " << D(metre);
            EXPECT_NEAR(D(m.Pontos[i].Este), D(walked.e), 1e-3) << "row " << r << " metre " << D(metre);
        }
        EXPECT_EQ(m.Pontos.back().Norte, Num(est, 4, r + 1));
        EXPECT_EQ(m.Pontos.back().Este, Num(est, 5, r + 1));
        EXPECT_EQ(m.Pontos.back().Azimute, Num(est, 18, r + 1));
    }
    EXPECT_GT(spiralRows, 0);
}

INSTANTIATE_TEST_SUITE_P(Types, MetreStationingOfType, ::testing::ValuesIn(test::SpiralCurveCases()),
                         [](const auto& info) { return info.param.name; });

const CurveCase& TransitionCase() {
    static const CurveCase c = test::SpiralCurveCases().front();
    return c;
}

// A TS or ST that shares its station with another key point reads "PCV=TS": it is
// still the curve's TS.
TEST(SpiralTable, FindsKeyPointsInMergedDescriptions) {
    Project p = Stationed(TransitionCase());
    const int ts = RowLabelled(p.estgrid, "TS"), st = RowLabelled(p.estgrid, "ST");
    ASSERT_GT(ts, 0);
    p.estgrid.SetCell(est::kDescription, ts, "PCV=TS");
    p.estgrid.SetCell(est::kDescription, st, "ST=PIV");
    p.SpiralCurves.clear();
    TestUi ui;
    EXPECT_TRUE(LoadSpiralCurves(p, ui));
    ASSERT_EQ(p.SpiralCurves.size(), 1u);
    EXPECT_EQ(p.SpiralCurves[0].NorteST, Num(p.estgrid, est::kNorte, st));
    BuildMetreStationing(p);
    EXPECT_FALSE(p.MetreStationing[static_cast<size_t>(ts - 1)].Pontos.empty());
    EXPECT_TRUE(ui.messages.empty());
}

// A curve type changed without restationing: the table has no TS of that curve. The
// load says so, and the per-metre walk ends at the table's last row with plain rows.
TEST(SpiralTable, AMissingCurveIsReportedAndTheWalkStaysInTheTable) {
    test::CurveCase circular = TransitionCase();
    circular.type = "Curva Circular";
    circular.parameters = {"300.00000"};
    Project p = Stationed(circular);
    p.pihgrid.SetCell(pih::kCurveType, 2, "Curva de Transição");
    p.pihgrid.SetCell(pih::kParam1, 2, "300");
    p.pihgrid.SetCell(pih::kParam2, 2, "40");
    p.pihgrid.SetCell(pih::kParam3, 2, "80");
    TestUi ui;
    EXPECT_FALSE(LoadSpiralCurves(p, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0], "Erro ao ler curva espiral. O estaqueamento precisa ser recalculado.");
    BuildMetreStationing(p);
    ASSERT_EQ(p.MetreStationing.size(), static_cast<size_t>(p.estgrid.RowCount()));
    for (int r = 1; r < p.estgrid.RowCount(); ++r) {
        EXPECT_EQ(p.MetreStationing[static_cast<size_t>(r - 1)].Deflexao, 0);
        EXPECT_EQ(p.MetreStationing[static_cast<size_t>(r - 1)].Progressiva, Num(p.estgrid, est::kProgressiva, r));
    }
}

// Without spiral curves the table is still rebuilt, as plain rows of this table.
TEST(MetreStationing, WithoutSpiralsEveryRowIsPlain) {
    test::CurveCase circular = TransitionCase();
    circular.type = "Curva Circular";
    circular.parameters = {"300.00000"};
    Project p = Stationed(circular);
    p.MetreStationing.assign(3, TEstaqueamentoMetro{1, 2, 3, 4, {{5, 6, 7}}});
    BuildMetreStationing(p);
    ASSERT_EQ(p.MetreStationing.size(), static_cast<size_t>(p.estgrid.RowCount()));
    for (int r = 1; r < p.estgrid.RowCount(); ++r) {
        const TEstaqueamentoMetro& m = p.MetreStationing[static_cast<size_t>(r - 1)];
        EXPECT_EQ(m.Progressiva, Num(p.estgrid, est::kProgressiva, r));
        EXPECT_EQ(m.Deflexao, 0);
        EXPECT_TRUE(m.Pontos.empty());
    }
}

}  // namespace
}  // namespace vialtrix
