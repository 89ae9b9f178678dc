// The PIV table written from the vertices of a polyline over the profile.
#include "core/geometry/vertical/PivVertices.h"

#include <gtest/gtest.h>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/tables/PivColumns.h"

namespace vialtrix {
namespace {

// Grade callback that refuses nothing, for the tests whose result must not depend on a grade
// limit.
const auto kAcceptAll = [](long double) { return true; };

// (0, 100), (200, 104), (500, 101): grades 4/200 = 2 % and -3/300 = -1 %; lengths
// sqrt(200² + 4²) = 200.03999 and sqrt(300² + 3²) = 300.01500.
TEST(PivVertices, HandWorkedGradesOnTheRowTheyLeave) {
    // The grid starts with a single row, the header, so PIV n lands in row n and three PIVs bring
    // RowCount to 4.
    StringGrid g(1, 14);
    int linha = 0;
    std::vector<long double> asked;
    // The callback keeps each grade it is offered, so the unrounded values can be checked as well
    // as the formatted cells.
    ASSERT_EQ(WritePivVertices(g, linha, {{0, 100}, {200, 104}, {500, 101}}, false,
                               [&](long double grade) {
                                   asked.push_back(grade);
                                   return true;
                               }),
              PivImport::Written);
    ASSERT_EQ(g.RowCount(), 4);
    const std::vector<std::vector<std::string>> rows = {{"1", "1", "", "0.000", "100.000", "2.00", "200.040"},
                                                        {"2", "2", "", "200.000", "104.000", "-1.00", "300.015"},
                                                        {"3", "3", "", "500.000", "101.000", "", ""}};
    // Cell takes the column first and the row second; rows counts from 0, hence r - 1. The last
    // PIV has an empty grade and length because no tangent leaves it.
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(g.Cell(c, r), rows[r - 1][c]) << r << "," << c;
    // Three PIVs make two tangents, so the callback is asked twice, in order along the profile,
    // and with percentages rather than ratios: 2.0, not 0.02.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NEAR(static_cast<double>(asked[0]), 2.0, 1e-12);
    EXPECT_NEAR(static_cast<double>(asked[1]), -1.0, 1e-12);
}

// Every PIV at the progressiva of the one before it goes before any grade is
// computed: (0, 100), (100, 101), (100, 105), (100, 90), (200, 100) gives three PIVs,
// grades 1 % and -1 %, lengths sqrt(100² + 1) = 100.005.
TEST(PivVertices, PivsAtOneProgressivaKeepTheFirst) {
    StringGrid g(1, 14);
    int linha = 0;
    ASSERT_EQ(WritePivVertices(g, linha, {{0, 100}, {100, 101}, {100, 105}, {100, 90}, {200, 100}}, false, kAcceptAll),
              PivImport::Written);
    ASSERT_EQ(g.RowCount(), 4);
    // 101.000 shows that the first of the three PIVs at 100 stayed; 105.000 or 90.000 would mean
    // that a later one replaced it. The grades follow from it: (101 - 100)/100 = 1 % before it and
    // (100 - 101)/100 = -1 % after it.
    EXPECT_EQ(g.Cell(piv::kElevation, 2), "101.000");
    EXPECT_EQ(g.Cell(piv::kGrade, 1), "1.00");
    EXPECT_EQ(g.Cell(piv::kGrade, 2), "-1.00");
    EXPECT_EQ(g.Cell(piv::kGradeLength, 2), "100.005");
    // Both vertices stand at 50, so one PIV is left, too few for a tangent. The call returns with
    // the four rows of the earlier import still in place.
    EXPECT_EQ(WritePivVertices(g, linha, {{50, 1}, {50, 2}}, false, kAcceptAll), PivImport::TooFewVertices);
    EXPECT_EQ(g.RowCount(), 4);
}

// A refused grade leaves the table as it was, in a fresh import and in an update.
TEST(PivVertices, RefusedGradeKeepsTheTable) {
    for (bool update : {false, true}) {
        StringGrid g(1, 14);
        int linha = 0;
        ASSERT_EQ(WritePivVertices(g, linha, {{0, 100}, {200, 104}, {500, 101}}, false, kAcceptAll),
                  PivImport::Written);
        // The import itself writes no such text, so a table that was cleared and rebuilt would
        // lose it even if its numbers came back the same.
        g.SetCell(piv::kCurveType, 2, "Curva Parábola");
        linha = 2;
        // The first tangent now climbs 30/200 = 15 %, which the callback refuses. The second,
        // -29/300 = -9.67 %, would pass, since the sign is kept and the callback only compares
        // with 8.
        EXPECT_EQ(WritePivVertices(g, linha, {{0, 100}, {200, 130}, {500, 101}}, update,
                                   [](long double grade) { return grade < 8; }),
                  PivImport::GradeRefused);
        EXPECT_EQ(g.RowCount(), 4);
        EXPECT_EQ(g.Cell(piv::kElevation, 2), "104.000");
        EXPECT_EQ(g.Cell(piv::kGrade, 1), "2.00");
        EXPECT_EQ(g.Cell(piv::kCurveType, 2), "Curva Parábola");
        EXPECT_EQ(linha, 2);
    }
}

// The update from PIVs at 0, 200, 500 and 800 with a vertical curve (cell 10) at the
// PIVs of 200 and 500, each marked by its progressiva.
struct PivUpdateCase {
    const char* name;
    std::vector<ProfileVertex> vertices;
    int linhaPIVAtual;                // after the update (it was 9)
    std::vector<std::string> curves;  // cell 10, rows 1...
};

class PivUpdate : public ::testing::TestWithParam<PivUpdateCase> {};

// Builds a table, types the curve marks into it and then updates it. The marks can reach their new
// rows only if the update carries them along with their PIVs, because the vertices hold no curve
// data.
TEST_P(PivUpdate, CurvesStayWithTheirPivs) {
    const PivUpdateCase& c = GetParam();
    StringGrid g(1, 14);
    int linha = 9;
    ASSERT_EQ(WritePivVertices(g, linha, {{0, 100}, {200, 104}, {500, 101}, {800, 110}}, false, kAcceptAll),
              PivImport::Written);
    g.SetCell(piv::kCurveType, 2, "c200");
    g.SetCell(piv::kCurveType, 3, "c500");
    ASSERT_EQ(WritePivVertices(g, linha, c.vertices, true, kAcceptAll), PivImport::Written);
    EXPECT_EQ(linha, c.linhaPIVAtual);
    ASSERT_EQ(g.RowCount(), static_cast<int>(c.curves.size()) + 1);
    for (int r = 1; r < g.RowCount(); ++r) EXPECT_EQ(g.Cell(piv::kCurveType, r), c.curves[r - 1]) << "row " << r;
    // The last PIV must have no tangent even if its row had one before: in TwoFewer, row 2 held
    // the grade leaving 200 and now holds the PIV at 800.
    EXPECT_EQ(g.Cell(piv::kGrade, g.RowCount() - 1), "");
    EXPECT_EQ(g.Cell(piv::kGradeLength, g.RowCount() - 1), "");
}

// A PIV added at 350 takes row 3, so c500 moves down to row 4 and linha becomes 3. Removing 200
// discards c200, lifts c500 from row 3 to row 2 and sets linha to 2. A difference of 0.0005 in
// elevation does not select its row, whereas 0.5 at row 3 does. With one PIV more at the end, or
// two fewer, linha stays at 9.
INSTANTIATE_TEST_SUITE_P(
    Edits, PivUpdate,
    ::testing::Values(
        PivUpdateCase{"OneMoved", {{0, 100}, {200, 104}, {500, 101.5}, {800, 110}}, 3, {"", "c200", "c500", ""}},
        PivUpdateCase{
            "WithinTheTolerance", {{0, 100}, {200, 104.0005}, {500, 101}, {800, 110}}, 1, {"", "c200", "c500", ""}},
        PivUpdateCase{"TwoMoved", {{0, 101}, {200, 104}, {500, 101.5}, {800, 110}}, 1, {"", "c200", "c500", ""}},
        PivUpdateCase{"AppendedAtTheEnd",
                      {{0, 100}, {200, 104}, {500, 101}, {800, 110}, {1000, 100}},
                      9,
                      {"", "c200", "c500", "", ""}},
        PivUpdateCase{
            "AddedBetween", {{0, 100}, {200, 104}, {350, 99}, {500, 101}, {800, 110}}, 3, {"", "c200", "", "c500", ""}},
        PivUpdateCase{"Removed", {{0, 100}, {500, 101}, {800, 110}}, 2, {"", "c500", ""}},
        PivUpdateCase{"TwoFewer", {{0, 100}, {800, 110}}, 9, {"", ""}}),
    [](const auto& info) { return info.param.name; });

TEST(PivVertices, UnreadableCellStopsTheUpdate) {
    StringGrid g(1, 14);
    int linha = 0;
    ASSERT_EQ(WritePivVertices(g, linha, {{0, 100}, {200, 104}, {500, 101}}, false, kAcceptAll), PivImport::Written);
    // The update has to read the progressivas already in the table, and this one is no number. The
    // new elevation 102 must not reach row 3 before the exception leaves, so the old 101.000 is
    // expected there.
    g.SetCell(piv::kProgressiva, 2, "duzentos");
    EXPECT_THROW(WritePivVertices(g, linha, {{0, 100}, {200, 104}, {500, 102}}, true, kAcceptAll), ConversionError);
    EXPECT_EQ(g.Cell(piv::kProgressiva, 2), "duzentos");
    EXPECT_EQ(g.Cell(piv::kElevation, 3), "101.000");
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

// An edit of PIV 2 in the table (0, 100), (200, 104), (500, 101): the tangents that
// meet at it follow, by hand:
// - elevation 110: 10/200 = 5 %, √(200² + 10²) = 200.250; −9/300 = −3 %, √(300² + 9²) = 300.135;
// - progressiva 300: 4/300 = 1.33 %, √(300² + 4²) = 300.027; −3/200 = −1.5 %, √(200² + 3²) = 200.022;
// - an elevation that is no number leaves both tangents empty;
// - the description changes no tangent.
struct PivEdit {
    int col;
    const char* text;
    // grade1 and length1 belong to row 1, the tangent arriving at the edited PIV; grade2 and
    // length2 belong to row 2, the tangent leaving it.
    const char* grade1;
    const char* length1;
    const char* grade2;
    const char* length2;
};

class PivCellEdit : public ::testing::TestWithParam<PivEdit> {};

TEST_P(PivCellEdit, TangentsMeetingAtTheEditedPivFollow) {
    const PivEdit& e = GetParam();
    StringGrid g(1, 14);
    int linha = 0;
    ASSERT_EQ(WritePivVertices(g, linha, {{0, 100}, {200, 104}, {500, 101}}, false, kAcceptAll), PivImport::Written);
    // The new text must be in the grid before PivCellEdited runs, because that call receives only
    // the column and row.
    g.SetCell(e.col, 2, e.text);
    PivCellEdited(g, e.col, 2);
    EXPECT_EQ(g.Cell(piv::kGrade, 1), e.grade1);
    EXPECT_EQ(g.Cell(piv::kGradeLength, 1), e.length1);
    EXPECT_EQ(g.Cell(piv::kGrade, 2), e.grade2);
    EXPECT_EQ(g.Cell(piv::kGradeLength, 2), e.length2);
    EXPECT_EQ(g.Cell(piv::kGrade, 3), "");
}

// The text "1O4" has a capital letter O in the middle, so it does not convert. The description
// case expects the values of the import, 2.00 and -1.00, unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, PivCellEdit,
                         ::testing::Values(PivEdit{piv::kElevation, "110", "5.00", "200.250", "-3.00", "300.135"},
                                           PivEdit{piv::kProgressiva, "300", "1.33", "300.027", "-1.50", "200.022"},
                                           PivEdit{piv::kElevation, "1O4", "", "", "", ""},
                                           PivEdit{piv::kDescription, "x", "2.00", "200.040", "-1.00", "300.015"}));

}  // namespace
}  // namespace vialtrix
