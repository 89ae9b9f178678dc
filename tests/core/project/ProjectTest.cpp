#include <gtest/gtest.h>

#include "core/project/Project.h"

namespace vialtrix {
namespace {

TEST(Project, TablesHaveTheirLayout) {
    Project p;
    struct Case {
        const StringGrid& grid;
        int cols, fixedCols;
        const char* lastTitle;  // title of the last titled column
        int lastTitleCol;
    };
    const Case cases[] = {
        {p.pihgrid, 21, 1, "Distância", 7},       {p.estgrid, 24, 2, "Este S", 23},
        {p.pivgrid, 7, 1, "Distância Rampa", 6},  {p.volgrid, 32, 1, "V Acum Aterro", 31},
        {p.veggrid, 3, 1, "Este (x)", 2},          {p.sgnivelgeo, 9, 1, "Desloc. em Cota", 8},
        {p.segrid, 17, 1, "Observação", 16},       {p.gridelevacao, 6, 1, "a(%) direita", 4},
        {p.slgrid, 9, 0, "Super Largura", 3},      {p.gridlargura, 6, 1, "Larg. Direita", 4},
        {p.estf, 4, 1, "Descrição", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastTitle);
        EXPECT_EQ(c.grid.ColCount(), c.cols);
        EXPECT_EQ(c.grid.FixedRows(), 1);
        EXPECT_EQ(c.grid.FixedCols(), c.fixedCols);
        EXPECT_EQ(c.grid.Cell(c.lastTitleCol, 0), c.lastTitle);
        EXPECT_EQ(c.grid.RowCount(), 2);
    }
    EXPECT_EQ(p.getc.ColCount(), 10);
    EXPECT_EQ(p.getc.FixedRows(), 0);
}

TEST(Project, StationTableHidesWorkingColumnsAndKeepsItsWidths) {
    Project p;
    const int widths[] = {31, 84, 78, 88, 94, 94, 80, 85, 88, 109};
    for (int c = 0; c < 10; ++c) EXPECT_EQ(p.estgrid.Column(c).width, widths[c]) << c;
    for (int c = 10; c < 24; ++c) EXPECT_TRUE(p.estgrid.IsColumnHidden(c)) << c;
    for (int c = 8; c < 21; ++c) EXPECT_TRUE(p.pihgrid.IsColumnHidden(c)) << c;
    for (int c = 0; c < 32; ++c) EXPECT_FALSE(p.volgrid.Column(c).editable) << c;
}

TEST(Project, StartsSavedWithoutProject) {
    Project p;
    EXPECT_TRUE(p.ProjetoSalvo);
    EXPECT_FALSE(p.CarregandoProjeto);
    EXPECT_TRUE(p.ArquivoProjeto.empty());
    EXPECT_FALSE(p.ProjectTabsEnabled);
}

}  // namespace
}  // namespace vialtrix
