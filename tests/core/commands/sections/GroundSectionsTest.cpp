// Ground sections cut from the terrain model along each station's section line.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "core/common/FileIO.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/commands/project/SectionFiles.h"
#include "core/commands/sections/GroundSections.h"
#include "core/commands/sections/TerrainCommands.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {
namespace {

using Surface = std::function<double(double e, double n)>;

// A grid of 10 m squares over [0, 30] x [0, 20] (Este x Norte), each split by its
// diagonal from the lower left to the upper right, with elevations from `z`.
std::shared_ptr<TDelaunay> GridModel(const Surface& z, const std::string& file) {
    const int nx = 3, ny = 2;
    auto m = std::make_shared<TDelaunay>((nx + 1) * (ny + 1) + 1, 2 * nx * ny + 1);
    auto id = [&](int i, int j) { return j * (nx + 1) + i + 1; };
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i) m->Vertices[id(i, j)] = {10.0 * i, 10.0 * j, z(10.0 * i, 10.0 * j)};
    m->VertexEnd = (nx + 1) * (ny + 1) + 1;
    int t = 1;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            m->Triangles[t++] = {id(i, j), id(i + 1, j), id(i + 1, j + 1)};
            m->Triangles[t++] = {id(i, j), id(i, j + 1), id(i + 1, j + 1)};
        }
    m->TriangleEnd = t;
    m->SortTriangles(1, t - 1);
    m->FileName = file;
    return m;
}

double PlaneA(double e, double n) { return 100 + 0.05 * e - 0.02 * n; }
double PlaneB(double e, double n) { return 50 - 0.01 * e + 0.03 * n; }

class GroundSectionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        p.settings.Edit15 = "/terreno/plano.mdt";
        UseModel(PlaneA);
    }
    void UseModel(const Surface& z) { p.ModeloDigital = GridModel(z, TerrainModelPath(p)); }
    // Station rows 1 .. n: label, progressiva, Norte, Este, section azimuth.
    void Station(int row, const std::string& label, double n, double e, double az) {
        if (p.estgrid.RowCount() <= row) p.estgrid.SetRowCount(row + 1);
        p.estgrid.SetCell(est::kLabel, row, label);
        p.estgrid.SetCell(est::kProgressiva, row, std::to_string(20 * (row - 1)));
        p.estgrid.SetCell(est::kNorte, row, std::to_string(n));
        p.estgrid.SetCell(est::kEste, row, std::to_string(e));
        p.estgrid.SetCell(est::kNormal, row, std::to_string(az));
    }
    const TSecao& Ground(int row) const { return p.SecoesPrimitivo[static_cast<size_t>(row)]; }
    std::vector<double> Offsets(int row) const {
        const TSecao& g = Ground(row);
        return {g.Afastamentos.begin() + 1, g.Afastamentos.begin() + 1 + std::max(g.NumPontos, 0)};
    }

    Project p;
    TestUi ui;
};

// Along Norte 5 the line meets the vertical edges at Este 0, 10, 20, 30 and the
// diagonals at 5, 15, 25 (each listed by two triangles, kept once); with the
// axis at Este 12 the offsets are Este - 12. The ends (Este -8 and 32) lie
// outside the model and are dropped.
TEST_F(GroundSectionsTest, PlanarTerrainAcrossAGrid) {
    Station(1, "0", 5, 12, 90);
    InterpolateSections(p, ui, true, 0, 0);
    EXPECT_EQ(Offsets(1), (std::vector<double>{-12, -7, -2, 0, 3, 8, 13, 18}));
    const TSecao& g = Ground(1);
    for (int i = 1; i <= g.NumPontos; ++i) {
        const auto k = static_cast<size_t>(i);
        EXPECT_NEAR(static_cast<double>(g.Este[k]), 12 + static_cast<double>(g.Afastamentos[k]), 1e-12);
        EXPECT_NEAR(static_cast<double>(g.Norte[k]), 5, 1e-12);
        EXPECT_NEAR(static_cast<double>(g.Cotas[k]), PlaneA(12 + static_cast<double>(g.Afastamentos[k]), 5), 1e-12);
    }
    EXPECT_EQ(p.estgrid.Cell(est::kGround, 1), "100.500");  // 100 + 0.05 * 12 - 0.02 * 5
    EXPECT_EQ(g.Nome, "0");
    EXPECT_EQ(g.Azimute, 90.0L);
    EXPECT_EQ(p.SecoesProjeto[1].Azimute, 90.0L);
    EXPECT_NEAR(static_cast<double>(g.CotaMinima), PlaneA(0, 5), 1e-12);
    EXPECT_NEAR(static_cast<double>(g.CotaMaxima), PlaneA(30, 5), 1e-12);
    // The section line: 20 m each side, LinhaEixo 10 m back along the alignment (north).
    EXPECT_NEAR(static_cast<double>(g.LinhaInicio.E), -8, 1e-12);
    EXPECT_NEAR(static_cast<double>(g.LinhaFim.E), 32, 1e-12);
    EXPECT_NEAR(static_cast<double>(g.LinhaEixo.N), -5, 1e-12);
    EXPECT_TRUE(ui.errors.empty());
}

// The table gains rows while the interpolation waits (a stationing run while the
// terrain model's progress is shown): the section arrays grow with it, and the new
// stations get their sections too.
TEST_F(GroundSectionsTest, StationsAddedWhileItWaitsGetTheirSections) {
    struct GrowingUi : TestUi {
        std::function<void()> grow;
        void SetStatusText(int panel, const std::string& text) override {
            TestUi::SetStatusText(panel, text);
            if (text == "Interpolando Seções . . ." && grow) std::exchange(grow, nullptr)();
        }
    } growing;
    Station(1, "0", 5, 12, 90);
    growing.grow = [&] {
        for (int r = 2; r <= 31; ++r) Station(r, std::to_string(r - 1), 5, 12, 90);
    };
    InterpolateSections(p, growing, false, 0, 0);
    ASSERT_GE(p.SecoesPrimitivo.size(), 32u);
    EXPECT_EQ(Offsets(31), Offsets(1));
    EXPECT_TRUE(growing.errors.empty());
}

// An oblique line: every point lies on the plane and on the section line, its
// offset is its projection on the line's direction (negative on the left of the
// direction of travel), and no two points coincide.
TEST_F(GroundSectionsTest, ObliqueLineOnAPlane) {
    const double n0 = 8, e0 = 14, az = 30, s = std::sin(az * M_PI / 180), c = std::cos(az * M_PI / 180);
    Station(1, "0", n0, e0, az);
    p.settings.Edit31 = "15";
    p.settings.Edit32 = "15";
    InterpolateSections(p, ui, true, 0, 0);
    const TSecao& g = Ground(1);
    ASSERT_GT(g.NumPontos, 4);
    bool axisSeen = false;
    for (int i = 1; i <= g.NumPontos; ++i) {
        const auto k = static_cast<size_t>(i);
        const double e = static_cast<double>(g.Este[k]), n = static_cast<double>(g.Norte[k]);
        const double along = (e - e0) * s + (n - n0) * c, across = (e - e0) * c - (n - n0) * s;
        EXPECT_NEAR(static_cast<double>(g.Afastamentos[k]), along, 1e-9) << i;
        EXPECT_NEAR(across, 0, 1e-9) << i;
        EXPECT_NEAR(static_cast<double>(g.Cotas[k]), PlaneA(e, n), 1e-9) << i;
        if (i > 1) {
            EXPECT_GT(g.Afastamentos[k] - g.Afastamentos[k - 1], 0.001L) << i;
        }
        axisSeen = axisSeen || g.Afastamentos[k] == 0;
    }
    EXPECT_TRUE(axisSeen);
    EXPECT_LT(g.Afastamentos[1], 0);  // the left end: south-west of the axis
    EXPECT_LT(g.Este[1], e0);
}

TEST_F(GroundSectionsTest, LinesWithoutGround) {
    struct Case {
        double n, e, az;
        const char* width;
        int points;
        const char* column6;
    } cases[] = {
        {5, 60, 90, "10", 0, "********"},  // wholly outside the model
        {5, -5, 90, "18", 4, "********"},  // axis outside: offsets 5, 10, 15 and the right end at 18
        {2, 15, 0, "0.5", 0, "********"},  // inside one triangle: no edge crossed, no section
    };
    for (int row = 1; row <= 3; ++row) {
        const auto& c = cases[row - 1];
        Station(row, std::to_string(row), c.n, c.e, c.az);
    }
    for (int row = 1; row <= 3; ++row) {
        const auto& c = cases[row - 1];
        p.settings.Edit31 = p.settings.Edit32 = c.width;
        InterpolateSections(p, ui, true, 20.0 * (row - 1), 20.0 * (row - 1));
        EXPECT_EQ(std::max(Ground(row).NumPontos, 0), c.points) << row;
        EXPECT_EQ(p.estgrid.Cell(est::kGround, row), c.column6) << row;
    }
    EXPECT_EQ(Offsets(2), (std::vector<double>{5, 10, 15, 18}));
    // A section without points has no elevation range: its file holds 0 there and
    // opens again (the start values of a running minimum are beyond what it takes).
    for (int row : {1, 3}) {
        EXPECT_EQ(Ground(row).CotaMinima, 0) << row;
        EXPECT_EQ(Ground(row).CotaMaxima, 0) << row;
    }
    const std::string file = FormatSectionFile(p.SecoesPrimitivo, kSectionSurfaces[0], 4, "01/01/2026 00:00:00");
    std::vector<TSecao> read;
    EXPECT_EQ(ParseSectionFile(file, kSectionSurfaces[0], read), 3);
}

TEST_F(GroundSectionsTest, SeaLevelIsAnElevation) {
    UseModel([](double, double) { return 0.0; });
    Station(1, "0", 5, 12, 90);
    InterpolateSections(p, ui, true, 0, 0);
    EXPECT_EQ(Ground(1).NumPontos, 8);
    EXPECT_EQ(p.estgrid.Cell(est::kGround, 1), "0.000");
    EXPECT_TRUE(Ground(1).HasAxisElevation);
}

TEST_F(GroundSectionsTest, LayersLieTheirDepthBelowTheGround) {
    Station(1, "0", 5, 12, 90);
    Station(2, "1", 15, 12, 90);
    TPerfilGeologico depths;
    depths.ProfCamadaVegetal = 0.4L;
    depths.Prof1Categoria = 1.5L;
    depths.Prof2Categoria = -2.5L;  // a depth counts by its size
    depths.Prof3Categoria = 4;
    p.PerfisGeologicos = {TPerfilGeologico{}, depths};
    InterpolateSections(p, ui, true, 0, 0);
    const TSecao& g = Ground(2);
    const std::vector<std::pair<const std::vector<TSecao>*, long double>> layers = {{&p.SecoesCamadaVegetal, 0.4L},
                                                                                    {&p.SecoesPrimeiraCategoria, 1.5L},
                                                                                    {&p.SecoesSegundaCategoria, 2.5L},
                                                                                    {&p.SecoesTerceiraCategoria, 4}};
    for (const auto& [array, depth] : layers) {
        const TSecao& layer = (*array)[2];
        ASSERT_EQ(layer.NumPontos, g.NumPontos);
        for (int i = 1; i <= g.NumPontos; ++i)
            EXPECT_EQ(layer.Cotas[static_cast<size_t>(i)], g.Cotas[static_cast<size_t>(i)] - depth);
        EXPECT_EQ(layer.Nome, "1");
    }
    EXPECT_EQ(p.SecoesCamadaVegetal[1].Cotas[3], Ground(1).Cotas[3]);  // no depth at station row 1

    // Geology shorter than the stations: the stations beyond it get no depth, and
    // nothing is read past the array.
    Station(3, "2", 12, 20, 90);
    InterpolateSections(p, ui, true, 0, 0);
    EXPECT_EQ(p.SecoesTerceiraCategoria[3].Cotas[2], Ground(3).Cotas[2]);
}

// Without reinterpolateAll a station whose axis and azimuth match an old section
// (within 1e-4 m and 0.001 degree) takes that section, even from another row.
TEST_F(GroundSectionsTest, ReusesUnchangedStations) {
    Station(1, "0", 5, 12, 90);
    Station(2, "1", 15, 12, 90);
    InterpolateSections(p, ui, true, 0, 0);
    const long double onA = Ground(2).Cotas[3];

    UseModel(PlaneB);
    InsertStationRow(p, 1);
    Station(1, "N", 5, 22, 90);
    Station(2, "0", 5 + 5e-5, 12, 90);  // moved by less than 1e-4
    Station(3, "1", 15, 12, 90.002);    // turned by more than 0.001 degree
    InterpolateSections(p, ui, false, 0, 0);
    EXPECT_NEAR(static_cast<double>(Ground(2).CotaEixo), PlaneA(12, 5), 1e-12);  // reused
    EXPECT_EQ(p.estgrid.Cell(est::kGround, 2), "100.500");
    EXPECT_EQ(Ground(2).Nome, "0");
    EXPECT_NEAR(static_cast<double>(Ground(1).CotaEixo), PlaneB(22, 5), 1e-12);  // new station
    EXPECT_NE(Ground(3).Cotas[3], onA);
    EXPECT_NEAR(static_cast<double>(Ground(3).CotaEixo), PlaneB(12, 15), 1e-12);  // cut again

    InterpolateSections(p, ui, true, 0, 0);
    EXPECT_NEAR(static_cast<double>(Ground(2).CotaEixo), PlaneB(12, 5 + 5e-5), 1e-9);
}

// An old station taken by two new rows gives both its whole sections, and one whose
// own row lies outside the walk keeps them when a row inside takes them.
TEST_F(GroundSectionsTest, AnOldStationTakenTwiceOrFromOutsideTheWalkStaysWhole) {
    Station(1, "0", 5, 12, 90);
    Station(2, "1", 15, 12, 90);
    Station(3, "2", 5, 22, 90);
    InterpolateSections(p, ui, true, 0, 0);
    const TSecao first = Ground(1);

    UseModel(PlaneB);
    Station(3, "2", 5, 12, 90);  // now at station 0's axis: both take its sections
    InterpolateSections(p, ui, false, 0, 0);
    for (int row : {1, 3}) {
        EXPECT_EQ(Ground(row).NumPontos, first.NumPontos) << row;
        EXPECT_EQ(Offsets(row), Offsets(1)) << row;
        EXPECT_NEAR(static_cast<double>(Ground(row).CotaEixo), PlaneA(12, 5), 1e-12) << row;
    }
    EXPECT_EQ(Ground(3).Nome, "2");

    InterpolateSections(p, ui, false, 20, 40);  // rows 2 and 3; row 3 takes row 1's sections
    EXPECT_EQ(Ground(1).NumPontos, first.NumPontos);
    EXPECT_NEAR(static_cast<double>(Ground(1).CotaEixo), PlaneA(12, 5), 1e-12);
    EXPECT_EQ(Offsets(3), Offsets(1));
    EXPECT_EQ(p.SecoesTerceiraCategoria[1].NumPontos, first.NumPontos);
}

TEST_F(GroundSectionsTest, WithoutATerrainModel) {
    Station(1, "0", 5, 12, 90);
    p.ModeloDigital.reset();  // and the file named in Edit15 does not exist
    InterpolateSections(p, ui, true, 0, 0);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "Erro ao Interpolar Seções");
    EXPECT_EQ(ui.errors[0].text, "TRIANGULAÇÃO NÃO ENCONTRADA\r\nArquivo /terreno/plano.mdt não encontrado.");
    EXPECT_EQ(Ground(1).NumPontos, -1);
    EXPECT_FALSE(ui.busy);
    EXPECT_EQ(ui.status[0], "");
}

// A terrain model file that is there but that its reader refuses (counts that the
// file does not hold) gets the reader's message alone: "não encontrado" is only for
// a file that is not there.
TEST_F(GroundSectionsTest, ARefusedTerrainModelGetsItsOwnMessageOnly) {
    const auto folder = std::filesystem::temp_directory_path() / ("vialtrix-mdt-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // One triangle over three vertices, then its vertex count changed.
    const std::string rest = " 1\n0 0 100\n10 0 100\n0 10 100\n1 2 3 -1 -1 -1\n";
    for (const auto& [count, reason] :
         {std::pair{"4", "o arquivo termina antes do esperado"}, std::pair{"2147483647", "quantidade inválida"}}) {
        SCOPED_TRACE(count);
        const std::string file = (folder / "plano.mdt").string();
        WriteFileAtomically(file, std::string("Modelo Digital V-2\n") + count + rest);
        p.settings.Edit15 = file;
        p.ModeloDigital.reset();
        Station(1, "0", 5, 12, 90);
        TestUi u;
        InterpolateSections(p, u, true, 0, 0);
        ASSERT_EQ(u.errors.size(), 1u);
        EXPECT_EQ(u.errors[0].caption, "Erro ao Abrir o Modelo Digital");
        EXPECT_NE(u.errors[0].text.find("\"" + file + "\""), std::string::npos) << u.errors[0].text;
        EXPECT_NE(u.errors[0].text.find(reason), std::string::npos) << u.errors[0].text;
        EXPECT_EQ(Ground(1).NumPontos, -1);
        EXPECT_FALSE(u.busy);
    }
    std::filesystem::remove_all(folder);
}

// With no terrain model file named the message says where one is named.
TEST_F(GroundSectionsTest, WithoutATerrainModelNamed) {
    Station(1, "0", 5, 12, 90);
    p.ModeloDigital.reset();
    p.settings.Edit15 = "";
    InterpolateSections(p, ui, true, 0, 0);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].text,
              "TRIANGULAÇÃO NÃO ENCONTRADA\r\nNenhum arquivo em \"Modelo Digital do Terreno\" (Dados do Projeto).");
}

TEST_F(GroundSectionsTest, UnreadableStationStopsWithAMessage) {
    Station(1, "0", 5, 12, 90);
    Station(2, "1", 15, 12, 90);
    p.estgrid.SetCell(est::kNorte, 2, "");
    InterpolateSections(p, ui, true, 0, 0);
    EXPECT_EQ(Ground(1).NumPontos, 8);
    EXPECT_EQ(ui.Log().Lines(), (std::vector<std::string>{"A seção na estaca: 1 não pode ser interpolada.",
                                                          "------> Cálculo da Interpolação Abortado. <------"}));
    p.settings.Edit31 = "vinte";
    InterpolateSections(p, ui, true, 0, 0);
    ASSERT_EQ(ui.errors.size(), 1u);
    EXPECT_EQ(ui.errors[0].caption, "Erro ao Interpolar Seções");
}

TEST(TerrainModelFileName, SelectAndChange) {
    Project p;
    TestUi ui;
    p.ArquivoProjeto = "/obras/br101/projeto.prj";
    ui.fileChoices = {std::string("/obras/br101/terreno.mdt"), std::string("/obras/BR101/terreno.mdt"),
                      std::string("/outra/pasta/terreno.mdt")};
    Button3Click(p, ui);
    EXPECT_EQ(p.settings.Edit15, "terreno.mdt");  // in the project's folder: the bare name
    EXPECT_TRUE(p.settings.cbinter);
    EXPECT_FALSE(p.ProjetoSalvo);
    Button3Click(p, ui);
    EXPECT_EQ(p.settings.Edit15, "/obras/BR101/terreno.mdt");  // another folder on a case-sensitive system

    p.settings.cbinter = false;
    p.settings.nmdt = true;
    Button3Click(p, ui);
    EXPECT_EQ(p.settings.Edit15, "/outra/pasta/terreno.mdt");
    EXPECT_FALSE(p.settings.cbinter);
}

}  // namespace
}  // namespace vialtrix
