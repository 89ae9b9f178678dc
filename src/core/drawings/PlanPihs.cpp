#include "core/drawings/PlanPihs.h"

#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/function_output_iterator.hpp>
#include <utility>

#include "core/common/GridNumbers.h"
#include "core/common/StringGrid.h"
#include "core/common/NumberText.h"
#include "core/drawings/PlanSheets.h"
#include "core/tables/PihColumns.h"

namespace vialtrix {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using Corner = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Corner>;
using Entry = std::pair<Corner, int>;  // real point, PIH row

// Room around a box or a distance for the rounding of the index's doubles and of
// the turn into the sheet: far above either, far below a PIH's spacing.
constexpr long double kRoom = 0.01L;

Box Around(const XY& low, const XY& high) {
    return {Corner(static_cast<double>(low.X - kRoom), static_cast<double>(low.Y - kRoom)),
            Corner(static_cast<double>(high.X + kRoom), static_cast<double>(high.Y + kRoom))};
}

}  // namespace

struct PlanPihs::Index {
    bgi::rtree<Entry, bgi::linear<16>> rtree;
};

PlanPihs::PlanPihs(const StringGrid& g) : index_(std::make_unique<Index>()) {
    real_.resize(static_cast<std::size_t>(std::max(g.RowCount(), 1)));
    std::vector<Entry> entries;
    for (int r = 1; r < g.RowCount(); ++r) {
        // A row without coordinates (the empty table's row) is no PIH.
        if (Trim(g.Cell(pih::kNorte, r)).empty() && Trim(g.Cell(pih::kEste, r)).empty()) continue;
        const XY p{CellNumber(g, kPihTableName, pih::kEste, r), CellNumber(g, kPihTableName, pih::kNorte, r)};
        real_[static_cast<std::size_t>(r)] = p;
        entries.push_back({Corner(static_cast<double>(p.X), static_cast<double>(p.Y)), r});
    }
    index_->rtree = decltype(index_->rtree)(entries.begin(), entries.end());  // packed
}

PlanPihs::~PlanPihs() = default;

std::optional<XY> PlanPihs::Real(int r) const {
    if (r < 1 || r > LastRow()) return std::nullopt;
    return real_[static_cast<std::size_t>(r)];
}

std::vector<int> PlanPihs::RowsIn(const XY& low, const XY& high) const {
    std::vector<int> rows;
    index_->rtree.query(bgi::intersects(Around(low, high)),
                        boost::make_function_output_iterator([&](const Entry& e) { rows.push_back(e.second); }));
    std::sort(rows.begin(), rows.end());
    return rows;
}

std::optional<long double> PlanPihs::NearestDistance(const XY& point) const {
    const Corner at(static_cast<double>(point.X), static_cast<double>(point.Y));
    std::optional<long double> distance;
    index_->rtree.query(bgi::nearest(at, 1), boost::make_function_output_iterator([&](const Entry& e) {
                            distance = static_cast<long double>(bg::distance(at, e.first));
                        }));
    return distance;
}

tPt SheetPih(const PlanStrip& strip, int r) {
    tPt pih;
    const std::optional<XY> real = strip.pihs ? strip.pihs->Real(r) : std::nullopt;
    if (!real) return pih;
    const XY t = IntoStrip(strip, *real);
    pih.X = t.X, pih.Y = t.Y, pih.LinhaEstaca = r;
    return pih;
}

std::vector<int> PihRowsInStripWindow(const PlanStrip& strip) {
    std::vector<int> rows;
    if (!strip.pihs || strip.StationCount() == 0) return rows;
    const long double firstX = strip.window[0].X, lastX = strip.window[static_cast<std::size_t>(strip.Last())].X;
    // The window's corners in the real frame bound the PIHs that may lie in it.
    XY low = OutOfStrip(strip, {firstX, strip.sheetBottom}), high = low;
    for (const long double x : {firstX, lastX})
        for (const long double y : {strip.sheetBottom, strip.sheetTop}) {
            const XY p = OutOfStrip(strip, {x, y});
            low = {std::min(low.X, p.X), std::min(low.Y, p.Y)};
            high = {std::max(high.X, p.X), std::max(high.Y, p.Y)};
        }
    for (const int r : strip.pihs->RowsIn(low, high)) {
        const tPt p = SheetPih(strip, r);
        if (p.Y > strip.sheetBottom && p.Y < strip.sheetTop && p.X >= firstX && p.X <= lastX) rows.push_back(r);
    }
    return rows;
}

int NearestPihRow(const PlanStrip& strip, int i) {
    if (!strip.pihs) return 0;
    const tPt& station = strip.window[static_cast<std::size_t>(i)];
    const tPt& real = strip.real[static_cast<std::size_t>(i)];
    const std::optional<long double> nearest = strip.pihs->NearestDistance({real.X, real.Y});
    if (!nearest) return 0;
    // Every PIH as near on the sheet as the nearest in the real frame lies within this
    // box; the sheet distances decide among them, the lowest row of equals first.
    const long double reach = *nearest + kRoom;
    int row = 0;
    long double best = 9999999;
    for (const int r : strip.pihs->RowsIn({real.X - reach, real.Y - reach}, {real.X + reach, real.Y + reach})) {
        const tPt p = SheetPih(strip, r);
        const long double d = Distance2D(p.Y, p.X, station.Y, station.X);
        if (d < best) best = d, row = r;
    }
    return row;
}

}  // namespace vialtrix
