// "Calcular Projeto" over small straight projects with template files of their own.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/sections/Template.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/commands/sections/Volumes.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "core/tables/VolumeColumns.h"
#include "support/SectionFixtures.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;

class ProjectCalculationTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("vialtrix-projcalc-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        // 7 m platform, 1:1 cut, 1.5:1 fill; a second axis 2 m right of the axis.
        WriteFileAtomically((folder_ / "PISTA.tpo").string(), test::SymmetricTpoText(3.5, 1, 1.5, {{"BASE", 0.9}}, 2));
        WriteFileAtomically((folder_ / "VELHA.tpo").string(), "! Secao Tipo Versao 2.0\r\n");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Stations 20 m apart, grade 98 over flat ground at 100: cut 18 at every station.
    Project Straight(int n) {
        Project p = test::StraightProject(n, 98, 100, "PISTA", folder_.string());
        p.settings.nccv = false;
        p.settings.fatempolcv = "1.30";
        return p;
    }

    fs::path folder_;
    TestUi ui;
};

TEST_F(ProjectCalculationTest, BuildsEveryStationAndItsVolumes) {
    Project p = Straight(4);
    bcalcprojClick(p, ui);
    EXPECT_TRUE(ui.Log().Lines().empty());
    for (int r = 1; r <= 4; ++r) {
        const TSecao& d = p.SecoesProjeto[static_cast<size_t>(r)];
        ASSERT_EQ(d.NumPontos, 6) << r;  // offset, edge, axis, second axis, edge, offset
        EXPECT_NEAR(static_cast<double>(d.Afastamentos[1]), -5.5, 1e-12);
        EXPECT_EQ(p.volgrid.Cell(vol::kCutArea, r), "18.000");
        EXPECT_EQ(p.volgrid.Cell(vol::kCat1CutArea, r), "18.000");  // no geology: all first category
    }
    // 3 pairs of 20 m × 18 m² = 1080; the group BASE of 0.9 m² gives 54.
    EXPECT_EQ(p.volgrid.Cell(vol::kMassHaulOrdinate, 3), "1080.000");
    EXPECT_EQ(p.volgrid.ColCount(), 34);
    EXPECT_EQ(p.volgrid.Cell(kVolumeBaseColumns, 0), "BASE");
    EXPECT_EQ(p.volgrid.Cell(kVolumeBaseColumns + 1, 0), "ACUM BASE");
    EXPECT_EQ(p.volgrid.Cell(kVolumeBaseColumns + 1, 3), "54.000");
    // Second axis 2 m right of the axis: the section line runs south (azimuth 180).
    EXPECT_TRUE(p.HasSecondAxis);
    EXPECT_FALSE(p.SecondAxisOnLeft);
    EXPECT_EQ(p.estgrid.Cell(est::kSecondAxisNorte, 2), "-2.00000");
    EXPECT_EQ(p.estgrid.Cell(est::kSecondAxisEste, 2), "20.00000");
    EXPECT_FALSE(p.ProjetoSalvo);
}

TEST_F(ProjectCalculationTest, FirstStationWithoutTemplate) {
    for (const char* cell : {"", "Obra de Arte"}) {
        Project p = Straight(3);
        p.estgrid.SetCell(est::kTemplate, 1, cell);
        TestUi u;
        EXPECT_FALSE(CalculateProject(p, u));
        EXPECT_EQ(
            u.Log().Lines(),
            (std::vector<std::string>{"Erro -> Não existe a seção tipo da primeira estaca. Impossível calcular Projeto",
                                      "------> Cálculo do Projeto Abortado. <------"}));
        EXPECT_EQ(p.volgrid.RowCount(), 2);
    }
}

TEST_F(ProjectCalculationTest, MissingTemplateStopsAtItsStation) {
    Project p = Straight(3);
    p.estgrid.SetCell(est::kTemplate, 2, "NENHUMA");
    EXPECT_FALSE(CalculateProject(p, ui));
    ASSERT_EQ(ui.Log().LineCount(), 2);
    EXPECT_EQ(ui.Log().Lines()[0], "Erro -> A seção tipo \"" + folder_.string() +
                                       "\\NENHUMA\" Não foi encontrada no diretório especificado. Impossível "
                                       "calcular Projeto");
    // The station before keeps its new section; the volumes are not run.
    EXPECT_EQ(p.SecoesProjeto[1].NumPontos, 6);
    EXPECT_EQ(p.volgrid.Cell(vol::kCutArea, 1), "");
}

// A template named on two stations that cannot be used: "Calcular Projeto" stops
// before it changes anything, so the volumes, the sections and the saved state stay
// as the last good calculation left them. A file the reader refuses is named by the
// file read, its line and the reason, once (the window shows the error); an older
// version and a platform without its identifiers are logged.
TEST_F(ProjectCalculationTest, TemplateThatCannotBeUsedChangesNothing) {
    std::string noLeftEdge = test::SymmetricTpoText(3.5, 1, 1.5);
    noLeftEdge.replace(noLeftEdge.find("-2\r\n"), 2, "-3");
    std::string runOn = test::SymmetricTpoText(3.5, 1, 1.5);
    const size_t x = runOn.find("* ") + 2;  // the platform's first point: its offset runs on into the next field
    runOn.replace(x, runOn.find(' ', x) - x, "-3.5" + std::string(100000, '0'));
    WriteFileAtomically((folder_ / "SEM_BORDO.tpo").string(), noLeftEdge);
    WriteFileAtomically((folder_ / "LONGA.tpo").string(), runOn);
    const std::string stored = folder_.string() + "\\";
    const std::string file = (folder_ / "").string();
    struct Case {
        const char* name;
        std::vector<std::string> log;  // empty: the reader's refusal is thrown
        std::string refusal;
    } cases[] = {
        {"VELHA",
         {"Erro -> A versão da seção tipo \"" + stored + "VELHA\" está desatualizada. Impossível calcular Projeto",
          "------> Cálculo do Projeto Abortado. <------"},
         ""},
        {"SEM_BORDO",
         {"Erro -> A seção tipo \"" + file +
              "SEM_BORDO.tpo\" não pode ser usada (linha 4: a plataforma PLATAFORMA não tem bordo esquerdo (código -1 "
              "ou -2)). Impossível calcular Projeto",
          "------> Redefinir os identificadores da plataforma na seção tipo.",
          "------> Cálculo do Projeto Abortado. <------"},
         ""},
        {"LONGA",
         {},
         "Erro no arquivo de seção tipo \"" + file +
             "LONGA.tpo\", linha 5: o campo das colunas 3 a 17 continua além da coluna 17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Project p = Straight(4);
        bcalcprojClick(p, ui);
        p.ProjetoSalvo = true;  // as saved
        ASSERT_EQ(p.volgrid.Cell(vol::kMassHaulOrdinate, 3), "1080.000");
        const std::string volumes = GridText(p.volgrid, 0, p.volgrid.ColCount() - 1, 0, p.volgrid.RowCount() - 1);
        const std::string stations = GridText(p.estgrid, 0, p.estgrid.ColCount() - 1, 0, p.estgrid.RowCount() - 1);
        for (int r : {2, 4}) p.estgrid.SetCell(est::kTemplate, r, c.name);
        const TSecao before = p.SecoesProjeto[1];
        p.SecoesProjeto[1].Nome = "kept";  // a new section would be named after its station
        TestUi u;
        if (c.log.empty()) {
            try {
                bcalcprojClick(p, u);
                ADD_FAILURE() << "not refused";
            } catch (const TemplateFileError& e) {
                EXPECT_EQ(std::string(e.what()).find(c.refusal), 0U) << e.what();
            }
        } else {
            bcalcprojClick(p, u);
            ASSERT_EQ(u.logShows.size(), 1U);  // the end of the process shows the log
            EXPECT_EQ(u.logShows[0].lines, c.log);
        }
        EXPECT_TRUE(p.ProjetoSalvo);
        EXPECT_EQ(GridText(p.volgrid, 0, p.volgrid.ColCount() - 1, 0, p.volgrid.RowCount() - 1), volumes);
        for (int r : {2, 4}) p.estgrid.SetCell(est::kTemplate, r, "");
        EXPECT_EQ(GridText(p.estgrid, 0, p.estgrid.ColCount() - 1, 0, p.estgrid.RowCount() - 1), stations);
        EXPECT_EQ(p.SecoesProjeto[1].Nome, "kept");
        EXPECT_EQ(p.SecoesProjeto[1].NumPontos, before.NumPontos);
        // The template in force is still the one the last calculation left.
        EXPECT_EQ(p.templateState.ElementosSecaoTipo[0].CodeAt(0), -2);
    }
}

TEST_F(ProjectCalculationTest, GroundSectionOfAnotherStation) {
    // The ground axis 0.01 m away from the station passes; 0.0101 m stops the run.
    for (const long double away : {0.01L, 0.0101L}) {
        Project p = Straight(3);
        p.SecoesPrimitivo[2].EixoNorte += away;
        TestUi u;
        const bool passes = away <= 0.01L;
        EXPECT_EQ(CalculateProject(p, u), passes);
        if (!passes) {
            EXPECT_EQ(u.Log().Lines(), (std::vector<std::string>{
                                           "Erro -> A seção do primitivo na estaca 1 não existe.",
                                           "------> Impossível continuar o cálculo do projeto sem antes interpolar ou "
                                           "definir o arquivo das seções transversais do primitivo.",
                                           "------> Cálculo do Projeto Abortado. <------"}));
        }
    }
}

TEST_F(ProjectCalculationTest, MissingGradeAndGround) {
    Project p = Straight(3);
    p.estgrid.SetCell(est::kGrade, 2, "*****");
    EXPECT_FALSE(CalculateProject(p, ui));
    EXPECT_EQ(ui.Log().Lines()[0], "Erro -> A cota do greide na estaca 1 não está indicada.");
    EXPECT_EQ(ui.Log().Lines()[1], "------> Impossível continuar o cálculo do projeto sem antes calcular o greide.");

    Project q = Straight(3);
    q.SecoesPrimitivo[3].NumPontos = 1;
    TestUi u;
    EXPECT_FALSE(CalculateProject(q, u));
    EXPECT_EQ(u.Log().Lines()[0], "Erro -> A seção do primitivo da estaca 2 não existe.");
}

TEST_F(ProjectCalculationTest, StructureWithoutGradeGetsAnEmptySection) {
    // Station 2 is a bridge without grade or ground, station 3 (empty cell) belongs to
    // it; station 4 names the template again.
    Project p = Straight(5);
    p.estgrid.SetCell(est::kTemplate, 2, "Obra de Arte");
    p.estgrid.SetCell(est::kTemplate, 4, "PISTA");
    for (int r : {2, 3}) {
        p.estgrid.SetCell(est::kGrade, r, "");
        p.SecoesPrimitivo[static_cast<size_t>(r)].NumPontos = 0;
    }
    EXPECT_TRUE(CalculateProject(p, ui));
    EXPECT_TRUE(ui.Log().Lines().empty());
    for (int r : {2, 3}) {
        EXPECT_EQ(p.SecoesProjeto[static_cast<size_t>(r)].NumPontos, 0);
        EXPECT_TRUE(p.SecoesProjeto[static_cast<size_t>(r)].ObraDeArte);
        EXPECT_EQ(p.volgrid.Cell(vol::kCutArea, r), "0.000");
    }
    EXPECT_FALSE(p.SecoesProjeto[4].ObraDeArte);
    EXPECT_EQ(p.volgrid.Cell(vol::kCutArea, 4), "18.000");
    // Pair 1-2: 10 × (18 + 0) = 180; the ordinate over the bridge stays.
    EXPECT_EQ(p.volgrid.Cell(vol::kCutVolume, 1), "180.000");
    EXPECT_EQ(p.volgrid.Cell(vol::kMassHaulOrdinate, 2), "180.000");
}

TEST_F(ProjectCalculationTest, OnlyTheStationInACurveIsTurned) {
    // A flat 7 m platform turned about its axis ("c"); one circular curve whose run
    // covers 10 .. 30 m holds station 1 (20 m) alone, at +6 % left and -6 % right.
    std::string tpo = test::SymmetricTpoText(3.5, 1, 1.5);
    tpo.replace(tpo.find("12CE"), 4, "10c ");
    WriteFileAtomically((folder_ / "GIRO.tpo").string(), tpo);
    Project p = test::StraightProject(4, 98, 100, "GIRO", folder_.string());
    p.settings.volbox = false;
    p.segrid.SetRowCount(2);
    for (auto [col, text] : {std::pair{se::kCurveType, "Curva Circular"},
                             {se::kPaEntrada, "10.00000"},
                             {se::kPaSaida, "30.00000"},
                             {se::kDeflection, "25.5"}})
        p.segrid.SetCell(col, 1, text);
    p.gridelevacao.SetRowCount(5);
    for (int r = 1; r <= 4; ++r) {
        const bool inCurve = r == 2;
        for (auto [col, text] : {std::pair{crossfall::kLabel, p.estgrid.Cell(est::kLabel, r)},
                                 {crossfall::kProgressiva, p.estgrid.Cell(est::kProgressiva, r)},
                                 {crossfall::kLeft, std::string(inCurve ? "6.00000" : "0.00000")},
                                 {crossfall::kRight, std::string(inCurve ? "-6.00000" : "0.00000")},
                                 {crossfall::kState, std::string(inCurve ? "s" : "n")}})
            p.gridelevacao.SetCell(col, r, text);
    }
    ASSERT_TRUE(CalculateProject(p, ui));
    // Station 1: edges 3.5 × 6 % = 0.21 above and below the grade of 98; each 1:1 cut
    // slope climbs from its edge to the ground at 100: 1.79 and 2.21 m further out.
    // Stations 0, 2 and 3 keep the flat platform: 2 m of cut on both sides.
    struct Case {
        int row;
        std::array<long double, 5> offsets, elevations;
    } cases[] = {
        {1, {-5.5L, -3.5L, 0, 3.5L, 5.5L}, {100, 98, 98, 98, 100}},
        {2, {-5.29L, -3.5L, 0, 3.5L, 5.71L}, {100, 98.21L, 98, 97.79L, 100}},
        {3, {-5.5L, -3.5L, 0, 3.5L, 5.5L}, {100, 98, 98, 98, 100}},
        {4, {-5.5L, -3.5L, 0, 3.5L, 5.5L}, {100, 98, 98, 98, 100}},
    };
    for (const Case& c : cases) {
        const TSecao& d = p.SecoesProjeto[static_cast<size_t>(c.row)];
        ASSERT_EQ(d.NumPontos, 5) << c.row;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(static_cast<double>(d.Afastamentos[i + 1]), static_cast<double>(c.offsets[i]), 1e-9)
                << c.row << " " << i;
            EXPECT_NEAR(static_cast<double>(d.Cotas[i + 1]), static_cast<double>(c.elevations[i]), 1e-9)
                << c.row << " " << i;
        }
    }
}

TEST_F(ProjectCalculationTest, ConsecutiveStationsOfOneCurveTakeTheirOwnCrossfalls) {
    // One circular curve whose run covers 10 .. 70 m: stations 1 and 2 (20, 40 m) at
    // the same +6 % / -6 %, station 3 (60 m) at +3 % / -3 %, station 4 (80 m) outside.
    // Each station takes its own crossfalls, whether or not the one before had the same.
    std::string tpo = test::SymmetricTpoText(3.5, 1, 1.5);
    tpo.replace(tpo.find("12CE"), 4, "10c ");
    WriteFileAtomically((folder_ / "GIRO.tpo").string(), tpo);
    Project p = test::StraightProject(5, 98, 100, "GIRO", folder_.string());
    p.settings.volbox = false;
    p.segrid.SetRowCount(2);
    for (auto [col, text] : {std::pair{se::kCurveType, "Curva Circular"},
                             {se::kPaEntrada, "10.00000"},
                             {se::kPaSaida, "70.00000"},
                             {se::kDeflection, "25.5"}})
        p.segrid.SetCell(col, 1, text);
    p.gridelevacao.SetRowCount(6);
    const char* left[] = {"0.00000", "6.00000", "6.00000", "3.00000", "0.00000"};
    for (int r = 1; r <= 5; ++r) {
        const std::string l = left[r - 1], state = l == "0.00000" ? "n" : "s";
        for (auto [col, text] : {std::pair{crossfall::kLabel, p.estgrid.Cell(est::kLabel, r)},
                                 {crossfall::kProgressiva, p.estgrid.Cell(est::kProgressiva, r)},
                                 {crossfall::kLeft, l},
                                 {crossfall::kRight, l == "0.00000" ? l : "-" + l},
                                 {crossfall::kState, state}})
            p.gridelevacao.SetCell(col, r, text);
    }
    ASSERT_TRUE(CalculateProject(p, ui));
    // Edges 3.5 m out at 98 ± 3.5 × e; each 1:1 cut slope climbs from its edge to the
    // ground at 100: at 6 % 1.79 and 2.21 m, at 3 % 1.895 and 2.105 m further out.
    using Points = std::array<long double, 5>;
    const Points flatX{-5.5L, -3.5L, 0, 3.5L, 5.5L}, flatY{100, 98, 98, 98, 100};
    const Points sixX{-5.29L, -3.5L, 0, 3.5L, 5.71L}, sixY{100, 98.21L, 98, 97.79L, 100};
    const Points threeX{-5.395L, -3.5L, 0, 3.5L, 5.605L}, threeY{100, 98.105L, 98, 97.895L, 100};
    const std::pair<Points, Points> expected[] = {
        {flatX, flatY}, {sixX, sixY}, {sixX, sixY}, {threeX, threeY}, {flatX, flatY}};
    for (int r = 1; r <= 5; ++r) {
        const TSecao& d = p.SecoesProjeto[static_cast<size_t>(r)];
        ASSERT_EQ(d.NumPontos, 5) << r;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_NEAR(static_cast<double>(d.Afastamentos[i + 1]), static_cast<double>(expected[r - 1].first[i]), 1e-9)
                << r << " " << i;
            EXPECT_NEAR(static_cast<double>(d.Cotas[i + 1]), static_cast<double>(expected[r - 1].second[i]), 1e-9)
                << r << " " << i;
        }
    }
}

TEST_F(ProjectCalculationTest, CalcularVolumeComputesTheVolumesOnce) {
    Project p = Straight(3);
    p.settings.volbox = false;
    bcalcprojClick(p, ui);
    EXPECT_EQ(p.volgrid.RowCount(), 2);  // "Volume" unticked: no volumes
    SpeedButton4Click(p, ui);
    EXPECT_EQ(p.volgrid.Cell(vol::kMassHaulOrdinate, 2), "720.000");
    EXPECT_EQ(std::count(ui.statusHistory.begin(), ui.statusHistory.end(), "Calculando Volumes . . ."), 1);
}

TEST_F(ProjectCalculationTest, TemplateWithoutSecondAxisEmptiesItsColumns) {
    WriteFileAtomically((folder_ / "PISTA.tpo").string(), test::SymmetricTpoText(3.5, 1, 1.5));
    Project p = Straight(2);
    p.estgrid.SetCell(est::kSecondAxisNorte, 1, "123.00000");
    bcalcprojClick(p, ui);
    EXPECT_FALSE(p.HasSecondAxis);
    EXPECT_EQ(p.estgrid.Cell(est::kSecondAxisNorte, 1), "");
    EXPECT_EQ(p.estgrid.Cell(est::kSecondAxisEste, 1), "");
}

TEST_F(ProjectCalculationTest, SeparateDrainsAndSpoilMarks) {
    Project p = Straight(2);
    p.settings.cbvsarg = true;
    cbvsargClick(p, ui);
    EXPECT_EQ(p.volgrid.Cell(vol::kDrainVolume, 0), "SARJETAS");
    EXPECT_EQ(p.volgrid.Cell(vol::kDrainVolume, 1), "0.000");  // the template has no drains
    EXPECT_EQ(p.volgrid.Cell(vol::kFirstGroupWithDrains, 0), "BASE");
    p.ProjetoSalvo = true;
    BotaFora1Click(p, 2);
    EXPECT_EQ(p.estgrid.Cell(est::kSpoil, 2), "Bota Fora");
    EXPECT_FALSE(p.ProjetoSalvo);
    ApagarBotaFora1Click(p, 2);
    EXPECT_EQ(p.estgrid.Cell(est::kSpoil, 2), "");
}

TEST_F(ProjectCalculationTest, InclinedVolumeOptionAsksAndEndsItsProcess) {
    Project p = Straight(3);
    p.settings.checkvolumeinclinado = true;
    ui.answers = {Answer::No};
    checkvolumeinclinadoClick(p, ui);
    EXPECT_FALSE(p.settings.checkvolumeinclinado);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0].text,
              "Deixando esta opção ativa, mudará o cálculo de terraplanagem.\r\nDeseja Continuar?");
    // Yes: the sections are interpolated again (no terrain model here: its error box),
    // the project calculated and the process ended.
    p.settings.checkvolumeinclinado = true;
    ui.answers = {Answer::Yes};
    checkvolumeinclinadoClick(p, ui);
    EXPECT_TRUE(p.settings.checkvolumeinclinado);
    EXPECT_EQ(p.volgrid.Cell(vol::kCutArea, 1), "18.000");
    EXPECT_FALSE(ui.busy);
    EXPECT_EQ(ui.status[0], "");
}

}  // namespace
}  // namespace vialtrix
