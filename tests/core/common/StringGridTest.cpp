#include "core/common/StringGrid.h"

#include <gtest/gtest.h>

using vialtrix::StringGrid;

TEST(StringGrid, ReadsOutsideGiveEmptyAndExtraColumnsAreKept) {
    StringGrid g(3, 7);
    EXPECT_EQ(g.Cell(-1, 0), "");
    EXPECT_EQ(g.Cell(0, 99), "");
    g.SetCell(12, 1, "beyond");  // pivgrid keeps cells 10-13 beyond its 7 columns
    EXPECT_EQ(g.Cell(12, 1), "beyond");
    EXPECT_EQ(g.ColCount(), 7);
}

TEST(StringGrid, RowInsertAndRemoveMoveCellsAndColours) {
    StringGrid g(4, 3);
    for (int r = 1; r < 4; ++r) g.SetCell(0, r, "r" + std::to_string(r));
    g.SetCellColor(1, 2, 0xFF0000);
    g.InsertRow(2);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.Cell(0, 2), "");
    EXPECT_EQ(g.Cell(0, 3), "r2");
    EXPECT_TRUE(g.HasCellColor(1, 3));
    EXPECT_FALSE(g.HasCellColor(1, 2));
    g.RemoveRow(1);
    EXPECT_EQ(g.Cell(0, 2), "r2");
    EXPECT_EQ(g.CellColor(1, 2), 0xFF0000u);
    g.RemoveRow(2);
    EXPECT_FALSE(g.HasCellColor(1, 2));
    EXPECT_EQ(g.Cell(0, 2), "r3");
}
