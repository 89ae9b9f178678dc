#include "core/commands/stationing/Stationing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/geometry/stationing/StationGenerators.h"
#include "core/commands/stationing/StationLookups.h"
#include "core/commands/stationing/StationTable.h"
#include "core/project/Project.h"
#include "core/tables/InsertedStationColumns.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {
namespace {

struct Pih {
    const char* name;
    const char* n;
    const char* e;
    const char* type = "";
    const char* parameter = "";
};

Project MakeProject(std::initializer_list<Pih> pihs, const char* start = "0") {
    Project p;
    p.settings.incremento = "20";
    p.settings.estinicio = start;
    p.settings.cbinter = false;
    p.settings.checkperfgeo = false;
    StringGrid& g = p.pihgrid;
    g.SetRowCount(static_cast<int>(pihs.size()) + 1);
    int r = 1;
    for (const Pih& h : pihs) {
        g.SetCell(pih::kIndex, r, std::to_string(r));
        g.SetCell(pih::kName, r, h.name);
        g.SetCell(pih::kNorte, r, h.n);
        g.SetCell(pih::kEste, r, h.e);
        g.SetCell(pih::kCurveType, r, h.type);
        g.SetCell(pih::kParam1, r, h.parameter);
        ++r;
    }
    return p;
}

long double Num(const StringGrid& g, int col, int row) { return StrToFloatDot(g.Cell(col, row)); }

int RowAt(const StringGrid& est, const char* progressiva) {
    for (int r = 1; r < est.RowCount(); ++r)
        if (est.Cell(est::kProgressiva, r) == progressiva) return r;
    return 0;
}

// No cell of the stations table holds a number that is not finite.
void ExpectFiniteCells(const StringGrid& est) {
    for (int r = 1; r < est.RowCount(); ++r)
        for (int c : {est::kProgressiva, est::kNorte, est::kEste, est::kRadius, est::kNormal}) {
            long double v = 0;
            EXPECT_TRUE(TryStrToFloatDot(est.Cell(c, r), v) && std::isfinite(v)) << "row " << r << " col " << c;
        }
}

TEST(Stationing, StraightAlignmentPutsStationsOnWholeMultiples) {
    struct Case {
        const char* start;
        std::vector<std::pair<const char*, const char*>> rows;  // progressiva, label
    } cases[] = {
        {"0", {{"0.000", "0"}, {"20.000", "1"}, {"40.000", "2"}, {"50.000", "2+10.000"}}},
        // start label 1+10 is progressiva 30
        {"1+10", {{"30.000", "1+10.000"}, {"40.000", "2"}, {"60.000", "3"}, {"80.000", "4"}}},
        // a negative start keeps the stations on the multiples
        {"-1+15", {{"-5.000", "-1+15.000"}, {"0.000", "0"}, {"20.000", "1"}, {"40.000", "2"}, {"45.000", "2+5.000"}}},
    };
    for (const auto& c : cases) {
        TestUi ui;
        Project p = MakeProject({{"A", "0", "0"}, {"B", "0", "50"}}, c.start);
        ASSERT_TRUE(CalculateStationing(p, ui)) << c.start;
        const StringGrid& est = p.estgrid;
        ASSERT_EQ(est.RowCount(), static_cast<int>(c.rows.size()) + 1) << c.start;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            EXPECT_EQ(est.Cell(est::kIndex, r), std::to_string(r));
            EXPECT_EQ(est.Cell(est::kProgressiva, r), c.rows[i].first) << c.start;
            EXPECT_EQ(est.Cell(est::kLabel, r), c.rows[i].second) << c.start;
            EXPECT_NEAR(Num(est, 4, r), 0, 1e-9);     // Norte stays 0 heading east
            EXPECT_NEAR(Num(est, 18, r), 180, 1e-9);  // normal: azimuth 90 + 90
        }
        EXPECT_EQ(est.Cell(est::kDescription, 1), "PP");
        EXPECT_EQ(est.Cell(est::kDescription, est.RowCount() - 1), "PF");
        EXPECT_EQ(ui.status[0], "");
        EXPECT_FALSE(ui.busy);
        EXPECT_TRUE(ui.Log().Lines().empty());
    }
}

// Every whole multiple that lies after an element's start gets its station, however
// near; only a multiple whose progressiva prints as the start's (within half a
// millimetre) or the end's is stood for by that key point. Stations stay on the
// multiples whatever the start.
TEST(Stationing, MultiplesAtOrAfterAnElementsStartAllGetStations) {
    struct Case {
        long double start, length, interval;
        std::vector<const char*> rows;  // progressivas appended, the end last
    } cases[] = {
        {39.995L, 50, 20, {"40.000", "60.000", "80.000", "89.995"}},  // station 2 is kept
        {40.003L, 50, 20, {"60.000", "80.000", "90.003"}},            // 40 lies before the start
        {40.005L, 50, 20, {"60.000", "80.000", "90.005"}},            // on the multiples, not 60.005
        {399.96L, 150, 100, {"400.000", "500.000", "549.960"}},       // station 4 with 100 m stations
        {39.9996L, 50, 20, {"60.000", "80.000", "90.000"}},           // 40 prints as the start
        {39.999L, 40.0014L, 20, {"40.000", "60.000", "80.000"}},      // the end 80.0004 stands for 80
    };
    for (const Case& c : cases) {
        StringGrid getc(1, 10, 0);
        const long double end = StationsOnTangent(getc, c.start, 0, 0, 0, c.length, c.interval);
        EXPECT_EQ(end, c.start + c.length);
        std::vector<std::string> rows;
        for (int r = 1; r < getc.RowCount(); ++r) rows.push_back(getc.Cell(kGetcProgressiva, r));
        EXPECT_EQ(rows, std::vector<std::string>(c.rows.begin(), c.rows.end())) << static_cast<double>(c.start);
    }
    // An arc that starts 1 mm before a multiple: R 100 turning right from (0, 0) heading
    // north; station 100 lies 1 mm along it.
    CircularElements arc;
    arc.Radius = 100;
    arc.Deflection = 30;
    arc.ArcLength = 50;
    arc.CentreN = 0;
    arc.CentreE = 100;
    const PlanPoint pt = PointAlong(0, 100, 100, 270 + RadToDeg(0.5L));
    arc.PtN = pt.N;
    arc.PtE = pt.E;
    StringGrid getc(1, 10, 0);
    getc.SetCell(kGetcProgressiva, 0, "99.999");
    StationsOnCircularCurve(getc, arc, 2, 99.999L, 20);
    ASSERT_EQ(getc.RowCount(), 5);  // PC, 100, 120, 140, PT
    EXPECT_EQ(getc.Cell(kGetcProgressiva, 1), "100.000");
    EXPECT_EQ(getc.Cell(kGetcProgressiva, 4), "149.999");
}

// Start (N0, E0), PIH (N200, E0), end (N200, E+-200), R = 90: deflection +-90.
// T = R tan 45 = 90, so the PC is at N110 (progressiva 110, "5+10.000") and the PT
// at N200, E+-90; the arc is R pi/2 = 141.37167 long, PT at 251.37167. The centre
// is (110, +-90). The station at 120 lies 10 m along the arc: the radius from the
// centre has turned 10/90 rad, so N = 110 + 90 sin(1/9), E = +-(90 - 90 cos(1/9)).
// Its normal is radial, pointing right of travel: 90 + (1/9 rad) for the right
// turn, 90 - (1/9 rad) for the left one.
TEST(Stationing, CircularCurveRightAndLeft) {
    const long double w = 1.0L / 9.0L, wDeg = w * 180 / std::numbers::pi_v<long double>;
    struct Case {
        const char* endE;
        long double side;
    } cases[] = {{"200", 1}, {"-200", -1}};
    for (const auto& c : cases) {
        TestUi ui;
        Project p =
            MakeProject({{"P1", "0", "0"}, {"P2", "200", "0", "Curva Circular", "90.00000"}, {"P3", "200", c.endE}});
        ASSERT_TRUE(CalculateStationing(p, ui));
        const StringGrid& est = p.estgrid;
        ExpectFiniteCells(est);
        // 0..100, PC, 120..240, PT, 260..360, end
        EXPECT_EQ(est.RowCount(), 23);
        const int pc = RowAt(est, "110.000");
        ASSERT_GT(pc, 0);
        EXPECT_EQ(est.Cell(est::kLabel, pc), "5+10.000");
        EXPECT_EQ(est.Cell(est::kDescription, pc), "PC");
        EXPECT_NEAR(Num(est, 4, pc), 110, 1e-5);
        EXPECT_NEAR(Num(est, 5, pc), 0, 1e-5);
        EXPECT_NEAR(Num(est, 15, pc), c.side * 90, 1e-9);
        const int pt = RowAt(est, "251.372");
        ASSERT_EQ(pt, pc + 8);
        EXPECT_EQ(est.Cell(est::kDescription, pt), "PT");
        EXPECT_EQ(est.Cell(est::kLabel, pt), "12+11.372");
        EXPECT_NEAR(Num(est, 4, pt), 200, 1e-5);
        EXPECT_NEAR(Num(est, 5, pt), c.side * 90, 1e-5);
        EXPECT_EQ(est.Cell(est::kRadius, pt), "0");
        const int s120 = pc + 1;
        EXPECT_EQ(est.Cell(est::kProgressiva, s120), "120.000");
        EXPECT_EQ(est.Cell(est::kLabel, s120), "6");
        EXPECT_NEAR(Num(est, 4, s120), 110 + 90 * std::sin(w), 1e-5);
        EXPECT_NEAR(Num(est, 5, s120), c.side * (90 - 90 * std::cos(w)), 1e-5);
        EXPECT_NEAR(Num(est, 18, s120), 90 + c.side * wDeg, 1e-8);
        EXPECT_EQ(est.Cell(est::kPihIndex, s120), "2");
        EXPECT_EQ(est.Cell(est::kPihIndex, 2), "-1");
        // every arc station lies on the circle, at a multiple of 20
        for (int r = pc + 1; r < pt; ++r) {
            EXPECT_NEAR(std::hypot(Num(est, 4, r) - 110, Num(est, 5, r) - c.side * 90), 90, 1e-5);
            EXPECT_NEAR(std::fmod(Num(est, 3, r), 20.0L), 0, 1e-9);
        }
        const int last = est.RowCount() - 1;
        EXPECT_EQ(est.Cell(est::kProgressiva, last), "361.372");
        EXPECT_EQ(est.Cell(est::kDescription, last), "PF");
    }
}

TEST(Stationing, ErrorsAreLoggedAndAbortWithoutTouchingTheTable) {
    struct Case {
        const char* name;
        Project project;
        std::vector<std::string> log;
    } cases[] = {
        // a failed solve stops the walk: no curve of zeros is stationed
        {"compound curve not decided by its values",
         MakeProject({{"A", "0", "0"}, {"B", "100", "0", "Curva Composta (2 Centros)", "50"}, {"C", "100", "100"}}),
         {"Erro -> Valores insuficientes para definir a Curva Composta (2 Centros) do PIH B."}},
        {"unreadable coordinate",
         MakeProject({{"A", "0", "0"}, {"B", "100,5", "0", "Curva Circular", "50"}, {"C", "100", "100"}}),
         {"Erro -> Não encontrada as coordenadas entre os PIHs A , B e C"}},
        {"unreadable radius",
         MakeProject({{"A", "0", "0"}, {"B", "100", "0", "Curva Circular", "x"}, {"C", "100", "100"}}),
         {"Erro -> Parâmetro inválido (\"x\") da curva do PIH B."}},
        // a PIH beyond the coordinate range, and a start station beyond it
        {"PIH out of range",
         MakeProject({{"A", "0", "0"}, {"B", "1e15", "0"}}),
         {"Erro -> Coordenadas do PIH B fora do intervalo aceito (menos de 1e9 m em valor absoluto)."}},
        {"start out of range",
         MakeProject({{"A", "0", "0"}, {"B", "0", "50"}}, "1e20"),
         {"Erro -> Estaca inicial fora do intervalo aceito (a progressiva deve ter menos de 1e9 m em valor absoluto): "
          "\"1e20\"."}},
        // 5,000 km at 20 m would be 250,000 stations, above the 200,000 of a stationing
        {"too many stations",
         MakeProject({{"A", "0", "0"}, {"B", "0", "5000000"}}),
         {"Erro -> O traçado de 5000000.000 m teria mais de 200000 estacas com a Distância entre estacas de 20.000 "
          "m."}},
    };
    for (auto& c : cases) {
        TestUi ui;
        c.project.estgrid.SetCell(est::kProgressiva, 1, "kept");
        c.project.getc.SetCell(kGetcProgressiva, 0, "kept");
        EXPECT_FALSE(CalculateStationing(c.project, ui)) << c.name;
        EXPECT_EQ(c.project.getc.Cell(kGetcProgressiva, 0), "kept") << c.name;
        std::vector<std::string> expected = c.log;
        expected.push_back("------> Cálculo do Estaqueamento Abortado. <------");
        EXPECT_EQ(ui.Log().Lines(), expected) << c.name;
        EXPECT_EQ(c.project.estgrid.Cell(est::kProgressiva, 1), "kept") << c.name;
        EXPECT_FALSE(ui.busy);
    }
    TestUi ui;
    Project p = MakeProject({{"A", "0", "0"}, {"B", "0", "50"}});
    p.settings.incremento = "0";
    EXPECT_FALSE(CalculateStationing(p, ui));
    EXPECT_EQ(ui.Log().Lines().front(),
              "Erro -> Distância entre estacas fora do intervalo aceito (de 1 a 1000 m): \"0\".");
}

// The new stations table is made whole before it replaces the old one: a work grid
// that cannot be turned into stations (a progressiva that is no number in its third
// row) leaves every row of the old table, as the stationing found it.
TEST(Stationing, ATableThatCannotBeMadeWholeLeavesTheOldOne) {
    TestUi ui;
    Project p = MakeProject({{"A", "0", "0"}, {"B", "0", "100"}});
    ASSERT_TRUE(CalculateStationing(p, ui));
    const StringGrid before = p.estgrid;
    ASSERT_EQ(before.RowCount(), 7);  // 0, 20, ..., 100
    p.getc.SetCell(kGetcProgressiva, 2, "2.000000000001E");
    EXPECT_FALSE(AssembleStationTable(p, ui, 20));
    ASSERT_EQ(p.estgrid.RowCount(), before.RowCount());
    for (int r = 0; r < before.RowCount(); ++r)
        for (int c = 0; c < 22; ++c) ASSERT_EQ(p.estgrid.Cell(c, r), before.Cell(c, r)) << r << "," << c;
    ASSERT_FALSE(ui.Log().Lines().empty());
    EXPECT_EQ(ui.Log().Lines().back().rfind("Erro -> ", 0), 0u);
}

// The generator of stations between two progressivas refuses what it cannot finish:
// more stations than a stationing makes, or progressivas where adding the interval
// no longer changes the value (2e21 = the label 1e20 at 20 m); never a loop.
TEST(Stationing, StationsBetweenRefusesWhatItCannotFinish) {
    struct Case {
        long double start, end, interval;
    } refused[] = {{0, 4000001, 20}, {0, 200001, 1}, {2e21L, 2e21L + 400, 20}, {1e18L, 1e18L + 400, 20}};
    for (const Case& c : refused)
        EXPECT_THROW(StationsBetween(c.start, c.end, c.interval), StationingLimitError) << static_cast<double>(c.start);
    // At the edge of the range a millimetre still tells stations apart: 1e9 + 20, + 40.
    EXPECT_EQ(StationsBetween(1e9L, 1e9L + 50, 20), (std::vector<long double>{1e9L + 20, 1e9L + 40}));
    EXPECT_EQ(StationsBetween(0, 4000000, 20).size(), 199999u);  // 20 ... 3,999,980
}

// A stored type that the stationing does not station (the spiral-compound-spiral
// curve, or a text of no known type) appends nothing and is reported; the rest of
// the alignment is stationed: the tangent runs from A straight to C, 141.421 m.
TEST(Stationing, ATypeWithoutStationsIsSkippedAndTheRestStationed) {
    for (const char* type : {"Espiral-Composta-Espiral", "Curva Xyz"}) {
        TestUi ui;
        Project p = MakeProject({{"A", "0", "0"}, {"B", "100", "0", type, "300"}, {"C", "100", "100"}});
        ASSERT_TRUE(CalculateStationing(p, ui)) << type;
        const StringGrid& est = p.estgrid;
        ASSERT_EQ(est.RowCount(), 10) << type;  // 0, 20 ... 140, C
        EXPECT_EQ(est.Cell(est::kProgressiva, 9), "141.421");
        EXPECT_EQ(est.Cell(est::kDescription, 9), "PF");
        for (int r = 1; r < est.RowCount(); ++r) EXPECT_NE(est.Cell(est::kPihIndex, r), "2");
        EXPECT_EQ(ui.Log().Lines(),
                  std::vector<std::string>{"Aviso -> A curva do PIH B (\"" + std::string(type) +
                                           "\") não é estaqueada; o traçado segue até a curva seguinte."});
        EXPECT_TRUE(ui.messages.empty()) << type;  // the spiral table does not look for its TS
    }
}

Project CurveProject(const char* endE = "200") {
    return MakeProject({{"P1", "0", "0"}, {"P2", "200", "0", "Curva Circular", "90.00000"}, {"P3", "200", endE}});
}

TEST(Stationing, RestationKeepsDataOfStationsThatDidNotMove) {
    TestUi ui;
    Project p = CurveProject();
    ASSERT_TRUE(CalculateStationing(p, ui));
    const int rows = p.estgrid.RowCount();
    p.SecoesPrimitivo.resize(static_cast<size_t>(rows + 10));
    for (int r = 1; r < rows; ++r) {
        p.estgrid.SetCell(est::kGround, r, "ground" + std::to_string(r));
        p.estgrid.SetCell(est::kTemplate, r, "tpl" + std::to_string(r));
        p.SecoesPrimitivo[static_cast<size_t>(r)].EixoEste =
            Num(p.estgrid, est::kProgressiva, r);  // marks whose section it is
    }
    ASSERT_TRUE(CalculateStationing(p, ui));
    ASSERT_EQ(p.estgrid.RowCount(), rows);
    for (int r = 1; r < rows; ++r) {
        EXPECT_EQ(p.estgrid.Cell(est::kGround, r), "ground" + std::to_string(r));
        EXPECT_EQ(p.estgrid.Cell(est::kTemplate, r), "tpl" + std::to_string(r));
    }
    // A designer's station at 50 shifts every later station one row down: their
    // sections move with them.
    p.estf.SetCell(inserted::kLabel, 1, "2+10");
    p.estf.SetCell(inserted::kProgressiva, 1, "50");
    p.estf.SetCell(inserted::kDescription, 1, "Bueiro");
    ASSERT_TRUE(CalculateStationing(p, ui));
    ASSERT_EQ(p.estgrid.RowCount(), rows + 1);
    const int inserted = RowAt(p.estgrid, "50.000");
    EXPECT_EQ(p.estgrid.Cell(est::kDescription, inserted), "Bueiro");
    EXPECT_EQ(p.estgrid.Cell(est::kGround, inserted), "");
    EXPECT_EQ(p.SecoesPrimitivo.size(), static_cast<size_t>(rows + 11));
    // Each section is named for the station it stands under.
    for (int r = 1; r < p.estgrid.RowCount(); ++r) {
        const TSecao& s = p.SecoesPrimitivo[static_cast<size_t>(r)];
        if (r != inserted) {
            EXPECT_EQ(s.EixoEste, Num(p.estgrid, est::kProgressiva, r)) << r;
        }
        EXPECT_EQ(s.Nome, p.estgrid.Cell(est::kLabel, r)) << r;
    }
    // Moving the end point 2 mm further along its tangent moves the end station
    // alone: it loses its ground elevation, every other station keeps its own. The
    // templates follow the road: the end station's goes to the new end station, the
    // first at or after its place.
    p.estf.SetCell(inserted::kLabel, 1, "");
    ASSERT_TRUE(CalculateStationing(p, ui));
    Project moved = CurveProject("200.002");
    moved.estgrid = p.estgrid;
    ASSERT_TRUE(CalculateStationing(moved, ui));
    const int last = moved.estgrid.RowCount() - 1;
    ASSERT_EQ(last, rows - 1);
    for (int r = 1; r < last; ++r) EXPECT_EQ(moved.estgrid.Cell(est::kGround, r), "ground" + std::to_string(r)) << r;
    EXPECT_EQ(moved.estgrid.Cell(est::kGround, last), "");
    EXPECT_EQ(moved.estgrid.Cell(est::kTemplate, last), "tpl" + std::to_string(last));
}

TEST(Stationing, InsertedStationsMergeWithExistingOnes) {
    TestUi ui;
    Project p = CurveProject();
    p.estf.SetCell(inserted::kLabel, 1, "5+10");
    p.estf.SetCell(inserted::kProgressiva, 1, "110");
    p.estf.SetCell(inserted::kDescription, 1, "Ponte");
    ASSERT_TRUE(CalculateStationing(p, ui));
    EXPECT_EQ(p.estgrid.RowCount(), 23);
    const int pc = RowAt(p.estgrid, "110.000");
    EXPECT_EQ(p.estgrid.Cell(est::kDescription, pc), "Ponte=PC");
    EXPECT_EQ(p.estgrid.Cell(est::kPihIndex, pc), "2=2");
    for (int r = 1; r < p.estgrid.RowCount(); ++r) EXPECT_EQ(p.estgrid.Cell(est::kIndex, r), std::to_string(r));
}

TEST(Stationing, PointAtProgressivaOnTheArcAndAtTheEnds) {
    TestUi ui;
    Project p = CurveProject();
    ASSERT_TRUE(CalculateStationing(p, ui));
    const int rows = p.estgrid.RowCount();
    // 15 m past the PC: the radius has turned 15/90 rad.
    tPonto q = PointAtProgressiva(p, "", false, 125);
    EXPECT_EQ(q.Rotulo, "6+5.000");
    // (the stations hold 5 decimals, from which the arc is rebuilt)
    EXPECT_NEAR(q.Y, 110 + 90 * std::sin(15.0L / 90), 2e-5);
    EXPECT_NEAR(q.X, 90 - 90 * std::cos(15.0L / 90), 2e-5);
    EXPECT_EQ(PointAtProgressiva(p, "", true, -1).Rotulo, "Não Calculado");
    EXPECT_EQ(PointAtProgressiva(p, "", true, 361.373L).Rotulo, "Não Calculado");
    EXPECT_EQ(p.estgrid.RowCount(), rows);
    // within half a millimetre below the last station
    q = PointAtProgressiva(p, "X", true, 361.3714L);
    EXPECT_NEAR(q.Y, 200, 1e-6);
    EXPECT_NEAR(q.X, 200 - 0.0002694L, 1e-6);
    EXPECT_EQ(p.estgrid.RowCount(), rows + 1);
    EXPECT_EQ(p.estgrid.Cell(est::kProgressiva, rows - 1), "361.371");
}

// A lookup after an edit of the stations table answers from the cells the table
// holds now, whatever was asked before the edit.
TEST(Stationing, PointAtProgressivaFollowsEditedStations) {
    TestUi ui;
    Project stationed = CurveProject();
    ASSERT_TRUE(CalculateStationing(stationed, ui));
    // Stations every 20 m; the arc of radius 90 about (N 110, E 90) starts at the
    // PC, 110 m. A station s metres along the arc stands at the angle s/90 from it.
    const auto onArc = [](long double s) { return PlanPoint{110 + 90 * std::sin(s / 90), 90 - 90 * std::cos(s / 90)}; };
    const PlanPoint at120 = onArc(10), at140 = onArc(30);
    // The chord from 120 to 140 m is 2·90·sin(10/90) long; 10 m along it:
    const long double f = 10 / (2 * 90 * std::sin(10.0L / 90));
    const StringGrid before = stationed.estgrid;
    struct Case {
        const char* edit;
        std::function<void(StringGrid&)> apply;
        long double progressiva;
        PlanPoint expected;
    } cases[] = {
        {"both ends of a straight moved 3 m east",
         [](StringGrid& g) {
             g.SetCell(est::kEste, RowAt(g, "20.000"), "3");
             g.SetCell(est::kEste, RowAt(g, "40.000"), "3");
         },
         30,
         {30, 3}},
        {"a station of the arc made straight",
         [](StringGrid& g) { g.SetCell(est::kRadius, RowAt(g, "120.000"), "0"); },
         130,
         {at120.N + (at140.N - at120.N) * f, at120.E + (at140.E - at120.E) * f}},
        {"the station at 20 m removed, the next one moved east",
         [](StringGrid& g) {
             g.RemoveRow(RowAt(g, "20.000"));
             g.SetCell(est::kEste, RowAt(g, "40.000"), "4");
         },
         // 30 m along the straight from (0, 0) to (40, 4), √(40² + 4²) m long
         30,
         {30 * 40 / std::sqrt(1616.0L), 30 * 4 / std::sqrt(1616.0L)}},
        {"an edit undone", [&before](StringGrid& g) { g = before; }, 30, {30, 0}},
    };
    for (const Case& c : cases) {
        Project p = stationed;
        // The station at 20 m off the line and asked once, so that anything kept
        // from then would show (an undo goes back past it).
        p.estgrid.SetCell(est::kEste, RowAt(p.estgrid, "20.000"), "7");
        PointAtProgressiva(p, "", false, c.progressiva);
        c.apply(p.estgrid);
        const tPonto q = PointAtProgressiva(p, "", false, c.progressiva);
        EXPECT_NEAR(q.Y, c.expected.N, 2e-5) << c.edit;
        EXPECT_NEAR(q.X, c.expected.E, 2e-5) << c.edit;
    }
}

// A station of the arc given a radius its chord to the next cannot fit on (the chord
// from 120 to 140 m is 2·90·sin(10/90) = 19.959 m, twice 5 m is 10): no point is made
// up there, the lookup says why; the stretches on either side still answer.
TEST(Stationing, PointAtProgressivaRefusesAChordLongerThanItsArc) {
    TestUi ui;
    Project p = CurveProject();
    ASSERT_TRUE(CalculateStationing(p, ui));
    p.estgrid.SetCell(15, RowAt(p.estgrid, "120.000"), "5");
    try {
        PointAtProgressiva(p, "", false, 125);
        FAIL() << "a point on a stretch with no arc";
    } catch (const ConversionError& e) {
        const std::string why = e.what();
        EXPECT_EQ(why.rfind("Uma corda de 19.95", 0), 0u) << why;
        EXPECT_NE(why.find(" m não cabe num arco de raio 5 m."), std::string::npos) << why;
    }
    EXPECT_EQ(PointAtProgressiva(p, "", false, 115).Rotulo, "5+15.000");
    EXPECT_EQ(PointAtProgressiva(p, "", false, 145).Rotulo, "7+5.000");
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

// A straight road of 400 m under the equations 5 = 10 and 15 = 20: from 100 m the
// stations are numbered as 200 + (progressiva - 100), up to the second point at
// 300 m (old 15, new 300 - 100 + 200 = 400 m = 20). The vertical-curve stations and
// the designer's stations of that stretch take the new numbering like the others.
TEST(Stationing, InsertedStationsOfARenumberedStretchTakeTheNewNumbering) {
    TestUi ui;
    Project p = MakeProject({{"A", "0", "0"}, {"B", "400", "0"}});
    p.Igualdades = {{"5", "10"}, {"15", "20"}};
    p.pivgrid.SetRowCount(6);
    // PIVs 2 to 4: one at the first equation point, one with a curve of 25 + 25 m
    // at 150 m, one past the stretch.
    const char* piv[][3] = {{"100", "", ""}, {"150", "25", "25"}, {"320", "", ""}};
    for (int r = 2; r <= 4; ++r) {
        p.pivgrid.SetCell(piv::kProgressiva, r, piv[r - 2][0]);
        p.pivgrid.SetCell(piv::kL1, r, piv[r - 2][1]);
        p.pivgrid.SetCell(piv::kL2, r, piv[r - 2][2]);
    }
    const char* user[][3] = {{"14+10", "290", "Ponte"}, {"15", "300", "Bueiro"}};
    p.estf.SetRowCount(3);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 3; ++c) p.estf.SetCell(c, r, user[r - 1][c - 1]);
    ASSERT_TRUE(CalculateStationing(p, ui));
    struct Expected {
        const char *progressiva, *label, *description;
    } cases[] = {
        {"80.000", "4", ""},
        {"100.000", "5 = 10", "PIV"},       // merged with the equation point, which keeps its text
        {"120.000", "11", ""},              // 200 + 20 = 220 m
        {"125.000", "11+5.000", "PCV"},     // 150 - 25: 200 + 25 = 225 m
        {"175.000", "13+15.000", "PTV"},    // 150 + 25: 200 + 75 = 275 m
        {"290.000", "19+10.000", "Ponte"},  // 200 + 190 = 390 m
        {"300.000", "20 = 15", "Bueiro"},   // merged with the second point
        {"320.000", "16", "PIV"},           // past the stretch: the old numbering
    };
    for (const Expected& c : cases) {
        const int r = RowAt(p.estgrid, c.progressiva);
        ASSERT_GT(r, 0) << c.progressiva;
        EXPECT_EQ(p.estgrid.Cell(est::kLabel, r), c.label) << c.progressiva;
        EXPECT_EQ(p.estgrid.Cell(est::kDescription, r), c.description) << c.progressiva;
    }
    // A point asked for later in the stretch is named in the new numbering too.
    EXPECT_EQ(PointAtProgressiva(p, "", false, 250).Rotulo, "17+10.000");  // 200 + 150 = 350 m
    EXPECT_EQ(PointAtProgressiva(p, "", false, 350).Rotulo, "17+10.000");  // past the stretch: 350 m
}

}  // namespace
}  // namespace vialtrix
