// The synthetic road generator on a small road: what a generator could get wrong
// without failing loudly.
#include "tools/synthetic/SyntheticRoad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/commands/stationing/CurveTypes.h"
#include "core/geometry/terrain/TerrainModel.h"
#include "core/project/Project.h"
#include "core/commands/project/ProjectCommands.h"
#include "core/commands/sections/StationTemplates.h"
#include "core/commands/sections/TerrainCommands.h"
#include "core/tables/PihColumns.h"
#include "core/tables/StationColumns.h"
#include "core/tables/VolumeColumns.h"
#include "support/ProjectFolderTest.h"

namespace vialtrix::synthetic {
namespace {

namespace fs = std::filesystem;

// Saving adds to the recent projects of its own program folder, which holds the
// shipped templates.
class SyntheticRoadTest : public test::ProjectFolderTest {
protected:
    void SetUp() override {
        ProjectFolderTest::SetUp();
        SeedShippedProgramFolder();
    }
};

// Adds up column col from row 1 on; row 0 is left out, as in the other row loops here. A cell that
// does not parse as a number adds nothing, so a column without numbers sums to 0 rather than
// failing.
long double Sum(const StringGrid& g, int col) {
    long double sum = 0, v = 0;
    for (int r = 1; r < g.RowCount(); ++r)
        if (TryStrToFloatDot(g.Cell(col, r), v)) sum += v;
    return sum;
}

TEST_F(SyntheticRoadTest, SmallRoadHasEveryCurveSectionsVolumesAndMovesWithItsFolder) {
    RoadSpec spec;
    spec.name = "Pequena";
    spec.length = 3000;
    spec.pihCount = 15;
    spec.terrain.triangleTarget = 8000;
    TestUi ui;
    Project p;
    const std::string path = BuildRoadProject(spec, (root / "a").string(), ui, p);
    EXPECT_EQ(path, (root / "a" / "Pequena.prj").string());

    // A set, so a curve type used at several rows counts once and the order along the road does
    // not matter. The match is on the exact cell text.
    std::set<std::string> stored;
    for (int r = 1; r < p.pihgrid.RowCount(); ++r) stored.insert(p.pihgrid.Cell(pih::kCurveType, r));
    for (const CurveType& t : CurveTypes()) {
        if (t.comboIndex < 0) continue;  // not offered on the curve tab
        EXPECT_TRUE(stored.count(std::string(t.text))) << t.text;
    }

    // Stops the test here when the table is short, so the share checked below is never taken over
    // a nearly empty one.
    ASSERT_GT(p.estgrid.RowCount(), 100);
    int designed = 0, structures = 0;
    for (int r = 1; r < p.estgrid.RowCount(); ++r) {
        // The design sections share the row index of the station table; one counts as designed
        // from three points up.
        designed += p.SecoesProjeto[static_cast<std::size_t>(r)].NumPontos > 2 ? 1 : 0;
        structures += TemplateCell(p, r) == kObraDeArte ? 1 : 0;
        EXPECT_FALSE(p.estgrid.Cell(est::kGrade, r).empty()) << "grade at row " << r;
    }
    // Integer arithmetic, with row 0 in the count: 301 rows give 2709 / 10 = 270, so at least 271
    // of the 300 stations must be designed.
    EXPECT_GT(designed, p.estgrid.RowCount() * 9 / 10);
    EXPECT_EQ(structures, 1);
    EXPECT_GT(p.Igualdades.size(), 0u);
    EXPECT_GT(p.estf.RowCount(), 2);
    EXPECT_GT(Sum(p.volgrid, vol::kCutVolume) + Sum(p.volgrid, vol::kFillVolume), 1000);  // cut and fill volumes, m³

    // Copied elsewhere, the project finds its terrain model there.
    fs::copy(root / "a", root / "b", fs::copy_options::recursive);
    // With the first folder gone, a stored path that still led there would fail instead of quietly
    // finding the old files.
    fs::remove_all(root / "a");
    Project moved;
    TestUi movedUi;
    ASSERT_TRUE(OpenProject(moved, movedUi, (root / "b" / "Pequena.prj").string()));
    EXPECT_EQ(moved.estgrid.RowCount(), p.estgrid.RowCount());
    const TDelaunay* model = EnsureTerrainModel(moved, movedUi);
    // Must end the test on null, since the next line dereferences the model.
    ASSERT_NE(model, nullptr);
    EXPECT_GT(model->TriangleCount(), 0);
}

}  // namespace
}  // namespace vialtrix::synthetic
