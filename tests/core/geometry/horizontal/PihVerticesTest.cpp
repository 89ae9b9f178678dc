// The PIH table written from polyline vertices.
#include "core/geometry/horizontal/PihVertices.h"

#include <gtest/gtest.h>

#include <array>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/tables/PihColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "core/tables/WideningColumns.h"

namespace vialtrix {
namespace {

// (0, 0) -> (300, 400): azimuth atan(400/300) = 53.1301024 deg = 53°07'48.37", 500 m;
// then a repeated vertex, then due east 600 m to (300, 1000).
TEST(PihVertices, RowsTangentsAndRepeatedVertices) {
    StringGrid g(1, 21);
    g.SetRowCount(6);
    g.SetCell(pih::kCurveType, 4, "Curva Circular");  // an old table is emptied
    WritePihVertices(g, {{0, 0}, {300, 400}, {300, 400}, {300, 400}, {300, 1000}});
    ASSERT_EQ(g.RowCount(), 4);
    const std::vector<std::vector<std::string>> rows = {
        {"1", "1", "", "0.00000", "0.00000", "0.000", " 53°07'48\"", "500.000"},
        {"2", "2", "", "300.00000", "400.00000", "0.000", " 90°00'00\"", "600.000"},
        {"3", "3", "", "300.00000", "1000.00000", "0.000", "", ""}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 8; ++c) EXPECT_EQ(g.Cell(c, r), rows[r - 1][c]) << r << "," << c;
    EXPECT_EQ(g.Cell(pih::kCurveType, 4), "");
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

// A PIH cell typed with a comma or letters is refused with its column named.
TEST(PihCellProblem, NumbersOfTheTableAreChecked) {
    EXPECT_EQ(PihCellProblem(pih::kNorte, "abc"),
              "Norte (y): \"abc\" não é um número.\r\nO separador decimal é o ponto (.).");
    EXPECT_EQ(PihCellProblem(pih::kEste, "7420296,733"),
              "Este (x): \"7420296,733\" não é um número.\r\nO separador decimal é o ponto (.).");
    EXPECT_NE(PihCellProblem(pih::kGround, "1O0"), "");
    EXPECT_NE(PihCellProblem(pih::kDistance, "nan"), "");
    // Coordinates of 1e9 m or more (as in the section files) are refused with the range named.
    EXPECT_EQ(PihCellProblem(pih::kNorte, "1e15"),
              "Norte (y): \"1e15\" está fora do intervalo aceito (menos de 1e9 m em valor absoluto).");
    EXPECT_NE(PihCellProblem(pih::kEste, "-1.000001e9"), "");
    EXPECT_NE(PihCellProblem(pih::kGround, "1e308"), "");
    EXPECT_NE(PihCellProblem(pih::kEste, "-1e9"), "");
    EXPECT_EQ(PihCellProblem(pih::kEste, "-999999999.999"), "");
    for (auto [col, text] : {std::pair{pih::kNorte, "7420296.733"},
                             {pih::kGround, ""},
                             {pih::kGround, "  "},
                             {pih::kName, "PI-1,a"},
                             {pih::kDescription, "abc"},
                             {pih::kDistance, "1e3"}})
        EXPECT_EQ(PihCellProblem(col, text), "") << col << " " << text;
    // A PIH keeps both coordinates: an emptied Norte or Este is refused, its column named.
    EXPECT_EQ(PihCellProblem(pih::kNorte, ""),
              "Norte (y): a coordenada não pode ficar vazia.\r\nDigite o valor do PIH.");
    EXPECT_EQ(PihCellProblem(pih::kEste, "   "),
              "Este (x): a coordenada não pode ficar vazia.\r\nDigite o valor do PIH.");
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

// Four PIHs (Este, Norte): (300000, 7000000), (300100, 7000100), (300200, 7000100),
// (300300, 7000000). Tangents: dE 100, dN 100 -> azimuth 45°, sqrt(20000) = 141.421;
// dE 100, dN 0 -> 90°, 100.000; dE 100, dN -100 -> 135°, 141.421.
// The marked angle text keeps a blank before the degrees.
const std::vector<PlanPoint> kFourPihs = {{7000000, 300000}, {7000100, 300100}, {7000100, 300200}, {7000000, 300300}};

TEST(PihVertices, HandWorkedTangents) {
    StringGrid g(1, 21);
    ASSERT_TRUE(WritePihVertices(g, kFourPihs));
    ASSERT_EQ(g.RowCount(), 5);
    const std::vector<std::vector<std::string>> rows = {{"7000000.00000", "300000.00000", " 45°00'00\"", "141.421"},
                                                        {"7000100.00000", "300100.00000", " 90°00'00\"", "100.000"},
                                                        {"7000100.00000", "300200.00000", " 135°00'00\"", "141.421"},
                                                        {"7000000.00000", "300300.00000", "", ""}};
    const int columns[] = {pih::kNorte, pih::kEste, pih::kAzimuth, pih::kDistance};
    for (int r = 1; r <= 4; ++r)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(g.Cell(columns[k], r), rows[r - 1][k]) << r << "," << columns[k];
}

// PIH 3 of the four raised to Norte 7000150: the tangent from PIH 2 (7000100, 300100)
// runs dN 50, dE 100: atan2(100, 50) = 63.4349488° = 63°26'05.8", sqrt(12500) = 111.803;
// the one to PIH 4 (7000000, 300300) dN -150, dE 100: 180° - atan(100/150) = 146.3099325°
// = 146°18'35.8", sqrt(32500) = 180.278. Other cells of the table leave the tangents,
// and a PIH without a coordinate has none.
TEST(PihVertices, CoordinateEditRewritesTheTangentsAtThePih) {
    StringGrid g(1, 21);
    ASSERT_TRUE(WritePihVertices(g, kFourPihs));
    g.SetCell(pih::kNorte, 3, "7000150");
    PihCellEdited(g, pih::kNorte, 3);
    const std::vector<std::array<std::string, 2>> tangents = {
        {" 45°00'00\"", "141.421"}, {" 63°26'06\"", "111.803"}, {" 146°18'36\"", "180.278"}, {"", ""}};
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(g.Cell(pih::kAzimuth, r), tangents[r - 1][0]) << r;
        EXPECT_EQ(g.Cell(pih::kDistance, r), tangents[r - 1][1]) << r;
    }
    g.SetCell(pih::kEste, 3, "1");
    for (int col : {pih::kName, pih::kDescription, pih::kGround}) {
        PihCellEdited(g, col, 3);
        EXPECT_EQ(g.Cell(pih::kDistance, 3), "180.278") << col;
    }
    g.SetCell(pih::kEste, 3, "");
    PihCellEdited(g, pih::kEste, 3);
    for (int r : {2, 3}) EXPECT_EQ(g.Cell(pih::kAzimuth, r) + g.Cell(pih::kDistance, r), "") << r;
    EXPECT_EQ(g.Cell(pih::kDistance, 1), "141.421");
}

// A, A, A, B, C: every repeat goes before any tangent is computed, so three PIHs and
// no tangent of 0 m; one or two distinct vertices change nothing.
TEST(PihVertices, RepeatsAreDroppedAndTooFewChangeNothing) {
    StringGrid g(1, 21);
    ASSERT_TRUE(WritePihVertices(g, {{0, 0}, {0, 0}, {0, 0}, {0, 100}, {100, 100}}));
    ASSERT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cell(pih::kDistance, 1), "100.000");
    EXPECT_EQ(g.Cell(pih::kAzimuth, 1), " 90°00'00\"");
    for (const auto& few : std::vector<std::vector<PlanPoint>>{{}, {{5, 5}}, {{5, 5}, {5, 5}}}) {
        EXPECT_FALSE(WritePihVertices(g, few));
        EXPECT_EQ(g.RowCount(), 4);
        EXPECT_EQ(g.Cell(pih::kNorte, 3), "100.00000");
    }
}

// The update after an edit of the PIH polyline, from the four PIHs with a curve at
// PIH 2 (radius 200) and PIH 3 (radius 300); segrid and slgrid row r belongs to PIH
// r + 1, marked by its radius.
struct PihUpdateCase {
    const char* name;
    std::vector<PlanPoint> vertices;
    int linhaPIHAtual;                   // after the update (it was 4)
    std::vector<std::string> radii;      // pihgrid column 11, rows 1...
    std::vector<std::string> curveRows;  // segrid and slgrid column 2, rows 1...
};

class PihUpdate : public ::testing::TestWithParam<PihUpdateCase> {};

TEST_P(PihUpdate, CurvesStayWithTheirPihs) {
    const PihUpdateCase& c = GetParam();
    StringGrid pih(1, 21), se(1, 17), sl(1, 9);
    ASSERT_TRUE(WritePihVertices(pih, kFourPihs));
    pih.SetCell(pih::kParam1, 2, "200");
    pih.SetCell(pih::kParam1, 3, "300");
    static_assert(se::kPih == widening::kPih && se::kRadius == widening::kRadius);  // one loop fills both
    for (StringGrid* g : {&se, &sl}) {
        g->SetRowCount(3);
        for (int r = 1; r <= 2; ++r) g->SetCell(se::kPih, r, std::to_string(r + 1));
        g->SetCell(se::kRadius, 1, "200");
        g->SetCell(se::kRadius, 2, "300");
    }
    int linha = 4;
    ASSERT_TRUE(UpdatePihVertices(pih, se, sl, linha, c.vertices));
    EXPECT_EQ(linha, c.linhaPIHAtual);
    ASSERT_EQ(pih.RowCount(), static_cast<int>(c.radii.size()) + 1);
    for (int r = 1; r < pih.RowCount(); ++r) {
        EXPECT_EQ(pih.Cell(pih::kParam1, r), c.radii[r - 1]) << "row " << r;
        EXPECT_EQ(pih.Cell(pih::kIndex, r), std::to_string(r));
    }
    EXPECT_EQ(pih.Cell(pih::kAzimuth, pih.RowCount() - 1), "");  // the last PIH leaves no tangent
    EXPECT_EQ(pih.Cell(pih::kDistance, pih.RowCount() - 1), "");
    for (StringGrid* g : {&se, &sl}) {
        ASSERT_EQ(g->RowCount(), static_cast<int>(c.curveRows.size()) + 1);
        for (int r = 1; r < g->RowCount(); ++r) {
            EXPECT_EQ(g->Cell(se::kRadius, r), c.curveRows[r - 1]) << "row " << r;
            // the PIH the row belongs to, before any stationing fills the table again
            EXPECT_EQ(g->Cell(se::kPih, r), std::to_string(r + 1)) << "row " << r;
        }
    }
}

// PIH 3 moved to (300200, 7000150): dE 100, dN 50 from PIH 2.
const PlanPoint kMoved{7000150, 300200};
const PlanPoint kBetween{7000120, 300150};

INSTANTIATE_TEST_SUITE_P(
    Edits, PihUpdate,
    ::testing::Values(
        PihUpdateCase{
            "OneMoved", {kFourPihs[0], kFourPihs[1], kMoved, kFourPihs[3]}, 3, {"", "200", "300", ""}, {"200", "300"}},
        PihUpdateCase{"TwoMoved",
                      {kFourPihs[0], {7000110, 300100}, kMoved, kFourPihs[3]},
                      1,
                      {"", "200", "300", ""},
                      {"200", "300"}},
        PihUpdateCase{"NoneMoved", kFourPihs, 1, {"", "200", "300", ""}, {"200", "300"}},
        PihUpdateCase{"AddedBetween2And3",
                      {kFourPihs[0], kFourPihs[1], kBetween, kFourPihs[2], kFourPihs[3]},
                      4,
                      {"", "200", "", "300", ""},
                      {"200", "", "300"}},
        PihUpdateCase{"AddedBeforeTheFirst",
                      {{6999900, 299900}, kFourPihs[0], kFourPihs[1], kFourPihs[2], kFourPihs[3]},
                      4,
                      {"", "", "200", "300", ""},
                      {"", "200", "300"}},
        PihUpdateCase{"AddedAtTheEnd",
                      {kFourPihs[0], kFourPihs[1], kFourPihs[2], kFourPihs[3], {6999900, 300400}},
                      4,
                      {"", "200", "300", "", ""},
                      {"200", "300"}},
        PihUpdateCase{"Pih2Removed", {kFourPihs[0], kFourPihs[2], kFourPihs[3]}, 4, {"", "300", ""}, {"300"}},
        PihUpdateCase{"Pih3DraggedOntoPih2",
                      {kFourPihs[0], kFourPihs[1], kFourPihs[1], kFourPihs[3]},
                      4,
                      {"", "200", ""},
                      {"200"}},
        PihUpdateCase{"LastRemoved", {kFourPihs[0], kFourPihs[1], kFourPihs[2]}, 4, {"", "200", "300"}, {"200", "300"}},
        PihUpdateCase{"TwoMore",
                      {kFourPihs[0], kBetween, kFourPihs[1], kMoved, kFourPihs[2], kFourPihs[3]},
                      4,
                      {"", "", "", "", "", ""},
                      {"200", "300"}}),
    [](const auto& info) { return info.param.name; });

// The moved PIH's tangents: dE 100, dN 50 -> atan(100/50) = 63.43495° = 63°26'05.8",
// sqrt(12500) = 111.803; then dE 100, dN -150 -> 180 - atan(100/150) = 146.30993° =
// 146°18'35.8", sqrt(32500) = 180.278. The removed last PIH leaves no tangent behind.
TEST(PihVertices, UpdateRewritesTheTangentsOfTheEdit) {
    StringGrid pih(1, 21), se(1, 17), sl(1, 9);
    ASSERT_TRUE(WritePihVertices(pih, kFourPihs));
    int linha = 1;
    ASSERT_TRUE(UpdatePihVertices(pih, se, sl, linha, {kFourPihs[0], kFourPihs[1], kMoved, kFourPihs[3]}));
    EXPECT_EQ(pih.Cell(pih::kAzimuth, 2), " 63°26'06\"");
    EXPECT_EQ(pih.Cell(pih::kDistance, 2), "111.803");
    EXPECT_EQ(pih.Cell(pih::kAzimuth, 3), " 146°18'36\"");
    EXPECT_EQ(pih.Cell(pih::kDistance, 3), "180.278");
    ASSERT_TRUE(UpdatePihVertices(pih, se, sl, linha, {kFourPihs[0], kFourPihs[1], kMoved}));
    EXPECT_EQ(pih.RowCount(), 4);
    EXPECT_EQ(pih.Cell(pih::kAzimuth, 3), "");
    EXPECT_EQ(pih.Cell(pih::kDistance, 3), "");
}

// A coordinate cell that is not a number stops the update before anything changed.
TEST(PihVertices, UnreadableCellLeavesTheTables) {
    StringGrid pih(1, 21), se(1, 17), sl(1, 9);
    ASSERT_TRUE(WritePihVertices(pih, kFourPihs));
    se.SetRowCount(3);
    pih.SetCell(pih::kEste, 2, "300100,5");
    const StringGrid before = pih;
    int linha = 2;
    EXPECT_THROW(
        UpdatePihVertices(pih, se, sl, linha, {kFourPihs[0], kBetween, kFourPihs[1], kFourPihs[2], kFourPihs[3]}),
        ConversionError);
    EXPECT_EQ(pih.RowCount(), before.RowCount());
    EXPECT_EQ(pih.Cell(pih::kEste, 2), "300100,5");
    EXPECT_EQ(se.RowCount(), 3);
    EXPECT_EQ(linha, 2);
}

}  // namespace
}  // namespace vialtrix
