// The section viewer's panes: scale and grid by hand, the cut and fill regions
// against the areas of the volumes, and a ProjetoCV that leaves the project alone.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <unistd.h>

#include "core/common/FileIO.h"
#include "core/common/NumberText.h"
#include "core/common/TestUi.h"
#include "core/project/Project.h"
#include "core/commands/sections/ProjectCalculation.h"
#include "core/commands/sections/SectionViewer.h"
#include "core/tables/StationColumns.h"
#include "core/tables/VolumeColumns.h"
#include "support/SectionFixtures.h"

namespace vialtrix {
namespace {

using test::LineSection;

long double Shoelace(const CutFillRegion& r) {
    long double twice = 0;
    for (size_t i = 0; i < r.points.size(); ++i) {
        const auto& [x1, z1] = r.points[i];
        const auto& [x2, z2] = r.points[(i + 1) % r.points.size()];
        twice += x1 * z2 - x2 * z1;
    }
    return std::fabs(twice) / 2;
}

TEST(SectionViewerPane, WorkedScaleAndGrid) {
    // 600 × 215 pixels (base line 200), band 20, ground between 100 and 104, no
    // exaggeration: width 30 px/m; height 200/4.5 = 44.4 px/m, but 4.5 < 200 × 20/600
    // = 6.67, so the width governs and both scales are 30. The base elevation
    // centres the 4 m in 200/30 = 6.67 m: 100 - 1.33; (0, 102) at (300, 100).
    const TSecao ground = LineSection({{-10, 100}, {0, 102}, {10, 104}});
    const PaneFrame f = SetupPane(ground, TSecao{}, 20, 1, 600, 215);
    ASSERT_TRUE(f.drawable);
    EXPECT_DOUBLE_EQ(static_cast<double>(f.mapping.EscalaH), 30);
    EXPECT_DOUBLE_EQ(static_cast<double>(f.mapping.EscalaV), 30);
    EXPECT_EQ(f.mapping.BaseY, 200);
    const auto px = SecaoPolygon(ground, f.mapping);
    ASSERT_EQ(px.size(), 3u);
    EXPECT_EQ(px[1], (PixelPoint{300, 100}));
    // Grid every metre: Round(600/30/20) = 1 m across, Round(6.67/10) → 1 m up.
    ASSERT_GE(f.offsetLines.size(), 2u);
    EXPECT_EQ(f.offsetLines[0], -1);
    EXPECT_EQ(f.offsetLines[1], -2);
    EXPECT_EQ(f.elevationLevels[0], 99);  // Int(98.67 + 1)
    EXPECT_EQ(f.elevationLevels[1], 100);
    // 9 lines each side inside 600 px (the 10th, at ±10 m, falls on the edge).
    EXPECT_EQ(f.offsetLines.size(), 18u);
}

TEST(SectionViewerPane, ElevationRangeOfAHundredMetresAtMost) {
    EXPECT_TRUE(SetupPane(LineSection({{-10, 4.13L}, {10, 104.13L}}), {}, 20, 1, 600, 215).drawable);
    const PaneFrame high = SetupPane(LineSection({{-10, 4.13L}, {10, 104.14L}}), {}, 20, 1, 600, 215);
    EXPECT_FALSE(high.drawable);
    EXPECT_TRUE(high.tooHigh);
    // Points outside the band do not count.
    EXPECT_TRUE(SetupPane(LineSection({{-30, 0}, {-10, 100}, {10, 101}}), {}, 20, 1, 600, 215).drawable);
}

TEST(SectionViewerPane, WithoutBandTheGroundSetsTheSpanAndTheAxisStaysCentred) {
    // Ground from -10 to 40: span 10 + 40 = 50 > 30, so a 10 m grid; the axis in the
    // middle of the pane, so the right side runs out of it.
    const PaneFrame f = SetupPane(LineSection({{-10, 100}, {40, 101}}), {}, 0, 2, 500, 215);
    ASSERT_TRUE(f.drawable);
    EXPECT_EQ(f.mapping.OrigemX, 250);
    EXPECT_DOUBLE_EQ(static_cast<double>(f.mapping.EscalaH), 10);  // 500 / 50
    EXPECT_DOUBLE_EQ(static_cast<double>(f.mapping.EscalaV), 20);  // exaggeration 2
    EXPECT_EQ(f.offsetLines[0], -10);
    // A ground section without points has nothing to frame.
    const PaneFrame none = SetupPane(TSecao{}, {}, 0, 1, 500, 215);
    EXPECT_FALSE(none.drawable);
    EXPECT_FALSE(none.tooHigh);
}

TEST(SectionViewerPane, RegionsHaveTheAreasOfTheVolumes) {
    // A platform under ground 100.67 at -10, 102 at -5, 99 at 0, 101.5 at 5 and
    // 100.67 at 10: it meets the ground twice, so cut, fill, cut.
    const TSecao design = LineSection({{-10, 100}, {10, 100}});
    const TSecao ground = LineSection({{-20, 98}, {-5, 102}, {0, 99}, {5, 101.5L}, {20, 99}});
    for (bool drains : {false, true}) {
        std::vector<CutFillRegion> regions;
        const CutFill areas = CutFillAreas(design, ground, drains, &regions);
        long double cut = 0, fill = 0;
        for (const CutFillRegion& r : regions) (r.cut ? cut : fill) += Shoelace(r);
        EXPECT_EQ(FormatRealField(cut, 15, 0, 3), FormatRealField(areas.cut, 15, 0, 3));
        EXPECT_EQ(FormatRealField(fill, 15, 0, 3), FormatRealField(areas.fill, 15, 0, 3));
        ASSERT_EQ(regions.size(), 3u);
        EXPECT_TRUE(regions[0].cut);
        EXPECT_FALSE(regions[1].cut);
        EXPECT_TRUE(regions[2].cut);
    }
}

TEST(SectionViewerPane, DrainsLeftOutAsTheVolumesLeaveThemOut) {
    // A drain dipping 1 m below a flat ground at the platform's level: with drains
    // computed apart, the pane's regions hold no cut of the drain.
    TSecao design = LineSection({{-10, 100}, {-9, 99}, {-8, 100}, {10, 100}});
    design.Codigos[2] = -7;
    const TSecao ground = LineSection({{-20, 100}, {20, 100}});
    std::vector<CutFillRegion> with, without;
    EXPECT_NEAR(static_cast<double>(CutFillAreas(design, ground, false, &with).cut), 1, 1e-12);
    EXPECT_EQ(CutFillAreas(design, ground, true, &without).cut, 0);
    EXPECT_EQ(with.size(), 1u);
    EXPECT_TRUE(without.empty());
}

class SectionViewerProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("vialtrix-viewer-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        WriteFileAtomically((folder_ / "PISTA.tpo").string(), test::SymmetricTpoText(3.5, 1, 1.5));
        WriteFileAtomically((folder_ / "LARGA.tpo").string(), test::SymmetricTpoText(6, 1, 1.5));
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_F(SectionViewerProjectTest, ProjetoCVOnACopyOfTheStationsTemplate) {
    // Grade 98 under ground at 100 with a topsoil bottom at 99.5; station 2 names a
    // wider template, station 3 keeps it.
    Project p = test::StraightProject(3, 98, 100, "PISTA", folder_.string());
    p.settings.nccv = false;
    p.estgrid.SetCell(est::kTemplate, 2, "LARGA");
    TestUi ui;
    ASSERT_TRUE(CalculateProject(p, ui));
    SizeSectionArray(p.SecoesCamadaVegetal, p.estgrid.RowCount());
    for (int r = 1; r <= 3; ++r)
        p.SecoesCamadaVegetal[static_cast<size_t>(r)] = LineSection({{-50, 99.5L}, {50, 99.5L}});
    // The calculation left the wide template of the last station in force: station
    // 1 must still get the narrow one, and the one in force must stay as it is.
    const std::vector<TSegs> inForce = p.templateState.ElementosSecaoTipo;
    const size_t logLines = ui.Log().Lines().size();

    SectionViewerOptions o;
    o.mpcv = true;
    const SectionViewerPane pane = BuildViewerPane(p, 3, o, 600, 215);
    ASSERT_GE(pane.designCV.NumPontos, 2);
    // Wide platform (half 6) cut 1:1 from 98 up to 99.5: offsets ±7.5.
    EXPECT_NEAR(static_cast<double>(pane.designCV.Afastamentos[1]), -7.5, 1e-9);
    const SectionViewerPane first = BuildViewerPane(p, 1, o, 600, 215);
    EXPECT_NEAR(static_cast<double>(first.designCV.Afastamentos[1]), -5, 1e-9);  // narrow: 3.5 + 1.5
    for (size_t e = 0; e < inForce.size(); ++e)
        EXPECT_EQ(p.templateState.ElementosSecaoTipo[e].NumPontos, inForce[e].NumPontos);
    EXPECT_EQ(p.templateState.ElementosSecaoTipo[0].X, inForce[0].X);
    EXPECT_EQ(ui.Log().Lines().size(), logLines);
    // The pane's regions: a cut of 18 m² (7 m platform 2 m deep, 1:1 slopes: 2 × (7 + 2) = 18).
    long double cut = 0;
    for (const CutFillRegion& r : pane.regions) cut += r.cut ? Shoelace(r) : 0;
    EXPECT_EQ(FormatRealField(cut, 15, 0, 3), p.volgrid.Cell(vol::kCutArea, 3));
    ASSERT_EQ(pane.captions.size(), 7u);
    EXPECT_EQ(pane.captions[4].text, "V.Corte=" + FormatField(p.volgrid.Cell(vol::kCutVolume, 3), 15, 0, 3));
    EXPECT_EQ(pane.captions[6].y, 200 - 15);
    EXPECT_EQ(pane.title, "2");
}

TEST(SectionViewerPane, CaptionsAndTotals) {
    Project p;
    p.estgrid.SetRowCount(4);
    p.volgrid.SetRowCount(4);
    p.volgrid.SetCell(vol::kCutMinusFill, 1, "-12.500");
    p.volgrid.SetCell(vol::kCumulativeCut, 2, "300.000");
    p.volgrid.SetCell(vol::kCumulativeFill, 2, "250.000");
    EXPECT_EQ(VolumeTotalTexts(p), (std::pair<std::string, std::string>{"VTC=300.000m3", "VTA=250.000m3"}));
    p.volgrid.SetCell(vol::kCumulativeCut, 2, " ");
    EXPECT_EQ(VolumeTotalTexts(p).first, "");
    TSecao s = LineSection({{-1, 0}, {1, 0}});
    s.Rotulos[1] = "BE";
    s.Codigos[1] = -5;
    EXPECT_EQ(ViewerPointLabel(s, 1, 0), "BE");
    EXPECT_EQ(ViewerPointLabel(s, 1, 1), "-5");
    EXPECT_EQ(ViewerPointLabel(s, 1, 2), "");
}

}  // namespace
}  // namespace vialtrix
