// A project opened as it was saved draws, reports and saves its grade as saved: the
// bundled example, whose grade is the one its PIVs give, and the example as an
// earlier build saved it (fixtures/old-grade), whose grade was calculated with the
// vertical curves joining the rounded "Rampa %" cells, up to 7 mm off. Once its PIVs
// change, the earlier grade is refused until calculated again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cad/CadModel.h"
#include "core/commands/curves/Grade.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/project/ProjectFile.h"
#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/drawings/DrawingServices.h"
#include "core/drawings/ProfileDrawing.h"
#include "core/drawings/ProfileSheets.h"
#include "core/geometry/vertical/PivVertices.h"
#include "core/project/Project.h"
#include "core/project/FixedFields.h"
#include "core/reports/CurveReports.h"
#include "core/tables/PivColumns.h"
#include "core/tables/StationColumns.h"
#include "support/ExampleCadFixture.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;
using test::Said;

const ReportClock kClock = [] { return ReportDate{2026, 12, 12}; };

// The grade cell of every ESTC record of a project file (columns 102 to 116).
std::vector<std::string> SavedGradeCells(const std::string& path) {
    std::vector<std::string> cells;
    const std::string bytes = ReadFileBytes(path);
    for (const std::string_view line : fixed::SplitLines(bytes))
        if (line.starts_with("ESTC ")) cells.emplace_back(line.substr(101, 15));
    return cells;
}

// PIV 2 (301.938, 609.094) after PIV 1 (0, 594.981) has its PCV at 301.938 − 90 =
// 211.938, station 10+11.938. The earlier build put it at 609.094 − 0.0467 · 90 =
// 604.891 by the cell "4.67"; the PIVs give 609.094 − 90 · 14.113 / 301.938 = 604.887.
constexpr const char* kPcvLabel = "10+11.938";

// A saved project: its folder in the source tree, the grades its curves join as it
// opens, and the elevation of the PCV at station 10+11.938 (kPcvLabel).
struct SavedProject {
    const char* what;
    const char* folder;
    CurveGrades curveGrades;
    const char* pcv;
};

class OpenedAsSaved : public test::ExampleWithCad {
protected:
    // The project of `folder` copied into the test's project folder, the terrain model
    // linked there from the example's (the project names it without a folder), and opened.
    void Open(const char* folder) {
        for (const auto& f : fs::directory_iterator(fs::path(VIALTRIX_SOURCE_DIR) / folder))
            if (f.path().extension() != ".mdt") fs::copy_file(f.path(), root / "obras" / f.path().filename());
        fs::create_symlink(fs::path(VIALTRIX_SOURCE_DIR) / "examples/BR-Exemplo.mdt", root / "obras/BR-Exemplo.mdt");
        SeedShippedProgramFolder();
        RegisterStandInCad();
        ASSERT_TRUE(OpenProject(p, ui, Obra("BR-Exemplo.prj"))) << Said(ui);
        for (int r = 1; r < p.estgrid.RowCount(); ++r)
            if (p.estgrid.Cell(est::kLabel, r) == kPcvLabel) pcvRow = r;
        ASSERT_GT(pcvRow, 0);
        ForgetWhatWasSaid();
    }
    void ForgetWhatWasSaid() {
        ui.Log().Clear();
        ui.logShows.clear();
        ui.errors.clear();
    }
    void SetUp() override { test::ProjectFolderTest::SetUp(); }
    // The ground profile drawn with its first station at (0, −3000), 10 times exaggerated.
    void DrawTheProfile() {
        picks->points.push_back({0, -3000, 0});
        p.PerfilReferenciaDeformacao = "10";
        DrawProfile(p, ui, 0, 0, ProfileDrawingOptions{});
    }
    std::vector<CadEntityData> Grades() {
        std::vector<CadEntityData> grades;
        for (const CadEntityPtr& e : app->ActiveDocument().ModelSpace().Entities())
            if (e->Data().layer == "Greide") grades.push_back(e->Data());
        return grades;
    }
    // The PCV of PIV 2 in the vertical-curve report: its station, progressiva, elevation.
    std::vector<std::string> ReportedPcv() {
        const ReportContent report = VerticalCurvesReport(p, kClock, ui);
        const std::vector<std::string>& cells = report.entries.at(1).lines.at(1).cells;
        return {cells.begin(), cells.begin() + 3};
    }
    // The process log holds, or showed, a line with `text`.
    bool LogSays(const std::string& text) {
        std::string all = Said(ui);
        for (const TestUi::LogShow& shown : ui.logShows)
            for (const std::string& line : shown.lines) all += line + "\n";
        return all.find(text) != std::string::npos;
    }

    Project p;
    int pcvRow = 0;
};

std::vector<std::string> GradeCells(const Project& p) {
    std::vector<std::string> cells;
    for (int r = 1; r < p.estgrid.RowCount(); ++r) cells.push_back(p.estgrid.Cell(est::kGrade, r));
    return cells;
}

class SavedProjects : public OpenedAsSaved, public ::testing::WithParamInterface<SavedProject> {};

// Opened, the grade is drawn through its cells (the PCV (z − 594.981) · 10 drawing
// units over the first station, PIV 1's elevation), the sheets are drawn, the report
// gives the PCV the same elevation, and a save without edits writes every grade cell
// as it was read. "Calcular Greide" changes no cell of the example; the earlier
// build's grade it moves onto the PIVs' own.
TEST_P(SavedProjects, DrawReportAndSaveTheGradeAsSaved) {
    const SavedProject& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(c.folder));
    EXPECT_EQ(p.pivsProfile.curveGrades(), c.curveGrades);
    EXPECT_EQ(Trim(p.estgrid.Cell(est::kGrade, pcvRow)), c.pcv);
    DrawTheProfile();
    DrawGrade(p, ui, 0);
    EXPECT_TRUE(ui.errors.empty()) << Said(ui);
    EXPECT_FALSE(LogSays("Erro")) << Said(ui);
    const std::vector<CadEntityData> grades = Grades();
    ASSERT_EQ(grades.size(), 1u) << Said(ui);
    ASSERT_EQ(static_cast<int>(grades[0].vertices.size()), p.estgrid.RowCount() - 1);
    // The drawing is the profile's elevation, which the cell holds to 0.0005.
    EXPECT_NEAR(grades[0].vertices[static_cast<size_t>(pcvRow - 1)].y - grades[0].vertices[0].y,
                (std::stod(c.pcv) - 594.981) * 10, 0.0051);

    EXPECT_EQ(ReportedPcv(), (std::vector<std::string>{"PCV=10+11.938", "211.938", c.pcv}));

    picks->points = {MakeCadPoint(0, 0, 0)};
    dppClick(p, ui, kClock);
    EXPECT_TRUE(ui.errors.empty()) << Said(ui);

    const std::vector<std::string> before = SavedGradeCells(Obra("BR-Exemplo.prj"));
    ASSERT_TRUE(WriteProjectFile(p, ui)) << Said(ui);
    EXPECT_EQ(SavedGradeCells(Obra("BR-Exemplo.prj")), before);

    const std::vector<std::string> saved = GradeCells(p);
    ASSERT_TRUE(CalculateGrade(p, ui)) << Said(ui);
    EXPECT_EQ(GradeCells(p) == saved, c.curveGrades == CurveGrades::OfTangents);
    EXPECT_EQ(Trim(p.estgrid.Cell(est::kGrade, pcvRow)), "604.887");
}

INSTANTIATE_TEST_SUITE_P(
    Projects, SavedProjects,
    ::testing::Values(SavedProject{"Example", "examples", CurveGrades::OfTangents, "604.887"},
                      SavedProject{"EarlierBuild", "tests/core/fixtures/old-grade", CurveGrades::OfGradeCells,
                                   "604.891"}),
    [](const ::testing::TestParamInfo<SavedProject>& info) { return std::string(info.param.what); });

// PIV 3 of the earlier build's project raised by a metre without "Calcular Greide":
// the saved grade is older than the PIVs, and the grade and the sheets are refused.
// Calculated again, the grade joins the tangents' own grades (the PCV at 604.887) and
// is drawn, and the report follows.
TEST_F(OpenedAsSaved, AnEarlierGradeOlderThanItsPivsIsRefusedUntilCalculated) {
    ASSERT_NO_FATAL_FAILURE(Open("tests/core/fixtures/old-grade"));
    p.pivgrid.SetCell(piv::kElevation, 3, "613.193");
    PivCellEdited(p.pivgrid, piv::kElevation, 3);
    DrawTheProfile();
    DrawGrade(p, ui, 0);
    EXPECT_TRUE(LogSays(" não confere com os PIVs: calcule o greide novamente.")) << Said(ui);
    EXPECT_TRUE(Grades().empty());
    picks->points = {MakeCadPoint(0, 0, 0)};
    dppClick(p, ui, kClock);
    ASSERT_FALSE(ui.errors.empty());
    EXPECT_NE(ui.errors.back().text.find(" não confere com os PIVs"), std::string::npos) << Said(ui);

    ForgetWhatWasSaid();
    bcalcgreideClick(p, ui);
    EXPECT_EQ(p.pivsProfile.curveGrades(), CurveGrades::OfTangents);
    EXPECT_EQ(Trim(p.estgrid.Cell(est::kGrade, pcvRow)), "604.887");
    DrawGrade(p, ui, 0);
    EXPECT_FALSE(LogSays("Erro")) << Said(ui);
    EXPECT_EQ(Grades().size(), 1u);
    EXPECT_EQ(ReportedPcv(), (std::vector<std::string>{"PCV=10+11.938", "211.938", "604.887"}));
}

}  // namespace
}  // namespace vialtrix
