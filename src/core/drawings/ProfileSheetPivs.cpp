#include <algorithm>

#include "core/common/NumberText.h"
#include "core/drawings/ProfileSheetWriter.h"

namespace vialtrix {

PivPlace ProfileSheetWriter::PlaceOf(std::size_t j, const SheetGeometry& g, const WindowScale& ws) const {
    const ProfilePiv& v = pivs_[j];
    return PlacePiv(pivs_, j, c_, ws.X(v.p), ws.Y(v.z), g.wb, g.wb + g.wh, partLines_);
}

// The boxes of the PIVs' data in a window part (none when the PIVs are not drawn).
std::vector<TextBox> ProfileSheetWriter::PivBoxes(const ProfileWindowPart& part, const SheetGeometry& g,
                                                  const WindowScale& ws) const {
    std::vector<TextBox> boxes;
    if (!c_.pivs) return boxes;
    const long double from = part.points.front().Progressiva, to = part.points.back().Progressiva;
    for (std::size_t j = 0; j < pivs_.size(); ++j)
        if (pivs_[j].p >= from && pivs_[j].p <= to) boxes.push_back(PlaceOf(j, g, ws).box);
    return boxes;
}

// Each PIV of the part: its circle, the starts of its grades, its leader, its data
// in their box and, with the slope band, the grade after it.
void ProfileSheetWriter::Pivs(const ProfileWindowPart& part, const SheetGeometry& g, const WindowScale& ws) {
    const long double th = c_.TH, tp = c_.TP, H = c_.H;
    const std::string& layer = c_.pivLayer.name;
    const long double from = part.points.front().Progressiva, to = part.points.back().Progressiva;
    for (std::size_t j = 0; j < pivs_.size(); ++j) {
        const ProfilePiv& v = pivs_[j];
        if (v.p < from || v.p > to) continue;
        const ProfilePiv& prev = pivs_[j == 0 ? 0 : j - 1];
        const ProfilePiv& next = pivs_[j + 1 < pivs_.size() ? j + 1 : j];
        const PivPlace place = PlaceOf(j, g, ws);
        const long double x = place.x, yp = place.yp;
        batch_.AddCircle(layer, Point(x, yp), 0.0005L * H);
        for (const ProfilePiv* n : {&prev, &next}) {
            const long double dx = ws.X(n->p) - x;
            if (dx != 0) Line(x, yp, x + 0.1L * dx, yp + 0.1L * (ws.Y(n->z) - yp), layer);
        }
        Line(x, yp + 0.0005L * H * place.side, x, place.r - place.above, layer);
        for (std::size_t i = 0; i < place.lines.size(); ++i) {
            const long double m = Chars(place.lines[i].second);
            Text(place.lines[i].first, layer, x - m / 2 * tp, place.r - static_cast<long double>(i + 1) * th, tp);
        }
        const TextBox& b = place.box;
        batch_.AddPolyline({Point(b.left, b.top), Point(b.left, b.bottom), Point(b.right, b.bottom),
                            Point(b.right, b.top), Point(b.left, b.top)},
                           layer, -1);
        if (c_.bands.slopes) PivSlope(v, next, PivGrades(pivs_, j).second, x, g);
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
