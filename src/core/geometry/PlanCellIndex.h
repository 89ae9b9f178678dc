#pragma once
// Plan points bucketed on square cells of a tolerance, so that the points within
// the tolerance of a point lie in the 3 x 3 cells around it: finding the points
// near each of n points costs n look-ups, not n squared comparisons.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/geometry/PlaneGeometry.h"

namespace vialtrix {

class PlanCellIndex {
public:
    explicit PlanCellIndex(long double cell) : cell_(cell) {}

    void Add(const PlanPoint& p, int id) { cells_[Key(Cell(p.E), Cell(p.N))].push_back(id); }

    // Calls f(id) for every point added in the 3 x 3 cells around p.
    template <class F>
    void ForEachNear(const PlanPoint& p, F&& f) const {
        const std::int64_t ce = Cell(p.E), cn = Cell(p.N);
        for (std::int64_t de = -1; de <= 1; ++de)
            for (std::int64_t dn = -1; dn <= 1; ++dn) {
                auto it = cells_.find(Key(ce + de, cn + dn));
                if (it != cells_.end())
                    for (int id : it->second) f(id);
            }
    }

private:
    std::int64_t Cell(long double v) const {
        return static_cast<std::int64_t>(std::clamp(std::floor(v / cell_), -9e17L, 9e17L));
    }
    static std::uint64_t Key(std::int64_t e, std::int64_t n) {
        return static_cast<std::uint64_t>(e) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(n);
    }
    long double cell_;
    std::unordered_map<std::uint64_t, std::vector<int>> cells_;
};

}  // namespace vialtrix
