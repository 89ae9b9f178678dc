// The setting-out coordinate file: its fixed-width lines and which points it holds.
#include "core/reports/SettingOutFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/common/FileIO.h"
#include "core/common/TextCodec.h"
#include "core/project/Project.h"
#include "core/sections/Secao.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {
namespace {

TEST(SettingOutLine, FieldsOfFixedWidth) {
    // 17 + 13 + 13 + 9 + 17 = 69 bytes.
    const std::string line = SettingOutLine("12-BE", "7420060.5", "610104.789", "812.345", "BORDO ESQUERDO");
    EXPECT_EQ(line, "12-BE            7420060.500  610104.789   812.345  BORDO ESQUERDO   ");
    EXPECT_EQ(line.size(), 69u);
    // A ground of "********" fills the 9 of its field; a long name is written whole.
    EXPECT_EQ(SettingOutLine("123456789012345678", "1", "2", "********", " EIXO"),
              "1234567890123456781.000        2.000        ********* EIXO            ");
    // Descriptions count the file's bytes: "PÉ TALUDE ESQUERDO" is 18, written whole.
    EXPECT_EQ(Cp1252Length(SettingOutLine("1", "1", "1", "1", "PÉ TALUDE DIREITO")), 69u);
}

// Stations 10, 11, 12: 10 with two points (axis and left edge), 11 without design
// points (NumPontos 0), 12 without a section (−1).
Project ThreeStations() {
    Project p;
    StringGrid& est = p.estgrid;
    est.SetRowCount(4);
    const char* rows[3][4] = {{"10", "7420000.000", "610000.000", "800.100"},
                              {"11", "7420020.000", "610000.000", "********"},
                              {"12", "7420040.000", "610000.000", "802.000"}};
    for (int r = 1; r <= 3; ++r) {
        est.SetCell(est::kLabel, r, rows[r - 1][0]);
        est.SetCell(est::kNorte, r, rows[r - 1][1]);
        est.SetCell(est::kEste, r, rows[r - 1][2]);
        est.SetCell(est::kGround, r, rows[r - 1][3]);
    }
    p.SecoesProjeto.resize(4);
    TSecao& s = p.SecoesProjeto[1];
    s.Nome = "10";
    s.NumPontos = 3;
    s.Norte = {0, 7420000, 7419999.9, 7420000.1};
    s.Este = {0, 610000, 609996.5, 610003.5};
    s.Cotas = {0, 801.25, 801.18, 801.18};
    s.Rotulos = {"", "EX", "BE", "XX"};
    s.Codigos = {0, 0, -5, 3};  // code 3 is no kind of the file
    s.Afastamentos = {0, 0, -3.5, 3.5};
    p.SecoesProjeto[2].NumPontos = 0;
    p.SecoesProjeto[3].NumPontos = -1;
    return p;
}

TEST(SettingOutLines, PointsOfChosenKindsAxisOfStationsWithoutPoints) {
    const Project p = ThreeStations();
    SettingOutChoice choice;
    choice.firstRow = 1;
    choice.lastRow = 3;
    std::vector<std::string> names;
    const auto lines = SettingOutLines(p, choice, [&](const std::string& n) { names.push_back(n); });
    const std::vector<std::string> expected{
        "$Tipo            Topográfico",
        "10-EX            7420000.000  610000.000   801.250  EIXO             ",
        "10-BE            7419999.900  609996.500   801.180  BORDO ESQUERDO   ",
        "11               7420020.000  610000.000   ********* EIXO            ",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(names, (std::vector<std::string>{"10-EX", "10-BE", "11"}));

    // Nothing ticked, no prefix: only the axis of the station without points.
    for (bool& k : choice.kinds) k = false;
    choice.prefixLabel = false;
    EXPECT_EQ(SettingOutLines(p, choice), (std::vector<std::string>{expected[0], expected[3]}));
    choice.kinds[static_cast<int>(SettingOutKind::EdgeLeft)] = true;
    EXPECT_EQ(SettingOutLines(p, choice)[1].substr(0, 17), "10               ");
    // A range that ends before it starts writes the header alone.
    choice.firstRow = 3;
    choice.lastRow = 1;
    EXPECT_EQ(SettingOutLines(p, choice).size(), 1u);
}

// A station label repeated by a backward equation ("296 = 291" numbers 292 to 295
// again): the points of the second pass get "_2". Without the label prefix the points
// of one station are told apart so too; a name "_2" that a point already holds makes
// the next one "_3".
TEST(SettingOutLines, NoNameIsGivenTwice) {
    Project p;
    p.estgrid.SetRowCount(4);
    p.SecoesProjeto.resize(4);
    for (int r = 1; r <= 2; ++r) {
        p.estgrid.SetCell(est::kLabel, r, "292");
        TSecao& s = p.SecoesProjeto[static_cast<size_t>(r)];
        s.Nome = "292";
        s.NumPontos = 2;
        s.Norte = s.Este = s.Cotas = s.Afastamentos = {0, 0, -5};
        s.Rotulos = {"", "EX", "BE"};
        s.Codigos = {0, 0, -5};
    }
    p.estgrid.SetCell(est::kLabel, 3, "292-EX_2");
    p.SecoesProjeto[3].NumPontos = 0;
    SettingOutChoice choice;
    choice.lastRow = 3;
    std::vector<std::string> names;
    SettingOutLines(p, choice, [&](const std::string& n) { names.push_back(n); });
    EXPECT_EQ(names, (std::vector<std::string>{"292-EX", "292-BE", "292-EX_2", "292-BE_2", "292-EX_2_2"}));
    names.clear();
    choice.prefixLabel = false;
    SettingOutLines(p, choice, [&](const std::string& n) { names.push_back(n); });
    EXPECT_EQ(names, (std::vector<std::string>{"292", "292_2", "292_3", "292_4", "292-EX_2"}));
}

TEST(SettingOutFile, Windows1252WithCrLfAndAFailureThrown) {
    const auto dir = std::filesystem::temp_directory_path() / ("vialtrix-coo-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "locacao.coo").string();
    SettingOutChoice choice;
    choice.lastRow = 3;
    WriteSettingOutFile(path, ThreeStations(), choice);
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes.substr(0, 30),
              "$Tipo            Topogr\xE1"
              "fico\r\n");
    EXPECT_EQ(bytes.size(), 28u + 3 * 69u + 4 * 2u);
    EXPECT_THROW(WriteSettingOutFile((dir / "nao-existe" / "x.coo").string(), ThreeStations(), choice), FileError);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vialtrix
