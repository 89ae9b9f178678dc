// Selecting the PIHs of the bundled example in the curve tab's tree, as it ships
// and after "Auto Definir Curvas Horizontais", before and after a save and a
// reopening: every stored curve is shown without a message, and nothing the
// project stores changes (tables, tangents, the saved file's bytes).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/common/TestUi.h"
#include "core/commands/curves/AutoCurves.h"
#include "core/commands/curves/HorizontalCurveTabCommands.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"
#include "core/commands/stationing/Stationing.h"
#include "core/project/Project.h"
#include "core/tables/PihColumns.h"
#include "support/ProjectFolderTest.h"
#include "support/StandInCad.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;

std::string Said(const TestUi& ui) {
    std::string text;
    for (const std::string& line : ui.Log().Lines()) text += line + "\n";
    for (const TestUi::LogShow& shown : ui.logShows)
        for (const std::string& line : shown.lines) text += line + "\n";
    for (const TestUi::Box& box : ui.errors) text += box.caption + ": " + box.text + "\n";
    return text;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The project file as saved now.
std::string SavedBytes(Project& p) {
    TestUi ui;
    EXPECT_TRUE(WriteProjectFile(p, ui)) << Said(ui);
    return Bytes(p.ArquivoProjeto);
}

// Selects every PIH of the tree in turn, as a click on it does, and checks that
// nothing was said and nothing stored changed.
void SelectEveryPihChangingNothing(Project& p, const char* when) {
    SCOPED_TRACE(when);
    FillPihTree(p);
    const std::string saved = SavedBytes(p);
    const std::uint64_t pihVersion = p.pihgrid.Version(), stationVersion = p.estgrid.Version();
    const std::vector<long double> tangents = p.TangentesPIH;
    const bool projectSaved = p.ProjetoSalvo;
    TestUi ui;
    HorizontalCurveTab& tab = p.horizontalCurveTab;
    for (int node = 0; node < static_cast<int>(tab.tree.size()); ++node) {
        tab.selectedNode = node;
        LoadSelectedPihCurve(p, ui);
        EXPECT_EQ(Said(ui), "") << "PIH " << p.pihgrid.Cell(pih::kName, node + 1);
        ui.Log().Clear();
        ui.logShows.clear();
        ui.errors.clear();
    }
    EXPECT_EQ(p.pihgrid.Version(), pihVersion);  // not a cell written
    EXPECT_EQ(p.estgrid.Version(), stationVersion);
    EXPECT_EQ(p.TangentesPIH, tangents);
    EXPECT_EQ(p.ProjetoSalvo, projectSaved);
    EXPECT_TRUE(SavedBytes(p) == saved) << "the saved project changed";
}

// The stand-in CAD program runs, so that the zoom to each curve has a view.
class ExampleCurveSelection : public test::ProjectFolderTest {
protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        SeedShippedProgramFolder();
        test::RunStandInCad();
    }
    void TearDown() override {
        RunningCadPrograms().Clear();
        ProjectFolderTest::TearDown();
    }
    // A copy of the example without its terrain model (not needed here).
    std::string CopyExample() {
        for (const auto& f : fs::directory_iterator(fs::path(VIALTRIX_SOURCE_DIR) / "examples"))
            if (f.path().extension() != ".mdt") fs::copy_file(f.path(), root / "obras" / f.path().filename());
        return Obra("BR-Exemplo.prj");
    }
};

TEST_F(ExampleCurveSelection, EveryCurveShownAsStoredBeforeAndAfterAutoCurvesAndReopening) {
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, CopyExample())) << Said(ui);
    SelectEveryPihChangingNothing(p, "as shipped");

    // Stationed without the terrain model: no sections are interpolated.
    p.settings.estbox = true;
    p.settings.autobox = false;
    p.settings.cbinter = false;
    TestUi autoUi;
    ASSERT_TRUE(AutoDefineHorizontalCurves(
        p, autoUi, {.edm = "5", .df1 = "30", .rm1 = "600", .am1 = "20", .df2 = "180", .rm2 = "300", .am2 = "50"}));
    EXPECT_EQ(Said(autoUi).find("Erro"), std::string::npos) << Said(autoUi);
    // PIHs 8 and 9 share their 214.097 m leg (214.0966834 between the points): each
    // takes at most half of the points' distance.
    const int pih8 = 8, pih9 = 9;
    ASSERT_EQ(p.pihgrid.Cell(pih::kName, pih8), "8");
    ASSERT_EQ(p.pihgrid.Cell(pih::kDistance, pih8), "214.097");
    EXPECT_LE(p.TangentesPIH[2 * pih8 - 3] + p.TangentesPIH[2 * pih9 - 4], 214.0966835L);
    EXPECT_GT(p.TangentesPIH[2 * pih8 - 3] + p.TangentesPIH[2 * pih9 - 4], 214.0966L);
    SelectEveryPihChangingNothing(p, "after the automatic curves");

    TestUi stationUi;
    EXPECT_TRUE(CalculateStationing(p, stationUi)) << Said(stationUi);
    EXPECT_EQ(Said(stationUi).find("Erro"), std::string::npos) << Said(stationUi);

    Project reopened;
    TestUi fresh;
    ASSERT_TRUE(WriteProjectFile(p, fresh)) << Said(fresh);
    ASSERT_TRUE(OpenProject(reopened, fresh, p.ArquivoProjeto)) << Said(fresh);
    SelectEveryPihChangingNothing(reopened, "after reopening");
    EXPECT_TRUE(CalculateStationing(reopened, fresh)) << Said(fresh);
}

}  // namespace
}  // namespace vialtrix
