#include <gtest/gtest.h>

#include <string>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/commands/stationing/StationEquations.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"

using namespace vialtrix;

namespace {

// Stations every 20 m from 0 to 400, and one more at 205 (10+5.000).
Project MakeProject() {
    Project p;
    std::vector<std::pair<std::string, std::string>> rows;
    for (int x = 0; x <= 400; x += 20) {
        rows.push_back({std::to_string(x / 20), std::to_string(x) + ".000"});
        if (x == 200) rows.push_back({"10+5.000", "205.000"});
    }
    p.estgrid.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        p.estgrid.SetCell(est::kLabel, static_cast<int>(i) + 1, rows[i].first);
        p.estgrid.SetCell(est::kProgressiva, static_cast<int>(i) + 1, rows[i].second);
    }
    return p;
}

// Row of a station of MakeProject by progressiva.
int Row(int prog) { return prog == 205 ? 12 : prog / 20 + 1 + (prog > 205 ? 1 : 0); }

// The grid of the dialog with one pair typed as a designer does: old 10+5.000 with
// the default new label 0, then old 15, completing the second new label.
StringGrid TypeWorkedExamplePair(const Project& p, TestUi& ui) {
    StringGrid g = StationEquationGrid(p);
    g.SetCell(kEqOld, 1, "10+5.000");
    estacasAfterEdit(p, g, kEqOld, 1, ui);
    g.SetCell(kEqOld, 2, "15");
    estacasAfterEdit(p, g, kEqOld, 2, ui);
    return g;
}

}  // namespace

TEST(StationEquations, LabelAndDistance) {
    struct Case {
        const char* label;
        double distance;
    };
    // interval 20: a+b = 20a + b
    const Case toDistance[] = {{"10+5.000", 205}, {"15", 300}, {"0", 0}, {"-1+15", -5}, {"4+15.000", 95}};
    for (const auto& c : toDistance) EXPECT_DOUBLE_EQ(static_cast<double>(LabelToDistance(c.label, 20)), c.distance);
    EXPECT_THROW(LabelToDistance("Km 1+250", 20), ConversionError);
    EXPECT_THROW(LabelToDistance("10+5.000 = 0", 20), ConversionError);

    const Case toLabel[] = {{"4+15.000", 95},  {"15", 300},      {"0", 0},
                            {"-1+15.000", -5}, {"12", 239.9996}, {"2+5.500", 45.5}};
    for (const auto& c : toLabel) EXPECT_EQ(DistanceToLabel(c.distance, 20), c.label) << c.distance;
}

// Interval 20; 10+5.000 = 0, and the second point 15 is completed as 4+15.000
// (300 - 205 + 0 = 95 m). Stations of the stretch take 0 + (progressiva - 205).
TEST(StationEquations, WorkedExample) {
    Project p = MakeProject();
    TestUi ui;
    const StringGrid g = TypeWorkedExamplePair(p, ui);
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(g.Cell(kEqNew, 1), "0");
    EXPECT_EQ(g.Cell(kEqNew, 2), "4+15.000");
    ASSERT_TRUE(StationEquationRowsComplete(g));

    EnterStationEquations(p, ui, &g);
    EXPECT_FALSE(p.ProjetoSalvo);
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, Row(200)), "10");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, Row(205)), "10+5.000 = 0");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, Row(220)), "0+15.000");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, Row(240)), "1+15.000");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, Row(280)), "3+15.000");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, Row(300)), "4+15.000 = 15");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, Row(320)), "16");
    ASSERT_EQ(p.Igualdades.size(), 2u);
    EXPECT_EQ(p.Igualdades[0].Situacao, "v");
    EXPECT_EQ(p.Igualdades[1].Situacao, "v");
    EXPECT_TRUE(ui.Log().Lines().empty());
}

// The numbering of the table read both ways, with the worked pair applied: the
// stretch from 205 m (10+5.000 = 0) to 300 m (4+15.000 = 15) is labelled by the
// distance p - 205, the stationing's labels (20 m a station) hold before and after.
TEST(StationEquations, TableLabelsReadBothWays) {
    Project p = MakeProject();
    TestUi ui;
    ASSERT_TRUE(AcceptStationEquations(p, ui, TypeWorkedExamplePair(p, ui)));
    struct Case {
        const char* label;
        std::vector<double> progressivas;
    };
    const Case cases[] = {
        {"10+2", {202}},          // before the stretch only: 10*20 + 2
        {"10+5", {205}},          // the first point, in the old numbering
        {"16+0.5", {320.5}},      // after the stretch only: 16*20 + 0.5
        {"15", {300}},            // the second point, in the old numbering
        {"10+5.000 = 0", {205}},  // the equation texts name their stations
        {"4+15.000 = 15", {300}},
        {"1 = 2", {}},
        {"12", {}},           // 240 m lies in the stretch, whose labels run 0 to 4+15: skipped
        {"2", {40, 245}},     // 40 m before the stretch, 40 + 205 within it
        {"4+15", {95, 300}},  // 95 m, and the second point (95 + 205)
    };
    for (const Case& c : cases) {
        const std::vector<long double> found = ProgressivasOfStationLabel(p, c.label, 20);
        ASSERT_EQ(found.size(), c.progressivas.size()) << c.label;
        for (size_t i = 0; i < found.size(); ++i)
            EXPECT_NEAR(static_cast<double>(found[i]), c.progressivas[i], 1e-9) << c.label;
    }
    EXPECT_THROW(ProgressivasOfStationLabel(p, "x", 20), ConversionError);

    struct At {
        double progressiva;
        const char* label;
    };
    const At at[] = {
        {250, "2+5.000"},                           // within the stretch: 250 - 205 = 45
        {240, "1+15.000"},                          // a station: its label in the table
        {205, "10+5.000 = 0"}, {310, "15+10.000"},  // after the stretch: 15*20 + 10
        {100.5, "5+0.500"},    {-5, "-1+15.000"},   // before the first station
    };
    for (const At& a : at) EXPECT_EQ(StationLabelAt(p, 20, a.progressiva), a.label) << a.progressiva;

    // Without equations every label names one place.
    Project plain = MakeProject();
    EXPECT_EQ(ProgressivasOfStationLabel(plain, "12", 20), std::vector<long double>{240});
    EXPECT_EQ(StationLabelAt(plain, 20, 250), "12+10.000");
}

// Applied equations are not written twice: neither by a second application without
// force nor by accepting the same list again; the stretch is renumbered each time.
TEST(StationEquations, AppliedPointsKeepOneEquationText) {
    Project p = MakeProject();
    TestUi ui;
    const StringGrid g = TypeWorkedExamplePair(p, ui);
    ASSERT_TRUE(AcceptStationEquations(p, ui, g));
    p.estgrid.SetCell(est::kLabel, Row(240), "12");  // as a stationing would have labelled it
    ASSERT_TRUE(ApplyStationEquations(p, ui, false));
    ASSERT_TRUE(AcceptStationEquations(p, ui, StationEquationGrid(p)));
    EXPECT_EQ(p.Igualdades.size(), 2u);
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, Row(205)), "10+5.000 = 0");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, Row(240)), "1+15.000");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, Row(300)), "4+15.000 = 15");
}

// A changed list replaces the old one: the stations get their own labels back and
// only the new equations show.
TEST(StationEquations, ChangedListReplacesTheOld) {
    Project p = MakeProject();
    TestUi ui;
    ASSERT_TRUE(AcceptStationEquations(p, ui, TypeWorkedExamplePair(p, ui)));
    StringGrid g = StationEquationGrid(p);
    g.SetCell(kEqOld, 1, "12");
    g.SetCell(kEqNew, 1, "100");
    g.SetCell(kEqOld, 2, "14");
    g.SetCell(kEqNew, 2, "102");
    ASSERT_TRUE(AcceptStationEquations(p, ui, g));
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, Row(205)), "10+5.000");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, Row(240)), "12 = 100");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, Row(260)), "101");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, Row(280)), "102 = 14");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, Row(300)), "15");
}

TEST(StationEquations, PointNotFoundIsLoggedAndChangesNothing) {
    struct Case {
        TIgualdade a, b;
        std::string error;
    };
    const Case cases[] = {
        {{"30", "0"}, {"31", "1"}, "Erro -> Estaca 30 da igualdade não encontrada no estaqueamento."},
        // The second point before the first one.
        {{"15", "0"}, {"12", "1"}, "Erro -> Estaca 12 da igualdade não encontrada depois da estaca 15."},
        {{"12", "x"}, {"14", "2"}, "Erro -> Estaca inválida na igualdade: \"x\"."},
    };
    for (const Case& c : cases) {
        Project p = MakeProject();
        const StringGrid before = p.estgrid;
        // A valid pair before the failing one is not applied either.
        p.Igualdades = {{"2", "50"}, {"4", "52"}, c.a, c.b};
        TestUi ui;
        EXPECT_FALSE(ApplyStationEquations(p, ui, true));
        ASSERT_EQ(ui.Log().Lines().size(), 2u);
        EXPECT_EQ(ui.Log().Lines()[0], c.error);
        EXPECT_EQ(ui.Log().Lines()[1], "------> Cálculo das Igualdades Abortado. <------");
        for (int r = 1; r < p.estgrid.RowCount(); ++r)
            EXPECT_EQ(p.estgrid.Cell(est::kLabel, r), before.Cell(est::kLabel, r));
        EXPECT_EQ(p.Igualdades[0].Situacao, "n");
    }
}

TEST(StationEquations, DialogGrid) {
    Project p = MakeProject();
    TestUi ui;
    StringGrid g = StationEquationGrid(p);
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cell(kEqNew, 1), "0");
    EXPECT_FALSE(StationEquationRowsComplete(g));

    // An old label that is no station: error box, nothing completed.
    g.SetCell(kEqOld, 1, "10+5");
    g.SetCell(kEqOld, 2, "15");
    estacasAfterEdit(p, g, kEqOld, 1, ui);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].text, "Estaca Inválida !!!");
    EXPECT_EQ(g.Cell(kEqNew, 2), "");

    // A new label typed last completes the partner's: old 10 = new 5 shifts by -100 m,
    // so old 15 (300 m) becomes 200 m, "10".
    g.SetCell(kEqOld, 1, "10");
    g.SetCell(kEqNew, 1, "5");
    estacasAfterEdit(p, g, kEqNew, 1, ui);
    EXPECT_EQ(g.Cell(kEqNew, 2), "10");
    // With all four given, the partner's cell of the edited column follows: old 16 with
    // new 10 (320 m, 200 m) and new 5 (100 m) give old 320 + 100 - 200 = 220 m, "11".
    g.SetCell(kEqOld, 2, "16");
    estacasAfterEdit(p, g, kEqOld, 2, ui);
    EXPECT_EQ(g.Cell(kEqOld, 1), "11");
    EXPECT_EQ(ui.errors.size(), 1u);

    AddStationEquationPair(g);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.Cell(kEqReg, 4), "4");
    EXPECT_FALSE(StationEquationRowsComplete(g));

    // Cancelled: only the project is marked changed.
    EnterStationEquations(p, ui, nullptr);
    EXPECT_FALSE(p.ProjetoSalvo);
    EXPECT_TRUE(p.Igualdades.empty());
}
