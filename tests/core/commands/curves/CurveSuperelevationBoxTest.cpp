// The curve tab's superelevation and widening box: the selected curve's own values.
#include "core/commands/curves/CurveSuperelevationBox.h"

#include <gtest/gtest.h>

#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "core/tables/WideningColumns.h"

namespace vialtrix {
namespace {

// Five PIHs; PIH 2 a circular curve superelevated at 8 % and widened 0.30 m, PIH 3 a
// transition at 6 % with no widening row yet, PIH 4 without a curve. The tables'
// row r belongs to PIH r + 1 and names it in its first cell.
Project FivePihs() {
    Project p;
    p.pihgrid.SetRowCount(6);
    p.pihgrid.SetCell(pih::kCurveType, 2, "Curva Circular");
    p.pihgrid.SetCell(pih::kCurveType, 3, "Curva de Transição");
    p.segrid.SetRowCount(4);
    p.slgrid.SetRowCount(2);
    for (int r = 1; r <= 3; ++r) p.segrid.SetCell(se::kPih, r, std::to_string(r + 1));
    p.slgrid.SetCell(widening::kPih, 1, "2");
    p.segrid.SetCell(se::kRate, 1, "8.000");
    p.segrid.SetCell(se::kRate, 2, "6.000");
    p.slgrid.SetCell(widening::kWidening, 1, "0.30");
    p.settings.editlarguratotaldapistapadrao = "7.00";
    return p;
}

struct BoxCase {
    int pihRow;
    bool visible;
    const char *lbSE, *lbSL;
};

TEST(CurveSuperelevationBox, ShowsTheSelectedCurvesOwnValues) {
    const Project p = FivePihs();
    for (const BoxCase& c :
         {BoxCase{2, true, "8.00 %", "0.30 m"}, BoxCase{3, true, "6.00 %", "Não Calculado"}, BoxCase{4, false, "", ""},
          BoxCase{1, false, "", ""}, BoxCase{5, false, "", ""}, BoxCase{0, false, "", ""}}) {
        const CurveSuperelevationBox box = CurveSuperelevationWidening(p, c.pihRow);
        EXPECT_EQ(box.visible, c.visible) << c.pihRow;
        EXPECT_EQ(box.lbSE, c.lbSE) << c.pihRow;
        EXPECT_EQ(box.lbSL, c.lbSL) << c.pihRow;
        EXPECT_EQ(box.lbLP, c.visible ? "7.00 m" : "") << c.pihRow;
    }
}

// After a new calculation the box reads the new values; a row that belongs to another
// PIH (the PIH table changed since the calculation) or an emptied rate shows nothing stale.
TEST(CurveSuperelevationBox, FollowsTheTables) {
    Project p = FivePihs();
    p.segrid.SetCell(se::kRate, 1, "10.00");
    p.slgrid.SetCell(widening::kWidening, 1, "0.65");
    EXPECT_EQ(CurveSuperelevationWidening(p, 2).lbSE, "10.00 %");
    EXPECT_EQ(CurveSuperelevationWidening(p, 2).lbSL, "0.65 m");
    p.slgrid.SetCell(widening::kPih, 1, "3");
    p.segrid.SetCell(se::kRate, 1, "");
    EXPECT_EQ(CurveSuperelevationWidening(p, 2).lbSE, "Não Calculado");
    EXPECT_EQ(CurveSuperelevationWidening(p, 2).lbSL, "Não Calculado");
}

}  // namespace
}  // namespace vialtrix
