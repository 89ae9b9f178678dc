// The geological profile from boreholes, and the boreholes table's handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/commands/sections/Geology.h"
#include "core/tables/BoreholeColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {
namespace {

const char* kTooFew =
    "É necessário pelo menos dois pontos de sondagem cadastrados para o cálculo dos níveis geológicos!! ";
const char* kAborted = "------  Cálculo dos níveis geológicos abortado.  -------";

// The station table built here is the axis the boreholes are placed on: row r carries station r -
// 1 at progressiva 20 * (r - 1), so station "6" sits in row 7 at 120.
class GeologyTest : public ::testing::Test {
protected:
    // Stations "0" .. "8" every 20 m.
    void SetUp() override {
        // Ten rows hold nine stations, because row 0 is left out and the stations start at row 1.
        p.estgrid.SetRowCount(10);
        for (int r = 1; r <= 9; ++r) {
            p.estgrid.SetCell(est::kLabel, r, std::to_string(r - 1));
            p.estgrid.SetCell(est::kProgressiva, r, std::to_string(20 * (r - 1)) + ".000");
        }
    }
    // Grows the table only when the row lies beyond it, so earlier boreholes stay. `depths` needs
    // four entries, since the loop reads indexes 0 to 3 unchecked; an empty `dz` makes the
    // borehole incomplete.
    void Borehole(int row, const std::string& station, std::vector<std::string> depths, const std::string& dz = "0") {
        if (p.sgnivelgeo.RowCount() <= row) p.sgnivelgeo.SetRowCount(row + 1);
        p.sgnivelgeo.SetCell(borehole::kLabel, row, station);
        for (int k = 0; k < 4; ++k)
            p.sgnivelgeo.SetCell(borehole::kTopsoilDepth + k, row, depths[static_cast<size_t>(k)]);
        p.sgnivelgeo.SetCell(borehole::kLongShift, row, "0");
        p.sgnivelgeo.SetCell(borehole::kCrossShift, row, "0");
        p.sgnivelgeo.SetCell(borehole::kHeightShift, row, dz);
    }
    // The profiles count from 0 and the station rows from 1: At(5) reads element 4, the station at
    // 80.
    const TPerfilGeologico& At(int row) const { return p.PerfisGeologicos[static_cast<size_t>(row - 1)]; }

    Project p;
    TestUi ui;
};

TEST_F(GeologyTest, InterpolatesLinearlyBetweenBoreholes) {
    Borehole(1, "2", {"0.40", "1.0", "2.0", "4.0"});  // p = 40
    Borehole(2, "6", {"0.80", "3.0", "0", "5.0"});    // p = 120
    CalculateGeologicalLevels(p, ui);
    ASSERT_EQ(p.PerfisGeologicos.size(), 9u);
    EXPECT_TRUE(ui.Log().Lines().empty());

    std::string tipos;
    for (const auto& g : p.PerfisGeologicos) tipos += g.Tipo;
    // One letter per station row: d before the first borehole, c at a borehole (rows 3 and 7), m
    // between two, e after the last.
    EXPECT_EQ(tipos, "ddcmmmcee");

    // Depth at p between (40, D1) and (120, D2): D2 + (120 - p) * (D1 - D2) / 80.
    struct Case {
        // Row 4, third depth: 5 + (120 - 60) * (4 - 5) / 80 = 4.25.
        int row;
        long double topsoil, first, second, third;
    } cases[] = {
        {4, 0.5L, 1.5L, 0, 4.25L},    // p = 60
        {5, 0.6L, 2.0L, 0, 4.5L},     // p = 80: 0.80 - 40 * 0.40 / 80 = 0.600
        {6, 0.7L, 2.5L, 0, 4.75L},    // p = 100
        {3, 0.4L, 1.0L, 2.0L, 4.0L},  // the borehole itself
        {1, 0, 0, 0, 0},              // before the first borehole
        {9, 0, 0, 0, 0},              // after the last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_NEAR(static_cast<double>(At(c.row).ProfCamadaVegetal), static_cast<double>(c.topsoil), 1e-15);
        EXPECT_NEAR(static_cast<double>(At(c.row).Prof1Categoria), static_cast<double>(c.first), 1e-15);
        EXPECT_EQ(At(c.row).Prof2Categoria, c.second);  // a depth of 0 at a borehole stops its interpolation
        EXPECT_NEAR(static_cast<double>(At(c.row).Prof3Categoria), static_cast<double>(c.third), 1e-15);
    }
    EXPECT_EQ(At(5).Progressiva, 80.0L);
}

TEST_F(GeologyTest, NeedsTwoBoreholes) {
    Borehole(1, "2", {"0.40", "1", "2", "3"});
    // Leftover profiles from an earlier run; without them the empty result below would not show
    // that a refused calculation clears the array.
    p.PerfisGeologicos.resize(4);
    CalculateGeologicalLevels(p, ui);
    EXPECT_TRUE(p.PerfisGeologicos.empty());
    EXPECT_EQ(ui.Log().Lines(), (std::vector<std::string>{kTooFew, kAborted}));

    // An empty table says nothing.
    Project empty;
    // A fresh log is needed because `ui` already holds the two messages of the refused run.
    TestUi quiet;
    CalculateGeologicalLevels(empty, quiet);
    EXPECT_TRUE(quiet.Log().Lines().empty());
}

TEST_F(GeologyTest, IncompleteBoreholesAreSkippedAndKept) {
    Borehole(1, "2", {"0.40", "1", "2", "3"});
    Borehole(2, "4", {"9", "9", "9", "9"}, "");  // no "Desloc. em Cota"
    Borehole(3, "6", {"0.80", "1", "2", "3"});
    CalculateGeologicalLevels(p, ui);
    // Row 0 and the three boreholes, the incomplete one included.
    EXPECT_EQ(p.sgnivelgeo.RowCount(), 4);  // nothing removed from the designer's table
    ASSERT_EQ(ui.Log().LineCount(), 1);
    EXPECT_NE(ui.Log().Lines()[0].find("linha 2"), std::string::npos);
    // Station "4" at 80 lies midway between the boreholes at 40 and 120, giving (0.40 + 0.80) / 2
    // = 0.6. Had row 2 counted, its own 9 would stand here.
    EXPECT_NEAR(static_cast<double>(At(5).ProfCamadaVegetal), 0.6, 1e-15);
}

TEST_F(GeologyTest, UnreadableDepthStopsWithAMessage) {
    // The decimal comma makes this depth unreadable. Unlike an empty cell, which only skips its
    // borehole, it ends the whole calculation.
    Borehole(1, "2", {"0,40", "1", "2", "3"});
    Borehole(2, "6", {"0.80", "1", "2", "3"});
    p.PerfisGeologicos.resize(9);
    CalculateGeologicalLevels(p, ui);
    EXPECT_TRUE(p.PerfisGeologicos.empty());
    ASSERT_EQ(ui.Log().LineCount(), 2);
    // rfind with start position 0 matches only at the beginning of the line, so this checks the
    // prefix.
    EXPECT_EQ(ui.Log().Lines()[0].rfind("Erro -> ", 0), 0u);
    EXPECT_EQ(ui.Log().Lines()[1], kAborted);
}

TEST_F(GeologyTest, OffWhenGeologicalProfileIsUnticked) {
    Borehole(1, "2", {"0.40", "1", "2", "3"});
    Borehole(2, "6", {"0.80", "1", "2", "3"});
    p.settings.checkperfgeo = false;
    // Two entries differ from both a cleared array and the nine a full run gives, so an unchanged
    // size shows that the calculation left the profiles alone.
    p.PerfisGeologicos.resize(2);
    CalculateGeologicalLevels(p, ui);
    EXPECT_EQ(p.PerfisGeologicos.size(), 2u);
}

TEST_F(GeologyTest, SelectingACellNumbersTheRow) {
    Borehole(1, "2", {"0.40", "1", "2", "3"});
    sgnivelgeoSelectCell(p, borehole::kCat1Depth, 1);
    EXPECT_EQ(p.sgnivelgeo.Cell(borehole::kIndex, 1), "1");
    sgnivelgeoSelectCell(p, borehole::kIndex, 1);  // the index column itself numbers nothing
    // The cell still holds "1" from the first selection; blanking it lets the next call show
    // whether the index column writes a number.
    p.sgnivelgeo.SetCell(borehole::kIndex, 1, "");
    sgnivelgeoSelectCell(p, borehole::kIndex, 1);
    EXPECT_EQ(p.sgnivelgeo.Cell(borehole::kIndex, 1), "");
}

}  // namespace
}  // namespace vialtrix
