#include "core/sections/PlatformAdaptation.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace vialtrix {

namespace {

// Only the first 24 element slots are adapted.
constexpr int kAdaptedSlots = kMaxTemplateElements - 1;

// Platform point codes.
constexpr int kLeftEdge = -2, kAxis = 0, kRightEdge = 2, kMedian = 3, kSecondLeft = -5, kSecondAxis = 9,
              kSecondRight = 5;

int PointCount(const TSegs& e) { return std::clamp(e.NumPontos, 0, kMaxElementPoints); }

// Index of the first point of each platform code; -1 when the template has none.
struct PlatformPoints {
    int left = -1, axis = -1, right = -1;
    int median = -1, secondLeft = -1, secondAxis = -1, secondRight = -1;
};

// A single platform (model 1) is scanned up to its first right edge; a platform
// with a second carriageway until all seven codes were seen.
PlatformPoints FindPlatformPoints(const TSegs& platform, bool single) {
    PlatformPoints p;
    int found = 0;
    for (int i = 0, n = PointCount(platform); i < n; ++i) {
        int* slot = nullptr;
        switch (platform.Codigos[static_cast<size_t>(i)]) {
            case kLeftEdge: slot = &p.left; break;
            case kAxis: slot = &p.axis; break;
            case kRightEdge: slot = &p.right; break;
            case kMedian: slot = single ? nullptr : &p.median; break;
            case kSecondLeft: slot = single ? nullptr : &p.secondLeft; break;
            case kSecondAxis: slot = single ? nullptr : &p.secondAxis; break;
            case kSecondRight: slot = single ? nullptr : &p.secondRight; break;
            default: break;
        }
        if (slot && *slot < 0) {
            *slot = i;
            ++found;
        }
        if (single ? p.right >= 0 : found == 7) break;
    }
    return p;
}

struct Point {
    long double x = 0, y = 0;
};
Point At(const TSegs& e, int i) {
    if (i < 0) return {};
    return {e.X[static_cast<size_t>(i)], e.Y[static_cast<size_t>(i)]};
}

int PlatformSlot(const std::vector<TSegs>& elements) {
    const int n = std::min<int>(kAdaptedSlots, static_cast<int>(elements.size()));
    for (int s = 0; s < n; ++s)
        if (std::string_view(elements[static_cast<size_t>(s)].Nome) == kPlatformElement) return s;
    return -1;
}

enum class Pivot { None, Axis, LeftEdge, RightEdge };

Pivot PivotOf(const std::string& letter, long double direction) {
    if (letter == "c") return Pivot::Axis;
    if (letter == "d") return Pivot::RightEdge;
    if (letter == "e") return Pivot::LeftEdge;
    if (letter == "i" && direction != 0) return direction > 0 ? Pivot::RightEdge : Pivot::LeftEdge;
    if (letter == "x" && direction != 0) return direction > 0 ? Pivot::LeftEdge : Pivot::RightEdge;
    return Pivot::None;
}

// One carriageway's crown (left edge, axis, right edge) before and after turning.
// A side's platform line runs through the axis and that side's edge, extended.
struct TurnedCrown {
    Point left, axis, right;
    long double newAxisY = 0;
    SideCrossfalls e;

    long double NewLeftY() const { return newAxisY + e.left / 100 * (axis.x - left.x); }
    long double NewRightY() const { return newAxisY + e.right / 100 * (right.x - axis.x); }
    long double OldLineY(long double x) const {
        const Point& edge = x < axis.x ? left : right;
        if (edge.x == axis.x) return axis.y;
        return axis.y + (edge.y - axis.y) / (edge.x - axis.x) * (x - axis.x);
    }
    long double NewLineY(long double x) const {
        return newAxisY + (x < axis.x ? e.left / 100 * (axis.x - x) : e.right / 100 * (x - axis.x));
    }
    // How far a point hanging at a fixed depth below the platform line moves.
    long double Shift(long double x) const { return NewLineY(x) - OldLineY(x); }
};

TurnedCrown TurnCrown(Point left, Point axis, Point right, SideCrossfalls e, Pivot pivot) {
    TurnedCrown c{left, axis, right, axis.y, e};
    if (pivot == Pivot::RightEdge) c.newAxisY = right.y - e.right / 100 * (right.x - axis.x);
    if (pivot == Pivot::LeftEdge) c.newAxisY = left.y - e.left / 100 * (axis.x - left.x);
    return c;
}

void SetY(TSegs& e, int i, long double y) {
    if (i >= 0) e.Y[static_cast<size_t>(i)] = y;
}
void MovePoint(TSegs& e, int i, long double dx, long double dy) {
    if (i < 0) return;
    e.X[static_cast<size_t>(i)] += dx;
    e.Y[static_cast<size_t>(i)] += dy;
}
void MoveAll(TSegs& e, long double dx, long double dy) {
    for (int i = 0, n = PointCount(e); i < n; ++i) MovePoint(e, i, dx, dy);
}
void FollowLines(TSegs& e, const TurnedCrown& crown) {
    for (int i = 0, n = PointCount(e); i < n; ++i)
        e.Y[static_cast<size_t>(i)] += crown.Shift(e.X[static_cast<size_t>(i)]);
}

// Turns a crown in place and returns it.
TurnedCrown TurnPlatformCrown(TSegs& platform, int left, int axis, int right, SideCrossfalls e, Pivot pivot) {
    const TurnedCrown c = TurnCrown(At(platform, left), At(platform, axis), At(platform, right), e, pivot);
    SetY(platform, left, c.NewLeftY());
    SetY(platform, axis, c.newAxisY);
    SetY(platform, right, c.NewRightY());
    return c;
}

// The outermost platform points (smallest and largest offset) and their heights,
// taken before the platform is turned: turning moves heights only.
struct Outermost {
    int lo = -1, hi = -1;
    long double loY = 0, hiY = 0;
};
Outermost OutermostPoints(const TSegs& platform) {
    Outermost o;
    for (int i = 0, n = PointCount(platform); i < n; ++i) {
        const long double x = platform.X[static_cast<size_t>(i)];
        if (o.lo < 0 || x < platform.X[static_cast<size_t>(o.lo)]) o.lo = i;
        if (o.hi < 0 || x > platform.X[static_cast<size_t>(o.hi)]) o.hi = i;
    }
    if (o.lo >= 0) o.loY = platform.Y[static_cast<size_t>(o.lo)], o.hiY = platform.Y[static_cast<size_t>(o.hi)];
    return o;
}

// The change of height of the outermost platform point on each side.
struct SideChanges {
    long double left = 0, right = 0;
};
SideChanges OutermostChanges(const Outermost& before, const TSegs& after) {
    if (before.lo < 0) return {};
    return {after.Y[static_cast<size_t>(before.lo)] - before.loY, after.Y[static_cast<size_t>(before.hi)] - before.hiY};
}

}  // namespace

// Compared as views, so that a name of another length is told apart by its length.
bool IsLeftSideElement(const std::string& name) {
    const std::string_view n = name;
    return n == "TALUDE_ATERRO_E" || n == "TALUDE_CORTE_ES" || n == "SARGETA_ESQUERD";
}
bool IsRightSideElement(const std::string& name) {
    const std::string_view n = name;
    return n == "TALUDE_ATERRO_D" || n == "TALUDE_CORTE_DI" || n == "SARGETA_DIREITA";
}

SideWidths TemplateHalfWidths(const std::vector<TSegs>& elements) {
    if (elements.empty() || PointCount(elements[0]) == 0) return {};
    const TSegs& first = elements[0];
    return {std::fabs(first.X[0]), std::fabs(first.X[static_cast<size_t>(PointCount(first) - 1)])};
}

void ElevatePlatform(std::vector<TSegs>& elements, SideCrossfalls crossfalls, long double direction) {
    const int slot = PlatformSlot(elements);
    if (slot < 0 || elements.empty()) return;
    const TSegs& general = elements[0];
    const Pivot pivot = PivotOf(general.Texto6, direction);
    if (pivot == Pivot::None) return;
    const bool single = general.GeralDigito1 == 1;
    const int mode = general.GeralDigito2;
    TSegs& platform = elements[static_cast<size_t>(slot)];
    const Outermost before = OutermostPoints(platform);
    const PlatformPoints p = FindPlatformPoints(platform, single);
    const TurnedCrown main = TurnPlatformCrown(platform, p.left, p.axis, p.right, crossfalls, pivot);
    SideChanges sides{main.NewLeftY() - main.left.y, main.NewRightY() - main.right.y};
    const TurnedCrown* layers = &main;  // the lines the fixed-area layers follow
    TurnedCrown second;
    if (!single && mode == 2) {
        second = TurnPlatformCrown(platform, p.secondLeft, p.secondAxis, p.secondRight, crossfalls, pivot);
        sides = {second.NewLeftY() - second.left.y, second.NewRightY() - second.right.y};
        layers = &second;
    } else if (!single && mode == 1) {
        // The second carriageway rides on the main platform's lines, and each side's
        // slopes stay on the outermost platform point they hang on.
        for (int i : {p.median, p.secondLeft, p.secondAxis, p.secondRight})
            if (i >= 0) platform.Y[static_cast<size_t>(i)] += main.Shift(platform.X[static_cast<size_t>(i)]);
        sides = OutermostChanges(before, platform);
    } else if (!single) {
        return;  // any other mode turns the platform points only
    }
    const int n = std::min<int>(kAdaptedSlots, static_cast<int>(elements.size()));
    for (int s = 0; s < n; ++s) {
        TSegs& e = elements[static_cast<size_t>(s)];
        if (s == slot || PointCount(e) == 0) continue;  // an element without points has nothing to move
        if (IsLeftSideElement(e.Nome))
            MoveAll(e, 0, sides.left);
        else if (IsRightSideElement(e.Nome))
            MoveAll(e, 0, sides.right);
        else if (e.AreaFixa)
            FollowLines(e, *layers);
    }
}

bool ApplyWidening(std::vector<TSegs>& elements, SideWidths widths) {
    const int slot = PlatformSlot(elements);
    if (slot < 0) return false;
    const bool single = elements[0].GeralDigito1 == 1;
    TSegs& platform = elements[static_cast<size_t>(slot)];
    const PlatformPoints p = FindPlatformPoints(platform, single);
    const Point left = At(platform, p.left), axis = At(platform, p.axis), right = At(platform, p.right);
    if (left.x == axis.x || right.x == axis.x) return false;
    const long double gL = (left.y - axis.y) / (axis.x - left.x) * 100;
    const long double gR = (right.y - axis.y) / (right.x - axis.x) * 100;
    const SideWidths base = TemplateHalfWidths(elements);
    const long double dL = widths.left - base.left, dR = widths.right - base.right;
    if (dL == 0 && dR == 0) return true;  // the template's own widths: nothing moves
    const long double hL = gL / 100 * dL, hR = gR / 100 * dR;
    MovePoint(platform, p.left, -dL, hL);
    MovePoint(platform, p.right, dR, hR);
    // A second carriageway beside the main one moves out with the main edge on its
    // side and is widened by the same amount on each of its halves.
    long double leftSides = 1, rightSides = 1;
    if (!single) {
        const bool secondOnLeft = p.secondAxis >= 0 && platform.X[static_cast<size_t>(p.secondAxis)] < axis.x;
        if (secondOnLeft) {
            for (auto [i, k] : {std::pair{p.secondRight, 1}, {p.median, 1}, {p.secondAxis, 2}, {p.secondLeft, 3}})
                MovePoint(platform, i, -k * dL, hL);
            leftSides = 3;
        } else {
            for (auto [i, k] : {std::pair{p.secondLeft, 1}, {p.median, 1}, {p.secondAxis, 2}, {p.secondRight, 3}})
                MovePoint(platform, i, k * dR, hR);
            rightSides = 3;
        }
    }
    const int n = std::min<int>(kAdaptedSlots, static_cast<int>(elements.size()));
    for (int s = 0; s < n; ++s) {
        TSegs& e = elements[static_cast<size_t>(s)];
        if (s == slot || PointCount(e) == 0) continue;
        if (IsLeftSideElement(e.Nome)) {
            MoveAll(e, -leftSides * dL, hL);
        } else if (IsRightSideElement(e.Nome)) {
            MoveAll(e, rightSides * dR, hR);
        } else if (e.AreaFixa) {
            for (int i = 0, m = PointCount(e); i < m; ++i) {
                const long double x = e.X[static_cast<size_t>(i)];
                if (x > axis.x) MovePoint(e, i, dR, hR);
                if (x < axis.x) MovePoint(e, i, -dL, hL);
            }
        }
    }
    return true;
}

}  // namespace vialtrix
