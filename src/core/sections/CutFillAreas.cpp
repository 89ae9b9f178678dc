#include "core/sections/CutFillAreas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vialtrix {

namespace {

struct Vertex {
    long double x, z;
};

std::vector<Vertex> Polyline(const TSecao& s, bool withoutDrains) {
    std::vector<Vertex> v;
    const int n = std::min(s.NumPontos, PointSlots(s) - 1);
    for (int i = 1; i <= n; ++i) {
        const auto k = static_cast<size_t>(i);
        if (withoutDrains && std::abs(s.Codigos[k]) == 7) continue;
        v.push_back({s.Afastamentos[k], s.Cotas[k]});
    }
    return v;
}

// Walks a polyline of non-decreasing offsets from left to right: the elevations of
// the segment that spans an interval [a, b], taken at a and at b. A vertical step
// belongs to no interval.
class Sweep {
public:
    explicit Sweep(const std::vector<Vertex>& v) : v_(v) {}
    void Span(long double a, long double b, long double& za, long double& zb) {
        while (i_ + 2 < v_.size() && (v_[i_ + 1].x <= a || v_[i_ + 1].x == v_[i_].x)) ++i_;
        const Vertex &p = v_[i_], &q = v_[i_ + 1];
        const long double run = q.x - p.x;
        za = run > 0 ? p.z + (q.z - p.z) * (a - p.x) / run : p.z;
        zb = run > 0 ? p.z + (q.z - p.z) * (b - p.x) / run : q.z;
    }

private:
    const std::vector<Vertex>& v_;
    size_t i_ = 0;
};

// Adds the area between a linear height difference h (ha at one end, hb at the
// other, over width w) and zero: positive parts to cut, negative to fill.
void AddStrip(long double ha, long double hb, long double w, CutFill& out) {
    if ((ha >= 0 && hb >= 0) || (ha <= 0 && hb <= 0)) {
        (ha + hb >= 0 ? out.cut : out.fill) += w * std::fabs(ha + hb) / 2;
        return;
    }
    const long double t = ha / (ha - hb);  // where the two lines cross, as a share of w
    (ha > 0 ? out.cut : out.fill) += w * t * std::fabs(ha) / 2;
    (hb > 0 ? out.cut : out.fill) += w * (1 - t) * std::fabs(hb) / 2;
}

}  // namespace

CutFill CutFillAreas(const TSecao& designSection, const TSecao& surfaceSection, bool withoutDrains) {
    const std::vector<Vertex> design = Polyline(designSection, withoutDrains);
    const std::vector<Vertex> surface = Polyline(surfaceSection, false);
    CutFill out;
    if (design.size() < 2 || surface.size() < 2) return out;
    const long double x0 = design.front().x, x1 = design.back().x;
    if (x0 < surface.front().x || x1 > surface.back().x || x1 <= x0) return out;

    std::vector<long double> xs;
    for (const auto* line : {&design, &surface})
        for (const Vertex& p : *line)
            if (p.x >= x0 && p.x <= x1) xs.push_back(p.x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());

    Sweep d(design), g(surface);
    for (size_t k = 1; k < xs.size(); ++k) {
        long double da, db, ga, gb;
        d.Span(xs[k - 1], xs[k], da, db);
        g.Span(xs[k - 1], xs[k], ga, gb);
        AddStrip(ga - da, gb - db, xs[k] - xs[k - 1], out);
    }
    if (!std::isfinite(out.cut) || !std::isfinite(out.fill)) return {};
    return out;
}

}  // namespace vialtrix
