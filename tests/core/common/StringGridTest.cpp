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

// Colours on every row and two columns: moving rows touches only the rows from
// the moved one on, and cutting rows takes exactly their colours.
TEST(StringGrid, ColoursFollowTheirRowsAndGoWithCutRows) {
    StringGrid g(6, 3);
    for (int r = 0; r < 6; ++r)
        for (int c : {0, 2}) g.SetCellColor(c, r, static_cast<std::uint32_t>(r * 16 + c));
    g.InsertRow(3);  // rows 3..5 become 4..6
    for (int c : {0, 2}) {
        EXPECT_EQ(g.CellColor(c, 2), 2u * 16 + c);
        EXPECT_FALSE(g.HasCellColor(c, 3));
        EXPECT_EQ(g.CellColor(c, 4), 3u * 16 + c);
        EXPECT_EQ(g.CellColor(c, 6), 5u * 16 + c);
    }
    g.RemoveRow(4);  // the old row 3 goes, 5..6 come back to 4..5
    EXPECT_EQ(g.CellColor(2, 4), 4u * 16 + 2);
    EXPECT_EQ(g.CellColor(0, 5), 5u * 16);
    g.SetRowCount(9);  // growing keeps every colour
    EXPECT_EQ(g.CellColor(0, 5), 5u * 16);
    const StringGrid head = g.FirstRows(2);
    EXPECT_EQ(head.RowCount(), 2);
    EXPECT_EQ(head.ColCount(), 3);
    EXPECT_EQ(head.CellColor(2, 1), 1u * 16 + 2);
    EXPECT_FALSE(head.HasCellColor(0, 2));
    g.SetRowCount(3);  // cutting drops the colours of the rows cut
    EXPECT_EQ(g.CellColor(2, 2), 2u * 16 + 2);
    EXPECT_FALSE(g.HasCellColor(0, 3));
    g.SetRowCount(6);
    EXPECT_FALSE(g.HasCellColor(0, 5));
}
