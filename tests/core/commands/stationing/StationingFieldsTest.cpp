// The stationing fields of the "Projeto Geométrico" page and "Calcular Estaqueamento".
#include "core/commands/stationing/StationingFields.h"

#include <gtest/gtest.h>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/Project.h"
#include "core/tables/StationColumns.h"
#include "support/CurveTabFixtures.h"

namespace vialtrix {
namespace {

// The right-angle alignment (200 m, then 200 m) stationed at 20 m and saved.
Project Stationed(TestUi& ui) {
    Project p = test::RightAngleAlignment();
    p.settings.nmdt = true;  // no terrain model to interpolate from
    EXPECT_TRUE(CalculateStationing(p, ui));
    p.ProjetoSalvo = true;
    return p;
}

TEST(StationingFields, ANewIntervalRestationsTheAlignment) {
    TestUi ui;
    Project p = Stationed(ui);
    const int rows = p.estgrid.RowCount();
    p.settings.incremento = "10";
    EXPECT_TRUE(incrementoExit(p, ui, "20"));
    EXPECT_FALSE(p.ProjetoSalvo);
    // 400 m at 10 m: 41 stations where there were 21.
    EXPECT_EQ(rows - 1, 21);
    EXPECT_EQ(p.estgrid.RowCount() - 1, 41);
    EXPECT_EQ(p.estgrid.Cell(est::kProgressiva, 2), "10.000");
}

TEST(StationingFields, ANewFirstStationShiftsTheProgressivas) {
    TestUi ui;
    Project p = Stationed(ui);
    p.settings.estinicio = "1+10";  // 20 + 10 m
    EXPECT_TRUE(estinicioExit(p, ui, "0"));
    EXPECT_FALSE(p.ProjetoSalvo);
    EXPECT_EQ(p.estgrid.Cell(est::kProgressiva, 1), "30.000");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, 1), "1+10.000");
}

TEST(StationingFields, UnchangedOrInvalidTextsChangeNothing) {
    struct Case {
        std::string Settings::*field;
        bool (*exit)(Project&, Ui&, const std::string&);
        const char* typed;
        const char* message;  // "" when the text is the one on entry
    } cases[] = {
        {&Settings::incremento, incrementoExit, "20", ""},
        {&Settings::incremento, incrementoExit, "20,5",
         "Distância entre estacas inválida: \"20,5\".\r\nO separador decimal é o ponto (.)."},
        {&Settings::incremento, incrementoExit, "nan",
         "Distância entre estacas inválida: \"nan\".\r\nO separador decimal é o ponto (.)."},
        // An interval from 1 to 1000 m: a smaller one would make millions of stations.
        {&Settings::incremento, incrementoExit, "0",
         "Distância entre estacas fora do intervalo aceito (de 1 a 1000 m): \"0\"."},
        {&Settings::incremento, incrementoExit, "0.0001",
         "Distância entre estacas fora do intervalo aceito (de 1 a 1000 m): \"0.0001\"."},
        {&Settings::incremento, incrementoExit, "0.999",
         "Distância entre estacas fora do intervalo aceito (de 1 a 1000 m): \"0.999\"."},
        {&Settings::incremento, incrementoExit, "1000.001",
         "Distância entre estacas fora do intervalo aceito (de 1 a 1000 m): \"1000.001\"."},
        {&Settings::incremento, incrementoExit, "1e308",
         "Distância entre estacas fora do intervalo aceito (de 1 a 1000 m): \"1e308\"."},
        {&Settings::estinicio, estinicioExit, "0", ""},
        {&Settings::estinicio, estinicioExit, "abc",
         "Estaca inicial inválida: \"abc\".\r\nO separador decimal é o ponto (.)."},
        {&Settings::estinicio, estinicioExit, "inf",
         "Estaca inicial inválida: \"inf\".\r\nO separador decimal é o ponto (.)."},
        // The first station's progressiva within 1e9 m: 1e20 stations of 20 m would
        // never end, 1e14 gives progressivas that no longer print.
        {&Settings::estinicio, estinicioExit, "1e20",
         "Estaca inicial fora do intervalo aceito (a progressiva deve ter menos de 1e9 m em valor absoluto): "
         "\"1e20\"."},
        {&Settings::estinicio, estinicioExit, "1e14",
         "Estaca inicial fora do intervalo aceito (a progressiva deve ter menos de 1e9 m em valor absoluto): "
         "\"1e14\"."},
        {&Settings::estinicio, estinicioExit, "50000000",  // 20 · 5e7 = 1e9 m
         "Estaca inicial fora do intervalo aceito (a progressiva deve ter menos de 1e9 m em valor absoluto): "
         "\"50000000\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestUi ui;
        Project p = Stationed(ui);
        const std::string before = p.settings.*c.field;
        const std::string table = p.estgrid.Cell(est::kProgressiva, 2);
        p.settings.*c.field = c.typed;
        EXPECT_EQ(c.exit(p, ui, before), *c.message == '\0');
        EXPECT_EQ(p.settings.*c.field, *c.message == '\0' ? c.typed : before);
        EXPECT_TRUE(p.ProjetoSalvo);
        EXPECT_EQ(p.estgrid.Cell(est::kProgressiva, 2), table);
        if (*c.message) {
            ASSERT_EQ(ui.errors.size(), 1u);
            EXPECT_EQ(ui.errors[0].text, c.message);
        }
    }
}

// The bounds themselves are accepted: 1 m and 1000 m, a first station a millimetre
// short of 1e9 m (49,999,999 stations of 20 m and 19.999 m).
TEST(StationingFields, TheBoundsThemselvesAreAccepted) {
    // 400 m at 1 m: 401 stations (0 to 400); at 1000 m only the start, the PIH
    // at 200 m and the end.
    for (auto [interval, stations] : {std::pair{"1", 401}, {"1000", 3}}) {
        TestUi ui;
        Project p = Stationed(ui);
        p.settings.incremento = interval;
        EXPECT_TRUE(incrementoExit(p, ui, "20")) << interval;
        EXPECT_EQ(p.settings.incremento, interval);
        EXPECT_EQ(p.estgrid.RowCount() - 1, stations) << interval;
    }
    TestUi ui;
    Project p = Stationed(ui);
    p.settings.estinicio = "49999999+19.999";
    EXPECT_TRUE(estinicioExit(p, ui, "0"));
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(p.estgrid.Cell(est::kProgressiva, 1), "999999999.999");
    EXPECT_EQ(p.estgrid.Cell(est::kProgressiva, p.estgrid.RowCount() - 1), "1000000399.999");
}

// Column `col` of every station.
std::vector<std::string> Column(const Project& p, int col) {
    std::vector<std::string> cells;
    for (int r = 1; r < p.estgrid.RowCount(); ++r) cells.push_back(p.estgrid.Cell(col, r));
    return cells;
}

// The templates of the right-angle alignment: "Pista" from 0 m, a bridge from 40 m,
// "Pista" again from 60 m (rows 1, 3 and 4 at 20 m).
Project WithTemplates(TestUi& ui) {
    Project p = Stationed(ui);
    p.estgrid.SetCell(est::kTemplate, 1, "Pista");
    p.estgrid.SetCell(est::kTemplate, 3, "Obra de Arte");
    p.estgrid.SetCell(est::kTemplate, 4, "Pista");
    return p;
}

// At 100 m the bridge (40 m) and the "Pista" after it (60 m) both reach the station
// at 100 m: the bridge would find no station. The designer is told which before
// anything changes; "Não" leaves the table and the interval as they were.
TEST(StationingFields, AnAssignmentThatWouldFindNoStationIsNamedFirst) {
    TestUi ui;
    Project p = WithTemplates(ui);
    const std::vector<std::string> templates = Column(p, est::kTemplate), labels = Column(p, est::kLabel);
    ui.answers = {Answer::No};
    p.settings.incremento = "100";
    EXPECT_FALSE(incrementoExit(p, ui, "20"));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].caption, "Seção Tipo");
    EXPECT_NE(ui.questions[0].text.find("estaca 2: Obra de Arte\r\n"), std::string::npos) << ui.questions[0].text;
    EXPECT_EQ(p.settings.incremento, "20");
    EXPECT_EQ(Column(p, est::kLabel), labels);
    EXPECT_EQ(Column(p, est::kTemplate), templates);

    // "Sim": the bridge leaves the table; putting the interval back brings it back.
    p.settings.incremento = "100";
    EXPECT_TRUE(incrementoExit(p, ui, "20"));
    // Stations at 0, 100, 200 (the PIH), 300 and 400 m.
    EXPECT_EQ(Column(p, est::kTemplate), (std::vector<std::string>{"Pista", "Pista", "", "", ""}));
    p.settings.incremento = "20";
    EXPECT_TRUE(incrementoExit(p, ui, "100"));
    EXPECT_EQ(Column(p, est::kTemplate), templates);
    EXPECT_EQ(ui.questions.size(), 2u);
}

// Once the designer changes an assignment, the table is what counts: the bridge
// left out before does not come back.
TEST(StationingFields, AnAssignmentEditedAfterARestationingIsTakenAsItStands) {
    TestUi ui;
    Project p = WithTemplates(ui);
    p.settings.incremento = "100";
    ASSERT_TRUE(incrementoExit(p, ui, "20"));
    p.estgrid.SetCell(est::kTemplate, 4, "Outra");  // at 300 m
    p.settings.incremento = "20";
    ASSERT_TRUE(incrementoExit(p, ui, "100"));
    std::vector<std::string> expected(21);
    expected[0] = "Pista";   // 0 m
    expected[5] = "Pista";   // 100 m
    expected[15] = "Outra";  // 300 m
    EXPECT_EQ(Column(p, est::kTemplate), expected);
}

// Without a terrain model the stations keep the ground sections of their places;
// the process log names the stations left without one and the old stations whose
// sections no station stands at any more. Each section is named for its station.
TEST(StationingFields, WithoutATerrainModelTheSectionsOfTheirPlacesAreKeptAndTheRestNamed) {
    struct Case {
        std::string Settings::*field;
        bool (*exit)(Project&, Ui&, const std::string&);
        const char *was, *typed;
        int stations, kept;
        std::vector<std::string> lines;
    } cases[] = {
        // Every station keeps its place: nothing to say.
        {&Settings::estinicio, estinicioExit, "0", "1", 21, 21, {}},
        // At 30 m the stations at 0, 60, 120, 180, 200 (the PIH), 240, 300, 360 and
        // 400 m stand where stations stood; 30, 90, 150, 210, 270, 330 and 390 m (rows
        // 2, 4, 6, 9, 11, 13, 15) are new, and the old ones at 20, 40, 80, 100, 140,
        // 160, 220, 260, 280, 320, 340 and 380 m (rows 2, 3, 5, 6, 8, 9, 12, 14, 15,
        // 17, 18, 20) are gone.
        {&Settings::incremento,
         incrementoExit,
         "20",
         "30",
         16,
         9,
         {"Aviso -> 7 estaca(s) sem seção do primitivo (não interpoladas): 1, 3, 5, 7, 9, 11, 13.",
          "Aviso -> Seções do primitivo descartadas, de 12 estaca(s) do estaqueamento anterior que não existem "
          "mais: 1, 2, 4, 5, 7, 8, 11, 13, 14, 16, 17, 19."}},
        // The first station at 5 m: the stations at 20 ... 200 m and 220 ... 400 m
        // (rows 2-11 and 13-22) stand 5 m short of the old ones; the start, the PIH
        // (205 m, old row 11) and the end keep theirs; old rows 2-10 and 12-20 are gone.
        {&Settings::estinicio,
         estinicioExit,
         "0",
         "0+5",
         23,
         3,
         {"Aviso -> 20 estaca(s) sem seção do primitivo (não interpoladas): 1 a 10, 11 a 20.",
          "Aviso -> Seções do primitivo descartadas, de 18 estaca(s) do estaqueamento anterior que não existem "
          "mais: 1 a 9, 11 a 19."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestUi ui;
        Project p = Stationed(ui);
        for (int r = 1; r < p.estgrid.RowCount(); ++r) {
            TSecao& g = p.SecoesPrimitivo[static_cast<size_t>(r)];
            g = ResizeSecao(g, 5);
            g.NumPontos = 3;
            g.Nome = p.estgrid.Cell(est::kLabel, r);
            g.EixoNorte = StrToFloatDot(p.estgrid.Cell(est::kNorte, r));
            g.EixoEste = StrToFloatDot(p.estgrid.Cell(est::kEste, r));
        }
        p.settings.*c.field = c.typed;
        ASSERT_TRUE(c.exit(p, ui, c.was));
        ASSERT_EQ(p.estgrid.RowCount() - 1, c.stations);
        int kept = 0;
        for (int r = 1; r < p.estgrid.RowCount(); ++r) {
            const TSecao& g = p.SecoesPrimitivo[static_cast<size_t>(r)];
            EXPECT_EQ(g.Nome, p.estgrid.Cell(est::kLabel, r));
            if (g.NumPontos < 0) continue;
            ++kept;
            EXPECT_NEAR(static_cast<double>(g.EixoNorte),
                        static_cast<double>(StrToFloatDot(p.estgrid.Cell(est::kNorte, r))), 1e-3);
            EXPECT_NEAR(static_cast<double>(g.EixoEste),
                        static_cast<double>(StrToFloatDot(p.estgrid.Cell(est::kEste, r))), 1e-3);
        }
        EXPECT_EQ(kept, c.kept);
        std::vector<std::string> lines;  // the log as shown at the end of the command, or as it stands
        for (const auto& shown : ui.logShows)
            for (const std::string& line : shown.lines)
                if (line.starts_with("Aviso")) lines.push_back(line);
        for (const std::string& line : ui.Log().Lines())
            if (line.starts_with("Aviso")) lines.push_back(line);
        EXPECT_EQ(lines, c.lines);
    }
}

// The new stations and their sections are to be saved: closing asks first.
TEST(StationingFields, CalcularEstaqueamentoMarksTheProjectUnsaved) {
    TestUi ui;
    Project p = Stationed(ui);
    bcalcestClick(p, ui);
    EXPECT_FALSE(p.ProjetoSalvo);
}

}  // namespace
}  // namespace vialtrix
