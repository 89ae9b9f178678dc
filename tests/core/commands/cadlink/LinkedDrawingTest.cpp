/*
 * Checks how a project and its CAD drawing follow each other when the project file is written,
 * read back or its drawing is opened by button. Project.Edit59 holds the drawing's stored name;
 * writing the project saves the matching open drawing or names an unsaved one, and reading it
 * opens or activates that drawing. The fixture registers one CAD program with a single unnamed
 * document, which is the starting point for the document counts in the tests. EndSave events are
 * queued, so a test has to deliver them before it can count them.
 */
#include "core/commands/cadlink/LinkedDrawing.h"

#include <gtest/gtest.h>

#include "core/commands/cadlink/CadLink.h"
#include "core/common/FileIO.h"
#include "core/project/Project.h"
#include "core/commands/project/ProjectFile.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix {
namespace {

struct SameFileCase {
    const char* a;
    const char* b;
    bool same;
};
class SameDrawingFileCases : public ::testing::TestWithParam<SameFileCase> {};

// The CAD program compares file names in upper case; a ".dwg" name stands for its
// ".dxf", and the separators of a stored Windows path count as ours.
TEST_P(SameDrawingFileCases, NamesOneFile) { EXPECT_EQ(SameDrawingFile(GetParam().a, GetParam().b), GetParam().same); }

// The accented pair needs upper-casing beyond ASCII, and ".dwgx" shows that only the exact ending
// ".dwg" is exchanged. Two empty names do not match: an unsaved document has an empty FullName,
// and an empty Edit59 must not be taken for it.
INSTANTIATE_TEST_SUITE_P(Cases, SameDrawingFileCases,
                         ::testing::Values(SameFileCase{"/obras/Planta.dwg", "/obras/PLANTA.DXF", true},
                                           SameFileCase{"/obras/Seção ótima.dxf", "/OBRAS/SEÇÃO ÓTIMA.dxf", true},
                                           SameFileCase{"/obras\\sub\\a.dxf", "/obras/sub/A.dxf", true},
                                           SameFileCase{"/obras/a.dxf", "/obras/b.dxf", false},
                                           SameFileCase{"/obras/a.dwg", "/obras/a.dwgx", false},
                                           SameFileCase{"", "", false}));

// A project beside a drawing, with the stand-in CAD program running.
struct LinkedDrawingTest : test::ProjectFolderTest {
    Project project;
    std::shared_ptr<CadApplication> app;

    void SetUp() override {
        ProjectFolderTest::SetUp();
        app = std::make_shared<CadApplication>("20.1s");
        // This unnamed document stays at index 0, so a test that opens one drawing expects a count
        // of 2.
        app->Documents().Add();
        RunningCadPrograms().Register("AutoCAD.Application", app);
        app->Connect(CadEventKind::EndSave, [this](const CadEvent&) { ++endSaves; });
        project.ArquivoProjeto = Obra("Estrada.prj");
        project.settings.cbSalvarCad = true;
    }
    void TearDown() override {
        // The registry is shared between tests; without this the next one would still find this
        // program.
        RunningCadPrograms().Clear();
        ProjectFolderTest::TearDown();
    }
    // A drawing file of one line on layer "Eixo".
    void WriteDrawing(const std::string& path) {
        // A separate program writes the file, so the drawing neither appears among the documents
        // of app nor adds to its EndSave count.
        CadApplication other;
        CadDocument& d = other.Documents().Add();
        d.AddEntity(Line(0, 0, 10, 0));
        d.SaveAs(path);
    }
    static CadEntityData Line(double x1, double y1, double x2, double y2) {
        CadEntityData e;
        e.kind = CadEntityKind::Line;
        e.layer = "Eixo";
        e.vertices = {{x1, y1, 0, 0}, {x2, y2, 0, 0}};
        return e;
    }
    // The "EndSave" events that reach a reaction listening since the start.
    int EndSavesHeard() {
        // The count runs on from the start of the test, so a second call returns the earlier
        // events as well.
        app->DeliverQueuedEvents();
        return endSaves;
    }
    int endSaves = 0;
    bool Reopen() {
        // Only the path is carried over to the new Project, so a name found in Edit59 afterwards
        // was read from the file. The old project is replaced even if the read fails, which is why
        // callers assert the result.
        Project back;
        back.ArquivoProjeto = project.ArquivoProjeto;
        const bool read = ReadProjectFile(back, ui);
        project = std::move(back);
        return read;
    }
    int Documents() { return app->Documents().Count(); }
};

TEST_F(LinkedDrawingTest, OpeningTheProjectOpensItsDrawingOnceAndActivatesItAfter) {
    WriteDrawing(Obra("Planta.dxf"));
    project.Edit59 = "Planta.dwg";  // a name stored by the Windows program
    ASSERT_TRUE(WriteProjectFile(project, ui));
    ASSERT_TRUE(Reopen());
    ASSERT_EQ(Documents(), 2);
    EXPECT_EQ(app->ActiveDocument().FullName(), Obra("Planta.dxf"));
    EXPECT_EQ(app->ActiveDocument().Entities().Count(), 1);

    // Brings the unnamed document to the front, so that the check below can only pass if reopening
    // switches back to the drawing.
    app->Documents().Item(0).Activate();
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(Documents(), 2) << "the open drawing is activated, not opened a second time";
    EXPECT_EQ(app->ActiveDocument().FullName(), Obra("Planta.dxf"));
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(LinkedDrawingTest, WithoutSavingWithTheProjectTheDrawingStaysClosed) {
    WriteDrawing(Obra("Planta.dxf"));
    project.Edit59 = "Planta.dxf";
    project.settings.cbSalvarCad = false;
    ASSERT_TRUE(WriteProjectFile(project, ui));
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(Documents(), 1);
}

TEST_F(LinkedDrawingTest, AnUnreadableDrawingIsToldAndTheProjectStaysOpen) {
    // The file exists but breaks off inside its first section. This differs from a missing file,
    // which the "Abrir" test below expects to pass without an error box.
    WriteFileAtomically(Obra("Planta.dxf"), "0\r\nSECTION\r\n");
    project.Edit59 = "Planta.dxf";
    ASSERT_TRUE(WriteProjectFile(project, ui));
    // The read still succeeds: a drawing that fails to open costs one box and leaves the stored
    // name in place for a later try.
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(project.Edit59, "Planta.dxf");
    EXPECT_EQ(Documents(), 1);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "Erro no AutoCAD !!!");
    EXPECT_NE(ui.errors[0].text.find(Obra("Planta.dxf")), std::string::npos) << ui.errors[0].text;
}

// An unsaved active drawing is saved beside the project under its name, and the
// project file holds that name: reopening the project finds its drawing.
TEST_F(LinkedDrawingTest, FirstSaveNamesTheDrawingAfterTheProjectAndTheFileKeepsTheName) {
    app->ActiveDocument().AddEntity(Line(0, 0, 5, 5));
    ASSERT_TRUE(WriteProjectFile(project, ui));
    EXPECT_EQ(project.Edit59, "Estrada.dxf");
    EXPECT_EQ(app->ActiveDocument().FullName(), Obra("Estrada.dxf"));
    EXPECT_TRUE(FileExists(Obra("Estrada.dxf")));
    EXPECT_TRUE(project.ProjetoSalvo);
    EXPECT_EQ(EndSavesHeard(), 0) << "the save's own EndSave would save the project again";
    ASSERT_TRUE(Reopen());
    EXPECT_EQ(project.Edit59, "Estrada.dxf");
}

TEST_F(LinkedDrawingTest, SavingTheProjectSavesTheOpenLinkedDrawingOnly) {
    WriteDrawing(Obra("Planta.dxf"));
    // Differs from the file on disk in case and in ending, so the save has to match it by the
    // rules of SameDrawingFile; the spelling is kept as it was typed.
    project.Edit59 = "planta.dwg";
    ASSERT_TRUE(OpenLinkedDrawing(project, ui, Obra("Planta.dxf")));
    // Taken while the linked drawing is active, because the next steps put the unnamed one in
    // front.
    CadDocument& linked = app->ActiveDocument();
    linked.AddEntity(Line(0, 0, 0, 20));
    CadDocument& other = app->Documents().Item(0);
    other.Activate();
    ASSERT_TRUE(WriteProjectFile(project, ui));
    EXPECT_EQ(&app->ActiveDocument(), &linked);
    EXPECT_EQ(other.FullName(), "") << "another drawing is left unsaved";
    EXPECT_EQ(EndSavesHeard(), 0);
    // A second program reads from disk and not from the open document: the 2 are the line from
    // WriteDrawing and the one added above.
    CadApplication reader;
    EXPECT_EQ(reader.Documents().Open(Obra("Planta.dxf")).Entities().Count(), 2);
    EXPECT_EQ(project.Edit59, "planta.dwg");
}

// A save of the drawing that the person makes still reaches the reactions.
TEST_F(LinkedDrawingTest, OnlyTheProjectsOwnSaveIsKeptFromTheReactions) {
    app->ActiveDocument().SaveAs(Obra("Desenho.dxf"));
    project.Edit59 = "Desenho.dxf";
    ASSERT_TRUE(WriteProjectFile(project, ui));
    // The 1 comes from the SaveAs above; the save made by WriteProjectFile adds none. The plain
    // Save below then brings it to 2, so the events are not left switched off.
    EXPECT_EQ(EndSavesHeard(), 1);
    app->ActiveDocument().Save();
    EXPECT_EQ(EndSavesHeard(), 2);
}

TEST_F(LinkedDrawingTest, ANamedDrawingIsLeftAloneAndASaveFromTheCadProgramSavesNoDrawing) {
    // The active drawing already has a name and the project has no link to it, so the save neither
    // adopts it into Edit59 nor writes a copy under the project's name.
    app->ActiveDocument().SaveAs(Obra("Outro.dxf"));
    ASSERT_TRUE(WriteProjectFile(project, ui));
    EXPECT_EQ(project.Edit59, "");
    EXPECT_FALSE(FileExists(Obra("Estrada.dxf")));

    // An unnamed drawing would be saved as "Estrada.dxf", as in the first-save test;
    // SalvandoPeloCad is what prevents it here.
    app->Documents().Add();
    project.SalvandoPeloCad = true;
    ASSERT_TRUE(WriteProjectFile(project, ui));
    EXPECT_EQ(project.Edit59, "");
    EXPECT_FALSE(FileExists(Obra("Estrada.dxf")));
}

TEST_F(LinkedDrawingTest, AProjectThatCannotBeWrittenKeepsItsDrawingUnnamedAndUnsaved) {
    // The folder "falta" does not exist, so the write fails. The drawing must not end up named
    // after a project file that was never written.
    project.ArquivoProjeto = Obra("falta/Estrada.prj");
    EXPECT_FALSE(WriteProjectFile(project, ui));
    EXPECT_EQ(project.Edit59, "");
    EXPECT_EQ(app->ActiveDocument().FullName(), "");
}

TEST_F(LinkedDrawingTest, NoCadProgramSavesTheProjectAlone) {
    // With no program registered the project is still written and the call returns true; the box
    // only reports that the drawing part was left out.
    RunningCadPrograms().Clear();
    ASSERT_TRUE(WriteProjectFile(project, ui));
    EXPECT_EQ(project.Edit59, "");
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "Erro: AutoCAD não encontrado!!!");
}

// "Abrir": a drawing whose stored folder is gone is looked for beside the project.
TEST_F(LinkedDrawingTest, AbrirFindsTheDrawingBesideTheProjectAndBringsTheCadWindowForward) {
    WriteDrawing(Obra("Planta.dxf"));
    // Neither the folder "antiga" nor a ".dwg" file exists, so the match comes from the bare file
    // name with its ending exchanged, beside the project.
    project.Edit59 = "antiga/Planta.dwg";
    dxButton1Click(project, ui);
    EXPECT_EQ(app->FrontRequests(), 1);
    EXPECT_EQ(app->ActiveDocument().FullName(), Obra("Planta.dxf"));
}

TEST_F(LinkedDrawingTest, AbrirOfAMissingDrawingOpensNothing) {
    project.Edit59 = "Nada.dwg";
    dxButton1Click(project, ui);
    // The CAD window is brought forward even though there is no drawing to open, and no error box
    // appears.
    EXPECT_EQ(app->FrontRequests(), 1);
    EXPECT_EQ(Documents(), 1);
    EXPECT_TRUE(ui.errors.empty());
    // Blanks alone count as no name. The request count stays at the 1 of the first click, so this
    // click returns before it reaches the CAD program.
    project.Edit59 = "  ";
    dxButton1Click(project, ui);
    EXPECT_EQ(app->FrontRequests(), 1) << "no name: nothing at all";
}

}  // namespace
}  // namespace vialtrix
