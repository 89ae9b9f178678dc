/*
 * Runs the program's start-up, closing and open-message functions against service functions that
 * the fixture replaces, so reading, saving and configuration are recorded instead of done. A test
 * sets up the project, the answers and the success flags, calls FormCreate, FormShow, FormClose or
 * WMOpenProject, then checks the project, the message boxes and the call counts. The project's
 * ProjetoSalvo flag links the parts: start-up must leave it true, and closing asks its question
 * when it is false. The last test uses the default services, apart from the CAD connection.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/commands/cadlink/CadLink.h"
#include "core/common/TestUi.h"
#include "core/project/EnabledStates.h"
#include "core/commands/project/Startup.h"
#include "core/tables/PihColumns.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;

// A program folder of its own and services that record their calls.
class StartupTest : public test::ProjectFolderTest {
protected:
    // Starts from the default services, so any service not replaced here keeps its normal
    // behaviour. The replacements capture the fixture and look at readSucceeds and saveSucceeds
    // when called, so a test can change these flags after SetUp.
    void SetUp() override {
        ProjectFolderTest::SetUp();
        services = DefaultStartupServices();
        services.loadDefaultProjectConfig = [this](Project& p, Ui&) {
            ++configReads;
            p.ProjetoSalvo = false;  // its setters run handlers as typing would
        };
        // Records the name the project holds at the moment of the call, which shows that the
        // caller sets ArquivoProjeto before reading. The "READ" cell marks a project whose read
        // succeeded.
        services.readProjectFile = [this](Project& p, Ui&) {
            readPaths.push_back(p.ArquivoProjeto);
            if (readSucceeds) p.pihgrid.SetCell(pih::kName, 1, "READ");
            return readSucceeds;
        };
        services.salvar = [this](Project& p, Ui&) {
            ++saves;
            if (saveSucceeds) p.ProjetoSalvo = true;
            return saveSucceeds;
        };
        // Counts the attempt and still runs the real ConnectCad, so the tests also see the message
        // box shown when no CAD program is found.
        services.connectCad = [this](Project& p, Ui& u) {
            ++cadAttempts;
            return ConnectCad(p, u);
        };
    }

    // Binary mode keeps "\r\n" and single-byte characters exactly as given. The temporary stream
    // closes at the end of its statement, so the file is complete before its path is returned.
    std::string WriteFile(const std::string& name, const std::string& bytes) {
        const fs::path path = Home() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    void StartUp(const std::vector<std::string>& args) {
        FormCreate(project, ui, services, 1);
        FormShow(project, ui, services, args);
    }

    Project project;
    StartupServices services;
    int configReads = 0;
    int saves = 0;
    int cadAttempts = 0;
    bool readSucceeds = true;
    bool saveSucceeds = true;
    std::vector<std::string> readPaths;
};

const TestUi::Box kNoCad{"Erro: AutoCAD não encontrado!!!",
                         "O AutoCAD deve estar aberto para que o sistema possa funcionar."};

// Box values are compared inside EXPECT_TRUE because EXPECT_EQ would look for this operator from
// GoogleTest's own namespace and not find it in this unnamed one.
bool operator==(const TestUi::Box& a, const TestUi::Box& b) { return a.caption == b.caption && a.text == b.text; }

TEST_F(StartupTest, WithoutArgumentStartsEmptyAndQuitsWithoutQuestion) {
    project.pihgrid.SetCell(pih::kName, 1, "stale");
    StartUp({});
    EXPECT_EQ(project.pihgrid.Cell(pih::kName, 1), "");
    EXPECT_TRUE(project.ArquivoProjeto.empty());
    EXPECT_FALSE(project.ProjectTabsEnabled);
    EXPECT_FALSE(ComputeMenuStates(project).Salvar);
    EXPECT_EQ(configReads, 1);
    EXPECT_TRUE(project.ProjetoSalvo);  // reading the default configuration changed no project
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_TRUE(ui.errors[0] == kNoCad);
    EXPECT_FALSE(project.settings.autobox);
    EXPECT_EQ(ui.status[3], "CAD Conectado: Nenhum");
    EXPECT_TRUE(readPaths.empty());
    EXPECT_TRUE(FormClose(project, ui, services));
    EXPECT_TRUE(ui.questions.empty());
}

// The upper-case word as first argument makes FormShow skip both the clearing seen without
// arguments and the reading of a project.
TEST_F(StartupTest, GravaOpensNothingAndClearsNothing) {
    project.pihgrid.SetCell(pih::kName, 1, "kept");
    StartUp({"GRAVA", "other"});
    EXPECT_EQ(project.pihgrid.Cell(pih::kName, 1), "kept");
    EXPECT_TRUE(readPaths.empty());
    EXPECT_EQ(cadAttempts, 1);  // the status only
}

// Lower-case "grava" is treated as a file name, so the special word is case-sensitive. Project, ui
// and the counter are reset in each pass because the error positions and counts are checked from
// zero.
TEST_F(StartupTest, MissingCommandLineFileIsReportedAndNotKept) {
    for (const std::string& arg : {std::string("grava"), (fs::temp_directory_path() / "no-such-road.prj").string()}) {
        SCOPED_TRACE(arg);
        Project fresh;
        project = fresh;
        ui = TestUi{};
        cadAttempts = 0;
        StartUp({arg});
        ASSERT_EQ(ui.errors.size(), 3u);  // CAD looked for the drawing's folder, the file, CAD status
        EXPECT_TRUE(ui.errors[0] == kNoCad);
        EXPECT_EQ(ui.errors[1].caption, "Arquivo não encontrado!");
        EXPECT_EQ(ui.errors[1].text, "Arquivo " + arg + " não encontrado.");
        EXPECT_EQ(cadAttempts, 2);
        EXPECT_TRUE(project.ArquivoProjeto.empty());  // a later "Salvar" must not write there
        EXPECT_FALSE(ComputeMenuStates(project).Salvar);
        EXPECT_TRUE(readPaths.empty());
    }
}

TEST_F(StartupTest, CommandLineProjectIsRead) {
    const std::string path = WriteFile("BR-101.prj", "x");
    StartUp({path});
    ASSERT_EQ(readPaths, std::vector<std::string>{path});
    EXPECT_EQ(project.ArquivoProjeto, path);
    EXPECT_EQ(cadAttempts, 1);
}

// The name is in place while the file is read, as the recorded path shows, and is taken away again
// when the read fails.
TEST_F(StartupTest, UnreadProjectLeavesNoName) {
    const std::string path = WriteFile("broken.prj", "x");
    readSucceeds = false;
    StartUp({path});
    EXPECT_EQ(readPaths.size(), 1u);
    EXPECT_TRUE(project.ArquivoProjeto.empty());
}

TEST_F(StartupTest, CompanyNameIsTheSecondLine) {
    struct Case {
        const char* bytes;
        const char* name;
    };
    // Only the line ending is removed: the first case keeps its two trailing blanks. In the
    // second, byte E3 comes back as a UTF-8 "ã". A file with fewer than two lines gives an empty
    // name and no error.
    const Case cases[] = {
        {"Licença 123\r\nConstrutora Estrada Ltda.  \r\nmore\r\n", "Construtora Estrada Ltda.  "},
        {"\xC1rea\r\nEngenharia S\xE3o Paulo\r\n", "Engenharia São Paulo"},  // Windows-1252
        {"only one line\r\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        WriteFile("korvan.ini", c.bytes);
        Project p;
        FormCreate(p, ui, services, 1);
        EXPECT_EQ(p.NomeEmpresa, c.name);
    }
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(StartupTest, UnreadableCompanyNameFileDoesNotStopStartUp) {
    // A folder bearing the file's name exists but can't be read as a file, which forces the
    // failure.
    fs::create_directories(Home() / "korvan.ini");
    FormCreate(project, ui, services, 2);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].text.find("korvan.ini"), std::string::npos);
    EXPECT_EQ(project.NomeEmpresa, "");
    EXPECT_EQ(configReads, 1);
    EXPECT_TRUE(project.ProjetoSalvo);
    EXPECT_EQ(project.NumMonitores, 2);
}

TEST_F(StartupTest, ClosingAsksAboutUnsavedChanges) {
    struct Case {
        Answer answer;
        bool saveSucceeds;
        bool closes;
        int saves;
    };
    const Case cases[] = {
        {Answer::Cancel, true, false, 0},
        {Answer::No, true, true, 0},
        {Answer::Yes, true, true, 1},
        {Answer::Yes, false, false, 1},  // Save-As cancelled or save failed: nothing is lost
    };
    // The state is set again in each pass: the third case saves and turns ProjetoSalvo true, so
    // without the reset the fourth would close without a question.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer) * 10 + c.saveSucceeds);
        project.ArquivoProjeto = "/obras/BR-101.prj";
        project.ProjetoSalvo = false;
        ui = TestUi{};
        ui.answers = {c.answer};
        saves = 0;
        saveSucceeds = c.saveSucceeds;
        EXPECT_EQ(FormClose(project, ui, services), c.closes);
        EXPECT_EQ(saves, c.saves);
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_EQ(ui.questions[0].caption, "Saindo do Programa");
        EXPECT_EQ(ui.questions[0].text, "Deseja salvar as alterações no Arquivo:\n/obras/BR-101.prj");
    }
}

// The steps share one project and build on each other. Each refused message must leave the open
// project's name as it was, until the last one replaces it.
TEST_F(StartupTest, OpenProjectMessage) {
    const std::string path = WriteFile("BR-116.prj", "x");
    project.ArquivoProjeto = "/obras/BR-101.prj";
    project.pihgrid.SetCell(pih::kName, 1, "open");

    EXPECT_FALSE(WMOpenProject(project, ui, services, path, 1));  // WParam 1: ignored
    EXPECT_TRUE(readPaths.empty());

    const std::string missing = (Home() / "gone.prj").string();
    EXPECT_FALSE(WMOpenProject(project, ui, services, missing, 0));
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].text, "Arquivo " + missing + " não encontrado.");
    EXPECT_EQ(project.ArquivoProjeto, "/obras/BR-101.prj");
    EXPECT_EQ(project.pihgrid.Cell(pih::kName, 1), "open");

    project.ProjetoSalvo = false;
    ui.answers = {Answer::Cancel};
    EXPECT_FALSE(WMOpenProject(project, ui, services, path, 0));
    EXPECT_TRUE(readPaths.empty());
    EXPECT_EQ(ui.questions.size(), 1u);

    ui.answers = {Answer::No};
    readSucceeds = false;
    EXPECT_FALSE(WMOpenProject(project, ui, services, path, 0));
    EXPECT_EQ(project.ArquivoProjeto, "/obras/BR-101.prj");  // unreadable: the open project stays named

    // The failed read left the project unsaved, so the question comes again. Yes saves once, and
    // only then is the new file read.
    ui.answers = {Answer::Yes};
    readSucceeds = true;
    EXPECT_TRUE(WMOpenProject(project, ui, services, path, 0));
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(project.ArquivoProjeto, path);
    EXPECT_EQ(project.pihgrid.Cell(pih::kName, 1), "READ");
}

TEST_F(StartupTest, DefaultServicesApplyTheCriteriaOfTheSelectedClass) {
    StartupServices defaults = DefaultStartupServices();
    defaults.connectCad = services.connectCad;
    // Emptied first, so that a value found afterwards must come from start-up. "GRAVA" then keeps
    // FormShow from clearing the project.
    project.settings.editvelocdiret.clear();
    FormCreate(project, ui, defaults, 1);
    FormShow(project, ui, defaults, {"GRAVA"});
    EXPECT_FALSE(project.settings.editvelocdiret.empty());
    EXPECT_TRUE(project.ProjetoSalvo);
}

}  // namespace
}  // namespace vialtrix
