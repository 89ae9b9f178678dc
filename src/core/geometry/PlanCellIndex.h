#pragma once
// Plan points bucketed on square cells of a tolerance, so that the points within
// the tolerance of a point lie in the 3 x 3 cells around it: finding the points
// near each of n points costs n look-ups, not n squared comparisons.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vialtrix {

class PlanCellIndex {
public:
    explicit PlanCellIndex(long double cell) : cell_(cell) {}

    void Add(long double x, long double y, int id) { cells_[Key(Cell(x), Cell(y))].push_back(id); }

    // Calls f(id) for every point added in the 3 x 3 cells around (x, y).
    template <class F>
    void ForEachNear(long double x, long double y, F&& f) const {
        const std::int64_t cx = Cell(x), cy = Cell(y);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                auto it = cells_.find(Key(cx + dx, cy + dy));
                if (it != cells_.end())
                    for (int id : it->second) f(id);
            }
    }

private:
    std::int64_t Cell(long double v) const {
        return static_cast<std::int64_t>(std::clamp(std::floor(v / cell_), -9e17L, 9e17L));
    }
    static std::uint64_t Key(std::int64_t x, std::int64_t y) {
        return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(y);
    }
    long double cell_;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
};

}  // namespace vialtrix
