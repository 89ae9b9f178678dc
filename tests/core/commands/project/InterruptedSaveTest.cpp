// A save replaces the project file and its six section files as one set: killed at
// any moment or failing at any step, it leaves the folder opening as exactly the old
// project or exactly the new one, and the next open leaves no temporary behind.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "ProjectFileTestSupport.h"
#include "core/common/FileIO.h"
#include "core/common/FileSet.h"
#include "core/common/TextCodec.h"
#include "core/project/FixedFields.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"
#include "core/commands/project/SectionFiles.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// The seven files of a project folder by name, each without the save's date and
// time (line 5 of a section file), which differ between two saves of one project.
std::map<std::string, std::string> SetWithoutDates(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string bytes = ReadFileBytes(entry.path());
        if (entry.path().extension() == ".scc") {
            std::vector<std::string_view> lines = fixed::SplitLines(bytes);
            std::string text;
            for (size_t k = 0; k < lines.size(); ++k) text += (k == 4 ? std::string_view("-") : lines[k]), text += '\n';
            bytes = text;
        }
        files[entry.path().filename()] = bytes;
    }
    return files;
}

// A project of `stations` stations whose six surfaces all hold sections; `shift`
// moves every elevation, so two projects differ in each of their seven files.
Project SmallProject(const std::string& path, const std::string& client, long double shift, int stations = 12) {
    Project p;
    p.ArquivoProjeto = path;
    p.Edit1 = client;
    p.estgrid.SetRowCount(stations + 1);
    for (int r = 1; r <= stations; ++r) p.estgrid.SetCell(est::kLabel, r, std::to_string(r - 1));
    for (const SectionSurface& surface : kSectionSurfaces) {
        std::vector<TSecao>& sections = p.*surface.sections;
        SizeSectionArray(sections, stations + 1);
        for (int r = 1; r <= stations; ++r) {
            TSecao s;
            s.Nome = std::to_string(r - 1);
            s = ResizeSecao(s, 6);
            s.NumPontos = 4;
            for (size_t k = 1; k <= 4; ++k) {
                s.Afastamentos[k] = -15.0L + 10 * static_cast<long double>(k - 1);
                s.Cotas[k] = 800.0L + shift + static_cast<long double>(k);
            }
            sections[static_cast<size_t>(r)] = s;
        }
    }
    return p;
}

struct InterruptedSave : ProjectFolderTest {
    void SetUp() override {
        // Killing the program is what is tried here, not losing power: a folder in
        // memory, where syncing costs nothing, keeps the hundreds of saves quick.
        if (const char* tmp = std::getenv("TMPDIR")) previousTmp = tmp;
        if (fs::is_directory("/dev/shm")) ::setenv("TMPDIR", "/dev/shm", 1);
        ProjectFolderTest::SetUp();
        fs::create_directories(root / "velho");
        fs::create_directories(root / "novo");
        ASSERT_TRUE(WriteProjectFile(oldProject = SmallProject(In("velho"), "Velho", 0), ui));
        Project reference = SmallProject(In("novo"), "Novo", 7.5L);
        ASSERT_TRUE(WriteProjectFile(reference, ui));
        oldSet = SetWithoutDates(root / "velho");
        newSet = SetWithoutDates(root / "novo");
        ASSERT_EQ(oldSet.size(), 7u);
        for (const auto& [name, bytes] : oldSet) ASSERT_NE(bytes, newSet.at(name)) << name;
    }
    void TearDown() override {
        SetFileSetStepHook(nullptr);
        ProjectFolderTest::TearDown();
        if (previousTmp)
            ::setenv("TMPDIR", previousTmp->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    std::optional<std::string> previousTmp;

    std::string In(const std::string& folder) const { return (root / folder / "obra.prj").string(); }

    // A folder holding a copy of the old set, as the save to be interrupted finds it.
    std::string FreshCopy(const std::string& folder) const {
        fs::remove_all(root / folder);
        fs::copy(root / "velho", root / folder);
        return In(folder);
    }

    enum class Opened { Old, New };
    // Opens the folder: the old or the new project, whole, without a word about its
    // section files, and afterwards only the seven files in the folder.
    Opened OpenWhole(const std::string& folder) const {
        TestUi fresh;
        Project p;
        EXPECT_TRUE(OpenProject(p, fresh, In(folder)));
        for (const std::string& line : fresh.Log().Lines())
            EXPECT_EQ(line.find("arquivo de seções"), std::string::npos) << line;
        const auto files = SetWithoutDates(root / folder);
        EXPECT_TRUE(files == oldSet || files == newSet) << folder << " holds a mix or leftovers";
        const bool isNew = files == newSet;
        EXPECT_EQ(p.Edit1, isNew ? "Novo" : "Velho");
        EXPECT_EQ(p.SecoesProjeto[12].Cotas[4], isNew ? 811.5L : 804.0L);  // 800 + shift + 4
        return isNew ? Opened::New : Opened::Old;
    }

    // Starts saving `project` in a child process, which kills itself before the
    // replacement's step `killAtStep` (0: never).
    static pid_t StartSave(Project& project, int killAtStep = 0) {
        const pid_t child = ::fork();
        if (child != 0) return child;
        int steps = 0;
        if (killAtStep > 0)
            SetFileSetStepHook([&](std::string_view, const std::string&) {
                if (++steps == killAtStep) ::raise(SIGKILL);
                return false;
            });
        TestUi quiet;
        ::_exit(WriteProjectFile(project, quiet) ? 0 : 1);
    }
    static pid_t StartSave(const std::string& path, int killAtStep = 0) {
        Project p = SmallProject(path, "Novo", 7.5L);
        return StartSave(p, killAtStep);
    }
    static int Wait(pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return status;
    }

    Project oldProject;
    std::map<std::string, std::string> oldSet, newSet;
};

// The steps of a replacement that the hook sees in a whole save of `p`.
int CountSteps(Project p, Ui& ui) {
    int steps = 0;
    SetFileSetStepHook([&](std::string_view, const std::string&) { return ++steps, false; });
    const bool saved = WriteProjectFile(p, ui);
    SetFileSetStepHook(nullptr);
    return saved ? steps : -1;
}

// journal synced, 7 × (old file to backup, new file into place), folder synced,
// journal removed, 7 backups removed; then the recent-projects list is replaced
constexpr int kSetSteps = 1 + 14 + 1 + 1 + 7;
constexpr int kSteps = kSetSteps + 1;
constexpr int kCommitStep = 17;

TEST_F(InterruptedSave, KilledBeforeEveryStepOpensAsTheOldOrTheNewProject) {
    ASSERT_EQ(CountSteps(SmallProject(FreshCopy("passos"), "Novo", 7.5L), ui), kSteps);
    for (int killAt = 1; killAt <= kSteps; ++killAt) {
        const int status = Wait(StartSave(FreshCopy("passo"), killAt));
        ASSERT_TRUE(WIFSIGNALED(status)) << killAt;
        // Up to the journal's removal the old project stands; from there on the new one.
        EXPECT_EQ(OpenWhole("passo"), killAt <= kCommitStep ? Opened::Old : Opened::New) << "killed at step " << killAt;
    }
}

TEST_F(InterruptedSave, KilledAtRandomMomentsOpensAsTheOldOrTheNewProject) {
    Project project = SmallProject(In("morto"), "Novo", 7.5L);
    FreshCopy("morto");
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(Wait(StartSave(project)), 0);
    const auto whole =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    std::mt19937 random(43);
    std::uniform_int_distribution<long> delay(0, whole.count() * 5 / 4);
    std::vector<std::string> set{In("morto")};
    for (const SectionSurface& surface : kSectionSurfaces) set.push_back(SectionFilePath(In("morto"), surface));
    std::map<Opened, int> seen;
    for (int kill = 0; kill < 200; ++kill) {
        FreshCopy("morto");
        const pid_t child = StartSave(project);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        Wait(child);
        if (kill % 8 == 0) {
            ++seen[OpenWhole("morto")];
        } else {
            // What opening does before it reads, then the files it would read.
            RecoverFileSet(set);
            const auto files = SetWithoutDates(root / "morto");
            EXPECT_TRUE(files == oldSet || files == newSet) << "a mix or leftovers";
            ++seen[files == newSet ? Opened::New : Opened::Old];
        }
        if (HasFailure()) FAIL() << "after kill " << kill;
    }
    // The kills fell before, within and after the replacement.
    EXPECT_GT(seen[Opened::Old], 0);
    EXPECT_GT(seen[Opened::New], 0);
}

TEST_F(InterruptedSave, FailingStepPutsBackTheOldProjectAndSaysSo) {
    for (int failAt = 1; failAt <= kSetSteps; ++failAt) {
        const std::string path = FreshCopy("falha");
        int steps = 0;
        SetFileSetStepHook([&](std::string_view, const std::string&) { return ++steps == failAt; });
        TestUi fresh;
        Project p = SmallProject(path, "Novo", 7.5L);
        const bool saved = WriteProjectFile(p, fresh);
        SetFileSetStepHook(nullptr);
        if (failAt <= kCommitStep) {
            EXPECT_FALSE(saved) << failAt;
            ASSERT_EQ(fresh.errors.size(), 1u) << failAt;
            EXPECT_NE(fresh.errors[0].text.find("O projeto anterior foi mantido no disco."), std::string::npos)
                << fresh.errors[0].text;
            EXPECT_EQ(SetWithoutDates(root / "falha"), oldSet) << "step " << failAt;  // nothing left over either
            EXPECT_EQ(OpenWhole("falha"), Opened::Old);
        } else {
            // A backup that could not be removed after the new set became current:
            // the next open removes it and says the save was finished.
            EXPECT_TRUE(saved) << failAt;
            TestUi opening;
            Project q;
            ASSERT_TRUE(OpenProject(q, opening, path));
            ASSERT_GE(opening.Log().LineCount(), 1);
            EXPECT_NE(opening.Log().Lines()[0].find("foi concluído"), std::string::npos) << opening.Log().Lines()[0];
            EXPECT_EQ(opening.logShows.size(), 1u);  // the line is shown, not only kept
            EXPECT_EQ(OpenWhole("falha"), Opened::New);
        }
    }
}

// The example, whose save fails when its third file (C_Vegetal) is renamed into
// place: the message says the old project is on the disk, and it is, whole.
TEST_F(InterruptedSave, ExampleWhoseThirdRenameFailsKeepsTheOldProject) {
    fs::create_directories(root / "exemplo");
    const fs::path examples = fs::path(VIALTRIX_SOURCE_DIR) / "examples";
    for (const auto& entry : fs::directory_iterator(examples))
        if (entry.path().extension() == ".prj" || entry.path().extension() == ".scc")
            fs::copy(entry.path(), root / "exemplo" / entry.path().filename());
    const std::string path = (root / "exemplo" / "BR-Exemplo.prj").string();
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, path));
    const std::string client = p.Edit1;
    const auto before = SetWithoutDates(root / "exemplo");
    p.Edit1 = "Outro cliente";
    int renames = 0;
    SetFileSetStepHook([&](std::string_view step, const std::string&) { return step == "rename" && ++renames == 3; });
    TestUi saving;
    EXPECT_FALSE(WriteProjectFile(p, saving));
    SetFileSetStepHook(nullptr);
    ASSERT_EQ(saving.errors.size(), 1u);
    EXPECT_NE(saving.errors[0].text.find("C_Vegetal.scc"), std::string::npos) << saving.errors[0].text;
    EXPECT_NE(saving.errors[0].text.find("O projeto anterior foi mantido no disco."), std::string::npos);
    EXPECT_EQ(SetWithoutDates(root / "exemplo"), before);
    TestUi opening;
    Project q;
    ASSERT_TRUE(OpenProject(q, opening, path));
    EXPECT_EQ(q.Edit1, client);
    EXPECT_EQ(opening.Log().LineCount(), 0);
}

// A file of the set marked read-only refuses the save, as a read-only folder does,
// and keeps its mode; a save keeps the mode of every file it replaces.
TEST_F(InterruptedSave, ReadOnlyFileRefusesTheSaveAndModesAreKept) {
    const std::string path = FreshCopy("modos");
    const std::string ground = SectionFilePath(path, kSectionSurfaces[0]);
    fs::permissions(ground, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    TestUi fresh;
    Project p = SmallProject(path, "Novo", 7.5L);
    EXPECT_FALSE(WriteProjectFile(p, fresh));
    ASSERT_EQ(fresh.errors.size(), 1u);
    EXPECT_NE(fresh.errors[0].text.find("O arquivo " + ground + " está marcado como somente leitura"),
              std::string::npos)
        << fresh.errors[0].text;
    EXPECT_NE(fresh.errors[0].text.find("O projeto anterior foi mantido no disco."), std::string::npos);
    EXPECT_EQ(SetWithoutDates(root / "modos"), oldSet);
    EXPECT_EQ(fs::status(ground).permissions() & fs::perms::all, fs::perms(0444));

    fs::permissions(ground, fs::perms(0600));
    fs::permissions(path, fs::perms(0640));
    ASSERT_TRUE(WriteProjectFile(p, fresh));
    EXPECT_EQ(SetWithoutDates(root / "modos"), newSet);
    EXPECT_EQ(fs::status(ground).permissions() & fs::perms::all, fs::perms(0600));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms(0640));
}

}  // namespace
}  // namespace vialtrix
