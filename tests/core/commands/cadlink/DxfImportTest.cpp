#include <gtest/gtest.h>

#include <filesystem>

#include "cad/DxfReader.h"
#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/DxfTransfer.h"
#include "core/drawings/DxfEntityWriters.h"
#include "core/common/FileIO.h"
#include "core/project/Project.h"
#include "support/DxfCheck.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix {
namespace {

// A drawing command's transfer into the stand-in CAD program of one version.
struct DxfImportTest : test::ProjectFolderTest, ::testing::WithParamInterface<const char*> {
    Project project;
    std::shared_ptr<CadApplication> app;

    void SetUp() override {
        ProjectFolderTest::SetUp();
        SeedShippedProgramFolder();
        app = std::make_shared<CadApplication>(GetParam());
        app->Documents().Add();
        RunningCadPrograms().Register("AutoCAD.Application", app);
        ASSERT_TRUE(ConnectCad(project, ui));
    }
    void TearDown() override {
        RunningCadPrograms().Clear();
        ProjectFolderTest::TearDown();
    }
    static tPt P(long double x, long double y, long double bulge = 0) {
        tPt p;
        p.X = x, p.Y = y, p.Bulge = bulge;
        return p;
    }
    void DrawEveryKind() {
        StartDxfFile(project);
        DxfTransferFile& f = *project.DxfFile;
        WriteDxfLwPolyline(f, {P(0, 0), P(100, 0, -0.2), P(150, 40)}, "Alinhamento",
                           {"ALINHAMENTOHZMERIVOX", "/obras/Estrada.prj"});
        WriteDxfPolyline(f, {P(0, 10), P(50, 20)}, "Perfil", {"PERFILALINMERIVOX", "/obras/Estrada.prj", "10"});
        WriteDxfText(f, "Estaca Ω", "Estaqueamento", "Standard", P(20, 5), 2, 0, 1, 2, {"DESENHOESTAQ", "x"});
        WriteDxf3DFace(f, P(0, 0), P(1, 0), P(1, 1), P(0, 1), "TRIANGULACAO", {"FUROSDESONDAGEM"});
        WriteDxfCircle(f, "Furos", P(30, 30), 1.5);
        WriteDxfSheetFrame(f, "1000", "Formato", 0, -300, 1, 1, 420, 297);
        FinishDxfAndImport(project, ui);
    }
    CadDocument& Doc() { return app->ActiveDocument(); }
};

// Write → import → save → reopen → save: the same drawing, read cleanly by ezdxf and
// rendered by LibreCAD, the sheet frame included.
TEST_P(DxfImportTest, TransferImportSaveReopenSave) {
    DrawEveryKind();
    EXPECT_EQ(ui.status[0], "Finalizando desenho ...");
    EXPECT_EQ(std::filesystem::exists(DxfTransferPath()), project.AcadParams.MajorVersion <= 14);
    ASSERT_EQ(Doc().ModelSpace().Count(), 6);
    const CadEntityData& alignment = Doc().ModelSpace().Item(0)->Data();
    EXPECT_EQ(alignment.layer, "Alinhamento");
    EXPECT_EQ(alignment.vertices.size(), 3u);
    EXPECT_EQ(alignment.vertices[1].bulge, -0.2);
    EXPECT_EQ(alignment.xdata, (std::vector<CadXDatum>{{1001, "ALINHAMENTOHZMERIVOX"}, {1000, "/obras/Estrada.prj"}}));
    const CadEntityData& text = Doc().ModelSpace().Item(2)->Data();
    EXPECT_EQ(text.text, "Estaca Ω");
    EXPECT_EQ(text.alignPoint, (CadPoint{20, 5, 0}));
    const CadEntityData& frame = Doc().ModelSpace().Item(5)->Data();
    EXPECT_EQ(frame.vertices.size(), 9u);
    EXPECT_EQ(frame.xdata.size(), 4u);

    Doc().Layers().Add("Alinhamento").color = 4;
    const std::string first = Obra("desenho.dwg");
    Doc().SaveAs(first);
    EXPECT_EQ(Doc().FullName(), Obra("desenho.dxf"));
    const std::string firstBytes = ReadFileBytes(Obra("desenho.dxf"));
    // Read by a CAD program of its own: this one holds the drawing open already.
    CadApplication reader(GetParam());
    CadDocument& reopened = reader.Documents().Open(Obra("desenho.dxf"));
    EXPECT_NE(&reopened, &Doc());
    ASSERT_EQ(reopened.ModelSpace().Count(), 6);
    EXPECT_EQ(reopened.Layers().Find("ALINHAMENTO")->color, 4);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(reopened.ModelSpace().Item(i)->Data(), app->Documents().Item(0).ModelSpace().Item(i)->Data()) << i;
    reopened.SaveAs(Obra("de novo.dxf"));
    EXPECT_EQ(ReadFileBytes(Obra("de novo.dxf")), firstBytes);

    EXPECT_EQ(test::EzdxfAudit(Obra("desenho.dxf")), "errors 0 fixes 0 entities 6");
    const long pdf = test::LibreCadPdfSize(Obra("desenho.dxf"));
    if (pdf >= 0) {
        EXPECT_GT(pdf, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, DxfImportTest, ::testing::Values("14.0", "15.0", "18.1s", "21.0s"));

// Above version 17 the import runs under STANDARD with height 0 when the active style
// has a fixed height; afterwards the designer's style is active again and STANDARD
// has its own height back.
TEST_P(DxfImportTest, TextStyleComesBackAfterTheImport) {
    Doc().TextStyles().Find("Standard")->name = "standard";
    Doc().TextStyles().Find("standard")->height = 1.8;
    Doc().TextStyles().Add("ROMANS").height = 2.5;
    Doc().SetActiveTextStyle("ROMANS");
    const int updates = app->Updates();
    DrawEveryKind();
    EXPECT_EQ(Doc().ActiveTextStyle().name, "ROMANS");
    EXPECT_EQ(Doc().TextStyles().Find("STANDARD")->height, 1.8);
    // One update for the style change (above 17), one after the import (above 14).
    const int major = project.AcadParams.MajorVersion;
    EXPECT_EQ(app->Updates() - updates, (major > 17 ? 1 : 0) + (major > 14 ? 1 : 0));
}

TEST_P(DxfImportTest, EventsRaisedDuringTheTransferWaitForItsEnd) {
    CadEntityPtr pih = Doc().ModelSpace().AddLightWeightPolyline({0, 0, 1, 1});
    int heard = 0;
    app->Connect(
        CadEventKind::Modified, [&](const CadEvent&) { ++heard; }, pih);
    struct DeliveringUi : TestUi {
        CadApplication* app = nullptr;
        void ProcessEvents() override { app->DeliverQueuedEvents(); }
    } deliveringUi;
    deliveringUi.app = app.get();
    pih->SetCoordinates({0, 0, 2, 2});
    StartDxfFile(project);
    FinishDxfAndImport(project, deliveringUi);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(app->DeliverQueuedEvents(), 1);
}

// The program folder's symbol drawing is a ".dxf" beside the ".dwg" name; its
// attribute definitions become the attributes of the inserted block.
TEST_P(DxfImportTest, BlockInsertedFromADrawingFile) {
    CadApplication other;
    CadDocument& symbol = other.Documents().Add();
    CadEntityData def;
    def.kind = CadEntityKind::AttributeDefinition;
    def.layer = "Textos";
    def.attributes = {{"$ESCALA", "1:1000", "Escala", {2, 1, 0}, 0.5, 0}};
    symbol.ModelSpace().Add(def);
    CadEntityData box;
    box.layer = "Moldura";
    box.vertices = {{0, 0, 0, 0}, {4, 0, 0, 0}, {4, 2, 0, 0}};
    box.closed = true;
    symbol.ModelSpace().Add(box);
    symbol.SaveAs(Obra("norte.dxf"));
    CadEntityPtr insert = Doc().ModelSpace().InsertBlock({100, 200, 0}, Obra("norte.dwg"), 10, 10, 10, 0);
    ASSERT_EQ(insert->GetAttributes().size(), 1u);
    EXPECT_EQ(insert->GetAttributes()[0].tag, "$ESCALA");
    EXPECT_EQ(insert->GetAttributes()[0].point, (CadPoint{120, 210, 0}));
    insert->SetAttributeText(0, "1:2000");
    Doc().SaveAs(Obra("com bloco.dxf"));
    EXPECT_EQ(test::EzdxfAudit(Obra("com bloco.dxf")), "errors 0 fixes 0 entities 1");
    CadApplication reader(GetParam());
    CadDocument& reopened = reader.Documents().Open(Obra("com bloco.dxf"));
    EXPECT_EQ(reopened.ModelSpace().Item(0)->GetAttributes()[0].text, "1:2000");
    ASSERT_NE(reopened.Blocks().Find("norte"), nullptr);
    EXPECT_EQ(reopened.Blocks().Find("norte")->entities.size(), 2u);
}

struct CutCase {
    int number;
    const char* bytes;
    const char* message;
};
void PrintTo(const CutCase& c, std::ostream* out) { *out << "case " << c.number; }
class DxfReaderRefusal : public ::testing::TestWithParam<CutCase> {};

TEST_P(DxfReaderRefusal, NamesTheLine) {
    try {
        ReadDxf(GetParam().bytes, "sec.dxf");
        FAIL() << "read";
    } catch (const DxfReadError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DxfReaderRefusal,
    ::testing::Values(
        CutCase{1, "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  8\r\n",
                "Arquivo sec.dxf, linha 8: o arquivo termina antes do fim."},
        CutCase{2, "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n",
                "Arquivo sec.dxf, linha 7: o arquivo termina antes do fim (sem EOF)."},
        CutCase{3, "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n 40\n1,5\n  0\nENDSEC\n  0\nEOF\n",
                "Arquivo sec.dxf, linha 8: número inválido \"1,5\"."},
        // A colour beyond any integer group and a coordinate that is no number (from a damaged file).
        CutCase{4, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 62\n8.9e13\n  0\nENDSEC\n  0\nEOF\n",
                "Arquivo sec.dxf, linha 8: número inválido \"8.9e13\"."},
        CutCase{5, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnan\n  0\nENDSEC\n  0\nEOF\n",
                "Arquivo sec.dxf, linha 8: número inválido \"nan\"."},
        CutCase{6, "  0\nSECTION\n 2x\nENTITIES\n", "Arquivo sec.dxf, linha 3: código de grupo inválido \"2x\"."},
        CutCase{7, "", "Arquivo sec.dxf, linha 1: o arquivo termina antes do fim (sem EOF)."},
        // Numbers that are not finite, or beyond the coordinate range, in any group.
        CutCase{8, "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n0\n 20\ninf\n  0\nENDSEC\n  0\nEOF\n",
                "Arquivo sec.dxf, linha 10: número inválido \"inf\"."},
        CutCase{9, "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n 40\n-1e308\n  0\nENDSEC\n  0\nEOF\n",
                "Arquivo sec.dxf, linha 8: o valor -1e308 está fora do intervalo aceito (menos de 1e9 m em valor "
                "absoluto)."},
        CutCase{10, "  0\nSECTION\n  2\nENTITIES\n  0\nLWPOLYLINE\n 10\n0\n 20\n1e9\n  0\nENDSEC\n  0\nEOF\n",
                "Arquivo sec.dxf, linha 10: o valor 1e9 está fora do intervalo aceito (menos de 1e9 m em valor "
                "absoluto)."}));

// Entities are made as the file is read, yet a file that fails after some of them
// changes nothing: no entity, no layer, no handle taken, no drawing opened. A whole
// file's entities come in file order with handles in that order, placed and scaled.
TEST(DxfDrawingFile, AFileThatFailsPartWayChangesNothing) {
    const std::string whole = testing::TempDir() + "inteiro.dxf", cut = testing::TempDir() + "cortado.dxf";
    const std::string entities =
        "  0\nSECTION\n  2\nENTITIES\n  0\nCIRCLE\n  8\nFuros\n 10\n1\n 20\n2\n 40\n0.5\n"
        "  0\nLINE\n  8\nEixo\n 10\n0\n 20\n0\n 11\n4\n 21\n0\n";
    WriteFileAtomically(whole, entities + "  0\nENDSEC\n  0\nEOF\n");
    WriteFileAtomically(cut, entities + "  0\nCIRCLE\n 40\n1,5\n  0\nENDSEC\n  0\nEOF\n");
    CadApplication app;
    CadDocument& doc = app.Documents().Add();
    const std::uint64_t next = doc.NextHandle() + 1;

    EXPECT_THROW(doc.Import(cut, {10, 20, 0}, 2), CadError);
    EXPECT_THROW(app.Documents().Open(cut), CadError);
    EXPECT_EQ(doc.Entities().Count(), 0);
    EXPECT_EQ(doc.LayerTable().Find("Furos"), nullptr);
    EXPECT_EQ(app.Documents().Count(), 1);
    EXPECT_EQ(&app.ActiveDocument(), &doc);

    doc.Import(whole, {10, 20, 0}, 2);
    ASSERT_EQ(doc.Entities().Count(), 2);
    const CadEntityPtr circle = doc.Entities().Item(0), line = doc.Entities().Item(1);
    EXPECT_EQ(circle->Handle(), next);
    EXPECT_EQ(line->Handle(), next + 1);
    EXPECT_EQ(circle->Data().point, (CadPoint{12, 24, 0}));
    EXPECT_EQ(circle->Data().radius, 1);
    EXPECT_EQ(line->Data().vertices.back().x, 18);
    EXPECT_NE(doc.LayerTable().Find("Eixo"), nullptr);
}

// Every open drawing stays for the session: opening a file already open makes its
// drawing the active one again, with "EndOpen", instead of holding a second copy.
TEST(DxfDrawingFile, OpeningADrawingAlreadyOpenActivatesIt) {
    const std::string a = testing::TempDir() + "um.dxf", b = testing::TempDir() + "dois.dxf";
    const std::string line =
        "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\n0\n 20\n0\n 11\n4\n 21\n0\n  0\nENDSEC\n  0\nEOF\n";
    WriteFileAtomically(a, line);
    WriteFileAtomically(b, line);
    CadApplication app;
    int opened = 0;
    app.Connect(CadEventKind::EndOpen, [&](const CadEvent&) { ++opened; });
    CadDocument& first = app.Documents().Open(a);
    CadDocument& second = app.Documents().Open(b);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(&app.Documents().Open(a), &first);
        EXPECT_EQ(&app.Documents().Open(b), &second);
    }
    // The same file named as its ".dwg".
    EXPECT_EQ(&app.Documents().Open(testing::TempDir() + "um.dwg"), &first);
    EXPECT_EQ(app.Documents().Count(), 2);
    EXPECT_EQ(&app.ActiveDocument(), &first);
    app.DeliverQueuedEvents();
    EXPECT_EQ(opened, 9);
}

// A file read a piece at a time, however small the pieces, reads as its bytes held
// whole: lines and records cut between pieces, a line longer than a piece, blocks
// of a real program-folder drawing, POLYLINE and INSERT records that span several.
void ExpectSameDrawing(const DxfDrawing& a, const DxfDrawing& b) {
    EXPECT_EQ(a.entities, b.entities);
    ASSERT_EQ(a.blocks.size(), b.blocks.size());
    for (std::size_t i = 0; i < a.blocks.size(); ++i) {
        EXPECT_EQ(a.blocks[i].name, b.blocks[i].name);
        EXPECT_EQ(a.blocks[i].basePoint, b.blocks[i].basePoint);
        EXPECT_EQ(a.blocks[i].entities, b.blocks[i].entities);
    }
    ASSERT_EQ(a.layers.size(), b.layers.size());
    for (std::size_t i = 0; i < a.layers.size(); ++i)
        EXPECT_EQ(a.layers[i].name + "/" + std::to_string(a.layers[i].color),
                  b.layers[i].name + "/" + std::to_string(b.layers[i].color));
    EXPECT_EQ(a.textStyles.size(), b.textStyles.size());
    EXPECT_EQ(a.applications, b.applications);
    EXPECT_EQ(a.activeLayer, b.activeLayer);
    EXPECT_EQ(a.activeTextStyle, b.activeTextStyle);
    EXPECT_EQ(a.textSize, b.textSize);
}

TEST(DxfReader, AFileReadInPiecesReadsAsItsWholeBytes) {
    const std::string written = testing::TempDir() + "pecas.dxf";
    WriteFileAtomically(written,
                        "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$CLAYER\r\n  8\r\nEixo\r\n  0\r\nENDSEC\r\n"
                        "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nTEXT\r\n  8\r\nNotas\r\n  1\r\n" +
                            std::string(700, 'x') +
                            "\r\n 10\r\n1.5\r\n  0\r\nPOLYLINE\r\n 66\r\n1\r\n 70\r\n8\r\n  0\r\nVERTEX\r\n"
                            " 10\r\n1\r\n 20\r\n2\r\n 30\r\n3\r\n  0\r\nVERTEX\r\n 10\r\n4\r\n  0\r\nSEQEND\r\n"
                            "  0\r\nINSERT\r\n  2\r\nNORTE\r\n 66\r\n1\r\n  0\r\nATTRIB\r\n  2\r\nESCALA\r\n"
                            "  1\r\n1:2000\r\n  0\r\nSEQEND\r\n  0\r\nENDSEC\r\n  0\r\nEOF");
    const std::string source = VIALTRIX_SOURCE_DIR;
    for (const std::string& path :
         {written, source + "/data/formatos/Padrao/A0.dxf", source + "/data/simbolos/Bloco_Norte.dxf"}) {
        SCOPED_TRACE(path);
        const DxfDrawing whole = ReadDxf(ReadFileBytes(path), path);
        EXPECT_FALSE(whole.entities.empty() && whole.blocks.empty());
        for (const std::size_t piece : {1, 2, 7, 64, 4096}) {
            SCOPED_TRACE(piece);
            ExpectSameDrawing(ReadDxfFile(path, nullptr, piece), whole);
        }
    }
}

// The refusals name the same line whether the file comes whole or in pieces. Each case
// writes its file in a folder of its own: the cases run side by side in separate processes.
TEST_P(DxfReaderRefusal, NamesTheSameLineReadInPieces) {
    const std::string folder = testing::TempDir() + "recusa-" + std::to_string(GetParam().number) + "/";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "sec.dxf";
    WriteFileAtomically(path, GetParam().bytes);
    std::string expected = GetParam().message;
    expected.replace(expected.find("sec.dxf"), 7, path);
    for (const std::size_t piece : {1, 3, 1 << 18}) {
        try {
            ReadDxfFile(path, nullptr, piece);
            FAIL() << "read in pieces of " << piece;
        } catch (const DxfReadError& e) {
            EXPECT_EQ(std::string(e.what()), expected) << piece;
        }
    }
}

TEST(DxfReader, AFileThatCannotBeOpenedIsAFileError) {
    EXPECT_THROW(ReadDxfFile(testing::TempDir() + "nao existe.dxf"), FileError);
}

TEST(DxfReader, TextsOutsideWindows1252ComeBackFromTheirEscapes) {
    const DxfDrawing d = ReadDxf(
        "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\nE\n  1\nA\\U+03A9 \xE9\n  0\nENDSEC\n  0\nEOF\n", "t.dxf");
    ASSERT_EQ(d.entities.size(), 1u);
    EXPECT_EQ(d.entities[0].text, "AΩ é");
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

// A drawing with header `header` (its "9" groups) and one text of the bytes `text`
// on a layer of the same bytes.
std::string OneTextDrawing(const std::string& header, const std::string& text) {
    return "  0\nSECTION\n  2\nHEADER\n" + header + "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  8\n" +
           text + "\n  1\n" + text + "\n  0\nENDSEC\n  0\nEOF\n";
}

// "ÁREA CORTE" as the drawing's code page stores it: Windows-1252 (Á = C1) in a
// release-2000 drawing, UTF-8 (Á = C3 81) in a release-2007 or later drawing and
// in one that names UTF-8 as its code page; "\U+" escapes in both.
TEST(DxfReader, TextsReadInTheDrawingsCodePage) {
    const std::string cp1252 = "\xC1REA CORTE", utf8 = "\xC3\x81REA CORTE";
    struct Case {
        const char* header;
        std::string text;
    } cases[] = {
        {"  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n", cp1252},
        {"", cp1252},  // no header variables: the transfer file's own code page
        {"  9\n$ACADVER\n  1\nAC1021\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n", utf8},
        {"  9\n$ACADVER\n  1\nAC1032\n", utf8},
        {"  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nutf-8\n", utf8},
        {"  9\n$ACADVER\n  1\nAC1024\n", "\\U+00C1REA CORTE"},
    };
    for (const Case& c : cases) {
        const DxfDrawing d = ReadDxf(OneTextDrawing(c.header, c.text), "t.dxf");
        ASSERT_EQ(d.entities.size(), 1u) << c.header;
        EXPECT_EQ(d.entities[0].text, "ÁREA CORTE") << c.header;
        EXPECT_EQ(d.entities[0].layer, "ÁREA CORTE") << c.header;
    }
    // A byte that is no UTF-8 in a UTF-8 drawing is read as Windows-1252, never lost.
    const DxfDrawing d = ReadDxf(OneTextDrawing("  9\n$ACADVER\n  1\nAC1027\n", "\xC1REA \xC3\x81REA"), "t.dxf");
    ASSERT_EQ(d.entities.size(), 1u);
    EXPECT_EQ(d.entities[0].text, "ÁREA ÁREA");
}

}  // namespace
}  // namespace vialtrix
