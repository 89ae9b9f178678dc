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

// Collects the strips into regions: a region runs while the surface stays on one
// side of the design line and closes where they meet.
class RegionCollector {
public:
    explicit RegionCollector(std::vector<CutFillRegion>* out) : out_(out) {}

    // The strip from offset a (design da, surface ga) to b (db, gb), the surface
    // above the design line (sign +1), below it (-1) or on it (0).
    void Strip(long double a, long double da, long double ga, long double b, long double db, long double gb, int sign) {
        if (!out_) return;
        if (sign != sign_) Close();
        sign_ = sign;
        if (sign == 0) return;
        if (design_.empty()) {
            design_.push_back({a, da});
            surface_.push_back({a, ga});
        }
        design_.push_back({b, db});
        surface_.push_back({b, gb});
    }
    void Close() {
        if (out_ && sign_ != 0 && !design_.empty()) {
            CutFillRegion r{sign_ > 0, design_};
            r.points.insert(r.points.end(), surface_.rbegin(), surface_.rend());
            out_->push_back(std::move(r));
        }
        design_.clear();
        surface_.clear();
    }

private:
    std::vector<CutFillRegion>* out_;
    int sign_ = 0;
    std::vector<std::pair<long double, long double>> design_, surface_;
};

int Sign(long double h) { return h > 0 ? 1 : h < 0 ? -1 : 0; }

// Adds the area between a linear height difference h = g - d (at a and at b,
// over width w = b - a) and zero: positive parts to cut, negative to fill.
void AddStrip(long double a, long double b, long double da, long double db, long double ga, long double gb,
              CutFill& out, RegionCollector& regions) {
    const long double ha = ga - da, hb = gb - db, w = b - a;
    if ((ha >= 0 && hb >= 0) || (ha <= 0 && hb <= 0)) {
        (ha + hb >= 0 ? out.cut : out.fill) += w * std::fabs(ha + hb) / 2;
        regions.Strip(a, da, ga, b, db, gb, Sign(ha + hb));
        return;
    }
    const long double t = ha / (ha - hb);  // where the two lines cross, as a share of w
    (ha > 0 ? out.cut : out.fill) += w * t * std::fabs(ha) / 2;
    (hb > 0 ? out.cut : out.fill) += w * (1 - t) * std::fabs(hb) / 2;
    const long double xc = a + w * t, zc = da + (db - da) * t;
    regions.Strip(a, da, ga, xc, zc, zc, Sign(ha));
    regions.Strip(xc, zc, zc, b, db, gb, Sign(hb));
}

}  // namespace

CutFill CutFillAreas(const TSecao& designSection, const TSecao& surfaceSection, bool withoutDrains) {
    return CutFillAreas(designSection, surfaceSection, withoutDrains, nullptr);
}

CutFill CutFillAreas(const TSecao& designSection, const TSecao& surfaceSection, bool withoutDrains,
                     std::vector<CutFillRegion>* regionsOut) {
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
    RegionCollector regions(regionsOut);
    for (size_t k = 1; k < xs.size(); ++k) {
        long double da, db, ga, gb;
        d.Span(xs[k - 1], xs[k], da, db);
        g.Span(xs[k - 1], xs[k], ga, gb);
        AddStrip(xs[k - 1], xs[k], da, db, ga, gb, out, regions);
    }
    regions.Close();
    if (!std::isfinite(out.cut) || !std::isfinite(out.fill)) {
        if (regionsOut) regionsOut->clear();
        return {};
    }
    return out;
}

}  // namespace vialtrix
