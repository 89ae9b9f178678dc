/*
 * Pins down the fixed-width text file that keeps the drawing settings. FormatDrawingConfig turns
 * Settings into 58 lines of single-byte text, WriteDrawingConfig and ReadDrawingConfig carry them
 * to and from disk, and SaveDrawingConfig and LoadDrawingConfig choose the path for the menu.
 * Failures are collected in ui.errors, which the tests count and search. The field list from
 * DrawingSettingFields drives the helpers, so a setting added there enters the round trip without
 * a change here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/common/FileIO.h"
#include "core/common/TextCodec.h"
#include "core/project/DrawingConfig.h"
#include "core/project/DrawingSettingFields.h"
#include "core/project/FixedFields.h"
#include "support/ProjectFolderTest.h"

using namespace vialtrix;

namespace {

using DrawingConfigFile = test::ProjectFolderTest;

// Every drawing setting moved off its initial value: texts changed (a colour
// stays within its five columns), flags flipped, radio groups on item 1.
Settings EveryFieldChanged() {
    Settings s;
    // Each entry points to a member of Settings through text, flag or radio; the pointers that are
    // not null tell which kind it is.
    for (const DrawingSettingField& f : DrawingSettingFields()) {
        // The Ç takes two bytes in UTF-8 and one in the file, so a width counted before the
        // conversion would come out wrong.
        if (f.text) s.*f.text = f.width == 5 ? "9" : std::string(f.name) + "Ç";  // fits its width
        if (f.flag) s.*f.flag = !(s.*f.flag);
        if (f.radio) s.*f.radio = 1;
    }
    return s;
}

// Gives the lines as UTF-8 for comparing text. Widths have to be measured on the raw bytes
// instead, since an accented letter is longer here.
std::vector<std::string> FileLines(const Settings& s) { return DecodeLines(FormatDrawingConfig(s)); }

TEST(DrawingConfigFormat, InitialSettingsGiveTheDefaultLines) {
    // Kept in a variable because the views made from it below point into its characters.
    const std::string bytes = FormatDrawingConfig(Settings{});
    const std::vector<std::string_view> lines = fixed::SplitLines(bytes);
    ASSERT_EQ(lines.size(), 58u);
    EXPECT_EQ(bytes.substr(0, 10), "Vers\xE3o 3\r\n");
    EXPECT_EQ(lines[2], "1 1 1 1 1 1 1 1 1 0 0 0 0 0 1 1 1 1 ");  // radio digit 0 at column 25
    EXPECT_EQ(lines[27], "1 0");                                  // no blank after the radio digit
    EXPECT_EQ(lines[1], "20             700            ");
    // Line 44's layer takes one byte per accented letter.
    EXPECT_EQ(lines[43],
              "Se\xE7\xF5"
              "es_na_planimetria         22   ");
    EXPECT_EQ(lines[31], "1 1 0 1 1 1 1 0 0 0 0 0 ");
    EXPECT_EQ(lines[57], "1 1 ");
}

// Each line is as long as its fields together.
TEST(DrawingConfigFormat, LinesHaveTheirFieldWidths) {
    const std::vector<std::pair<int, size_t>> widths{{2, 30},  {3, 36},  {4, 35},  {9, 25},  {10, 50}, {14, 24},
                                                     {23, 65}, {25, 25}, {26, 30}, {27, 50}, {28, 3},  {30, 97},
                                                     {31, 40}, {32, 24}, {40, 30}, {44, 35}, {50, 20}, {58, 4}};
    const std::string bytes = FormatDrawingConfig(EveryFieldChanged());
    const std::vector<std::string_view> lines = fixed::SplitLines(bytes);
    for (auto [line, width] : widths) EXPECT_EQ(lines[static_cast<size_t>(line - 1)].size(), width) << line;
    // These lines have 30 columns for a layer name and five for its colour, 35 together.
    for (int line : {5, 6, 7, 8, 11, 12, 13, 15, 24, 29, 33, 39, 41, 49, 51, 57})
        EXPECT_EQ(lines[static_cast<size_t>(line - 1)].size(), 35u) << line;
}

// What the file does not hold (the profile's topsoil and category layers,
// "Indicar Elevação da Plataforma", the sections in plan, other settings) keeps its value.
Settings WithUnstoredOf(Settings s, const Settings& from) {
    for (const DrawingSettingField& f : DrawingSettingFields()) {
        if (f.line != 0) continue;
        if (f.text) s.*f.text = from.*f.text;
        if (f.flag) s.*f.flag = from.*f.flag;
        if (f.radio) s.*f.radio = from.*f.radio;
    }
    // Copied by hand as a sample of the settings outside the drawing file: the round trip sets it
    // to 250 and expects to find it again.
    s.Edit20 = from.Edit20;
    return s;
}

TEST_F(DrawingConfigFile, SaveThenLoadKeepsEverySetting) {
    for (const Settings& saved : {Settings{}, EveryFieldChanged()}) {
        const std::string path = PathOf("a.cfd");
        ASSERT_TRUE(WriteDrawingConfig(saved, path, ui));
        // Loading starts from the opposite set of values. Starting from the saved ones, a field
        // that the reader skipped would go unnoticed.
        Settings before = saved == Settings{} ? EveryFieldChanged() : Settings{};
        before.Edit20 = "250";
        Settings loaded = before;
        ASSERT_TRUE(ReadDrawingConfig(loaded, path, ui));
        EXPECT_TRUE(loaded == WithUnstoredOf(saved, before));
        EXPECT_EQ(loaded.pplcv, before.pplcv);
        EXPECT_EQ(loaded.d3categ, saved.d3categ);  // column 23 of line 32, after the radio's blank
    }
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(DrawingConfigFile, LongAndStarredTextsAreCutOrBlank) {
    Settings s;
    // A name of 35 letters is cut to the 30 columns of its field, so the colour after it stays in
    // place. A text that starts with an asterisk is written as blanks and comes back empty, and
    // the blanks around 25 are gone after loading.
    s.ppldp = std::string(35, 'L');
    s.ppldg = "*camada";
    s.ppatp = "  25  ";
    const std::string path = PathOf("a.cfd");
    ASSERT_TRUE(WriteDrawingConfig(s, path, ui));
    EXPECT_EQ(FileLines(s)[4].substr(0, 30), std::string(30, ' '));
    Settings loaded;
    ASSERT_TRUE(ReadDrawingConfig(loaded, path, ui));
    EXPECT_EQ(loaded.ppldp, std::string(30, 'L'));
    EXPECT_EQ(loaded.ppldg, "");
    EXPECT_EQ(loaded.ppatp, "25");
}

// A line that ends before a field gives it an empty text, an unticked box, item 0;
// characters after a line's last field are ignored.
TEST_F(DrawingConfigFile, ShortLinesEmptyTheirFields) {
    std::vector<std::string> lines = DecodeLines(FormatDrawingConfig(EveryFieldChanged()));
    lines[1] = "33";
    // Flags stand at columns 1, 3 and 5 here, giving true, false and true; ppdc and the later
    // fields lie beyond the end and come out unticked or 0.
    lines[2] = "1 0 1";
    lines[27] = "";
    lines[57] = "1 1 extra";
    const std::string path = Write("curto.cfd", EncodeLines(lines));
    Settings s;
    ASSERT_TRUE(ReadDrawingConfig(s, path, ui));
    EXPECT_EQ(s.ppatp, "33");
    EXPECT_EQ(s.ppctp, "");
    EXPECT_TRUE(s.ppdp);
    EXPECT_FALSE(s.ppdg);
    EXPECT_TRUE(s.pppiv);
    EXPECT_FALSE(s.ppdc);
    EXPECT_FALSE(s.pp3c);
    EXPECT_EQ(s.rghv, 0);
    EXPECT_FALSE(s.ppdesf);
    EXPECT_EQ(s.rgspacep, 0);
    EXPECT_TRUE(s.destaq);
    // Fields of the untouched lines still load, so a short line does not shift the ones after it.
    EXPECT_EQ(s.Edit40, "9");
}

// firstLine holds the raw bytes wanted in the file, and lineCount says how many lines remain. The
// message is searched for the fragment in says.
struct RefusedFile {
    const char* name;
    std::string firstLine;
    size_t lineCount;
    const char* says;
};

class DrawingConfigRefused : public DrawingConfigFile, public ::testing::WithParamInterface<RefusedFile> {};

// A refused file changes nothing and says why, instead of being ignored in silence.
TEST_P(DrawingConfigRefused, ChangesNothingAndSaysWhy) {
    const RefusedFile& c = GetParam();
    std::vector<std::string> lines = DecodeLines(FormatDrawingConfig(EveryFieldChanged()));
    // EncodeLines converts from UTF-8, so the bytes are converted to it first and reach the file
    // as given. The two UTF-8 bytes of ã in the case Utf8 thus arrive as two separate characters
    // and do not match.
    lines[0] = Cp1252ToUtf8(c.firstLine);
    lines.resize(c.lineCount);
    const std::string path = Write("x.cfd", EncodeLines(lines));
    // Starts from the initial values while the file holds changed ones, so even a partial read
    // would make the comparison fail.
    Settings s;
    EXPECT_FALSE(ReadDrawingConfig(s, path, ui));
    EXPECT_TRUE(s == Settings{});
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_NE(ui.errors[0].text.find(c.says), std::string::npos) << ui.errors[0].text;
    EXPECT_NE(ui.errors[0].text.find("não foi alterada"), std::string::npos);
}

// The first line has to match exactly, including case and trailing blanks. For a file that is too
// short, the message names the last line present: 57 lines lack only the final one and are still
// refused.
INSTANTIATE_TEST_SUITE_P(Cases, DrawingConfigRefused,
                         ::testing::Values(RefusedFile{"NoAccent", "Versao 3", 58, "primeira linha"},
                                           RefusedFile{"OtherVersion", "Vers\xE3o 2", 58, "primeira linha"},
                                           RefusedFile{"TrailingBlank", "Vers\xE3o 3 ", 58, "primeira linha"},
                                           RefusedFile{"LowerCase", "vers\xE3o 3", 58, "primeira linha"},
                                           RefusedFile{"Utf8", "Versão 3", 58, "primeira linha"},
                                           RefusedFile{"OnlyTheVersion", "Vers\xE3o 3", 1, "termina na linha 1"},
                                           RefusedFile{"EndsEarly", "Vers\xE3o 3", 57, "termina na linha 57"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawingConfigFile, MissingFileIsReported) {
    Settings s;
    EXPECT_FALSE(ReadDrawingConfig(s, PathOf("nada.cfd"), ui));
    EXPECT_EQ(ui.errors.size(), 1u);
}

// A failed write reports and leaves what was there (here a folder of that name).
TEST_F(DrawingConfigFile, FailedSaveIsReported) {
    const std::string path = PathOf("pasta.cfd");
    std::filesystem::create_directory(path);
    EXPECT_FALSE(WriteDrawingConfig(Settings{}, path, ui));
    EXPECT_EQ(ui.errors.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    // Here the parent folder does not exist; the second failure adds its own message to the first.
    EXPECT_FALSE(WriteDrawingConfig(Settings{}, PathOf("falta/a.cfd"), ui));
    EXPECT_EQ(ui.errors.size(), 2u);
}

TEST_F(DrawingConfigFile, MenuCommandsUseTheDefaultOrTheChosenFile) {
    Project p;
    p.settings.ppldp = "Meu_Perfil";
    // The last argument selects the path: 0 takes the default file, 1 asks through the dialog.
    SaveDrawingConfig(p, ui, 0);
    EXPECT_EQ(ReadFileBytes(DefaultDrawingConfigPath()), FormatDrawingConfig(p.settings));

    ui.fileChoices = {PathOf("escolhido")};  // the dialog adds ".cfd"
    p.settings.ppldp = "Outro";
    SaveDrawingConfig(p, ui, 1);
    ASSERT_TRUE(FileExists(PathOf("escolhido.cfd")));

    ui.fileChoices = {std::nullopt};  // cancelled: nothing read or written
    p.settings.ppldp = "Terceiro";
    SaveDrawingConfig(p, ui, 1);
    LoadDrawingConfig(p, ui, 1);
    EXPECT_EQ(p.settings.ppldp, "Terceiro");

    // The choice again lacks its extension, so loading has to add it as saving did. The different
    // layer names tell which of the two files was read.
    ui.fileChoices = {PathOf("escolhido")};
    LoadDrawingConfig(p, ui, 1);
    EXPECT_EQ(p.settings.ppldp, "Outro");
    LoadDrawingConfig(p, ui, 0);
    EXPECT_EQ(p.settings.ppldp, "Meu_Perfil");
    EXPECT_TRUE(ui.errors.empty());
}

TEST_F(DrawingConfigFile, NoDefaultFileLeavesTheSettingsQuietly) {
    Project p;
    p.settings.ppldp = "Meu_Perfil";
    // A missing default file is no error, unlike a missing file passed straight to
    // ReadDrawingConfig, which is reported.
    LoadDrawingConfig(p, ui, 0);
    EXPECT_EQ(p.settings.ppldp, "Meu_Perfil");
    EXPECT_TRUE(ui.errors.empty());
}

// The shipped default is our writer's output for the initial settings.
// VIALTRIX_WRITE_DATA=1 rewrites it.
TEST(ShippedDrawingConfig, IsTheWritersOutputForTheInitialSettings) {
    const std::string expected = FormatDrawingConfig(Settings{});
    const std::string path = std::string(VIALTRIX_SOURCE_DIR) + "/data/Padrão.cfd";
    // The null test comes first because a std::string must not be built from a null pointer. The
    // rewrite runs before the comparison, so a file that was not updated still fails below.
    if (const char* w = std::getenv("VIALTRIX_WRITE_DATA"); w && std::string(w) == "1")
        WriteFileAtomically(path, expected);
    EXPECT_EQ(ReadFileBytes(path), expected);
}

}  // namespace
