#include "core/sections/MassHaul.h"

#include <algorithm>
#include <cmath>

#include "core/common/NumberText.h"

namespace vialtrix {

std::vector<TLinha> MassCurvePoints(const std::vector<MassHaulStation>& stations) {
    std::vector<TLinha> points;
    points.reserve(stations.size() * 2);
    for (const MassHaulStation& s : stations) points.push_back({s.ordinate, s.progressiva, MassPointType::Plain});
    if (points.empty()) return points;
    points.front().Tipo = points.back().Tipo = MassPointType::End;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const long double a = points[i - 1].Ordenada, b = points[i].Ordenada, c = points[i + 1].Ordenada;
        if ((a < b && c < b) || (a > b && c > b)) points[i].Tipo = MassPointType::Peak;
    }
    return points;
}

namespace {

bool Bounds(const TLinha& p) { return p.Tipo != MassPointType::Plain; }

// The progressiva at which segment (a, b) reaches level y, ends included; none
// for a flat segment or a level outside it.
std::optional<long double> SegmentCrossing(const TLinha& a, const TLinha& b, long double y) {
    if (a.Ordenada == b.Ordenada) return std::nullopt;
    if (y < std::min(a.Ordenada, b.Ordenada) || y > std::max(a.Ordenada, b.Ordenada)) return std::nullopt;
    return a.Progressiva + (b.Progressiva - a.Progressiva) * (y - a.Ordenada) / (b.Ordenada - a.Ordenada);
}

// The first crossing of level y walking back from point k to point `stop`.
std::optional<long double> CrossBackward(const std::vector<TLinha>& p, size_t k, size_t stop, long double y) {
    for (size_t i = k; i > stop; --i)
        if (auto x = SegmentCrossing(p[i - 1], p[i], y)) return x;
    return std::nullopt;
}

// The first crossing of level y walking forward from point k to point `stop`.
std::optional<long double> CrossForward(const std::vector<TLinha>& p, size_t k, size_t stop, long double y) {
    for (size_t i = k; i < stop; ++i)
        if (auto x = SegmentCrossing(p[i], p[i + 1], y)) return x;
    return std::nullopt;
}

bool IsUsedPeak(const std::vector<BalanceSegment>& lines, long double progressiva) {
    return std::any_of(lines.begin(), lines.end(), [&](const BalanceSegment& s) {
        return std::fabs(progressiva - s.ProgressivaInicio) < 0.01L || std::fabs(progressiva - s.ProgressivaFim) < 0.01L;
    });
}

// Inserts a "nv" point before the first point not before it; returns its index.
size_t InsertCrossingPoint(std::vector<TLinha>& points, long double progressiva, long double ordinate) {
    auto at = std::find_if(points.begin(), points.end(), [&](const TLinha& p) { return p.Progressiva >= progressiva; });
    return static_cast<size_t>(points.insert(at, {ordinate, progressiva, MassPointType::Crossing}) - points.begin());
}

// The balance line of peak k between its bounding neighbours iL and iR. The curve
// runs from iL to k and from k to iR without passing the neighbours' ordinates,
// so every level between the peak and the nearer neighbour is met on both sides:
// the searches need not look beyond the neighbours.
std::optional<BalanceSegment> PeakLine(const std::vector<TLinha>& p, size_t k, size_t iL, size_t iR,
                                       const HaulLimit& limit) {
    const long double ok = p[k].Ordenada;
    const long double dL = std::fabs(ok - p[iL].Ordenada), dR = std::fabs(ok - p[iR].Ordenada);
    const bool nearLeft = dR > dL;  // a tie keeps the right side
    const long double d = nearLeft ? dL : dR;
    if (!(d > 0)) return std::nullopt;
    const long double s = p[iR].Ordenada < ok ? -1 : 1;

    BalanceSegment line;
    line.ProgressivaPico = p[k].Progressiva;
    line.AbaixoDoPico = s < 0;
    line.InicioAEsquerda = nearLeft;
    line.Volume = d;
    std::optional<long double> start = nearLeft ? p[iL].Progressiva : p[iR].Progressiva;
    if (limit.enabled) {
        const long double half = ok + s * d / 2;
        const auto xa = CrossBackward(p, k, iL, half), xb = CrossForward(p, k, iR, half);
        if (!xa || !xb) return std::nullopt;
        const long double length = std::fabs(*xb - *xa);
        if (length > limit.distance) {
            line.Volume = d * limit.distance / length;
            const long double y = ok + s * line.Volume;
            start = nearLeft ? CrossBackward(p, k, iL, y) : CrossForward(p, k, iR, y);
        }
    }
    const long double y = ok + s * line.Volume;
    const auto farEnd = nearLeft ? CrossForward(p, k, iR, y) : CrossBackward(p, k, iL, y);
    if (!start || !farEnd) return std::nullopt;
    line.ProgressivaInicio = *start;
    line.ProgressivaFim = *farEnd;
    line.OrdenadaInicio = line.OrdenadaFim = y;
    return line;
}

}  // namespace

std::vector<BalanceSegment> BalanceLines(std::vector<TLinha>& points, const HaulLimit& limit) {
    std::vector<BalanceSegment> lines;
    for (size_t k = 1; k + 1 < points.size(); ++k) {
        if (points[k].Tipo != MassPointType::Peak || IsUsedPeak(lines, points[k].Progressiva)) continue;
        size_t iL = k - 1, iR = k + 1;
        while (iL > 0 && !Bounds(points[iL])) --iL;
        while (iR + 1 < points.size() && !Bounds(points[iR])) ++iR;
        const auto line = PeakLine(points, k, iL, iR, limit);
        if (!line) continue;
        lines.push_back(*line);
        // A far end inserted before the peak moves the peak one place on.
        if (InsertCrossingPoint(points, line->ProgressivaFim, line->OrdenadaFim) <= k) ++k;
    }
    return lines;
}

long double MassHaulBalance(long double firstOrdinate, long double lastOrdinate, long double waste) {
    return lastOrdinate - firstOrdinate - waste;
}

std::string MassHaulTotalText(long double balance) {
    const std::string amount = FormatRealField(std::fabs(balance), 15, 0, 3);
    const bool waste = balance > 0 && amount != "0.000";
    return (waste ? "Bota Fora: " : "Empréstimo: ") + amount + " m³";
}

MassHaulView FullMassHaulView(const std::vector<MassHaulStation>& stations, long double roadLength) {
    const long double length = roadLength > 0 ? roadLength : 1;
    MassHaulView v;
    v.progressivaMin = -0.05L * length;
    v.progressivaMax = 1.05L * length;
    long double lo = 9.99e101L, hi = -9.99e101L;
    for (const MassHaulStation& s : stations)
        if (s.progressiva >= v.progressivaMin && s.progressiva <= v.progressivaMax) {
            lo = std::min(lo, s.ordinate);
            hi = std::max(hi, s.ordinate);
        }
    if (lo > hi) lo = hi = 0;
    const long double margin = (std::fabs(lo) + std::fabs(hi)) * 0.05L;
    lo -= margin;
    hi += margin;
    if (hi < 0) hi = std::fabs(lo * 0.05L);
    if (lo > 0) lo = -std::fabs(hi * 0.05L);
    if (!(hi > lo)) lo = -1, hi = 1;  // a flat zero curve
    v.ordinateMin = lo;
    v.ordinateMax = hi;
    return v;
}

std::int64_t MassHaulMapping::X(long double progressiva) const { return Round(progressiva * EscalaX + OrigemX); }
std::int64_t MassHaulMapping::Y(long double ordinate) const {
    return Round(BaseY - (ordinate - OrdenadaBase) * EscalaY);
}

MassHaulMapping MapMassHaulView(const MassHaulView& view, int width, int height) {
    MassHaulMapping m;
    m.LarguraImagem = width;
    m.BaseY = height - 5;
    m.EscalaX = std::fabs(width / (view.progressivaMax - view.progressivaMin));
    m.EscalaY = std::fabs(m.BaseY / (view.ordinateMax - view.ordinateMin));
    m.OrigemX = static_cast<long double>(Round(-view.progressivaMin * m.EscalaX));
    m.OrdenadaBase = view.ordinateMin;
    return m;
}

long double ProgressivaGridStep(long double span) {
    static constexpr std::pair<long double, long double> kSteps[] = {
        {70000, 10000}, {30000, 5000}, {7000, 1000}, {3000, 500}, {700, 100}, {300, 50}, {70, 10}, {30, 5}};
    for (auto [above, step] : kSteps)
        if (span > above) return step;
    return std::max<long double>(1, static_cast<long double>(Round(span / 20)));
}

long double OrdinateGridStep(long double range) {
    return std::max<long double>(1, static_cast<long double>(Round(range / 10)));
}

namespace {
// No view draws more grid lines than this, whatever its zoom.
constexpr int kMaxGridLines = 1000;
}  // namespace

std::vector<long double> ProgressivaGridLines(const MassHaulMapping& m, long double step) {
    std::vector<long double> lines;
    if (!(step > 0) || !(m.EscalaX > 0)) return lines;
    long double k = std::max<long double>(1, std::ceil(m.ProgressivaAt(0) / step));
    for (; static_cast<int>(lines.size()) < kMaxGridLines && m.X(k * step) < m.LarguraImagem; ++k)
        lines.push_back(k * step);
    return lines;
}

std::vector<long double> OrdinateGridLevels(const MassHaulMapping& m, long double step) {
    std::vector<long double> levels;
    if (!(step > 0) || !(m.EscalaY > 0)) return levels;
    for (long double level = Int(m.OrdenadaBase + 1); static_cast<int>(levels.size()) < kMaxGridLines; level += step) {
        levels.push_back(level);
        if (m.Y(level) <= 0) break;
    }
    return levels;
}

}  // namespace vialtrix
