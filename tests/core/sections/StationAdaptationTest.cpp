// A template adapted to a station from the project's superelevation and width tables.
#include <gtest/gtest.h>

#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/sections/StationAdaptation.h"
#include "support/SectionFixtures.h"

namespace vialtrix {
namespace {

// Three stations at 0, 20, 40; one curve whose run covers 10 .. 30 (station 1 only).
class StationAdaptationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Row 0 is left for headings, so stations 0, 1 and 2 sit in rows 1 to 3: row r has label r
        // - 1 and progressiva 20 (r - 1).
        p.estgrid.SetRowCount(4);
        p.gridelevacao.SetRowCount(4);
        p.gridlargura.SetRowCount(4);
        for (int r = 1; r <= 3; ++r) {
            const std::string label = std::to_string(r - 1), prog = std::to_string(20 * (r - 1)) + ".000";
            p.estgrid.SetCell(1, r, label);
            p.estgrid.SetCell(3, r, prog);
            // Both tables repeat the progressiva of the station list, and a station whose
            // progressiva differs from its table row is not adapted.
            for (StringGrid* g : {&p.gridelevacao, &p.gridlargura}) {
                g->SetCell(0, r, label);
                g->SetCell(2, r, prog);
            }
            // All stations get the same crossfalls and widths, so only the run of the curve can
            // make them come out differently.
            Row(r, "s", "6.00000", "-6.00000", "sm", "3.500", "4.100");
        }
        p.segrid.SetRowCount(2);
        p.segrid.SetCell(1, 1, "Curva Circular");
        p.segrid.SetCell(4, 1, "10.00000");
        p.segrid.SetCell(7, 1, "30.00000");
        p.segrid.SetCell(9, 1, "25.5");
        // Half width 3.5 equals the left width in the table, so only the right edge moves out, by
        // 4.1 - 3.5 = 0.6.
        el = test::SymmetricTemplate(3.5, 1, 1.5);
        el[0].GeralDigito1 = 1;
        el[0].Texto6 = "c";
    }
    // The state comes first in each group of arguments but goes into column 5, after left and
    // right.
    void Row(int r, const char* se, const char* left, const char* right, const char* sl, const char* wl,
             const char* wr) {
        p.gridelevacao.SetCell(3, r, left);
        p.gridelevacao.SetCell(4, r, right);
        p.gridelevacao.SetCell(5, r, se);
        p.gridlargura.SetCell(3, r, wl);
        p.gridlargura.SetCell(4, r, wr);
        p.gridlargura.SetCell(5, r, sl);
    }
    Project p;
    std::vector<TSegs> el;
};

TEST_F(StationAdaptationTest, StationInACircularCurveIsTurnedAndWidened) {
    // The argument is the grid row, not the label: row 2 is station 1 at 20 m.
    EXPECT_TRUE(AdaptTemplateToStation(p, 2, el));
    // Axis pivot, +6 % over 3.5 m on the left: 0.21; right: -6 % then 0.6 wider along it: -0.246 at 4.1.
    EXPECT_NEAR(static_cast<double>(el[0].Y[0]), 0.21, 1e-12);
    EXPECT_NEAR(static_cast<double>(el[0].X[2]), 4.1, 1e-12);
    EXPECT_NEAR(static_cast<double>(el[0].Y[2]), -0.246, 1e-12);
    EXPECT_DOUBLE_EQ(static_cast<double>(CurveDirectionAtProgressiva(p, 20)), 25.5);
    // A progressiva 0.0005 off still finds the row at 20; one 0.0011 off finds none and gives 0.
    EXPECT_DOUBLE_EQ(static_cast<double>(SuperelevationAt(p, "e", 20.0005L)), 6);
    EXPECT_DOUBLE_EQ(static_cast<double>(SuperelevationAt(p, "d", 20)), -6);
    EXPECT_EQ(SuperelevationAt(p, "d", 20.0011L), 0);
}

TEST_F(StationAdaptationTest, StationsOutsideTheRunOrInOtherCurveTypesStayAsRead) {
    const std::vector<TSegs> read = el;
    EXPECT_FALSE(AdaptTemplateToStation(p, 1, el));  // progressiva 0: before the run
    // The station lies inside the run here, so the curve type alone decides. The same template
    // goes through every call, so a change made by any of them would show in the comparison below.
    for (const char* type : {"Curva Reversa", "Curva de Transição Inversa", "Curva Composta (2 Centros)"}) {
        p.segrid.SetCell(1, 1, type);
        EXPECT_FALSE(AdaptTemplateToStation(p, 2, el)) << type;
    }
    EXPECT_EQ(el[0].Y, read[0].Y);
    EXPECT_EQ(el[0].X, read[0].X);
}

TEST_F(StationAdaptationTest, RowsOfAnotherStationingAreIgnored) {
    // The tables still hold the old stations: the station at row 2 is now at 21 m.
    p.estgrid.SetCell(3, 2, "21.000");
    const std::vector<TSegs> read = el;
    EXPECT_FALSE(AdaptTemplateToStation(p, 2, el));
    EXPECT_EQ(el[0].Y, read[0].Y);
    EXPECT_EQ(el[0].X, read[0].X);
}

TEST_F(StationAdaptationTest, PlatformThatCannotBeWidenedIsLogged) {
    el[0].X[2] = 0;  // right edge on the axis
    TestUi ui;
    AdaptTemplateToStation(p, 2, el, &ui);
    // The message is a single log entry despite its line break, and it names the station by its
    // label, 1, not by its row, 2.
    ASSERT_EQ(ui.Log().Lines().size(), 1u);
    EXPECT_EQ(ui.Log().Lines()[0], "Redefinir Seção Tipo da Estaca 1!!!\r\nPlataforma não Identificada !!!");
}

}  // namespace
}  // namespace vialtrix
