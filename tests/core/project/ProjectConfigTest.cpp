/*
 * Pins down the fixed-column text file that holds a project's configuration, and the open, save
 * and default commands built on it. KnownState() and KnownStateFile() are the two sides of one
 * example and have to change together. Tests on files work in the fixture's folder, where ui
 * supplies the scripted answers and file choices and collects the questions and errors.
 * labelconfiguracao carries the path of the current file from one command to the next, so the
 * command tests check it as well as the bytes. The last test instead compares the writer's output
 * with a data file in the source tree.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/common/FileIO.h"
#include "core/common/TestUi.h"
#include "core/project/DesignCriteria.h"
#include "core/project/ProjectConfig.h"
#include "support/ProjectFolderTest.h"

using namespace vialtrix;
namespace fs = std::filesystem;

namespace {

std::string Blanks(size_t n) { return std::string(n, ' '); }
// A vehicle size or swell factor left empty stands in the file as a field full of asterisks.
std::string Stars(size_t n) { return std::string(n, '*'); }

// A program folder of its own for each test.
using ProjectConfigFile = test::ProjectFolderTest;

// A state that touches every column: a non-ASCII folder (one byte each in the
// file), an empty swell factor, a user vehicle left empty.
Settings KnownState() {
    Settings s;
    s.Edit15 = "terreno.mdt";
    s.esectipo = "C:\\Seções";
    s.Edit31 = "7.5";
    s.Edit32 = "";
    s.groupclasse = 5;
    s.grouprelevo = 2;
    // The flags from here to checkcompminimocv fill the PROCE line in this order. The first nine,
    // 101101011, take columns 6 to 14; nmdt and those after it, 0101101, take columns 16 to 22.
    s.estbox = true;
    s.Greidebox = false;
    s.projbox = true;
    s.volbox = true;
    s.autobox = false;
    s.checkelevacao = true;
    s.checklargura = false;
    s.checkperfgeo = true;
    s.cbinter = true;
    s.nmdt = false;
    s.redperfil = true;
    s.checkextenc = false;
    s.checkraiominimo = true;
    s.checkcomptransicao = true;
    s.checkrampamaxima = false;
    s.checkcompminimocv = true;
    s.radiogabarito = 2;
    s.editlargurafisica = "";
    s.editdistanciaeixo = "";
    s.editbalancodireito = "";
    s.cbvsarg = true;
    s.nccv = false;
    s.checkvolumeinclinado = true;
    // Factors are written with three decimals, so "1.3" becomes "1.300" and "2" becomes "2.000" in
    // the expected file.
    s.fatempolcv = "1.3";
    s.fatempol1c = "";
    s.fatempol2c = "1.25";
    s.fatempol3c = "2";
    return s;
}

// The file of KnownState() written out column by column.
std::string KnownStateFile() {
    // The two texts of GERAL are 150 wide: "terreno.mdt" has 11 characters and 139 blanks, the
    // folder 9 bytes and 141 blanks. An empty section width is left blank, unlike the empty
    // vehicle and swell fields. The literal is split after \xF5 because the "e" that follows is a
    // hex digit and would be taken into the escape. Column 15 of PROCE is a constant "0" between
    // the two groups of flags.
    return "Vers\xE3o 3\r\n"
           "GERAL" +
           ("terreno.mdt" + Blanks(139)) +
           ("C:\\Se\xE7\xF5"
            "es" +
            Blanks(141)) +
           ("7.5" + Blanks(12)) + Blanks(15) + "\r\n" +
           "DADOS52\r\n"
           "PROCE101101011"
           "0"
           "0101101\r\n"
           "SUPER2" +
           Stars(15) + Stars(15) + Stars(15) + "\r\n" + "VOLUM101" + ("1.300" + Blanks(5)) + Stars(10) +
           ("1.250" + Blanks(5)) + ("2.000" + Blanks(5)) + "\r\n";
}

TEST_F(ProjectConfigFile, WritesTheLayoutByteForByteAndReadsItBackToTheSameBytes) {
    Project p;
    p.settings = KnownState();
    const std::string path = PathOf("known.cfp");
    ASSERT_TRUE(WriteProjectConfig(p, path, ui));
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes, KnownStateFile());
    EXPECT_EQ(p.settings.labelconfiguracao, path);

    // A fresh project with the same terrain model (which the file does not set).
    Project fresh;
    fresh.settings.Edit15 = "terreno.mdt";
    ASSERT_TRUE(ReadProjectConfig(fresh, path, ui));
    EXPECT_EQ(fresh.settings.Edit15, "terreno.mdt");
    EXPECT_EQ(fresh.settings.esectipo, "C:\\Seções");
    // The asterisks are read back as the text itself, not as an empty value. Writing them again
    // gives the same field, which the byte comparison below relies on.
    EXPECT_EQ(fresh.settings.editlargurafisica, Stars(15));
    EXPECT_EQ(fresh.settings.fatempol1c, Stars(10));
    EXPECT_EQ(fresh.settings.fatempol3c, "2.000");
    EXPECT_EQ(FormatProjectConfig(fresh.settings), bytes);
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(ProjectConfigFile, LineLengthsFollowTheLayout) {
    const std::string bytes = FormatProjectConfig(Settings{});
    std::vector<size_t> lengths;
    // Only lines closed by CR LF are counted, so a last line without its end would be missing from
    // the list.
    for (size_t from = 0, end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2)
        lengths.push_back(end - from);
    // The sums are 335 = 5 + 150 + 150 + 15 + 15, 7 = 5 + 2, 22 = 5 + 17, 51 = 5 + 1 + 3 * 15 and
    // 48 = 5 + 3 + 4 * 10. The title line has 8 bytes because its accented letter takes one byte
    // in the file.
    EXPECT_EQ(lengths, (std::vector<size_t>{8, 335, 7, 22, 51, 48}));
}

TEST_F(ProjectConfigFile, ReadsAHandWrittenFileByItsColumns) {
    // LF line ends, an unknown line, a PROCE line with a letter in column 6 and
    // "1" in the unread column 15, short GERAL and VOLUM lines.
    const std::string path =
        Write("hand.cfp",
              "Vers\xE3o 3\n"
              "COMENTARIO qualquer\n"
              "GERAL" +
                  Blanks(150) + "  D:\\tipos" + Blanks(140) + "   12.5" + Blanks(8) + "9\n" +
                  "DADOS31\n"
                  "PROCEx1111111110000001\n"
                  "SUPER0" +
                  ("  3.000" + Blanks(8)) + (" 7.000" + Blanks(9)) + " 1.500\n" + "VOLUM011 1.100\n");
    Project p;
    ASSERT_TRUE(ReadProjectConfig(p, path, ui)) << (ui.errors.empty() ? "" : ui.errors[0].text);
    const Settings& s = p.settings;
    EXPECT_EQ(s.esectipo, "D:\\tipos");
    EXPECT_EQ(s.Edit31, "12.5");
    EXPECT_EQ(s.Edit32, "9");
    EXPECT_EQ(s.groupclasse, 3);
    EXPECT_EQ(s.grouprelevo, 1);
    // The "x" in column 6 is not refused, it reads as unticked. Digits for class, relief and
    // vehicle are stricter, see RefusedFilesChangeNothing.
    EXPECT_FALSE(s.estbox);
    EXPECT_TRUE(s.Greidebox);
    EXPECT_TRUE(s.cbinter);
    EXPECT_FALSE(s.nmdt);  // column 16; column 15's "1" is not read
    EXPECT_FALSE(s.redperfil);
    EXPECT_TRUE(s.checkcompminimocv);
    EXPECT_EQ(s.radiogabarito, 0);
    EXPECT_EQ(s.editlargurafisica, "3.000");
    EXPECT_EQ(s.editdistanciaeixo, "7.000");
    EXPECT_EQ(s.editbalancodireito, "1.500");
    EXPECT_FALSE(s.cbvsarg);
    EXPECT_TRUE(s.nccv);
    EXPECT_TRUE(s.checkvolumeinclinado);
    EXPECT_EQ(s.fatempolcv, "1.100");
    // The VOLUM line ends after its first factor, and a field beyond the end of the line reads as
    // empty.
    EXPECT_EQ(s.fatempol1c, "");
    // The criteria follow the class and relief read.
    EXPECT_EQ(s.editvelocdiret, "60.00");
    EXPECT_EQ(s.editlarguratotaldapistapadrao, "6.60");
    EXPECT_EQ(s.labelconfiguracao, path);
    EXPECT_FALSE(p.ProjetoSalvo);  // the template folder and the class changed
}

TEST_F(ProjectConfigFile, StoredVehicleOverwritesThePresetOfItsItem) {
    for (int item : {0, 1, 2}) {
        Project p;
        // Items 1 and 2 start from 0, and item 0 starts from 2. A change of item brings in that
        // vehicle's preset sizes, so the sizes stored in the file have to be applied after it or
        // they would be lost.
        p.settings.radiogabarito = item == 0 ? 2 : 0;  // so that reading changes the item
        const std::string path =
            Write("vehicle.cfp", "Vers\xE3o 3\r\nSUPER" + std::to_string(item) + "2.800          " + "8.500          " +
                                     "0.900          \r\nVOLUM000\r\n");
        ASSERT_TRUE(ReadProjectConfig(p, path, ui));
        EXPECT_EQ(p.settings.radiogabarito, item);
        EXPECT_EQ(p.settings.editlargurafisica, "2.800") << item;
        EXPECT_EQ(p.settings.editdistanciaeixo, "8.500") << item;
        EXPECT_EQ(p.settings.editbalancodireito, "0.900") << item;
    }
}

TEST_F(ProjectConfigFile, UnchangedValuesRunNoHandler) {
    Project p;
    // Brings the criteria in line with the class and relief first, so that the file written next
    // holds the very values the project has.
    ApplyDesignCriteria(p.settings, p.settings.groupclasse, p.settings.grouprelevo);
    WriteProjectConfig(p, PathOf("same.cfp"), ui);
    // Set by hand after the write, so the check below depends on the reading alone.
    p.ProjetoSalvo = true;
    ASSERT_TRUE(ReadProjectConfig(p, PathOf("same.cfp"), ui));
    EXPECT_TRUE(p.ProjetoSalvo);
}

// The text may have at most 15 characters: the subtraction is unsigned and would wrap to a huge
// count for a longer one.
std::string Pad15(const std::string& text) { return text + Blanks(15 - text.size()); }
// A GERAL line with these section widths, and a VOLUM line (the file's last) with
// these general and first-category swell factors.
std::string Geral(const std::string& right, const std::string& left) {
    // The 300 blanks stand for the two 150-wide texts. The right width therefore starts in column
    // 306 and the left one in column 321, the columns named in the refusal messages.
    return "GERAL" + Blanks(300) + Pad15(right) + Pad15(left) + "\r\n";
}
std::string Volum(const std::string& general, const std::string& first) {
    // Three flags fill columns 6 to 8, which puts the general factor in column 9 and the
    // first-category one in column 19. Both texts may have at most 10 characters, and the last two
    // factors are left as asterisks.
    return "VOLUM000" + (general + Blanks(10 - general.size())) + (first + Blanks(10 - first.size())) + Stars(20) +
           "\r\n";
}

// The ranges' ends are taken: widths up to 1000 m, factors up to 10, a vehicle from 0 m.
TEST_F(ProjectConfigFile, ValuesAtTheEndsOfTheirRangesAreRead) {
    Project p;
    // The file has no DADOS or PROCE line and is still accepted.
    const std::string path = Write("ends.cfp", "Vers\xE3o 3\r\n" + Geral("1000", "0.01") + "SUPER2" + Pad15("0") +
                                                   Pad15("50") + Pad15("0") + "\r\n" + Volum("10", "0.001"));
    ASSERT_TRUE(ReadProjectConfig(p, path, ui)) << (ui.errors.empty() ? "" : ui.errors[0].text);
    // Values come back as typed, "1000" and not "1000.00"; decimals are added when writing.
    EXPECT_EQ(p.settings.Edit31, "1000");
    EXPECT_EQ(p.settings.Edit32, "0.01");
    EXPECT_EQ(p.settings.editdistanciaeixo, "50");
    EXPECT_EQ(p.settings.fatempolcv, "10");
    EXPECT_EQ(p.settings.fatempol1c, "0.001");
}

TEST_F(ProjectConfigFile, RefusedFilesChangeNothing) {
    const std::string good = "Vers\xE3o 3\r\nPROCE00000000000000000\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        const char* expectedInMessage;
    };
    // Expected columns count from 1: the second vehicle size starts in 5 + 1 + 15 + 1 = 22. The
    // text with a NUL is built with its length, 3, because a plain C string would end at the NUL;
    // its literal is split so that the last "0" does not join the escape.
    const Case cases[] = {
        {"letter-class.cfp", good + "DADOSx2\r\n", "coluna 6"},
        {"blank-relief.cfp", good + "DADOS3 \r\n", "coluna 7"},
        {"short-dados.cfp", good + "DADOS3\r\n", "coluna 7"},
        {"sign-vehicle.cfp", good + "SUPER-" + Stars(45) + "\r\n", "coluna 6"},
        {"old-version.cfp", "Vers\xE3o 2\r\nDADOS11\r\n", "Versão 3"},
        // Cut short: at a line end before VOLUM, or within the VOLUM line.
        {"cut-before-volum.cfp", good + "DADOS11\r\nSUPER0\r\n",
         "Linha 4: o arquivo termina antes do fim da linha VOLUM"},
        {"cut-within-volum.cfp", good + "DADOS11\r\nVOLUM01", "Linha 4: o arquivo termina"},
        {"empty.cfp", "", "Versão 3"},
        // Numbers that are not finite or lie beyond their setting's range (see Geral()).
        {"swell-huge.cfp", good + Volum("1e308", "1.3"),
         "coluna 9: Fator de Empolamento Geral: o valor 1e308 está fora do intervalo aceito (maior que 0 e até 10)"},
        {"swell-negative.cfp", good + Volum("1.3", "-1e308"), "coluna 19: Fator de Empolamento da 1ª Categoria"},
        {"swell-zero.cfp", good + Volum("1.3", "0"), "coluna 19: Fator de Empolamento da 1ª Categoria"},
        {"swell-nan.cfp", good + Volum("nan", "1.3"), "coluna 9: Fator de Empolamento Geral: \"nan\" não é um número"},
        {"width-negative.cfp", good + Geral("-2147483649", "20"),
         "coluna 306: Largura da Seção à Direita: o valor -2147483649 está fora do intervalo aceito (de 0.01 a 1000 "
         "m)"},
        {"width-zero.cfp", good + Geral("20", "0"), "coluna 321: Largura da Seção à Esquerda"},
        {"width-inf.cfp", good + Geral("20", "inf"),
         "coluna 321: Largura da Seção à Esquerda: \"inf\" não é um número"},
        {"width-nul.cfp", good + Geral("20", std::string("2\0" "0", 3)),
         "coluna 321: Largura da Seção à Esquerda: \"2<NUL>0\" não é um número.\nA configuração"},
        {"vehicle-huge.cfp", good + "SUPER2" + Pad15("2.6") + Pad15("1e308") + Pad15("1.2") + "\r\n",
         "coluna 22: Distância entre eixos (E): o valor 1e308 está fora do intervalo aceito (de 0 a 50 m)"},
    };
    for (const Case& c : cases) {
        Project p;
        p.settings.labelconfiguracao = "anterior.cfp";
        const Settings before = p.settings;
        // The cases share one ui, so the errors of the case before have to go for the count of one
        // to hold.
        ui.errors.clear();
        EXPECT_FALSE(ReadProjectConfig(p, Write(c.name, c.bytes), ui)) << c.name;
        // Compares the settings as a whole, which includes labelconfiguracao: a refused file does
        // not become the current one.
        EXPECT_TRUE(p.settings == before) << c.name;
        EXPECT_TRUE(p.ProjetoSalvo) << c.name;
        ASSERT_EQ(ui.errors.size(), 1u) << c.name;
        EXPECT_NE(ui.errors[0].text.find(c.expectedInMessage), std::string::npos) << ui.errors[0].text;
        EXPECT_NE(ui.errors[0].text.find("não foi alterada"), std::string::npos) << c.name;
    }
    Project p;
    const Settings before = p.settings;
    EXPECT_FALSE(ReadProjectConfig(p, PathOf("missing.cfp"), ui));
    EXPECT_TRUE(p.settings == before);
}

TEST_F(ProjectConfigFile, WriteFailureKeepsTheCurrentFile) {
    Project p;
    p.settings.labelconfiguracao = "anterior.cfp";
    EXPECT_FALSE(WriteProjectConfig(p, PathOf("no-such-folder/x.cfp"), ui));
    // The path becomes current only once the file is written, so after a failure the next save
    // still goes to the earlier file.
    EXPECT_EQ(p.settings.labelconfiguracao, "anterior.cfp");
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "ERRO");
}

TEST_F(ProjectConfigFile, OpenCommandReadsTheChosenFile) {
    Project p;
    p.settings.groupclasse = 4;
    WriteProjectConfig(p, PathOf("a.cfp"), ui);
    Project q;
    // Each call to open takes the next choice in order; nullopt stands for a cancelled dialog.
    ui.fileChoices = {std::nullopt, std::string("   "), PathOf("a.cfp")};
    OpenProjectConfig(q, ui);  // cancelled
    OpenProjectConfig(q, ui);  // blank name
    EXPECT_EQ(q.settings.groupclasse, 0);
    OpenProjectConfig(q, ui);
    EXPECT_EQ(q.settings.groupclasse, 4);
    EXPECT_EQ(q.settings.labelconfiguracao, PathOf("a.cfp"));
}

TEST_F(ProjectConfigFile, SaveDialogAddsTheExtensionOnce) {
    struct Case {
        std::string typed;
        std::string written;
    };
    // The typed name is trimmed, and the extension is recognised in either case, so
    // "MAIUSCULA.CFP" is left as it is.
    const Case cases[] = {
        {"  " + PathOf("nova") + " ", PathOf("nova.cfp")},
        {PathOf("pronta.cfp"), PathOf("pronta.cfp")},
        {PathOf("MAIUSCULA.CFP"), PathOf("MAIUSCULA.CFP")},
    };
    for (const Case& c : cases) {
        Project p;
        ui.fileChoices = {c.typed};
        SaveProjectConfig(p, ui);
        EXPECT_TRUE(FileExists(c.written)) << c.written;
        EXPECT_FALSE(FileExists(c.written + ".cfp")) << c.written;
        EXPECT_EQ(p.settings.labelconfiguracao, c.written);
    }
    Project p;
    ui.fileChoices = {std::string(" ")};
    SaveProjectConfig(p, ui);
    // Nothing clears ui.errors in this test, so a count of one also shows that the three saves
    // above reported no error.
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "ERRO");
    EXPECT_EQ(ui.errors[0].text, "Nome de Arquivo inválido.");
}

TEST_F(ProjectConfigFile, SaveWritesTheCurrentFileWithoutADialog) {
    Project p;
    p.settings.labelconfiguracao = PathOf("atual.cfp");
    p.settings.fatempolcv = "1.45";
    SaveProjectConfig(p, ui);
    // The text searched for spans the three flags, 010, and the factor right after them in column
    // 9, written as 1.450.
    EXPECT_NE(ReadFileBytes(PathOf("atual.cfp")).find("VOLUM0101.450"), std::string::npos);
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(ProjectConfigFile, SaveAfterStartUpAsksBeforeReplacingTheDefault) {
    Project shipped;
    // The test's program folder needs a default file before one can be loaded as at start-up.
    UseProjectConfigAsDefault(shipped, ui);
    const std::string defaultPath = DefaultProjectConfigPath();
    const std::string original = ReadFileBytes(defaultPath);

    Project p;
    LoadDefaultProjectConfig(p, ui);
    ASSERT_EQ(p.settings.labelconfiguracao, defaultPath);
    // Makes the settings differ from the default file, so that a write to it would show in its
    // bytes.
    p.settings.groupclasse = 3;

    ui.answers = {Answer::Cancel};
    SaveProjectConfig(p, ui);
    EXPECT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ReadFileBytes(defaultPath), original);

    ui.answers = {Answer::No};
    // Answering No leads on to the file dialog, and the chosen name gets its extension there.
    ui.fileChoices = {PathOf("outra")};
    SaveProjectConfig(p, ui);
    EXPECT_EQ(ReadFileBytes(defaultPath), original);
    EXPECT_TRUE(FileExists(PathOf("outra.cfp")));
    EXPECT_EQ(p.settings.labelconfiguracao, PathOf("outra.cfp"));

    // The save above made outra.cfp current. Pointing back at the default brings the question up
    // again, this time answered with Yes.
    p.settings.labelconfiguracao = defaultPath;
    ui.answers = {Answer::Yes};
    SaveProjectConfig(p, ui);
    EXPECT_NE(ReadFileBytes(defaultPath), original);
}

TEST_F(ProjectConfigFile, UseAsDefaultWritesTheDefaultAndMakesItCurrent) {
    Project p;
    p.settings.groupclasse = 2;
    UseProjectConfigAsDefault(p, ui);
    EXPECT_EQ(p.settings.labelconfiguracao, DefaultProjectConfigPath());
    Project q;
    LoadDefaultProjectConfig(q, ui);
    EXPECT_EQ(q.settings.groupclasse, 2);
}

// The shipped default is our writer's output for the settings at first showing.
// VIALTRIX_WRITE_DATA=1 rewrites it.
TEST(ShippedProjectConfig, IsTheWritersOutputForTheStartUpSettings) {
    Settings s;
    ApplyDesignCriteria(s, s.groupclasse, s.grouprelevo);
    ApplyVehiclePreset(s);
    const std::string expected = FormatProjectConfig(s);
    const std::string path = std::string(VIALTRIX_SOURCE_DIR) + "/data/Configuração Projeto Padrão.cfp";
    // Only the exact value "1" triggers the write. It comes before the comparison, so a run that
    // rewrites the file then compares against the new bytes.
    if (const char* w = std::getenv("VIALTRIX_WRITE_DATA"); w && std::string(w) == "1")
        WriteFileAtomically(path, expected);
    EXPECT_EQ(ReadFileBytes(path), expected);
}

}  // namespace
