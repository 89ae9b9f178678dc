#include "core/drawings/ProfileSheetLayout.h"

#include <algorithm>
#include <cmath>

#include "core/common/NumberText.h"

namespace vialtrix {

namespace {

// Parts advance by at least this much (the tolerance the cut test uses).
constexpr long double kMinimumAdvance = 0.1L;

long double Lerp(long double p, long double p1, long double v1, long double p2, long double v2) {
    return p2 == p1 ? v1 : v1 + (p - p1) * (v2 - v1) / (p2 - p1);
}

ProfileSheetPoint StationPoint(const ProfileStation& s, bool withGrade) {
    ProfileSheetPoint p{s.row, s.progressiva, s.ground, s.grade, s.ground, s.ground};
    if (withGrade) p.Top = std::max(s.ground, s.grade), p.Bottom = std::min(s.ground, s.grade);
    return p;
}

// The profile at p between two stations, as a point of no station.
ProfileSheetPoint Interpolated(const ProfileStation& s1, const ProfileStation& s2, long double p, bool withGrade) {
    ProfileStation at{0, p, Lerp(p, s1.progressiva, s1.ground, s2.progressiva, s2.ground),
                      Lerp(p, s1.progressiva, s1.grade, s2.progressiva, s2.grade)};
    return StationPoint(at, withGrade);
}

// Points 0 … n + 1 of the stretch [a, b].
std::vector<ProfileSheetPoint> CollectPart(const std::vector<ProfileStation>& st, long double a, long double b,
                                           bool withGrade) {
    const auto byP = [](const ProfileStation& s, long double p) { return s.progressiva < p; };
    const std::size_t i0 = static_cast<std::size_t>(std::lower_bound(st.begin(), st.end(), a, byP) - st.begin());
    std::size_t i1 = i0;
    while (i1 < st.size() && st[i1].progressiva <= b) ++i1;
    std::vector<ProfileSheetPoint> points;
    points.reserve(i1 - i0 + 2);
    // Start: the station at a, else the profile between its neighbours; with no
    // station before, the first station itself.
    if (i0 < i1 && st[i0].progressiva == a)
        points.push_back(StationPoint(st[i0], withGrade));
    else if (i0 > 0 && i0 < st.size())
        points.push_back(Interpolated(st[i0 - 1], st[i0], a, withGrade));
    else
        points.push_back(StationPoint(st[std::min(i0, st.size() - 1)], withGrade));
    for (std::size_t i = i0; i < i1; ++i) points.push_back(StationPoint(st[i], withGrade));
    // End: the last station in the stretch when it is the road's last or lies at b,
    // else the profile at b.
    if (i1 == st.size() || (i1 > i0 && st[i1 - 1].progressiva == b))
        points.push_back(points.back());
    else
        points.push_back(Interpolated(st[i1 > 0 ? i1 - 1 : 0], st[i1], b, withGrade));
    return points;
}

// Where the drawn line first leaves [lo, hi], scanning from the part's start.
std::optional<long double> FirstExit(const std::vector<ProfileSheetPoint>& pts, long double lo, long double hi,
                                     bool withGrade) {
    const auto value = [&](const ProfileSheetPoint& p) { return withGrade ? p.Grade : p.Ground; };
    if (value(pts[0]) > hi || value(pts[0]) < lo) return pts[0].Progressiva;
    for (std::size_t k = 1; k < pts.size(); ++k) {
        const long double v = value(pts[k]);
        if (v <= hi && v >= lo) continue;
        const long double t = v > hi ? hi : lo;
        const long double v0 = value(pts[k - 1]);
        return pts[k - 1].Progressiva + (t - v0) * (pts[k].Progressiva - pts[k - 1].Progressiva) / (v - v0);
    }
    return std::nullopt;
}

void WholeRange(ProfileWindowPart& part) {
    part.lo = 999999, part.hi = -999999;
    for (const ProfileSheetPoint& p : part.points) part.lo = std::min(part.lo, p.Bottom), part.hi = std::max(part.hi, p.Top);
}

}  // namespace

std::array<long double, 5> ProfileBandHeights(const ProfileBands& bands) {
    return {bands.gradeElevations ? 10.0L : 0.0L, bands.groundElevations ? 10.0L : 0.0L,
            bands.distances ? 10.0L : 0.0L, bands.slopes ? 2.0L : 0.0L,
            bands.stations ? 1.5L + (bands.verticalLabels ? 15 : 1) : 0.0L};
}

long double ProfileBandsHeight(const ProfileBands& bands, long double textHeight) {
    long double units = 0;
    for (const long double h : ProfileBandHeights(bands)) units += h;
    return units * textHeight;
}

ProfileWindowSize SizeProfileWindowFor(long double sheetWidth, long double sheetHeight, long double hScale,
                                       long double vScale, long double bandsHeight) {
    return {Int((sheetHeight - bandsHeight) / hScale * vScale * 0.5L), Int(sheetWidth)};
}

int ProfileSheetCount(long double start, long double lastProgressiva, long double length) {
    int sheets = 0;
    while (lastProgressiva > sheets * length + start) ++sheets;
    return sheets;
}

ProfileWindowPart FitProfileWindowPart(const std::vector<ProfileStation>& stations, long double start,
                                       long double end, const ProfileFitting& f) {
    const long double lastStation = stations.back().progressiva;
    long double b = end;
    ProfileWindowPart part;
    part.start = start;
    for (;;) {
        part.points = CollectPart(stations, start, b, f.withGrade);
        long double lo = 999999, hi = -999999;
        bool lastHigh = false, refit = false;
        for (const ProfileSheetPoint& p : part.points) {
            if (p.Top > hi) hi = p.Top, lastHigh = true;
            if (p.Bottom < lo) lo = p.Bottom, lastHigh = false;
            if (hi - lo <= f.range) continue;
            if (lastHigh) {
                lo = Int(lo - f.elevationStep);
                hi = lo + f.range;
            } else {
                hi = Int(hi + f.elevationStep);
                lo = hi - f.range;
            }
            // Cut 10 m before the line leaves the new range, or at the exit itself
            // when that is nearer the start; no cut that would not advance.
            const std::optional<long double> exit = FirstExit(part.points, lo, hi, f.withGrade);
            if (!exit) break;
            long double c = *exit - 10;
            if (c < start + kMinimumAdvance) c = *exit;
            if (c < start + kMinimumAdvance || lastStation - c < 10 || std::fabs(b - c) < kMinimumAdvance) break;
            b = c;
            refit = true;
            break;
        }
        if (!refit) break;
    }
    part.end = part.points.back().Progressiva;
    WholeRange(part);
    const long double margin = (f.range - (part.hi - part.lo)) / 2;
    part.datum = Int(part.lo - margin);
    return part;
}

std::vector<ProfileWindowPart> ProfileSheetParts(const std::vector<ProfileStation>& stations, long double start,
                                                 long double end, const ProfileFitting& fitting) {
    std::vector<ProfileWindowPart> parts;
    const long double lastStation = stations.back().progressiva;
    for (long double a = start;;) {
        parts.push_back(FitProfileWindowPart(stations, a, end, fitting));
        const long double partEnd = parts.back().end;
        if (partEnd >= end || lastStation <= partEnd || partEnd <= a) break;
        a = partEnd;
    }
    return parts;
}

PivCurveTexts PivCurveData(long double gradeIn, long double gradeOut, long double l1, long double l2,
                           const std::string& l1Text, const std::string& l2Text) {
    PivCurveTexts t;
    t.l1 = l1Text, t.l2 = l2Text;
    if (l1 == l2) t.length = FormatRealField(l1 + l2, 10, 0, 3);
    const long double a = (gradeOut - gradeIn) / 100;
    if (a == 0 || l1 + l2 == 0) {
        t.i = t.e = t.k = "0.000 ";
        return t;
    }
    t.i = FormatRealField(a, 10, 0, 3) + " ";
    t.e = FormatRealField(a * l1 * l2 / (2 * (l1 + l2)), 10, 0, 3) + " ";
    t.k = FormatRealField(a / (2 * (l1 + l2)), 10, 0, 5) + " ";
    return t;
}

int PivDataSide(long double gradeIn, long double gradeOut, long double pivY, long double offset,
                long double windowBottom, long double windowTop) {
    int side = (gradeIn == gradeOut || (gradeIn > gradeOut && gradeIn != 0 && gradeOut != 0)) ? 1 : -1;
    if (side == 1 && pivY + offset > windowTop) side = -1;
    if (side == -1 && pivY - offset < windowBottom) side = 1;
    return side;
}

}  // namespace vialtrix
