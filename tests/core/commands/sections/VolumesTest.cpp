// Volumes by average end areas: hand-worked station pairs and prisms.
#include <gtest/gtest.h>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/commands/sections/Volumes.h"
#include "core/tables/StationColumns.h"
#include "core/tables/VolumeColumns.h"

namespace vialtrix {
namespace {

StringGrid Stations(int n, long double spacing = 20) {
    StringGrid est(n + 1, 24);
    for (int r = 1; r <= n; ++r) {
        est.SetCell(est::kLabel, r, std::to_string(r - 1));
        est.SetCell(est::kProgressiva, r, FormatReal(spacing * (r - 1)));
        est.SetCell(est::kGrade, r, "100");
    }
    return est;
}

StationAreas Cut(long double cut, long double fill = 0) {
    StationAreas a;
    a.cut = a.effectiveCut = a.firstCategory = cut;
    a.fill = a.geometryFill = fill;
    return a;
}

long double Value(const StringGrid& g, int col, int row) { return StrToFloatDot(g.Cell(col, row)); }

TEST(Volumes, AverageEndAreasOfOneStationPair) {
    // 20 m apart: cut 10 and 14 -> 10 × (10 + 14) = 240; fill 0 and 5 -> 10 × 5 = 50;
    // C-A 190; lateral compensation the smaller, 50; the mass-haul ordinate 190.
    StringGrid vol(2, 32);
    const StringGrid est = Stations(2);
    FillVolumeRows(vol, est, {{}, Cut(10, 0), Cut(14, 5)}, VolumeOptions{1.0L, false});
    EXPECT_EQ(vol.Cell(vol::kHalfDistance, 1), "10.000");
    EXPECT_EQ(vol.Cell(vol::kCutVolume, 1), "240.000");
    EXPECT_EQ(vol.Cell(vol::kFillVolume, 1), "50.000");
    EXPECT_EQ(vol.Cell(vol::kCutMinusFill, 1), "190.000");
    EXPECT_EQ(vol.Cell(vol::kLateralCompensation, 1), "50.000");
    EXPECT_EQ(vol.Cell(vol::kMassHaulOrdinate, 1), "190.000");
    EXPECT_EQ(vol.Cell(vol::kLabel, 2), "1");
    for (int c = 16; c <= 31; ++c) EXPECT_EQ(vol.Cell(c, 2), "********") << c;
}

TEST(Volumes, PrismOfConstantArea) {
    // A constant cut A over n stations 20 m apart is a prism of 20 · A · (n - 1); the
    // swell factor multiplies the fill: a fill prism B gives 20 · 1.3 · B · (n - 1).
    constexpr int n = 6;
    constexpr long double A = 12.5L, B = 4;
    StringGrid vol(2, 32);
    std::vector<StationAreas> areas(n + 1, Cut(A, B));
    FillVolumeRows(vol, Stations(n), areas, VolumeOptions{1.3L, false});
    EXPECT_NEAR(static_cast<double>(Value(vol, vol::kCumulativeCut, n - 1)), 20.0 * 12.5 * (n - 1), 1e-9);
    EXPECT_NEAR(static_cast<double>(Value(vol, vol::kCumulativeFill, n - 1)), 20.0 * 1.3 * 4 * (n - 1), 1e-9);
    // Ordinate = accumulated cut - accumulated fill: 1250 - 520 = 730.
    EXPECT_EQ(vol.Cell(vol::kMassHaulOrdinate, n - 1), "730.000");
    EXPECT_EQ(vol.Cell(vol::kCumulativeCutArea, n), FormatField(FloatToFixedText(A * n), 15, 0, 3));
}

TEST(Volumes, StructureRowsHaveNoAreaAndTheBalanceTurnsRed) {
    // Station 2 is a structure: its areas are 0, so the pairs beside it carry half
    // prisms: 10 × (0 + 0) cut, 10 × (8 + 0) fill -> C-A -80 in red.
    StringGrid vol(2, 32);
    StationAreas structure = Cut(50, 50);
    structure.structure = true;
    FillVolumeRows(vol, Stations(3), {{}, Cut(0, 8), structure, Cut(6)}, VolumeOptions{1.0L, false});
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(vol.Cell(c, 2), "0.000") << c;
    EXPECT_EQ(vol.Cell(vol::kCutMinusFill, 1), "-80.000");
    EXPECT_EQ(vol.CellColor(vol::kCutMinusFill, 1), 0xFF0000u);
    EXPECT_EQ(vol.Cell(vol::kCutVolume, 2), "60.000");
    EXPECT_EQ(vol.Cell(vol::kMassHaulOrdinate, 2), "-20.000");
    EXPECT_EQ(vol.CellColor(vol::kMassHaulOrdinate, 2), 0xFF0000u);
}

TEST(Volumes, InclinedDistance) {
    // 30 m apart horizontally and 40 m in grade: the inclined distance is 50, the half 25.
    StringGrid vol(2, 32);
    StringGrid est = Stations(2, 30);
    est.SetCell(est::kGrade, 2, "140");
    FillVolumeRows(vol, est, {{}, Cut(1), Cut(1)}, VolumeOptions{1.0L, true});
    EXPECT_EQ(vol.Cell(vol::kHalfDistance, 1), "25.000");
    est.SetCell(est::kGrade, 2, "");  // a grade missing: the horizontal half distance
    FillVolumeRows(vol, est, {{}, Cut(1), Cut(1)}, VolumeOptions{1.0L, true});
    EXPECT_EQ(vol.Cell(vol::kHalfDistance, 1), "15.000");
}

TEST(Volumes, CategoriesAlwaysAddUpToTheEffectiveCut) {
    struct Case {
        LayerCuts layers;
        long double first, second, third;
    };
    // Effective cut 10 in every case.
    const Case cases[] = {
        {{0, 0, 0, 0, false, false, false}, 10, 0, 0},  // no bottoms given: all first category
        {{0, 4, 0, 0, true, true, true}, 6, 4, 0},      // cut reaches only below the first bottom
        {{0, 4, 1, 0, true, true, true}, 6, 3, 1},      // down to the third category
        {{0, 4, 1, 0.5, true, true, true}, 6, 3, 1},    // below the third bottom: third category
        {{0, 10, 10, 10, false, false, false}, 10, 0, 0},
        {{0, 0, 0, 2, false, false, true}, 8, 0, 2},  // only the third bottom given
        {{0, 3, 5, 0, true, true, true}, 7, 0, 3},    // a second bottom above the first is taken at it
        {{0, 12, 0, 0, true, true, true}, 0, 10, 0},  // never more than the effective cut
    };
    for (const Case& c : cases) {
        StationAreas a;
        a.effectiveCut = 10;
        SplitCategories(a, c.layers);
        EXPECT_EQ(a.firstCategory, c.first);
        EXPECT_EQ(a.secondCategory, c.second);
        EXPECT_EQ(a.thirdCategory, c.third);
        EXPECT_EQ(a.firstCategory + a.secondCategory + a.thirdCategory, 10);
    }
}

}  // namespace
}  // namespace vialtrix
