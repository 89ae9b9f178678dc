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
    for (const tPt& p : o.corners) {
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

std::vector<LinePiece> PiecesOfPolyline(const std::vector<tPt>& vertices) {
    std::vector<LinePiece> pieces;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const tPt a = Corner(vertices[i].X, vertices[i].Y), b = Corner(vertices[i + 1].X, vertices[i + 1].Y);
        const long double bulge = vertices[i].Bulge;
        if (bulge == 0) {
            pieces.push_back({a, b});
            continue;
        }
        // The arc turns by 4 atan(bulge), counter-clockwise when positive, about a
        // centre on the chord's left at (chord / 2)(1 − bulge²) / (2 bulge).
        const long double turn = 4 * std::atan(bulge);
        const long double lean = (1 - bulge * bulge) / (4 * bulge);
        const tPt centre = Corner((a.X + b.X) / 2 - lean * (b.Y - a.Y), (a.Y + b.Y) / 2 + lean * (b.X - a.X));
        const int chords = std::max(1, static_cast<int>(std::ceil(std::fabs(turn) / (Pi() / 18))));
        tPt last = a;
        for (int c = 1; c <= chords; ++c) {
            const long double t = turn * c / chords, cs = std::cos(t), sn = std::sin(t);
            const long double dx = a.X - centre.X, dy = a.Y - centre.Y;
            const tPt next = c == chords ? b : Corner(centre.X + dx * cs - dy * sn, centre.Y + dx * sn + dy * cs);
            pieces.push_back({last, next});
            last = next;
        }
    }
    return pieces;
}

namespace {

// How far c lies to the left of the line a -> b, times its length.
long double LeftOf(const tPt& a, const tPt& b, const tPt& c) {
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
}

}  // namespace

bool PieceMeetsOutline(const LinePiece& piece, const TextOutline& outline) {
    const TextOutline& o = outline;
    if (std::max(piece.from.X, piece.to.X) <= o.box.left || std::min(piece.from.X, piece.to.X) >= o.box.right ||
        std::max(piece.from.Y, piece.to.Y) <= o.box.bottom || std::min(piece.from.Y, piece.to.Y) >= o.box.top)
        return false;
    // Apart along a line's normal: the piece's ends on one side of the outline's
    // spread there, or touching it (a piece along a side of the outline).
    const auto apartAcross = [&](const tPt& a, const tPt& b) {
        const long double length = std::hypot(b.X - a.X, b.Y - a.Y);
        if (length == 0) return false;
        long double low = 1e300L, high = -1e300L;
        for (const tPt& c : o.corners) {
            const long double d = LeftOf(a, b, c) / length;
            low = std::min(low, d), high = std::max(high, d);
        }
        const long double p = LeftOf(a, b, piece.from) / length, q = LeftOf(a, b, piece.to) / length;
        return std::max(p, q) <= low + kTouch || std::min(p, q) >= high - kTouch;
    };
    for (std::size_t i = 0; i < 4; ++i)
        if (apartAcross(o.corners[i], o.corners[(i + 1) % 4])) return false;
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

}  // namespace

std::vector<std::uint64_t> TextOutlines::Squares(const TextBox& box) const {
    const long double x0 = std::floor(box.left / cell_), x1 = std::floor(box.right / cell_);
    const long double y0 = std::floor(box.bottom / cell_), y1 = std::floor(box.top / cell_);
    if (!(x1 - x0 + 1 <= kMostSquares && y1 - y0 + 1 <= kMostSquares &&
          (x1 - x0 + 1) * (y1 - y0 + 1) <= kMostSquares) ||
        std::fabs(x0) > 1e9L || std::fabs(x1) > 1e9L || std::fabs(y0) > 1e9L || std::fabs(y1) > 1e9L)
        return {};
    std::vector<std::uint64_t> squares;
    for (auto x = static_cast<std::int64_t>(x0); x <= static_cast<std::int64_t>(x1); ++x)
        for (auto y = static_cast<std::int64_t>(y0); y <= static_cast<std::int64_t>(y1); ++y)
            squares.push_back(static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32 |
                              static_cast<std::uint32_t>(y));
    return squares;
}

void TextOutlines::File(std::unordered_map<std::uint64_t, std::vector<std::size_t>>& filed,
                        std::vector<std::size_t>& everywhere, const TextBox& box, std::size_t index) {
    const std::vector<std::uint64_t> squares = Squares(box);
    if (squares.empty()) everywhere.push_back(index);
    for (const std::uint64_t square : squares) filed[square].push_back(index);
}

std::vector<std::size_t> TextOutlines::Near(const std::unordered_map<std::uint64_t, std::vector<std::size_t>>& filed,
                                            const std::vector<std::size_t>& everywhere, const TextBox& box) const {
    std::vector<std::size_t> near = everywhere;
    const std::vector<std::uint64_t> squares = Squares(box);
    if (squares.empty()) {  // a question as large as the sheet: everything
        for (const auto& [square, indices] : filed) near.insert(near.end(), indices.begin(), indices.end());
        return near;
    }
    for (const std::uint64_t square : squares)
        if (const auto found = filed.find(square); found != filed.end())
            near.insert(near.end(), found->second.begin(), found->second.end());
    return near;
}

void TextOutlines::Take(const TextOutline& outline) {
    taken_.push_back(outline);
    File(textSquares_, textsEverywhere_, outline.box, taken_.size() - 1);
}

void TextOutlines::Take(const LinePiece& piece) {
    lines_.push_back(piece);
    File(lineSquares_, linesEverywhere_, BoxOf(piece), lines_.size() - 1);
}

bool TextOutlines::Fits(const TextOutline& outline) const {
    const std::vector<std::size_t> texts = Near(textSquares_, textsEverywhere_, outline.box);
    const std::vector<std::size_t> lines = Near(lineSquares_, linesEverywhere_, outline.box);
    return std::none_of(texts.begin(), texts.end(),
                        [&](std::size_t t) { return OutlinesOverlap(outline, taken_[t]); }) &&
           std::none_of(lines.begin(), lines.end(),
                        [&](std::size_t l) { return PieceMeetsOutline(lines_[l], outline); });
}

bool TextOutlines::OffTexts(const LinePiece& piece) const {
    const std::vector<std::size_t> texts = Near(textSquares_, textsEverywhere_, BoxOf(piece));
    return std::none_of(texts.begin(), texts.end(), [&](std::size_t t) { return PieceMeetsOutline(piece, taken_[t]); });
}

bool TextOutlines::Clear(const LinePiece& piece) const {
    const std::vector<std::size_t> lines = Near(lineSquares_, linesEverywhere_, BoxOf(piece));
    return OffTexts(piece) &&
           std::none_of(lines.begin(), lines.end(), [&](std::size_t l) { return PiecesMeet(piece, lines_[l]); });
}

}  // namespace vialtrix
