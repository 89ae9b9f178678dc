// The crossfalls per station follow the stations table when its rows change: a
// station keeps its own row, a new station gets the value its curve's diagram gives
// at its progressiva, and the table holds one row for every station, no more.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/commands/sections/StationRowsFollow.h"
#include "core/commands/sections/Superelevation.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/StationColumns.h"
#include "support/CurveProjectFixture.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;

// The circular curve of R 300 to the right: rate 8, rotation width 3.5 with a 0.07
// drop (2 %); run-out 940-960, run-off 960-1020, full 1020-1180, back 1180-1260.
class StationRowsFollow : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vialtrix-rowsfollow-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        p = test::CircularCurveProject(folder_.string(), "300.00000");
        FillSuperelevationCurveGrid(p);
        btncalcularClick(p, ui);
        ASSERT_TRUE(ui.errors.empty());
    }
    void TearDown() override { fs::remove_all(folder_); }

    int RowAt(const std::string& progressiva) const {
        for (int r = 1; r < p.estgrid.RowCount(); ++r)
            if (p.estgrid.Cell(est::kProgressiva, r) == progressiva) return r;
        return 0;
    }
    // A station at `progressiva` put before the row of `before`, as a key point is.
    void InsertStation(const std::string& before, const std::string& label, const std::string& progressiva) {
        const int r = RowAt(before);
        InsertStationRow(p, r);
        p.estgrid.SetCell(est::kLabel, r, label);
        p.estgrid.SetCell(est::kProgressiva, r, progressiva);
    }
    // "left|right|state" of the crossfall row of the station at `progressiva`.
    std::string Crossfalls(const std::string& progressiva) const {
        const StringGrid& g = p.gridelevacao;
        const int r = RowAt(progressiva);
        return g.Cell(crossfall::kLeft, r) + "|" + g.Cell(crossfall::kRight, r) + "|" + g.Cell(crossfall::kState, r);
    }
    // Every station has the crossfall row of its own label and progressiva.
    void ExpectOneRowPerStation() const {
        ASSERT_EQ(p.gridelevacao.RowCount(), p.estgrid.RowCount());
        for (int r = 1; r < p.estgrid.RowCount(); ++r) {
            EXPECT_EQ(p.gridelevacao.Cell(crossfall::kLabel, r), p.estgrid.Cell(est::kLabel, r)) << r;
            EXPECT_EQ(p.gridelevacao.Cell(crossfall::kProgressiva, r), p.estgrid.Cell(est::kProgressiva, r)) << r;
        }
    }

    fs::path folder_;
    TestUi ui;
    Project p;
};

// 955 lies 15 m into the 20 m run-out: the outer (left) side at
// -(0.07 - 0.07 × 15 / 20) / 3.5 = -0.5 %; 1005 lies 45 m into the 60 m run-off:
// 8 × 45 / 60 = 6 %, both sides turned. The station at 1100 goes with its row.
TEST_F(StationRowsFollow, NewStationsTakeTheirCurvesValuesAndOldOnesKeepTheirs) {
    InsertStation("960.000", "47+15.000", "955.000");
    InsertStation("1010.000", "50+5.000", "1005.000");
    RemoveStationRow(p, RowAt("1100.000"));
    FollowStationRows(p, ui);
    ExpectOneRowPerStation();
    EXPECT_EQ(Crossfalls("955.000"), "-0.50000|-2.00000|s");
    EXPECT_EQ(Crossfalls("1005.000"), "6.00000 |-6.00000|s");
    EXPECT_EQ(Crossfalls("1090.000"), "8.00000 |-8.00000|s");
    EXPECT_EQ(Crossfalls("1110.000"), "8.00000 |-8.00000|s");
    EXPECT_EQ(Crossfalls("1300.000"), "-2.00000|-2.00000|n");
    EXPECT_TRUE(ui.errors.empty());
}

// A project just opened holds no diagrams: the curve is worked out again for the new
// station, to the same values.
TEST_F(StationRowsFollow, DiagramsNotAtHandAreWorkedOutAgain) {
    p.Elevacoes.clear();
    InsertStation("960.000", "47+15.000", "955.000");
    FollowStationRows(p, ui);
    ExpectOneRowPerStation();
    EXPECT_EQ(Crossfalls("955.000"), "-0.50000|-2.00000|s");
    EXPECT_EQ(Crossfalls("980.000"), "2.66667 |-2.66667|s");
    EXPECT_TRUE(ui.errors.empty());
}

// Rows out of step (one station's row missing, a blank row at the end, as a file saved
// so gives them) are put each with its station; the station without one gets its
// value at 1000: 8 × 40 / 60 = 5.33333 %.
TEST_F(StationRowsFollow, RowsOutOfStepArePutWithTheirStations) {
    p.gridelevacao.RemoveRow(RowAt("1000.000"));
    p.gridelevacao.SetRowCount(p.gridelevacao.RowCount() + 2);
    FollowStationRows(p, ui);
    ExpectOneRowPerStation();
    EXPECT_EQ(Crossfalls("990.000"), "4.00000 |-4.00000|s");
    EXPECT_EQ(Crossfalls("1000.000"), "5.33333 |-5.33333|s");
    EXPECT_EQ(Crossfalls("1010.000"), "6.66667 |-6.66667|s");
}

// A table never filled (no superelevation calculated) stays empty.
TEST_F(StationRowsFollow, ATableNeverFilledStaysEmpty) {
    ClearGrid(p.gridelevacao, 1);
    p.segrid.SetRowCount(2);
    p.segrid.ClearRow(1);
    InsertStation("960.000", "47+15.000", "955.000");
    FollowStationRows(p, ui);
    EXPECT_EQ(p.gridelevacao.RowCount(), 2);
    EXPECT_EQ(p.gridelevacao.Cell(crossfall::kProgressiva, 1), "");
    EXPECT_EQ(p.gridlargura.RowCount(), 2);
}

}  // namespace
}  // namespace vialtrix
