/*
 * Checks what a newly built Project contains before anything is loaded: the layout of its tables
 * and its starting flags. Other code reaches cells through the column constants, so each expected
 * title is looked up by its constant, which ties the constant to the heading it must stand under.
 */
#include <gtest/gtest.h>

#include "core/project/Project.h"
#include "core/tables/BoreholeColumns.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/InsertedStationColumns.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "core/tables/TopsoilAreaColumns.h"
#include "core/tables/VolumeColumns.h"
#include "core/tables/WideningColumns.h"
#include "core/tables/WidthColumns.h"

namespace vialtrix {
namespace {

TEST(Project, TablesHaveTheirLayout) {
    Project p;
    struct Case {
        // A reference to the project's own table, so the project has to outlive the cases.
        const StringGrid& grid;
        int cols, fixedCols;
        const char* lastTitle;  // title of the last titled column
        int lastTitleCol;
    };
    const Case cases[] = {
        {p.pihgrid, 21, 1, "Distância", pih::kDistance},
        {p.estgrid, 24, 2, "Este S", est::kSecondAxisEste},
        {p.pivgrid, 7, 1, "Distância Rampa", piv::kGradeLength},
        {p.volgrid, 32, 1, "V Acum Aterro", vol::kCumulativeFill},
        {p.veggrid, 3, 1, "Este (x)", veg::kEste},
        {p.sgnivelgeo, 9, 1, "Desloc. em Cota", borehole::kHeightShift},
        {p.segrid, 17, 1, "Observação", se::kRemark},
        {p.gridelevacao, 6, 1, "a(%) direita", crossfall::kRight},
        {p.slgrid, 9, 0, "Super Largura", widening::kWidening},
        {p.gridlargura, 6, 1, "Larg. Direita", width::kRight},
        {p.estf, 4, 1, "Descrição", inserted::kDescription},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastTitle);
        EXPECT_EQ(c.grid.ColCount(), c.cols);
        EXPECT_EQ(c.grid.FixedRows(), 1);
        EXPECT_EQ(c.grid.FixedCols(), c.fixedCols);
        EXPECT_EQ(c.grid.Cell(c.lastTitleCol, 0), c.lastTitle);
        // Two rows are the titles and one empty data row, the smallest size a table starts with
        // here.
        EXPECT_EQ(c.grid.RowCount(), 2);
    }
    EXPECT_EQ(p.getc.ColCount(), 10);
    // This table has no title row.
    EXPECT_EQ(p.getc.FixedRows(), 0);
}

TEST(Project, StationTableHidesWorkingColumnsAndKeepsItsWidths) {
    Project p;
    const int widths[] = {31, 84, 78, 88, 94, 94, 80, 85, 88, 109};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(p.estgrid.Column(c).width, widths[c]) << c;
    // Columns 10 to 23 hold data that is not shown, so only the ten widths above matter on screen.
    for (int c = 10; c < 24; ++c) EXPECT_TRUE(p.estgrid.IsColumnHidden(c)) << c;
    for (int c = 8; c < 21; ++c) EXPECT_TRUE(p.pihgrid.IsColumnHidden(c)) << c;
    for (int c = 0; c < 32; ++c) EXPECT_FALSE(p.volgrid.Column(c).editable) << c;
}

TEST(Project, StartsSavedWithoutProject) {
    Project p;
    // A new project counts as saved, which lets a later false be read as a change.
    EXPECT_TRUE(p.ProjetoSalvo);
    EXPECT_FALSE(p.CarregandoProjeto);
    EXPECT_TRUE(p.ArquivoProjeto.empty());
    EXPECT_FALSE(p.ProjectTabsEnabled);
}

}  // namespace
}  // namespace vialtrix
