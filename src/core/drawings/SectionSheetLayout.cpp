/*
 * Works out where cross sections go on their sheets and the lines each one is made of. A
 * SectionBox gives the offsets and elevations a section covers, and a SectionFrame maps them to
 * drawing coordinates; the section lines, pavement layers and grid all pass through that same
 * mapping. ExtentOf then measures a finished drawing around its origin, and LayOutSections packs
 * those extents upwards in columns, columns across a sheet and sheets in a row. Points of a TSecao
 * are counted from 1, while pavement element points are counted from 0.
 */
#include "core/drawings/SectionSheetLayout.h"

#include <algorithm>

#include "core/common/NumberText.h"
#include "core/drawings/SheetFormat.h"

namespace vialtrix {

namespace {

tPt Point(long double x, long double y) {
    tPt p;
    p.X = x;
    p.Y = y;
    return p;
}

// Points 1 .. n of a section that reach into [xMin, xMax]: a point takes part when
// the next one lies at or right of xMin and the previous one at or left of xMax;
// the last point is not examined.
void WidenByReachingPoints(const TSecao& s, long double xMin, long double xMax, SectionBox& box) {
    // Slot 0 holds no point, so the highest usable index is one less than the number of slots,
    // whatever NumPontos says.
    const int n = std::min(s.NumPontos, PointSlots(s) - 1);
    for (int i = 1; i <= n - 1; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // Testing the neighbour instead of the point keeps the end of a line that crosses the
        // limit. With xMin = -10 and points at -15, -12 and -8, the point at -12 counts because
        // its line reaches -8, while -15 does not.
        if (s.Afastamentos[k + 1] < xMin) continue;
        if (i > 1 && s.Afastamentos[k - 1] > xMax) continue;
        box.YMin = std::min(box.YMin, s.Cotas[k]);
        box.YMax = std::max(box.YMax, s.Cotas[k]);
    }
}

}  // namespace

// The design section needs at least one point, and its first and last points set the width, so its
// offsets are expected to run from left to right. Ground and topsoil can only widen the elevation
// range, never the offsets.
SectionBox ComputeSectionBox(const TSecao& design, const TSecao& ground, const TSecao* topsoil, long double margin,
                             long double elevationStep) {
    SectionBox box;
    const std::size_t n = static_cast<std::size_t>(design.NumPontos);
    box.XMin = design.Afastamentos[1];
    box.XMax = design.Afastamentos[n];
    // Starting values outside the expected elevations, so the first design point replaces both.
    box.YMin = 999999;
    box.YMax = -9999999;
    for (std::size_t i = 1; i <= n; ++i) {
        box.YMin = std::min(box.YMin, design.Cotas[i]);
        box.YMax = std::max(box.YMax, design.Cotas[i]);
    }
    WidenByReachingPoints(ground, box.XMin, box.XMax, box);
    if (topsoil) WidenByReachingPoints(*topsoil, box.XMin, box.XMax, box);
    box.XLo = Int(box.XMin - margin);
    box.XHi = Int(box.XMax + margin);
    const long double c = elevationStep;
    box.Bottom = Int(box.YMin - static_cast<long double>(Round(c)));
    box.Top = static_cast<long double>(Round(box.YMax)) + static_cast<long double>(Round(c));
    // Rounding YMax down can eat into the margin. With YMax = 104.4 and a step of 1, Top is first
    // 105, less than 105.4, and becomes 106; with YMax = 104.6 it is 106 at once and stays.
    if (box.Top < box.YMax + c) box.Top += c;
    return box;
}

// Only heights are exaggerated, measured from the box's bottom, which lies on baseY. With Bottom =
// 100, baseY = 50 and exaggeration 2, elevation 103 lands at 56.
tPt SectionFrame::At(long double offset, long double elevation, const SectionBox& box) const {
    return Point(axisX + offset, baseY + (elevation - box.Bottom) * exaggeration);
}

// Clips the section to [XLo, XHi] and interpolates an elevation where a segment crosses a limit
// from left to right. A section without points gives an empty line.
std::vector<tPt> SectionLineVertices(const TSecao& section, const SectionBox& box, const SectionFrame& frame) {
    std::vector<tPt> vertices;
    const int n = std::min(section.NumPontos, PointSlots(section) - 1);
    if (n < 1) return vertices;
    // A point moved onto XHi is the next point of the walk: keep the moved copy.
    long double x = section.Afastamentos[1], z = section.Cotas[1];
    for (int i = 1; i <= n; ++i) {
        if (i < n) {
            const std::size_t k = static_cast<std::size_t>(i) + 1;
            long double xn = section.Afastamentos[k], zn = section.Cotas[k];
            // The strict comparisons guarantee xn > x, so the division cannot be by zero. From
            // (-12, 100) to (-8, 104) with XLo = -10, the start moves to (-10, 102).
            if (x < box.XLo && xn > box.XLo) {
                z += (box.XLo - x) * (zn - z) / (xn - x);
                x = box.XLo;
            }
            // Runs after the left cut, so a segment spanning the whole box is cut at both ends;
            // the moved start still lies on the same straight line.
            if (x < box.XHi && xn > box.XHi) {
                zn = z + (box.XHi - x) * (zn - z) / (xn - x);
                xn = box.XHi;
            }
            if (box.XLo <= x && x <= box.XHi) vertices.push_back(frame.At(x, z, box));
            x = xn, z = zn;
        } else if (box.XLo <= x && x <= box.XHi) {
            vertices.push_back(frame.At(x, z, box));
        }
    }
    return vertices;
}

std::vector<std::vector<tPt>> PavementLayerLines(const std::vector<TSegs>& elements, int elementCount,
                                                 long double gradeElevation, const SectionBox& box,
                                                 const SectionFrame& frame) {
    std::vector<std::vector<tPt>> lines;
    // The size is converted to int before 1 is subtracted, so an empty vector gives -1 and the
    // loop does not run.
    const int last = std::min({19, elementCount - 1, static_cast<int>(elements.size()) - 1});
    for (int e = 8; e <= last; ++e) {
        const TSegs& element = elements[static_cast<std::size_t>(e)];
        if (element.NumPontos <= 1) continue;
        std::vector<tPt>& line = lines.emplace_back();
        for (int p = 0; p < element.NumPontos && p < kMaxElementPoints; ++p) {
            const std::size_t k = static_cast<std::size_t>(p);
            // Element heights are relative to the grade, so its elevation is added; X is already
            // an offset from the axis.
            line.push_back(frame.At(element.X[k], gradeElevation + element.Y[k], box));
        }
    }
    return lines;
}

// Both steps must be positive, or the loops would not end.
SheetLines SectionGridLines(const SectionBox& box, const SectionFrame& frame, long double offsetStep,
                            long double elevationStep, long double textHeight) {
    SheetLines grid;
    const long double th = textHeight;
    // Each line is placed from its own count of steps, so no error adds up.
    for (int k = 0;; ++k) {
        const long double s = box.XLo + k * offsetStep;
        // The 0.1 keeps a line that rounding puts just past the edge. No line is forced onto the
        // edge itself: from -10 to 10 in steps of 3 the last one stands at 8.
        if (s > box.XHi + 0.1L) break;
        grid.lines.push_back({frame.At(s, box.Top, box), frame.At(s, box.Bottom, box)});
        const std::string label = FormatReal(s);
        const tPt base = frame.At(s, box.Bottom, box);
        // Centres the label under its line, counting each character as one text height wide: three
        // characters of height 2 start 3 to the left.
        grid.texts.push_back(
            {label, Point(base.X - static_cast<long double>(label.size()) * th / 2, base.Y - 2 * th), th, 0});
    }
    for (int k = 0;; ++k) {
        const long double z = box.Bottom + k * elevationStep;
        if (z > box.Top + 0.1L) break;
        const tPt left = frame.At(box.XLo, z, box);
        grid.lines.push_back({frame.At(box.XHi, z, box), left});
        const std::string label = FormatReal(z);
        // The label ends one text height left of the grid, and half a height down centres it on
        // its line.
        grid.texts.push_back(
            {label, Point(left.X - th - static_cast<long double>(label.size()) * th, left.Y - th / 2), th, 0});
    }
    return grid;
}

// Below its baseline a text takes its descenders (p, g, ç), which reach up to 0.4 of
// its height in the fonts a CAD program draws with, and a tenth of its height more, so
// that what lies below (the title block under the lowest station name) stays clear.
constexpr long double kTextRoomBelow = 0.4L + 0.1L;

// Returns distances from the drawing's origin, not coordinates: a drawing from x = -12 to 15 has
// 12 to the left and 15 to the right. An empty drawing has no extent.
SectionExtent ExtentOf(const SectionDrawing& drawing) {
    long double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool any = false;
    // The first box replaces the zeros, so the origin is not counted unless something reaches it.
    const auto take = [&](long double xa, long double ya, long double xb, long double yb) {
        x0 = any ? std::min(x0, xa) : xa, x1 = any ? std::max(x1, xb) : xb;
        y0 = any ? std::min(y0, ya) : ya, y1 = any ? std::max(y1, yb) : yb;
        any = true;
    };
    for (const SectionDrawing::Line& line : drawing.lines)
        for (const tPt& p : line.points) take(p.X, p.Y, p.X, p.Y);
    for (const SectionDrawing::Text& t : drawing.texts) {
        const tPt& p = t.text.point;
        const long double h = t.text.height;
        // Takes the text as horizontal from its insertion point: five characters of height 2 at
        // (0, 0) fill (0, -1) to (10, 2).
        take(p.X, p.Y - kTextRoomBelow * h, p.X + TextCharacters(t.text.text) * h, p.Y + h);
    }
    return {-x0, x1, -y0, y1};
}

namespace {

// The column being filled: its left edge, its sections and how far they reach.
class SectionColumnPacker {
public:
    SectionColumnPacker(long double x0, long double y0, const SectionSheetSpacing& s,
                        std::vector<SectionPlacement>& placed)
        : s_(s), placed_(placed), sheetX_(x0), y0_(y0) {
        Restart();
    }

    // The first test ensures that what follows fits an empty sheet, so a new column needs only its
    // width checked, and a fresh sheet is never skipped unused.
    void Add(std::size_t index, const SectionExtent& e) {
        if (e.Width() > AreaRight() - AreaLeft() + kSheetLengthTolerance ||
            e.Height() > AreaTop() - AreaBottom() + kSheetLengthTolerance)
            return Alone(index, e);
        if (!members_.empty() && !Fits(e)) NextColumn();
        if (members_.empty() && xLeft_ + e.Width() > AreaRight() + kSheetLengthTolerance) NextSheet();
        Take(index, e);
    }
    // Sections get their axisX only when their column closes, so the last column needs this call.
    void Finish() { CloseColumn(); }

private:
    long double AreaLeft() const { return sheetX_ + s_.areaLeft; }
    long double AreaRight() const { return sheetX_ + s_.sheetWidth - s_.areaRight; }
    long double AreaBottom() const { return y0_ + s_.areaBottom; }
    long double AreaTop() const { return y0_ + s_.sheetHeight - s_.areaTop; }

    // Sections in a column share one axis, so the widest left and right sides add up even when
    // they come from different sections: 10 + 5 and 4 + 12 need 22, not 16.
    bool Fits(const SectionExtent& e) const {
        const long double width = std::max(left_, e.left) + std::max(right_, e.right);
        return xLeft_ + width <= AreaRight() + kSheetLengthTolerance &&
               cursor_ + e.Height() <= AreaTop() + kSheetLengthTolerance;
    }
    // The section's lower edge sits on the cursor. With the cursor at 20, below 5, above 15 and a
    // gap of 3, baseY is 25 and the cursor moves to 43.
    void Take(std::size_t index, const SectionExtent& e) {
        SectionPlacement p;
        p.baseY = cursor_ + e.below;
        p.sheet = sheet_;
        p.sheetX = sheetX_;
        placed_[index] = p;
        members_.push_back(index);
        sheetUsed_ = true;
        cursor_ = p.baseY + e.above + s_.verticalGap;
        left_ = std::max(left_, e.left), right_ = std::max(right_, e.right);
    }
    void CloseColumn() {
        // The axis waits until here because a later, wider section can still push it to the right.
        for (std::size_t i : members_) placed_[i].axisX = xLeft_ + left_;
        members_.clear();
    }
    void NextColumn() {
        // Column starts are at least columnSpacing apart, and further when the content plus a gap
        // needs it: content 42 and gap 3 give 45, so a spacing of 50 wins.
        const long double width = std::max(s_.columnSpacing, left_ + right_ + s_.verticalGap);
        CloseColumn();
        const long double x = xLeft_ + width;
        left_ = right_ = 0;
        xLeft_ = x;
        cursor_ = AreaBottom();
    }
    void NextSheet() {
        // Must come before Restart, which clears the left_ that the axes are placed from.
        CloseColumn();
        sheetX_ += s_.sheetWidth + s_.sheetGap;
        ++sheet_;
        Restart();
    }
    void Restart() {
        xLeft_ = AreaLeft();
        cursor_ = AreaBottom();
        left_ = right_ = 0;
        sheetUsed_ = false;
    }
    // A section wider or taller than the drawing area: on a sheet of its own, at the
    // area's lower left corner; the next section starts a fresh sheet.
    void Alone(std::size_t index, const SectionExtent& e) {
        // An untouched sheet is used as it is, so oversized sections in a row leave no blank
        // sheets between them.
        if (sheetUsed_) NextSheet();
        Take(index, e);
        placed_[index].alone = true;
        NextSheet();
    }

    const SectionSheetSpacing& s_;
    std::vector<SectionPlacement>& placed_;
    long double sheetX_, y0_;
    long double xLeft_ = 0, cursor_ = 0, left_ = 0, right_ = 0;
    int sheet_ = 1;
    bool sheetUsed_ = false;
    std::vector<std::size_t> members_;
};

}  // namespace

std::vector<SectionPlacement> LayOutSections(const std::vector<SectionExtent>& sections, long double x0, long double y0,
                                             const SectionSheetSpacing& spacing) {
    // Sized in advance because the packer writes by index; result i belongs to section i.
    std::vector<SectionPlacement> placed(sections.size());
    SectionColumnPacker packer(x0, y0, spacing, placed);
    for (std::size_t i = 0; i < sections.size(); ++i) packer.Add(i, sections[i]);
    packer.Finish();
    return placed;
}

}  // namespace vialtrix
