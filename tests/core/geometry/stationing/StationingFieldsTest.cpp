// The stationing fields of the "Projeto Geométrico" page and "Calcular Estaqueamento".
#include "core/geometry/stationing/StationingFields.h"

#include <gtest/gtest.h>

#include "core/common/TestUi.h"
#include "core/geometry/stationing/Stationing.h"
#include "core/project/Project.h"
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
    EXPECT_EQ(p.estgrid.Cell(3, 2), "10.000");
}

TEST(StationingFields, ANewFirstStationShiftsTheProgressivas) {
    TestUi ui;
    Project p = Stationed(ui);
    p.settings.estinicio = "1+10";  // 20 + 10 m
    EXPECT_TRUE(estinicioExit(p, ui, "0"));
    EXPECT_FALSE(p.ProjetoSalvo);
    EXPECT_EQ(p.estgrid.Cell(3, 1), "30.000");
    EXPECT_EQ(p.estgrid.Cell(1, 1), "1+10.000");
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
        {&Settings::incremento, incrementoExit, "nan", "Distância entre estacas inválida: \"nan\".\r\nO separador decimal é o ponto (.)."},
        // An interval from 1 to 1000 m: a smaller one would make millions of stations.
        {&Settings::incremento, incrementoExit, "0", "Distância entre estacas fora do intervalo aceito (de 1 a 1000 m): \"0\"."},
        {&Settings::incremento, incrementoExit, "0.0001",
         "Distância entre estacas fora do intervalo aceito (de 1 a 1000 m): \"0.0001\"."},
        {&Settings::incremento, incrementoExit, "0.999", "Distância entre estacas fora do intervalo aceito (de 1 a 1000 m): \"0.999\"."},
        {&Settings::incremento, incrementoExit, "1000.001",
         "Distância entre estacas fora do intervalo aceito (de 1 a 1000 m): \"1000.001\"."},
        {&Settings::incremento, incrementoExit, "1e308", "Distância entre estacas fora do intervalo aceito (de 1 a 1000 m): \"1e308\"."},
        {&Settings::estinicio, estinicioExit, "0", ""},
        {&Settings::estinicio, estinicioExit, "abc", "Estaca inicial inválida: \"abc\".\r\nO separador decimal é o ponto (.)."},
        {&Settings::estinicio, estinicioExit, "inf", "Estaca inicial inválida: \"inf\".\r\nO separador decimal é o ponto (.)."},
        // The first station's progressiva within 1e9 m: 1e20 stations of 20 m would
        // never end, 1e14 gives progressivas that no longer print.
        {&Settings::estinicio, estinicioExit, "1e20",
         "Estaca inicial fora do intervalo aceito (a progressiva deve ter menos de 1e9 m em valor absoluto): \"1e20\"."},
        {&Settings::estinicio, estinicioExit, "1e14",
         "Estaca inicial fora do intervalo aceito (a progressiva deve ter menos de 1e9 m em valor absoluto): \"1e14\"."},
        {&Settings::estinicio, estinicioExit, "50000000",  // 20 · 5e7 = 1e9 m
         "Estaca inicial fora do intervalo aceito (a progressiva deve ter menos de 1e9 m em valor absoluto): \"50000000\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TestUi ui;
        Project p = Stationed(ui);
        const std::string before = p.settings.*c.field;
        const std::string table = p.estgrid.Cell(3, 2);
        p.settings.*c.field = c.typed;
        EXPECT_EQ(c.exit(p, ui, before), *c.message == '\0');
        EXPECT_EQ(p.settings.*c.field, *c.message == '\0' ? c.typed : before);
        EXPECT_TRUE(p.ProjetoSalvo);
        EXPECT_EQ(p.estgrid.Cell(3, 2), table);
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
    EXPECT_EQ(p.estgrid.Cell(3, 1), "999999999.999");
    EXPECT_EQ(p.estgrid.Cell(3, p.estgrid.RowCount() - 1), "1000000399.999");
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
