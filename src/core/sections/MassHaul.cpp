#include "core/sections/MassHaul.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <set>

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

// The ends of the balance lines made so far, in order. A peak within 0.01 m
// (strictly) of an end gets no line of its own; the nearest end on either side
// of the peak decides, as the distance grows monotonically away from it.
class LineEnds {
public:
    void Add(const BalanceSegment& line) {
        for (long double end : {line.ProgressivaInicio, line.ProgressivaFim})
            if (!std::isnan(end)) ends_.insert(end);  // an end that is no number is near no peak
    }
    bool NearAny(long double progressiva) const {
        const auto after = ends_.lower_bound(progressiva);
        if (after != ends_.end() && std::fabs(progressiva - *after) < 0.01L) return true;
        return after != ends_.begin() && std::fabs(progressiva - *std::prev(after)) < 0.01L;
    }

private:
    std::multiset<long double> ends_;
};

// The mass curve while its crossing points go in: the points walked so far,
// crossings included, then the rest of the curve as it was made. The peaks are
// visited in order and each looks and inserts only between its bounding
// neighbours, so a point moves into the walked part once and an insertion moves
// only the few points after it.
class CurveWalk {
public:
    explicit CurveWalk(std::vector<TLinha>& points) : rest_(std::move(points)) { walked_.reserve(rest_.size()); }

    size_t Size() const { return walked_.size() + rest_.size() - next_; }
    // Point i of the curve; every point before it is walked too.
    const TLinha& At(size_t i) {
        while (walked_.size() <= i && next_ < rest_.size()) walked_.push_back(rest_[next_++]);
        return walked_[i];
    }
    const std::vector<TLinha>& Walked() const { return walked_; }

    // Inserts a "nv" point before the first point not before it (the curve is
    // sorted by progressiva); returns its index.
    size_t InsertCrossingPoint(long double progressiva, long double ordinate) {
        while (next_ < rest_.size() && rest_[next_].Progressiva < progressiva) walked_.push_back(rest_[next_++]);
        const auto at = std::lower_bound(walked_.begin(), walked_.end(), progressiva,
                                         [](const TLinha& p, long double x) { return p.Progressiva < x; });
        const auto inserted = walked_.insert(at, {ordinate, progressiva, MassPointType::Crossing});
        return static_cast<size_t>(inserted - walked_.begin());  // begin() read after a reallocation
    }

    std::vector<TLinha> Release() {
        walked_.insert(walked_.end(), rest_.begin() + static_cast<std::ptrdiff_t>(next_), rest_.end());
        return std::move(walked_);
    }

private:
    std::vector<TLinha> walked_;
    std::vector<TLinha> rest_;
    size_t next_ = 0;
};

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
    LineEnds ends;
    CurveWalk curve(points);
    for (size_t k = 1; k + 1 < curve.Size(); ++k) {
        const TLinha peak = curve.At(k);
        if (peak.Tipo != MassPointType::Peak || ends.NearAny(peak.Progressiva)) continue;
        size_t iL = k - 1, iR = k + 1;
        while (iL > 0 && !Bounds(curve.At(iL))) --iL;
        while (iR + 1 < curve.Size() && !Bounds(curve.At(iR))) ++iR;
        curve.At(iR);  // the walked part reaches the right neighbour, which PeakLine reads
        const auto line = PeakLine(curve.Walked(), k, iL, iR, limit);
        if (!line) continue;
        lines.push_back(*line);
        ends.Add(*line);
        // A far end inserted before the peak moves the peak one place on.
        if (curve.InsertCrossingPoint(line->ProgressivaFim, line->OrdenadaFim) <= k) ++k;
    }
    points = curve.Release();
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
