// A template adapted to a station from the project's superelevation and width tables.
#include <gtest/gtest.h>

#include <array>

#include "core/common/StringGrid.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/commands/sections/StationAdaptation.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "core/tables/WidthColumns.h"
#include "support/SectionFixtures.h"

namespace vialtrix {
namespace {

// Three stations at 0, 20, 40; one curve whose run covers 10 .. 30 (station 1 only).
class StationAdaptationTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.estgrid.SetRowCount(4);
        p.gridelevacao.SetRowCount(4);
        p.gridlargura.SetRowCount(4);
        for (int r = 1; r <= 3; ++r) {
            const std::string label = std::to_string(r - 1), prog = std::to_string(20 * (r - 1)) + ".000";
            p.estgrid.SetCell(est::kLabel, r, label);
            p.estgrid.SetCell(est::kProgressiva, r, prog);
            static_assert(crossfall::kLabel == width::kLabel && crossfall::kProgressiva == width::kProgressiva);
            for (StringGrid* g : {&p.gridelevacao, &p.gridlargura}) {
                g->SetCell(crossfall::kLabel, r, label);
                g->SetCell(crossfall::kProgressiva, r, prog);
            }
            Row(r, "s", "6.00000", "-6.00000", "sm", "3.500", "4.100");
        }
        p.segrid.SetRowCount(2);
        p.segrid.SetCell(se::kCurveType, 1, "Curva Circular");
        p.segrid.SetCell(se::kPaEntrada, 1, "10.00000");
        p.segrid.SetCell(se::kPaSaida, 1, "30.00000");
        p.segrid.SetCell(se::kDeflection, 1, "25.5");
        el = test::SymmetricTemplate(3.5, 1, 1.5);
        el[0].GeralDigito1 = 1;
        el[0].Texto6 = "c";
    }
    void Row(int r, const char* se, const char* left, const char* right, const char* sl, const char* wl,
             const char* wr) {
        p.gridelevacao.SetCell(crossfall::kLeft, r, left);
        p.gridelevacao.SetCell(crossfall::kRight, r, right);
        p.gridelevacao.SetCell(crossfall::kState, r, se);
        p.gridlargura.SetCell(width::kLeft, r, wl);
        p.gridlargura.SetCell(width::kRight, r, wr);
        p.gridlargura.SetCell(width::kState, r, sl);
    }
    Project p;
    std::vector<TSegs> el;
};

TEST_F(StationAdaptationTest, StationInACircularCurveIsTurnedAndWidened) {
    EXPECT_TRUE(AdaptTemplateToStation(p, 2, el));
    // Axis pivot, +6 % over 3.5 m on the left: 0.21; right: -6 % then 0.6 wider along it: -0.246 at 4.1.
    EXPECT_NEAR(static_cast<double>(el[0].Y[0]), 0.21, 1e-12);
    EXPECT_NEAR(static_cast<double>(el[0].X[2]), 4.1, 1e-12);
    EXPECT_NEAR(static_cast<double>(el[0].Y[2]), -0.246, 1e-12);
    EXPECT_DOUBLE_EQ(static_cast<double>(CurveRuns(p.segrid).DirectionAt(20)), 25.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(SuperelevationAt(p, "e", 20.0005L)), 6);
    EXPECT_DOUBLE_EQ(static_cast<double>(SuperelevationAt(p, "d", 20)), -6);
    EXPECT_EQ(SuperelevationAt(p, "d", 20.0011L), 0);
}

TEST_F(StationAdaptationTest, StationsOutsideTheRunStayAsRead) {
    const std::vector<TSegs> read = el;
    EXPECT_FALSE(AdaptTemplateToStation(p, 1, el));  // progressiva 0: before the run
    EXPECT_EQ(el[0].Y, read[0].Y);
    EXPECT_EQ(el[0].X, read[0].X);
}

TEST_F(StationAdaptationTest, EveryCurveTypeWithADiagramIsTurnedAndWidened) {
    // The same edges as in the circular curve, whichever comes first: turned then
    // widened along -6 %, or widened then turned over 4.1 m: -6 % × 4.1 = -0.246.
    const std::vector<TSegs> read = el;
    for (const char* type :
         {"Curva Reversa", "Curva de Transição Inversa", "Curva Composta (2 Centros)", "Curva Composta (3 Centros)",
          "Curva Composta (acesso-tipo)", "Curva Espiral-Espiral", "Espiral de Entrada", "Espiral de Saida"}) {
        p.segrid.SetCell(se::kCurveType, 1, type);
        el = read;
        EXPECT_TRUE(AdaptTemplateToStation(p, 2, el)) << type;
        EXPECT_NEAR(static_cast<double>(el[0].Y[0]), 0.21, 1e-12) << type;
        EXPECT_NEAR(static_cast<double>(el[0].X[2]), 4.1, 1e-12) << type;
        EXPECT_NEAR(static_cast<double>(el[0].Y[2]), -0.246, 1e-12) << type;
    }
}

TEST_F(StationAdaptationTest, RowsOfAnotherStationingAreIgnored) {
    // The tables still hold the old stations: the station at row 2 is now at 21 m.
    p.estgrid.SetCell(est::kProgressiva, 2, "21.000");
    const std::vector<TSegs> read = el;
    EXPECT_FALSE(AdaptTemplateToStation(p, 2, el));
    EXPECT_EQ(el[0].Y, read[0].Y);
    EXPECT_EQ(el[0].X, read[0].X);
}

TEST_F(StationAdaptationTest, PlatformThatCannotBeWidenedIsLogged) {
    el[0].X[2] = 0;  // right edge on the axis
    TestUi ui;
    AdaptTemplateToStation(p, 2, el, &ui);
    ASSERT_EQ(ui.Log().Lines().size(), 1u);
    EXPECT_EQ(ui.Log().Lines()[0], "Redefinir Seção Tipo da Estaca 1!!!\r\nPlataforma não Identificada !!!");
}

TEST(CurveRunsTest, FirstTypeAndLastDirectionOfTheRunsHoldingAProgressiva) {
    // Runs in table order: overlapping, one whose exit lies before its entry, one that
    // starts early and ends late, one without a diagram ("*").
    StringGrid segrid;
    segrid.SetRowCount(7);
    const char* rows[][4] = {
        {"Curva Circular", "100.00000", "200.00000", "10"}, {"Curva de Transição", "50.00000", "150.00000", "-20"},
        {"Curva Circular", "300.00000", "250.00000", "5"},  {"Curva Espiral", "10.00000", "400.00000", "3"},
        {"Curva Reversa", "120.00000", "130.00000", "7"},   {"Curva Circular", "*", "1000.00000", "8"}};
    for (int r = 1; r <= 6; ++r)
        for (int k = 0; k < 4; ++k) segrid.SetCell(std::array{1, 4, 7, 9}[static_cast<size_t>(k)], r, rows[r - 1][k]);
    const CurveRuns runs(segrid);
    struct Case {
        long double p;
        const char* type;
        long double direction;
    } cases[] = {
        {5, "", 0},
        {10, "Curva Espiral", 3},       // the long run's entry
        {50, "Curva de Transição", 3},  // rows 2 and 4
        {125, "Curva Circular", 7},     // rows 1, 2, 4 and 5
        {200, "Curva Circular", 3},     // row 1's exit, and row 4
        {260, "Curva Espiral", 3},      // row 3 holds nothing; row 4 only
        {400.0001L, "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runs.TypeAt(c.p), c.type) << static_cast<double>(c.p);
        EXPECT_EQ(runs.DirectionAt(c.p), c.direction) << static_cast<double>(c.p);
    }
}

}  // namespace
}  // namespace vialtrix
