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
#include "core/tables/BoreholeColumns.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/InsertedStationColumns.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/SuperelevationColumns.h"
#include "core/tables/TopsoilAreaColumns.h"
#include "core/tables/VolumeColumns.h"
#include "core/tables/WideningColumns.h"
#include "core/tables/WidthColumns.h"

namespace vialtrix {
namespace {

using namespace testing_support;

// Fifteen stars stand in the file for an empty cell of a numeric column, such as an elevation; an
// empty text column is written as blanks instead.
const std::string S15 = Stars(15);

// Sets the listed cells of one row, first growing the table if the row is not there yet. Row 0
// holds the headings, so row 3 needs four rows. It never shrinks a table, and cells left out stay
// empty, which is how the records with missing values are made.
void Row(StringGrid& g, int row, std::initializer_list<std::pair<int, const char*>> cells) {
    if (g.RowCount() <= row) g.SetRowCount(row + 1);
    for (auto [c, text] : cells) g.SetCell(c, row, text);
}

// Volumes: column c of row r holds "c.r"; a few signs, an empty cell and four
// columns of two fixed-area groups.
std::string VolumeCell(int c, int r) {
    if (c == vol::kLabel) return r == 1 ? "0" : "1";
    // The two negative values, here and in the next line, are there for the cell colours checked
    // after reading; the mass haul ordinate stays positive in row 1, so one column shows both
    // colours.
    if (c == vol::kCutMinusFill && r == 1) return "-12.5";
    if (c == vol::kMassHaulOrdinate && r == 2) return "-3.0";
    if (c == vol::kTopsoilCutArea && r == 2) return "";
    return std::to_string(c) + "." + std::to_string(r);
}
// Headings of the four columns after the base ones, two for each group. They reach the file
// through the first VOLC line, since the VOLM lines carry no headings.
const char* kGroupTitles[] = {"Grupo A C", "Grupo A A", "Grupo B C", "Grupo B A"};

// Builds the project that is written. Many values are chosen to show what a round trip changes:
// too few decimals, columns the file does not store, and a distance that does not agree with its
// coordinates. A value changed here must be changed in ExpectedLines too, and in
// ExpectedAfterReading where reading alters it.
Project GoldenProject() {
    Project p;
    p.Edit1 = "Prefeitura Municipal de São Tomé";
    p.Edit2 = "Pavimentação da Estrada Vicinal";
    p.Edit3 = "Três Corações";
    p.Edit4 = "Trecho 1";
    // Edit15 lives in the settings, yet it is written among the heading lines, between Edit4 and
    // Edit57.
    p.settings.Edit15 = "terreno.mdt";
    p.Edit57 = "Açaí";
    p.Edit59 = "planta.dwg";
    Settings& s = p.settings;
    s.cbinter = true, s.nmdt = false, s.estbox = true, s.Greidebox = true, s.projbox = false, s.volbox = true;
    s.autobox = false, s.nccv = true, s.cbvsarg = false, s.checkraiominimo = false, s.checkcomptransicao = false;
    s.groupclasse = 3, s.grouprelevo = 1, s.checkextenc = true, s.checkrampamaxima = false, s.redperfil = true;
    s.checkperfgeo = true, s.checkvolumeinclinado = true, s.checkcompminimocv = false, s.cbSalvarCad = false;
    s.rgNotacaoEstaca = 1;
    // Takes the same 3 and 1 as groupclasse and grouprelevo above. The settings are compared as a
    // whole after reading, so whatever this call sets must come back as well.
    ApplyDesignCriteria(s, 3, 1);
    // The two flags differ on purpose, so that reading one in place of the other would be noticed.
    p.SuperElevacaoCalculada = true;
    p.SuperLarguraCalculada = false;
    // Edit31 lacks a decimal: 7.5 is written as 7.50 and comes back that way, while 100 and 50 are
    // written as typed.
    s.Edit31 = "7.5", s.Edit32 = "20.00", s.Edit20 = "100", s.Edit21 = "50", s.fatempolcv = "1.25";
    s.zmh = "15", s.zmv = "10", s.acv = "0.200";
    s.incremento = "20", s.estinicio = "0";
    // radiogabarito becomes the digit in the key GABAR2. The three measures are written with 13
    // decimals, and 2.6000000000000 comes back as 2.60.
    s.radiogabarito = 2, s.editlargurafisica = "2.60", s.editdistanciaeixo = "6.10", s.editbalancodireito = "1.20";

    // The ground elevation is left out to get stars in the file. The distance 99.999 is
    // deliberately not the 100 m between the coordinates: it is not written, and reading must work
    // it out afresh.
    Row(p.pihgrid, 1,
        {{pih::kIndex, "1"},
         {pih::kName, "PI-0"},
         {pih::kDescription, "Início"},
         {pih::kNorte, "1000.000"},
         {pih::kEste, "1000.000"},
         {pih::kDistance, "99.999"}});
    // Parameters 3 to 6 stay empty between filled ones, so a reader that closed up the gap would
    // put 7.5 in the wrong column.
    Row(p.pihgrid, 2,
        {{pih::kIndex, "2"},
         {pih::kName, "PI-1"},
         {pih::kNorte, "1100.000"},
         {pih::kEste, "1000.000"},
         {pih::kGround, "850.500"},
         {pih::kCurveType, "Circular Simples"},
         {pih::kParam1, "300.00000"},
         {pih::kParam2, "45.000"},
         {pih::kParam7, "7.5"}});
    Row(p.pihgrid, 3,
        {{pih::kIndex, "3"},
         {pih::kName, "PI-2"},
         {pih::kDescription, "Fim"},
         {pih::kNorte, "1100.000"},
         {pih::kEste, "1100.000"},
         {pih::kGround, "851.000"}});

    Row(p.estf, 1,
        {{inserted::kLabel, "2+5.000"}, {inserted::kProgressiva, "45.000"}, {inserted::kDescription, "Ponte"}});
    // The progressiva has no decimals here; it is written as 80.000 and returns so.
    Row(p.estf, 2, {{inserted::kLabel, "4"}, {inserted::kProgressiva, "80"}, {inserted::kDescription, "Bueiro"}});

    // The description has 17 characters, two more than its field holds. Letters in the radius and
    // index columns show that these are kept as text, and kSecondAxisNorte is filled to show that
    // it is dropped.
    Row(p.estgrid, 1,
        {{est::kIndex, "1"},
         {est::kLabel, "0"},
         {est::kDescription, "TS PI-1 = SC PI-1"},
         {est::kProgressiva, "0.000"},
         {est::kNorte, "1000.00000"},
         {est::kEste, "1000.00000"},
         {est::kGround, "850.000"},
         {est::kGrade, "851.000"},
         {est::kTemplate, "Pista Simples"},
         {est::kFileOnly10, "1.500"},
         {est::kRadius, "A"},
         {est::kFileOnly16, "0.0123456789"},
         {est::kPihIndex, "B"},
         {est::kPivIndex, "C"},
         {est::kSpiral, "x"},
         {est::kSecondAxisNorte, "123"}});
    // No description and no ground elevation: the first must give blanks in the file, the second
    // stars.
    Row(p.estgrid, 2,
        {{est::kIndex, "2"},
         {est::kLabel, "1"},
         {est::kProgressiva, "20.000"},
         {est::kNorte, "1020.00000"},
         {est::kEste, "1000.00000"},
         {est::kGrade, "851.400"},
         {est::kTemplate, "Obra de Arte"}});
    Row(p.estgrid, 3,
        {{est::kIndex, "3"},
         {est::kLabel, "2"},
         {est::kDescription, "PT"},
         {est::kProgressiva, "40.000"},
         {est::kNorte, "1040.00000"},
         {est::kEste, "1000.00000"},
         {est::kGround, "851.200"},
         {est::kGrade, "851.800"}});

    Row(p.pivgrid, 1,
        {{piv::kIndex, "1"}, {piv::kName, "PIV-0"}, {piv::kProgressiva, "0.000"}, {piv::kElevation, "850.000"}});
    // kFileOnly13 holds a text that must appear nowhere in the file and be empty after reading.
    Row(p.pivgrid, 2,
        {{piv::kIndex, "2"},
         {piv::kName, "PIV-1"},
         {piv::kDescription, "Curva 1"},
         {piv::kProgressiva, "100.000"},
         {piv::kElevation, "852.000"},
         {piv::kCurveType, "80"},
         {piv::kL1, "0.5"},
         {piv::kFileOnly13, "zz"}});
    Row(p.pivgrid, 3,
        {{piv::kIndex, "3"}, {piv::kName, "PIV-2"}, {piv::kProgressiva, "250.000"}, {piv::kElevation, "849.000"}});

    // 36 columns are the 32 base columns and the four of the two groups; they must exist before
    // their headings and widths are set.
    p.volgrid.SetColCount(36);
    for (int j = 0; j < 4; ++j) {
        p.volgrid.SetCell(kVolumeBaseColumns + j, 0, kGroupTitles[j]);
        // Widths alternate between 100 and 150, the ones reading is expected to give the extra
        // columns, because the file stores no widths.
        p.volgrid.Column(kVolumeBaseColumns + j).width = j % 2 == 0 ? 100 : 150;
        p.volgrid.Column(kVolumeBaseColumns + j).alignment = CellAlignment::Center;
    }
    p.volgrid.SetRowCount(3);
    for (int r = 1; r <= 2; ++r)
        for (int c = 0; c < 36; ++c) p.volgrid.SetCell(c, r, VolumeCell(c, r));

    Row(p.veggrid, 1, {{veg::kIndex, "1"}, {veg::kNorte, "7000000.12345"}, {veg::kEste, "300000.50000"}});
    // Whole numbers, unlike the row above, to show that five decimals are added when the vertices
    // are written.
    Row(p.veggrid, 2, {{veg::kIndex, "2"}, {veg::kNorte, "7000010"}, {veg::kEste, "300010"}});

    // The remark is not stored and is expected empty after reading. The kPih value 2 names the row
    // of PI-1 in the horizontal table.
    Row(p.segrid, 1,
        {{se::kPih, "2"},
         {se::kCurveType, "Circular Simples"},
         {se::kRadius, "300"},
         {se::kMaxRate, "8"},
         {se::kPaEntrada, "0"},
         {se::kPnEntrada, "20"},
         {se::kPnSaida, "80"},
         {se::kPaSaida, "100"},
         {se::kRate, "6.5"},
         {se::kDeflection, "1"},
         {se::kRemark, "obs"}});
    Row(p.gridelevacao, 1,
        {{crossfall::kLabel, "0"},
         {crossfall::kDescription, "TS"},
         {crossfall::kProgressiva, "0.000"},
         {crossfall::kLeft, "-2.0"},
         {crossfall::kRight, "2.0"},
         {crossfall::kState, "n"}});
    // Adds an empty second row, which must give no ELEVA line: the expected file holds one, for
    // the first station.
    p.gridelevacao.SetRowCount(3);
    Row(p.slgrid, 1,
        {{widening::kPih, "2"},
         {widening::kCurveType, "Circular Simples"},
         {widening::kRadius, "300"},
         {widening::kWidening, "0.4"},
         {widening::kP1, "0"},
         {widening::kP2, "20"},
         {widening::kP3, "80"},
         {widening::kP4, "100"},
         {widening::kDeflection, "45"}});
    Row(p.gridlargura, 1,
        {{width::kLabel, "0"},
         {width::kDescription, "TS"},
         {width::kProgressiva, "0.000"},
         {width::kLeft, "3.6"},
         {width::kRight, "3.6"},
         {width::kState, "s"}});

    // The file keeps three decimals and the lists are compared exactly after reading, so no value
    // here has more than three.
    p.TangentesPIH = {35.123L, 35.123L};
    // The two closing zeros count as entries: they are written as 0.000 and the list must come
    // back with four values.
    p.TangentesPIV = {40, 40.5L, 0, 0};
    p.Igualdades = {{"1+5.000", "10", "n"}, {"2", "10+14.000", "v"}};
    // One borehole row for each of the stations 0, 1 and 2. The table grows by a row each time
    // round, ending with four rows including the headings.
    for (int r = 1; r <= 3; ++r) {
        const std::string station = std::to_string(r - 1);
        p.sgnivelgeo.SetRowCount(r + 1);
        p.sgnivelgeo.SetCell(borehole::kIndex, r, std::to_string(r));
        p.sgnivelgeo.SetCell(borehole::kLabel, r, station);
        const char* depths[] = {"0.300", "1.500", "3.000", "6.000", "0.000", "5.000", "0.000"};
        // The seven depths go to columns 2 to 8, after the index and the station label, hence the
        // c - 2.
        for (int c = 2; c <= 8; ++c) p.sgnivelgeo.SetCell(c, r, depths[c - 2]);
    }
    return p;
}

// Puts the separator before every part once something has been collected. Blank fields are strings
// of spaces, not empty strings, so they keep their place and their separator.
std::string Join(std::initializer_list<std::string> parts, const std::string& separator = " ") {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : separator) + part;
    return out;
}

// Every field is 15 wide and followed by a space, the last one too, so these lines end in a space.
// Row 0 takes its headings from the table; the other rows come from VolumeCell, so a table changed
// during writing would not change what is expected.
std::string VolumeLine(const char* key, int row, int first, int last, const StringGrid& g) {
    std::string line = key;
    for (int c = first; c <= last; ++c) line += Pad(row == 0 ? g.Cell(c, 0) : VolumeCell(c, row), 15) + " ";
    return line;
}

// Gives the whole file as decoded text, one string per line, in the order the records must have.
// Only the volume headings are taken from the project; everything else is typed, so a fault in the
// writer cannot hide in the expectation.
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
    // Check boxes are written as 1 or 0 with a space after each, the last included. The 3 is
    // groupclasse, the one value here that is neither.
    l.push_back("SET1 1 0 0 1 1 0 1 0 1 0 0 0 3 1 1 0 1 1 0 1 1 0 0 1 ");
    l.push_back("SET2 " + Join({Pad("7.50", 15), Pad("20.00", 15), Pad("100", 15), Pad("50", 15), Pad("1.25", 15),
                                Pad("15", 15), Pad("10", 15), Pad("0.200", 15)}));
    // Six of the seven curve parameters. The first is written out as Blanks(15) by the lines that
    // use this, after the 30 blanks of the curve type.
    const std::string noParams = Join({Blanks(15), Blanks(15), Blanks(15), Blanks(15), Blanks(15), Blanks(15)});
    // The 28 blanks follow the description without a separator. With the key's 5 characters and
    // five fields of 15 with four spaces between them, 84 come before the blanks, so the curve
    // type starts after 112 characters. Neither the row number nor the distance is in the line.
    l.push_back("PIHS " + Join({Pad("PI-0", 15), Pad("1000.000", 15), Pad("1000.000", 15), S15, Pad("Início", 15)}) +
                Blanks(28) + Join({Blanks(30), Blanks(15), noParams}));
    l.push_back("PIHS " +
                Join({Pad("PI-1", 15), Pad("1100.000", 15), Pad("1000.000", 15), Pad("850.500", 15), Blanks(15)}) +
                Blanks(28) +
                Join({Pad("Circular Simples", 30), Pad("300.00000", 15), Pad("45.000", 15), Blanks(15), Blanks(15),
                      Blanks(15), Blanks(15), Pad("7.5", 15)}));
    l.push_back("PIHS " +
                Join({Pad("PI-2", 15), Pad("1100.000", 15), Pad("1100.000", 15), Pad("851.000", 15), Pad("Fim", 15)}) +
                Blanks(28) + Join({Blanks(30), Blanks(15), noParams}));
    l.push_back("ESTF " + Join({Pad("2+5.000", 15), Pad("45.000", 15), Pad("Ponte", 15)}));
    l.push_back("ESTF " + Join({Pad("4", 15), Pad("80.000", 15), Pad("Bueiro", 15)}));
    // The station increment and the first station, both from the settings, stand between the
    // inserted stations and the station lines.
    l.push_back("PRET " + Join({Pad("20", 15), Pad("0", 15)}));
    // The description appears twice: cut to its first 15 characters in the second field, and whole
    // at the end of the line. The whole text is what comes back, as ExpectedAfterReading leaves
    // the description alone.
    l.push_back("ESTC " + Join({Pad("0", 15),
                                Pad("TS PI-1 = SC PI", 15),
                                Pad("0.000", 15),
                                Pad("1000.00000", 15),
                                Pad("1000.00000", 15),
                                Pad("850.000", 15),
                                Pad("851.000", 15),
                                Pad("Pista Simples", 45),
                                Blanks(15),
                                Pad("1.500", 15),
                                S15,
                                S15,
                                S15,
                                S15,
                                Pad("A", 15),
                                Pad("0.0123456789", 15),
                                S15,
                                S15,
                                Pad("B", 15),
                                Pad("C", 15),
                                Pad("x", 3),
                                "TS PI-1 = SC PI-1"}));
    // Nothing follows the three blanks of the last column, because there is no description to
    // repeat.
    l.push_back("ESTC " + Join({Pad("1", 15),
                                Blanks(15),
                                Pad("20.000", 15),
                                Pad("1020.00000", 15),
                                Pad("1000.00000", 15),
                                S15,
                                Pad("851.400", 15),
                                Pad("Obra de Arte", 45),
                                Blanks(15),
                                S15,
                                S15,
                                S15,
                                S15,
                                S15,
                                Blanks(15),
                                S15,
                                S15,
                                S15,
                                Blanks(15),
                                Blanks(15),
                                Blanks(3)}));
    // The description PT fits in its 15 characters, so no second copy is added at the end.
    l.push_back("ESTC " + Join({Pad("2", 15),
                                Pad("PT", 15),
                                Pad("40.000", 15),
                                Pad("1040.00000", 15),
                                Pad("1000.00000", 15),
                                Pad("851.200", 15),
                                Pad("851.800", 15),
                                Blanks(45),
                                Blanks(15),
                                S15,
                                S15,
                                S15,
                                S15,
                                S15,
                                Blanks(15),
                                S15,
                                S15,
                                S15,
                                Blanks(15),
                                Blanks(15),
                                Blanks(3)}));
    // Four empty fields for a point without a vertical curve: the curve type and the three lengths
    // or values after it.
    const std::string noCurve = Join({Blanks(15), Blanks(15), Blanks(15), Blanks(15)});
    l.push_back("PIVS " + Join({Pad("PIV-0", 15), Pad("0.000", 15), Pad("850.000", 15), Blanks(15)}) + Blanks(28) +
                noCurve);
    // The description comes after the elevation, and the filled curve fields follow the same 28
    // blanks as in the horizontal records. The zz of column 13 is absent.
    l.push_back("PIVS " + Join({Pad("PIV-1", 15), Pad("100.000", 15), Pad("852.000", 15), Pad("Curva 1", 15)}) +
                Blanks(28) + Join({Pad("80", 15), Pad("0.5", 15), Blanks(15), Blanks(15)}));
    l.push_back("PIVS " + Join({Pad("PIV-2", 15), Pad("250.000", 15), Pad("849.000", 15), Blanks(15)}) + Blanks(28) +
                noCurve);
    // The volume lines hold all 36 columns, the four extra ones included.
    l.push_back(VolumeLine("VOLM ", 1, 0, 35, p.volgrid));
    l.push_back(VolumeLine("VOLM ", 2, 0, 35, p.volgrid));
    // The column count comes after the volume lines and before the VOLC lines that describe the
    // extra columns.
    l.push_back("VOLD 36");
    // The extra columns are written a second time, now starting with row 0, so that their headings
    // are kept: three lines for the headings and the two rows.
    for (int r = 0; r <= 2; ++r) l.push_back(VolumeLine("VOLC ", r, 32, 35, p.volgrid));
    l.push_back("CVEG " + Join({Pad("7000000.12345", 15), Pad("300000.50000", 15)}));
    l.push_back("CVEG " + Join({Pad("7000010.00000", 15), Pad("300010.00000", 15)}));
    // The key has five letters and no space before the first field. The row number of the
    // horizontal point, first in the test data, is written last.
    l.push_back("SELEV" + Join({Pad("Circular Simples", 30), Pad("300.00000", 15), Pad("8.00000", 15),
                                Pad("0.00000", 15), Pad("20.00000", 15), Pad("80.00000", 15), Pad("100.00000", 15),
                                Pad("6.50000", 15), Pad("1.00000", 15), Pad("2", 15)}));
    // The crossfalls get five decimals in the file although reading returns three, and the state
    // letter is not padded.
    l.push_back("ELEVA" +
                Join({Pad("0", 15), Pad("TS", 15), Pad("0.00000", 15), Pad("-2.00000", 15), Pad("2.00000", 15), "n"}));
    l.push_back("SLARG" + Join({Pad("Circular Simples", 30), Pad("300.00000", 15), Pad("0.40000", 15),
                                Pad("0.00000", 15), Pad("20.00000", 15), Pad("80.00000", 15), Pad("100.00000", 15),
                                Pad("45.00000", 15), Pad("2", 15)}));
    // Label, description and state take 30 characters here, against 15 and an unpadded letter in
    // the ELEVA line, so the two records cannot share one layout.
    l.push_back("LARGU" + Join({Pad("0", 30), Pad("TS", 30), Pad("0.00000", 15), Pad("3.60000", 15), Pad("3.60000", 15),
                                Pad("s", 30)}));
    l.push_back("GABAR2 " + Join({Pad("2.6000000000000", 15), Pad("6.1000000000000", 15), Pad("1.2000000000000", 15)}));
    // Tangents stand side by side, 10 characters each, with no space between them or after the
    // key; the reader can tell them apart by position alone.
    l.push_back("TANGE" + Pad("35.123", 10) + Pad("35.123", 10));
    l.push_back("TANVE" + Pad("40.000", 10) + Pad("40.500", 10) + Pad("0.000", 10) + Pad("0.000", 10));
    l.push_back("SONDA3");  // the count of the GEOLO lines that close the file
    // The number after the key is the count of IGUAL lines that follow.
    l.push_back("ESTIG2");
    // Two fields of 15 without a separator, so the closing letter is the 36th character of the
    // line, after the key's five.
    l.push_back("IGUAL" + Pad("1+5.000", 15) + Pad("10", 15) + "n");
    l.push_back("IGUAL" + Pad("2", 15) + Pad("10+14.000", 15) + "v");
    // The label opens the line and the seven depths follow in fields of 10. The row number is not
    // written; reading numbers the rows again.
    for (int r = 0; r < 3; ++r)
        l.push_back("GEOLO" + Pad(std::to_string(r), 15) + Pad("0.300", 10) + Pad("1.500", 10) + Pad("3.000", 10) +
                    Pad("6.000", 10) + Pad("0.000", 10) + Pad("5.000", 10) + Pad("0.000", 10));
    return l;
}

// The original less what the file does not keep, with what reading derives.
Project ExpectedAfterReading(const Project& original) {
    // Starts from a full copy, so anything not changed below must survive the round trip exactly.
    Project e = original;
    // Settings: reformatted fields; check boxes reset at the end of reading.
    e.settings.Edit31 = "7.50";
    e.settings.checkelevacao = e.settings.checklargura = false;
    // PIHs: an empty elevation keeps its stars; azimuth and distance derived.
    e.pihgrid.SetCell(pih::kGround, 1, S15);
    // From PI-0 to PI-1 the Norte grows by 100 and the Este stays, which is 0 degrees; from PI-1
    // to PI-2 it is the other way round, 90 degrees. Degrees are padded to three places, hence the
    // leading blanks. PI-2 has no next point, so it gets neither azimuth nor distance.
    e.pihgrid.SetCell(pih::kAzimuth, 1, "  0°00'00\"");
    // Replaces the 99.999 of the original with the length worked out from the coordinates.
    e.pihgrid.SetCell(pih::kDistance, 1, "100.000");
    e.pihgrid.SetCell(pih::kAzimuth, 2, " 90°00'00\"");
    e.pihgrid.SetCell(pih::kDistance, 2, "100.000");
    // Inserted stations numbered; the progressiva with its decimals.
    e.estf.SetCell(inserted::kIndex, 1, "1");
    e.estf.SetCell(inserted::kIndex, 2, "2");
    e.estf.SetCell(inserted::kProgressiva, 2, "80.000");
    // Stations: column 22 is not stored.
    e.estgrid.SetCell(est::kSecondAxisNorte, 1, "");
    // PIVs: grade and sloped distance derived; column 13 not stored.
    e.pivgrid.SetCell(piv::kFileOnly13, 2, "");
    // The rise is 852 - 850 = 2 m over 100 m, so 2 per cent. Grade and length belong to the row
    // where the stretch begins; the last point has none.
    e.pivgrid.SetCell(piv::kGrade, 1, "2.00");
    e.pivgrid.SetCell(piv::kGradeLength, 1, "100.020");  // sqrt(100^2 + 2^2) = 100.0200
    e.pivgrid.SetCell(piv::kGrade, 2, "-2.00");          // -3 m over 150 m
    e.pivgrid.SetCell(piv::kGradeLength, 2, "150.030");  // sqrt(150^2 + 3^2) = 150.0300
    // Topsoil vertices with five decimals.
    e.veggrid.SetCell(veg::kNorte, 2, "7000010.00000");
    e.veggrid.SetCell(veg::kEste, 2, "300010.00000");
    // Superelevation and widening per curve with five decimals; columns 10-16 not stored.
    const char* se[] = {"300.00000", "8.00000", "0.00000", "20.00000", "80.00000", "100.00000", "6.50000", "1.00000"};
    // The eight values go to columns 2 to 9 in the order of the SELEV line.
    for (int c = 2; c <= 9; ++c) e.segrid.SetCell(c, 1, se[c - 2]);
    // The local array does not get in the way of se::kRemark: a name before :: is looked up among
    // namespaces and types only.
    e.segrid.SetCell(se::kRemark, 1, "");
    const char* sl[] = {"300.00000", "0.40000", "0.00000", "20.00000", "80.00000", "100.00000", "45.00000"};
    for (int c = 2; c <= 8; ++c) e.slgrid.SetCell(c, 1, sl[c - 2]);
    // Per-station superelevation: crossfalls with three decimals.
    e.gridelevacao.SetCell(crossfall::kProgressiva, 1, "0.00000");
    // The file holds -2.00000, but reading shortens the crossfall to three decimals; the widths
    // below keep all five.
    e.gridelevacao.SetCell(crossfall::kLeft, 1, "-2.000");
    e.gridelevacao.SetCell(crossfall::kRight, 1, "2.000");
    for (int c = 2; c <= 4; ++c) e.gridlargura.SetCell(c, 1, c == 2 ? "0.00000" : "3.60000");
    // A row for every station: those saved for the first station only, the others empty.
    for (StringGrid* g : {&e.gridelevacao, &e.gridlargura}) {
        // Four rows, the headings and three stations. Both tables had fewer, and rows 2 and 3 must
        // come back empty.
        g->SetRowCount(e.estgrid.RowCount());
        for (int r = 2; r < g->RowCount(); ++r) g->ClearRow(r);
    }
    return e;
}

using ProjectFileGolden = ProjectFolderTest;

// Runs the round trip in order: write, compare the bytes, read into a fresh project, compare that
// with the expected losses, and format it again.
TEST_F(ProjectFileGolden, WrittenByteForByteReadBackAndWrittenAgainIdentical) {
    Project original = GoldenProject();
    original.ArquivoProjeto = Obra("BR-101.prj");
    // Cleared so that the check after writing proves that the save sets it.
    original.ProjetoSalvo = false;
    ASSERT_TRUE(WriteProjectFile(original, ui));
    EXPECT_TRUE(original.ProjetoSalvo);

    const std::string bytes = ReadFileBytes(original.ArquivoProjeto);
    // The 19 characters take 19 bytes because ã is the single byte E3; in UTF-8 it would take two.
    EXPECT_EQ(bytes.substr(0, 19), "Alinhamento Vers\xE3o ");  // Windows-1252
    EXPECT_EQ(bytes.find("\r\n"), 19 + FileVersionText().size());
    const std::vector<std::string> expected = ExpectedLines(original);
    const std::vector<std::string> written = DecodeLines(bytes);
    // Must stop the test on a difference, since the loop below uses the same index in both lists.
    ASSERT_EQ(written.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(written[i], expected[i]) << "line " << i + 1;
    // The line by line comparison above names the line that differs; this one also covers the
    // encoding, the line ends and the end of the file.
    EXPECT_EQ(bytes, EncodeLines(expected));

    Project back;
    // Reading takes the path from the project itself, so it is set before the call.
    back.ArquivoProjeto = original.ArquivoProjeto;
    ASSERT_TRUE(ReadProjectFile(back, ui));
    const Project e = ExpectedAfterReading(original);
    // Pointers to members let one loop compare the same table in both projects; a new table stored
    // in the file has to be added to this list.
    for (auto grid : {&Project::pihgrid, &Project::estgrid, &Project::pivgrid, &Project::volgrid, &Project::veggrid,
                      &Project::sgnivelgeo, &Project::segrid, &Project::gridelevacao, &Project::slgrid,
                      &Project::gridlargura, &Project::estf})
        ExpectSameGrid(e.*grid, back.*grid, "table");
    for (auto field :
         {&Project::Edit1, &Project::Edit2, &Project::Edit3, &Project::Edit4, &Project::Edit57, &Project::Edit59})
        EXPECT_EQ(e.*field, back.*field);
    // The settings are compared in one piece, so a failure does not say which field differs; the
    // two lines below name the fields whose text is most likely to change.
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
    for (int j = 0; j < 4; ++j) EXPECT_EQ(back.volgrid.Column(kVolumeBaseColumns + j).width, j % 2 == 0 ? 100 : 150);
    // Row 1 holds -12.5 here, and a negative value is coloured 0xFF0000.
    EXPECT_EQ(back.volgrid.CellColor(vol::kCutMinusFill, 1), 0xFF0000u);
    // The same column is positive in row 1 and -3.0 in row 2, so the colour must follow the cell's
    // sign and not its column.
    EXPECT_EQ(back.volgrid.CellColor(vol::kMassHaulOrdinate, 1), 0x000000u);
    EXPECT_EQ(back.volgrid.CellColor(vol::kMassHaulOrdinate, 2), 0xFF0000u);
    // Section arrays sized to the stations plus 10; no section was stored.
    EXPECT_EQ(back.SecoesProjeto.size(), 14u);

    // The losses happen once: what reading drops was never in the file, and what it reformats is
    // written as before, so a second save gives the same bytes.
    EXPECT_EQ(FormatProjectFile(back), bytes);
}

// A section width is kept to the centimetre: the narrowest width a field or file
// takes is saved as "0.01" and opens again; a narrower one (the 1e-4 a slip can type)
// would be saved as 0.00, so it is refused where it is typed.
TEST_F(ProjectFileGolden, TheNarrowestSectionWidthTakenOpensAgain) {
    EXPECT_TRUE(SettingProblem(&Settings::Edit31, "1e-4").has_value());
    // With two decimals 0.004 would become 0.00, while the 0.01 below survives rounding.
    EXPECT_TRUE(SettingProblem(&Settings::Edit32, "0.004").has_value());
    ASSERT_FALSE(SettingProblem(&Settings::Edit31, "0.01").has_value());
    Project original = GoldenProject();
    original.ArquivoProjeto = Obra("estreita.prj");
    original.settings.Edit31 = "0.01";
    ASSERT_TRUE(WriteProjectFile(original, ui));
    Project back;
    back.ArquivoProjeto = original.ArquivoProjeto;
    // Shows the last error message if reading fails; the test for an empty list is needed because
    // back() on an empty list is undefined.
    ASSERT_TRUE(ReadProjectFile(back, ui)) << (ui.errors.empty() ? "" : ui.errors.back().text);
    EXPECT_EQ(back.settings.Edit31, "0.01");
}

}  // namespace
}  // namespace vialtrix
