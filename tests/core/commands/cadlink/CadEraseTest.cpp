/*
 * Runs EraseCadEntitiesByXData against a simulated CAD program and counts what is left in model
 * space. The parameterised tests draw entities with chosen extended data and layers, then erase by
 * one filter: code 1001 matches the application name, code 8 the layer. What 1001 takes depends on
 * the version: 20.1s spares entities whose project file has another name, 14.0 does not look at
 * the project.
 */
#include "core/commands/cadlink/CadErase.h"

#include <gtest/gtest.h>

#include "core/commands/cadlink/CadLink.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"

namespace vialtrix {
namespace {

// The pair holds the version text and how many of its four entities the first test loses; the
// second test reads a count of 3 as the mark of version 14.
struct CadEraseTest : ::testing::TestWithParam<std::pair<const char*, int>> {
    Project project;
    TestUi ui;
    std::shared_ptr<CadApplication> app;

    void SetUp() override {
        app = std::make_shared<CadApplication>(GetParam().first);
        app->Documents().Add();
        RunningCadPrograms().Register("AutoCAD.Application", app);
        project.ArquivoProjeto = "/a/Estrada.prj";
    }
    void TearDown() override { RunningCadPrograms().Clear(); }

    void Draw(const std::string& application, std::vector<std::string> values, const std::string& layer = "0") {
        CadEntityData data;
        data.layer = layer;
        data.vertices = {{0, 0, 0, 0}, {1, 1, 0, 0}};
        data.xdata.push_back({1001, application});
        for (auto& v : values) data.xdata.push_back({1000, v});
        app->ActiveDocument().ModelSpace().Add(data);
    }
    int Left() { return app->ActiveDocument().ModelSpace().Count(); }
};

// PIH polylines of /a/Estrada.prj, /b/Estrada.prj (same file name, other folder)
// and /a/Outra.prj, and one stationing entity that no filter names.
TEST_P(CadEraseTest, ErasesThisProjectsEntitiesOfTheApplication) {
    Draw("ALINHAMENTOPIHMERIVOX", {"/a/Estrada.prj"});
    Draw("ALINHAMENTOPIHMERIVOX", {"c:\\b\\Estrada.prj"});
    Draw("ALINHAMENTOPIHMERIVOX", {"/a/Outra.prj"});
    Draw("DESENHOESTAQ", {"/a/Estrada.prj"});
    EraseCadEntitiesByXData(project, ui, 1001, "ALINHAMENTOPIHMERIVOX");
    // 20.1s takes both Estrada.prj entities, whatever the folder or kind of slash, and leaves 4 -
    // 2 = 2; version 14 takes Outra.prj too and leaves 1.
    EXPECT_EQ(Left(), 4 - GetParam().second);
    EXPECT_EQ(app->ActiveDocument().SelectionSets().Count(), 1);  // "TEMP" stays
}

INSTANTIATE_TEST_SUITE_P(Versions, CadEraseTest, ::testing::Values(std::pair{"20.1s", 2}, std::pair{"14.0", 3}));

TEST_P(CadEraseTest, FileNamesCompareWithTheirCaseAndLayerFilterErasesAll) {
    Draw("ALINHAMENTOHZMERIVOX", {"/a/ESTRADA.PRJ"});
    Draw("FACES", {}, "Seções_na_planimetria");  // the application name alone
    Draw("ALINHAMENTOHZMERIVOX", {"/x/Estrada.prj"}, "Seções_na_planimetria");
    EraseCadEntitiesByXData(project, ui, 1001, "ALINHAMENTOHZMERIVOX");
    EXPECT_EQ(Left(), GetParam().second == 3 ? 1 : 2);  // version 14 takes the upper-case one too
    EraseCadEntitiesByXData(project, ui, 8, "Seções_na_planimetria");
    // In 20.1s the ESTRADA.PRJ entity on layer 0 remains; FACES went by its layer although it
    // names no project.
    EXPECT_EQ(Left(), GetParam().second == 3 ? 0 : 1);
    EraseCadEntitiesByXData(project, ui, 1001, "NADA");  // matches nothing, raises nothing
}

TEST(CadErase, NoCadProgramErasesNothing) {
    Project project;
    TestUi ui;
    EXPECT_NO_THROW(EraseCadEntitiesByXData(project, ui, 1001, "DESENHOESTAQ"));
    EXPECT_EQ(ui.errors.size(), 1u);
}

}  // namespace
}  // namespace vialtrix
