// The bundled example drawn completely into the stand-in CAD program: PIHs,
// alignment with stationing, ground profile with grid, PIVs, grade with vertical
// stationing, sections in plan; the drawing saved as DXF is read cleanly by ezdxf
// and rendered by LibreCAD, and each layer holds the entities the tables give.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "core/commands/cadlink/CadLink.h"
#include "core/commands/cadlink/ReferenceProfile.h"
#include "core/common/NumberText.h"
#include "core/drawings/AlignmentDrawing.h"
#include "core/drawings/DrawingServices.h"
#include "core/drawings/GradeDrawing.h"
#include "core/drawings/LinkedPolylines.h"
#include "core/drawings/ProfileDrawing.h"
#include "core/drawings/SectionsInPlan.h"
#include "core/commands/stationing/Stationing.h"
#include "core/commands/curves/Grade.h"
#include "core/project/Project.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/tables/StationColumns.h"
#include "support/DxfCheck.h"
#include "support/ExampleCadFixture.h"

namespace vialtrix {
namespace {

namespace fs = std::filesystem;

using test::Said;

class ExampleDrawings : public test::ExampleWithCad {
protected:
    std::map<std::string, int> PerLayer() {
        std::map<std::string, int> count;
        for (const CadEntityPtr& e : app->ActiveDocument().ModelSpace().Entities()) ++count[e->Data().layer];
        return count;
    }
};

// The number of grid values v0 + i·step below `end`.
int GridValues(long double v0, long double end, long double step) {
    int n = 0;
    while (v0 + n * step < end) ++n;
    return n;
}

TEST_F(ExampleDrawings, EveryDrawingOfTheExample) {
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, Obra("BR-Exemplo.prj"))) << Said(ui);
    ASSERT_TRUE(CalculateStationing(p, ui)) << Said(ui);
    ASSERT_TRUE(CalculateGrade(p, ui)) << Said(ui);
    p.settings.volbox = false;
    ASSERT_TRUE(CalculateProject(p, ui)) << Said(ui);
    ui.Log().Clear();
    app->ActiveDocument().SetVariable("TEXTSIZE", 2.5);
    const int stations = p.estgrid.RowCount() - 1;

    DrawPihs(p, ui);
    DrawAlignment(p, ui, 0);
    picks->points.push_back({0, -3000, 0});
    p.PerfilReferenciaDeformacao = "10";
    ProfileDrawingOptions options;
    options.desfuros = true;
    DrawProfile(p, ui, 0, 0, options);
    DrawPivs(p, ui);
    DrawGrade(p, ui, 0);
    DrawSectionsInPlan(p, ui);
    ASSERT_TRUE(ui.errors.empty()) << Said(ui);

    std::map<std::string, int> layers = PerLayer();
    EXPECT_EQ(layers["PIHs"], 1);
    EXPECT_EQ(layers["Alinhamento"], 1);
    EXPECT_EQ(layers["Perfil"], 1);
    EXPECT_EQ(layers["PIVs"], 1);
    EXPECT_EQ(layers["Greide"], 1);
    // A tick and a label per station, in plan and on the grade.
    EXPECT_EQ(layers["Estaqueamento"], 4 * stations);
    int sections = 0;
    for (int r = 1; r <= stations; ++r) sections += p.SecoesPrimitivo[static_cast<std::size_t>(r)].NumPontos >= 2;
    EXPECT_GT(sections, stations / 2);
    EXPECT_EQ(layers["Seções_na_planimetria"], sections);
    // The grid: a line and a label per elevation from Int(lowest ground) before the
    // highest ground + 1, and per 10 m of progressiva before Int(last) + 10.
    long double zlo = 1e30L, zhi = -1e30L;
    for (int r = 1; r <= stations; ++r) {
        zlo = std::min(zlo, StrToFloatDot(p.estgrid.Cell(est::kGround, r)));
        zhi = std::max(zhi, StrToFloatDot(p.estgrid.Cell(est::kGround, r)));
    }
    const bool geology = p.PerfisGeologicos.size() > 1;
    if (!geology) {
        const long double last = StrToFloatDot(p.estgrid.Cell(est::kProgressiva, stations));
        EXPECT_EQ(layers["Grade"], 2 * (GridValues(Int(zlo), zhi + 1, 1) + GridValues(0, Int(last) + 10, 10)));
    } else {
        EXPECT_GT(layers["Grade"], 0);
    }
    // The alignment runs through every station: its first and last vertex are theirs.
    const auto alignment = app->ActiveDocument().ModelSpace().Entities()[1]->Data();
    ASSERT_EQ(alignment.layer, "Alinhamento");
    EXPECT_GE(static_cast<int>(alignment.vertices.size()), stations);
    EXPECT_NEAR(alignment.vertices.back().x, StrToFloatDot(p.estgrid.Cell(est::kEste, stations)), 1e-6);
    EXPECT_NEAR(alignment.vertices.back().y, StrToFloatDot(p.estgrid.Cell(est::kNorte, stations)), 1e-6);

    const std::string dxf = Obra("BR-Exemplo-desenho.dxf");
    app->ActiveDocument().SaveAs(dxf);
    const std::string audit = test::EzdxfAudit(dxf);
    EXPECT_EQ(audit.rfind("errors 0 fixes 0 entities ", 0), 0u) << audit;
    const long pdf = test::LibreCadPdfSize(dxf);
    if (pdf >= 0) {
        EXPECT_GT(pdf, 1000);
    }
    if (const char* keep = std::getenv("VIALTRIX_KEEP_DRAWING"))
        fs::copy_file(dxf, keep, fs::copy_options::overwrite_existing);
}

// The example's PIHs, then its alignment with its stationing, read by the layout
// check: stations a text height apart or closer (a curve's key point beside a
// station) keep their labels apart, and no line runs through a label: not a tick,
// nor the alignment where the loop brings it back over a station's label (station
// 220). Read again by the station labels' check, which lets no line but a label's
// own tick touch it: not the PIHs' tangent lines, nor another station's tick; every
// label lies along its own tick and reads from the bottom or the right of the sheet.
TEST_F(ExampleDrawings, StationLabelsOfTheAlignmentApart) {
    Project p;
    ASSERT_TRUE(OpenProject(p, ui, Obra("BR-Exemplo.prj"))) << Said(ui);
    ASSERT_TRUE(CalculateStationing(p, ui)) << Said(ui);
    app->ActiveDocument().SetVariable("TEXTSIZE", 2.5);
    DrawPihs(p, ui);
    DrawAlignment(p, ui, 0);
    ASSERT_TRUE(ui.errors.empty()) << Said(ui);
    const std::string dxf = Obra("BR-Exemplo-estaqueamento.dxf");
    app->ActiveDocument().SaveAs(dxf);
    const fs::path folder = fs::read_symlink("/proc/self/exe").parent_path() / "pictures" / "layout";
    const std::string report = test::TextLayoutReport(dxf, folder.string());
    std::istringstream lines(report);
    std::string faults;
    for (std::string line; std::getline(lines, line);)
        if (line.find(" overlaps ") != std::string::npos || line.find(" is crossed by ") != std::string::npos)
            faults += line + "\n";
    EXPECT_EQ(faults, "") << report;
    const std::string labels = test::AlignmentStationLabelsReport(dxf, p.settings.Edit7);
    EXPECT_TRUE(test::SheetLayoutPassed(labels)) << labels;
}

}  // namespace
}  // namespace vialtrix
