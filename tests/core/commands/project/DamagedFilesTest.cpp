// Damaged project and section files, as a user's disk or mail damages them: each
// is refused with a message that names the file and the line, and leaves the open
// project and the files on disk as they were; section files that merely lack
// sections open and say so in the process log. Saves that fail leave the old set.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <map>
#include <signal.h>
#include <sys/resource.h>

#include "ProjectFileTestSupport.h"
#include "core/common/FileIO.h"
#include "core/common/RunCommand.h"
#include "core/common/TextCodec.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"
#include "core/commands/project/SectionFiles.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/TopsoilAreaColumns.h"
#include "support/SectionFixtures.h"

namespace vialtrix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Every file of a folder with its bytes.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename()] = ReadFileBytes(entry.path());
    return files;
}

// A ground section of `n` points at station `label`.
TSecao Ground(const std::string& label, int n) {
    TSecao s;
    s.Nome = label;
    s = ResizeSecao(s, n + 2);
    s.NumPontos = n;
    for (int k = 1; k <= n; ++k) {
        s.Afastamentos[static_cast<size_t>(k)] = -10.0L + 10 * (k - 1);
        s.Cotas[static_cast<size_t>(k)] = 850.0L + k;
    }
    return s;
}

// The boxes of a reading but the notice that no CAD program runs.
std::vector<TestUi::Box> ReadingErrors(const TestUi& ui) {
    std::vector<TestUi::Box> boxes;
    for (const TestUi::Box& box : ui.errors)
        if (!box.caption.starts_with("Erro: AutoCAD")) boxes.push_back(box);
    return boxes;
}

struct DamagedFiles : ProjectFolderTest {
    // A saved project of three stations, each with a ground section of three points.
    void SetUp() override {
        ProjectFolderTest::SetUp();
        Project p;
        p.ArquivoProjeto = Obra("obra.prj");
        p.estgrid.SetRowCount(4);
        for (int r = 1; r <= 3; ++r) p.estgrid.SetCell(est::kLabel, r, std::to_string(r - 1));
        SizeSectionArray(p.SecoesPrimitivo, 4);
        for (int r = 1; r <= 3; ++r) p.SecoesPrimitivo[static_cast<size_t>(r)] = Ground(std::to_string(r - 1), 3);
        p.Igualdades.resize(1);
        p.Igualdades[0].EstacaAntiga = "10";
        p.Igualdades[0].EstacaAtual = "12";
        ASSERT_TRUE(WriteProjectFile(p, ui));
    }

    std::string Path(const std::string& suffix = ".prj") const { return Obra("obra" + suffix); }

    // Opens the project after `damage` changed its files: refused with one box whose
    // text holds `expected`, the open project and every file left as they were.
    void ExpectRefused(const std::string& expected) {
        const auto before = FolderBytes(root / "obras");
        Project p = OpenProjectA(Obra("a.prj"));
        TestUi fresh;
        EXPECT_FALSE(OpenProject(p, fresh, Path()));
        const auto errors = ReadingErrors(fresh);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find(expected), std::string::npos) << errors[0].text;
        EXPECT_NE(errors[0].text.find("O projeto aberto não foi alterado."), std::string::npos);
        EXPECT_EQ(p.ArquivoProjeto, Obra("a.prj"));
        EXPECT_EQ(p.pihgrid.Cell(pih::kName, 1), "PI-A");
        EXPECT_EQ(p.Edit1, "Cliente A");
        EXPECT_FALSE(p.ProjetoSalvo);
        EXPECT_EQ(FolderBytes(root / "obras"), before);
    }
};

TEST_F(DamagedFiles, TheSavedProjectOpensWithEverySectionAndNothingLogged) {
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, Path()));
    EXPECT_EQ(p.SecoesPrimitivo[3].NumPontos, 3);
    EXPECT_EQ(p.Igualdades.size(), 1u);
    EXPECT_EQ(ui.Log().LineCount(), 0);
}

// A whole section file whose sections carry other stations' names (an earlier build
// saved them so after re-stationing, or they were edited by hand) opens: the k-th
// section stands under station row k, as it is read, and takes that station's name,
// so the next save writes the right names. The process log says how many carried
// another name. A section beyond the last station cannot be placed and is refused.
TEST_F(DamagedFiles, SectionsNamedForOtherStationsOpenByPositionButNotBeyondTheLastStation) {
    std::vector<TSecao> shifted(4);
    for (int r = 1; r <= 3; ++r) shifted[static_cast<size_t>(r)] = Ground(std::to_string(r), r + 2);
    shifted[1].Nome = "0";  // the first one rightly named
    std::ofstream(Path("-Primitivo.scc"), std::ios::binary) << FormatSectionFile(shifted, kSectionSurfaces[0], 4, "x");
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, Path()));
    EXPECT_EQ(ReadingErrors(ui).size(), 0u);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(p.SecoesPrimitivo[static_cast<size_t>(r)].NumPontos, r + 2);
        EXPECT_EQ(p.SecoesPrimitivo[static_cast<size_t>(r)].Nome, std::to_string(r - 1));
    }
    ASSERT_EQ(ui.Log().LineCount(), 1);
    EXPECT_EQ(ui.Log().Lines()[0], "Aviso -> O arquivo de seções " + Path("-Primitivo.scc") +
                                       " traz 2 seção(ões) com o nome de outra estaca: lidas pela posição, cada uma "
                                       "na estaca da sua linha, e gravadas com o nome dela ao salvar.");
    ASSERT_TRUE(WriteProjectFile(p, ui));
    Project reopened;
    TestUi fresh;
    ASSERT_TRUE(OpenProject(reopened, fresh, Path()));
    EXPECT_EQ(fresh.Log().LineCount(), 0);
    EXPECT_EQ(reopened.SecoesPrimitivo[2].Nome, "1");

    // One more section than the project has stations.
    std::vector<TSecao> longer(5);
    for (int r = 1; r <= 4; ++r) longer[static_cast<size_t>(r)] = Ground(std::to_string(r - 1), 3);
    std::ofstream(Path("-Primitivo.scc"), std::ios::binary) << FormatSectionFile(longer, kSectionSurfaces[0], 5, "x");
    ExpectRefused("na linha 18: a seção \"3\" vem depois da última estaca do projeto (3 estacas)");
}

// Section files whose point count is beyond the lines that follow: the count would
// overflow or size gigabytes before anything checked it.
TEST_F(DamagedFiles, SectionPointCountBeyondTheFileIsRefusedBeforeItSizesAnything) {
    for (const char* count : {"2147483647", "20000000", "4"}) {
        const std::string scc = "SECAO V3\r\n\r\n\r\n\r\nd t\r\n#*SECAO " + Pad("0", 15) + " " + Pad(count, 15) +
                                " 0 0 0 0 0\r\n@ -10 850 0 0\r\n@ 0 851 0 0\r\n@ 10 850 0 0\r\n";
        WriteFileAtomically(Path("-Primitivo.scc"), scc);
        SCOPED_TRACE(count);
        ExpectRefused("O arquivo " + Path("-Primitivo.scc") + " está danificado na linha 6: a seção indica " +
                      std::string(count) + " pontos");
    }
}

// A file cut within a line, anywhere: the project file, a section file.
TEST_F(DamagedFiles, FileCutWithinALineIsRefused) {
    for (const std::string suffix : {".prj", "-Primitivo.scc", "-Projeto.scc"}) {
        SetUp();
        const std::string bytes = ReadFileBytes(Path(suffix));
        WriteFileAtomically(Path(suffix), bytes.substr(0, bytes.size() - 9));
        SCOPED_TRACE(suffix);
        ExpectRefused("O arquivo " + Path(suffix) + " está danificado na linha");
    }
}

// Counts appended to a project file that would make millions of rows or columns.
TEST_F(DamagedFiles, CountsBeyondTheRestOfTheProjectFileAreRefused) {
    const std::string saved = ReadFileBytes(Path());
    const struct {
        std::string tail;
        std::string message;
    } cases[] = {
        {"ESTIG50000000\r\n", "a linha ESTIG indica 50000000 igualdades"},
        {"VOLD 3000000\r\nVOLC " + Pad("Estaca", 15) + " \r\n", "a linha VOLD indica 3000000 colunas"},
        {"VOLD 40\r\n", "a linha VOLD não é seguida das linhas VOLC"},
    };
    const size_t lines = DecodeLines(saved).size();
    for (const auto& c : cases) {
        WriteFileAtomically(Path(), saved + c.tail);
        SCOPED_TRACE(c.tail);
        ExpectRefused("na linha " + std::to_string(lines + 1) + ": " + c.message);
    }
}

// A project data text longer than its edit holds (line 3, "Obra", made 32768
// characters) is refused naming the line and the limit: it would be shown and saved
// cut. One of 32767 opens whole, marks nothing changed and is saved whole.
TEST_F(DamagedFiles, HeaderTextLongerThanItsEditIsRefusedAndOneThatFitsIsKeptWhole) {
    const std::string saved = ReadFileBytes(Path());
    const size_t third = saved.find("\r\n", saved.find("\r\n") + 2) + 2, end = saved.find("\r\n", third);
    const auto withObra = [&](size_t length) {
        return saved.substr(0, third) + std::string(length, 'X') + saved.substr(end);
    };
    WriteFileAtomically(Path(), withObra(32768));
    ExpectRefused("O arquivo " + Path() +
                  " está danificado na linha 3: o texto de \"Obra\" tem 32768 caracteres, mais que os 32767 que o "
                  "campo aceita.");

    const std::string fits = withObra(32767);
    WriteFileAtomically(Path(), fits);
    Project p;
    TestUi fresh;
    ASSERT_TRUE(OpenProject(p, fresh, Path()));
    EXPECT_EQ(p.Edit2, std::string(32767, 'X'));
    EXPECT_TRUE(p.ProjetoSalvo);
    ASSERT_TRUE(WriteProjectFile(p, fresh));
    EXPECT_EQ(DecodeLines(ReadFileBytes(Path()))[2], std::string(32767, 'X'));
}

// Opening checks the templates the stations name: each one that cannot be used is
// named once, by the file read on this system (".tpo", the program folder mapped),
// with its line and the reason, in one box after the file; the project opens with
// nothing marked changed and the last template read in force.
TEST_F(DamagedFiles, TemplatesThatCannotBeUsedAreNamedOnceByTheFileRead) {
    std::filesystem::create_directories(Home() / "Tipolar");
    std::string noLeftEdge = test::SymmetricTpoText(3.5, 1, 1.5);
    noLeftEdge.replace(noLeftEdge.find("-2\r\n"), 2, "-3");
    std::string runOn = test::SymmetricTpoText(3.5, 1, 1.5);
    const size_t x = runOn.find("* ") + 2;
    runOn.replace(x, runOn.find(' ', x) - x, "-3.5" + std::string(100000, '0'));
    WriteFileAtomically(PathOf("Tipolar/SEM_BORDO.tpo"), noLeftEdge);
    WriteFileAtomically(PathOf("Tipolar/LONGA.tpo"), runOn);
    WriteFileAtomically(PathOf("Tipolar/BOA.tpo"), test::SymmetricTpoText(3.5, 1, 1.5));
    Project saved;
    saved.ArquivoProjeto = Obra("modelos.prj");
    saved.settings.esectipo = "C:\\merivox\\Tipolar";
    const char* names[] = {"LONGA", "SEM_BORDO", "LONGA", "SEM_BORDO", "BOA"};
    saved.estgrid.SetRowCount(6);
    for (int r = 1; r <= 5; ++r) {
        saved.estgrid.SetCell(est::kLabel, r, std::to_string(r - 1));
        saved.estgrid.SetCell(est::kTemplate, r, names[r - 1]);
    }
    ASSERT_TRUE(WriteProjectFile(saved, ui));

    Project p;
    TestUi fresh;
    ASSERT_TRUE(OpenProject(p, fresh, Obra("modelos.prj")));
    const auto boxes = ReadingErrors(fresh);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Seção Tipo");
    EXPECT_EQ(boxes[0].text,
              "Seções Inválidas: " + PathOf("Tipolar/SEM_BORDO.tpo") +
                  ", linha 4: a plataforma PLATAFORMA não tem bordo esquerdo (código -1 ou -2) !!!\r\n"
                  "Redifinir Identificadores da Plataforma !!!\r\n\r\nSeções Tipo Recusadas:\r\n"
                  "Erro no arquivo de seção tipo \"" +
                  PathOf("Tipolar/LONGA.tpo") +
                  "\", linha 5: o campo das colunas 3 a 17 continua além da coluna 17 (\"-3.50000000000000000...\"): "
                  "o campo tem 15 caracteres");
    EXPECT_TRUE(p.ProjetoSalvo);
    EXPECT_EQ(p.templateState.ElementosSecaoTipo[0].CodeAt(0), -2);  // BOA, read last
}

// A record line: the key, then texts at their file columns (in column order).
std::string Record(std::string line, std::initializer_list<std::pair<size_t, std::string>> fields) {
    for (const auto& [column, text] : fields) {
        line.resize(column - 1, ' ');
        line += text;
    }
    return line;
}

// Coordinates, elevations, progressivas and borehole offsets beyond 1e9 m would
// carry the alignment, profile and volumes off any survey: refused at their line.
TEST_F(DamagedFiles, CoordinatesBeyondThePhysicalRangeAreRefused) {
    const std::string saved = ReadFileBytes(Path());
    const std::string line = "na linha " + std::to_string(DecodeLines(saved).size() + 1) + ": o valor ";
    const struct {
        std::string record;
        std::string value;
    } cases[] = {
        {Record("PIHS ", {{6, "PI-1"}, {22, "1e308"}, {38, "5000"}}), "1e308"},
        {Record("PIHS ", {{6, "PI-1"}, {22, "7000"}, {38, "-1000000000"}}), "-1000000000"},
        {Record("PIHS ", {{6, "PI-1"}, {22, "7000"}, {38, "5000"}, {54, "2e9"}}), "2e9"},
        {Record("ESTF ", {{6, "3+5"}, {22, "1000000000"}}), "1000000000"},
        {Record("ESTC ", {{6, "3"}, {38, "60.000"}, {54, "1000000000.0001"}}), "1000000000.0001"},
        {Record("ESTC ", {{6, "3"}, {38, "60.000"}, {102, "-3e12"}}), "-3e12"},
        {Record("PIVS ", {{6, "PIV-1"}, {22, "1e10"}, {38, "850"}}), "1e10"},
        {Record("PIVS ", {{6, "PIV-1"}, {22, "0"}, {38, "-1E9"}}), "-1E9"},
        {Record("CVEG ", {{6, "7000"}, {22, "1e300"}}), "1e300"},
        {Record("GEOLO", {{6, "1"}, {21, "0.2"}, {81, "-1e9"}}), "-1e9"},
    };
    for (const auto& c : cases) {
        WriteFileAtomically(Path(), saved + c.record + "\r\n");
        SCOPED_TRACE(c.record);
        ExpectRefused(line + c.value + " está fora do intervalo aceito (menos de 1e9 m em valor absoluto)");
    }

    // Just within the range, and values not given, open as they are.
    WriteFileAtomically(Path(), saved + Record("PIHS ", {{6, "PI-1"}, {22, "999999999.999"}, {38, Stars(15)}}) +
                                    "\r\n" + Record("CVEG ", {{6, "-999999999.9999"}, {22, "0"}}) + "\r\n");
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, Path()));
    const int pih = p.pihgrid.RowCount() - 1, vertex = p.veggrid.RowCount() - 1;  // the lines added last
    EXPECT_EQ(p.pihgrid.Cell(pih::kNorte, pih), "999999999.999");
    EXPECT_EQ(p.pihgrid.Cell(pih::kEste, pih), Stars(15));
    EXPECT_EQ(p.veggrid.Cell(veg::kNorte, vertex), "-999999999.9999");
}

// Values that are no numbers ("nan", "inf", any text) where the writer puts numbers,
// and settings beyond their bounds (swell factors, section widths, the vehicle), are
// refused at their line: they would abort the stationing later, or give volumes of
// 1e311, or make no station cross the ground.
TEST_F(DamagedFiles, NoNumbersAndSettingsBeyondTheirBoundsAreRefused) {
    const std::string saved = ReadFileBytes(Path());
    const std::string line = "na linha " + std::to_string(DecodeLines(saved).size() + 1) + ": ";
    const std::string noNumber = "\" não é um número";
    const struct {
        std::string record;
        std::string message;
    } cases[] = {
        {Record("PIHS ", {{6, "PI-1"}, {22, "nan"}, {38, "5000"}}), "o valor \"nan" + noNumber},
        {Record("PIHS ", {{6, "PI-1"}, {22, "7000"}, {38, "inf"}}), "o valor \"inf" + noNumber},
        {Record("PIVS ", {{6, "PIV-1"}, {22, "nan"}, {38, "850"}}), "o valor \"nan" + noNumber},
        {Record("PIVS ", {{6, "PIV-1"}, {22, "0"}, {38, "-inf"}}), "o valor \"-inf" + noNumber},
        {Record("ESTC ", {{6, "3"}, {38, "nan"}}), "o valor \"nan" + noNumber},
        {Record("ESTC ", {{6, "3"}, {38, "60.000"}, {292, "infinity"}}), "o valor \"infinity" + noNumber},
        {Record("ESTF ", {{6, "3+5"}, {22, "inf"}}), "o valor \"inf" + noNumber},
        {Record("SELEV", {{6, "Circular"}, {37, "nan"}}), "o valor \"nan" + noNumber},
        {Record("ELEVA", {{6, "3"}, {38, "60"}, {54, "inf"}}), "o valor \"inf" + noNumber},
        {Record("LARGU", {{6, "3"}, {68, "60"}, {84, "abc"}}), "o valor \"abc" + noNumber},
        {Record("GEOLO", {{6, "1"}, {21, "nan"}}), "o valor \"nan" + noNumber},
        {Record("TANGE", {{6, "1e300     "}}), "o valor 1e300 está fora do intervalo aceito"},
        {Record("SET2 ", {{6, "-2147483649"}, {22, "20"}}),
         "Largura da Seção à Direita: o valor -2147483649 está fora do intervalo aceito (de 0.01 a 1000 m)"},
        {Record("SET2 ", {{6, "20"}, {22, "nan"}}), "Largura da Seção à Esquerda: \"nan" + noNumber},
        {Record("SET2 ", {{6, "20"}, {22, "20"}, {70, "1e308"}}),
         "Fator de Empolamento Geral: o valor 1e308 está fora do intervalo aceito (maior que 0 e até 10)"},
        {Record("SET2 ", {{6, "20"}, {22, "20"}, {70, "-1e308"}}), "Fator de Empolamento Geral: o valor -1e308"},
        {Record("SET2 ", {{6, "20"}, {22, "20"}, {38, "inf"}}), "o valor \"inf" + noNumber},
        {Record("GABAR", {{6, "2"}, {8, "2.6"}, {24, "inf"}}), "Distância entre eixos (E): \"inf" + noNumber},
        {Record("PRET ", {{6, "nan"}, {22, "0"}}), ""},
        // control bytes quoted by name, and the sentence whole after them
        {Record("PIHS ", {{6, "PI-1"},
                          {22, std::string("7420296.7\0"
                                           "5",
                                           11)},
                          {38, "5000"}}),
         "o valor \"7420296.7<NUL>5" + noNumber + "."},
        {Record("PIVS ", {{6, "PIV-1"},
                          {22, "0"},
                          {38,
                           "85\x01"
                           "0"}}),
         "o valor \"85<0x01>0" + noNumber + "."},
    };
    for (const auto& c : cases) {
        WriteFileAtomically(Path(), saved + c.record + "\r\n");
        SCOPED_TRACE(c.record);
        ExpectRefused(line + c.message);
    }
}

// The boreholes (GEOLO lines) come last and have no count of their own: the count on
// the SONDA line before them tells a copy of the example cut at any line end among
// them, or with a borehole too many; a file of an earlier build, without SONDA,
// opens with the boreholes it holds.
TEST_F(DamagedFiles, ExampleBoreholesCutAtALineEndAreRefused) {
    const std::string example = ReadFileBytes(std::string(VIALTRIX_SOURCE_DIR) + "/examples/BR-Exemplo.prj");
    const std::vector<std::string> lines = DecodeLines(example);
    ASSERT_EQ(lines.back().substr(0, 5), "GEOLO");
    const size_t boreholes = 6, firstBorehole = lines.size() - boreholes;
    const auto prefix = [&](size_t lineCount) {
        size_t bytes = 0;
        for (size_t i = 0; i < lineCount; ++i) bytes = example.find('\n', bytes) + 1;
        return example.substr(0, bytes);
    };
    const auto read = [&](const std::string& bytes, TestUi& fresh) {
        WriteFileAtomically(Obra("corte.prj"), bytes);
        Project p;
        p.ArquivoProjeto = Obra("corte.prj");
        const bool opened = ReadProjectFile(p, fresh);
        return std::make_pair(opened, p.sgnivelgeo.RowCount() - 1);
    };
    for (size_t kept = 0; kept < boreholes; ++kept) {
        TestUi fresh;
        const size_t lineCount = firstBorehole + kept;
        EXPECT_FALSE(read(prefix(lineCount), fresh).first) << kept;
        const auto errors = ReadingErrors(fresh);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find("na linha " + std::to_string(lineCount) + ": o arquivo termina depois de " +
                                      std::to_string(kept) + " das 6 sondagens (incompleto)"),
                  std::string::npos)
            << errors[0].text;
    }
    TestUi extra;
    EXPECT_FALSE(read(example + lines.back() + "\r\n", extra).first);
    ASSERT_EQ(ReadingErrors(extra).size(), 1u);
    EXPECT_NE(ReadingErrors(extra)[0].text.find("o arquivo traz 7 linhas GEOLO para as 6 sondagens"),
              std::string::npos);

    std::string earlier = example;
    earlier.erase(earlier.find("SONDA6\r\n"), 8);
    TestUi fresh;
    const auto [opened, rows] = read(earlier, fresh);
    EXPECT_TRUE(opened);
    EXPECT_EQ(rows, 6);
}

// The section files are read while the project file is, but the fault reported is
// still the first in reading order: the project file's before a section file's, and
// within a section file the first damaged line, whatever the names of the sections.
TEST_F(DamagedFiles, TheFirstFaultInReadingOrderIsReported) {
    // Sections of rows 1..3 at lines 6, 10 and 14, points at 7-9, 11-13 and 15-17.
    const auto writeSections = [&](const std::string& secondLabel, int damagedLine,
                                   const std::string& damaged = "@ -10 8x50 0 0") {
        std::vector<TSecao> sections(4);
        for (int r = 1; r <= 3; ++r) sections[static_cast<size_t>(r)] = Ground(std::to_string(r - 1), 3);
        sections[2].Nome = secondLabel;
        std::vector<std::string> lines = DecodeLines(FormatSectionFile(sections, kSectionSurfaces[0], 4, "x"));
        lines[static_cast<size_t>(damagedLine - 1)] = damaged;
        std::string bytes;
        for (const std::string& line : lines) bytes += line + "\r\n";
        WriteFileAtomically(Path("-Primitivo.scc"), bytes);
    };
    const std::string scc = "O arquivo " + Path("-Primitivo.scc") + " está danificado na linha ";
    writeSections("9", 17);  // a section of another name is read by position: the damaged value is the fault
    ExpectRefused(scc + "17: ");
    writeSections("9", 7);
    ExpectRefused(scc + "7: ");
    writeSections("1", 7);
    ExpectRefused(scc + "7: ");
    writeSections("1", 7,
                  std::string("@ -10 8\0"
                              "50 0 0",
                              14));  // a NUL byte is quoted by name
    ExpectRefused(scc + "7: '-10 8<NUL>50 0 0' não é um valor numérico válido.");

    const std::string saved = ReadFileBytes(Path());
    writeSections("9", 17);
    WriteFileAtomically(Path(), saved + Record("PIHS ", {{6, "PI-1"}, {22, "1e308"}}) + "\r\n");
    ExpectRefused("O arquivo " + Path() + " está danificado na linha " + std::to_string(DecodeLines(saved).size() + 1) +
                  ": o valor 1e308");
}

TEST_F(DamagedFiles, ProjectFileWithoutItsLastEquationIsRefused) {
    std::string saved = ReadFileBytes(Path());
    const size_t igual = saved.find("IGUAL");
    WriteFileAtomically(Path(), saved.substr(0, igual));
    ExpectRefused("a linha ESTIG indica 1 igualdades, mais do que as linhas que a seguem");
}

// The project file is the master: sections a file lacks are only reported.
TEST_F(DamagedFiles, MissingEmptyOrShortSectionFilesOpenAndSayHowManyStationsLackSections) {
    const std::string scc = ReadFileBytes(Path("-Primitivo.scc"));
    const struct {
        std::string bytes;  // "" for no file
        bool remove;
        std::string note;
    } cases[] = {
        {"", true, " não existe: 3 estaca(s) sem seção."},
        {"", false, " está vazio: 3 estaca(s) sem seção."},
        {scc.substr(0, scc.find("#*SECAO 1")), false, " traz 1 seção(ões) para 3 estacas: 2 estaca(s) sem seção."},
    };
    for (const auto& c : cases) {
        if (c.remove)
            fs::remove(Path("-Primitivo.scc"));
        else
            WriteFileAtomically(Path("-Primitivo.scc"), c.bytes);
        Project p;
        TestUi fresh;
        ASSERT_TRUE(OpenProject(p, fresh, Path())) << c.note;
        ASSERT_EQ(fresh.Log().LineCount(), 1) << c.note;
        EXPECT_EQ(fresh.Log().Lines()[0], "Aviso -> O arquivo de seções " + Path("-Primitivo.scc") + c.note);
        EXPECT_TRUE(ReadingErrors(fresh).empty());
        EXPECT_EQ(p.estgrid.RowCount(), 4);
    }
}

// The example project file cut at a line end after every 5 % of its lines.
class ExampleCut : public ProjectFolderTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExampleCut, IsRefused) {
    const std::string example = ReadFileBytes(std::string(VIALTRIX_SOURCE_DIR) + "/examples/BR-Exemplo.prj");
    const size_t keep = DecodeLines(example).size() * static_cast<size_t>(GetParam()) / 100;
    size_t bytes = 0;
    for (size_t i = 0; i < keep; ++i) bytes = example.find('\n', bytes) + 1;
    WriteFileAtomically(Obra("corte.prj"), example.substr(0, bytes));
    Project p;
    p.ArquivoProjeto = Obra("corte.prj");
    EXPECT_FALSE(ReadProjectFile(p, ui));
    const auto errors = ReadingErrors(ui);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("está danificado na linha " + std::to_string(keep) + ": o arquivo termina"),
              std::string::npos)
        << errors[0].text;
    EXPECT_EQ(p.estgrid.RowCount(), Project().estgrid.RowCount());
}

INSTANTIATE_TEST_SUITE_P(EveryFivePercent, ExampleCut, ::testing::Range(5, 100, 5));

// Values that are not numbers never reach a file: its reader would refuse it. A
// tangent takes no length; a section is written as no section under its label.
TEST_F(DamagedFiles, NonFiniteValuesAreWrittenAsNoLengthAndNoSection) {
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, Path()));
    p.TangentesPIH = {12.5L, std::nanl(""), INFINITY};
    p.SecoesPrimitivo[2].Cotas[2] = std::nanl("");
    p.SecoesPrimitivo[3].CotaMaxima = -INFINITY;
    ASSERT_TRUE(WriteProjectFile(p, ui));
    Project back;
    ASSERT_TRUE(OpenProject(back, ui, Path()));
    EXPECT_EQ(back.TangentesPIH, (std::vector<long double>{12.5L, 0, 0}));
    EXPECT_EQ(back.SecoesPrimitivo[1].NumPontos, 3);
    for (size_t r : {2u, 3u}) {
        EXPECT_EQ(back.SecoesPrimitivo[r].NumPontos, -1) << r;
        EXPECT_EQ(back.SecoesPrimitivo[r].Nome, std::to_string(r - 1));
    }
}

// ---- saving on a full disk ----

// The process may write files of at most `bytes` bytes while it lives; a larger
// write fails as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, old_handler_);
    }

private:
    rlimit old_{};
    sighandler_t old_handler_;
};

// A project whose section files are far larger than its project file.
void AddLargeSections(Project& p) {
    p.estgrid.SetRowCount(401);
    for (int r = 1; r <= 400; ++r) p.estgrid.SetCell(est::kLabel, r, std::to_string(r - 1));
    SizeSectionArray(p.SecoesPrimitivo, 401);
    for (int r = 1; r <= 400; ++r) p.SecoesPrimitivo[static_cast<size_t>(r)] = Ground(std::to_string(r - 1), 40);
}

TEST_F(DamagedFiles, SaveOnAFullDiskLeavesTheOldFilesWholeAndNoTemporary) {
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, Path()));
    AddLargeSections(p);
    const auto before = FolderBytes(root / "obras");
    const std::string projectFile = FormatProjectFile(p);
    TestUi fresh;
    {
        const FileSizeLimit limit(projectFile.size() + 1000);  // the project file fits, its ground sections do not
        EXPECT_FALSE(WriteProjectFile(p, fresh));
    }
    ASSERT_EQ(fresh.errors.size(), 1u);
    EXPECT_EQ(fresh.errors[0].caption, "Erro ao Salvar Projeto");
    EXPECT_NE(fresh.errors[0].text.find("-Primitivo.scc"), std::string::npos) << fresh.errors[0].text;
    EXPECT_EQ(FolderBytes(root / "obras"), before);  // no temporary left either

    // "Salvar Como" to a new name leaves nothing of the new name behind.
    fresh.fileChoices.push_back(Obra("nova.prj"));
    {
        const FileSizeLimit limit(projectFile.size() + 1000);
        EXPECT_FALSE(SalvarComo(p, fresh));
    }
    EXPECT_EQ(FolderBytes(root / "obras"), before);
    EXPECT_EQ(p.ArquivoProjeto, Path());
    EXPECT_TRUE(WriteProjectFile(p, fresh));  // with room again, the save goes through
}

TEST(OutOfMemory, ReadsAsAClearMessage) {
    TestUi ui;
    EXPECT_FALSE(RunCommand(ui, [] { throw std::bad_alloc(); }));
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].text, "Memória insuficiente para concluir o comando.");
}

}  // namespace
}  // namespace vialtrix
