// Opening puts right a save of the example that was killed, by every way of opening,
// before it looks for the project file; and it touches nothing but the project's own
// seven files when the journal beside the project names others.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/common/FileIO.h"
#include "core/common/FileSet.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"
#include "core/commands/project/Startup.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename()] = ReadFileBytes(entry.path());
    return files;
}

bool AnyBox(const TestUi& ui, const std::string& caption) {
    return std::any_of(ui.errors.begin(), ui.errors.end(), [&](const TestUi::Box& b) { return b.caption == caption; });
}

bool LogHas(const TestUi& ui, const std::string& part) {
    const auto lines = ui.Log().Lines();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

struct OpeningRecovery : test::ProjectFolderTest {
    // A copy of the example's project and section files in a folder of its own.
    std::string ExampleCopy(const std::string& folder) const {
        fs::remove_all(root / folder);
        fs::create_directories(root / folder);
        const fs::path examples = fs::path(VIALTRIX_SOURCE_DIR) / "examples";
        for (const auto& entry : fs::directory_iterator(examples))
            if (entry.path().extension() == ".prj" || entry.path().extension() == ".scc")
                fs::copy(entry.path(), root / folder / entry.path().filename());
        return (root / folder / "BR-Exemplo.prj").string();
    }
};

// A save of the example with another client, killed in a child process just before
// the new project file is renamed into place: the old one waits as its backup, the
// journal and the temporaries are there, the project file is not.
TEST_F(OpeningRecovery, SaveKilledBetweenTheRenamesIsRecoveredByEveryWayOfOpening) {
    const std::string killed = ExampleCopy("morto");
    Project example;
    ASSERT_TRUE(OpenProject(example, ui, killed));
    const std::string client = example.Edit1;
    ASSERT_FALSE(client.empty());
    const auto original = FolderBytes(root / "morto");
    const pid_t child = ::fork();
    if (child == 0) {
        SetFileSetStepHook([&](std::string_view step, const std::string& path) {
            if (step == "rename" && path == killed) ::raise(SIGKILL);
            return false;
        });
        example.Edit1 = "Outro cliente";
        TestUi quiet;
        ::_exit(WriteProjectFile(example, quiet) ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_FALSE(FileExists(killed));
    ASSERT_TRUE(FileExists(BackupPath(killed)));
    ASSERT_TRUE(FileExists(FileSetJournalPath(killed)));

    enum class Way { Menu, MenuJournal, Recent, CommandLine, Channel };
    for (const Way way : {Way::Menu, Way::MenuJournal, Way::Recent, Way::CommandLine, Way::Channel}) {
        const std::string folder = "caminho" + std::to_string(static_cast<int>(way));
        fs::remove_all(root / folder);
        fs::copy(root / "morto", root / folder);
        const std::string path = (root / folder / "BR-Exemplo.prj").string();
        TestUi opening;
        Project p;
        bool opened = false;
        switch (way) {
            case Way::Menu:
                opening.fileChoices.push_back(path);
                opened = Abrir(p, opening);
                break;
            case Way::MenuJournal:  // the file the dialog offers where the project file is missing
                opening.fileChoices.push_back(FileSetJournalPath(path));
                opened = Abrir(p, opening);
                break;
            case Way::Recent:
                p.recentProjects.paths = {path};
                opened = OpenRecentProject(p, opening, 0);
                break;
            case Way::CommandLine:
                FormShow(p, opening, DefaultStartupServices(), {path});
                opened = p.ArquivoProjeto == path;
                break;
            case Way::Channel: opened = WMOpenProject(p, opening, DefaultStartupServices(), path, 0); break;
        }
        const int n = static_cast<int>(way);
        EXPECT_TRUE(opened) << n;
        EXPECT_EQ(p.ArquivoProjeto, path) << n;
        EXPECT_FALSE(AnyBox(opening, "Arquivo não encontrado!")) << n;
        EXPECT_FALSE(AnyBox(opening, "Erro ao Abrir Projeto")) << n;
        EXPECT_EQ(p.Edit1, client) << n;
        EXPECT_TRUE(LogHas(opening, "foi desfeito")) << n;
        EXPECT_FALSE(opening.logShows.empty()) << n;
        // The folder holds the example's seven files as they were, nothing else.
        EXPECT_EQ(FolderBytes(root / folder), original) << n;
    }
}

// A journal that does not belong to the project's set names files of the folder: it
// and they are left as they are, the project opens and the log says so; a save
// keeps away from it too.
TEST_F(OpeningRecovery, JournalNamingOtherFilesTouchesNothing) {
    struct Case {
        const char* what;
        std::string journal;
    };
    const std::string title = "Vialtrix: arquivos sendo substituidos\n";
    const std::vector<Case> cases{
        {"other files of the folder", title + "0 notas.txt\n0 BR-Exemplo.mdt\nfim\n"},
        {"a set file and another one", title + "1 BR-Exemplo.prj\n0 notas.txt\nfim\n"},
        {"cut after another file", title + "0 notas.txt\n1 BR-Exe"},
        {"a file of a subfolder", title + "0 sub/BR-Exemplo.prj\nfim\n"},
        {"not a journal at all", "qualquer texto\n"},
    };
    for (const Case& c : cases) {
        const std::string path = ExampleCopy("estranho");
        std::ofstream(root / "estranho" / "notas.txt") << "notas do projetista\n";
        std::ofstream(root / "estranho" / "BR-Exemplo.mdt") << "Modelo Digital V-2\n0\n0\n";
        std::ofstream(FileSetJournalPath(path), std::ios::binary) << c.journal;
        const auto before = FolderBytes(root / "estranho");
        TestUi opening;
        Project p;
        EXPECT_TRUE(OpenProject(p, opening, path)) << c.what;
        EXPECT_EQ(FolderBytes(root / "estranho"), before) << c.what;
        EXPECT_FALSE(LogHas(opening, "foram restaurados")) << c.what;
        EXPECT_TRUE(LogHas(opening, "não é um registro de salvamento deste projeto")) << c.what;
        EXPECT_FALSE(opening.logShows.empty()) << c.what;

        TestUi saving;
        EXPECT_FALSE(WriteProjectFile(p, saving)) << c.what;
        ASSERT_EQ(saving.errors.size(), 1u) << c.what;
        EXPECT_NE(saving.errors[0].text.find("O projeto anterior foi mantido no disco."), std::string::npos)
            << saving.errors[0].text;
        EXPECT_EQ(FolderBytes(root / "estranho"), before) << c.what;
    }
}

}  // namespace
}  // namespace vialtrix
