// A project that fills every record kind, written byte for byte as the file's
// layout lays it out (the expected lines are typed here from that layout), read
// back into a fresh project and compared with the original less the losses the
// format intends, and written again byte-identical.
#include <gtest/gtest.h>

#include "ProjectFileTestSupport.h"
#include "core/common/FileIO.h"
#include "core/common/TextCodec.h"
#include "core/common/Version.h"
#include "core/project/DesignCriteria.h"
#include "core/project/SettingBounds.h"
#include "core/commands/project/ProjectFile.h"

namespace vialtrix {
namespace {

using namespace testing_support;

const std::string S15 = Stars(15);

void Row(StringGrid& g, int row, std::initializer_list<std::pair<int, const char*>> cells) {
    if (g.RowCount() <= row) g.SetRowCount(row + 1);
    for (auto [c, text] : cells) g.SetCell(c, row, text);
}

// Volumes: column c of row r holds "c.r"; a few signs, an empty cell and four
// columns of two fixed-area groups.
std::string VolumeCell(int c, int r) {
    if (c == 0) return r == 1 ? "0" : "1";
    if (c == 27 && r == 1) return "-12.5";
    if (c == 29 && r == 2) return "-3.0";
    if (c == 3 && r == 2) return "";
    return std::to_string(c) + "." + std::to_string(r);
}
const char* kGroupTitles[] = {"Grupo A C", "Grupo A A", "Grupo B C", "Grupo B A"};

Project GoldenProject() {
    Project p;
    p.Edit1 = "Prefeitura Municipal de São Tomé";
    p.Edit2 = "Pavimentação da Estrada Vicinal";
    p.Edit3 = "Três Corações";
    p.Edit4 = "Trecho 1";
    p.settings.Edit15 = "terreno.mdt";
    p.Edit57 = "Açaí";
    p.Edit59 = "planta.dwg";
    Settings& s = p.settings;
    s.cbinter = true, s.nmdt = false, s.estbox = true, s.Greidebox = true, s.projbox = false, s.volbox = true;
    s.autobox = false, s.nccv = true, s.cbvsarg = false, s.checkraiominimo = false, s.checkcomptransicao = false;
    s.groupclasse = 3, s.grouprelevo = 1, s.checkextenc = true, s.checkrampamaxima = false, s.redperfil = true;
    s.checkperfgeo = true, s.checkvolumeinclinado = true, s.checkcompminimocv = false, s.cbSalvarCad = false;
    s.rgNotacaoEstaca = 1;
    ApplyDesignCriteria(s, 3, 1);
    p.SuperElevacaoCalculada = true;
    p.SuperLarguraCalculada = false;
    s.Edit31 = "7.5", s.Edit32 = "20.00", s.Edit20 = "100", s.Edit21 = "50", s.fatempolcv = "1.25";
    s.zmh = "15", s.zmv = "10", s.acv = "0.200";
    s.incremento = "20", s.estinicio = "0";
    s.radiogabarito = 2, s.editlargurafisica = "2.60", s.editdistanciaeixo = "6.10", s.editbalancodireito = "1.20";

    Row(p.pihgrid, 1, {{0, "1"}, {1, "PI-0"}, {2, "Início"}, {3, "1000.000"}, {4, "1000.000"}, {7, "99.999"}});
    Row(p.pihgrid, 2, {{0, "2"}, {1, "PI-1"}, {3, "1100.000"}, {4, "1000.000"}, {5, "850.500"},
                       {10, "Circular Simples"}, {11, "300.00000"}, {12, "45.000"}, {17, "7.5"}});
    Row(p.pihgrid, 3, {{0, "3"}, {1, "PI-2"}, {2, "Fim"}, {3, "1100.000"}, {4, "1100.000"}, {5, "851.000"}});

    Row(p.estf, 1, {{1, "2+5.000"}, {2, "45.000"}, {3, "Ponte"}});
    Row(p.estf, 2, {{1, "4"}, {2, "80"}, {3, "Bueiro"}});

    Row(p.estgrid, 1, {{0, "1"}, {1, "0"}, {2, "TS PI-1 = SC PI-1"}, {3, "0.000"}, {4, "1000.00000"},
                       {5, "1000.00000"}, {6, "850.000"}, {7, "851.000"}, {8, "Pista Simples"}, {10, "1.500"},
                       {15, "A"}, {16, "0.0123456789"}, {19, "B"}, {20, "C"}, {21, "x"}, {22, "123"}});
    Row(p.estgrid, 2, {{0, "2"}, {1, "1"}, {3, "20.000"}, {4, "1020.00000"}, {5, "1000.00000"}, {7, "851.400"},
                       {8, "Obra de Arte"}});
    Row(p.estgrid, 3, {{0, "3"}, {1, "2"}, {2, "PT"}, {3, "40.000"}, {4, "1040.00000"}, {5, "1000.00000"},
                       {6, "851.200"}, {7, "851.800"}});

    Row(p.pivgrid, 1, {{0, "1"}, {1, "PIV-0"}, {3, "0.000"}, {4, "850.000"}});
    Row(p.pivgrid, 2, {{0, "2"}, {1, "PIV-1"}, {2, "Curva 1"}, {3, "100.000"}, {4, "852.000"}, {10, "80"},
                       {11, "0.5"}, {13, "zz"}});
    Row(p.pivgrid, 3, {{0, "3"}, {1, "PIV-2"}, {3, "250.000"}, {4, "849.000"}});

    p.volgrid.SetColCount(36);
    for (int j = 0; j < 4; ++j) {
        p.volgrid.SetCell(32 + j, 0, kGroupTitles[j]);
        p.volgrid.Column(32 + j).width = j % 2 == 0 ? 100 : 150;
        p.volgrid.Column(32 + j).alignment = CellAlignment::Center;
    }
    p.volgrid.SetRowCount(3);
    for (int r = 1; r <= 2; ++r)
        for (int c = 0; c < 36; ++c) p.volgrid.SetCell(c, r, VolumeCell(c, r));

    Row(p.veggrid, 1, {{0, "1"}, {1, "7000000.12345"}, {2, "300000.50000"}});
    Row(p.veggrid, 2, {{0, "2"}, {1, "7000010"}, {2, "300010"}});

    Row(p.segrid, 1, {{0, "2"}, {1, "Circular Simples"}, {2, "300"}, {3, "8"}, {4, "0"}, {5, "20"}, {6, "80"},
                      {7, "100"}, {8, "6.5"}, {9, "1"}, {16, "obs"}});
    Row(p.gridelevacao, 1, {{0, "0"}, {1, "TS"}, {2, "0.000"}, {3, "-2.0"}, {4, "2.0"}, {5, "n"}});
    p.gridelevacao.SetRowCount(3);
    Row(p.slgrid, 1, {{0, "2"}, {1, "Circular Simples"}, {2, "300"}, {3, "0.4"}, {4, "0"}, {5, "20"}, {6, "80"},
                      {7, "100"}, {8, "45"}});
    Row(p.gridlargura, 1, {{0, "0"}, {1, "TS"}, {2, "0.000"}, {3, "3.6"}, {4, "3.6"}, {5, "s"}});

    p.TangentesPIH = {35.123L, 35.123L};
    p.TangentesPIV = {40, 40.5L, 0, 0};
    p.Igualdades = {{"1+5.000", "10", "n"}, {"2", "10+14.000", "v"}};
    for (int r = 1; r <= 3; ++r) {
        const std::string station = std::to_string(r - 1);
        p.sgnivelgeo.SetRowCount(r + 1);
        p.sgnivelgeo.SetCell(0, r, std::to_string(r));
        p.sgnivelgeo.SetCell(1, r, station);
        const char* depths[] = {"0.300", "1.500", "3.000", "6.000", "0.000", "5.000", "0.000"};
        for (int c = 2; c <= 8; ++c) p.sgnivelgeo.SetCell(c, r, depths[c - 2]);
    }
    return p;
}

std::string Join(std::initializer_list<std::string> parts, const std::string& separator = " ") {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : separator) + part;
    return out;
}

std::string VolumeLine(const char* key, int row, int first, int last, const StringGrid& g) {
    std::string line = key;
    for (int c = first; c <= last; ++c) line += Pad(row == 0 ? g.Cell(c, 0) : VolumeCell(c, row), 15) + " ";
    return line;
}

std::vector<std::string> ExpectedLines(const Project& p) {
    std::vector<std::string> l = {
        "Alinhamento Versão " + FileVersionText(),
        "Prefeitura Municipal de São Tomé",
        "Pavimentação da Estrada Vicinal",
        "Três Corações",
        "Trecho 1",
        "terreno.mdt",
        "Açaí",
        "planta.dwg",
    };
    l.resize(20);
    l.push_back("SET1 1 0 0 1 1 0 1 0 1 0 0 0 3 1 1 0 1 1 0 1 1 0 0 1 ");
    l.push_back("SET2 " + Join({Pad("7.50", 15), Pad("20.00", 15), Pad("100", 15), Pad("50", 15), Pad("1.25", 15),
                                Pad("15", 15), Pad("10", 15), Pad("0.200", 15)}));
    const std::string noParams = Join({Blanks(15), Blanks(15), Blanks(15), Blanks(15), Blanks(15), Blanks(15)});
    l.push_back("PIHS " + Join({Pad("PI-0", 15), Pad("1000.000", 15), Pad("1000.000", 15), S15, Pad("Início", 15)}) +
                Blanks(28) + Join({Blanks(30), Blanks(15), noParams}));
    l.push_back("PIHS " + Join({Pad("PI-1", 15), Pad("1100.000", 15), Pad("1000.000", 15), Pad("850.500", 15),
                                Blanks(15)}) +
                Blanks(28) +
                Join({Pad("Circular Simples", 30), Pad("300.00000", 15), Pad("45.000", 15), Blanks(15), Blanks(15),
                      Blanks(15), Blanks(15), Pad("7.5", 15)}));
    l.push_back("PIHS " + Join({Pad("PI-2", 15), Pad("1100.000", 15), Pad("1100.000", 15), Pad("851.000", 15),
                                Pad("Fim", 15)}) +
                Blanks(28) + Join({Blanks(30), Blanks(15), noParams}));
    l.push_back("ESTF " + Join({Pad("2+5.000", 15), Pad("45.000", 15), Pad("Ponte", 15)}));
    l.push_back("ESTF " + Join({Pad("4", 15), Pad("80.000", 15), Pad("Bueiro", 15)}));
    l.push_back("PRET " + Join({Pad("20", 15), Pad("0", 15)}));
    l.push_back("ESTC " + Join({Pad("0", 15), Pad("TS PI-1 = SC PI", 15), Pad("0.000", 15), Pad("1000.00000", 15),
                                Pad("1000.00000", 15), Pad("850.000", 15), Pad("851.000", 15),
                                Pad("Pista Simples", 45), Blanks(15), Pad("1.500", 15), S15, S15, S15, S15,
                                Pad("A", 15), Pad("0.0123456789", 15), S15, S15, Pad("B", 15), Pad("C", 15),
                                Pad("x", 3), "TS PI-1 = SC PI-1"}));
    l.push_back("ESTC " + Join({Pad("1", 15), Blanks(15), Pad("20.000", 15), Pad("1020.00000", 15),
                                Pad("1000.00000", 15), S15, Pad("851.400", 15), Pad("Obra de Arte", 45), Blanks(15),
                                S15, S15, S15, S15, S15, Blanks(15), S15, S15, S15, Blanks(15), Blanks(15),
                                Blanks(3)}));
    l.push_back("ESTC " + Join({Pad("2", 15), Pad("PT", 15), Pad("40.000", 15), Pad("1040.00000", 15),
                                Pad("1000.00000", 15), Pad("851.200", 15), Pad("851.800", 15), Blanks(45),
                                Blanks(15), S15, S15, S15, S15, S15, Blanks(15), S15, S15, S15, Blanks(15),
                                Blanks(15), Blanks(3)}));
    const std::string noCurve = Join({Blanks(15), Blanks(15), Blanks(15), Blanks(15)});
    l.push_back("PIVS " + Join({Pad("PIV-0", 15), Pad("0.000", 15), Pad("850.000", 15), Blanks(15)}) + Blanks(28) +
                noCurve);
    l.push_back("PIVS " + Join({Pad("PIV-1", 15), Pad("100.000", 15), Pad("852.000", 15), Pad("Curva 1", 15)}) +
                Blanks(28) + Join({Pad("80", 15), Pad("0.5", 15), Blanks(15), Blanks(15)}));
    l.push_back("PIVS " + Join({Pad("PIV-2", 15), Pad("250.000", 15), Pad("849.000", 15), Blanks(15)}) +
                Blanks(28) + noCurve);
    l.push_back(VolumeLine("VOLM ", 1, 0, 35, p.volgrid));
    l.push_back(VolumeLine("VOLM ", 2, 0, 35, p.volgrid));
    l.push_back("VOLD 36");
    for (int r = 0; r <= 2; ++r) l.push_back(VolumeLine("VOLC ", r, 32, 35, p.volgrid));
    l.push_back("CVEG " + Join({Pad("7000000.12345", 15), Pad("300000.50000", 15)}));
    l.push_back("CVEG " + Join({Pad("7000010.00000", 15), Pad("300010.00000", 15)}));
    l.push_back("SELEV" + Join({Pad("Circular Simples", 30), Pad("300.00000", 15), Pad("8.00000", 15),
                                Pad("0.00000", 15), Pad("20.00000", 15), Pad("80.00000", 15), Pad("100.00000", 15),
                                Pad("6.50000", 15), Pad("1.00000", 15), Pad("2", 15)}));
    l.push_back("ELEVA" + Join({Pad("0", 15), Pad("TS", 15), Pad("0.00000", 15), Pad("-2.00000", 15),
                                Pad("2.00000", 15), "n"}));
    l.push_back("SLARG" + Join({Pad("Circular Simples", 30), Pad("300.00000", 15), Pad("0.40000", 15),
                                Pad("0.00000", 15), Pad("20.00000", 15), Pad("80.00000", 15), Pad("100.00000", 15),
                                Pad("45.00000", 15), Pad("2", 15)}));
    l.push_back("LARGU" + Join({Pad("0", 30), Pad("TS", 30), Pad("0.00000", 15), Pad("3.60000", 15),
                                Pad("3.60000", 15), Pad("s", 30)}));
    l.push_back("GABAR2 " + Join({Pad("2.6000000000000", 15), Pad("6.1000000000000", 15), Pad("1.2000000000000", 15)}));
    l.push_back("TANGE" + Pad("35.123", 10) + Pad("35.123", 10));
    l.push_back("TANVE" + Pad("40.000", 10) + Pad("40.500", 10) + Pad("0.000", 10) + Pad("0.000", 10));
    l.push_back("SONDA3");  // the count of the GEOLO lines that close the file
    l.push_back("ESTIG2");
    l.push_back("IGUAL" + Pad("1+5.000", 15) + Pad("10", 15) + "n");
    l.push_back("IGUAL" + Pad("2", 15) + Pad("10+14.000", 15) + "v");
    for (int r = 0; r < 3; ++r)
        l.push_back("GEOLO" + Pad(std::to_string(r), 15) + Pad("0.300", 10) + Pad("1.500", 10) + Pad("3.000", 10) +
                    Pad("6.000", 10) + Pad("0.000", 10) + Pad("5.000", 10) + Pad("0.000", 10));
    return l;
}

// The original less what the file does not keep, with what reading derives.
Project ExpectedAfterReading(const Project& original) {
    Project e = original;
    // Settings: reformatted fields; check boxes reset at the end of reading.
    e.settings.Edit31 = "7.50";
    e.settings.checkelevacao = e.settings.checklargura = false;
    // PIHs: an empty elevation keeps its stars; azimuth and distance derived.
    e.pihgrid.SetCell(5, 1, S15);
    e.pihgrid.SetCell(6, 1, "  0°00'00\"");
    e.pihgrid.SetCell(7, 1, "100.000");
    e.pihgrid.SetCell(6, 2, " 90°00'00\"");
    e.pihgrid.SetCell(7, 2, "100.000");
    // Inserted stations numbered; the progressiva with its decimals.
    e.estf.SetCell(0, 1, "1");
    e.estf.SetCell(0, 2, "2");
    e.estf.SetCell(2, 2, "80.000");
    // Stations: column 22 is not stored.
    e.estgrid.SetCell(22, 1, "");
    // PIVs: grade and sloped distance derived; column 13 not stored.
    e.pivgrid.SetCell(13, 2, "");
    e.pivgrid.SetCell(5, 1, "2.00");
    e.pivgrid.SetCell(6, 1, "100.020");   // sqrt(100^2 + 2^2) = 100.0200
    e.pivgrid.SetCell(5, 2, "-2.00");     // -3 m over 150 m
    e.pivgrid.SetCell(6, 2, "150.030");   // sqrt(150^2 + 3^2) = 150.0300
    // Topsoil vertices with five decimals.
    e.veggrid.SetCell(1, 2, "7000010.00000");
    e.veggrid.SetCell(2, 2, "300010.00000");
    // Superelevation and widening per curve with five decimals; columns 10-16 not stored.
    const char* se[] = {"300.00000", "8.00000", "0.00000", "20.00000", "80.00000", "100.00000", "6.50000", "1.00000"};
    for (int c = 2; c <= 9; ++c) e.segrid.SetCell(c, 1, se[c - 2]);
    e.segrid.SetCell(16, 1, "");
    const char* sl[] = {"300.00000", "0.40000", "0.00000", "20.00000", "80.00000", "100.00000", "45.00000"};
    for (int c = 2; c <= 8; ++c) e.slgrid.SetCell(c, 1, sl[c - 2]);
    // Per-station superelevation: crossfalls with three decimals.
    e.gridelevacao.SetCell(2, 1, "0.00000");
    e.gridelevacao.SetCell(3, 1, "-2.000");
    e.gridelevacao.SetCell(4, 1, "2.000");
    for (int c = 2; c <= 4; ++c) e.gridlargura.SetCell(c, 1, c == 2 ? "0.00000" : "3.60000");
    return e;
}

using ProjectFileGolden = ProjectFolderTest;

TEST_F(ProjectFileGolden, WrittenByteForByteReadBackAndWrittenAgainIdentical) {
    Project original = GoldenProject();
    original.ArquivoProjeto = Obra("BR-101.prj");
    original.ProjetoSalvo = false;
    ASSERT_TRUE(WriteProjectFile(original, ui));
    EXPECT_TRUE(original.ProjetoSalvo);

    const std::string bytes = ReadFileBytes(original.ArquivoProjeto);
    EXPECT_EQ(bytes.substr(0, 19), "Alinhamento Vers\xE3o ");  // Windows-1252
    EXPECT_EQ(bytes.find("\r\n"), 19 + FileVersionText().size());
    const std::vector<std::string> expected = ExpectedLines(original);
    const std::vector<std::string> written = DecodeLines(bytes);
    ASSERT_EQ(written.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(written[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(bytes, EncodeLines(expected));

    Project back;
    back.ArquivoProjeto = original.ArquivoProjeto;
    ASSERT_TRUE(ReadProjectFile(back, ui));
    const Project e = ExpectedAfterReading(original);
    for (auto grid : {&Project::pihgrid, &Project::estgrid, &Project::pivgrid, &Project::volgrid, &Project::veggrid,
                      &Project::sgnivelgeo, &Project::segrid, &Project::gridelevacao, &Project::slgrid,
                      &Project::gridlargura, &Project::estf})
        ExpectSameGrid(e.*grid, back.*grid, "table");
    for (auto field : {&Project::Edit1, &Project::Edit2, &Project::Edit3, &Project::Edit4, &Project::Edit57,
                       &Project::Edit59})
        EXPECT_EQ(e.*field, back.*field);
    EXPECT_TRUE(e.settings == back.settings);
    EXPECT_EQ(back.settings.Edit31, "7.50");
    EXPECT_EQ(back.settings.editlargurafisica, "2.60");
    EXPECT_EQ(back.TangentesPIH, e.TangentesPIH);
    EXPECT_EQ(back.TangentesPIV, e.TangentesPIV);
    EXPECT_EQ(back.Igualdades, e.Igualdades);
    EXPECT_TRUE(back.SuperElevacaoCalculada);
    EXPECT_FALSE(back.SuperLarguraCalculada);
    EXPECT_TRUE(back.ProjetoSalvo);
    EXPECT_FALSE(back.CarregandoProjeto);
    EXPECT_TRUE(back.ProjectTabsEnabled);
    // Volumes: the extra columns prepared, the signs coloured.
    EXPECT_EQ(back.volgrid.ColCount(), 36);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(back.volgrid.Column(32 + j).width, j % 2 == 0 ? 100 : 150);
    EXPECT_EQ(back.volgrid.CellColor(27, 1), 0xFF0000u);
    EXPECT_EQ(back.volgrid.CellColor(29, 1), 0x000000u);
    EXPECT_EQ(back.volgrid.CellColor(29, 2), 0xFF0000u);
    // Section arrays sized to the stations plus 10; no section was stored.
    EXPECT_EQ(back.SecoesProjeto.size(), 14u);

    EXPECT_EQ(FormatProjectFile(back), bytes);
}

// A section width is kept to the centimetre: the narrowest width a field or file
// takes is saved as "0.01" and opens again; a narrower one (the 1e-4 a slip can type)
// would be saved as 0.00, so it is refused where it is typed.
TEST_F(ProjectFileGolden, TheNarrowestSectionWidthTakenOpensAgain) {
    EXPECT_TRUE(SettingProblem(&Settings::Edit31, "1e-4").has_value());
    EXPECT_TRUE(SettingProblem(&Settings::Edit32, "0.004").has_value());
    ASSERT_FALSE(SettingProblem(&Settings::Edit31, "0.01").has_value());
    Project original = GoldenProject();
    original.ArquivoProjeto = Obra("estreita.prj");
    original.settings.Edit31 = "0.01";
    ASSERT_TRUE(WriteProjectFile(original, ui));
    Project back;
    back.ArquivoProjeto = original.ArquivoProjeto;
    ASSERT_TRUE(ReadProjectFile(back, ui)) << (ui.errors.empty() ? "" : ui.errors.back().text);
    EXPECT_EQ(back.settings.Edit31, "0.01");
}

}  // namespace
}  // namespace vialtrix
