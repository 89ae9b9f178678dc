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
        if (c_.bands.slopes) PivSlope(pivs_[j], next, PivGrades(pivs_, j).second, x, g);
    }
}

// The grade's text over its stretch, kept on the sheet's window and clear of the
// texts already in the row (a PIV at a window cut is met by both parts), and the
// PIV's tick in the slope band.
void ProfileSheetWriter::PivSlope(const ProfilePiv& v, const ProfilePiv& next, long double gout, long double x,
                                  const SheetGeometry& g) {
    const long double th = c_.TH;
    const std::string slope = FormatReal(gout);
    const long double ys = g.wb - g.slopeRow * th, w = Chars(slope) * th;
    long double xs = x + (next.p - v.p) / 2 - (Chars(slope) / 2 - 1) * th;
    xs = std::max(g.wx, std::min(xs, g.wx + c_.L - w));
    if (const TextBox box = TextOnSheet(xs, ys, w, th); slopeRoom_.Fits(box)) {
        Text(slope, c_.tableLayer.name, xs, ys, th);
        slopeRoom_.Take(box);
    }
    Line(x, ys - 0.5L * th, x, ys + 1.5L * th, c_.tableLayer.name);
}

}  // namespace vialtrix
