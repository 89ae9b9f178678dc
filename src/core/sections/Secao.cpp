/*
 * Works on cross sections as values: resizing and insertion return altered copies, and only the
 * array sizing changes its argument in place. The reading routines take their point count from
 * UsablePoints, so a NumPontos larger than the arrays cannot carry them past the end. Insertion
 * first resizes, then shifts the arrays together, so one index keeps naming the same point in all
 * six.
 */
#include "core/sections/Secao.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/common/NumberText.h"

namespace vialtrix {

namespace {

// Calls f on each of the six per-point arrays.
template <class F>
void ForEachPointArray(TSecao& s, F&& f) {
    // An array left out here would fall out of step with the others on resize and insertion.
    f(s.Este);
    f(s.Norte);
    f(s.Rotulos);
    f(s.Afastamentos);
    f(s.Cotas);
    f(s.Codigos);
}

// Points 1 .. n that the arrays actually hold.
int UsablePoints(const TSecao& s) { return std::min(s.NumPontos, PointSlots(s) - 1); }

}  // namespace

TSecao ResizeSecao(const TSecao& section, int length) {
    // NumPontos is kept even when the arrays become shorter than it.
    TSecao result = section;
    ForEachPointArray(result, [length](auto& a) { a.resize(static_cast<size_t>(std::max(length, 0))); });
    return result;
}

TSecao CopySecao(const TSecao& section) { return section; }

long double SecaoElevationAt(const TSecao& s, long double x) {
    const int n = UsablePoints(s);
    // Takes the first segment whose end is not left of x, which relies on ascending offsets. With
    // (0, 10) and (4, 12), x = 1 gives 10.5 and x = -2 gives 9.
    for (int i = 2; i <= n; ++i) {
        const auto a = static_cast<size_t>(i - 1), b = static_cast<size_t>(i);
        if (x > s.Afastamentos[b]) continue;
        const long double run = s.Afastamentos[b] - s.Afastamentos[a];
        // Points of equal offset: the segment is vertical and its first point answers.
        if (run == 0) return s.Cotas[a];
        const long double z = (x - s.Afastamentos[a]) * (s.Cotas[b] - s.Cotas[a]) / run + s.Cotas[a];
        return std::isfinite(z) ? z : kNoSectionElevation;
    }
    return kNoSectionElevation;
}

long double SecaoArea(const TSecao& s) {
    const int n = UsablePoints(s);
    if (n <= 0) return 0;
    // Neighbours wrap around, closing the polygon: 0 reads point n, n + 1 reads point 1.
    auto cota = [&](int i) { return s.Cotas[static_cast<size_t>(i == 0 ? n : i == n + 1 ? 1 : i)]; };
    long double sum = 0;
    for (int i = 1; i <= n; ++i) sum += s.Afastamentos[static_cast<size_t>(i)] * (cota(i - 1) - cota(i + 1));
    return std::fabs(sum / 2);
}

TSecao InsertSecaoPoint(const TSecao& section, int k, long double offset, long double elevation) {
    const int n = section.NumPontos;
    if (k < 1 || k > n)
        throw std::out_of_range("InsertSecaoPoint: point " + std::to_string(k) + " of " + std::to_string(n));
    TSecao result = ResizeSecao(section, n + 3);
    const auto at = static_cast<size_t>(k);
    if (std::fabs(offset - result.Afastamentos[at]) <= 1e-6L && std::fabs(elevation - result.Cotas[at]) <= 1e-6L)
        return result;
    // Points k + 1 .. n move up by one; the new point takes entry k + 1.
    ForEachPointArray(result, [&](auto& a) {
        // Copies from the back because the ranges overlap. With n = 4 and k = 2, points 3 and 4 go
        // to 4 and 5.
        std::move_backward(a.begin() + static_cast<long>(at) + 1, a.begin() + n + 1, a.begin() + n + 2);
        // Leaves the new point without plan coordinates, label or code.
        a[at + 1] = {};
    });
    result.Afastamentos[at + 1] = offset;
    result.Cotas[at + 1] = elevation;
    result.NumPontos = n + 1;
    return result;
}

const TSecao& SectionAt(const std::vector<TSecao>& sections, int row) {
    // Static, so the returned reference outlives the call.
    static const TSecao kNone;
    return row >= 0 && static_cast<size_t>(row) < sections.size() ? sections[static_cast<size_t>(row)] : kNone;
}

void SizeSectionArray(std::vector<TSecao>& sections, int stationRowCount) {
    sections.resize(static_cast<size_t>(std::max(stationRowCount, 0) + 10));
}

std::vector<PixelPoint> SecaoPolygon(const TSecao& s, const SecaoImageMapping& m) {
    std::vector<PixelPoint> pixels;
    const int n = UsablePoints(s);
    for (int i = 1; i <= n; ++i) {
        const long double x = s.Afastamentos[static_cast<size_t>(i)] * m.EscalaH + m.OrigemX;
        // Pixel rows grow downward, hence the subtraction.
        const long double y = m.BaseY - (s.Cotas[static_cast<size_t>(i)] - m.CotaBase) * m.EscalaV;
        constexpr long double kLimit = 1e15L;  // far beyond any image, still exact as an integer
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kLimit || std::fabs(y) > kLimit) continue;
        pixels.push_back({Round(x), Round(y)});
    }
    return pixels;
}

}  // namespace vialtrix
