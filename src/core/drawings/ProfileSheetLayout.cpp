#include "core/drawings/ProfileSheetLayout.h"

#include <algorithm>
#include <array>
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

// The profile at p between two stations, as a point of no station: the ground
// straight between them, the grade on its own line.
ProfileSheetPoint Interpolated(const ProfileStation& s1, const ProfileStation& s2, const GradeLine& grade,
                               long double p, bool withGrade) {
    ProfileStation at{0, p, Lerp(p, s1.progressiva, s1.ground, s2.progressiva, s2.ground), grade(p)};
    return StationPoint(at, withGrade);
}

// Points 0 … n + 1 of the stretch [a, b].
std::vector<ProfileSheetPoint> CollectPart(const std::vector<ProfileStation>& st, const GradeLine& grade, long double a,
                                           long double b, bool withGrade) {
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
        points.push_back(Interpolated(st[i0 - 1], st[i0], grade, a, withGrade));
    else
        points.push_back(StationPoint(st[std::min(i0, st.size() - 1)], withGrade));
    for (std::size_t i = i0; i < i1; ++i) points.push_back(StationPoint(st[i], withGrade));
    // End: the last station in the stretch when it is the road's last or lies at b,
    // else the profile at b.
    if (i1 == st.size() || (i1 > i0 && st[i1 - 1].progressiva == b))
        points.push_back(points.back());
    else
        points.push_back(Interpolated(st[i1 > 0 ? i1 - 1 : 0], st[i1], grade, b, withGrade));
    return points;
}

// The drawn lines' values at a point: the ground, and the grade when it is drawn.
std::array<long double, 2> LineValues(const ProfileSheetPoint& p, bool withGrade) {
    return {p.Ground, withGrade ? p.Grade : p.Ground};
}

// Where the first of the drawn lines leaves [lo, hi], scanning from point `from`
// (which lies inside) on; none when they stay inside to the part's end.
std::optional<long double> FirstExit(const std::vector<ProfileSheetPoint>& pts, std::size_t from, long double lo,
                                     long double hi, bool withGrade) {
    for (std::size_t k = from + 1; k < pts.size(); ++k) {
        const std::array<long double, 2> v0 = LineValues(pts[k - 1], withGrade), v1 = LineValues(pts[k], withGrade);
        std::optional<long double> t;  // along the segment, 0 … 1
        for (std::size_t i = 0; i < v0.size(); ++i) {
            if (v1[i] <= hi && v1[i] >= lo) continue;
            const long double edge = v1[i] > hi ? hi : lo;
            const long double ti = v1[i] == v0[i] ? 0 : (edge - v0[i]) / (v1[i] - v0[i]);
            t = std::min(t.value_or(ti), ti);
        }
        if (t) return pts[k - 1].Progressiva + std::max(*t, 0.0L) * (pts[k].Progressiva - pts[k - 1].Progressiva);
    }
    return std::nullopt;
}

bool Holds(const ProfileSheetPoint& p, long double lo, long double hi) { return p.Bottom >= lo && p.Top <= hi; }

// The index of the first point from which the lines leave every window of `range`
// on a whole-metre datum that holds the points before it; the size when none.
std::size_t FirstOverflow(const std::vector<ProfileSheetPoint>& pts, long double range) {
    long double lo = 999999, hi = -999999;
    for (std::size_t k = 0; k < pts.size(); ++k) {
        lo = std::min(lo, pts[k].Bottom), hi = std::max(hi, pts[k].Top);
        if (hi > std::floor(lo) + range) return k;
    }
    return pts.size();
}

// The latest exit of the lines after the points 0 … k − 1, over every whole-metre
// datum that holds those points: the furthest a window can reach past them.
std::optional<long double> LatestExit(const std::vector<ProfileSheetPoint>& pts, std::size_t k, long double range,
                                      bool withGrade) {
    if (k == 0) return std::nullopt;
    long double lo = 999999, hi = -999999;
    for (std::size_t i = 0; i < k; ++i) lo = std::min(lo, pts[i].Bottom), hi = std::max(hi, pts[i].Top);
    std::optional<long double> latest;
    for (long double d = std::ceil(hi - range); d <= std::floor(lo); ++d)
        if (const std::optional<long double> e = FirstExit(pts, k - 1, d, d + range, withGrade))
            latest = std::max(latest.value_or(*e), *e);
    return latest;
}

void WholeRange(ProfileWindowPart& part) {
    part.lo = 999999, part.hi = -999999;
    for (const ProfileSheetPoint& p : part.points)
        part.lo = std::min(part.lo, p.Bottom), part.hi = std::max(part.hi, p.Top);
}

}  // namespace

std::array<long double, 5> ProfileBandHeights(const ProfileBands& bands) {
    return {bands.gradeElevations ? 10.0L : 0.0L, bands.groundElevations ? 10.0L : 0.0L, bands.distances ? 10.0L : 0.0L,
            bands.slopes ? 2.0L : 0.0L, bands.stations ? 1.5L + (bands.verticalLabels ? 15 : 1) : 0.0L};
}

long double ProfileBandsHeight(const ProfileBands& bands, long double textHeight) {
    long double units = 0;
    for (const long double h : ProfileBandHeights(bands)) units += h;
    return units * textHeight;
}

long double WindowDatum(long double lo, long double hi, long double range) {
    const long double margin = (range - (hi - lo)) / 2;
    long double datum = std::floor(lo - margin);
    // Rounding down may bring the top of the window below hi: then the lowest whole
    // datum that holds hi, or lo's own metre when no whole datum holds both. A part
    // wider than the window stays centred (its lines are cut at the window's edges).
    if (hi - lo <= range && datum + range < hi) datum = std::min(std::ceil(hi - range), std::floor(lo));
    return datum;
}

std::vector<std::vector<tPt>> ClipToBand(const std::vector<tPt>& line, long double low, long double high) {
    std::vector<std::vector<tPt>> runs;
    const auto inside = [&](const tPt& p) { return p.Y >= low && p.Y <= high; };
    // The point where the segment a-b crosses the level y.
    const auto at = [](const tPt& a, const tPt& b, long double y) {
        tPt p = a;
        p.X = a.X + (y - a.Y) * (b.X - a.X) / (b.Y - a.Y);
        p.Y = y;
        p.Bulge = 0;
        return p;
    };
    std::vector<tPt> run;
    const auto close = [&] {
        if (run.size() >= 2) runs.push_back(std::move(run));
        run.clear();
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const tPt& b = line[i];
        if (i == 0) {
            if (inside(b)) run.push_back(b);
            continue;
        }
        const tPt& a = line[i - 1];
        // The part of the segment inside the band, as parameters along it.
        long double t0 = 0, t1 = 1;
        const long double dy = b.Y - a.Y;
        if (dy == 0) {
            if (!inside(a)) continue;
        } else {
            long double ta = (low - a.Y) / dy, tb = (high - a.Y) / dy;
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta), t1 = std::min(t1, tb);
            if (t0 > t1) continue;
        }
        if (t0 > 0) {  // enters the band
            close();
            run.push_back(at(a, b, a.Y + t0 * dy));
        }
        if (t1 < 1) {  // leaves it
            const tPt exit = at(a, b, a.Y + t1 * dy);
            if (!run.empty()) run.back().Bulge = 0;
            if (run.empty() || run.back().X != exit.X || run.back().Y != exit.Y) run.push_back(exit);
            close();
        } else {
            run.push_back(b);
        }
    }
    close();
    for (std::vector<tPt>& r : runs) r.back().Bulge = 0;
    return runs;
}

TextBox TextOnSheet(long double x, long double y, long double width, long double height) {
    return {x, y - height / 3, x + width, y + height};
}

namespace {

bool Overlap(const TextBox& a, const TextBox& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

}  // namespace

bool TextRoom::Fits(const TextBox& b) const {
    return std::none_of(boxes_.begin(), boxes_.end(), [&](const TextBox& o) { return Overlap(b, o); });
}

namespace {

// Whether the segment a-b passes through the inside of the box (clipped against
// its four sides; touching is not passing).
bool SegmentCrossesBox(const tPt& a, const tPt& b, const TextBox& box) {
    const long double dx = b.X - a.X, dy = b.Y - a.Y;
    long double t0 = 0, t1 = 1;
    const std::array<std::array<long double, 2>, 4> sides{
        {{-dx, a.X - box.left}, {dx, box.right - a.X}, {-dy, a.Y - box.bottom}, {dy, box.top - a.Y}}};
    for (const auto& [p, q] : sides) {
        if (p == 0) {
            if (q <= 0) return false;
            continue;
        }
        const long double t = q / p;
        if (p < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 < t1;
}

}  // namespace

bool LineCrossesBox(const std::vector<tPt>& line, const TextBox& box) {
    if (line.size() < 2) return false;
    // The first segment that can reach the box, found by halving along X.
    auto it = std::lower_bound(line.begin(), line.end(), box.left, [](const tPt& v, long double x) { return v.X < x; });
    std::size_t i = it == line.begin() ? 0 : static_cast<std::size_t>(it - line.begin()) - 1;
    for (; i + 1 < line.size() && line[i].X <= box.right; ++i)
        if (SegmentCrossesBox(line[i], line[i + 1], box)) return true;
    return false;
}

bool AnyLineCrosses(const std::vector<std::vector<tPt>>& lines, const TextBox& box) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::vector<tPt>& l) { return LineCrossesBox(l, box); });
}

TextBox UprightTextBox(long double x, long double y, long double length, long double height) {
    return {x - height, y, x + height / 3, y + length};
}

namespace {

bool InWindow(const TextBox& b, const UprightClearance& clear) { return b.bottom >= clear.bottom && b.top <= clear.top; }

bool OverlapsAny(const TextBox& box, const UprightClearance& clear) {
    return std::any_of(clear.boxes.begin(), clear.boxes.end(), [&](const TextBox& b) { return Overlap(box, b); });
}

// An upright text clear of the lines: none through it, none within half its height
// of its ends (a line's arc sags from its chord, and a text touching a line reads as
// crossed).
bool UprightTextClear(const TextBox& text, long double height, const UprightClearance& clear) {
    const TextBox reach{text.left, text.bottom - height / 2, text.right, text.top + height / 2};
    return InWindow(text, clear) && !AnyLineCrosses(clear.lines, reach) && !OverlapsAny(text, clear);
}

}  // namespace

NotableTextPlace PlaceNotableText(long double x, long double yg, long double length, long double height,
                                  const UprightClearance& clear) {
    const long double under = yg - 2 * height - length, over = yg + 3 * height;
    const auto place = [&](bool below, long double further) {
        return below ? NotableTextPlace{under - further, yg - 2 * height - further}
                     : NotableTextPlace{over + further, yg + 2 * height + further};
    };
    const auto clearAt = [&](const NotableTextPlace& p) {
        return UprightTextClear(UprightTextBox(x + height / 2, p.start, length, height), height, clear);
    };
    for (long double further = 0; further <= clear.top - clear.bottom; further += height / 2)
        for (const bool below : {true, false})
            if (const NotableTextPlace p = place(below, further); clearAt(p)) return p;
    return place(under >= clear.bottom, 0);
}

std::vector<std::array<long double, 2>> LeaderRuns(long double x, long double from, long double to,
                                                   const std::vector<TextBox>& boxes) {
    std::vector<std::array<long double, 2>> runs{{std::min(from, to), std::max(from, to)}};
    for (const TextBox& b : boxes) {
        if (!(b.left < x && x < b.right)) continue;
        std::vector<std::array<long double, 2>> rest;
        for (const auto& [lo, hi] : runs) {
            if (b.bottom > lo) rest.push_back({lo, std::min(hi, b.bottom)});
            if (b.top < hi) rest.push_back({std::max(lo, b.top), hi});
        }
        runs = std::move(rest);
    }
    std::erase_if(runs, [](const std::array<long double, 2>& r) { return r[1] <= r[0]; });
    std::sort(runs.begin(), runs.end());
    if (to < from) {
        std::reverse(runs.begin(), runs.end());
        for (std::array<long double, 2>& r : runs) std::swap(r[0], r[1]);
    }
    return runs;
}

long double PlaceCulvertLabel(long double x, long double start, long double length, long double height,
                              const TextBox& symbol, const UprightClearance& clear) {
    // The symbol inside the window first; then, where no place holds both, standing
    // over the window's top edge.
    for (const long double over : {0.0L, symbol.top - symbol.bottom})
        for (long double y = start; y + length <= clear.top; y += height / 2) {
            const TextBox label = UprightTextBox(x, y, length, height);
            const TextBox room{x + symbol.left, y + length + symbol.bottom, x + symbol.right,
                               y + length + symbol.top - over};
            if (UprightTextClear(label, height, clear) && InWindow(room, clear) && !OverlapsAny(room, clear))
                return y;
        }
    return start;
}

std::vector<long double> SpreadAlongRow(const std::vector<RowText>& texts, long double gap) {
    // Each centre less the room the texts before it need is non-decreasing along the
    // row: an isotonic fit by pooling adjacent blocks, a block holding key texts sitting
    // at the mean of their places alone.
    struct Block {
        long double keySum = 0, otherSum = 0;
        int keys = 0, others = 0;
        std::size_t first = 0, count = 0;
        long double Value() const { return keys > 0 ? keySum / keys : otherSum / others; }
    };
    std::vector<long double> room(texts.size(), 0);
    for (std::size_t i = 1; i < texts.size(); ++i)
        room[i] = room[i - 1] + (texts[i - 1].width + texts[i].width) / 2 + gap;
    std::vector<Block> blocks;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Block b;
        (texts[i].key ? b.keySum : b.otherSum) = texts[i].at - room[i];
        (texts[i].key ? b.keys : b.others) = 1;
        b.first = i, b.count = 1;
        while (!blocks.empty() && blocks.back().Value() >= b.Value()) {
            const Block& a = blocks.back();
            b.keySum += a.keySum, b.otherSum += a.otherSum, b.keys += a.keys, b.others += a.others;
            b.first = a.first, b.count += a.count;
            blocks.pop_back();
        }
        blocks.push_back(b);
    }
    std::vector<long double> centres(texts.size());
    for (const Block& b : blocks)
        for (std::size_t i = b.first; i < b.first + b.count; ++i) centres[i] = b.Value() + room[i];
    return centres;
}

long double ProfileTitleColumn(long double textHeight) { return 12 * textHeight; }

ProfileWindowSize SizeProfileWindowFor(long double areaWidth, long double areaHeight, long double hScale,
                                       long double vScale, long double bandsHeight, long double titleColumn) {
    // The area's sizes come from paper millimetres: a width of 775.99999… is 776.
    constexpr long double kRounding = 1e-9L;
    return {Int((areaHeight - bandsHeight) / hScale * vScale * 0.5L + kRounding),
            Int(std::max(areaWidth - 2 * titleColumn, 0.0L) + kRounding)};
}

int ProfileSheetCount(long double start, long double lastProgressiva, long double length) {
    int sheets = 0;
    while (lastProgressiva > sheets * length + start) ++sheets;
    return sheets;
}

ProfileWindowPart FitProfileWindowPart(const std::vector<ProfileStation>& stations, const GradeLine& grade,
                                       long double start, long double end, const ProfileFitting& f) {
    ProfileWindowPart part;
    part.start = start;
    part.points = CollectPart(stations, grade, start, end, f.withGrade);
    const std::vector<ProfileSheetPoint>& pts = part.points;
    const std::size_t k = FirstOverflow(pts, f.range);
    if (k < pts.size()) {
        // The range the road had reached, moved a step past its far end from the side
        // the overflow came: the cut 10 m before the first line leaves it, or at the
        // exit itself when that is nearer the start.
        long double lo = 999999, hi = -999999;
        bool lastHigh = false;
        for (std::size_t i = 0; i <= k; ++i) {
            if (pts[i].Top > hi) hi = pts[i].Top, lastHigh = true;
            if (pts[i].Bottom < lo) lo = pts[i].Bottom, lastHigh = false;
        }
        if (lastHigh)
            lo = Int(lo - f.elevationStep), hi = lo + f.range;
        else
            hi = Int(hi + f.elevationStep), lo = hi - f.range;
        const auto cutBefore = [&](std::optional<long double> exit) -> std::optional<long double> {
            if (!exit) return std::nullopt;
            if (*exit - 10 >= start + kMinimumAdvance) return *exit - 10;
            if (*exit >= start + kMinimumAdvance) return *exit;
            return std::nullopt;
        };
        std::optional<long double> cut;
        if (Holds(pts[0], lo, hi)) cut = cutBefore(FirstExit(pts, 0, lo, hi, f.withGrade));
        // That range may leave out the part's own start: then the window on the whole
        // metre that reaches furthest.
        if (!cut) cut = cutBefore(LatestExit(pts, k, f.range, f.withGrade));
        if (!cut)
            throw UnfittableProfile(pts[k == 0 ? 0 : k - 1].Progressiva, pts[std::max<std::size_t>(k, 1)].Progressiva);
        part.points = CollectPart(stations, grade, start, *cut, f.withGrade);
    }
    part.end = part.points.back().Progressiva;
    WholeRange(part);
    part.datum = WindowDatum(part.lo, part.hi, f.range);
    return part;
}

std::vector<ProfileWindowPart> ProfileSheetParts(const std::vector<ProfileStation>& stations, const GradeLine& grade,
                                                 long double start, long double end, const ProfileFitting& fitting) {
    std::vector<ProfileWindowPart> parts;
    const long double lastStation = stations.back().progressiva;
    for (long double a = start;;) {
        parts.push_back(FitProfileWindowPart(stations, grade, a, end, fitting));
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
