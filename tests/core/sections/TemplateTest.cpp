// Reading template section files (".tpo") into the template in force.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <random>
#include <utility>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/TextCodec.h"
#include "core/sections/Template.h"
#include "core/sections/TemplateFileCache.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;

const char* kVersion = "! Secao Tipo Versao 3.0";

// A template line with its texts placed at 1-based columns (columns count the
// bytes of the Windows-1252 file).
std::string Line(std::initializer_list<std::pair<size_t, std::string>> fields) {
    std::string s;
    for (const auto& [col, text] : fields) {
        size_t width = Cp1252Length(s);
        if (width < col - 1) s.append(col - 1 - width, ' ');
        s += text;
    }
    return s;
}

std::string Point(const std::string& x, const std::string& y, const std::string& label = "",
                  const std::string& code = "") {
    return Line({{1, "*"}, {3, x}, {18, y}, {34, label}, {50, code}});
}

std::string Element(const std::string& name) { return Line({{1, "# " + name}}); }

// A template's lines completed with what every template holds: the platform (when
// the lines give none) and the slopes and drains, without points, placed after the
// variable-area part the lines give.
std::vector<std::string> Complete(std::vector<std::string> lines) {
    const auto fixedPart = std::find_if(lines.begin() + 1, lines.end(), [](const std::string& l) {
        return l.starts_with("|") || l == "@ ELEMENTOS_DE_AREA_FIXA";
    });
    std::vector<std::string> missing;
    for (const char* name : {"PLATAFORMA", "TALUDE_ATERRO_E", "TALUDE_ATERRO_D", "TALUDE_CORTE_ES", "TALUDE_CORTE_DI",
                             "SARGETA_ESQUERD", "SARGETA_DIREITA"})
        if (std::find(lines.begin(), lines.end(), Element(name)) == lines.end()) missing.push_back(Element(name));
    lines.insert(fixedPart, missing.begin(), missing.end());
    return lines;
}

class TemplateFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vialtrix-tpo-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::vector<std::string>& lines) {
        std::string path = (dir / name).string();
        WriteTextLines(path, lines);  // Windows-1252, CRLF
        return path;
    }
    // Each read gets a file of its own: two writes within the file system's clock
    // step could otherwise share size and modification time.
    bool Read(const std::vector<std::string>& lines) {
        return ReadTpoFile(state, cache, Write("t" + std::to_string(++files) + ".tpo", lines));
    }
    const TSegs& El(int i) const { return state.ElementosSecaoTipo[static_cast<size_t>(i)]; }

    fs::path dir;
    int files = 0;
    TemplateState state;
    TemplateFileCache cache;
};

std::string FixturePath() { return std::string(VIALTRIX_SOURCE_DIR) + "/tests/core/sections/fixtures/small.tpo"; }

TEST_F(TemplateFiles, ReadsTheSmallTemplate) {
    ASSERT_TRUE(ReadTpoFile(state, cache, FixturePath()));
    EXPECT_EQ(state.NumElementosSecaoTipo, 7);
    const TSegs& platform = El(0);
    EXPECT_EQ(platform.Nome, "PLATAFORMA");
    EXPECT_EQ(platform.NumPontos, 3);
    EXPECT_EQ(platform.X[0], -3.5L);
    EXPECT_EQ(platform.Y[2], -0.07L);
    EXPECT_EQ(platform.Rotulos[1], "EIXO");
    EXPECT_EQ((std::array<int, 3>{platform.Codigos[0], platform.Codigos[1], platform.Codigos[2]}),
              (std::array<int, 3>{-5, 0, 5}));
    EXPECT_EQ(platform.LarguraPlataforma, 7.0L);
    EXPECT_EQ(state.LarguraPlataforma, 7.0L);
    EXPECT_EQ(platform.GeralDigito1, 1);
    EXPECT_EQ(platform.GeralDigito2, 2);
    EXPECT_EQ(platform.Texto6, "D");
    EXPECT_EQ(platform.Texto7, "E");
    EXPECT_FALSE(platform.AreaFixa);

    EXPECT_EQ(El(1).Nome, "TALUDE_ATERRO_E");
    EXPECT_EQ(El(1).Texto5, "2");
    EXPECT_EQ(El(1).Texto3, "SAIA ESQ");
    EXPECT_EQ(El(3).Texto3, "CORTE ESQ");
    EXPECT_EQ(El(3).Texto4, "OFF ESQ");
    EXPECT_EQ(El(5).Nome, "SARGETA_ESQUERD");
    EXPECT_EQ(El(5).Texto5, "0");

    // The fixed-area part: element 7 and its group.
    EXPECT_EQ(El(7).Nome, "BASE");
    EXPECT_TRUE(El(7).AreaFixa);
    EXPECT_EQ(El(7).Texto3, "BASE");
    EXPECT_EQ(El(7).NumPontos, 2);
    ASSERT_EQ(state.NumGruposVolume, 1);
    EXPECT_EQ(state.GruposVolume[0].Nome, "BASE");
    EXPECT_EQ(state.GruposVolume[0].Area, 0.9L);

    // Extremes of the points as read, before the slopes are extended.
    EXPECT_EQ(state.SecaoTipoXMin, -6.5L);
    EXPECT_EQ(state.SecaoTipoXMax, 6.5L);
    EXPECT_EQ(state.SecaoTipoYMin, -2.07L);
    EXPECT_EQ(state.SecaoTipoYMax, 0.43L);

    // The saved copy equals what was read.
    EXPECT_EQ(state.NumElementosSecaoTipoSalvos, 7);
    EXPECT_EQ(state.ElementosSecaoTipoSalvos[1].X[0], El(1).X[0]);
}

// Each slope's outer point moves along its segment to 100 m from the break point:
// left fill (-3.5, -0.07) -> (-6.5, -2.07) has direction (-3, -2)/sqrt(13);
// right cut (4.5, -0.57) -> (5.5, 0.43) has direction (1, 1)/sqrt(2).
TEST_F(TemplateFiles, ExtendsTheSlopesTo100Metres) {
    ASSERT_TRUE(ReadTpoFile(state, cache, FixturePath()));
    const long double r13 = std::sqrt(13.0L), r2 = std::sqrt(2.0L);
    struct Case {
        int element, far, near;
        long double x, y;
    } cases[] = {
        {1, 0, 1, -3.5L - 300 / r13, -0.07L - 200 / r13},
        {2, 1, 0, 3.5L + 300 / r13, -0.07L - 200 / r13},
        {3, 0, 1, -4.5L - 100 / r2, -0.57L + 100 / r2},
        {4, 1, 0, 4.5L + 100 / r2, -0.57L + 100 / r2},
    };
    for (const auto& c : cases) {
        const TSegs& e = El(c.element);
        EXPECT_NEAR(static_cast<double>(e.X[static_cast<size_t>(c.far)]), static_cast<double>(c.x), 1e-12) << c.element;
        EXPECT_NEAR(static_cast<double>(e.Y[static_cast<size_t>(c.far)]), static_cast<double>(c.y), 1e-12) << c.element;
        long double d = std::hypot(e.X[static_cast<size_t>(c.far)] - e.X[static_cast<size_t>(c.near)],
                                   e.Y[static_cast<size_t>(c.far)] - e.Y[static_cast<size_t>(c.near)]);
        EXPECT_NEAR(static_cast<double>(d), 100.0, 1e-12) << c.element;
    }
}

TEST_F(TemplateFiles, RefusesAnotherVersionLineAndChangesNothing) {
    ASSERT_TRUE(ReadTpoFile(state, cache, FixturePath()));
    const TemplateState before = state;
    const char* versions[] = {"! Secao Tipo Versao 2.0", "! Secao Tipo Versao 3.0 ", "! Secao tipo Versao 3.0",
                              " ! Secao Tipo Versao 3.0", ""};
    for (const char* v : versions) {
        EXPECT_FALSE(Read({v, Element("PLATAFORMA"), Point("1", "2", "X", "3"), Line({{1, "| OUTRO"}, {70, "5"}})}))
            << v;
        EXPECT_EQ(state.NumElementosSecaoTipo, before.NumElementosSecaoTipo);
        EXPECT_EQ(El(0).X[0], before.ElementosSecaoTipo[0].X[0]);
        EXPECT_EQ(state.NumGruposVolume, before.NumGruposVolume);
    }
    // An empty file is no older version: it says so.
    try {
        ReadTpoFile(state, cache, Write("empty.tpo", {}));
        ADD_FAILURE() << "an empty template was accepted";
    } catch (const TemplateFileError& e) {
        EXPECT_NE(std::string(e.what()).find("empty.tpo\": o arquivo está vazio"), std::string::npos) << e.what();
    }
}

TEST_F(TemplateFiles, PointCodesFromColumns50And51) {
    // A first template gives entry 2 the code 7; a blank code column keeps it.
    ASSERT_TRUE(
        Read(Complete({kVersion, Element("PLATAFORMA"), Point("0", "0"), Point("1", "0"), Point("2", "0", "", "7")})));
    ASSERT_TRUE(Read(Complete(
        {kVersion, Element("PLATAFORMA"), Point("0", "0", "", "-5"), Point("1", "0", "", "3"), Point("2", "0", "")})));
    EXPECT_EQ(El(0).Codigos[0], -5);
    EXPECT_EQ(El(0).Codigos[1], 3);
    EXPECT_EQ(El(0).Codigos[2], 7);
}

TEST_F(TemplateFiles, GroupNamesDifferingInCaseAreOneGroup) {
    ASSERT_TRUE(Read(Complete({kVersion, Line({{1, "| Brita Média"}, {70, "1.5"}}),
                               Line({{1, "| BRITA MÉDIA"}, {70, "2.5"}}), Line({{1, "| areia"}, {70, "0.25"}})})));
    ASSERT_EQ(state.NumGruposVolume, 2);
    EXPECT_EQ(state.GruposVolume[0].Nome, "BRITA MÉDIA");
    EXPECT_EQ(state.GruposVolume[0].Area, 2.5L);
    EXPECT_EQ(state.GruposVolume[1].Nome, "AREIA");
    // Groups accumulate across reads until a caller empties them.
    ASSERT_TRUE(Read(Complete({kVersion, Line({{1, "| NOVO"}, {70, "1"}})})));
    EXPECT_EQ(state.NumGruposVolume, 3);
    ClearVolumeGroups(state);
    EXPECT_EQ(state.NumGruposVolume, 0);
    EXPECT_EQ(state.GruposVolume[0].Nome, "");
    // The ends of the range of areas are read as they are.
    ASSERT_TRUE(
        Read(Complete({kVersion, Line({{1, "| VAZIO"}, {70, "0"}}), Line({{1, "| ENORME"}, {70, "999999.999"}})})));
    EXPECT_EQ(state.GruposVolume[0].Area, 0.0L);
    EXPECT_EQ(state.GruposVolume[1].Area, 999999.999L);
}

TEST_F(TemplateFiles, CategoryVariants) {
    ASSERT_TRUE(
        Read({kVersion, Element("PLATAFORMA"), Element("TALUDE_ATERRO_E"), Element("TALUDE_ATERRO_D"),
              Element("TALUDE_CORTE_ES"), Line({{1, "% CAT3"}}), Point("-9", "9"),  // not kept in CAT3
              Element("TALUDE_CORTE_DI"), Point("5", "5"),                          // nor here
              Line({{1, "% CAT1"}, {8, "TALUDE_CORTE_D1"}}), Point("4", "1"), Point("6", "3"), Line({{1, "% CAT3"}}),
              Element("SARGETA_ESQUERD"), Point("-1", "-0.5"), Point("-2", "0"),  // a drain keeps its points
              Element("SARGETA_DIREITA")}));
    EXPECT_EQ(El(3).NumPontos, 0);
    EXPECT_EQ(El(4).Nome, "TALUDE_CORTE_D1");
    EXPECT_EQ(El(4).NumPontos, 2);
    EXPECT_EQ(El(4).X[0], 4.0L);  // the inner point; the outer one is moved out to 100 m
    EXPECT_EQ(El(4).Y[0], 1.0L);
    EXPECT_EQ(El(5).NumPontos, 2);
    EXPECT_EQ(El(5).X[1], -2.0L);
}

// A slot holds the point entries its templates reached, no more: a drain counted on
// through a second category variant holds every entry its count covers, those its
// lines did not reach as zero.
TEST_F(TemplateFiles, SlotsHoldOnlyThePointsTheFileReaches) {
    ASSERT_TRUE(ReadTpoFile(state, cache, FixturePath()));
    EXPECT_EQ(El(0).X.size(), 3u);
    EXPECT_EQ(El(0).Codigos.size(), 3u);
    EXPECT_TRUE(El(8).X.empty());
    EXPECT_TRUE(El(24).Rotulos.empty());

    ASSERT_TRUE(Read({kVersion, Element("PLATAFORMA"), Element("TALUDE_ATERRO_E"), Element("TALUDE_ATERRO_D"),
                      Element("TALUDE_CORTE_ES"), Element("TALUDE_CORTE_DI"), Line({{1, "% CAT2"}}),
                      Element("SARGETA_ESQUERD"), Point("-1", "-0.5"), Point("-2", "0"), Line({{1, "% CAT3"}}),
                      Point("-3", "-0.5"), Point("-4", "0"), Element("SARGETA_DIREITA")}));
    EXPECT_EQ(El(5).NumPontos, 4);
    EXPECT_EQ(El(5).X, (std::vector<long double>{-3, -4, 0, 0}));
    EXPECT_EQ(El(5).Y, (std::vector<long double>{-0.5L, 0, 0, 0}));
    EXPECT_EQ(El(0).X.size(), 3u);  // the platform's points of the template before stay
}

TEST_F(TemplateFiles, CarriesOverWhatAFileDoesNotReach) {
    ASSERT_TRUE(ReadTpoFile(state, cache, FixturePath()));
    ASSERT_TRUE(
        Read(Complete({kVersion, Element("PLATAFORMA"), Point("-5", "0", "B", "-5"), Point("5", "0", "B", "5")})));
    EXPECT_EQ(state.NumElementosSecaoTipo, 6);
    EXPECT_EQ(El(0).NumPontos, 2);
    EXPECT_EQ(El(0).GeralDigito1, 1);          // no "GERAL" line: kept from the template before
    EXPECT_EQ(El(7).Nome, "BASE");             // a slot the file does not reach
    EXPECT_EQ(state.LarguraPlataforma, 0.0L);  // the "# PLATAFORMA" line had a blank width
}

TEST_F(TemplateFiles, BrokenFilesAreRefusedNamingFileAndLine) {
    ASSERT_TRUE(ReadTpoFile(state, cache, FixturePath()));
    const TemplateState before = state;
    std::vector<std::string> tooManyElements{kVersion}, tooManyPoints{kVersion, Element("PLATAFORMA")};
    for (int i = 0; i < 26; ++i) tooManyElements.push_back(Element("E" + std::to_string(i)));
    for (int i = 0; i < 102; ++i) tooManyPoints.push_back(Point(std::to_string(i), "0"));
    struct Case {
        std::vector<std::string> lines;
        std::string line;  // "linha N:" and what follows, expected in the message
    } cases[] = {
        {tooManyElements, "linha 27:"},
        {tooManyPoints, "linha 104:"},
        {{kVersion, Point("1", "1")}, "linha 2:"},
        {{kVersion, Element("PLATAFORMA"), Point("1,5", "1")}, "linha 3:"},
        {{kVersion, Element("PLATAFORMA"), Point("1", "1", "", "x")}, "linha 3:"},
        {Complete({kVersion, Element("PLATAFORMA"), Element("TALUDE_ATERRO_E"), Point("-4", "-1"), Point("-4", "-1")}),
         "linha 3:"},
        // Without the left fill slope every element after it would take the wrong place.
        {{kVersion, Element("PLATAFORMA"), Element("TALUDE_ATERRO_D"), Element("TALUDE_CORTE_ES"),
          Element("TALUDE_CORTE_DI"), Element("SARGETA_ESQUERD"), Element("SARGETA_DIREITA")},
         "linha 3: falta o elemento TALUDE_ATERRO_E (em seu lugar está TALUDE_ATERRO_D)"},
        {{kVersion, Element("PLATAFORMA"), Point("1", "1")}, "linha 3: falta o elemento TALUDE_ATERRO_E"},
        {{kVersion, Element("PLATAFORMA"), Line({{1, "% CAT9"}})}, "linha 3:"},
        // Offsets and heights beyond the physical range would move the volumes.
        {{kVersion, Element("PLATAFORMA"), Point("1e308", "0")}, "linha 3: o valor 1e308 está fora do intervalo"},
        {{kVersion, Element("PLATAFORMA"), Point("0", "0"), Point("1", "-1000000000")},
         "linha 4: o valor -1000000000 está fora do intervalo"},
        // Fixed areas are counted into the volumes of every station: none negative or beyond
        // a square kilometre. The seven placed elements come before the group, on lines 2-8.
        {Complete({kVersion, Line({{1, "| CBUQ"}, {70, "-0.5"}})}),
         "linha 9: o valor -0.5 está fora do intervalo aceito (de 0 a menos de 1e6 m²)"},
        {Complete({kVersion, Line({{1, "| CBUQ"}, {70, "1000000"}})}), "linha 9: o valor 1000000 está fora"},
        {Complete({kVersion, Line({{1, "| CBUQ"}, {70, "1e4000"}})}), "linha 9: o valor 1e4000 está fora"},
    };
    for (const auto& c : cases) {
        std::string path = Write("bad" + std::to_string(++files) + ".tpo", c.lines);
        try {
            ReadTpoFile(state, cache, path);
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const TemplateFileError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(path), std::string::npos) << what;
            EXPECT_NE(what.find(c.line), std::string::npos) << what;
        }
        EXPECT_EQ(state.NumElementosSecaoTipo, before.NumElementosSecaoTipo);
        EXPECT_EQ(El(1).X[0], before.ElementosSecaoTipo[1].X[0]);
        EXPECT_EQ(state.NumGruposVolume, before.NumGruposVolume);
    }
    EXPECT_THROW(ReadTpoFile(state, cache, (dir / "missing.tpo").string()), FileError);

    // Groups accumulate across reads: the 26th is refused.
    std::vector<std::string> first{kVersion}, second{kVersion};
    for (int i = 0; i < 15; ++i) first.push_back(Line({{1, "| A" + std::to_string(i)}, {70, "1"}}));
    for (int i = 0; i < 10; ++i) second.push_back(Line({{1, "| B" + std::to_string(i)}, {70, "1"}}));
    ASSERT_TRUE(Read(Complete(first)));
    EXPECT_THROW(Read(Complete(second)), TemplateFileError);
    EXPECT_EQ(state.NumGruposVolume, 16);
}

// A field that runs on past its last column (no blank after it) is longer than the
// format holds: refused naming its line and columns, never read cut to its width.
// The shipped template with its line 6 ("* -5.000 ... -0.150 ... BE ... -2") or its
// first group line changed.
TEST_F(TemplateFiles, FieldsLongerThanTheirColumnsAreRefused) {
    const std::string shipped = ReadFileBytes(std::string(VIALTRIX_SOURCE_DIR) + "/data/Tipolar/Pista Pavimentada.tpo");
    std::vector<std::string> lines;
    for (size_t at = 0; at < shipped.size();) {
        const size_t end = shipped.find("\r\n", at);
        lines.push_back(shipped.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_EQ(lines[5].substr(0, 8), "* -5.000");
    const auto group = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l[0] == '|'; });
    ASSERT_NE(group, lines.end());
    const int groupLine = static_cast<int>(group - lines.begin()) + 1;
    const std::string area = Trim(group->substr(69, 15));
    struct Case {
        int line;
        std::string text;
        std::string message;  // expected after "linha N: "
    } cases[] = {
        {6, "* -5.000" + std::string(1 << 20, '0'),
         "o campo das colunas 3 a 17 continua além da coluna 17 (\"-5.00000000000000000...\"): o campo tem 15 "
         "caracteres"},
        {6, "* " + std::string(1 << 20, '9'), "o campo das colunas 3 a 17 continua além da coluna 17"},
        {6, Point("-5.000", "-0.1500000000000001"), "o campo das colunas 18 a 32 continua além da coluna 32"},
        {6, Point("-5.000", "-0.150", "BORDO_ESQUERDO_1", "-2"), "o campo das colunas 34 a 48 continua"},
        {6, Point("-5.000", "-0.150", "BE", "12"), "o campo da coluna 50 continua além da coluna 50"},
        {6, Point("-5.000", "-0.150", "BE", "-21"), "o campo das colunas 50 a 51 continua além da coluna 51"},
        {groupLine, group->substr(0, 69) + area + std::string(16 - area.size(), '0'),
         "o campo das colunas 70 a 84 continua além da coluna 84"},
    };
    // The shipped bytes (Windows-1252) with one line changed.
    const auto writeChanged = [&](int line, const std::string& text) {
        std::string bytes;
        for (size_t i = 0; i < lines.size(); ++i)
            bytes += (i + 1 == static_cast<size_t>(line) ? text : lines[i]) + "\r\n";
        const std::string path = (dir / ("long" + std::to_string(++files) + ".tpo")).string();
        WriteFileAtomically(path, bytes);
        return path;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const std::string path = writeChanged(c.line, c.text);
        try {
            ReadTpoFile(state, cache, path);
            ADD_FAILURE() << "accepted";
        } catch (const TemplateFileError& e) {
            EXPECT_NE(
                std::string(e.what()).find("\"" + path + "\", linha " + std::to_string(c.line) + ": " + c.message),
                std::string::npos)
                << e.what();
        }
        EXPECT_EQ(state.NumElementosSecaoTipo, -1);  // nothing read into force
    }
    // Filled to its last column with a blank after it, a field is whole.
    ASSERT_TRUE(ReadTpoFile(
        state, cache,
        writeChanged(
            6, Line({{1, "*"}, {3, "-5.000000000000"}, {19, "-0.15000000000"}, {34, "BORDO_ESQUERDO1"}, {50, "-2"}}))));
    EXPECT_EQ(El(0).Rotulos[0], "BORDO_ESQUERDO1");
    EXPECT_EQ(El(0).Codigos[0], -2);
}

struct RecordingPicker : TemplatePickerView {
    int rows = -1;
    std::vector<std::string> description;
    std::map<int, std::string> names;
    void SetGroupRowCount(int r) override { rows = r; }
    void AddDescriptionLine(const std::string& t) override { description.push_back(t); }
    void SetGroupName(int row, const std::string& name) override { names[row] = name; }
};

TEST_F(TemplateFiles, ThePickerGetsDescriptionAndGroups) {
    std::string path =
        Write("p.tpo", Complete({kVersion, Line({{1, "\\"}, {3, " 2"}}), Line({{1, "&"}, {3, "Pista dupla "}}),
                                 Line({{1, "| CBUQ"}, {70, "0.35"}}), Line({{1, "| BASE"}, {70, "0.9"}})}));
    RecordingPicker picker;
    ASSERT_TRUE(ReadTpoFile(state, cache, path, &picker));
    EXPECT_EQ(picker.rows, 3);
    EXPECT_EQ(picker.description, std::vector<std::string>{"Pista dupla"});
    EXPECT_EQ(picker.names, (std::map<int, std::string>{{1, "CBUQ"}, {2, "BASE"}}));
}

TEST_F(TemplateFiles, TheCacheReadsAgainWhenTheFileChanges) {
    std::string path = Write("c.tpo", Complete({kVersion, Element("PLATAFORMA"), Point("1", "0")}));
    ASSERT_TRUE(ReadTpoFile(state, cache, path));
    ASSERT_TRUE(ReadTpoFile(state, cache, path));
    EXPECT_EQ(cache.DiskReads(), 1);

    // Same size and modification time: the lines in memory are used.
    auto stamp = fs::last_write_time(path);
    Write("c.tpo", Complete({kVersion, Element("PLATAFORMA"), Point("2", "0")}));
    fs::last_write_time(path, stamp);
    ASSERT_TRUE(ReadTpoFile(state, cache, path));
    EXPECT_EQ(El(0).X[0], 1.0L);

    // A new modification time brings the new lines.
    fs::last_write_time(path, stamp + std::chrono::seconds(2));
    ASSERT_TRUE(ReadTpoFile(state, cache, path));
    EXPECT_EQ(El(0).X[0], 2.0L);
    EXPECT_EQ(cache.DiskReads(), 2);
}

}  // namespace
}  // namespace vialtrix

namespace vialtrix {
namespace {

// The templates shipped in the program folder read, and their platforms carry the
// edges and the axis (codes -2, 0, 2) that the template check requires.
TEST(ShippedTemplates, ReadAndCarryThePlatformCodes) {
    const std::string folder = std::string(VIALTRIX_SOURCE_DIR) + "/data/Tipolar/";
    for (const char* name : {"Pista Simples", "Pista Dupla", "Pista Pavimentada"}) {
        SCOPED_TRACE(name);
        TemplateState state;
        TemplateFileCache cache;
        ASSERT_TRUE(ReadTpoFile(state, cache, folder + name + ".tpo"));
        const TSegs& platform = state.ElementosSecaoTipo[0];
        std::set<int> codes(platform.Codigos.begin(), platform.Codigos.begin() + platform.NumPontos);
        EXPECT_TRUE(codes.count(-2) && codes.count(0) && codes.count(2));
        EXPECT_GE(state.NumElementosSecaoTipo, 6);
        EXPECT_EQ(state.ElementosSecaoTipo[5].Nome, "SARGETA_ESQUERD");
    }
}

// The shipped templates cut short at 90 % of their bytes (inside a line), as a copy
// or a mail may cut them: refused naming the last line, and the template in force
// stays. (A cut at a line end cannot be told: the points of an element have no count.)
TEST(ShippedTemplates, CutCopiesAreRefused) {
    const std::string folder = std::string(VIALTRIX_SOURCE_DIR) + "/data/Tipolar/";
    const fs::path dir = fs::temp_directory_path() / ("vialtrix-tpo-cut-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    for (const char* name : {"Pista Simples", "Pista Dupla", "Pista Pavimentada"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadFileBytes(folder + name + ".tpo");
        const struct {
            std::string cut;
            std::string message;
        } cuts[] = {
            {bytes.substr(0, bytes.size() * 9 / 10), ": o arquivo termina no meio de uma linha (incompleto)"},
            // the last point without its height, the line end gone with it
            {bytes.substr(0, bytes.rfind("\r\n", bytes.size() - 3) + 2 + 10),
             ": o arquivo termina no meio de uma linha (incompleto)"},
        };
        for (const auto& c : cuts) {
            const std::string path = (dir / (std::string(name) + std::to_string(c.cut.size()) + ".tpo")).string();
            WriteFileAtomically(path, c.cut);
            TemplateState state;
            TemplateFileCache cache;
            try {
                ReadTpoFile(state, cache, path);
                ADD_FAILURE() << "accepted " << c.cut.size() << " bytes";
            } catch (const TemplateFileError& e) {
                EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            }
            EXPECT_EQ(state.NumElementosSecaoTipo, -1);
        }
    }
    fs::remove_all(dir);
}

// A template whose last record is whole is a whole file, with or without the line end
// after it (a text editor may leave it out): it reads as the file that has it.
TEST(ShippedTemplates, ReadWithoutTheirLastLineEnd) {
    const std::string folder = std::string(VIALTRIX_SOURCE_DIR) + "/data/Tipolar/";
    const fs::path dir = fs::temp_directory_path() / ("vialtrix-tpo-end-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    for (const char* name : {"Pista Simples", "Pista Dupla", "Pista Pavimentada"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadFileBytes(folder + name + ".tpo");
        ASSERT_TRUE(bytes.ends_with("\r\n"));
        const std::string path = (dir / (std::string(name) + ".tpo")).string();
        WriteFileAtomically(path, bytes.substr(0, bytes.size() - 2));
        TemplateState whole, unended;
        TemplateFileCache cache;
        ASSERT_TRUE(ReadTpoFile(whole, cache, folder + name + ".tpo"));
        ASSERT_TRUE(ReadTpoFile(unended, cache, path));
        ASSERT_EQ(unended.NumElementosSecaoTipo, whole.NumElementosSecaoTipo);
        const TSegs& a = whole.ElementosSecaoTipo[static_cast<size_t>(whole.NumElementosSecaoTipo)];
        const TSegs& b = unended.ElementosSecaoTipo[static_cast<size_t>(whole.NumElementosSecaoTipo)];
        ASSERT_EQ(b.NumPontos, a.NumPontos);
        EXPECT_EQ(b.X[static_cast<size_t>(a.NumPontos - 1)], a.X[static_cast<size_t>(a.NumPontos - 1)]);
        EXPECT_EQ(b.Rotulos[static_cast<size_t>(a.NumPontos - 1)], a.Rotulos[static_cast<size_t>(a.NumPontos - 1)]);
        EXPECT_EQ(unended.NumGruposVolume, whole.NumGruposVolume);
    }
    fs::remove_all(dir);
}

// Each fixed-area layer of the paved template is a band of constant thickness
// under the platform: its group area is width x thickness, 10 m x 0.05, 0.15 and
// 0.20, and its outline encloses that area.
TEST(ShippedTemplates, PavementGroupsMatchTheirOutlines) {
    TemplateState state;
    TemplateFileCache cache;
    ASSERT_TRUE(ReadTpoFile(state, cache, std::string(VIALTRIX_SOURCE_DIR) + "/data/Tipolar/Pista Pavimentada.tpo"));
    ASSERT_EQ(state.NumGruposVolume, 3);
    const long double areas[] = {0.5L, 1.5L, 2.0L};
    for (int g = 0; g < 3; ++g) {
        const TSegs& layer = state.ElementosSecaoTipo[static_cast<size_t>(7 + g)];
        EXPECT_TRUE(layer.AreaFixa);
        EXPECT_EQ(state.GruposVolume[static_cast<size_t>(g)].Nome, layer.Nome);
        EXPECT_NEAR(static_cast<double>(state.GruposVolume[static_cast<size_t>(g)].Area), static_cast<double>(areas[g]),
                    1e-12);
        long double twice = 0;  // shoelace over the outline
        for (int i = 0; i < layer.NumPontos; ++i) {
            const int j = (i + 1) % layer.NumPontos;
            twice += layer.X[static_cast<size_t>(i)] * layer.Y[static_cast<size_t>(j)] -
                     layer.X[static_cast<size_t>(j)] * layer.Y[static_cast<size_t>(i)];
        }
        EXPECT_NEAR(static_cast<double>(std::fabs(twice) / 2), static_cast<double>(areas[g]), 1e-12);
    }
}

}  // namespace
}  // namespace vialtrix
