// The bundled example's per-station tables (crossfalls, widths, volumes) when the
// stations change: a PIV moved and the grade computed places the PCV and PTV again;
// every table keeps one row for every station, saved and read back so. A template
// refused for every curve is told once, with its curves. The example is opened once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cad/CadModel.h"
#include "core/commands/curves/Grade.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/commands/sections/StationAdaptation.h"
#include "core/commands/stationing/Stationing.h"
#include "core/commands/sections/Superelevation.h"
#include "core/commands/sections/Widening.h"
#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/ProgramFolder.h"
#include "core/common/TestUi.h"
#include "core/geometry/vertical/PivVertices.h"
#include "core/project/Project.h"
#include "core/project/ProjectTables.h"
#include "core/tables/CrossfallColumns.h"
#include "core/tables/PihColumns.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "support/ExampleCadFixture.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;
using test::Said;

class ExampleStationRows : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new fs::path(fs::temp_directory_path() / ("vialtrix-stationrows-" + std::to_string(::getpid())));
        fs::remove_all(*root_);
        fs::create_directories(*root_ / "home");
        ::setenv("VIALTRIX_HOME", (*root_ / "home").c_str(), 1);
        fs::copy(fs::path(VIALTRIX_SOURCE_DIR) / "examples", *root_ / "obras", fs::copy_options::recursive);
        SeedProgramFolder(std::string(VIALTRIX_SOURCE_DIR) + "/data");
        app_ = new std::shared_ptr<CadApplication>(std::make_shared<CadApplication>("20.1s"));
        (*app_)->Documents().Add();
        RunningCadPrograms().Register("AutoCAD.Application", *app_);
        opened_ = new Project;
        TestUi ui;
        ASSERT_TRUE(OpenProject(*opened_, ui, Obra("BR-Exemplo.prj"))) << Said(ui);
    }
    static void TearDownTestSuite() {
        RunningCadPrograms().Clear();
        delete opened_;
        delete app_;
        ::unsetenv("VIALTRIX_HOME");
        std::error_code ec;
        fs::current_path(fs::temp_directory_path(), ec);
        fs::remove_all(*root_, ec);
        delete root_;
    }
    void SetUp() override { p = *opened_; }

    static std::string Obra(const std::string& name) { return (*root_ / "obras" / name).string(); }
    static std::string Template(const std::string& name) { return (*root_ / "home" / "Tipolar" / name).string(); }

    // PIV 5 moved from 1207.750 to 1220 and "Calcular Greide": its PCV and PTV (135 m
    // either side) go from 1072.750 and 1342.750 to 1085 and 1355.
    void MovePiv5() {
        p.pivgrid.SetCell(piv::kProgressiva, 5, "1220.000");
        PivCellEdited(p.pivgrid, piv::kProgressiva, 5);
        bcalcgreideClick(p, ui);
    }
    bool StationAt(const std::string& progressiva, const std::string& name) const {
        for (int r = 1; r < p.estgrid.RowCount(); ++r)
            if (Trim(p.estgrid.Cell(est::kProgressiva, r)) == progressiva &&
                p.estgrid.Cell(est::kDescription, r).find(name) != std::string::npos)
                return true;
        return false;
    }
    // Every station has its row in the table, at its own progressiva.
    static void ExpectOneRowPerStation(const Project& q, const StringGrid& g) {
        ASSERT_EQ(g.RowCount(), q.estgrid.RowCount());
        for (int r = 1; r < q.estgrid.RowCount(); ++r) {
            ASSERT_FALSE(Trim(g.Cell(crossfall::kLeft, r)).empty()) << r;
            EXPECT_NEAR(static_cast<double>(StrToFloatDot(g.Cell(crossfall::kProgressiva, r))),
                        static_cast<double>(StrToFloatDot(q.estgrid.Cell(est::kProgressiva, r))), 0.0005)
                << r;
        }
    }
    static int LinesOf(const std::string& file, const std::string& key) {
        std::istringstream in(ReadFileBytes(file));
        int n = 0;
        for (std::string line; std::getline(in, line);) n += line.starts_with(key);
        return n;
    }

    static fs::path* root_;
    static std::shared_ptr<CadApplication>* app_;
    static Project* opened_;
    Project p;
    TestUi ui;
};

fs::path* ExampleStationRows::root_ = nullptr;
std::shared_ptr<CadApplication>* ExampleStationRows::app_ = nullptr;
Project* ExampleStationRows::opened_ = nullptr;

// The example opened: 715 stations, and 715 rows in each per-station table (the
// spare blank row that reading leaves is dropped). The rows are the stations' own
// (the file keeps their progressivas with 5 decimals, the stations with 3): a station
// in a curve is turned by its saved crossfalls.
TEST_F(ExampleStationRows, OpenedTablesHoldARowForEveryStation) {
    ASSERT_EQ(p.estgrid.RowCount(), 716);
    ExpectOneRowPerStation(p, p.gridelevacao);
    ExpectOneRowPerStation(p, p.gridlargura);
    int turned = 0, inCurves = 0;
    for (int r = 1; r < p.estgrid.RowCount(); ++r) {
        if (Trim(p.gridelevacao.Cell(crossfall::kState, r)) != "s") continue;
        ++inCurves;
        turned += AdaptationAt(p, r).crossfalls.has_value();
    }
    EXPECT_GT(inCurves, 100);
    EXPECT_EQ(turned, inCurves);
}

// A station of a curve's run without its crossfall row stops "Calcular Projeto"
// before its section is built level, as on a tangent.
TEST_F(ExampleStationRows, AStationInACurveWithoutItsCrossfallRowIsNotDesigned) {
    int r = 1;
    while (r < p.estgrid.RowCount() && Trim(p.gridelevacao.Cell(crossfall::kState, r)) != "s") ++r;
    ASSERT_LT(r, p.estgrid.RowCount());
    p.gridelevacao.RemoveRow(r);
    p.settings.volbox = false;
    EXPECT_FALSE(CalculateProject(p, ui));
    const auto& lines = ui.Log().Lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Erro -> A estaca " + p.estgrid.Cell(est::kLabel, r) +
                            " está em curva e não tem a sua linha na Super Elevação."),
              lines.end())
        << Said(ui);
}

// A file whose crossfall rows are out of step (a curve station's row missing, as an
// earlier save could leave it) opens with each row at its own station; the station
// without one has an empty row, and nothing is worked out on opening.
TEST_F(ExampleStationRows, RowsSavedOutOfStepOpenEachWithItsStation) {
    int r = 1;
    while (r < p.estgrid.RowCount() && Trim(p.gridelevacao.Cell(crossfall::kState, r)) != "s") ++r;
    ASSERT_LT(r, p.estgrid.RowCount() - 1);
    const std::string next = p.gridelevacao.Cell(crossfall::kLeft, r + 1);
    p.gridelevacao.RemoveRow(r);
    ASSERT_TRUE(WriteProjectFile(p, ui)) << Said(ui);
    EXPECT_EQ(LinesOf(p.ArquivoProjeto, "ELEVA"), p.estgrid.RowCount() - 2);
    Project back;
    ASSERT_TRUE(OpenProject(back, ui, p.ArquivoProjeto)) << Said(ui);
    ASSERT_EQ(back.gridelevacao.RowCount(), back.estgrid.RowCount());
    EXPECT_EQ(back.gridelevacao.Cell(crossfall::kProgressiva, r), "");
    EXPECT_EQ(back.gridelevacao.Cell(crossfall::kLeft, r), "");
    EXPECT_EQ(back.gridelevacao.Cell(crossfall::kLabel, r + 1), back.estgrid.Cell(est::kLabel, r + 1));
    EXPECT_EQ(StrToFloatDot(back.gridelevacao.Cell(crossfall::kLeft, r + 1)), StrToFloatDot(next));
    EXPECT_TRUE(ui.errors.empty()) << Said(ui);
}

// A new stationing with "Super Elevação" ticked gives every station the crossfalls of
// the curve it lies in, as "Calcular Super Elevação" does; unticked, the curves lose
// their diagrams and every station has its template's crossfalls, one row each.
TEST_F(ExampleStationRows, ANewStationingGivesEveryStationItsRow) {
    p.settings.checkelevacao = true;
    ASSERT_TRUE(CalculateStationing(p, ui)) << Said(ui);
    ExpectOneRowPerStation(p, p.gridelevacao);
    Project anew = p;
    btncalcularClick(anew, ui);
    for (int r = 1; r < p.estgrid.RowCount(); ++r)
        for (int c = crossfall::kLeft; c <= crossfall::kState; ++c)
            ASSERT_EQ(p.gridelevacao.Cell(c, r), anew.gridelevacao.Cell(c, r)) << "column " << c << ", row " << r;
    p.settings.checkelevacao = false;
    ASSERT_TRUE(CalculateStationing(p, ui)) << Said(ui);
    ExpectOneRowPerStation(p, p.gridelevacao);
    for (int r = 1; r < p.estgrid.RowCount(); ++r) ASSERT_EQ(p.gridelevacao.Cell(crossfall::kState, r), "n") << r;
}

// With "Projeto" and "Volume" ticked the moved stations take the crossfalls and widths
// their curves give (as a new calculation of both gives them over the new stations),
// and the volumes are computed again; the save holds a row of each table per
// station, and so does the project read back.
TEST_F(ExampleStationRows, MovedKeyPointsTakeTheirCurvesValuesAndTheVolumesAreRecalculated) {
    ASSERT_TRUE(p.settings.projbox && p.settings.volbox);
    MovePiv5();
    ASSERT_TRUE(StationAt("1085.000", "PCV") && StationAt("1355.000", "PTV")) << Said(ui);
    EXPECT_FALSE(StationAt("1072.750", "PCV") || StationAt("1342.750", "PTV"));
    ExpectOneRowPerStation(p, p.gridelevacao);
    ExpectOneRowPerStation(p, p.gridlargura);
    Project anew = p;
    TestUi quiet;
    RecalculateSuperelevation(anew, quiet, true);
    RecalculateWidening(anew);
    // The values read from the file have fewer decimals than those worked out.
    for (const StringGrid Project::*table : {&Project::gridelevacao, &Project::gridlargura})
        for (int r = 1; r < p.estgrid.RowCount(); ++r) {
            const StringGrid &kept = p.*table, &worked = anew.*table;
            for (int c : {crossfall::kLeft, crossfall::kRight})
                EXPECT_NEAR(static_cast<double>(StrToFloatDot(kept.Cell(c, r))),
                            static_cast<double>(StrToFloatDot(worked.Cell(c, r))), 0.0005)
                    << "column " << c << ", row " << r;
            EXPECT_EQ(Trim(kept.Cell(crossfall::kState, r)), Trim(worked.Cell(crossfall::kState, r))) << r;
        }
    EXPECT_EQ(p.volgrid.RowCount(), p.estgrid.RowCount()) << Said(ui);

    ASSERT_TRUE(WriteProjectFile(p, ui)) << Said(ui);
    const int stations = p.estgrid.RowCount() - 1;
    for (const char* key : {"ESTC", "ELEVA", "LARGU", "VOLM"})
        EXPECT_EQ(LinesOf(p.ArquivoProjeto, key), stations) << key;
    Project back;
    ASSERT_TRUE(OpenProject(back, ui, p.ArquivoProjeto)) << Said(ui);
    ExpectOneRowPerStation(back, back.gridelevacao);
    ExpectOneRowPerStation(back, back.gridlargura);
    EXPECT_EQ(back.volgrid.RowCount(), back.estgrid.RowCount());
}

// Without "Volume" among the automatic processes the emptied volumes are told in the
// process log, with the reason; the save writes no volumes record, and the project
// reads back with an empty volumes table.
TEST_F(ExampleStationRows, EmptiedVolumesAreToldAndNotSavedAsARecord) {
    p.settings.volbox = false;
    MovePiv5();
    EXPECT_FALSE(HoldsVolumes(p.volgrid));
    // The end of the command shows the log (two lines or more).
    ASSERT_FALSE(ui.logShows.empty());
    const std::vector<std::string>& lines = ui.logShows.back().lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "Aviso -> Os volumes foram apagados: as estacas dos PCV, PTV e PIV mudaram com o greide."),
              lines.end());
    ASSERT_TRUE(WriteProjectFile(p, ui)) << Said(ui);
    EXPECT_EQ(LinesOf(p.ArquivoProjeto, "VOLM"), 0);
    Project back;
    ASSERT_TRUE(OpenProject(back, ui, p.ArquivoProjeto)) << Said(ui);
    EXPECT_EQ(back.volgrid.RowCount(), 2);
    EXPECT_FALSE(HoldsVolumes(back.volgrid));
}

// "Pista Simples.tpo" refused by its reader (a height of 1e400): one box, the reason
// told once, then each curve with the station it starts at; the second arc of the
// reverse curve (PIH 9) names its own station, not the first station "0".
TEST_F(ExampleStationRows, ATemplateRefusedForEveryCurveIsToldOnce) {
    const std::string path = Template("Pista Simples.tpo");
    const std::string kept = ReadFileBytes(path);
    std::string spoilt = kept;
    const size_t at = spoilt.find("* -5.000         -0.150");
    ASSERT_NE(at, std::string::npos);
    spoilt.replace(at + 17, 6, "1e400 ");
    WriteFileAtomically(path, spoilt);
    btncalcularClick(p, ui);
    WriteFileAtomically(path, kept);
    ASSERT_EQ(ui.errors.size(), 1u) << Said(ui);
    const std::string& text = ui.errors[0].text;
    EXPECT_EQ(ui.errors[0].caption, "Erro Calculo Super Elevação");
    const size_t reason = text.find("1e400");
    ASSERT_NE(reason, std::string::npos) << text;
    EXPECT_EQ(text.find("1e400", reason + 1), std::string::npos) << text;
    int curves = 0;
    for (int r = 2; r < p.pihgrid.RowCount() - 1; ++r) curves += !Trim(p.pihgrid.Cell(pih::kCurveType, r)).empty();
    size_t listed = 0;
    for (size_t i = text.find("\r   Curva "); i != std::string::npos; i = text.find("\r   Curva ", i + 1)) ++listed;
    EXPECT_EQ(listed, static_cast<size_t>(curves)) << text;
    EXPECT_EQ(text.find("Estaca:0\r"), std::string::npos) << text;
    const size_t reverse = text.find("Curva 8 (9) - Estaca:");
    ASSERT_NE(reverse, std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\rSuper Elevação não calculada!"));
}

}  // namespace
}  // namespace vialtrix
