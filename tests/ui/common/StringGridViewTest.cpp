/*
 * Checks a table view against the project grids it shows, by changing one side and reading the
 * other. Row 0 of a grid holds the titles and becomes the header, so grid row r is model row r -
 * 1, while column numbers are the same on both sides. With SetAppendRows(true), pasting and the
 * Down key also add rows to the grid.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/VolumeColumns.h"
#include "ui/common/StringGridView.h"

namespace vialtrix::ui {
namespace {

TEST(StringGridView, ShowsTitlesHiddenColumnsAlignmentAndColours) {
    Project p;
    p.volgrid.SetCell(vol::kCutMinusFill, 1, "-12.5");
    // Red is in the high byte: 0xFF0000 must come out as QColor(255, 0, 0).
    p.volgrid.SetCellColor(vol::kCutMinusFill, 1, 0xFF0000);
    p.estgrid.SetCell(est::kProgressiva, 1, "20.000");
    // A name before :: is looked up among namespaces and types only, so est::kLabel still means
    // the column constant although this variable is called est.
    StringGridView est(p.estgrid);
    StringGridView vol(p.volgrid);
    StringGridModel& m = *est.Model();
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.headerData(est::kLabel, Qt::Horizontal, Qt::DisplayRole).toString(), "Estaca");
    EXPECT_EQ(m.data(m.index(0, est::kProgressiva), Qt::DisplayRole).toString(), "20.000");
    EXPECT_TRUE(m.data(m.index(0, est::kProgressiva), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(est.isColumnHidden(est::kFileOnly10));
    EXPECT_FALSE(est.isColumnHidden(est::kSpoil));
    EXPECT_EQ(est.columnWidth(est::kLabel), 84);
    EXPECT_EQ(vol.Model()->data(vol.Model()->index(0, vol::kCutMinusFill), Qt::ForegroundRole).value<QColor>(),
              QColor(255, 0, 0));
    // Editability: the stationing writes the stations; ground elevations are typed.
    EXPECT_FALSE(m.flags(m.index(0, est::kProgressiva)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.flags(m.index(0, est::kGround)) & Qt::ItemIsEditable);
    EXPECT_FALSE(m.flags(m.index(0, est::kIndex)) & Qt::ItemIsEditable);  // fixed column
    EXPECT_FALSE(vol.Model()->flags(vol.Model()->index(0, vol::kCat1CutArea)) & Qt::ItemIsEditable);
}

TEST(StringGridView, CopyAndPasteBlocksOfCells) {
    Project p;
    int edits = 0;
    StringGridView view(p.pihgrid);
    view.Model()->onEdited = [&](int, int) { ++edits; };
    view.SetAppendRows(true);
    view.setCurrentIndex(view.Model()->index(0, pih::kName));
    // Two rows from a spreadsheet: the second one is added; column 0 is fixed.
    view.PasteText("P1\tinício\t7000.5\r\nP2\t\t7100\r\n");
    // The titles and two data rows: the line break that ends the pasted text adds no third.
    ASSERT_EQ(p.pihgrid.RowCount(), 3);
    EXPECT_EQ(p.pihgrid.Cell(pih::kName, 1), "P1");
    EXPECT_EQ(p.pihgrid.Cell(pih::kDescription, 1), "início");
    // The empty text between the two tabs still takes up a column, so 7100 lands in the third one.
    EXPECT_EQ(p.pihgrid.Cell(pih::kNorte, 2), "7100");
    EXPECT_GT(edits, 0);
    view.SelectGridCells(pih::kName, pih::kNorte, 2);
    // A tab follows each cell, the last one too, and then comes the line break.
    EXPECT_EQ(view.SelectionText().toStdString(), "P2\t\t7100\t\r\n");
    EXPECT_EQ(view.TopSelectedGridRow(), 2);
}

TEST(StringGridView, DownFromAFilledLastRowAddsARow) {
    Project p;
    StringGridView view(p.pivgrid);
    view.SetAppendRows(true);
    view.show();
    view.setCurrentIndex(view.Model()->index(0, piv::kName));
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(p.pivgrid.RowCount(), 2);  // an empty last row stays the last
    p.pivgrid.SetCell(piv::kName, 1, "V1");
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(p.pivgrid.RowCount(), 3);
    // Model row 1 is grid row 2, the row just added.
    EXPECT_EQ(view.currentIndex().row(), 1);
}

}  // namespace
}  // namespace vialtrix::ui
