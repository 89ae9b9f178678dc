// Templates assigned to stations through the stations table's pop-up menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/common/FileIO.h"
#include "core/common/TestUi.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/sections/TemplateAssignment.h"
#include "core/tables/StationColumns.h"
#include "support/SectionFixtures.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;

// Exercises the pop-up menu commands on a three-station project whose template files are real
// files in a temporary folder. Setup writes one usable template and two that must be refused, then
// hands the folder to the project, so a test picks a template by its bare file name. The commands
// write to the stations table and the project's flags, and refusals are collected in the test UI.
class TemplateAssignmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder_ = fs::temp_directory_path() / ("vialtrix-tplassign-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        WriteFileAtomically((folder_ / "EIXO2.tpo").string(), test::SymmetricTpoText(3.5, 1, 1.5, {}, -2));
        WriteFileAtomically((folder_ / "VELHA.tpo").string(), "! Secao Tipo Versao 2.0\r\n");
        // Edges coded -5 and 5 instead of -2 and 2.
        std::string text = test::SymmetricTpoText(3.5, 1, 1.5);
        // Both strings are four characters long. If the marker were absent, find would give npos
        // and replace would throw, so setup fails instead of writing an unaltered template.
        text.replace(text.find("-2\r\n"), 4, "-5\r\n");
        WriteFileAtomically((folder_ / "SEMBORDO.tpo").string(), text);
        project_ = test::StraightProject(3, 100, 100, "", folder_.string());
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
    Project project_;
    TestUi ui;
};

TEST_F(TemplateAssignmentTest, AcceptedTemplateWithSecondAxisOnTheLeft) {
    InserirSeo1Click(project_, ui, 2, std::string("EIXO2"));
    EXPECT_TRUE(ui.errors.empty());
    EXPECT_EQ(project_.estgrid.Cell(est::kTemplate, 2), "EIXO2");
    EXPECT_TRUE(project_.HasSecondAxis);
    EXPECT_TRUE(project_.SecondAxisOnLeft);
    EXPECT_FALSE(project_.ProjetoSalvo);
}

// No name, an old version and a name without a file share one message; bad edge codes have their
// own.
TEST_F(TemplateAssignmentTest, RefusedTemplatesEmptyTheCell) {
    struct Case {
        std::optional<std::string> chosen;
        std::string text;
    };
    const std::string old = "Seção Tipo de Versão Anterior !!!\r\nAtualizar a seção tipo. !!!";
    for (const Case& c :
         {Case{std::nullopt, old}, Case{std::string("VELHA"), old}, Case{std::string("NENHUMA"), old},
          Case{std::string("SEMBORDO"), "Seção Tipo Inválida !!!\r\nRedefinir Identificadores da Plataforma !!!"}}) {
        // A new UI for each case keeps the count at one error; the project is shared.
        TestUi u;
        InserirSeo1Click(project_, u, 3, c.chosen);
        ASSERT_EQ(u.errors.size(), 1u);
        EXPECT_EQ(u.errors[0].caption, "Seção Tipo");
        EXPECT_EQ(u.errors[0].text, c.text);
        EXPECT_EQ(project_.estgrid.Cell(est::kTemplate, 3), "");
    }
}

TEST_F(TemplateAssignmentTest, StructureAndRemoval) {
    ObradeArte1Click(project_, 2);
    EXPECT_EQ(project_.estgrid.Cell(est::kTemplate, 2), "Obra de Arte");
    ApagarSeo1Click(project_, 2);
    EXPECT_EQ(project_.estgrid.Cell(est::kTemplate, 2), "");
    // Read beforehand, so the check does not depend on the title's wording.
    const std::string title = project_.estgrid.Cell(est::kTemplate, 0);
    ObradeArte1Click(project_, 0);  // the title row is not a station
    EXPECT_EQ(project_.estgrid.Cell(est::kTemplate, 0), title);
}

// The saved flag alone is not enough: only the path changes between the two calls.
TEST_F(TemplateAssignmentTest, QuantitiesNeedASavedNamedProject) {
    project_.ProjetoSalvo = true;
    EXPECT_FALSE(SaveForQuantities(project_, ui));  // never named
    project_.ArquivoProjeto = (folder_ / "obra.prj").string();
    EXPECT_TRUE(SaveForQuantities(project_, ui));
}

}  // namespace
}  // namespace vialtrix
