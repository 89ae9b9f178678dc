#include "core/drawings/GraphValues.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/drawings/DrawingFrame.h"

namespace vialtrix {

long double LineHeightAt(const std::vector<tPt>& line, long double x) {
    if (line.empty()) return 0;
    if (x <= line.front().X) return line.front().Y;
    if (x >= line.back().X) return line.back().Y;
    const auto b = std::lower_bound(line.begin(), line.end(), x, [](const tPt& p, long double v) { return p.X < v; });
    const auto a = b - 1;
    return b->X == a->X ? b->Y : a->Y + (x - a->X) * (b->Y - a->Y) / (b->X - a->X);
}

namespace {

// Heights closer than this are one height (the lines are drawn to a fraction of a unit).
constexpr long double kLevel = 1e-6L;
// Steps of half a height along a station: the strip holds a few dozen at most.
constexpr int kSteps = 16;

// The highest (side +1) or the lowest (side -1) height of a line over x0 … x1.
long double Extreme(const std::vector<tPt>& line, long double x0, long double x1, int side) {
    long double e = std::max(LineHeightAt(line, x0) * side, LineHeightAt(line, x1) * side);
    auto it = std::upper_bound(line.begin(), line.end(), x0, [](long double v, const tPt& p) { return v < p.X; });
    for (; it != line.end() && it->X < x1; ++it) e = std::max(e, it->Y * side);
    return e * side;
}

// The distance from a box to a height that does not run through it.
long double Gap(const TextBox& box, long double y) {
    return y >= box.top ? y - box.top : y <= box.bottom ? box.bottom - y : 0;
}

class Placer {
public:
    Placer(long double height, TextRoom& room, const GraphLines& graph) : h_(height), room_(room), g_(graph) {}

    std::optional<GraphValuePlace> Place(const GraphValue& v) const {
        const std::vector<long double> at = HeightsAt(v.x);
        const Side side = SideOf(v, at);
        const std::array<int, 2> towards = side.free ? std::array{1, -1} : std::array{side.s, -side.s};
        for (const long double offset : Offsets(v))
            for (const int toward : towards)
                if (auto p = Beside(v, side, Left(v, offset), toward, at)) return p;
        if (!v.key) return std::nullopt;
        // Past every line on its side, along its station, with a leader to its point.
        for (const long double offset : {-v.width / 2, v.before ? -v.width : 0.0L, v.before ? 0.0L : -v.width})
            if (auto p = WithLeader(v, side.free ? 1 : side.s, Left(v, offset))) return p;
        return std::nullopt;
    }

private:
    struct Side {
        int s = 1;          // +1: the line lies over the axis, -1: under it
        bool free = false;  // on the axis: either side
    };

    const std::vector<tPt>& Own(const GraphValue& v) const { return g_.lines[v.line]; }
    const std::vector<tPt>& Axis() const { return g_.lines[g_.axis]; }

    // Every line's height at x.
    std::vector<long double> HeightsAt(long double x) const {
        std::vector<long double> heights;
        heights.reserve(g_.lines.size());
        for (const std::vector<tPt>& line : g_.lines) heights.push_back(LineHeightAt(line, x));
        return heights;
    }

    // The line's side of the axis at the point (`at`: the lines' heights there); a
    // line on the axis, the side away from the graph's other lines there.
    Side SideOf(const GraphValue& v, const std::vector<long double>& at) const {
        const long double y = at[v.line], axis = at[g_.axis];
        if (y > axis + kLevel) return {1, false};
        if (y < axis - kLevel) return {-1, false};
        bool below = false;
        for (std::size_t j = 0; j < at.size(); ++j) below = below || (j != v.line && j != g_.axis && at[j] < y - kLevel);
        return {below ? 1 : -1, true};
    }

    // The text's left end for each place along the line, nearest the point first: at
    // the point (starting or ending there), centred on it, on its other side, then
    // half a width further either way.
    static std::vector<long double> Offsets(const GraphValue& v) {
        const long double w = v.width;
        return v.before ? std::vector<long double>{-w, -w / 2, 0, -1.5L * w, w / 2}
                        : std::vector<long double>{0, -w / 2, -w, w / 2, -1.5L * w};
    }
    long double Left(const GraphValue& v, long double offset) const {
        return std::max(g_.xMin, std::min(v.x + offset, g_.xMax - v.width));
    }

    // The box of a text whose letters start at x0, a third of a height clear of
    // `level` on the side `toward`, `step` half heights further.
    TextBox BoxFrom(long double x0, long double width, long double level, int toward, int step) const {
        const long double clear = h_ / 3 + step * h_ / 2;
        const long double y = toward > 0 ? level + clear + h_ / 3 : level - clear - h_;
        return TextOnSheet(x0, y, width, h_);
    }
    bool InStrip(const TextBox& b) const { return b.bottom >= g_.yMin && b.top <= g_.yMax; }
    bool Clear(const TextBox& b) const { return room_.Fits(b) && !AnyLineCrosses(g_.lines, b); }
    bool OnSide(const TextBox& b, const Side& side) const {
        if (side.free) return true;
        const long double x = (b.left + b.right) / 2;
        return ((b.bottom + b.top) / 2 - LineHeightAt(Axis(), x)) * side.s > 0;
    }
    // No other line nearer to the box at the point than its own.
    static bool NearestToOwn(const TextBox& b, const GraphValue& v, const std::vector<long double>& at) {
        const long double own = Gap(b, at[v.line]);
        for (std::size_t j = 0; j < at.size(); ++j)
            if (j != v.line && Gap(b, at[j]) < own - kLevel) return false;
        return true;
    }

    GraphValuePlace Take(const TextBox& b, std::vector<tPt> leader = {}) const {
        room_.Take(b);
        if (leader.size() == 2)
            room_.Take({std::min(leader[0].X, leader[1].X), std::min(leader[0].Y, leader[1].Y),
                        std::max(leader[0].X, leader[1].X), std::max(leader[0].Y, leader[1].Y)});
        return {DrawingPoint(b.left, b.bottom + h_ / 3), std::move(leader)};
    }

    // Beside its own line, stepping away from it toward one side while no other line
    // comes nearer.
    std::optional<GraphValuePlace> Beside(const GraphValue& v, const Side& side, long double x0, int toward,
                                          const std::vector<long double>& at) const {
        const long double level = Extreme(Own(v), x0, x0 + v.width, toward);
        for (int step = 0; step < kSteps; ++step) {
            const TextBox b = BoxFrom(x0, v.width, level, toward, step);
            if (!InStrip(b) || !NearestToOwn(b, v, at) || !OnSide(b, side)) return std::nullopt;
            if (Clear(b)) return Take(b);
        }
        return std::nullopt;
    }

    // Past every line of the graph on the side `toward`, with a leader up or down the
    // station from the point on its line to the text.
    std::optional<GraphValuePlace> WithLeader(const GraphValue& v, int toward, long double x0) const {
        long double level = Extreme(g_.lines.front(), x0, x0 + v.width, toward);
        for (const std::vector<tPt>& line : g_.lines)
            level = toward > 0 ? std::max(level, Extreme(line, x0, x0 + v.width, 1))
                               : std::min(level, Extreme(line, x0, x0 + v.width, -1));
        const long double x = std::max(x0, std::min(v.x, x0 + v.width));
        const tPt from = DrawingPoint(v.x, LineHeightAt(Own(v), v.x));
        for (int step = 0; step < kSteps; ++step) {
            const TextBox b = BoxFrom(x0, v.width, level, toward, step);
            if (!InStrip(b)) return std::nullopt;
            const tPt to = DrawingPoint(x, toward > 0 ? b.bottom : b.top);
            const TextBox path{std::min(from.X, to.X), std::min(from.Y, to.Y), std::max(from.X, to.X),
                               std::max(from.Y, to.Y)};
            if (Clear(b) && room_.Fits(path)) return Take(b, {from, to});
        }
        return std::nullopt;
    }

    long double h_;
    TextRoom& room_;
    const GraphLines& g_;
};

}  // namespace

std::vector<std::optional<GraphValuePlace>> PlaceGraphValues(const std::vector<GraphValue>& values,
                                                             long double height, TextRoom& room,
                                                             const GraphLines& graph) {
    std::vector<std::optional<GraphValuePlace>> placed(values.size());
    const Placer placer(height, room, graph);
    for (const bool keys : {true, false})
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i].key == keys) placed[i] = placer.Place(values[i]);
    return placed;
}

}  // namespace vialtrix
