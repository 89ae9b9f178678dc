#include "core/drawings/TextOutline.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "core/drawings/SheetFormat.h"

namespace vialtrix {

namespace {

// Outlines closer than this (drawing units) count as touching.
constexpr long double kTouch = 1e-9L;

XY Corner(long double x, long double y) { return {x, y}; }

// Whether some side of `p` separates the two outlines. An outline is a rectangle:
// its third and fourth sides run along its first two, so two sides answer for all.
// Spreads are measured from the side's start along its normal, not made unit: the
// touch is scaled by the normal's length instead.
bool SeparatedBySideOf(const TextOutline& p, const TextOutline& q) {
    for (std::size_t i = 0; i < 2; ++i) {
        const XY& a = p.corners[i];
        const XY& b = p.corners[i + 1];
        const long double nx = a.Y - b.Y, ny = b.X - a.X;
        const long double length = std::sqrt(nx * nx + ny * ny);
        if (length == 0) continue;
        const auto spread = [&](const TextOutline& o) {
            long double low = 1e300L, high = -1e300L;
            for (const XY& c : o.corners) {
                const long double s = (c.X - a.X) * nx + (c.Y - a.Y) * ny;
                low = std::min(low, s), high = std::max(high, s);
            }
            return std::pair{low, high};
        };
        const auto [pLow, pHigh] = spread(p);
        const auto [qLow, qHigh] = spread(q);
        if (std::min(pHigh, qHigh) - std::max(pLow, qLow) <= kTouch * length) return true;
    }
    return false;
}

}  // namespace

TextOutline TurnedOutline(const tPt& at, const TextBox& reach, long double rotation) {
    const long double a = rotation * Pi() / 180;
    const long double c = std::cos(a), s = std::sin(a);
    // A point `along` the baseline and `over` it, from the insertion point.
    const auto point = [&](long double along, long double over) {
        return Corner(at.X + along * c - over * s, at.Y + along * s + over * c);
    };
    TextOutline o{{point(reach.left, reach.bottom), point(reach.right, reach.bottom), point(reach.right, reach.top),
                   point(reach.left, reach.top)},
                  {}};
    o.box = {1e300L, 1e300L, -1e300L, -1e300L};
    for (const XY& p : o.corners) {
        o.box.left = std::min(o.box.left, p.X), o.box.right = std::max(o.box.right, p.X);
        o.box.bottom = std::min(o.box.bottom, p.Y), o.box.top = std::max(o.box.top, p.Y);
    }
    return o;
}

TextOutline OutlineOfText(const tPt& at, const std::string& text, long double height, long double rotation) {
    return TurnedOutline(at, {0, -height / 3, TextCharacters(text) * height, height}, rotation);
}

bool OutlinesOverlap(const TextOutline& a, const TextOutline& b) {
    if (std::min(a.box.right, b.box.right) - std::max(a.box.left, b.box.left) <= kTouch ||
        std::min(a.box.top, b.box.top) - std::max(a.box.bottom, b.box.bottom) <= kTouch)
        return false;
    return !SeparatedBySideOf(a, b) && !SeparatedBySideOf(b, a);
}

TextOutline SquareAround(const tPt& centre, long double half) {
    return TurnedOutline(centre, {-half, -half, half, half}, 0);
}

void AddPiecesOfPolyline(const std::vector<tPt>& vertices, std::vector<LinePiece>& pieces) {
    // A bulge of at most tan(10° / 4) turns by at most 10°: one chord.
    static const long double oneChord = std::tan(Pi() / 72);
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const XY a = Corner(vertices[i].X, vertices[i].Y), b = Corner(vertices[i + 1].X, vertices[i + 1].Y);
        const long double bulge = vertices[i].Bulge;
        if (std::fabs(bulge) <= oneChord) {
            pieces.push_back({a, b});
            continue;
        }
        // The arc turns by 4 atan(bulge), counter-clockwise when positive, about a
        // centre on the chord's left at (chord / 2)(1 − bulge²) / (2 bulge).
        const long double turn = 4 * std::atan(bulge);
        const long double lean = (1 - bulge * bulge) / (4 * bulge);
        const XY centre = Corner((a.X + b.X) / 2 - lean * (b.Y - a.Y), (a.Y + b.Y) / 2 + lean * (b.X - a.X));
        const int chords = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / (Pi() / 18))));
        XY last = a;
        for (int c = 1; c <= chords; ++c) {
            const long double t = turn * c / chords, cs = std::cos(t), sn = std::sin(t);
            const long double dx = a.X - centre.X, dy = a.Y - centre.Y;
            const XY next = c == chords ? b : Corner(centre.X + dx * cs - dy * sn, centre.Y + dx * sn + dy * cs);
            pieces.push_back({last, next});
            last = next;
        }
    }
}

namespace {

// How far c lies to the left of the line a -> b, times its length.
long double LeftOf(const XY& a, const XY& b, const XY& c) {
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

}  // namespace

bool PieceMeetsOutline(const LinePiece& piece, const TextOutline& o) {
    if (std::max(piece.from.X, piece.to.X) <= o.box.left || std::min(piece.from.X, piece.to.X) >= o.box.right ||
        std::max(piece.from.Y, piece.to.Y) <= o.box.bottom || std::min(piece.from.Y, piece.to.Y) >= o.box.top)
        return false;
    // Apart along a line's normal: the piece's ends on one side of the outline's
    // spread there, or touching it (a piece along a side of the outline).
    // (The outline's third and fourth sides run along its first two.)
    const auto apartAcross = [&](const XY& a, const XY& b) {
        const long double length = std::sqrt((b.X - a.X) * (b.X - a.X) + (b.Y - a.Y) * (b.Y - a.Y));
        if (length == 0) return false;
        long double low = 1e300L, high = -1e300L;
        for (const XY& c : o.corners) {
            const long double d = LeftOf(a, b, c);
            low = std::min(low, d), high = std::max(high, d);
        }
        const long double p = LeftOf(a, b, piece.from), q = LeftOf(a, b, piece.to), touch = kTouch * length;
        return std::max(p, q) <= low + touch || std::min(p, q) >= high - touch;
    };
    for (std::size_t i = 0; i < 2; ++i)
        if (apartAcross(o.corners[i], o.corners[i + 1])) return false;
    return !apartAcross(piece.from, piece.to);
}

bool PiecesMeet(const LinePiece& a, const LinePiece& b) {
    const auto apart = [](const LinePiece& line, const LinePiece& other) {
        return LeftOf(line.from, line.to, other.from) * LeftOf(line.from, line.to, other.to) >= 0;
    };
    return !apart(a, b) && !apart(b, a);
}

namespace {

// Past this many squares a box is filed as reaching everywhere.
constexpr std::size_t kMostSquares = 4096;

TextBox BoxOf(const LinePiece& piece) {
    return {std::min(piece.from.X, piece.to.X), std::min(piece.from.Y, piece.to.Y), std::max(piece.from.X, piece.to.X),
            std::max(piece.from.Y, piece.to.Y)};
}

// The squares of `cell` a box reaches into, columns x0 … x1 by rows y0 … y1.
struct SquareSpan {
    std::int64_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

// None when they would be too many to list (the box then reaches everywhere).
// Worked in double, the box grown by a millionth of a square on every side: a box
// filed by its rounded edges still reaches every square it shares area with.
std::optional<SquareSpan> SquaresOf(const TextBox& box, long double cell) {
    const double c = static_cast<double>(cell), grown = 1e-6;
    const double x0 = std::floor(static_cast<double>(box.left) / c - grown),
                 x1 = std::floor(static_cast<double>(box.right) / c + grown);
    const double y0 = std::floor(static_cast<double>(box.bottom) / c - grown),
                 y1 = std::floor(static_cast<double>(box.top) / c + grown);
    if (!(x1 - x0 + 1 <= kMostSquares && y1 - y0 + 1 <= kMostSquares &&
          (x1 - x0 + 1) * (y1 - y0 + 1) <= kMostSquares) ||
        std::fabs(x0) > 1e9 || std::fabs(x1) > 1e9 || std::fabs(y0) > 1e9 || std::fabs(y1) > 1e9)
        return std::nullopt;
    return SquareSpan{static_cast<std::int64_t>(x0), static_cast<std::int64_t>(x1), static_cast<std::int64_t>(y0),
                      static_cast<std::int64_t>(y1)};
}

std::uint64_t SquareKey(std::int64_t x, std::int64_t y) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 | static_cast<std::uint32_t>(y);
}

// The first slot to look at for a square's key among mask + 1.
std::size_t FirstSlot(std::uint64_t square, std::size_t mask) {
    return static_cast<std::size_t>((square * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
}

}  // namespace

// The slot's latest entry, the slot made (kNone in it) for a square not yet filed.
std::uint32_t& TextOutlines::SquareFile::LatestOf(std::uint64_t square) {
    if ((used_ + 1) * 4 > slots_.size() * 3) {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max<std::size_t>(64, 2 * slots_.size())));
        used_ = 0;
        for (const Slot& s : old)
            if (s.latest != kNone) LatestOf(s.square) = s.latest;
    }
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = FirstSlot(square, mask);; i = (i + 1) & mask) {
        Slot& s = slots_[i];
        if (s.latest == kNone) {
            s.square = square, ++used_;
            return s.latest;
        }
        if (s.square == square) return s.latest;
    }
}

std::uint32_t TextOutlines::SquareFile::Latest(std::uint64_t square) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = FirstSlot(square, mask);; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.latest == kNone || s.square == square) return s.latest;
    }
}

void TextOutlines::SquareFile::Add(const TextBox& box) {
    const std::uint32_t index = count_++;
    const std::optional<SquareSpan> span = SquaresOf(box, cell_);
    if (!span) {
        everywhere_.push_back(index);
        return;
    }
    for (std::int64_t x = span->x0; x <= span->x1; ++x)
        for (std::int64_t y = span->y0; y <= span->y1; ++y) {
            std::uint32_t& latest = LatestOf(SquareKey(x, y));
            entries_.push_back({index, latest});
            latest = static_cast<std::uint32_t>(entries_.size() - 1);
        }
}

template <class Test>
bool TextOutlines::SquareFile::Any(const TextBox& box, const Test& test) const {
    const std::optional<SquareSpan> span = SquaresOf(box, cell_);
    if (!span) {  // a question as large as the sheet: everything
        for (std::uint32_t i = 0; i < count_; ++i)
            if (test(i)) return true;
        return false;
    }
    for (const std::uint32_t i : everywhere_)
        if (test(i)) return true;
    for (std::int64_t x = span->x0; x <= span->x1; ++x)
        for (std::int64_t y = span->y0; y <= span->y1; ++y) {
            for (std::uint32_t e = Latest(SquareKey(x, y)); e != kNone; e = entries_[e].next)
                if (test(entries_[e].box)) return true;
        }
    return false;
}

void TextOutlines::Take(const TextOutline& outline) {
    taken_.push_back(outline);
    texts_.Add(outline.box);
}

void TextOutlines::Take(const LinePiece& piece) {
    pieces_.push_back(piece);
    lines_.Add(BoxOf(piece));
}

bool TextOutlines::Fits(const TextOutline& outline) const {
    return !texts_.Any(outline.box, [&](std::size_t t) { return OutlinesOverlap(outline, taken_[t]); }) &&
           !lines_.Any(outline.box, [&](std::size_t l) { return PieceMeetsOutline(pieces_[l], outline); });
}

bool TextOutlines::OffTexts(const LinePiece& piece) const {
    return !texts_.Any(BoxOf(piece), [&](std::size_t t) { return PieceMeetsOutline(piece, taken_[t]); });
}

bool TextOutlines::Clear(const LinePiece& piece) const {
    return OffTexts(piece) && !lines_.Any(BoxOf(piece), [&](std::size_t l) { return PiecesMeet(piece, pieces_[l]); });
}

}  // namespace vialtrix
