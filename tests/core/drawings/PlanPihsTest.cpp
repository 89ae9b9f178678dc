// The road's PIHs placed on plan strips: the rows inside a strip's window and the
// row nearest to a station, found through the index, against a pass over every PIH
// on turned and moved strips of random roads.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "core/common/NumberText.h"
#include "core/common/StringGrid.h"
#include "core/drawings/DrawingFrame.h"
#include "core/drawings/PlanPihs.h"
#include "core/drawings/PlanStrip.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {
namespace {

// Every row passing the window test of the sheet frame, ascending.
std::vector<int> WindowByPass(const PlanStrip& strip) {
    std::vector<int> rows;
    const long double firstX = strip.window[0].X, lastX = strip.window[static_cast<std::size_t>(strip.Last())].X;
    for (int r = 1; r <= strip.pihs->LastRow(); ++r) {
        const tPt p = SheetPih(strip, r);
        if (p.LinhaEstaca == 0) continue;
        if (p.Y > strip.sheetBottom && p.Y < strip.sheetTop && p.X >= firstX && p.X <= lastX) rows.push_back(r);
    }
    return rows;
}

int NearestByPass(const PlanStrip& strip, int i) {
    const tPt& w = strip.window[static_cast<std::size_t>(i)];
    int row = 0;
    long double best = 9999999;
    for (int r = 1; r <= strip.pihs->LastRow(); ++r) {
        const tPt p = SheetPih(strip, r);
        if (p.LinhaEstaca == 0) continue;
        const long double d = Distance2D(p.Y, p.X, w.Y, w.X);
        if (d < best) best = d, row = r;
    }
    return row;
}

TEST(PlanPihs, IndexFindsWhatAPassOverEveryPihFinds) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> coordinate(-3000, 3000), angle(0, 360), unit(0, 1);
    for (int road = 0; road < 40; ++road) {
        StringGrid pihgrid(200, 20);
        for (int r = 1; r < pihgrid.RowCount(); ++r) {
            if (r % 17 == 0) continue;  // rows without coordinates
            // PIHs on a small grid too, so that several lie at the same distance.
            const bool snapped = r % 3 == 0;
            const double e = snapped ? 100.0 * static_cast<int>(coordinate(random) / 100) : coordinate(random);
            const double n = snapped ? 100.0 * static_cast<int>(coordinate(random) / 100) : coordinate(random);
            pihgrid.SetCell(pih::kNorte, r, FormatReal(n + 7400000));
            pihgrid.SetCell(pih::kEste, r, FormatReal(e + 350000));
        }
        PlanStrip strip;
        strip.pihs = std::make_shared<const PlanPihs>(pihgrid);
        strip.rot = angle(random);
        strip.dX = -350000 + coordinate(random), strip.dY = -7400000 + coordinate(random);
        const long double x0 = coordinate(random), y0 = coordinate(random);
        for (int i = 0; i < 12; ++i) {
            tPt w = DrawingPoint(x0 + 150 * i, y0 + 40 * unit(random));
            strip.window.push_back(w);
            strip.real.push_back(w);  // only their count and ends matter to the window
        }
        strip.sheetBottom = y0 - 400 * unit(random), strip.sheetTop = y0 + 400 * unit(random);
        // The stations' real points: the window's turned back, as the strips place them.
        const long double a = DegToRad(-strip.rot);
        for (std::size_t i = 0; i < strip.window.size(); ++i) {
            const long double dx = strip.window[i].X - strip.window[0].X, dy = strip.window[i].Y - strip.window[0].Y;
            strip.real[i].X = strip.window[0].X + dx * std::cos(a) + dy * std::sin(a) - strip.dX;
            strip.real[i].Y = strip.window[0].Y - dx * std::sin(a) + dy * std::cos(a) - strip.dY;
        }
        SCOPED_TRACE(road);
        EXPECT_EQ(PihRowsInStripWindow(strip), WindowByPass(strip));
        for (int i = 0; i < 10; ++i) EXPECT_EQ(NearestPihRow(strip, i), NearestByPass(strip, i)) << i;
    }
}

TEST(PlanPihs, ARoadWithoutPihsHasNone) {
    StringGrid pihgrid(2, 20);
    PlanStrip strip;
    strip.pihs = std::make_shared<const PlanPihs>(pihgrid);
    strip.window.assign(4, DrawingPoint(0, 0));
    strip.real = strip.window;
    strip.sheetBottom = -10, strip.sheetTop = 10;
    EXPECT_TRUE(PihRowsInStripWindow(strip).empty());
    EXPECT_EQ(NearestPihRow(strip, 0), 0);
    EXPECT_EQ(SheetPih(strip, 1).LinhaEstaca, 0);
}

}  // namespace
}  // namespace vialtrix
