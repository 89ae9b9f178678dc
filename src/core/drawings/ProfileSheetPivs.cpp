#include <algorithm>

#include "core/common/NumberText.h"
#include "core/drawings/ProfileSheetWriter.h"

namespace vialtrix {

PivPlace ProfileSheetWriter::PlaceOf(std::size_t j, const SheetGeometry& g, const WindowScale& ws) const {
    const ProfilePiv& v = pivs_[j];
    return PlacePiv(pivs_, j, c_, ws.X(v.p), ws.Y(v.z), g.wb, g.wb + g.wh, partLines_);
}

// The PIVs of a window part: their indices (none when the PIVs are not drawn).
std::vector<std::size_t> ProfileSheetWriter::PartPivs(const ProfileWindowPart& part) const {
    std::vector<std::size_t> inPart;
    if (!c_.pivs) return inPart;
    const long double from = part.points.front().Progressiva, to = part.points.back().Progressiva;
    for (std::size_t j = 0; j < pivs_.size(); ++j)
        if (pivs_[j].p >= from && pivs_[j].p <= to) inPart.push_back(j);
    return inPart;
}

// The lines of a PIV besides its box: the starts of its grades from it towards the
// PIVs on either side, and its leader to the box.
std::vector<std::vector<tPt>> ProfileSheetWriter::PivMarks(std::size_t j, const PivPlace& place,
                                                           const WindowScale& ws) const {
    const long double x = place.x, yp = place.yp;
    std::vector<std::vector<tPt>> marks;
    for (const ProfilePiv* n : {&pivs_[j == 0 ? 0 : j - 1], &pivs_[j + 1 < pivs_.size() ? j + 1 : j]}) {
        const long double dx = ws.X(n->p) - x;
        if (dx != 0) marks.push_back({Point(x, yp), Point(x + 0.1L * dx, yp + 0.1L * (ws.Y(n->z) - yp))});
    }
    marks.push_back({Point(x, yp + 0.0005L * c_.H * place.side), Point(x, place.r - place.above)});
    return marks;
}

// What the PIVs of a part take in the window, for the texts placed after their
// places are known: the data boxes, and as lines the circles' squares, the grades'
// starts and the leaders.
UprightClearance ProfileSheetWriter::PivClearance(const ProfileWindowPart& part, const SheetGeometry& g,
                                                  const WindowScale& ws) const {
    UprightClearance clear{partLines_, {}, g.wb, g.wb + g.wh};
    const long double r = 0.0005L * c_.H;
    for (const std::size_t j : PartPivs(part)) {
        const PivPlace place = PlaceOf(j, g, ws);
        clear.boxes.push_back(place.box);
        std::vector<std::vector<tPt>> marks = PivMarks(j, place, ws);
        const long double x = place.x, y = place.yp;
        for (const long double side : {-r, r}) {
            marks.push_back({Point(x - r, y + side), Point(x + r, y + side)});
            marks.push_back({Point(x + side, y - r), Point(x + side, y + r)});
        }
        // Each line running left to right, as the clearance reads lines.
        for (std::vector<tPt>& mark : marks) {
            if (mark.front().X > mark.back().X) std::reverse(mark.begin(), mark.end());
            clear.lines.push_back(std::move(mark));
        }
    }
    return clear;
}

// Each PIV of the part: its circle, the starts of its grades, its leader, its data
// in their box and, with the slope band, the grade after it.
void ProfileSheetWriter::Pivs(const ProfileWindowPart& part, const SheetGeometry& g, const WindowScale& ws) {
    const long double th = c_.TH, tp = c_.TP;
    const std::string& layer = c_.pivLayer.name;
    for (const std::size_t j : PartPivs(part)) {
        const PivPlace place = PlaceOf(j, g, ws);
        const long double x = place.x;
        batch_.AddCircle(layer, Point(x, place.yp), 0.0005L * c_.H);
        for (std::vector<tPt>& mark : PivMarks(j, place, ws)) batch_.AddPolyline(std::move(mark), layer, -1);
        for (std::size_t i = 0; i < place.lines.size(); ++i) {
            const long double m = Chars(place.lines[i].second);
            Text(place.lines[i].first, layer, x - m / 2 * tp, place.r - static_cast<long double>(i + 1) * th, tp);
        }
        const TextBox& b = place.box;
        batch_.AddPolyline({Point(b.left, b.top), Point(b.left, b.bottom), Point(b.right, b.bottom),
                            Point(b.right, b.top), Point(b.left, b.top)},
                           layer, -1);
        const ProfilePiv& next = pivs_[j + 1 < pivs_.size() ? j + 1 : j];
        // A PIV at a window cut is met by both parts: its slope is written once.
        if (c_.bands.slopes && j >= slopesWritten_) PivSlope(pivs_[j], next, PivGrades(pivs_, j).second, x, g);
        slopesWritten_ = std::max(slopesWritten_, j + 1);
    }
}

// The PIVs' ticks in the slope band of the sheet's parts, along the sheet.
void ProfileSheetWriter::FindSlopeTicks(const std::vector<ProfileWindowPart>& parts, const SheetGeometry& g) {
    slopeTicks_.clear();
    for (const ProfileWindowPart& part : parts)
        for (const std::size_t j : PartPivs(part)) slopeTicks_.push_back(g.wx + (pivs_[j].p - g.a));
    std::sort(slopeTicks_.begin(), slopeTicks_.end());
    slopesWritten_ = 0;
}

// Where a slope text of `width` goes in the row: the place nearest `wanted` between
// `from` and `to` (the ticks of its stretch) where no PIV's tick runs through it and
// it overprints no text of the row, half a text height at a time; none when its
// stretch holds no such place.
std::optional<long double> ProfileSheetWriter::SlopeTextPlace(long double wanted, long double width, long double from,
                                                             long double to, long double y) const {
    const long double th = c_.TH, gap = th / 4;
    const long double low = from + gap, high = std::max(low, to - gap - width);
    const auto clear = [&](long double x) {
        const auto tick = std::upper_bound(slopeTicks_.begin(), slopeTicks_.end(), x - gap);
        return (tick == slopeTicks_.end() || *tick >= x + width + gap) && slopeRoom_.Fits(TextOnSheet(x, y, width, th));
    };
    const long double start = std::max(low, std::min(wanted, high));
    for (long double d = 0; start - d >= low || start + d <= high; d += th / 2)
        for (const long double x : {start - d, start + d})
            if (x >= low && x <= high && clear(x)) return x;
    return std::nullopt;
}

// The grade's text over its stretch, kept on the sheet's window, clear of the texts
// already in the row and of the PIVs' ticks, and the PIV's tick in the slope band.
void ProfileSheetWriter::PivSlope(const ProfilePiv& v, const ProfilePiv& next, long double gout, long double x,
                                  const SheetGeometry& g) {
    const long double th = c_.TH;
    const std::string slope = FormatReal(gout);
    const long double ys = g.wb - g.slopeRow * th, w = Chars(slope) * th;
    const long double wanted = x + (next.p - v.p) / 2 - (Chars(slope) / 2 - 1) * th;
    const long double from = std::max(x, g.wx), to = std::min(x + (next.p - v.p), g.wx + c_.L);
    if (const std::optional<long double> xs = SlopeTextPlace(wanted, w, from, std::max(to, from + w), ys)) {
        Text(slope, c_.tableLayer.name, *xs, ys, th);
        slopeRoom_.Take(TextOnSheet(*xs, ys, w, th));
    }
    Line(x, ys - 0.5L * th, x, ys + 1.5L * th, c_.tableLayer.name);
}

}  // namespace vialtrix
