#include <gtest/gtest.h>

#include <string>

#include "core/common/TestUi.h"
#include "core/commands/stationing/InsertedStations.h"
#include "core/commands/stationing/StationEquations.h"
#include "core/project/Project.h"
#include "core/tables/InsertedStationColumns.h"
#include "core/tables/StationColumns.h"

using namespace vialtrix;

namespace {

// Stations every 20 m from 0 to `end`, labelled as the stationing labels them.
Project MakeProject(int end) {
    Project p;
    int r = 1;
    for (int x = 0; x <= end; x += 20, ++r) {
        p.estgrid.SetCell(est::kLabel, r, std::to_string(x / 20));
        p.estgrid.SetCell(est::kProgressiva, r, std::to_string(x) + ".000");
    }
    p.estgrid.SetRowCount(r);
    ShowInsertedStations(p);
    return p;
}

std::vector<std::pair<std::string, std::string>> InsertedRows(const Project& p) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int r = 1; r < p.estf.RowCount(); ++r)
        if (!p.estf.Cell(inserted::kLabel, r).empty())
            rows.push_back({p.estf.Cell(inserted::kLabel, r), p.estf.Cell(inserted::kProgressiva, r)});
    return rows;
}

using Rows = std::vector<std::pair<std::string, std::string>>;

}  // namespace

TEST(InsertedStations, LabelAndProgressivaFollowEachOther) {
    Project p = MakeProject(100);
    TestUi ui;
    p.estf.SetCell(inserted::kLabel, 1, "2+5.5");
    estfAfterEdit(p, ui, inserted::kLabel, 1);
    EXPECT_EQ(p.estf.Cell(inserted::kProgressiva, 1), "45.500");  // 2 * 20 + 5.5
    p.estf.SetCell(inserted::kProgressiva, 1, "240.25");
    estfAfterEdit(p, ui, inserted::kProgressiva, 1);
    EXPECT_EQ(p.estf.Cell(inserted::kProgressiva, 1), "240.250");
    EXPECT_EQ(p.estf.Cell(inserted::kLabel, 1), "12+0.250");

    p.settings.rgNotacaoEstaca = 1;  // "Kilometragem"
    p.estf.SetCell(inserted::kLabel, 1, "Km 1+250");
    estfAfterEdit(p, ui, inserted::kLabel, 1);
    EXPECT_EQ(p.estf.Cell(inserted::kProgressiva, 1), "1250.000");
    EXPECT_TRUE(ui.errors.empty());

    // Unreadable texts: an error box, the cells stay.
    p.estf.SetCell(inserted::kLabel, 1, "2+x");
    estfAfterEdit(p, ui, inserted::kLabel, 1);
    p.estf.SetCell(inserted::kProgressiva, 1, "1,5");
    estfAfterEdit(p, ui, inserted::kProgressiva, 1);
    ASSERT_EQ(ui.errors.size(), 2u);
    EXPECT_EQ(ui.errors[0].text, "Estaca Inválida !!!");
    EXPECT_EQ(ui.errors[1].text, "Progressiva Inválida !!!");
    EXPECT_EQ(p.estf.Cell(inserted::kLabel, 1), "2+x");
    EXPECT_EQ(p.estf.Cell(inserted::kProgressiva, 1), "1,5");
}

TEST(InsertedStations, KeysMoveTheCursorAndAddRows) {
    Project p = MakeProject(100);
    StringGrid& g = p.estf;
    using K = InsertedStationKey;
    // Empty row: Enter walks Estaca -> Progressiva -> Estaca; Descrição -> Estaca.
    EXPECT_EQ(estfKeyDown(g, K::Enter, inserted::kLabel, 1), (GridCell{inserted::kProgressiva, 1}));
    EXPECT_EQ(estfKeyDown(g, K::Enter, inserted::kProgressiva, 1), (GridCell{inserted::kLabel, 1}));
    EXPECT_EQ(estfKeyDown(g, K::Enter, inserted::kDescription, 1), (GridCell{inserted::kLabel, 1}));
    EXPECT_FALSE(estfKeyDown(g, K::Down, inserted::kLabel, 1));
    // A progressiva alone leads to Descrição.
    g.SetCell(inserted::kProgressiva, 1, "45.000");
    EXPECT_EQ(estfKeyDown(g, K::Enter, inserted::kLabel, 1), (GridCell{inserted::kDescription, 1}));
    EXPECT_EQ(estfKeyDown(g, K::Enter, inserted::kDescription, 1), (GridCell{inserted::kDescription, 1}));
    // A filled last row: Down, or Enter in Descrição, adds a numbered row below.
    g.SetCell(inserted::kLabel, 1, "2+5.000");
    EXPECT_EQ(estfKeyDown(g, K::Enter, inserted::kProgressiva, 1), (GridCell{inserted::kDescription, 1}));
    EXPECT_EQ(estfKeyDown(g, K::Enter, inserted::kDescription, 1), (GridCell{inserted::kLabel, 2}));
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cell(inserted::kIndex, 2), "2");
    g.SetCell(inserted::kLabel, 2, "3");
    EXPECT_EQ(estfKeyDown(g, K::Down, inserted::kProgressiva, 2), (GridCell{inserted::kLabel, 3}));
    EXPECT_FALSE(estfKeyDown(g, K::Down, inserted::kLabel, 1));  // not the last row
}

TEST(InsertedStations, DeleteAndClear) {
    Project p = MakeProject(100);
    StringGrid& g = p.estf;
    for (int r = 1; r <= 3; ++r) {
        g.SetCell(inserted::kIndex, r, std::to_string(r));
        g.SetCell(inserted::kLabel, r, std::to_string(r));
    }
    EXPECT_EQ(DeleteInsertedStationCaption(g, 2), "Apagar Estaca 2");
    DeleteInsertedStation(g, 2);
    EXPECT_EQ(g.RowCount(), 3);
    EXPECT_EQ(g.Cell(inserted::kLabel, 2), "3");
    EXPECT_EQ(g.Cell(inserted::kIndex, 2), "2");

    ClearInsertedStations(g);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cell(inserted::kIndex, 1), "1");
    EXPECT_EQ(g.Cell(inserted::kLabel, 1), "");

    g.SetCell(inserted::kLabel, 1, "4");
    DeleteInsertedStation(g, 1);  // the only row is emptied, not removed
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cell(inserted::kLabel, 1), "");
}

// From station 0 to station 5 (100 m): by 45 gives 45 and 90 and stops at the final
// station; by 30 gives 30 and 90, 60 being station 3 already.
TEST(InsertedStations, IntervalRunStopsAtTheFinalStation) {
    struct Case {
        const char* step;
        Rows expected;
    };
    const Case cases[] = {
        {"45", {{"2+5.000", "45.000"}, {"4+10.000", "90.000"}}},
        {"30", {{"1+10.000", "30.000"}, {"4+10.000", "90.000"}}},
        {"20", {}},
    };
    for (const Case& c : cases) {
        Project p = MakeProject(100);
        TestUi ui;
        const IntervalDialogData d = IntervalDialogFor(p);
        EXPECT_EQ(d.labels.size(), 6u);
        EXPECT_EQ(d.initial, "0");
        EXPECT_EQ(d.final, "5");
        EXPECT_EQ(d.interval, "20.000");
        InsertStationsByInterval(p, ui, d.initial, d.final, c.step);
        EXPECT_TRUE(ui.errors.empty());
        EXPECT_EQ(InsertedRows(p), c.expected) << c.step;
        EXPECT_EQ(p.estf.Cell(inserted::kLabel, p.estf.RowCount() - 1), "");  // an empty entry row stays last
    }
}

// A station relabelled by an equation is found by its label in the table.
TEST(InsertedStations, IntervalFromARelabelledStation) {
    Project p = MakeProject(100);
    p.estgrid.SetCell(est::kLabel, 3, "2 = 0");  // 40 m
    p.estgrid.SetCell(est::kLabel, 4, "0+20");   // 60 m
    TestUi ui;
    InsertStationsByInterval(p, ui, "2 = 0", "0+20", "10");
    EXPECT_EQ(InsertedRows(p), (Rows{{"2+10.000", "50.000"}}));
}

TEST(InsertedStations, IntervalErrors) {
    struct Case {
        const char *initial, *final, *step, *caption, *text;
    };
    const Case cases[] = {
        {"3", "3", "10", "Erro", "Valores de Progressivas Inválidas !!!"},
        {"4", "2", "10", "Erro", "Valores de Progressivas Inválidas !!!"},
        {"0", "", "10", "Aviso", "Dados Incompletos !!!"},
        {"0", "5", "", "Aviso", "Dados Incompletos !!!"},
        {"0", "5", "0", "Erro", "Intervalo Inválido !!!"},
        {"0", "5", "-5", "Erro", "Intervalo Inválido !!!"},
        {"0", "x+1", "10", "Erro", "Estaca Inválida !!!"},
    };
    for (const Case& c : cases) {
        Project p = MakeProject(100);
        TestUi ui;
        InsertStationsByInterval(p, ui, c.initial, c.final, c.step);
        ASSERT_EQ(ui.errors.size(), 1u) << c.text;
        EXPECT_EQ(ui.errors[0].caption, c.caption);
        EXPECT_EQ(ui.errors[0].text, c.text);
        EXPECT_TRUE(InsertedRows(p).empty());
    }
}

// Stations every 20 m to 400 m with the equation 10 = 0 ... 5 = 15: the stretch from
// 200 m to 300 m is labelled by the distance p - 200 (220 m is "1", 300 m "5 = 15").
TEST(InsertedStations, LabelsFollowTheStationEquations) {
    Project p = MakeProject(400);
    TestUi ui;
    p.Igualdades = {{"10", "0"}, {"15", "5"}};
    ASSERT_TRUE(ApplyStationEquations(p, ui, true));
    ASSERT_EQ(p.estgrid.Cell(est::kLabel, 12), "1");  // 220 m

    struct Case {
        const char* label;
        const char* progressiva;  // "" when refused
        const char* error;
    };
    const Case cases[] = {
        {"17+4", "344.000", ""},  // after the stretch: 17*20 + 4
        {"2+10", "",
         "A estaca 2+10 aparece mais de uma vez no estaqueamento, numerada de novo pela igualdade de "
         "estacas (progressivas 50.000 e 250.000). Digite a progressiva."},  // 50, and 200 + 50
        {"12", "",
         "A estaca 12 não existe no estaqueamento: a igualdade de estacas salta essa numeração. "
         "Digite a progressiva."},  // 240 m is "2"; the labels after the stretch start at 15
        {"10 = 0", "200.000", ""},
    };
    for (const Case& c : cases) {
        ui.errors.clear();
        p.estf.SetCell(inserted::kLabel, 1, c.label);
        p.estf.SetCell(inserted::kProgressiva, 1, "1.000");
        estfAfterEdit(p, ui, inserted::kLabel, 1);
        EXPECT_EQ(p.estf.Cell(inserted::kProgressiva, 1), c.progressiva) << c.label;
        if (*c.error == '\0') {
            EXPECT_TRUE(ui.errors.empty()) << c.label;
        } else {
            ASSERT_EQ(ui.errors.size(), 1u) << c.label;
            EXPECT_EQ(ui.errors[0].text, c.error);
        }
    }

    // A progressiva gives the label the table shows there.
    p.estf.SetCell(inserted::kProgressiva, 1, "250");
    estfAfterEdit(p, ui, inserted::kProgressiva, 1);
    EXPECT_EQ(p.estf.Cell(inserted::kLabel, 1), "2+10.000");

    // Listing: a station kept under the stationing's label shows the table's; a row
    // without a label stays out of the stationing.
    p.estf.SetRowCount(3);
    p.estf.SetCell(inserted::kLabel, 1, "12+10.000");
    p.estf.SetCell(inserted::kProgressiva, 1, "250.000");
    p.estf.SetCell(inserted::kLabel, 2, "");
    p.estf.SetCell(inserted::kProgressiva, 2, "150.000");
    ShowInsertedStations(p);
    EXPECT_EQ(InsertedRows(p), (Rows{{"2+10.000", "250.000"}}));

    // A run within the stretch: 230, 260 (a station already) and 290 m.
    ClearInsertedStations(p.estf);
    ui.errors.clear();
    InsertStationsByInterval(p, ui, "10 = 0", "5 = 15", "30");
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(InsertedRows(p), (Rows{{"1+10.000", "230.000"}, {"4+10.000", "290.000"}}));
}
