// The PIH table written from polyline vertices.
#include "core/geometry/horizontal/PihVertices.h"

#include <gtest/gtest.h>

#include "core/common/StringGrid.h"

namespace vialtrix {
namespace {

// (0, 0) -> (300, 400): azimuth atan(400/300) = 53.1301024 deg = 53°07'48.37", 500 m;
// then a repeated vertex, then due east 600 m to (300, 1000).
TEST(PihVertices, RowsTangentsAndRepeatedVertices) {
    StringGrid g(1, 21);
    g.SetRowCount(6);
    g.SetCell(10, 4, "Curva Circular");  // an old table is emptied
    WritePihVertices(g, {{0, 0}, {300, 400}, {300, 400}, {300, 400}, {300, 1000}});
    ASSERT_EQ(g.RowCount(), 4);
    const std::vector<std::vector<std::string>> rows = {
        {"1", "1", "", "0.00000", "0.00000", "0.000",  " 53°07'48\"", "500.000"},
        {"2", "2", "", "300.00000", "400.00000", "0.000", " 90°00'00\"", "600.000"},
        {"3", "3", "", "300.00000", "1000.00000", "0.000", "", ""}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 8; ++c) EXPECT_EQ(g.Cell(c, r), rows[r - 1][c]) << r << "," << c;
    EXPECT_EQ(g.Cell(10, 4), "");
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

// A PIH cell typed with a comma or letters is refused with its column named.
TEST(PihCellProblem, NumbersOfTheTableAreChecked) {
    EXPECT_EQ(PihCellProblem(3, "abc"), "Norte (y): \"abc\" não é um número.\r\nO separador decimal é o ponto (.).");
    EXPECT_EQ(PihCellProblem(4, "7420296,733"),
              "Este (x): \"7420296,733\" não é um número.\r\nO separador decimal é o ponto (.).");
    EXPECT_NE(PihCellProblem(5, "1O0"), "");
    EXPECT_NE(PihCellProblem(7, "nan"), "");
    for (auto [col, text] : {std::pair{3, "7420296.733"}, {4, ""}, {5, "  "}, {1, "PI-1,a"}, {2, "abc"}, {7, "1e3"}})
        EXPECT_EQ(PihCellProblem(col, text), "") << col << " " << text;
}

}  // namespace
}  // namespace vialtrix
