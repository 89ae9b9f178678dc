// The commands that rename or move the stations, each run on a copy of the bundled
// example, then saved and opened again: the stations, the templates and every
// section come back as they were before the save, each section named for its
// station. A corrected typo in "Estaca Inicial" or the interval gives back the
// templates and bridge marks the project started with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/commands/curves/AutoCurves.h"
#include "core/commands/curves/Grade.h"
#include "core/commands/stationing/StationEquations.h"
#include "core/commands/stationing/Stationing.h"
#include "core/commands/stationing/StationingFields.h"
#include "core/project/Project.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/tables/InsertedStationColumns.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(VIALTRIX_SOURCE_DIR) / "examples";

std::string Said(const TestUi& ui) {
    std::string text;
    for (const std::string& line : ui.Log().Lines()) text += line + "\n";
    for (const TestUi::Box& box : ui.errors) text += box.caption + ": " + box.text + "\n";
    return text;
}

using SectionArray = std::vector<TSecao> Project::*;
constexpr SectionArray kSectionArrays[] = {&Project::SecoesPrimitivo,         &Project::SecoesCamadaVegetal,
                                           &Project::SecoesPrimeiraCategoria, &Project::SecoesSegundaCategoria,
                                           &Project::SecoesTerceiraCategoria, &Project::SecoesProjeto};

// The sections whose name is not the label of the station they stand under.
int MisnamedSections(const Project& p) {
    int misnamed = 0;
    for (SectionArray array : kSectionArrays)
        for (int r = 1; r < p.estgrid.RowCount(); ++r)
            misnamed += SectionAt(p.*array, r).Nome != p.estgrid.Cell(est::kLabel, r);
    return misnamed;
}

int GroundSections(const Project& p) {
    int n = 0;
    for (int r = 1; r < p.estgrid.RowCount(); ++r) n += SectionAt(p.SecoesPrimitivo, r).NumPontos > 0;
    return n;
}

// Column `col` of every station.
std::vector<std::string> Column(const Project& p, int col) {
    std::vector<std::string> cells;
    for (int r = 1; r < p.estgrid.RowCount(); ++r) cells.push_back(p.estgrid.Cell(col, r));
    return cells;
}

// A label as the project file's 15-column field keeps it: an equation's label in
// kilometres ("Km 3+700.000 = 190") is longer.
std::string AsStored(const std::string& label) { return Trim(label.substr(0, 15)); }

// The stations and sections of a reopened project against those saved: the same
// labels, progressivas and templates, and under each station the same sections
// (point count, axis point to the file's 5 decimals), each named for its station.
void ExpectSameStationsAndSections(const Project& saved, const Project& reopened) {
    for (int col : {est::kProgressiva, est::kTemplate})
        EXPECT_EQ(Column(reopened, col), Column(saved, col)) << "column " << col;
    std::vector<std::string> labels = Column(saved, est::kLabel);
    for (std::string& label : labels) label = AsStored(label);
    EXPECT_EQ(Column(reopened, est::kLabel), labels);
    EXPECT_EQ(MisnamedSections(reopened), 0);
    ASSERT_EQ(reopened.estgrid.RowCount(), saved.estgrid.RowCount());
    for (SectionArray array : kSectionArrays)
        for (int r = 1; r < saved.estgrid.RowCount(); ++r) {
            const TSecao &a = SectionAt(saved.*array, r), &b = SectionAt(reopened.*array, r);
            ASSERT_EQ(b.NumPontos, std::max(a.NumPontos, -1)) << "row " << r;
            EXPECT_NEAR(static_cast<double>(b.EixoEste), static_cast<double>(a.EixoEste), 5e-6) << "row " << r;
        }
}

// A copy of the example in the test's folder, with its terrain model or without it.
class ExampleRestationing : public test::ProjectFolderTest {
protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        SeedShippedProgramFolder();
    }
    std::string CopyExample(bool withTerrainModel) {
        for (const auto& f : fs::directory_iterator(kExamples))
            if (withTerrainModel || f.path().extension() != ".mdt")
                fs::copy_file(f.path(), root / "obras" / f.path().filename());
        return Obra("BR-Exemplo.prj");
    }
};

// The PIH row whose circular curve has this radius.
int CircularCurveRow(const Project& p, const std::string& radius) {
    for (int r = 2; r < p.pihgrid.RowCount() - 1; ++r)
        if (p.pihgrid.Cell(pih::kCurveType, r) == "Curva Circular" && p.pihgrid.Cell(pih::kParam1, r) == radius)
            return r;
    return 0;
}

bool IntervalTo10(Project& p, Ui& ui) {
    p.settings.incremento = "10";
    return incrementoExit(p, ui, "20");
}

struct Command {
    const char* name;
    bool terrainModel;
    std::function<bool(Project&, Ui&)> run;
};

const Command kCommands[] = {
    {"interval 20 to 10", true, IntervalTo10},
    {"interval 20 to 10 without the terrain model", false, IntervalTo10},
    {"km notation", false,
     [](Project& p, Ui& ui) {
         p.settings.rgNotacaoEstaca = 1;
         return CalculateStationing(p, ui);
     }},
    {"equation 185 = 190 changed to 185 = 191", false,
     [](Project& p, Ui& ui) {
         StringGrid g = StationEquationGrid(p);
         if (g.Cell(kEqOld, 1) != "185" || g.Cell(kEqNew, 1) != "190") return false;
         g.SetCell(kEqNew, 1, "191");
         g.SetCell(kEqNew, 2, "297");
         return AcceptStationEquations(p, ui, g);
     }},
    {"an inserted station", false,
     [](Project& p, Ui& ui) {
         StringGrid& estf = p.estf;
         const int row = estf.RowCount() - (Trim(estf.Cell(inserted::kLabel, estf.RowCount() - 1)).empty() ? 1 : 0);
         estf.SetRowCount(row + 1);
         estf.SetCell(inserted::kLabel, row, "100+7.5");
         estf.SetCell(inserted::kProgressiva, row, "2007.500");
         estf.SetCell(inserted::kDescription, row, "Bueiro");
         return CalculateStationing(p, ui);
     }},
    {"Estaca Inicial 0 to 1000", false,
     [](Project& p, Ui& ui) {
         p.settings.estinicio = "1000";
         return estinicioExit(p, ui, "0");
     }},
    {"radius 450 to 500 without the terrain model", false,
     [](Project& p, Ui& ui) {
         const int row = CircularCurveRow(p, "450.00000");
         if (row == 0) return false;
         p.pihgrid.SetCell(pih::kParam1, row, "500.00000");
         return CalculateStationing(p, ui);
     }},
};

class EveryRestationing : public ExampleRestationing, public ::testing::WithParamInterface<Command> {};

TEST_P(EveryRestationing, LeavesSectionsNamedForTheirStationsAndTheSavedProjectOpens) {
    const Command& c = GetParam();
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, CopyExample(c.terrainModel))) << Said(ui);
    ASSERT_EQ(MisnamedSections(p), 0);
    const std::vector<std::string> before = Column(p, est::kLabel);
    ASSERT_TRUE(c.run(p, ui)) << Said(ui);
    EXPECT_NE(Column(p, est::kLabel), before) << "the command changed no station";
    EXPECT_EQ(MisnamedSections(p), 0);

    ASSERT_TRUE(WriteProjectFile(p, ui)) << Said(ui);
    Project reopened;
    TestUi fresh;
    ASSERT_TRUE(OpenProject(reopened, fresh, p.ArquivoProjeto)) << Said(fresh);
    ExpectSameStationsAndSections(p, reopened);
    for (const std::string& line : fresh.Log().Lines())
        EXPECT_EQ(line.find("nome de outra estaca"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryRestationing, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command>& info) {
                             std::string name;
                             for (char ch : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

// A typo left with Tab and corrected: the stations, the templates and the bridge
// come back to their stations, every station has its ground section again, and the
// project calculates once the grade is calculated for the new stations.
TEST_F(ExampleRestationing, ACorrectedTypoGivesBackTheProject) {
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, CopyExample(true))) << Said(ui);
    const std::vector<std::string> labels = Column(p, est::kLabel), templates = Column(p, est::kTemplate);
    ASSERT_EQ(std::count(templates.begin(), templates.end(), "Obra de Arte"), 1);
    const int ground = GroundSections(p);
    ASSERT_EQ(ground, p.estgrid.RowCount() - 1);
    struct Typo {
        std::string Settings::*field;
        bool (*exit)(Project&, Ui&, const std::string&);
        const char *was, *typed;
    } typos[] = {{&Settings::estinicio, estinicioExit, "0", "1"}, {&Settings::incremento, incrementoExit, "20", "120"}};
    for (const Typo& t : typos) {
        SCOPED_TRACE(t.typed);
        p.settings.*t.field = t.typed;
        ASSERT_TRUE(t.exit(p, ui, t.was)) << Said(ui);
        EXPECT_EQ(MisnamedSections(p), 0);
        p.settings.*t.field = t.was;
        ASSERT_TRUE(t.exit(p, ui, t.typed)) << Said(ui);
        EXPECT_EQ(Column(p, est::kLabel), labels);
        EXPECT_EQ(Column(p, est::kTemplate), templates);
        EXPECT_EQ(MisnamedSections(p), 0);
        EXPECT_EQ(GroundSections(p), ground);
        ASSERT_TRUE(CalculateGrade(p, ui)) << Said(ui);
        EXPECT_TRUE(CalculateProject(p, ui)) << Said(ui);
    }
}

// Without the terrain model the stations that keep their place keep their ground
// sections, and the log names those left without one. A new first station moves
// the stations placed by progressiva (the vertical curves' and the designer's, 71 of
// them) along the road: their sections stay behind, named.
TEST_F(ExampleRestationing, WithoutTheTerrainModelTheStationsWithoutSectionAreNamed) {
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, CopyExample(false))) << Said(ui);
    const std::vector<std::string> templates = Column(p, est::kTemplate);
    const int ground = GroundSections(p);
    p.settings.estinicio = "1";
    ASSERT_TRUE(estinicioExit(p, ui, "0"));
    EXPECT_EQ(Column(p, est::kTemplate), templates);
    EXPECT_EQ(MisnamedSections(p), 0);
    int without = 0;
    for (int r = 1; r < p.estgrid.RowCount(); ++r) without += SectionAt(p.SecoesPrimitivo, r).NumPontos < 0;
    EXPECT_EQ(GroundSections(p) + without, p.estgrid.RowCount() - 1);
    EXPECT_EQ(without, 71);
    EXPECT_GE(GroundSections(p), ground - 71);
    ASSERT_FALSE(ui.logShows.empty());
    const std::vector<std::string>& log = ui.logShows.back().lines;
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& line) {
                               return line.starts_with(
                                   "Aviso -> 71 estaca(s) sem seção do primitivo (não interpoladas): 10+11.938, ");
                           }),
              log.end());
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& line) {
                               return line.starts_with("Aviso -> Seções do primitivo descartadas, de 71 estaca(s)");
                           }),
              log.end());
}

// "Auto Definir Curvas Horizontais" over the example's curves of every type
// (spirals, compound curves, a reverse pair): every interior PIH becomes a circular
// curve holding its radius alone, no spiral length or reverse mark left behind;
// the saved project opens with the same PIHs and stations to the same stations.
TEST_F(ExampleRestationing, AutoCurvesLeaveOnlyTheirOwnCellsAndStationAlikeAfterReopening) {
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, CopyExample(false))) << Said(ui);
    p.settings.estbox = true;
    ASSERT_TRUE(AutoDefineHorizontalCurves(
        p, ui, {.edm = "5", .df1 = "30", .rm1 = "600", .am1 = "20", .df2 = "180", .rm2 = "300", .am2 = "50"}));
    const StringGrid& g = p.pihgrid;
    for (int r = 2; r < g.RowCount() - 1; ++r) {
        EXPECT_EQ(g.Cell(pih::kCurveType, r), "Curva Circular") << r;
        EXPECT_FALSE(g.Cell(pih::kParam1, r).empty()) << r;
        for (int col = pih::kParam2; col < pih::kColumns; ++col) EXPECT_EQ(g.Cell(col, r), "") << r << ", " << col;
    }
    ASSERT_TRUE(WriteProjectFile(p, ui)) << Said(ui);
    Project reopened;
    TestUi fresh;
    ASSERT_TRUE(OpenProject(reopened, fresh, p.ArquivoProjeto)) << Said(fresh);
    for (int r = 1; r < g.RowCount(); ++r)
        for (int col = pih::kCurveType; col < pih::kColumns; ++col)
            EXPECT_EQ(reopened.pihgrid.Cell(col, r), g.Cell(col, r)) << r << ", " << col;
    ASSERT_TRUE(CalculateStationing(reopened, fresh)) << Said(fresh);
    EXPECT_EQ(Column(reopened, est::kProgressiva), Column(p, est::kProgressiva));
    EXPECT_EQ(Column(reopened, est::kDescription), Column(p, est::kDescription));
}

}  // namespace
}  // namespace vialtrix
