/*
 * Checks starting a new project with Novo and matching file names with HasExtension. Each Novo
 * case fills p beforehand and queues the dialog's answers in ui.fileChoices, then looks at what
 * was cleared and what survived. A chosen name gives an empty project, while a cancelled dialog or
 * a refused start leaves the station table as it was.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/common/TestUi.h"
#include "core/common/Version.h"
#include "core/project/Project.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/tables/StationColumns.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix {
namespace {

// An empty program folder: no default configuration.
struct NovoTest : test::ProjectFolderTest {
    Project p;
};

TEST_F(NovoTest, StartsAnEmptyNamedProjectWithEnabledPages) {
    p.estgrid.SetCell(est::kLabel, 1, "0");
    p.settings.checkelevacao = true;
    ui.fileChoices = {std::string("/obras/Trecho5.txt")};
    ASSERT_TRUE(Novo(p, ui));
    // The ending .prj is added after the typed one, not put in its place: Trecho5.txt becomes
    // Trecho5.txt.prj.
    EXPECT_EQ(p.ArquivoProjeto, "/obras/Trecho5.txt.prj");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, 1), "");
    EXPECT_TRUE(p.ProjectTabsEnabled);
    EXPECT_TRUE(p.ProjetoSalvo);
    EXPECT_FALSE(p.settings.checkelevacao);
    EXPECT_EQ(WindowCaption(p), "Módulo de Vialtrix " + FileVersionText() + " - Arquivo: /obras/Trecho5.txt.prj");
}

TEST_F(NovoTest, CancelledDialogChangesOnlyTheSuperelevationBoxes) {
    p.estgrid.SetCell(est::kLabel, 1, "0");
    p.settings.checklargura = true;
    // No answer is queued in ui.fileChoices, which stands for a cancelled dialog.
    EXPECT_FALSE(Novo(p, ui));
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, 1), "0");
    EXPECT_FALSE(p.settings.checklargura);
    EXPECT_FALSE(p.ProjectTabsEnabled);
}

TEST_F(NovoTest, UnsavedWorkThatCouldNotBeSavedIsKept) {
    p.ArquivoProjeto = "/obras/BR-101.prj";
    p.estgrid.SetCell(est::kLabel, 1, "0");
    p.ProjetoSalvo = false;
    ui.fileChoices = {std::string("/obras/novo.prj")};
    EXPECT_FALSE(Novo(p, ui));
    EXPECT_EQ(p.ArquivoProjeto, "/obras/BR-101.prj");
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, 1), "0");
    EXPECT_EQ(ui.fileChoices.size(), 1u);  // the new name was not asked for
}

TEST(HasExtension, ComparesTheLastFourCharactersInUpperCase) {
    EXPECT_TRUE(HasExtension("a/Trecho.prj", ".PRJ"));
    EXPECT_TRUE(HasExtension("TRECHO.Ali", ".ALI"));
    // Three characters are fewer than the four compared, so a short name must give false.
    EXPECT_FALSE(HasExtension("prj", ".PRJ"));
    EXPECT_FALSE(HasExtension("Trecho.prj.txt", ".PRJ"));
}

}  // namespace
}  // namespace vialtrix
