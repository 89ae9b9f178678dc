#include "core/drawings/TextOutline.h"

#include <algorithm>
#include <cmath>

#include "core/drawings/SheetFormat.h"

namespace vialtrix {

namespace {

// Outlines closer than this (drawing units) count as touching.
constexpr long double kTouch = 1e-9L;

tPt Corner(long double x, long double y) {
    tPt p;
    p.X = x, p.Y = y;
    return p;
}

// Whether some side of `p` separates the two outlines.
bool SeparatedBySideOf(const TextOutline& p, const TextOutline& q) {
    for (std::size_t i = 0; i < 4; ++i) {
        const tPt& a = p.corners[i];
        const tPt& b = p.corners[(i + 1) % 4];
        long double nx = a.Y - b.Y, ny = b.X - a.X;
        const long double length = std::hypot(nx, ny);
        if (length == 0) continue;
        nx /= length, ny /= length;
        long double pLow = 1e300L, pHigh = -1e300L, qLow = 1e300L, qHigh = -1e300L;
        for (const tPt& c : p.corners) {
            const long double s = c.X * nx + c.Y * ny;
            pLow = std::min(pLow, s), pHigh = std::max(pHigh, s);
        }
        for (const tPt& c : q.corners) {
            const long double s = c.X * nx + c.Y * ny;
            qLow = std::min(qLow, s), qHigh = std::max(qHigh, s);
        }
        if (std::min(pHigh, qHigh) - std::max(pLow, qLow) <= kTouch) return true;
    }
    return false;
}

}  // namespace

TextOutline OutlineOfText(const tPt& at, const std::string& text, long double height, long double rotation) {
    const long double a = rotation * Pi() / 180;
    const long double c = std::cos(a), s = std::sin(a);
    const long double length = TextCharacters(text) * height, under = height / 3;
    // A point `along` the baseline and `over` it, from the insertion point.
    const auto point = [&](long double along, long double over) {
        return Corner(at.X + along * c - over * s, at.Y + along * s + over * c);
    };
    TextOutline o{{point(0, -under), point(length, -under), point(length, height), point(0, height)}, {}};
    o.box = {1e300L, 1e300L, -1e300L, -1e300L};
    for (const tPt& p : o.corners) {
        o.box.left = std::min(o.box.left, p.X), o.box.right = std::max(o.box.right, p.X);
        o.box.bottom = std::min(o.box.bottom, p.Y), o.box.top = std::max(o.box.top, p.Y);
    }
    return o;
}

bool OutlinesOverlap(const TextOutline& a, const TextOutline& b) {
    if (std::min(a.box.right, b.box.right) - std::max(a.box.left, b.box.left) <= kTouch ||
        std::min(a.box.top, b.box.top) - std::max(a.box.bottom, b.box.bottom) <= kTouch)
        return false;
    return !SeparatedBySideOf(a, b) && !SeparatedBySideOf(b, a);
}

bool TextOutlines::Fits(const TextOutline& outline) const {
    return std::none_of(taken_.begin(), taken_.end(),
                        [&](const TextOutline& t) { return OutlinesOverlap(outline, t); });
}

}  // namespace vialtrix
