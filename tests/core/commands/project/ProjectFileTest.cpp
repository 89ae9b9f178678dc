// The project file's header rule, its settings records and the records that the
// golden project does not reach, the six section files, the recent projects and
// the project commands.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "ProjectFileTestSupport.h"
#include "core/common/BackgroundRelease.h"
#include "core/common/FileIO.h"
#include "core/common/TextCodec.h"
#include "core/common/Version.h"
#include "core/geometry/terrain/TerrainModel.h"
#include "core/project/FixedFields.h"
#include "core/project/RecentProjects.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"
#include "core/commands/project/SectionFiles.h"
#include "core/commands/sections/TerrainCommands.h"
#include "core/tables/BoreholeColumns.h"
#include "core/tables/InsertedStationColumns.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "core/tables/VolumeColumns.h"
#include "core/tables/WideningColumns.h"

namespace vialtrix {
namespace {

using namespace testing_support;

// A file of header and the given record lines, completed by the records that every
// file holds (a file without them was cut short).
std::string FileWith(const std::string& firstLine, const std::vector<std::string>& records) {
    std::vector<std::string> lines{firstLine};
    lines.resize(20);
    lines.insert(lines.end(), records.begin(), records.end());
    for (const char* required : {"SET1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ", "SET2 ", "PRET ", "GABAR0",
                                 "TANGE", "TANVE", "ESTIG0"}) {
        // A required record counts as given when its first four characters match. That is enough
        // to tell TANGE from TANVE, and it lets a test put a damaged record in place of the good
        // one: "ESTIGabc" stands in for "ESTIG0", so the file does not hold both.
        const bool given = std::any_of(records.begin(), records.end(),
                                       [&](const std::string& r) { return r.compare(0, 4, required, 4) == 0; });
        if (!given) lines.push_back(required);
    }
    // The missing records follow the given ones in the order of the list above, so a test about a
    // record's position should pass that record itself.
    return EncodeLines(lines);
}

using ProjectFileReading = ProjectFolderTest;

// The first line fails in four ways: a version below 2, another spelling of the word, no text at
// all, and other text. In each case the refusal must give one message box, leave the earlier
// project's name and tables in place, and end the busy and loading states.
TEST_F(ProjectFileReading, VersionBelowTwoOrNoHeaderIsRefusedAndTheOpenProjectStays) {
    for (const std::string first : {"Alinhamento Versão 1.9.0.0", "Alinhamento Version 3.0", "", "qualquer texto"}) {
        const std::string path = Obra("velho.prj");
        // The empty case writes a file of zero bytes, not a file whose first line is blank, so
        // reading without any line is covered too. The others hold a valid PIHS record: PI-X in
        // the table afterwards would mean that the body was read in spite of the header.
        WriteFileAtomically(path, first.empty() ? std::string() : FileWith(first, {"PIHS PI-X"}));
        Project p = OpenProjectA(Obra("a.prj"));
        // A new TestUi for each file keeps the box count at one; a shared one would add up the
        // boxes of the earlier files.
        TestUi fresh;
        EXPECT_FALSE(OpenProject(p, fresh, path)) << first;
        ASSERT_EQ(fresh.errors.size(), 1u) << first;
        EXPECT_EQ(fresh.errors[0].caption, "Arquivo Inválido");
        EXPECT_EQ(fresh.errors[0].text, "O Arquivo " + path + " é inválido ou de versão anterior.");
        EXPECT_EQ(p.ArquivoProjeto, Obra("a.prj"));
        // OpenProjectA supplies PI-A and "Cliente A", so one table cell and one plain field stand
        // for the state that must survive.
        EXPECT_EQ(p.pihgrid.Cell(pih::kName, 1), "PI-A");
        EXPECT_EQ(p.Edit1, "Cliente A");
        EXPECT_FALSE(p.ProjetoSalvo);
        EXPECT_FALSE(p.CarregandoProjeto);
        EXPECT_FALSE(fresh.busy);
        EXPECT_EQ(fresh.status[0], "");
    }
}

TEST_F(ProjectFileReading, VersionTwoReadsWithoutTheNewerFields) {
    const std::string path = Obra("v2.prj");
    // SET1 ends after column 24 (cbvsarg missing: ticked); PIH parameters 12-17 and
    // volume columns 21-31 are not read.
    std::string pih = "PIHS PI-1            1000.000        1000.000        850.000         desc" + Blanks(11) +
                      Blanks(28) + Pad("Circular", 30) + " " + Pad("300", 15) + " " + Pad("45", 15);
    // Each volume column holds its own number as text. Cell 20 reading "20" shows that the columns
    // are not shifted, and cell 21 reading empty shows that the text "21", which is in the line,
    // was passed over.
    std::string volm = "VOLM ";
    for (int c = 0; c < 32; ++c) volm += Pad(std::to_string(c), 15) + " ";
    WriteFileAtomically(
        path, FileWith("Alinhamento Versão 2.0.1.7", {"SET1 1 0 0 1 1 1 1 1 0", "SET2 ", pih, volm, "PRET 20"}));
    Project p;
    // These settings start away from what the test expects, to tell a reset from a field left
    // alone: the two check boxes must come back false, while groupclasse, for which this file has
    // no value, must still be 2.
    p.settings.checkraiominimo = p.settings.checkperfgeo = true;
    p.settings.groupclasse = 2;
    p.ArquivoProjeto = path;
    ASSERT_TRUE(ReadProjectFile(p, ui));
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam1, 1), "300");
    // The line does hold "45" after "300", so an empty cell here means that the field was ignored
    // for this version, not that it was absent.
    EXPECT_EQ(p.pihgrid.Cell(pih::kParam2, 1), "");
    EXPECT_EQ(p.volgrid.Cell(20, 1), "20");
    EXPECT_EQ(p.volgrid.Cell(21, 1), "");
    EXPECT_TRUE(p.settings.cbvsarg);
    EXPECT_FALSE(p.settings.nccv);
    EXPECT_FALSE(p.settings.checkraiominimo);
    EXPECT_FALSE(p.settings.checkperfgeo);
    EXPECT_EQ(p.settings.groupclasse, 2);  // kept
    EXPECT_EQ(p.volgrid.CellColor(13, 1), 0u);
}

TEST_F(ProjectFileReading, EndOfReadingResetsTheCheckBoxesAndKeepsTheCalculatedFlags) {
    const std::string path = Obra("flags.prj");
    // SET1 carries six ones, and yet the check boxes below all read false, because the end of
    // reading clears them. The two calculated flags must come through that reset as true. In SET2
    // the first seven fields are blank and the eighth is a run of stars.
    WriteFileAtomically(
        path, FileWith("Alinhamento Versão 3.0.0.0",
                       {"SET1 0 0 0 0 0 0 0 0 0 0 1 1 0 0 0 1 0 1 1 0 0 1 0 0 ",
                        "SET2 " + Pad("", 15) + " " + Pad("", 15) + " " + Pad("", 15) + " " + Pad("", 15) + " " +
                            Pad("", 15) + " " + Pad("", 15) + " " + Pad("", 15) + " " + Stars(15)}));
    Project p;
    p.ArquivoProjeto = path;
    ASSERT_TRUE(ReadProjectFile(p, ui));
    EXPECT_FALSE(p.settings.checkraiominimo);
    EXPECT_FALSE(p.settings.checkcomptransicao);
    EXPECT_FALSE(p.settings.checkrampamaxima);
    EXPECT_FALSE(p.settings.checkcompminimocv);
    EXPECT_FALSE(p.settings.checkelevacao);
    EXPECT_FALSE(p.settings.checklargura);
    EXPECT_TRUE(p.SuperElevacaoCalculada);
    EXPECT_TRUE(p.SuperLarguraCalculada);
    // Blank fields end as the values 15 and 5, so later code finds a number in them; stars are
    // text and are not replaced.
    EXPECT_EQ(p.settings.zmh, "15");
    EXPECT_EQ(p.settings.zmv, "5");
    EXPECT_EQ(p.settings.acv, Stars(15));  // a run of stars stays as read
}

TEST_F(ProjectFileReading, DamagedFileLeavesTheOpenProjectAsItWas) {
    const std::string path = Obra("quebrado.prj");
    // The readable PIHS record comes before the ESTIG record whose count is not a number. By the
    // time reading fails PI-X has been taken in, so finding PI-A afterwards proves that a failed
    // reading does not leak its first records into the open project.
    WriteFileAtomically(path, FileWith("Alinhamento Versão 3.0.0.0", {"PIHS PI-X", "ESTIGabc"}));
    Project p = OpenProjectA(Obra("a.prj"));
    EXPECT_FALSE(OpenProject(p, ui, path));
    EXPECT_EQ(p.pihgrid.Cell(pih::kName, 1), "PI-A");
    EXPECT_EQ(p.ArquivoProjeto, Obra("a.prj"));
    EXPECT_FALSE(p.CarregandoProjeto);
    EXPECT_FALSE(ui.busy);
}

TEST_F(ProjectFileReading, DerivedColumnsSkipUnreadableValuesInsteadOfFailing) {
    const std::string path = Obra("derivados.prj");
    // The two lambdas have the names of the column scopes pih and piv. A name before :: is looked
    // up among scopes only, so pih::kDistance below still means the column, while pih(...) calls
    // the lambda.
    auto pih = [](const char* n, const char* e) {
        return "PIHS " + Pad("P", 15) + " " + Pad(n, 15) + " " + Pad(e, 15) + " " + Stars(15);
    };
    auto piv = [](const char* x, const char* z) {
        return "PIVS " + Pad("V", 15) + " " + Pad(x, 15) + " " + Pad(z, 15);
    };
    WriteFileAtomically(
        path, FileWith("Alinhamento Versão 3.0.0.0",
                       {pih("1000.000", Stars(15).c_str()), pih("1100.000", "1000.000"), pih("1100.000", "1100.000"),
                        piv("100.000", "850.000"), piv("100.000", "851.000"), piv(Stars(15).c_str(), "852.000")}));
    Project p;
    p.ArquivoProjeto = path;
    ASSERT_TRUE(ReadProjectFile(p, ui));
    // The distance in a row runs to the next PIH. Row 1 has a coordinate of stars, so its distance
    // stays empty. Rows 2 and 3 are (1100, 1000) and (1100, 1100), so row 2 gets 100.000. One
    // unreadable value costs only the distances that need it.
    EXPECT_EQ(p.pihgrid.Cell(pih::kDistance, 1), "");
    EXPECT_EQ(p.pihgrid.Cell(pih::kDistance, 2), "100.000");
    // The grade from row 1 to row 2 would be (851 - 850) / (100 - 100), a division by zero, so the
    // cell stays empty instead of holding an infinite value.
    EXPECT_EQ(p.pivgrid.Cell(piv::kGrade, 1), "");  // two PIVs at one progressiva
    EXPECT_EQ(p.pivgrid.Cell(piv::kGrade, 2), "");  // an empty progressiva
}

// Opening moves the working folder to the project's folder: a name given relative
// to the old one (as on the command line) is kept absolute, so saving, the section
// files and the terrain model beside the project are found where they are.
TEST_F(ProjectFileReading, RelativeNameIsKeptAbsoluteAcrossTheChangeOfWorkingFolder) {
    Project p;
    p.ArquivoProjeto = Obra("relativo.prj");
    p.settings.Edit15 = "relativo.mdt";
    ASSERT_TRUE(WriteProjectFile(p, ui));
    // The relative name below counts from root, so the working folder is set first. This is state
    // of the whole process, not of the project, and OpenProject changes it again.
    std::filesystem::current_path(root);
    Project back;
    // The detour through ".." checks that the stored name is also normalised: it must equal the
    // plain path as text, since names derived from it are compared as text.
    ASSERT_TRUE(OpenProject(back, ui, "obras/../obras/relativo.prj"));
    EXPECT_EQ(back.ArquivoProjeto, Obra("relativo.prj"));
    EXPECT_EQ(TerrainModelPath(back), Obra("relativo.mdt"));
    ASSERT_TRUE(WriteProjectFile(back, ui));
    // Saving after the move is the real check: the relative name, resolved a second time from
    // inside obras, would point into obras/obras.
    EXPECT_FALSE(std::filesystem::exists(root / "obras" / "obras"));
}

TEST_F(ProjectFileReading, CurveRowsComeBackUnderTheirOwnPihAndOlderFilesByPosition) {
    Project p;
    p.ArquivoProjeto = Obra("curvas.prj");
    // Row 0 is the heading, so four rows are three curve rows: the first has a PIH but no curve,
    // the second is complete, and the third is blank. The blank one is not expected back, which is
    // why the count is 3 after reading. The empty first row must keep its place, or the spiral of
    // PIH 3 would move up to PIH 2.
    p.segrid.SetRowCount(4);
    p.segrid.SetCell(se::kPih, 1, "2");
    p.segrid.SetCell(se::kPih, 2, "3");
    p.segrid.SetCell(se::kCurveType, 2, "Espiral");
    p.segrid.SetCell(se::kRadius, 2, "250.00000");
    p.slgrid.SetRowCount(3);
    // The widening row gets no PIH of its own, and row 1 before it is empty. It must still come
    // back in row 2.
    p.slgrid.SetCell(widening::kCurveType, 2, "Espiral");
    ASSERT_TRUE(WriteProjectFile(p, ui));
    Project back;
    back.ArquivoProjeto = p.ArquivoProjeto;
    ASSERT_TRUE(ReadProjectFile(back, ui));
    EXPECT_EQ(back.segrid.RowCount(), 3);
    EXPECT_EQ(back.segrid.Cell(se::kCurveType, 1), "");
    EXPECT_EQ(back.segrid.Cell(se::kPih, 2), "3");
    EXPECT_EQ(back.segrid.Cell(se::kCurveType, 2), "Espiral");
    EXPECT_EQ(back.slgrid.Cell(widening::kCurveType, 2), "Espiral");
    // A line without the PIH field fills the next row, as older files were read.
    WriteFileAtomically(p.ArquivoProjeto, FileWith("Alinhamento Versão 3.0.0.0", {"SELEV" + Pad("Espiral", 30)}));
    // Reading goes over the table filled above, so the count of 2 (heading and one curve) also
    // shows that the old rows were cleared. With no PIH in the line, the row number gives it:
    // curve row 1 belongs to PIH 2, since the first PIH is an end of the alignment.
    ASSERT_TRUE(ReadProjectFile(back, ui));
    EXPECT_EQ(back.segrid.RowCount(), 2);
    EXPECT_EQ(back.segrid.Cell(se::kPih, 1), "2");
    EXPECT_EQ(back.segrid.Cell(se::kCurveType, 1), "Espiral");
}

TEST_F(ProjectFileReading, SingleAndIncompleteBoreholesAreKept) {
    Project p;
    p.ArquivoProjeto = Obra("furos.prj");
    // A single row with only a label and one depth is the least a borehole can hold here. The
    // label "0" is also a value that must not be taken for an empty row.
    p.sgnivelgeo.SetCell(borehole::kLabel, 1, "0");
    p.sgnivelgeo.SetCell(borehole::kTopsoilDepth, 1, "0.5");
    ASSERT_TRUE(WriteProjectFile(p, ui));
    Project back;
    back.ArquivoProjeto = p.ArquivoProjeto;
    ASSERT_TRUE(ReadProjectFile(back, ui));
    EXPECT_EQ(back.sgnivelgeo.RowCount(), 2);
    EXPECT_EQ(back.sgnivelgeo.Cell(borehole::kLabel, 1), "0");
    // Depths are written with three decimals, so "0.5" returns as "0.500". A depth that was never
    // entered returns empty, not as 0.000, which would be a measured depth of zero.
    EXPECT_EQ(back.sgnivelgeo.Cell(borehole::kTopsoilDepth, 1), "0.500");
    EXPECT_EQ(back.sgnivelgeo.Cell(borehole::kCat1Depth, 1), "");
}

TEST(ProjectFileVersion, TakesCharacters20To22) {
    // The text is given in its single-byte encoding, where \xE3 is one character. Counting from 1,
    // "Alinhamento Vers\xE3o " takes 19 characters, and characters 20 to 22 are "3.0", which gives
    // 3. In UTF-8 that letter takes two bytes and would shift the number by one.
    EXPECT_EQ(ProjectFileVersion("Alinhamento Vers\xE3o 3.0.4.42"), 3);
    EXPECT_EQ(ProjectFileVersion("Alinhamento Vers\xE3o 2.0"), 2);
    EXPECT_EQ(ProjectFileVersion("Alinhamento Vers\xE3o x.y"), -1);
    // The number stands in the right place here, but the word before it lacks the accented letter:
    // the position alone does not make a header.
    EXPECT_EQ(ProjectFileVersion("Alinhamento Versao 3.0"), -1);
}

// ---- section files ----

TSecao Section(const char* name, int points) {
    // Builds a section whose values can be worked out by hand. The tests compare file text
    // character by character, so a change to a number here changes the expected lines below.
    TSecao s;
    s.Nome = name;
    s.NumPontos = points;
    // Points are numbered from 1 and the arrays have one spare place at each end: 3 points give
    // size 5. A count of -1 is held at 0 for the size, which gives 2 and not 1.
    s = ResizeSecao(s, std::max(points, 0) + 2);
    // Some values have more than five decimals on purpose, to show the rounding of the file:
    // 300000.123456 is written as 300000.12346, and 850.000004 as 850.00000.
    s.EixoEste = 300000.123456;
    s.EixoNorte = 7000000.5;
    s.CotaMinima = 849.25;
    s.CotaMaxima = 851.125;
    s.CotaEixo = 850.000004;
    s.HasAxisElevation = true;
    // With three points the offsets are -7, -3.5 and 0, the elevations 850.11, 850.12 and 850.13,
    // and the codes -1, 0 and 1. Point 2 is the axis by label and code, though its offset is -3.5,
    // so a test can tell whether the label or the offset was used.
    for (int k = 1; k <= points; ++k) {
        s.Afastamentos[k] = -7.0L + 3.5L * (k - 1);
        s.Cotas[k] = 850.1L + k / 100.0L;
        s.Este[k] = 299990.0L + k;
        s.Norte[k] = 7000001.0L + k;
        s.Rotulos[k] = k == 2 ? "EIXO" : "BORDO1";
        s.Codigos[k] = k - 2;
    }
    return s;
}

TEST(SectionFiles, SectionsOfNoneZeroAndThreePointsWrittenAndReadBack) {
    const SectionSurface& ground = kSectionSurfaces[0];
    const SectionSurface& design = kSectionSurfaces[5];
    // Entry 0 stands for the heading row and is not written, so the station "0" is entry 1. The
    // three that follow cover a section with points, one marked -1, and one with a count of zero.
    const std::vector<TSecao> sections{TSecao{}, Section("0", 3), Section("1", -1), Section("2", 0)};
    // The line of station "0" without its axis elevation. The ground surface adds that field and
    // the design surface does not, so both expected files can share this beginning.
    const std::string section0 = "#*SECAO " + Pad("0", 15) + " " + Pad("3", 15) + " " + Pad("300000.12346", 15) + " " +
                                 Pad("7000000.50000", 15) + " " + Pad("849.25000", 15) + " " + Pad("851.12500", 15);
    const std::string axis = " " + Pad("850.00000", 15);
    auto point = [](const char* a, const char* z, const char* e, const char* n) {
        return "@ " + Pad(a, 15) + " " + Pad(z, 15) + " " + Pad(e, 15) + " " + Pad(n, 15);
    };
    const std::string p1 = point("-7.00000", "850.11000", "299991.00000", "7000002.00000");
    const std::string p2 = point("-3.50000", "850.12000", "299992.00000", "7000003.00000");
    const std::string p3 = point("0.00000", "850.13000", "299993.00000", "7000004.00000");
    // A section without points has the axis elevation in its line for both surfaces, unlike the
    // section with points.
    auto rest = [](const char* name, const char* n) {
        return "#*SECAO " + Pad(name, 15) + " " + Pad(n, 15) + " " + Pad("300000.12346", 15) + " " +
               Pad("7000000.50000", 15) + " " + Pad("849.25000", 15) + " " + Pad("851.12500", 15) + " " +
               Pad("850.00000", 15);
    };
    const std::string header = "SECAO V" + FileVersionText() + "\r\n\r\n\r\n\r\n01/02/2026 10:11:12\r\n";
    EXPECT_EQ(FormatSectionFile(sections, ground, 4, "01/02/2026 10:11:12"),
              header + EncodeLines({section0 + axis, p1, p2, p3, rest("1", "-1"), rest("2", "0")}));
    // A design point has four coordinates as a ground point does, then two more numbers, a kind
    // word, the code and the label. The axis point has its kind word "EIXO" and no label after the
    // code, so the reader has to get the label back from the kind.
    const std::string zeros = " " + Pad("0.00000", 15) + " " + Pad("0.00000", 15) + " ";
    EXPECT_EQ(FormatSectionFile(sections, design, 4, "01/02/2026 10:11:12"),
              header + EncodeLines({section0, p1 + zeros + "BORDO -1    BORDO1", p2 + zeros + "EIXO  0    ",
                                    p3 + zeros + "BORDO 1     BORDO1", rest("1", "-1"), rest("2", "0")}));

    std::vector<TSecao> back;
    // The count of sections read plus the unused entry 0 makes four, so an index means the same
    // station before and after the round trip.
    ParseSectionFile(FormatSectionFile(sections, design, 4, "x"), design, back);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[1].NumPontos, 3);
    EXPECT_EQ(back[1].Afastamentos.size(), 5u);
    EXPECT_EQ(back[1].Rotulos[1], "BORDO1");
    EXPECT_EQ(back[1].Rotulos[2], "EIXO");
    EXPECT_EQ(back[1].Codigos[1], -1);
    EXPECT_EQ(back[1].Codigos[3], 1);
    EXPECT_EQ(back[1].Norte[3], 7000004.0L);
    // The comparison is with the rounded value of the file and not with the 300000.123456 that was
    // set: saving and opening once loses the digits after the fifth decimal.
    EXPECT_EQ(back[1].EixoEste, 300000.12346L);
    // The design line of this section has no axis field, so the flag must be false although the
    // section written had it set. The section marked -1 below did carry the field, and its 850
    // comes back.
    EXPECT_FALSE(back[1].HasAxisElevation);
    EXPECT_EQ(back[2].NumPontos, -1);
    EXPECT_EQ(back[2].Cotas.size(), 2u);
    EXPECT_EQ(back[2].CotaEixo, 850.0L);
    EXPECT_EQ(back[3].Nome, "2");  // the row after the -1 section keeps its own section
    EXPECT_EQ(back[3].NumPontos, 0);
}

TEST(SectionFiles, AFileOfManyBlocksIsWrittenAsFormatted) {
    // Written block by block: every section once and in order, the rows past the
    // array under their station labels, the last partial block included.
    Project p;
    // 6002 rows are the heading and stations 1 to 6001, while the array of 6001 entries ends at
    // index 6000. Row 6001 therefore has a label but no section, which is the case of a row past
    // the array.
    p.estgrid.SetRowCount(6002);
    for (int r = 1; r < p.estgrid.RowCount(); ++r) p.estgrid.SetCell(est::kLabel, r, "E" + std::to_string(r));
    const SectionSurface& design = kSectionSurfaces[5];
    std::vector<TSecao>& sections = p.*design.sections;
    sections.resize(6001);
    for (size_t r = 1; r < sections.size(); ++r) sections[r] = Section(std::to_string(r).c_str(), 3);
    const std::string expected = FormatSectionFile(p, design, "d t");
    // This guards the test itself: were the sample to shrink below two blocks, the comparison
    // would pass without a block boundary in the middle of the file being tried.
    ASSERT_GT(expected.size(), 2u << 20);  // more than two blocks of 1 MiB
    // The process number in the name keeps two test runs at the same time from writing over each
    // other's file.
    const auto path =
        std::filesystem::temp_directory_path() / ("vialtrix-blocks-" + std::to_string(::getpid()) + ".scc");
    AtomicFileWriter out(path.string());
    WriteSectionFile(p, design, "d t", out);
    // The writing ends with Commit, so the bytes are read from the final path only after it.
    out.Commit();
    EXPECT_EQ(ReadFileBytes(path.string()), expected);
    std::filesystem::remove(path);
}

TEST(SectionFiles, EmptyArraysGiveTheHeaderOnly) {
    // Even with a count of 5 no section lines are made up for an empty array; the file is the
    // version line, three blank lines and the date line.
    for (const SectionSurface& surface : kSectionSurfaces)
        EXPECT_EQ(FormatSectionFile({}, surface, 5, "d t"), "SECAO V" + FileVersionText() + "\r\n\r\n\r\n\r\nd t\r\n");
}

// Earlier saves wrote a section without points with the start values of its running
// elevation range (+-9.999E41): such a file opens, the range taken as none. The same
// values in a section with points are refused.
TEST(SectionFiles, ElevationRangeOfASectionWithoutPointsBeyondTheRangeReadsAsNone) {
    const SectionSurface& ground = kSectionSurfaces[0];
    const std::string header = FormatSectionFile({}, ground, 1, "d t");
    const auto sectionLine = [](const char* points) {
        return "#*SECAO " + Pad("0", 15) + " " + Pad(points, 15) + " " + Pad("100.00000", 15) + " " +
               Pad("200.00000", 15) + " " + Pad("9.999E41", 15) + " " + Pad("-9.999E41", 15) + "\r\n";
    };
    // The first reading returns 1, the index of the last section, and leaves its axis coordinate
    // at 100: only the elevation range is replaced by zero, and the rest of the line is kept.
    std::vector<TSecao> sections;
    ASSERT_EQ(ParseSectionFile(header + sectionLine("0"), ground, sections), 1);
    EXPECT_EQ(sections[1].CotaMinima, 0);
    EXPECT_EQ(sections[1].CotaMaxima, 0);
    EXPECT_EQ(sections[1].EixoEste, 100);
    // The section line differs only in its count, now 1, and a valid point follows it. The refusal
    // can then come only from the elevation range.
    const std::string withPoint = header + sectionLine("1") + "@ " + Pad("0.00000", 15) + " " + Pad("5.00000", 15) +
                                  " " + Pad("100.00000", 15) + " " + Pad("200.00000", 15) + "\r\n";
    EXPECT_THROW(ParseSectionFile(withPoint, ground, sections), DamagedFileError);
}

// A file is parsed block by block as it is read: every block size gives the sections
// of the whole file, and a damaged file the message of the whole file, with its line.
class SectionFileInBlocks : public ::testing::TestWithParam<size_t> {};

TEST_P(SectionFileInBlocks, GivesTheSectionsAndMessagesOfTheWholeFile) {
    const SectionSurface& design = kSectionSurfaces[5];
    // Five entries give the sections 1 to 4, with and without points in turn, so that a block may
    // end inside a section line, between a section and its points, or after a section that has
    // none.
    const std::vector<TSecao> written{TSecao{}, Section("0", 3), Section("1", -1), Section("2", 0), Section("3", 2)};
    std::vector<TSecao> whole, inBlocks;
    const std::string file = FormatSectionFile(written, design, 5, "x");
    ASSERT_EQ(ParseSectionFile(file, design, whole), 4);
    // The last argument is the block size. The call above leaves it out, and its result is the
    // measure for this one.
    ASSERT_EQ(ParseSectionFile(file, design, inBlocks, "", GetParam()), 4);
    ASSERT_EQ(inBlocks.size(), whole.size());
    for (size_t k = 1; k < whole.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(inBlocks[k].Nome, whole[k].Nome);
        EXPECT_EQ(inBlocks[k].NumPontos, whole[k].NumPontos);
        EXPECT_EQ(inBlocks[k].EixoEste, whole[k].EixoEste);
        EXPECT_EQ(inBlocks[k].CotaEixo, whole[k].CotaEixo);
        EXPECT_EQ(inBlocks[k].Afastamentos, whole[k].Afastamentos);
        EXPECT_EQ(inBlocks[k].Norte, whole[k].Norte);
        EXPECT_EQ(inBlocks[k].Rotulos, whole[k].Rotulos);
        EXPECT_EQ(inBlocks[k].Codigos, whole[k].Codigos);
    }
    EXPECT_EQ(inBlocks[4].Rotulos[2], "EIXO");

    // Lines 1-5 header, 6 section "0", 7-9 its points, 10 "1", 11 "2", 12 "3", 13-14 its points.
    auto lines = [&] { return fixed::SplitLines(file); };
    auto joined = [](std::vector<std::string_view> v) {
        std::string out;
        for (std::string_view line : v) out.append(line).append("\r\n");
        return out;
    };
    std::vector<std::string_view> countBeyond = lines(), badValue = lines(), headerSection = lines();
    const std::string threePoints = "#*SECAO " + Pad("3", 15) + " " + Pad("3", 15) + " 0 0 0 0";
    const std::string notANumber = "@ " + Pad("1.5x", 15);
    countBeyond[11] = threePoints;  // two point lines follow, at the end of the file
    badValue[12] = notANumber;
    headerSection[2] = threePoints;  // within the header: not a section
    // Values beyond the physical range and a negative point count.
    std::vector<std::string_view> farOffset = lines(), farEast = lines(), negativeCount = lines();
    // 1e308 can be read as a floating-point number, so only the check of the range can refuse it.
    // The same holds for the east coordinate of 1000000000 below.
    const std::string offset1e308 = "@ " + Pad("1e308", 15) + " " + Pad("850", 15) + " " + Pad("0", 15) + " 0";
    const std::string east1e9 = "@ " + Pad("1", 15) + " " + Pad("850", 15) + " " + Pad("1000000000", 15) + " 0";
    // A count of -1 is accepted as a section not yet there, as the sections above show; -5 is past
    // that mark and is refused.
    const std::string minusFive = "#*SECAO " + Pad("3", 15) + " " + Pad("-5", 15) + " 0 0 0 0";
    farOffset[12] = offset1e308;
    farEast[13] = east1e9;
    negativeCount[11] = minusFive;
    const struct {
        std::string bytes;
        std::string message;
    } damaged[] = {
        {joined(countBeyond), "na linha 12: a seção indica 3 pontos, mais do que as linhas de pontos que a seguem."},
        {joined(badValue), "na linha 13: "},
        {file.substr(0, file.size() - 3), "na linha 14: o arquivo termina no meio de uma linha (incompleto)."},
        {joined(farOffset), "na linha 13: o valor 1e308 está fora do intervalo aceito"},
        {joined(farEast), "na linha 14: o valor 1000000000 está fora do intervalo aceito"},
        {joined(negativeCount), "na linha 12: a seção indica -5 pontos (negativo)."},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.message);
        std::vector<TSecao> sections;
        // The exception is caught by hand because its text matters: it must name the file given in
        // the call and the line counted from the start of the file, even where the block holding
        // that line began much later.
        try {
            ParseSectionFile(c.bytes, design, sections, "obra-Projeto.scc", GetParam());
            ADD_FAILURE() << "not refused";
        } catch (const DamagedFileError& e) {
            EXPECT_NE(std::string(e.what()).find("O arquivo obra-Projeto.scc está danificado " + c.message),
                      std::string::npos)
                << e.what();
        }
    }
    std::vector<TSecao> sections;
    EXPECT_EQ(ParseSectionFile(joined(headerSection), design, sections, "", GetParam()), 4);
}

// A size of 1 puts a boundary at every byte, so also between the two characters of a line end. 2,
// 7 and 9 move it through the fields, 100 and 1000 hold one or more lines, and npos takes the file
// as a single block.
INSTANTIATE_TEST_SUITE_P(BlockSizes, SectionFileInBlocks,
                         ::testing::Values(size_t{1}, size_t{2}, size_t{7}, size_t{9}, size_t{100}, size_t{1000},
                                           std::string_view::npos));

// ---- recent projects ----

using RecentProjects = ProjectFolderTest;

TEST_F(RecentProjects, ListSequences) {
    Project p;
    // Loading with no list file yet is a normal start: it gives an empty list with its separator
    // hidden, not an error.
    LoadRecentProjects(p);
    EXPECT_FALSE(p.recentProjects.separatorVisible);
    AddRecentProject(p, ui, "/o/A.prj");
    // The first entry is written with blank lines after it up to seven. Blank lines do not count
    // as projects, so only one menu entry is visible.
    EXPECT_EQ(ReadTextLines(RecentProjectsFile()), (std::vector<std::string>{"/o/A.prj", "", "", "", "", "", ""}));
    EXPECT_TRUE(p.recentProjects.separatorVisible);
    EXPECT_EQ(p.recentProjects.visible, (std::array<bool, 6>{true, false, false, false, false, false}));
    // Each name goes to the top, so they are added from last to first. "/o/A.prj" is in the list
    // already: F to B push it down, and the last call moves it up instead of adding it twice.
    for (const char* name : {"F", "E", "D", "C", "B", "A"}) AddRecentProject(p, ui, std::string("/o/") + name + ".prj");
    EXPECT_EQ(ReadTextLines(RecentProjectsFile()),
              (std::vector<std::string>{"/o/A.prj", "/o/B.prj", "/o/C.prj", "/o/D.prj", "/o/E.prj", "/o/F.prj"}));
    AddRecentProject(p, ui, "/o/d.PRJ");  // the same project in another letter case moves up
    EXPECT_EQ(ReadTextLines(RecentProjectsFile()),
              (std::vector<std::string>{"/o/d.PRJ", "/o/A.prj", "/o/B.prj", "/o/C.prj", "/o/E.prj", "/o/F.prj"}));
    AddRecentProject(p, ui, "/o/G.prj");  // a seventh: seven lines, six shown
    EXPECT_EQ(ReadTextLines(RecentProjectsFile()).size(), 7u);
    // The order is now G, d, A, B, C, E, F. Index 5 is the sixth and last one shown, and F is kept
    // only in the file.
    EXPECT_EQ(p.recentProjects.paths[5], "/o/E.prj");
    AddRecentProject(p, ui, "/o/H.prj");
    EXPECT_EQ(ReadTextLines(RecentProjectsFile()).back(), "/o/E.prj");  // F dropped out
}

// ---- project commands ----

using ProjectCommandsFlow = ProjectFolderTest;

// Puts at least one value into every store that a project swap has to clear: a plain field,
// several tables, the equalities, the tangents and the sections of each surface. A new store
// should be added here, or the tests below will not notice when it leaks. Nothing is written to
// disk; the caller saves.
Project ProjectWithEverything(const std::string& path) {
    Project p;
    p.ArquivoProjeto = path;
    p.Edit1 = "Cliente A";
    p.estgrid.SetCell(est::kLabel, 1, "0");
    p.estgrid.SetCell(est::kLabel, 2, "1");
    p.volgrid.SetCell(vol::kCutArea, 1, "5.0");
    p.sgnivelgeo.SetCell(borehole::kLabel, 1, "0");
    p.estf.SetCell(inserted::kLabel, 1, "0+5");
    p.segrid.SetCell(se::kCurveType, 1, "Circular");
    p.Igualdades = {{"1", "10", "n"}, {"2", "11", "n"}};
    p.TangentesPIH = {1, 2};
    for (const SectionSurface& s : kSectionSurfaces) (p.*s.sections) = {TSecao{}, Section("0", 3), Section("1", 2)};
    return p;
}

TEST_F(ProjectCommandsFlow, OpenAThenBThenNovoLeavesNothingOfA) {
    Project a = ProjectWithEverything(Obra("A.prj"));
    ASSERT_TRUE(WriteProjectFile(a, ui));
    Project b;
    b.ArquivoProjeto = Obra("B.prj");
    b.estgrid.SetCell(est::kLabel, 1, "0");
    ASSERT_TRUE(WriteProjectFile(b, ui));

    Project p;
    ASSERT_TRUE(OpenProject(p, ui, a.ArquivoProjeto));
    // The points come from the section files beside the project, so opening the project reads
    // these too.
    EXPECT_EQ(p.SecoesProjeto[1].NumPontos, 3);
    ASSERT_TRUE(OpenProject(p, ui, b.ArquivoProjeto));
    EXPECT_EQ(p.Edit1, "");
    EXPECT_EQ(p.volgrid.Cell(vol::kCutArea, 1), "");
    EXPECT_EQ(p.sgnivelgeo.Cell(borehole::kLabel, 1), "");
    EXPECT_TRUE(p.Igualdades.empty());
    // B has a station "0" but no section for it. The entry exists with -1, where A had 3 points.
    EXPECT_EQ(p.SecoesProjeto[1].NumPontos, -1);
    ui.fileChoices = {Obra("C.prj")};
    ASSERT_TRUE(Novo(p, ui));
    ASSERT_TRUE(Salvar(p, ui));
    const std::string c = Cp1252ToUtf8(ReadFileBytes(Obra("C.prj")));
    // The saved text is searched for A's values and also for the record names GEOLO and IGUAL,
    // which would show an otherwise empty row left behind.
    for (const char* trace : {"Cliente A", "Circular", "0+5", "5.0", "GEOLO", "IGUAL"})
        EXPECT_EQ(c.find(trace), std::string::npos) << trace;
    // Five lines are the header alone, so no surface kept a section of A or B.
    for (const SectionSurface& s : kSectionSurfaces)
        EXPECT_EQ(DecodeLines(ReadFileBytes(SectionFilePath(Obra("C.prj"), s))).size(), 5u) << s.suffix;
}

// Opening reads into a copy that leaves out the tables' rows and the arrays that
// reading clears: a refused file leaves all of them in the open project, and a
// file opened over a project reads as it reads into a fresh one.
TEST_F(ProjectCommandsFlow, OpeningOverAProjectKeepsItOnRefusalAndMatchesAFreshOpen) {
    Project a = ProjectWithEverything(Obra("A.prj"));
    // The colour is set only in memory before the refusal. It must survive the failed opening and
    // be gone after the successful one, where a fresh project has none.
    a.estgrid.SetCellColor(est::kDescription, 2, 0xFF0000);
    ASSERT_TRUE(WriteProjectFile(a, ui));
    const std::string broken = Obra("quebrado.prj");
    WriteFileAtomically(broken, FileWith("Alinhamento Versão 3.0.0.0", {"PIHS PI-X", "ESTIGabc"}));
    Project p = a;
    EXPECT_FALSE(OpenProject(p, ui, broken));
    EXPECT_EQ(p.estgrid.Cell(est::kLabel, 2), "1");
    EXPECT_EQ(p.estgrid.CellColor(est::kDescription, 2), 0xFF0000u);
    EXPECT_EQ(p.volgrid.Cell(vol::kCutArea, 1), "5.0");
    EXPECT_EQ(p.estf.Cell(inserted::kLabel, 1), "0+5");
    EXPECT_EQ(p.Igualdades, a.Igualdades);
    EXPECT_EQ(p.TangentesPIH, a.TangentesPIH);
    EXPECT_EQ(p.SecoesProjeto[1].NumPontos, 3);

    Project fresh;
    ASSERT_TRUE(OpenProject(fresh, ui, a.ArquivoProjeto));
    ASSERT_TRUE(OpenProject(p, ui, a.ArquivoProjeto));
    // Comparing the whole text that a save would write covers every saved field at once. What is
    // not in that text, the colour and the sections, is checked separately below.
    EXPECT_EQ(FormatProjectFile(p), FormatProjectFile(fresh));
    EXPECT_FALSE(p.estgrid.HasCellColor(est::kDescription, 2));
    EXPECT_EQ(p.SecoesProjeto[1].NumPontos, fresh.SecoesProjeto[1].NumPontos);
}

// A large project (a thousand stations and more) is freed in the background once
// another replaces it: what is opened over it reads as into a fresh project.
TEST_F(ProjectCommandsFlow, OpeningOverALargeProjectReadsAsAFreshOpen) {
    Project b = ProjectWithEverything(Obra("B.prj"));
    ASSERT_TRUE(WriteProjectFile(b, ui));
    Project p = ProjectWithEverything(Obra("A.prj"));
    constexpr int kStations = 1500;
    p.estgrid.SetRowCount(kStations + 1);
    for (int row = 1; row <= kStations; ++row) p.estgrid.SetCell(est::kLabel, row, std::to_string(row - 1));
    // The arrays are longer than the station table and have 40 points in each section, so whatever
    // the new project does not replace would show in the sizes and the section text.
    for (const SectionSurface& s : kSectionSurfaces) (p.*s.sections).assign(kStations + 10, Section("x", 40));
    p.Edit1 = "Cliente A";

    Project fresh;
    ASSERT_TRUE(OpenProject(fresh, ui, b.ArquivoProjeto));
    ASSERT_TRUE(OpenProject(p, ui, b.ArquivoProjeto));
    // Waits for the release to end before the comparison, so that it cannot still be touching
    // memory while the new project is read.
    FinishBackgroundRelease();
    EXPECT_EQ(FormatProjectFile(p), FormatProjectFile(fresh));
    // The heading and B's two stations; the 1500 earlier rows are gone.
    EXPECT_EQ(p.estgrid.RowCount(), 3);
    for (const SectionSurface& s : kSectionSurfaces) {
        EXPECT_EQ((p.*s.sections).size(), (fresh.*s.sections).size()) << s.suffix;
        EXPECT_EQ(FormatSectionFile(p, s, "-"), FormatSectionFile(fresh, s, "-")) << s.suffix;
    }
}

// A save that would write a value its opening refuses, whatever way the value came
// in, is refused with a message, and the files of the last save stay as they were.
TEST_F(ProjectCommandsFlow, ASaveThatWouldNotOpenIsRefusedAndTheOldFilesStay) {
    // Each case spoils one value directly in the project, past any check made on input: a setting
    // with a decimal comma, an elevation of 2e9, and an elevation range of -9.999e41 in a section
    // that has points. Entry 2 of the sections is station "1", hence the label in the second
    // message.
    struct Case {
        std::function<void(Project&)> spoil;
        const char* message;
    } cases[] = {
        {[](Project& p) { p.settings.incremento = "1,5"; }, "Distância entre estacas inválida: \"1,5\""},
        {[](Project& p) { p.SecoesPrimitivo[2].Cotas[1] = 2e9L; }, "a seção da estaca 1 do arquivo *-Primitivo.scc"},
        {[](Project& p) { p.SecoesProjeto[1].CotaMaxima = -9.999e41L; }, "fora do intervalo aceito"},
    };
    for (const Case& c : cases) {
        Project p = ProjectWithEverything(Obra("A.prj"));
        ASSERT_TRUE(WriteProjectFile(p, ui));
        // The bytes are taken after a good save and before the damage. The project file and two
        // section files are watched, since a refusal that came after the first file was replaced
        // would leave files of two different saves side by side.
        std::vector<std::string> before;
        for (const std::string& file : {Obra("A.prj"), Obra("A-Primitivo.scc"), Obra("A-Projeto.scc")})
            before.push_back(ReadFileBytes(file));
        c.spoil(p);
        p.ProjetoSalvo = false;
        // The list is cleared because all cases share one ui and exactly one box is expected for
        // each.
        ui.errors.clear();
        EXPECT_FALSE(WriteProjectFile(p, ui)) << c.message;
        ASSERT_EQ(ui.errors.size(), 1u) << c.message;
        EXPECT_EQ(ui.errors[0].caption, "Erro ao Salvar Projeto");
        EXPECT_NE(ui.errors[0].text.find("O projeto não foi salvo"), std::string::npos) << ui.errors[0].text;
        EXPECT_NE(ui.errors[0].text.find(c.message), std::string::npos) << ui.errors[0].text;
        EXPECT_NE(ui.errors[0].text.find("O projeto anterior foi mantido no disco."), std::string::npos);
        EXPECT_FALSE(p.ProjetoSalvo);
        // k walks the copies in the order in which they were taken, so both file lists must stay
        // the same.
        size_t k = 0;
        for (const std::string& file : {Obra("A.prj"), Obra("A-Primitivo.scc"), Obra("A-Projeto.scc")})
            EXPECT_EQ(ReadFileBytes(file), before[k++]) << file << " " << c.message;
        Project reopened;
        EXPECT_TRUE(OpenProject(reopened, ui, Obra("A.prj"))) << c.message;
    }
}

TEST_F(ProjectCommandsFlow, SaveCommands) {
    Project p;
    p.ProjetoSalvo = false;
    // Never named: "Salvar" asks for a name; a name typed as .txt gets .prj.
    ui.fileChoices = {Obra("Trecho5.txt")};
    ASSERT_TRUE(Salvar(p, ui));
    // The extension is added and not exchanged: the project is "Trecho5.txt.prj", and its section
    // files drop only the ".prj" from that name.
    EXPECT_EQ(p.ArquivoProjeto, Obra("Trecho5.txt.prj"));
    EXPECT_TRUE(FileExists(Obra("Trecho5.txt.prj")));
    EXPECT_TRUE(FileExists(Obra("Trecho5.txt-Projeto.scc")));
    // An empty name is refused.
    ui.fileChoices = {std::string("  ")};
    EXPECT_FALSE(SalvarComo(p, ui));
    EXPECT_EQ(ui.errors.back().caption, "ERRO");
    // A name completed to an existing project is asked about; "Não" writes nothing.
    ui.fileChoices = {Obra("Trecho5.txt")};
    ui.answers = {Answer::No};
    EXPECT_FALSE(SalvarComo(p, ui));
    // An .ali project stays .ali.
    p.ArquivoProjeto = Obra("eixo.ali");
    ASSERT_TRUE(Salvar(p, ui));
    EXPECT_TRUE(FileExists(Obra("eixo.ali")));
    EXPECT_TRUE(FileExists(Obra("eixo-Primitivo.scc")));
    // A folder that cannot be written keeps the old name and the unsaved state.
    p.ProjetoSalvo = false;
    // The folder "nada" does not exist, so the writing itself fails after the name was accepted.
    // The new name may be kept only once the save has succeeded.
    ui.fileChoices = {Obra("nada/x.prj")};
    EXPECT_FALSE(SalvarComo(p, ui));
    EXPECT_EQ(p.ArquivoProjeto, Obra("eixo.ali"));
    EXPECT_FALSE(p.ProjetoSalvo);
}

// "Salvar Como" into another folder takes the terrain model named without a folder
// along, and the project reopened there reads it. A file of that name already there
// is asked about: "Não" keeps it, "Cancelar" saves nothing; saved into its own folder,
// or with the model named by its full path, nothing is copied nor asked.
TEST_F(ProjectCommandsFlow, SaveAsIntoAnotherFolderCarriesTheTerrainModel) {
    // A real model is needed here and not just marker bytes, since the copy is read as a terrain
    // model below and must give one triangle.
    const std::string model =
        ReadFileBytes(std::string(VIALTRIX_SOURCE_DIR) + "/tests/fuzz/seeds/terrain_model/v2.mdt");
    WriteFileAtomically(Obra("terreno.mdt"), model);
    for (const char* folder : {"copia", "outra", "cancelada"}) std::filesystem::create_directories(Obra(folder));
    // The short text "outro" is no model; it only marks the file that was there before, to show
    // later whether it was overwritten.
    WriteFileAtomically(Obra("outra/terreno.mdt"), "outro");
    WriteFileAtomically(Obra("cancelada/terreno.mdt"), "outro");
    Project p = ProjectWithEverything(Obra("A.prj"));
    p.settings.Edit15 = "terreno.mdt";
    ASSERT_TRUE(WriteProjectFile(p, ui));

    ui.fileChoices = {Obra("copia/B.prj")};
    ASSERT_TRUE(SalvarComo(p, ui));
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(ReadFileBytes(Obra("copia/terreno.mdt")), model);
    Project reopened;
    ASSERT_TRUE(OpenProject(reopened, ui, Obra("copia/B.prj")));
    // The model's name has no folder, so it resolves beside the reopened project, to the copy and
    // not to the original.
    EXPECT_EQ(TerrainModelPath(reopened), Obra("copia/terreno.mdt"));
    const TDelaunay* read = EnsureTerrainModel(reopened, ui);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->TriangleCount(), 1);

    ui.fileChoices = {Obra("outra/C.prj")};
    ui.answers = {Answer::No};
    ASSERT_TRUE(SalvarComo(p, ui));
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_NE(ui.questions[0].text.find(Obra("outra/terreno.mdt")), std::string::npos);
    EXPECT_EQ(ReadFileBytes(Obra("outra/terreno.mdt")), "outro");

    // SalvarComo left the project named as C.prj in "outra". Setting the name back makes the first
    // folder the source again.
    p.ArquivoProjeto = Obra("A.prj");
    ui.fileChoices = {Obra("cancelada/D.prj")};
    ui.answers = {Answer::Cancel};
    EXPECT_FALSE(SalvarComo(p, ui));
    EXPECT_FALSE(FileExists(Obra("cancelada/D.prj")));
    EXPECT_EQ(p.ArquivoProjeto, Obra("A.prj"));

    // Within the same folder the source and target model are one file, so there is neither a copy
    // nor a question. The count of two questions below covers "outra" and "cancelada" only.
    ui.fileChoices = {Obra("E.prj")};
    ASSERT_TRUE(SalvarComo(p, ui));
    p.settings.Edit15 = Obra("terreno.mdt");
    ui.fileChoices = {Obra("copia/F.prj")};
    // The copy made at the start of the test is removed, so that a file found there later could
    // only be a new copy.
    std::filesystem::remove(Obra("copia/terreno.mdt"));
    ASSERT_TRUE(SalvarComo(p, ui));
    EXPECT_EQ(ui.questions.size(), 2u);
    EXPECT_FALSE(FileExists(Obra("copia/terreno.mdt")));
    for (const TestUi::Box& box : ui.errors) EXPECT_NE(box.caption, "Salvar Como") << box.text;  // no copy failed
}

// The culvert report beside the project file goes with it when it is saved as another
// file, as the terrain model does; one already there is asked about.
TEST_F(ProjectCommandsFlow, SaveAsCarriesTheCulvertReport) {
    const std::string report = "SGDR 1              bueiro\r\n";
    for (const char* folder : {"copia", "outra"}) std::filesystem::create_directories(Obra(folder));
    WriteFileAtomically(Obra("outra/C.rpr"), "outro");
    Project p = ProjectWithEverything(Obra("A.prj"));
    ASSERT_TRUE(WriteProjectFile(p, ui));
    // The report is named after the project (A.prj and A.rpr), so unlike the terrain model it
    // takes a new name on each save, and it is carried along even within the same folder.
    WriteFileAtomically(Obra("A.rpr"), report);

    ui.fileChoices = {Obra("copia/B.prj")};
    ASSERT_TRUE(SalvarComo(p, ui));
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(ReadFileBytes(Obra("copia/B.rpr")), report);
    ui.fileChoices = {Obra("E.prj")};  // another name in the same folder
    ASSERT_TRUE(SalvarComo(p, ui));
    EXPECT_EQ(ReadFileBytes(Obra("E.rpr")), report);

    // Yes comes last because it overwrites the marker text that the other two expect to find. No
    // saves the project without the report; Cancel makes the whole command return false.
    for (const Answer answer : {Answer::No, Answer::Cancel, Answer::Yes}) {
        ui.questions.clear();
        ui.fileChoices = {Obra("outra/C.prj")};
        ui.answers = {answer};
        EXPECT_EQ(SalvarComo(p, ui), answer != Answer::Cancel);
        // C.prj is there from the second round on, and still only the report is asked about.
        ASSERT_EQ(ui.questions.size(), 1u);
        EXPECT_NE(ui.questions[0].text.find("Já existe o arquivo " + Obra("outra/C.rpr")), std::string::npos);
        EXPECT_EQ(ReadFileBytes(Obra("outra/C.rpr")), answer == Answer::Yes ? report : "outro");
        // Back to A, so that the next round copies A.rpr again and does not take C.rpr as its own
        // source.
        p.ArquivoProjeto = Obra("A.prj");
    }
}

TEST_F(ProjectCommandsFlow, RecentEntryAsksAboutUnsavedChangesAndSkipsTheOpenProject) {
    Project a = ProjectWithEverything(Obra("A.prj"));
    ASSERT_TRUE(WriteProjectFile(a, ui));
    Project d;
    d.ArquivoProjeto = Obra("D.prj");
    // The list is loaded before the save because the save writes the project's own list back with
    // D in front; without it A would be missing from the file.
    LoadRecentProjects(d);
    ASSERT_TRUE(WriteProjectFile(d, ui));  // the list: D, A
    Project p;
    LoadRecentProjects(p);
    ASSERT_TRUE(OpenProject(p, ui, Obra("D.prj")));
    // Opening D, which was on top already, leaves the order D, A. Index 0 is then the open
    // project, and nothing is read again.
    EXPECT_FALSE(OpenRecentProject(p, ui, 0));  // D is open
    p.ProjetoSalvo = false;
    // Cancel at the question about unsaved changes keeps D open. No, given next, drops the changes
    // and opens A.
    ui.answers = {Answer::Cancel};
    EXPECT_FALSE(OpenRecentProject(p, ui, 1));
    EXPECT_EQ(p.ArquivoProjeto, Obra("D.prj"));
    ui.answers = {Answer::No};
    ASSERT_TRUE(OpenRecentProject(p, ui, 1));
    EXPECT_EQ(p.Edit1, "Cliente A");
    EXPECT_EQ(p.recentProjects.paths[0], Obra("A.prj"));
    // Opening A moved it to the top and D to index 1, so the same index now means the project
    // whose file is removed here.
    std::filesystem::remove(Obra("D.prj"));
    // Counted beforehand, so that the check is about one new box, whatever the earlier steps have
    // shown.
    const size_t boxes = ui.errors.size();
    EXPECT_FALSE(OpenRecentProject(p, ui, 1));
    ASSERT_EQ(ui.errors.size(), boxes + 1);
    EXPECT_EQ(ui.errors.back().caption, "Arquivo não encontrado!");
}

}  // namespace
}  // namespace vialtrix
