// The loading window while a project file is written and read.
#include <gtest/gtest.h>

#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/commands/project/ProjectFile.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix {
namespace {

using LoadingWindow = test::ProjectFolderTest;

TEST_F(LoadingWindow, ShowsItsLineAndTheFileWhileAProjectIsWrittenOrRead) {
    const std::string path = Obra("BR-101.prj");
    Project saved;
    saved.ArquivoProjeto = path;
    ASSERT_TRUE(WriteProjectFile(saved, ui));
    Project opened;
    opened.ArquivoProjeto = path;
    ASSERT_TRUE(ReadProjectFile(opened, ui));
    Project missing;
    missing.ArquivoProjeto = Obra("nenhum.prj");
    EXPECT_FALSE(ReadProjectFile(missing, ui));
    ASSERT_EQ(ui.loadingShows.size(), 3u);
    EXPECT_EQ(ui.loadingShows[0].caption, "Salvando ...");
    EXPECT_EQ(ui.loadingShows[0].text, path);
    EXPECT_EQ(ui.loadingShows[1].caption, "Abrindo...");
    EXPECT_EQ(ui.loadingShows[1].text, path);
    EXPECT_EQ(ui.loadingShows[2].text, Obra("nenhum.prj"));
    EXPECT_FALSE(ui.loadingOpen);  // closed again every time, a failed reading too
}

}  // namespace
}  // namespace vialtrix
