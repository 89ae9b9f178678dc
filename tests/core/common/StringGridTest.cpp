/*
 * Checks a table of text cells with optional cell colours against results worked out by hand and
 * against a simple model. The first three tests use small grids to pin reads outside the table,
 * extra columns, and how texts and colours move when rows are inserted, removed or cut. The last
 * applies the same random operations to a grid and to a vector of rows, comparing row counts after
 * each step and contents at the end of a run. Colours are covered by the fixed cases alone, since
 * the model holds only text.
 */
#include "core/common/StringGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using vialtrix::StringGrid;

TEST(StringGrid, ReadsOutsideGiveEmptyAndExtraColumnsAreKept) {
    // The constructor takes rows before columns, while cell calls take the column before the row:
    // this is 3 rows by 7 columns.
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
    // Removing "r1" leaves the blank row at 1, so "r2" and its colour return from row 3 to row 2.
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
    // Each colour encodes the row and column it was set at, so a later read shows where it came
    // from: row 5, column 2 holds 82.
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
    // Growing back over the cut rows shows that their colours were dropped, not merely hidden by
    // the smaller row count.
    g.SetRowCount(6);
    EXPECT_FALSE(g.HasCellColor(0, 5));
}

// Random runs of every row operation, against a plain list of rows: rows inserted
// and removed in runs (as the stationing and the merges of equal stations do) and
// scattered, with writes, cuts and growth between them.
TEST(StringGrid, RowOperationsInAnyOrderKeepEveryRowInPlace) {
    // The fixed seed repeats the same operations on every execution, so a reported run and step
    // can be reached again.
    std::mt19937 random(7);
    // Gives 0 to n - 1; the lower bound of 1 avoids a remainder by zero and makes an n of 0 give
    // 0.
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(std::max(n, 1))); };
    for (int run = 0; run < 200; ++run) {
        StringGrid grid(below(40), 4);
        std::vector<std::vector<std::string>> model(static_cast<size_t>(grid.RowCount()));
        int next = 0;
        // Texts are numbered within a run, so a cell that lands in the wrong row cannot match by
        // chance.
        auto text = [&] { return "t" + std::to_string(next++); };
        int cursor = below(grid.RowCount() + 1);
        for (int step = 0; step < 300; ++step) {
            const int rows = static_cast<int>(model.size());
            const int op = below(6);
            switch (op) {
                case 0:  // insertions walking down the table
                    // Cuts can leave the cursor past the end, hence the clamp; a cursor equal to
                    // the row count appends.
                    cursor = std::min(cursor + below(3), rows);
                    grid.InsertRow(cursor);
                    model.insert(model.begin() + cursor, std::vector<std::string>{});
                    break;
                case 1: {
                    const int r = below(rows + 1);
                    grid.InsertRow(r);
                    model.insert(model.begin() + r, std::vector<std::string>{});
                    break;
                }
                case 2:
                    if (rows == 0) break;
                    cursor = std::min(below(3) + cursor, rows - 1);
                    grid.RemoveRow(cursor);
                    model.erase(model.begin() + cursor);
                    break;
                case 3: {
                    // The row may lie up to two past the end and the column one past the grid's
                    // four, so writes must extend both: with 5 rows, writing row 7 makes 8.
                    const int r = below(rows + 3), c = below(5);
                    const std::string t = text();
                    grid.SetCell(c, r, t);
                    if (r >= rows) model.resize(static_cast<size_t>(r) + 1);
                    auto& row = model[static_cast<size_t>(r)];
                    if (c >= static_cast<int>(row.size())) row.resize(static_cast<size_t>(c) + 1);
                    row[static_cast<size_t>(c)] = t;
                    break;
                }
                case 4: {
                    const int n = below(rows + 8);
                    grid.SetRowCount(n);
                    model.resize(static_cast<size_t>(n));
                    break;
                }
                default:
                    if (rows == 0) break;
                    const int r = below(rows);
                    // Clearing empties the row but keeps it in place, so its stored width becomes
                    // 0 and the row count stays.
                    grid.ClearRow(r);
                    model[static_cast<size_t>(r)].clear();
            }
            ASSERT_EQ(grid.RowCount(), static_cast<int>(model.size()))
                << "run " << run << " step " << step << " op " << op;
        }
        const StringGrid copy = grid, head = grid.FirstRows(grid.RowCount() / 2);
        for (int r = 0; r < grid.RowCount(); ++r) {
            const auto& row = model[static_cast<size_t>(r)];
            // The stored width reaches the rightmost column written since the row was created or
            // last cleared, not the grid's column count.
            ASSERT_EQ(grid.StoredCols(r), static_cast<int>(row.size())) << "run " << run << " row " << r;
            for (int c = 0; c < 5; ++c) {
                const std::string expected = c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : "";
                ASSERT_EQ(grid.Cell(c, r), expected) << "run " << run << " row " << r << " col " << c;
                ASSERT_EQ(copy.Cell(c, r), expected);
                // Rows beyond the half that was taken must read as empty text.
                ASSERT_EQ(head.Cell(c, r), r < head.RowCount() ? expected : "");
            }
        }
    }
}
