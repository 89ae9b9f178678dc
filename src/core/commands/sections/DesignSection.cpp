#include "core/commands/sections/DesignSection.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/common/ProcessLog.h"
#include "core/geometry/PlaneGeometry.h"
#include "core/project/Project.h"
#include "core/commands/sections/StationTemplates.h"
#include "core/tables/StationColumns.h"

namespace vialtrix {

namespace {

struct DesignPoint {
    long double offset = 0;
    long double elevation = 0;
    std::string label;
    int code = 0;
};

using SideTemplate = std::vector<DesignPoint>;

enum Slot { kPlatform = 0, kLeftFill, kRightFill, kLeftCut, kRightCut, kLeftDrain, kRightDrain };

// Points of one element raised to the grade, each with its code from `codeOf(i, n)`.
void AppendElement(SideTemplate& side, const TSegs& e, long double grade, int (*codeOf)(int, int)) {
    for (int i = 0; i < e.NumPontos; ++i)
        side.push_back(
            {e.X[static_cast<size_t>(i)], e.Y[static_cast<size_t>(i)] + grade, e.Texto3, codeOf(i, e.NumPontos)});
}

bool DrainUsed(const TSegs& drain, bool fill) { return drain.Texto5 == "2" || drain.Texto5 == (fill ? "1" : "0"); }

// The four side templates. Left ones run from the outer end to the platform, right
// ones from the platform outwards.
SideTemplate LeftSide(const std::vector<TSegs>& el, long double grade, bool fill) {
    SideTemplate side;
    if (fill)
        AppendElement(side, el[kLeftFill], grade, [](int i, int n) { return i == n - 1 ? -8 : -9; });
    else
        AppendElement(side, el[kLeftCut], grade, [](int, int) { return -8; });
    if (DrainUsed(el[kLeftDrain], fill))
        AppendElement(side, el[kLeftDrain], grade, [](int i, int) { return i == 0 ? -8 : -7; });
    return side;
}

SideTemplate RightSide(const std::vector<TSegs>& el, long double grade, bool fill) {
    SideTemplate side;
    if (DrainUsed(el[kRightDrain], fill))
        AppendElement(side, el[kRightDrain], grade, [](int i, int n) { return i == n - 1 ? 8 : 7; });
    AppendElement(side, el[fill ? kRightFill : kRightCut], grade, [](int i, int) { return i == 0 ? 8 : 9; });
    return side;
}

// First crossing of template segment a-b with the surface's segments, scanned
// from the right end to the left (left side) or from the left end to the right.
// A surface segment wholly beside a-b in offset, farther than the millimetre that
// joins two ends, cannot meet it and is passed over on plain numbers. Points of the
// section's plane go to SegmentCrossing as (N elevation, E offset).
std::optional<PlanPoint> SurfaceCrossing(const DesignPoint& a, const DesignPoint& b, const TSecao& s, bool fromRight) {
    constexpr long double kBeside = 0.01L;
    const long double low = std::min(a.offset, b.offset) - kBeside, high = std::max(a.offset, b.offset) + kBeside;
    const PlanPoint p{a.elevation, a.offset}, q{b.elevation, b.offset};
    const int n = std::min(s.NumPontos, PointSlots(s) - 1);
    for (int step = 2; step <= n; ++step) {
        const int j = fromRight ? n + 2 - step : step;
        const auto i0 = static_cast<size_t>(j - 1), i1 = static_cast<size_t>(j);
        const long double x0 = s.Afastamentos[i0], x1 = s.Afastamentos[i1];
        if (std::max(x0, x1) < low || std::min(x0, x1) > high) continue;
        if (const auto x = SegmentCrossing(p, q, {s.Cotas[i0], x0}, {s.Cotas[i1], x1})) return x;
    }
    return std::nullopt;
}

// A side run outwards from the platform: the template points up to the first
// segment that meets the surface, then the meeting point (code ±10).
struct SideRun {
    std::vector<DesignPoint> points;  // from the platform outwards
    bool meets = false;
};

SideRun RunLeft(const SideTemplate& t, const TSecao& s, const std::string& meetLabel) {
    SideRun run;
    for (int k = static_cast<int>(t.size()) - 1; k >= 1; --k) {
        run.points.push_back(t[static_cast<size_t>(k)]);
        if (auto x = SurfaceCrossing(t[static_cast<size_t>(k - 1)], t[static_cast<size_t>(k)], s, true)) {
            run.points.push_back({x->E, x->N, meetLabel, -10});
            run.meets = true;
            break;
        }
    }
    return run;
}

SideRun RunRight(const SideTemplate& t, const TSecao& s, const std::string& meetLabel) {
    SideRun run;
    for (size_t k = 1; k < t.size(); ++k) {
        run.points.push_back(t[k - 1]);
        if (auto x = SurfaceCrossing(t[k - 1], t[k], s, false)) {
            run.points.push_back({x->E, x->N, meetLabel, 10});
            run.meets = true;
            return run;
        }
    }
    return {};
}

// Of two runs that both meet the surface, the one that meets it nearer the axis.
const SideRun& ChooseSide(const SideRun& fill, const SideRun& cut, bool left, const std::string& label,
                          ProcessLog* warnings) {
    if (fill.meets && cut.meets) {
        const long double f = fill.points.back().offset, c = cut.points.back().offset;
        return (left ? f > c : f < c) ? fill : cut;
    }
    if (cut.meets) return cut;
    if (!fill.meets && warnings)
        warnings->AddLogLine("Aviso -> A seção do projeto na estaca " + label + " no lado " +
                             (left ? "esquerdo" : "direito") + " não intercepta o primitivo.");
    return fill;
}

std::vector<DesignPoint> Platform(const TSegs& p, long double grade) {
    std::vector<DesignPoint> points;
    for (int i = 0; i < p.NumPontos; ++i) {
        const auto k = static_cast<size_t>(i);
        int code = i == 0 ? -5 : 0;
        if (std::fabs(p.X[k]) <= 0.0001L) code = 0;
        if (i == p.NumPontos - 1) code = 5;
        points.push_back({p.X[k], p.Y[k] + grade, p.Rotulos[k], code});
    }
    return points;
}

// Drops a point at the offset of the point before it; an edge code it carried
// passes to the point kept before it. The point kept names the place as the field
// crew knows it, alike on both sides: by the platform's edge where it is one, else
// by the outer of the two elements that meet there (the slope at the foot of a cut
// slope), which on the right of the axis is the point dropped.
std::vector<DesignPoint> DropRepeatedOffsets(const std::vector<DesignPoint>& all) {
    std::vector<DesignPoint> kept;
    for (size_t i = 0; i < all.size(); ++i) {
        if (i > 0 && std::fabs(all[i].offset - all[i - 1].offset) <= 1e-8L) {
            DesignPoint& k = kept.back();
            if (std::abs(all[i].code) == 5) {
                k.code = all[i].code;
                k.label = all[i].label;
            } else if (all[i].offset > 0 && std::abs(k.code) != 5) {
                k.label = all[i].label;
            }
            continue;
        }
        kept.push_back(all[i]);
    }
    return kept;
}

TSecao ToSection(const std::vector<DesignPoint>& points, const TSecao& s) {
    TSecao d;
    d.Nome = s.Nome;
    d.EixoEste = s.EixoEste;
    d.EixoNorte = s.EixoNorte;
    d.Azimute = s.Azimute;
    d.NumPontos = static_cast<int>(points.size());
    d = ResizeSecao(d, d.NumPontos + 1);
    const int n = std::min(s.NumPontos, PointSlots(s) - 1);
    long double az = 0;
    if (n >= 1) az = Azimuth(s.Norte[1], s.Este[1], s.Norte[static_cast<size_t>(n)], s.Este[static_cast<size_t>(n)]);
    // One direction for the whole section: its sine and cosine are taken once.
    const long double rad = az * std::acos(-1.0L) / 180;
    const long double sinAz = std::sin(rad), cosAz = std::cos(rad);
    for (size_t i = 0; i < points.size(); ++i) {
        const DesignPoint& p = points[i];
        d.Afastamentos[i + 1] = p.offset;
        d.Cotas[i + 1] = p.elevation;
        d.Rotulos[i + 1] = p.label;
        d.Codigos[i + 1] = p.code;
        d.Este[i + 1] = s.EixoEste + sinAz * p.offset;
        d.Norte[i + 1] = s.EixoNorte + cosAz * p.offset;
    }
    return d;
}

}  // namespace

TSecao DesignSectionAgainst(const std::vector<TSegs>& el, long double grade, const TSecao& surface,
                            const std::string& label, ProcessLog* warnings) {
    const SideRun leftFill = RunLeft(LeftSide(el, grade, true), surface, el[kLeftFill].Texto4);
    const SideRun leftCut = RunLeft(LeftSide(el, grade, false), surface, el[kLeftCut].Texto4);
    const SideRun& left = ChooseSide(leftFill, leftCut, true, label, warnings);
    const SideRun rightFill = RunRight(RightSide(el, grade, true), surface, el[kRightFill].Texto4);
    const SideRun rightCut = RunRight(RightSide(el, grade, false), surface, el[kRightCut].Texto4);
    const SideRun& right = ChooseSide(rightFill, rightCut, false, label, warnings);

    std::vector<DesignPoint> all(left.points.rbegin(), left.points.rend());
    for (const DesignPoint& p : Platform(el[kPlatform], grade)) all.push_back(p);
    all.insert(all.end(), right.points.begin(), right.points.end());
    return ToSection(DropRepeatedOffsets(all), surface);
}

}  // namespace vialtrix
