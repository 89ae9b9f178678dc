#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/common/CellText.h"
#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/commands/curves/Grade.h"
#include "core/project/Project.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"

using namespace vialtrix;

namespace {

struct PivRow {
    const char* prog;
    const char* elev;
    const char* grade;  // of the tangent leaving the PIV
    const char* l1 = "";
    const char* l2 = "";
};

// Stations every `step` metres from 0 to `end`, and the PIVs given.
Project MakeProject(int end, int step, std::initializer_list<PivRow> pivs) {
    Project p;
    int r = 1;
    for (int x = 0; x <= end; x += step, ++r) {
        p.estgrid.SetCell(est::kLabel, r, std::to_string(x / 20));
        p.estgrid.SetCell(est::kProgressiva, r, std::to_string(x) + ".000");
    }
    p.estgrid.SetRowCount(r);
    r = 1;
    for (const PivRow& v : pivs) {
        p.pivgrid.SetCell(piv::kName, r, "V" + std::to_string(r));
        p.pivgrid.SetCell(piv::kProgressiva, r, v.prog);
        p.pivgrid.SetCell(piv::kElevation, r, v.elev);
        p.pivgrid.SetCell(piv::kGrade, r, v.grade);
        p.pivgrid.SetCell(piv::kL1, r, v.l1);
        p.pivgrid.SetCell(piv::kL2, r, v.l2);
        ++r;
    }
    p.pivgrid.SetRowCount(r);
    p.settings.checkextenc = false;
    return p;
}

// Station row of a progressiva in a table made by MakeProject.
int Row(int prog, int step = 20) { return prog / step + 1; }

}  // namespace

// PIVs (0, 100), (200, 104), (400, 102), +2 % then -1 %, L1 = L2 = 50 at PIV 2:
// PCV 150, PTV 250. Tangent 1: 100 + 0.02x; on the curve, from the PCV (103):
// 103 + 0.02u - 0.03u^2/200; tangent 2: 104 - 0.01(x - 200). R = 100/0.03.
TEST(CalculateGrade, TangentsAndCurve) {
    Project p = MakeProject(400, 20, {{"0", "100", "2.00"}, {"200", "104", "-1.00", "50", "50"}, {"400", "102", ""}});
    TestUi ui;
    ASSERT_TRUE(CalculateGrade(p, ui));
    const std::map<int, std::string> expected = {{0, "100.000"},   {140, "102.800"}, {160, "103.185"}, {200, "103.625"},
                                                 {240, "103.585"}, {260, "103.400"}, {400, "102.000"}};
    for (const auto& [x, z] : expected) EXPECT_EQ(p.estgrid.Cell(est::kGrade, Row(x)), z) << x;
    for (int x : {160, 200, 240}) {
        EXPECT_EQ(p.estgrid.Cell(est::kPivIndex, Row(x)), "2") << x;
        EXPECT_EQ(p.estgrid.Cell(est::kVerticalRadius, Row(x)), "3333.33333333333") << x;
    }
    for (int x : {0, 140, 260, 400}) {
        EXPECT_EQ(p.estgrid.Cell(est::kPivIndex, Row(x)), "-1") << x;
        EXPECT_EQ(p.estgrid.Cell(est::kVerticalRadius, Row(x)), "0") << x;
    }
    EXPECT_TRUE(ui.Log().Lines().empty());
    EXPECT_EQ(ui.status[0], "");
    EXPECT_FALSE(ui.busy);
}

// Stations on the PCV and the PTV: both take the tangent elevation (PCV 160:
// 100 + 3.2; PTV 240: 104 - 0.4) and the curve's PIV; only the PCV its radius.
// A sag (-2 % then +2 %, L = 80) has a negative radius: 80 / (-0.04).
TEST(CalculateGrade, KeyStationsAndRadiusSign) {
    Project crest =
        MakeProject(400, 20, {{"0", "100", "2.00"}, {"200", "104", "-1.00", "40", "40"}, {"400", "102", ""}});
    Project sag = MakeProject(400, 20, {{"0", "100", "-2.00"}, {"200", "96", "2.00", "40", "40"}, {"400", "100", ""}});
    TestUi ui;
    ASSERT_TRUE(CalculateGrade(crest, ui));
    ASSERT_TRUE(CalculateGrade(sag, ui));
    EXPECT_EQ(crest.estgrid.Cell(est::kGrade, Row(160)), "103.200");
    EXPECT_EQ(crest.estgrid.Cell(est::kVerticalRadius, Row(160)), "2666.66666666667");
    EXPECT_EQ(crest.estgrid.Cell(est::kGrade, Row(240)), "103.600");
    EXPECT_EQ(crest.estgrid.Cell(est::kPivIndex, Row(240)), "2");
    EXPECT_EQ(crest.estgrid.Cell(est::kVerticalRadius, Row(240)), "0");
    EXPECT_EQ(sag.estgrid.Cell(est::kVerticalRadius, Row(200)), "-2000");
    // Sag at the PIV: 96 + e, e = 40*40*0.04/160 = 0.4.
    EXPECT_EQ(sag.estgrid.Cell(est::kGrade, Row(200)), "96.400");
}

// A PIV without curve: the interior station on it takes its elevation and row number.
TEST(CalculateGrade, PivWithoutCurve) {
    Project p = MakeProject(400, 20, {{"0", "100", "2.00"}, {"200", "104", "-1.00"}, {"400", "102", ""}});
    TestUi ui;
    ASSERT_TRUE(CalculateGrade(p, ui));
    EXPECT_EQ(p.estgrid.Cell(est::kGrade, Row(200)), "104.000");
    EXPECT_EQ(p.estgrid.Cell(est::kPivIndex, Row(200)), "2");
    EXPECT_EQ(p.estgrid.Cell(est::kVerticalRadius, Row(200)), "0");
    EXPECT_EQ(p.estgrid.Cell(est::kPivIndex, Row(180)), "-1");
}

// "Extender/Encolher": the last PIV moves to the last station and the tangent that
// reaches it gets its grade and sloped length again: (102 - 104)/200 = -1 %,
// √(200² + 2²) = 200.00999 m; the
// curve at PIV 2 is then computed with -1 % as in the first test.
TEST(CalculateGrade, ExtendingTheLastPivRecomputesItsTangent) {
    Project p = MakeProject(400, 20, {{"0", "100", "2.00"}, {"200", "104", "-1.11", "50", "50"}, {"380", "102", ""}});
    p.settings.checkextenc = true;
    TestUi ui;
    ASSERT_TRUE(CalculateGrade(p, ui));
    EXPECT_EQ(p.pivgrid.Cell(piv::kProgressiva, 3), "400.000");
    EXPECT_EQ(p.pivgrid.Cell(piv::kElevation, 3), "102");
    EXPECT_EQ(p.pivgrid.Cell(piv::kGrade, 2), "-1.00");
    EXPECT_EQ(p.pivgrid.Cell(piv::kGradeLength, 2), "200.010");
    EXPECT_EQ(p.estgrid.Cell(est::kGrade, Row(240)), "103.585");
}

TEST(CalculateGrade, ErrorsAreLoggedAndLeaveNoStaleGrade) {
    struct Case {
        const char* name;
        std::initializer_list<PivRow> pivs;
        std::string error;
    };
    const Case cases[] = {
        {"first PIV after the start",
         {{"10", "100", "2.00"}, {"400", "104", ""}},
         "Erro -> O Primeiro PIV Começa depois do início do estaqueamento. Verifique os PIVs e recalcule."},
        {"last PIV before the end",
         {{"0", "100", "2.00"}, {"380", "104", ""}},
         "Erro -> O Último PIV Termina antes do final do estaqueamento. Verifique os PIVs e recalcule."},
        {"PIVs out of order",
         {{"0", "100", "2.00"}, {"200", "104", "1.00"}, {"200", "106", "1.00"}, {"400", "108", ""}},
         "Erro -> A distância entre os PIVs V2 e V3 é igual ou menor que 0. Verifique os PIVs e recalcule."},
        {"a cell that is not a number",
         {{"0", "100", "2.00"}, {"200", "1o4", "1.00"}, {"400", "108", ""}},
         "Erro -> Valor inválido na tabela de PIVs, linha 2, coluna \"Cota PIV\": \"1o4\"."},
    };
    for (const Case& c : cases) {
        Project p = MakeProject(400, 20, c.pivs);
        for (int r = 1; r < p.estgrid.RowCount(); ++r) p.estgrid.SetCell(est::kGrade, r, "55.000");  // a previous grade
        TestUi ui;
        EXPECT_FALSE(CalculateGrade(p, ui)) << c.name;
        ASSERT_EQ(ui.Log().Lines().size(), 2u) << c.name;
        EXPECT_EQ(ui.Log().Lines()[0], c.error) << c.name;
        EXPECT_EQ(ui.Log().Lines()[1], "------> Cálculo do Greide Abortado. <------");
        EXPECT_EQ(ui.status[0], "Calculando Greide ...");  // left for the caller's EndProcess
        for (int r = 1; r < p.estgrid.RowCount(); ++r) EXPECT_EQ(p.estgrid.Cell(est::kGrade, r), "") << c.name << r;
    }
}

TEST(CalculateGrade, SinglePivGivesTheLastStationItsElevation) {
    Project p = MakeProject(100, 20, {{"0", "100", ""}});
    p.settings.checkextenc = true;
    TestUi ui;
    ASSERT_TRUE(CalculateGrade(p, ui));
    EXPECT_EQ(p.estgrid.Cell(est::kGrade, Row(100)), "100.000");
    EXPECT_EQ(p.estgrid.Cell(est::kGrade, Row(40)), "");
}

TEST(CalculateGrade, CommandEndsTheProcess) {
    Project p = MakeProject(100, 20, {{"10", "100", "2.00"}, {"100", "104", ""}});
    TestUi ui;
    bcalcgreideClick(p, ui);
    EXPECT_FALSE(p.ProjetoSalvo);
    ASSERT_EQ(ui.logShows.size(), 1u);
    EXPECT_TRUE(ui.logShows[0].modal);
    EXPECT_EQ(ui.status[0], "");
    EXPECT_FALSE(ui.busy);
}

// A grade saved by an earlier build, whose curves joined the rounded "Rampa %" cells:
// PIVs (0, 100), (200, 104.013), (400, 102), tangents +2.0065 % and −1.0065 % whose
// cells read "2.01" and "-1.01", the curve at PIV 2 with L1 = L2 = 100 (PCV 100, PTV
// 300). The earlier grade: on the tangents 100 + 0.020065x and 104.013 − 0.010065(x −
// 200) (the PTV on the tangent after it), on the curve from the PCV at 104.013 −
// 2.01 = 102.003, 102.003 + 0.0201u − 0.0302u²/400; at the PIV 103.258 where the
// tangents' own grades give 104.013 − 0.75325 = 103.260.
Project EarlierBuildGrade() {
    Project p = MakeProject(400, 20, {{"0", "100", "2.01"}, {"200", "104.013", "-1.01", "100", "100"}, {"400", "102", ""}});
    for (int x = 0; x <= 400; x += 20) {
        const long double u = x - 100;
        const long double z = x < 100 ? 100 + 0.020065L * x
                              : x < 300 ? 102.003L + 0.0201L * u - 0.0302L * u * u / 400
                                        : 104.013L - 0.010065L * (x - 200);
        p.estgrid.SetCell(est::kGrade, Row(x), CellText(z, 3));
    }
    return p;
}

struct SavedGradeCase {
    const char* what;
    void (*change)(Project&);
    CurveGrades taken;
    int off;  // the first station row the project's profile does not give; 0 for none
};

class SavedGrade : public ::testing::TestWithParam<SavedGradeCase> {};

TEST_P(SavedGrade, IsTakenAsSavedOnlyWhenTheRoundedCellsExplainIt) {
    const SavedGradeCase& c = GetParam();
    Project p = EarlierBuildGrade();
    c.change(p);
    RecognizeSavedGrade(p);
    EXPECT_EQ(p.pivsProfile.curveGrades(), c.taken) << c.what;
    const StationGrades grades = StationGradesOn(p.estgrid, p.profile());
    EXPECT_EQ(grades.off, c.off) << c.what;
    if (c.off == 0 && c.taken == CurveGrades::OfGradeCells) {
        EXPECT_NEAR(static_cast<double>(grades.elevations[static_cast<size_t>(Row(200) - 1)]), 103.258, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedGrade,
    ::testing::Values(
        SavedGradeCase{"AsTheEarlierBuildSavedIt", [](Project&) {}, CurveGrades::OfGradeCells, 0},
        // Calculated again: 103.260 at the PIV, and the curves join their tangents.
        SavedGradeCase{"CalculatedAgain",
                       [](Project& p) {
                           TestUi ui;
                           ASSERT_TRUE(CalculateGrade(p, ui));
                           EXPECT_EQ(p.estgrid.Cell(est::kGrade, Row(200)), "103.260");
                       },
                       CurveGrades::OfTangents, 0},
        // PIV 2 raised to 104.2 without calculating: the cells are older than the PIVs
        // (at 20 m the tangent now gives 100.42, the cell 100.401).
        SavedGradeCase{"PivMovedSince",
                       [](Project& p) { p.pivgrid.SetCell(piv::kElevation, 2, "104.200"); },
                       CurveGrades::OfTangents, Row(20)},
        // One tangent cell 4 mm off (104.013 − 0.010065 · 160 = 102.403): no rounding
        // of the grades explains it. The curves' own grades leave the PCV first (3.5 mm).
        SavedGradeCase{"ACellOffOnATangent",
                       [](Project& p) { p.estgrid.SetCell(est::kGrade, Row(360), "102.407"); },
                       CurveGrades::OfTangents, Row(100)},
        // A grade cell that is not a number: nothing is taken, the drawings name it.
        SavedGradeCase{"ACellThatIsNoNumber",
                       [](Project& p) { p.estgrid.SetCell(est::kGrade, Row(360), "1O2.403"); },
                       CurveGrades::OfTangents, Row(100)}),
    [](const ::testing::TestParamInfo<SavedGradeCase>& info) { return std::string(info.param.what); });
