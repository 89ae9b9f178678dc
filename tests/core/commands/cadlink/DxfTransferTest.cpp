/*
 * Runs the DXF transfer from start to closed file and checks what it leaves on disk, both line by
 * line and through outside readers. StartDxfFile writes the head for the project's MajorVersion,
 * the entity writers append to project.DxfFile, and a tail ends the file before Close. That order
 * matters because the head stops inside an open ENTITIES section. Handles tie the parts together:
 * those of the head template stay below the first one a transfer gives out, and the seed in the
 * header lies far above both.
 */
#include "core/commands/cadlink/DxfTransfer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cad/DxfDocument.h"
#include "core/drawings/DxfEntityWriters.h"
#include "core/common/FileIO.h"
#include "core/project/Project.h"
#include "support/DxfCheck.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix {
namespace {

struct DxfTransferTest : test::ProjectFolderTest {
    Project project;

    void SetUp() override {
        ProjectFolderTest::SetUp();
        SeedShippedProgramFolder();
    }
    static tPt P(long double x, long double y, long double bulge = 0) {
        tPt p;
        p.X = x, p.Y = y, p.Bulge = bulge;
        return p;
    }
    // Every kind of record the drawings write, closed with the version's tail.
    std::string WriteEveryKind(int version) {
        project.AcadParams.MajorVersion = version;
        StartDxfFile(project);
        DxfTransferFile& f = *project.DxfFile;
        const std::vector<std::string> xdata{"ALINHAMENTOHZMERIVOX", "/obras/Estrada.prj"};
        // The bulge -0.2 sits on the second vertex, so (100, 0) to (150, 40) is a clockwise arc of
        // 4 * atan(0.2), about 45 degrees, after a straight first segment.
        WriteDxfLwPolyline(f, {P(0, 0), P(100, 0, -0.2), P(150, 40)}, "Alinhamento", xdata);
        WriteDxfPolyline(f, {P(0, 10), P(50, 20)}, "Perfil", {"PERFILALINMERIVOX", "/obras/Estrada.prj", "10"});
        WriteDxfText(f, "0+000", "Estaqueamento", "Standard", P(0, 5), 2, 90, 0, 0, {"DESENHOESTAQ", "x"});
        WriteDxfText(f, "Ç 10", "Estaqueamento", "Standard", P(20, 5), 2, 0, 1, 2, {"DESENHOESTAQ", "x"});
        WriteDxf3DFace(f, P(0, 0), P(1, 0), P(1, 1), P(0, 1), "TRIANGULACAO", {"FUROSDESONDAGEM"});
        WriteDxfCircle(f, "Furos", P(30, 30), 1.5);
        WriteDxfSheetFrame(f, "1000", "Formato", 0, -300, 1, 1, 420, 297);
        // Version 14 starts from a short head without template tables, so ending the open section
        // and the file by hand is enough; the later versions need the tail that matches their head
        // template.
        if (version > 14)
            CopyDxfTemplate(f, DxfTailTemplatePath());
        else
            f.Write("  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
        // The copy below reads the file from disk, so the transfer has to be closed first.
        f.Close();
        const std::string copy = Obra("transfer-" + std::to_string(version) + ".dxf");
        // The next start writes to the same transfer path, so each version keeps its result under
        // its own name.
        std::filesystem::copy_file(DxfTransferPath(), copy);
        return copy;
    }
};

class DxfTransferVersionTest : public DxfTransferTest, public ::testing::WithParamInterface<int> {};

TEST_P(DxfTransferVersionTest, IndependentReadersAcceptEveryKind) {
    const std::string path = WriteEveryKind(GetParam());
    // Seven write calls, seven entities: the sheet frame counts as one, and the count is the same
    // at each version tested.
    EXPECT_EQ(test::EzdxfAudit(path), "errors 0 fixes 0 entities 7");
    // A negative size skips the check; a size of 0 fails it.
    const long pdf = test::LibreCadPdfSize(path);
    if (pdf >= 0) {
        EXPECT_GT(pdf, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, DxfTransferVersionTest, ::testing::Values(14, 15, 18, 20, 21));

TEST_F(DxfTransferTest, Release12HeadAndTemplateHeadAtTheirVersions) {
    project.AcadParams.MajorVersion = 14;
    StartDxfFile(project);
    project.DxfFile->Close();
    EXPECT_EQ(ReadTextLines(DxfTransferPath()),
              (std::vector<std::string>{"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  0",
                                        "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"}));
    project.AcadParams.MajorVersion = 15;
    StartDxfFile(project);
    project.DxfFile->Close();
    const std::vector<std::string> lines = ReadTextLines(DxfTransferPath());
    const auto seed = std::find(lines.begin(), lines.end(), "$HANDSEED");
    ASSERT_NE(seed, lines.end());
    EXPECT_EQ(*(seed + 1), "  5");
    // The seed must exceed the handles in use: ffffff is 16777215, while a transfer counts up from
    // 100000.
    EXPECT_EQ(*(seed + 2), "ffffff");
    EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
              (std::vector<std::string>{"  0", "SECTION", "  2", "ENTITIES"}));
}

// What the transfer needs of the shipped head template: every application name,
// the model-space block record "2", its own handles below the first entity's.
TEST_F(DxfTransferTest, ShippedHeadTemplateHoldsWhatTheTransferNeeds) {
    const std::vector<std::string> lines = ReadTextLines(DxfHeadTemplatePath());
    for (const std::string& name : DrawingApplicationNames())
        EXPECT_NE(std::find(lines.begin(), lines.end(), name), lines.end()) << name;
    const auto model = std::find(lines.begin(), lines.end(), "*Model_Space");
    // Keeps the step of eight lines back from the name inside the vector.
    ASSERT_GT(model - lines.begin(), 8);
    EXPECT_EQ(*(model - 8), "2");  // "  5", "2", "330", "1", two subclasses, "  2", the name
    // Lines come in pairs of group code and value, hence the step of 2; codes 5 and 105 carry an
    // object's handle.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
        if (lines[i] == "  5" || lines[i] == "105") {
            // The seed also stands under code 5 but is no object's handle, and it would break the
            // limit below.
            if (lines[i + 1] == "ffffff" || lines[i - 1] == "$HANDSEED") continue;
            // 0x186A1 is 100001, the handle of the first entity written after a start.
            EXPECT_LT(std::stoull(lines[i + 1], nullptr, 16), 0x186A1u) << lines[i + 1];
        }
    // The shipped files are what the generator makes.
    EXPECT_EQ(ReadFileBytes(DxfHeadTemplatePath()), DxfDocumentHead(TransferTemplateTables()));
    EXPECT_EQ(ReadFileBytes(DxfTailTemplatePath()), DxfDocumentTail());
}

TEST_F(DxfTransferTest, HandseedRewriteKeepsTheFollowingLines) {
    const std::string templ = Obra("t.dxp");
    WriteFileAtomically(templ, "A\r\n$HANDSEED\r\n  5\r\n2F\r\n  0\r\n");
    const std::string cut = Obra("cut.dxp");
    // This template ends right after $HANDSEED, with a bare LF. The copy still supplies the "  5"
    // and "ffffff" lines, then an empty one, and ends them with CRLF.
    WriteFileAtomically(cut, "$HANDSEED\n");
    DxfTransferFile f;
    const std::string out = Obra("out.dxf");
    f.Open(out, 20);
    CopyDxfTemplate(f, templ);
    CopyDxfTemplate(f, cut);
    f.Close();
    EXPECT_EQ(ReadFileBytes(out), "A\r\n$HANDSEED\r\n  5\r\nffffff\r\n  0\r\n$HANDSEED\r\n  5\r\nffffff\r\n\r\n");
    f.Open(out, 20);
    EXPECT_THROW(CopyDxfTemplate(f, Obra("none.dxp")), DxfWriteError);
}

// A transfer left open by a failed command is dropped by the next start, whose
// counter begins again at 100000.
TEST_F(DxfTransferTest, NextStartDropsAnUnfinishedTransfer) {
    project.AcadParams.MajorVersion = 20;
    StartDxfFile(project);
    WriteDxfCircle(*project.DxfFile, "C", P(0, 0), 1);
    StartDxfFile(project);
    // The counter holds the last handle given, so the circle written next gets 100001, which is
    // the 186A1 looked for below.
    EXPECT_EQ(project.DxfFile->DxfHandleCounter, 100000u);
    WriteDxfCircle(*project.DxfFile, "C", P(0, 0), 1);
    CopyDxfTemplate(*project.DxfFile, DxfTailTemplatePath());
    project.DxfFile->Close();
    const std::vector<std::string> lines = ReadTextLines(DxfTransferPath());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "CIRCLE"), 1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "186A1"), lines.end());
}

}  // namespace
}  // namespace vialtrix
